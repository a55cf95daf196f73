// The lobby service records' JSON forms; each field reader fails on a missing or mistyped field, as
// the answers are outside input.
#include "lobby/LobbyModels.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace scrivora {

namespace {

using platform::Json;

// Converts lobby and relay records to JSON and back, and translates between the numbers and short
// names of regions and languages. The field readers report failure through their return value, and
// the decoders chain them with && so that the first bad field ends the decode with nullopt.
// Request fields go through one shared reader and one shared writer, which serve both the plain
// request and the tracked lobby built on it. The name tables here are constant and back the
// lookups further down.
constexpr std::array<std::pair<ServerRegion, std::string_view>, 8> kRegionNames{
    {{ServerRegion::Global, "Global"},
     {ServerRegion::CNMAIN, "CNMAIN"},
     {ServerRegion::ASIA, "ASIA"},
     {ServerRegion::EMEA, "EMEA"},
     {ServerRegion::OCE, "OCE"},
     {ServerRegion::NA, "NA"},
     {ServerRegion::LATAM, "LATAM"},
     {ServerRegion::DEV_LOCAL, "DEV_LOCAL"}}};

// The position is the HostLanguages::Language number, so the order must follow that enumeration:
// index 4 is "ge", as ge = 4. These names are also what travels in HostLanguageAtStart.
constexpr std::array<std::string_view, 12> kHostLanguageNames{"en", "sc", "tc", "ja", "ge", "pt",
                                                              "sp", "fr", "ru", "ko", "it", "po"};
// Indexed by the game's Language numbers.
constexpr std::array<std::string_view, 12> kGameLanguageCodes{"en", "ge", "sc", "ja", "fr", "sp",
                                                              "ko", "ru", "po", "it", "tc", "pt"};

// Field readers: each returns false when the field is missing or has another type.
bool ReadText(const Json& json, const char* key, std::string& out) {
    const auto it = json.find(key);
    if (it == json.end() || !it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

// Range-checks against the target type before narrowing, so 256 for a std::uint8_t field fails
// instead of becoming 0. A fraction such as 3.0 is not an integer to the JSON library and fails
// too. On failure out keeps its old value.
template <typename T>
bool ReadInteger(const Json& json, const char* key, T& out) {
    const auto it = json.find(key);
    if (it == json.end() || !it->is_number_integer()) return false;
    // Unsigned values are compared as std::uint64_t, because one above the signed 64-bit maximum
    // would turn negative if read as std::int64_t and could slip past the upper bound.
    if (it->is_number_unsigned()) {
        const auto v = it->get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return false;
        out = static_cast<T>(v);
        return true;
    }
    const auto v = it->get<std::int64_t>();
    if (v < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
        v > static_cast<std::int64_t>(std::numeric_limits<T>::max()))
        return false;
    out = static_cast<T>(v);
    return true;
}

bool ReadBool(const Json& json, const char* key, bool& out) {
    const auto it = json.find(key);
    if (it == json.end() || !it->is_boolean()) return false;
    out = it->get<bool>();
    return true;
}

bool ReadRegion(const Json& json, const char* key, ServerRegion& out) {
    std::int32_t number = 0;
    if (!ReadInteger(json, key, number)) return false;
    // The enumeration has a fixed std::int32_t base, so any number read here is a valid value of
    // it. A region 99 stays 99 and is written back as 99.
    out = static_cast<ServerRegion>(number);  // unknown regions match no region filter
    return true;
}

// A null counts as an empty list, while a missing key is a failure. If an element is bad, out
// holds the elements before it, so callers must drop the result on false.
bool ReadBytes(const Json& json, const char* key, std::vector<std::uint8_t>& out) {
    const auto it = json.find(key);
    if (it == json.end()) return false;
    if (it->is_null()) {
        out.clear();
        return true;
    }
    if (!it->is_array()) return false;
    out.clear();
    for (const auto& element : *it) {
        if (!element.is_number_integer()) return false;
        const auto v = element.get<std::int64_t>();
        if (v < 0 || v > 255) return false;
        out.push_back(static_cast<std::uint8_t>(v));
    }
    return true;
}

// Fills r field by field and stops at the first failure, leaving r partly written; the decoders
// then return nullopt and discard it. The keys and types must match WriteUpsertFields, or a record
// written here can no longer be read back.
bool ReadUpsertFields(const Json& json, UpsertLobbyRequest& r) {
    return json.is_object() && ReadText(json, "RelayHostIP", r.RelayHostIP) &&
           ReadInteger(json, "SkiffMatchId", r.SkiffMatchId) && ReadRegion(json, "Region", r.Region) &&
           ReadText(json, "RoomCode", r.RoomCode) && ReadBool(json, "IsPublic", r.IsPublic) &&
           ReadBool(json, "MatchHasStarted", r.MatchHasStarted) &&
           ReadInteger(json, "PlayerCountAccordingToHost", r.PlayerCountAccordingToHost) &&
           ReadInteger(json, "LobbyPlayerLimit", r.LobbyPlayerLimit) && ReadInteger(json, "GameMode", r.GameMode) &&
           ReadInteger(json, "RoundCount", r.RoundCount) && ReadInteger(json, "DrawTime", r.DrawTime) &&
           ReadText(json, "Wordlist", r.Wordlist) && ReadText(json, "LobbyTopic", r.LobbyTopic) &&
           ReadText(json, "LobbyOwnerName", r.LobbyOwnerName) && ReadBytes(json, "GameModifiers", r.GameModifiers) &&
           ReadInteger(json, "MinTrust", r.MinTrust);
}

void WriteUpsertFields(const UpsertLobbyRequest& r, Json& json) {
    json["RelayHostIP"] = r.RelayHostIP;
    json["SkiffMatchId"] = r.SkiffMatchId;
    json["Region"] = static_cast<std::int32_t>(r.Region);
    json["RoomCode"] = r.RoomCode;
    json["IsPublic"] = r.IsPublic;
    json["MatchHasStarted"] = r.MatchHasStarted;
    json["PlayerCountAccordingToHost"] = r.PlayerCountAccordingToHost;
    json["LobbyPlayerLimit"] = r.LobbyPlayerLimit;
    json["GameMode"] = r.GameMode;
    json["RoundCount"] = r.RoundCount;
    json["DrawTime"] = r.DrawTime;
    json["Wordlist"] = r.Wordlist;
    json["LobbyTopic"] = r.LobbyTopic;
    json["LobbyOwnerName"] = r.LobbyOwnerName;
    Json modifiers = Json::array();
    // Each modifier becomes a plain JSON number, and an empty list is written as [] and not left
    // out, since ReadBytes requires the key.
    for (auto m : r.GameModifiers) modifiers.push_back(m);
    json["GameModifiers"] = std::move(modifiers);
    json["MinTrust"] = r.MinTrust;
}

// Reads exactly count digits from position at; a sign, a space or too short a text fails, and out
// is set only on success. There is no overflow check, so count must stay small; the callers here
// ask for at most four digits.
bool ParseDigits(std::string_view text, std::size_t at, std::size_t count, int& out) {
    if (at + count > text.size()) return false;
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    out = value;
    return true;
}

}  // namespace

std::string_view ServerRegionName(ServerRegion region) {
    // A search and not an index, because the region numbers have a gap: LATAM is 6 and DEV_LOCAL
    // is 127.
    for (const auto& [value, name] : kRegionNames)
        if (value == region) return name;
    return "Unknown";
}

// The list is built on the first call, and the returned reference stays valid for later calls. It
// takes its length from the name table, so a language added to the enumeration shows up only once
// it has a name there.
const std::vector<HostLanguages::Language>& HostLanguages::AllLanguages() {
    static const std::vector<Language> all = [] {
        std::vector<Language> v;
        for (std::int32_t i = 0; i < static_cast<std::int32_t>(kHostLanguageNames.size()); ++i)
            v.push_back(static_cast<Language>(i));
        return v;
    }();
    return all;
}

std::string_view HostLanguages::Name(Language language) {
    // A negative number turns into a huge index here, so the one upper-bound test below catches
    // both ends and falls back to "en".
    const auto index = static_cast<std::size_t>(language);
    return index < kHostLanguageNames.size() ? kHostLanguageNames[index] : std::string_view("en");
}

std::optional<HostLanguages::Language> HostLanguages::FromName(std::string_view name) {
    for (std::size_t i = 0; i < kHostLanguageNames.size(); ++i)
        if (kHostLanguageNames[i] == name) return static_cast<Language>(i);
    return std::nullopt;
}

std::string_view LanguageShortCode(Language language) {
    const auto index = static_cast<std::size_t>(language);
    return index < kGameLanguageCodes.size() ? kGameLanguageCodes[index] : std::string_view("en");
}

std::optional<Language> LanguageFromShortCode(std::string_view code) {
    for (std::size_t i = 0; i < kGameLanguageCodes.size(); ++i)
        if (kGameLanguageCodes[i] == code) return static_cast<Language>(i);
    return std::nullopt;
}

// Goes through the short code because the numbers differ: game language 1 gives "ge", which is
// host language 4. A code without a host counterpart, or a number outside the game table, ends up
// as en.
HostLanguages::Language ToHostLanguage(Language language) {
    return HostLanguages::FromName(LanguageShortCode(language)).value_or(HostLanguages::Language::en);
}

TrackedLobby::TrackedLobby(const UpsertLobbyRequest& request, std::string_view, std::string roomCode,
                           HostLanguages::Language language) {
    HostLanguageAtStart = language;
    // The room code must be in place before Update, which keeps the current code and ignores the
    // one in the request.
    RoomCode = std::move(roomCode);
    Update(request);
}

void TrackedLobby::Update(const UpsertLobbyRequest& request) {
    const std::string keptCode = RoomCode;
    // Assigning through the base type replaces the request fields only, so LastUpdate and
    // HostLanguageAtStart stay. It also overwrites RoomCode, which is why the old code is saved
    // before and put back after.
    static_cast<UpsertLobbyRequest&>(*this) = request;
    RoomCode = keptCode;
    GameModifiers.assign(request.GameModifiers.begin(), request.GameModifiers.end());
}

std::string RelayServer::ToString() const {
    char useRate[32];
    // %g gives the short form, 0.5 as "0.5", where std::to_string would print "0.500000".
    std::snprintf(useRate, sizeof useRate, "%g", static_cast<double>(UseRate));
    return "[RelayName:" + Name + ", MinVersion:" + MinVersion +
           ", Region:" + std::string(ServerRegionName(SupportedRegion)) + ", IP:" + Ip +
           ", PortMin:" + std::to_string(PortMin) + ", PortMax:" + std::to_string(PortMax) + ", UseRate:" + useRate +
           "]";
}

// Region, use rate and minimum version are dropped; the client record gets just the name, address
// and port range.
LobbyRelayServer RelayServer::ToRelayClientRecord() const { return LobbyRelayServer{Name, Ip, PortMin, PortMax}; }

std::string FormatLobbyTime(LobbyTime time) {
    using namespace std::chrono;
    // floor rounds toward earlier days, so the remainder is never negative even before 1970: one
    // millisecond before the epoch gives 1969-12-31 and 23:59:59.999.
    const auto day = floor<days>(time);
    const year_month_day ymd{day};
    const hh_mm_ss hms{time - day};
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()),
                  static_cast<int>(hms.seconds().count()), static_cast<int>(hms.subseconds().count()));
    return text;
}

