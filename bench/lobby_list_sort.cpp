// The lobby browser's hot path: 5,000 lobbies from the lobby service's JSON answer to the
// region-filtered, sorted list (parse, decode every record, keep the stored region's, sort
// by player count). Side by side: the same text parsed by simdjson's on-demand parser into
// the same records, then the same filter and sort. Figure: milliseconds per list.
#include <benchmark/benchmark.h>

#include <simdjson.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/log/LogHandler.h"
#include "lobby/LobbyModels.h"
#include "lobby/browse/LobbyRegionSetting.h"
#include "lobby/browse/LobbySorting.h"
#include "platform/codec/JsonText.h"

namespace {

using namespace scrivora;

// Times the lobby list from JSON text to a filtered and sorted vector by two routes, the game's
// own decoder and simdjson. Both benchmarks read the same text, which ServiceAnswer writes from
// made-up lobbies and Answer keeps for the whole process. Both end in FilterAndSort, so the
// measured difference lies in the parsing and decoding. The field names read in the simdjson loop
// have to match what ToJson writes for a TrackedLobby, so a renamed field needs a change there
// too.
constexpr int kLobbies = 5000;

std::string ServiceAnswer() {
    // The fixed seed gives the same sequence on every run, so results can be compared. Each lobby
    // takes four draws in a fixed order (region, player count, game mode, trust); one more draw
    // would change the data of all later lobbies.
    std::mt19937 random(48);
    const ServerRegion regions[] = {ServerRegion::Global, ServerRegion::ASIA, ServerRegion::CNMAIN, ServerRegion::EMEA,
                                    ServerRegion::NA};
    platform::Json lobbies = platform::Json::array();
    for (int i = 0; i < kLobbies; ++i) {
        TrackedLobby lobby;
        lobby.RelayHostIP = "10.0." + std::to_string(i % 250) + "." + std::to_string(i % 200);
        lobby.SkiffMatchId = 100000 + i;
        lobby.Region = regions[random() % 5];
        // Writes i in base 26 with the lowest digit first, so the codes differ for all 5,000
        // lobbies. For i = 703 the digits are 1, 1, 1 and 0, which gives "BBBA".
        lobby.RoomCode = std::string(1, char('A' + i % 26)) + char('A' + (i / 26) % 26) + char('A' + (i / 676) % 26) +
                         char('A' + (i / 17576) % 26);
        lobby.IsPublic = true;
        // Yields 1 to 16, so no lobby is empty or over its limit of 16. With only 16 values for
        // 5,000 lobbies, the sort meets many equal counts.
        lobby.PlayerCountAccordingToHost = static_cast<int>(random() % 16) + 1;
        lobby.LobbyPlayerLimit = 16;
        lobby.GameMode = static_cast<std::uint8_t>(random() % 4);
        lobby.RoundCount = 3;
        lobby.DrawTime = 60;
        lobby.Wordlist = "English words";
        lobby.LobbyTopic = "Lobby " + std::to_string(i);
        lobby.LobbyOwnerName = "Player" + std::to_string(i);
        lobby.GameModifiers = {0};
        lobby.MinTrust = static_cast<std::uint8_t>(random() % 5 + 1);
        lobby.LastUpdate = LobbyTime(std::chrono::milliseconds(1767225600000LL + i));
        lobbies.push_back(ToJson(lobby));
    }
    platform::Json answer;
    answer["Lobbies"] = std::move(lobbies);
    return platform::DumpJson(answer);
}

const std::string& Answer() {
    // Built on the first call and kept. Both benchmarks call this before their loop, so building
    // the text is never timed.
    static const std::string text = ServiceAnswer();
    return text;
}

// Takes the vector by value so that callers can move their freshly decoded records in without a
// copy. The filter and sort are part of the timed work on both routes.
std::vector<TrackedLobby> FilterAndSort(std::vector<TrackedLobby> lobbies) {
    auto kept = LobbyRegionSetting::LobbiesInRegion(lobbies, ServerRegion::ASIA);
    PlayerCountLobbySorter{}.Sorter(kept, false);
    return kept;
}

void Quiet() { EngineLog::SetHandler(std::make_shared<SilentLogHandler>()); }

void BM_LobbyList_GameDecoder(benchmark::State& state) {
    Quiet();
    const std::string& text = Answer();
    for (auto _ : state) {
        // The JSON tree and the decoded result are created and destroyed inside the loop, so their
        // allocation and release count towards the time.
        auto json = platform::ParseJson(text);
        auto result = DecodeGetLobbiesResult(*json);
        auto list = FilterAndSort(std::move(result->Lobbies));
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["lobbies"] = kLobbies;
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_LobbyList_GameDecoder)->Unit(benchmark::kMillisecond);

// The same records through simdjson (reference only; the game never uses it).
template <typename T, typename V>
bool Int(V& object, const char* key, T& out) {
    // get() returns an error code that is nonzero on failure, so a missing key or a wrong type
    // returns false and leaves out untouched. The cast does not check the range: 300 read into an
    // 8-bit field becomes 44.
    std::int64_t v = 0;
    if (object[key].get_int64().get(v)) return false;
    out = static_cast<T>(v);
    return true;
}
// The string_view points into memory owned by the parser and is valid only until its next
// document, so the text is copied into out.
template <typename V>
bool Text(V& object, const char* key, std::string& out) {
    std::string_view v;
    if (object[key].get_string().get(v)) return false;
    out.assign(v);
    return true;
}

void BM_LobbyList_Simdjson(benchmark::State& state) {
    Quiet();
    // simdjson reads past the end of its input and needs padding there. This padded copy is made
    // once, outside the timing.
    const simdjson::padded_string text(Answer());
    // One parser serves all passes, so its internal buffers are reused. It can hold only one live
    // document at a time.
    simdjson::ondemand::parser parser;
    for (auto _ : state) {
        std::vector<TrackedLobby> lobbies;
        // On-demand parsing reads values only when they are asked for, moving forward through the
        // text. Lookups with [] accept any key order but are cheapest when they follow the order
        // of the text.
        auto document = parser.iterate(text);
        for (auto element : document["Lobbies"].get_array()) {
            simdjson::ondemand::object o = element.get_object();
            TrackedLobby l;
            // The chain stops at the first field that fails, and the fields after it keep their
            // defaults.
            bool ok = Text(o, "RelayHostIP", l.RelayHostIP) && Int(o, "SkiffMatchId", l.SkiffMatchId) &&
                      Int(o, "Region", l.Region) && Text(o, "RoomCode", l.RoomCode);
            bool flag = false;
            // The negation turns simdjson's error code, zero on success, into a success flag.
            ok = ok && !o["IsPublic"].get_bool().get(flag);
            l.IsPublic = flag;
            ok = ok && !o["MatchHasStarted"].get_bool().get(flag);
            l.MatchHasStarted = flag;
            ok = ok && Int(o, "PlayerCountAccordingToHost", l.PlayerCountAccordingToHost) &&
                 Int(o, "LobbyPlayerLimit", l.LobbyPlayerLimit) && Int(o, "GameMode", l.GameMode) &&
                 Int(o, "RoundCount", l.RoundCount) && Int(o, "DrawTime", l.DrawTime) &&
                 Text(o, "Wordlist", l.Wordlist) && Text(o, "LobbyTopic", l.LobbyTopic) &&
                 Text(o, "LobbyOwnerName", l.LobbyOwnerName);
            for (auto m : o["GameModifiers"].get_array())
                l.GameModifiers.push_back(static_cast<std::uint8_t>(std::int64_t(m)));
            ok = ok && Int(o, "MinTrust", l.MinTrust);
            std::string when, language;
            ok = ok && Text(o, "LastUpdate", when) && Text(o, "HostLanguageAtStart", language);
            // A time or language name that does not parse leaves the default in place and does not
            // count as a failed record.
            if (auto t = ParseLobbyTime(when)) l.LastUpdate = *t;
            if (auto lang = HostLanguages::FromName(language)) l.HostLanguageAtStart = *lang;
            // This marks the run as failed but does not leave the loop; the record is still added.
            if (!ok) state.SkipWithError("simdjson could not read a lobby");
            lobbies.push_back(std::move(l));
        }
        auto list = FilterAndSort(std::move(lobbies));
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["lobbies"] = kLobbies;
}
BENCHMARK(BM_LobbyList_Simdjson)->Unit(benchmark::kMillisecond);

}  // namespace
