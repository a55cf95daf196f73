#pragma once
// The records that travel between the client and the lobby service, their enumerations and
// their JSON forms. Keys are the field names; enumerations travel as numbers except the
// host language, which travels as its short code ("en"). Decoders take outside input: a
// missing or ill-typed field, an unknown language or a malformed date fails the decode.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/AsyncWebHelper.h"
#include "net/client/LobbyRelayServer.h"
#include "net/party/MatchEnums.h"
#include "platform/codec/JsonText.h"

namespace scrivora {

struct LobbyConstants {
    static constexpr const char* HEADER_PLAYFAB_SESSION_TICKET = "SessionTicket";
    using AuthError = scrivora::AuthError;
};

enum class ServerRegion : std::int32_t {
    Global = 0,
    CNMAIN = 1,
    ASIA = 2,
    EMEA = 3,
    OCE = 4,
    NA = 5,
    LATAM = 6,
    DEV_LOCAL = 127,
};
std::string_view ServerRegionName(ServerRegion region);  // "EMEA"; the number for others

struct HostLanguages {
    enum class Language : std::int32_t {
        en = 0,
        sc = 1,
        tc = 2,
        ja = 3,
        ge = 4,
        pt = 5,
        sp = 6,
        fr = 7,
        ru = 8,
        ko = 9,
        it = 10,
        po = 11
    };
    static const std::vector<Language>& AllLanguages();
    static std::string_view Name(Language language);
    static std::optional<Language> FromName(std::string_view name);
};

// The game language's two-letter short code and back. The lobby maps the game's languages
// and the service's host languages through it, never by number: the two enumerations number
// the languages differently.
std::string_view LanguageShortCode(Language language);
std::optional<Language> LanguageFromShortCode(std::string_view code);
HostLanguages::Language ToHostLanguage(Language language);

struct UpsertLobbyRequest {
    std::string RelayHostIP;
    std::int32_t SkiffMatchId = 0;
    ServerRegion Region = ServerRegion::Global;
    std::string RoomCode;
    bool IsPublic = false;
    bool MatchHasStarted = false;
    std::int32_t PlayerCountAccordingToHost = 0;
    std::uint8_t LobbyPlayerLimit = 0;
    std::uint8_t GameMode = 0;
    std::uint8_t RoundCount = 0;
    std::int32_t DrawTime = 0;
    std::string Wordlist;
    std::string LobbyTopic;
    std::string LobbyOwnerName;
    std::vector<std::uint8_t> GameModifiers;
    std::uint8_t MinTrust = 0;

    bool operator==(const UpsertLobbyRequest&) const = default;
};

using LobbyTime = std::chrono::sys_time<std::chrono::milliseconds>;

struct TrackedLobby : UpsertLobbyRequest {
    LobbyTime LastUpdate{};
    HostLanguages::Language HostLanguageAtStart = HostLanguages::Language::en;

    TrackedLobby() = default;
    // The uid names the lobby at the service; the record does not keep it.
    TrackedLobby(const UpsertLobbyRequest& request, std::string_view lobbyUid, std::string roomCode,
                 HostLanguages::Language language);
    // Every request field except RoomCode; LastUpdate stays.
    void Update(const UpsertLobbyRequest& request);

    bool operator==(const TrackedLobby&) const = default;
};

struct GetLobbiesResult {
    std::vector<TrackedLobby> Lobbies;
};

struct LobbyCount {
    std::string Region;
    std::int32_t Lobbies = 0;
};
struct LobbyCounts {
    std::vector<LobbyCount> Counts;
};
struct LobbyCountAdmin {
    HostLanguages::Language Language = HostLanguages::Language::en;
    std::int32_t PublicLobbies = 0;
    std::int32_t PrivateLobbies = 0;
    std::int32_t StartedLobbies = 0;
};
struct LobbyCountsAdmin {
    std::vector<LobbyCountAdmin> Counts;
};

struct RelayServer {
    std::string Name;
    ServerRegion SupportedRegion = ServerRegion::Global;
    std::string Ip;
    std::int32_t PortMin = 0;
    std::int32_t PortMax = 0;
    float UseRate = 0.0f;
    std::string MinVersion;

    // Relays are the same relay when their addresses are.
    bool operator==(const RelayServer& other) const { return Ip == other.Ip; }
    RelayServer Clone() const { return *this; }
    std::string ToString() const;
    // The relay client's own record of it.
    LobbyRelayServer ToRelayClientRecord() const;
};

struct RelayWrapper {
    std::optional<std::vector<RelayServer>> Relays;
    RelayWrapper Clone() const { return *this; }
    bool operator==(const RelayWrapper& other) const { return Relays == other.Relays; }
};

struct ZoLobbyServiceVersion {
    std::string ServiceVersion;
    std::string MinClientVersion;
    RelayWrapper Relays;
};

struct LobbyModelsExtensions {
    static std::pair<std::int32_t, std::int32_t> GetPorts(const RelayServer& relay) {
        return {relay.PortMin, relay.PortMax};
    }
    static std::optional<Language> GetLanguage(const TrackedLobby& lobby) {
        return LanguageFromShortCode(HostLanguages::Name(lobby.HostLanguageAtStart));
    }
};

// ISO 8601 in UTC with milliseconds and the suffix Z; reading accepts no fraction or any
// number of fraction digits and an offset of Z or +00:00.
std::string FormatLobbyTime(LobbyTime time);
std::optional<LobbyTime> ParseLobbyTime(std::string_view text);

platform::Json ToJson(const UpsertLobbyRequest& request);
platform::Json ToJson(const TrackedLobby& lobby);
platform::Json ToJson(const RelayServer& relay);
platform::Json ToJson(const GetLobbiesResult& result);

std::optional<UpsertLobbyRequest> DecodeUpsertLobbyRequest(const platform::Json& json);
std::optional<TrackedLobby> DecodeTrackedLobby(const platform::Json& json);
std::optional<GetLobbiesResult> DecodeGetLobbiesResult(const platform::Json& json);
std::optional<RelayServer> DecodeRelayServer(const platform::Json& json);
std::optional<std::vector<RelayServer>> DecodeRelayList(const platform::Json& json);
std::optional<std::vector<std::string>> DecodeStringArray(const platform::Json& json);

}  // namespace scrivora
