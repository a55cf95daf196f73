#pragma once
// The common party messages about connections: re-registration, announced and forced
// disconnects, players who left for good, reintegration and its refusal, the reconnect
// timer, welcome-back lines, pings, the return to the lobby and the match player state.
// Every constructor leaves the fields zero or empty. (HostIssuedLineDeletion of this
// container is in net/party/DrawingMessages.h.)
#include <cstdint>
#include <string>
#include <string_view>

#include "net/party/PartyMessage.h"
#include "net/party/WireOrderedCollections.h"
#include "net/relay/RelayEnums.h"

namespace scrivora::CommonConnectionMessages {

using platform::proto::Field;
using platform::proto::Fields;

class CallToReregister final : public PartyMessageOf<CallToReregister> {
public:
    static constexpr PartyMessageHeader kPartyMessageHeader{30};
    static constexpr std::string_view kTypeName = "CallToReregister";
    static constexpr auto ProtoFields() { return Fields(); }
};

// A player about itself: it is about to drop (Prepare) or the drop is over.
class AnnounceDisconnect final : public PartyMessageOf<AnnounceDisconnect> {
public:
    static constexpr PartyMessageHeader kPartyMessageHeader{41};
    static constexpr std::string_view kTypeName = "AnnounceDisconnect";
    bool Prepare = false;
    static constexpr auto ProtoFields() { return Fields(Field(1, "Prepare", &AnnounceDisconnect::Prepare)); }
};

// The host makes one player leave the relay match with this reason.
class DisconnectTarget final : public PartyMessageOf<DisconnectTarget> {
public:
    static constexpr PartyMessageHeader kPartyMessageHeader{43};
    static constexpr std::string_view kTypeName = "DisconnectTarget";
    scrivora::DCReason DCReason = scrivora::DCReason::None;
    static constexpr auto ProtoFields() { return Fields(Field(1, "DCReason", &DisconnectTarget::DCReason)); }
};

class HostNotifyAboutPermaLeave final : public PartyMessageOf<HostNotifyAboutPermaLeave> {
public:
    static constexpr PartyMessageHeader kPartyMessageHeader{44};
    static constexpr std::string_view kTypeName = "HostNotifyAboutPermaLeave";
    std::string NickThatLeft;
    std::string PlayerIdThatLeft;
    bool Intentional = false;
    static constexpr auto ProtoFields() {
        return Fields(Field(1, "NickThatLeft", &HostNotifyAboutPermaLeave::NickThatLeft),
                      Field(2, "PlayerIdThatLeft", &HostNotifyAboutPermaLeave::PlayerIdThatLeft),
                      Field(3, "Intentional", &HostNotifyAboutPermaLeave::Intentional));
    }
};

class ReintegratePlayer final : public PartyMessageOf<ReintegratePlayer> {
public:
    static constexpr PartyMessageHeader kPartyMessageHeader{46};
    static constexpr std::string_view kTypeName = "ReintegratePlayer";
    static constexpr auto ProtoFields() { return Fields(); }
};

// CreatedAt: whole seconds since the phase timer's epoch, set by the sender.
class ResetReconnectTimerMessage final : public PartyMessageOf<ResetReconnectTimerMessage> {
public:
    static constexpr PartyMessageHeader kPartyMessageHeader{47};
    static constexpr std::string_view kTypeName = "ResetReconnectTimerMessage";
    std::int32_t CreatedAt = 0;
    static constexpr auto ProtoFields() {
        return Fields(Field(1, "CreatedAt", &ResetReconnectTimerMessage::CreatedAt));
    }
};

class ReconnectRejectedByHost final : public PartyMessageOf<ReconnectRejectedByHost> {
public:
    static constexpr PartyMessageHeader kPartyMessageHeader{53};
    static constexpr std::string_view kTypeName = "ReconnectRejectedByHost";
    static constexpr auto ProtoFields() { return Fields(); }
};

class WelcomeBackMsg final : public PartyMessageOf<WelcomeBackMsg> {
public:
    static constexpr PartyMessageHeader kPartyMessageHeader{56};
    static constexpr std::string_view kTypeName = "WelcomeBackMsg";
    std::string Nick;
    static constexpr auto ProtoFields() { return Fields(Field(1, "Nick", &WelcomeBackMsg::Nick)); }
};

class Ping final : public PartyMessageOf<Ping> {
public:
    static constexpr PartyMessageHeader kPartyMessageHeader{57};
    static constexpr std::string_view kTypeName = "Ping";
    std::int32_t Id = 0;

    // The number of the process's next ping: 0 first, then one more after each use.
    static inline std::int32_t NextPingNumber = 0;

    static constexpr auto ProtoFields() { return Fields(Field(1, "Id", &Ping::Id)); }
};

class Pong final : public PartyMessageOf<Pong> {
public:
    static constexpr PartyMessageHeader kPartyMessageHeader{58};
    static constexpr std::string_view kTypeName = "Pong";
    std::int32_t Id = 0;
    static constexpr auto ProtoFields() { return Fields(Field(1, "Id", &Pong::Id)); }
};

class ReconnectBackToLobbyMsg final : public PartyMessageOf<ReconnectBackToLobbyMsg> {
public:
    static constexpr PartyMessageHeader kPartyMessageHeader{114};
    static constexpr std::string_view kTypeName = "ReconnectBackToLobbyMsg";
    static constexpr auto ProtoFields() { return Fields(); }
};

class RequestMatchPlayerState final : public PartyMessageOf<RequestMatchPlayerState> {
public:
    static constexpr PartyMessageHeader kPartyMessageHeader{119};
    static constexpr std::string_view kTypeName = "RequestMatchPlayerState";
    static constexpr auto ProtoFields() { return Fields(); }
};

class MatchPlayerState final : public PartyMessageOf<MatchPlayerState> {
public:
    static constexpr PartyMessageHeader kPartyMessageHeader{120};
    static constexpr std::string_view kTypeName = "MatchPlayerState";
    WireOrderedSet<std::string> PlayerIdsRegisteredAfterStart;
    WireOrderedSet<std::string> ReconnectingIDs;
    WireOrderedSet<std::string> BootedPlayerIds;
    static constexpr auto ProtoFields() {
        return Fields(Field(1, "PlayerIdsRegisteredAfterStart", &MatchPlayerState::PlayerIdsRegisteredAfterStart),
                      Field(2, "ReconnectingIDs", &MatchPlayerState::ReconnectingIDs),
                      Field(3, "BootedPlayerIds", &MatchPlayerState::BootedPlayerIds));
    }
};

// A player leaves the match's ending for the lobby.
class ReturnToLobbyAnnounce final : public PartyMessageOf<ReturnToLobbyAnnounce> {
public:
    static constexpr PartyMessageHeader kPartyMessageHeader{203};
    static constexpr std::string_view kTypeName = "ReturnToLobbyAnnounce";
    static constexpr auto ProtoFields() { return Fields(); }
};

}  // namespace scrivora::CommonConnectionMessages
