#pragma once
// The common party messages of the lobby and the match settings: settings requests and
// the start, platform info, chat, the start countdown, the log-upload request and the
// player's character and badge. Every constructor leaves the fields zero or empty.
// (The lobby-canvas requests of this container are in net/party/DrawingMessages.h.)
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "net/party/GameSpecRecord.h"
#include "net/party/MatchEnums.h"
#include "net/party/PartyMessage.h"

namespace scrivora::CommonMessages {

using platform::proto::Field;
using platform::proto::Fields;

class GameSpecRequest final : public PartyMessageOf<GameSpecRequest> {
public:
    static constexpr PartyMessageHeader kPartyMessageHeader{74};
    static constexpr std::string_view kTypeName = "GameSpecRequest";
    static constexpr auto ProtoFields() { return Fields(); }
};

// The lobby host starts the match with these settings.
class StartMatchMsg final : public PartyMessageOf<StartMatchMsg> {
public:
    static constexpr PartyMessageHeader kPartyMessageHeader{104};
    static constexpr std::string_view kTypeName = "StartMatchMsg";
    std::shared_ptr<GameSpec> Spec;

    StartMatchMsg() = default;
    explicit StartMatchMsg(std::shared_ptr<GameSpec> spec) : Spec(std::move(spec)) {}

    static constexpr auto ProtoFields() { return Fields(Field(1, "Spec", &StartMatchMsg::Spec)); }
};

class PlayerPlatformInfoMsg final : public PartyMessageOf<PlayerPlatformInfoMsg> {
public:
    static constexpr PartyMessageHeader kPartyMessageHeader{105};
    static constexpr std::string_view kTypeName = "PlayerPlatformInfoMsg";
    std::shared_ptr<UserPlatformInfo> Info;
    static constexpr auto ProtoFields() { return Fields(Field(1, "Info", &PlayerPlatformInfoMsg::Info)); }
};

class PlayerChatMsg final : public PartyMessageOf<PlayerChatMsg> {
public:
    static constexpr PartyMessageHeader kPartyMessageHeader{106};
    static constexpr std::string_view kTypeName = "PlayerChatMsg";
    std::string Message;
    static constexpr auto ProtoFields() { return Fields(Field(1, "Message", &PlayerChatMsg::Message)); }
};

// Seconds left of the lobby's start countdown.
class GameStartTimeMsg final : public PartyMessageOf<GameStartTimeMsg> {
public:
    static constexpr PartyMessageHeader kPartyMessageHeader{108};
    static constexpr std::string_view kTypeName = "GameStartTimeMsg";
    std::uint8_t Time = 0;

    GameStartTimeMsg() = default;
    explicit GameStartTimeMsg(std::uint8_t time) : Time(time) {}

    static constexpr auto ProtoFields() { return Fields(Field(1, "Time", &GameStartTimeMsg::Time)); }
};

// A client asks the host to dump its match state and upload its logs.
class SendLogsAtSessionEndMsg final : public PartyMessageOf<SendLogsAtSessionEndMsg> {
public:
    static constexpr PartyMessageHeader kPartyMessageHeader{116};
    static constexpr std::string_view kTypeName = "SendLogsAtSessionEndMsg";
    std::string Reason;

    SendLogsAtSessionEndMsg() = default;
    explicit SendLogsAtSessionEndMsg(std::string reason) : Reason(std::move(reason)) {}

    static constexpr auto ProtoFields() { return Fields(Field(1, "Reason", &SendLogsAtSessionEndMsg::Reason)); }
};

class SelectedCharacterMsg final : public PartyMessageOf<SelectedCharacterMsg> {
public:
    static constexpr PartyMessageHeader kPartyMessageHeader{117};
    static constexpr std::string_view kTypeName = "SelectedCharacterMsg";
    std::string CharacterId;
    static constexpr auto ProtoFields() { return Fields(Field(1, "CharacterId", &SelectedCharacterMsg::CharacterId)); }
};

class BadgeChangeMsg final : public PartyMessageOf<BadgeChangeMsg> {
public:
    static constexpr PartyMessageHeader kPartyMessageHeader{121};
    static constexpr std::string_view kTypeName = "BadgeChangeMsg";
    BadgeType Badge = BadgeType::None;
    static constexpr auto ProtoFields() { return Fields(Field(1, "Badge", &BadgeChangeMsg::Badge)); }
};

}  // namespace scrivora::CommonMessages