std::optional<LobbyTime> ParseLobbyTime(std::string_view text) {
    using namespace std::chrono;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    // Twenty characters is the shortest valid form: nineteen for date and time plus the "Z". The
    // length test comes first, so the fixed positions indexed after it are in range.
    if (text.size() < 20 || !ParseDigits(text, 0, 4, y) || text[4] != '-' || !ParseDigits(text, 5, 2, mo) ||
        text[7] != '-' || !ParseDigits(text, 8, 2, d) || text[10] != 'T' || !ParseDigits(text, 11, 2, h) ||
        text[13] != ':' || !ParseDigits(text, 14, 2, mi) || text[16] != ':' || !ParseDigits(text, 17, 2, s))
        return std::nullopt;
    std::size_t at = 19;
    int millis = 0;
    if (at < text.size() && text[at] == '.') {
        ++at;
        int digits = 0;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            // Digits past the third are skipped, not rounded, so ".1239" gives 123. They are still
            // counted, so the padding below leaves such a value alone.
            if (digits < 3) millis = millis * 10 + (text[at] - '0');
            ++digits;
            ++at;
        }
        if (digits == 0) return std::nullopt;
        // Scales a short fraction up to milliseconds: ".5" has read 5 with one digit and is
        // multiplied by ten twice, giving 500.
        for (int i = digits; i < 3; ++i) millis *= 10;
    }
    const std::string_view zone = text.substr(at);
    if (zone != "Z" && zone != "+00:00") return std::nullopt;
    const year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    // ok() rejects dates that do not exist, such as February 30, before sys_days converts them.
    // Hour 24 and a leap second of 60 are refused as well.
    if (!ymd.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
    return LobbyTime{sys_days{ymd}.time_since_epoch() + hours{h} + minutes{mi} + seconds{s} + milliseconds{millis}};
}

