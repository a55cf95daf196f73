#pragma once
// The enumerations the relay and its clients share. Their numbers travel on the wire (the
// width is given by each record), and DCReason travels by member name as the text of a
// disconnect packet, so names and numbers here must never change.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/EnumNames.h"

namespace scrivora {

// The tag byte of a relay message.
enum class PlayerMessageTags : std::int32_t {
    CreateGame = 0,
    JoinGame = 1,
    PresenceChanged = 2,
    GameDataBroadcast = 3,
    GameDataSelective = 4,
    SystemMsg = 5,
    KickRequest = 6,
    SetMatchState = 7,
    Unknown = 127,
};

enum class CreateOrJoinErrorCode : std::int32_t {
    AlreadyInGame = -1,
    GameNotFound = -2,
    None = -3,  // success
    Test = -4,
    LobbyFull = -5,
};

enum class MatchState : std::int32_t {
    Invalid = 0,
    InLobby = 2,
    InGame = 4,
};

enum class SystemMessages : std::int32_t {
    MaintenanceNow = 0,
    Maintenance5m = 1,
    Maintenance15m = 2,
};

// Why a relay connection or a match membership ended.
enum class DCReason : std::int32_t {
    None = 0,
    InvalidRegisterState = 1,
    RegisterTimeout = 2,
    ReconnectRejected = 3,
    Kicked = 4,
    KickedWithReason = 5,
    System = 6,
    UserCancelled = 7,
    Error = 8,
    NoConnection = 9,
    LobbyFull = 10,
    AccountAlreadyRegisteredInGame = 11,
    MatchAlreadyInProgress = 12,
    NoHostAvailable = 13,
};

template <>
struct EnumNames<PlayerMessageTags> {
    static constexpr std::array<std::pair<PlayerMessageTags, std::string_view>, 9> kValues{{
        {PlayerMessageTags::CreateGame, "CreateGame"},
        {PlayerMessageTags::JoinGame, "JoinGame"},
        {PlayerMessageTags::PresenceChanged, "PresenceChanged"},
        {PlayerMessageTags::GameDataBroadcast, "GameDataBroadcast"},
        {PlayerMessageTags::GameDataSelective, "GameDataSelective"},
        {PlayerMessageTags::SystemMsg, "SystemMsg"},
        {PlayerMessageTags::KickRequest, "KickRequest"},
        {PlayerMessageTags::SetMatchState, "SetMatchState"},
        {PlayerMessageTags::Unknown, "Unknown"},
    }};
};

template <>
struct EnumNames<CreateOrJoinErrorCode> {
    static constexpr std::array<std::pair<CreateOrJoinErrorCode, std::string_view>, 5> kValues{{
        {CreateOrJoinErrorCode::AlreadyInGame, "AlreadyInGame"},
        {CreateOrJoinErrorCode::GameNotFound, "GameNotFound"},
        {CreateOrJoinErrorCode::None, "None"},
        {CreateOrJoinErrorCode::Test, "Test"},
        {CreateOrJoinErrorCode::LobbyFull, "LobbyFull"},
    }};
};

template <>
struct EnumNames<MatchState> {
    static constexpr std::array<std::pair<MatchState, std::string_view>, 3> kValues{{
        {MatchState::Invalid, "Invalid"},
        {MatchState::InLobby, "InLobby"},
        {MatchState::InGame, "InGame"},
    }};
};

template <>
struct EnumNames<SystemMessages> {
    static constexpr std::array<std::pair<SystemMessages, std::string_view>, 3> kValues{{
        {SystemMessages::MaintenanceNow, "MaintenanceNow"},
        {SystemMessages::Maintenance5m, "Maintenance5m"},
        {SystemMessages::Maintenance15m, "Maintenance15m"},
    }};
};

template <>
struct EnumNames<DCReason> {
    static constexpr std::array<std::pair<DCReason, std::string_view>, 14> kValues{{
        {DCReason::None, "None"},
        {DCReason::InvalidRegisterState, "InvalidRegisterState"},
        {DCReason::RegisterTimeout, "RegisterTimeout"},
        {DCReason::ReconnectRejected, "ReconnectRejected"},
        {DCReason::Kicked, "Kicked"},
        {DCReason::KickedWithReason, "KickedWithReason"},
        {DCReason::System, "System"},
        {DCReason::UserCancelled, "UserCancelled"},
        {DCReason::Error, "Error"},
        {DCReason::NoConnection, "NoConnection"},
        {DCReason::LobbyFull, "LobbyFull"},
        {DCReason::AccountAlreadyRegisteredInGame, "AccountAlreadyRegisteredInGame"},
        {DCReason::MatchAlreadyInProgress, "MatchAlreadyInProgress"},
        {DCReason::NoHostAvailable, "NoHostAvailable"},
    }};
};

// The member name a disconnect packet carries ("Kicked"); a value without a member gives
// its decimal number.
inline std::string DCReasonName(DCReason reason) { return EnumToString(reason); }

// A disconnect packet's reason text as a DCReason: the member name in exact case, or a
// decimal number (which need not name a member). Anything else is no reason at all; the
// caller decides what that means (the client takes NoConnection).
inline std::optional<DCReason> ParseDCReason(std::string_view text) {
    if (text.empty() || text.front() == ' ' || text.back() == ' ' || text.front() == '\t' || text.back() == '\t')
        return std::nullopt;
    return ParseEnum<DCReason>(text);
}

// A SetMatchStateMsg byte: a value that is not a MatchState member reads as Invalid.
inline MatchState MatchStateFromByte(std::uint8_t value) {
    const auto state = static_cast<MatchState>(value);
    return IsDefinedEnumValue(state) ? state : MatchState::Invalid;
}

}  // namespace scrivora