Json ToJson(const UpsertLobbyRequest& request) {
    Json json = Json::object();
    WriteUpsertFields(request, json);
    return json;
}

Json ToJson(const TrackedLobby& lobby) {
    Json json = Json::object();
    WriteUpsertFields(lobby, json);
    json["LastUpdate"] = FormatLobbyTime(lobby.LastUpdate);
    json["HostLanguageAtStart"] = std::string(HostLanguages::Name(lobby.HostLanguageAtStart));
    return json;
}

Json ToJson(const RelayServer& relay) {
    Json json = Json::object();
    json["Name"] = relay.Name;
    json["SupportedRegion"] = static_cast<std::int32_t>(relay.SupportedRegion);
    json["Ip"] = relay.Ip;
    json["PortMin"] = relay.PortMin;
    json["PortMax"] = relay.PortMax;
    json["UseRate"] = platform::JsonFromFloat(relay.UseRate);
    json["MinVersion"] = relay.MinVersion;
    return json;
}

Json ToJson(const GetLobbiesResult& result) {
    Json lobbies = Json::array();
    for (const auto& lobby : result.Lobbies) lobbies.push_back(ToJson(lobby));
    Json json = Json::object();
    json["Lobbies"] = std::move(lobbies);
    return json;
}

std::optional<UpsertLobbyRequest> DecodeUpsertLobbyRequest(const Json& json) {
    UpsertLobbyRequest request;
    if (!ReadUpsertFields(json, request)) return std::nullopt;
    return request;
}

std::optional<TrackedLobby> DecodeTrackedLobby(const Json& json) {
    TrackedLobby lobby;
    // The reader fills the request part of the lobby in place; the two fields that only a tracked
    // lobby has are read after it.
    if (!ReadUpsertFields(json, lobby)) return std::nullopt;
    std::string text;
    if (!ReadText(json, "LastUpdate", text)) return std::nullopt;
    const auto when = ParseLobbyTime(text);
    if (!when) return std::nullopt;
    lobby.LastUpdate = *when;
    if (!ReadText(json, "HostLanguageAtStart", text)) return std::nullopt;
    const auto language = HostLanguages::FromName(text);
    if (!language) return std::nullopt;
    lobby.HostLanguageAtStart = *language;
    return lobby;
}

std::optional<GetLobbiesResult> DecodeGetLobbiesResult(const Json& json) {
    if (!json.is_object()) return std::nullopt;
    const auto it = json.find("Lobbies");
    if (it == json.end() || !it->is_array()) return std::nullopt;
    GetLobbiesResult result;
    for (const auto& element : *it) {
        auto lobby = DecodeTrackedLobby(element);
        // One bad lobby fails the whole answer, so a caller never gets a list with entries
        // silently missing. DecodeRelayList and DecodeStringArray treat their elements the same
        // way.
        if (!lobby) return std::nullopt;
        result.Lobbies.push_back(std::move(*lobby));
    }
    return result;
}

std::optional<RelayServer> DecodeRelayServer(const Json& json) {
    RelayServer relay;
    if (!json.is_object() || !ReadText(json, "Name", relay.Name) ||
        !ReadRegion(json, "SupportedRegion", relay.SupportedRegion) || !ReadText(json, "Ip", relay.Ip) ||
        !ReadInteger(json, "PortMin", relay.PortMin) || !ReadInteger(json, "PortMax", relay.PortMax))
        return std::nullopt;
    const auto rate = json.find("UseRate");
    if (rate == json.end() || !rate->is_number()) return std::nullopt;
    const double useRate = rate->get<double>();
    // The bound of 1e30 lies well inside the range of float, so the narrowing below cannot meet a
    // value that float is unable to represent, which would be undefined behavior.
    if (!std::isfinite(useRate) || std::fabs(useRate) > 1e30) return std::nullopt;
    relay.UseRate = static_cast<float>(useRate);
    // A missing or null version is filled in by the service client.
    const auto version = json.find("MinVersion");
    if (version != json.end() && !version->is_null()) {
        if (!version->is_string()) return std::nullopt;
        relay.MinVersion = version->get<std::string>();
    }
    return relay;
}

std::optional<std::vector<RelayServer>> DecodeRelayList(const Json& json) {
    if (!json.is_array()) return std::nullopt;
    std::vector<RelayServer> relays;
    for (const auto& element : json) {
        auto relay = DecodeRelayServer(element);
        if (!relay) return std::nullopt;
        relays.push_back(std::move(*relay));
    }
    return relays;
}

std::optional<std::vector<std::string>> DecodeStringArray(const Json& json) {
    if (!json.is_array()) return std::nullopt;
    std::vector<std::string> out;
    for (const auto& element : json) {
        if (!element.is_string()) return std::nullopt;
        out.push_back(element.get<std::string>());
    }
    return out;
}

}  // namespace scrivora
