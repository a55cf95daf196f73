// The settings record the lobby host re-broadcasts: 16 players and 50 banned ids, encoded
// and decoded by the game's codec and by libprotobuf side by side, and the bytes per
// second a lobby of 16 costs at one broadcast every 2 s.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "core/log/LogHandler.h"
#include "lobby/sync/LobbyReadyMessages.h"
#include "lobby_settings_record.pb.h"
#include "net/party/GameSpecRecord.h"
#include "net/party/MessageDispatcher.h"
#include "net/party/PartyMessageCatalog.h"
#include "net/party/PartyPayload.h"

using namespace scrivora;

namespace {

// Measures the settings record of a full lobby in two encodings, the game's PartyPayload format
// and a message class generated by protobuf. FullSpec and FullReference fill the two with matching
// values, so a field changed in one has to be changed in the other for the comparison to hold. The
// benchmarks on the game's codec call Declare before they encode; the protobuf ones need no such
// setup. All of them build their input before the loop, so only encoding or decoding is timed.
void Declare() {
    // A function-local static runs the lambda once per process, however many benchmarks call it.
    // The message types are declared before InitTypes runs, and that order should stay.
    static const bool done = [] {
        EngineLog::SetHandler(std::make_shared<SilentLogHandler>());
        DeclareNetPartyMessages();
        DeclareLobbyPartyMessages();
        MessageDispatcher::InitTypes();
        return true;
    }();
    (void)done;
}

// Gives ids of 16 characters as long as i stays between 0 and 8999. Players use 0 to 15 and banned
// ids 100 to 149, so the two groups do not overlap.
std::string Id(int i) { return "7C4A1B2E9D3F" + std::to_string(1000 + i); }

GameSpec FullSpec() {
    GameSpec spec;
    spec.Mode = GameMode::Sync;
    spec.RoundCount = 3;
    spec.ChainLength = -2;
    spec.RoomCode = "QWER";
    spec.BrushOptions.STime = 90;
    spec.BrushOptions.SGuessTime = 30;
    spec.WordListAssetId = "wl_animals_en";
    spec.WordListName = "Animals";
    spec.PlayerLimit = 16;
    spec.MinTrustScore = 2;
    for (int i = 0; i < 16; ++i) {
        // Players with an even index are ready, eight of the 16, so both values of the flag occur
        // in the record.
        auto p = std::make_shared<GameSpecPlayer>(Id(i), "char_fox_" + std::to_string(i), i % 2 == 0);
        p->PlatformInfo = std::make_shared<UserPlatformInfo>();
        p->PlatformInfo->Platform = StorePlatform::Steam;
        p->PlatformInfo->PlatformId = "7656119800000" + std::to_string(i);
        spec.PlayersAtStartOfGame.push_back(std::move(p));
    }
    for (int i = 0; i < 50; ++i) spec.BannedPlayerIds.insert(Id(100 + i));
    return spec;
}

// Mode and platform are plain numbers here, where FullSpec uses the enums. The objects returned by
// add_players and the mutable_ calls belong to spec and must not be deleted.
scrivora_bench_lobby::Spec FullReference() {
    scrivora_bench_lobby::Spec spec;
    spec.set_mode(1);
    spec.set_round_count(3);
    spec.set_chain_length(-2);
    spec.set_room_code("QWER");
    spec.mutable_brush()->set_s_time(90);
    spec.mutable_brush()->set_s_guess_time(30);
    spec.set_word_list_asset_id("wl_animals_en");
    spec.set_word_list_name("Animals");
    spec.set_player_limit(16);
    spec.set_min_trust_score(2);
    for (int i = 0; i < 16; ++i) {
        auto* p = spec.add_players();
        p->set_playfab_user_id(Id(i));
        p->set_avatar_id("char_fox_" + std::to_string(i));
        p->set_ready(i % 2 == 0);
        p->mutable_platform_info()->set_platform(1);
        p->mutable_platform_info()->set_platform_id("7656119800000" + std::to_string(i));
    }
    for (int i = 0; i < 50; ++i) spec.add_banned_player_ids(Id(100 + i));
    return spec;
}

void BM_GameSpecEncode(benchmark::State& st) {
    Declare();
    const GameSpec spec = FullSpec();
    // Declared outside the loop so that its memory can be reused between passes, and so that the
    // size of the last encoding can be read afterwards.
    Bytes payload;
    for (auto _ : st) benchmark::DoNotOptimize(PartyPayload::TryGetMsgAsBytes(spec, payload));
    st.counters["payload_bytes"] = static_cast<double>(payload.size());
}

void BM_GameSpecEncodeLibprotobuf(benchmark::State& st) {
    const auto spec = FullReference();
    std::string body;
    for (auto _ : st) {
        body.clear();
        benchmark::DoNotOptimize(spec.SerializeToString(&body));
    }
    // SerializeToString writes the message alone, so one byte is added to make the size comparable
    // with the game's payload.
    st.counters["payload_bytes"] = static_cast<double>(body.size() + 1);  // with the header byte
}

void BM_GameSpecDecode(benchmark::State& st) {
    Declare();
    Bytes payload;
    PartyPayload::TryGetMsgAsBytes(FullSpec(), payload);
    // DecodeBody expects the bytes after the header byte. The span only views payload, which must
    // therefore stay alive and unchanged during the loop, and the encoding above must have
    // produced at least that one byte.
    const std::span<const std::uint8_t> body(payload.data() + 1, payload.size() - 1);
    for (auto _ : st) {
        // A new record in each pass keeps players and bans from an earlier decode out of the
        // result. Its construction and destruction are part of the time.
        GameSpec decoded;
        benchmark::DoNotOptimize(decoded.DecodeBody(body));
        benchmark::DoNotOptimize(decoded.PlayersAtStartOfGame.size());
    }
}

void BM_GameSpecDecodeLibprotobuf(benchmark::State& st) {
    // This text has no header byte, so it is parsed from its first byte.
    const std::string body = FullReference().SerializeAsString();
    for (auto _ : st) {
        scrivora_bench_lobby::Spec decoded;
        benchmark::DoNotOptimize(decoded.ParseFromString(body));
        benchmark::DoNotOptimize(decoded.players_size());
    }
}

// What the periodic rebroadcast of a full lobby of 16 costs: the host uploads one payload
// every 2 s, the relay hands a copy to each of the other 15.
void BM_LobbyRebroadcastBytesPerSecond(benchmark::State& st) {
    Declare();
    const GameSpec spec = FullSpec();
    Bytes payload;
    for (auto _ : st) benchmark::DoNotOptimize(PartyPayload::TryGetMsgAsBytes(spec, payload));
    const double perBroadcast = static_cast<double>(payload.size());
    // Both figures follow from the payload size and not from the measured time. A payload of 2,000
    // bytes gives 1,000 bytes per second up from the host and 15,000 out of the relay. Transport
    // overhead is not included.
    st.counters["host_upload_Bps"] = perBroadcast / 2.0;
    st.counters["relay_fanout_Bps"] = perBroadcast * 15.0 / 2.0;
}

}  // namespace

BENCHMARK(BM_GameSpecEncode);
BENCHMARK(BM_GameSpecEncodeLibprotobuf);
BENCHMARK(BM_GameSpecDecode);
BENCHMARK(BM_GameSpecDecodeLibprotobuf);
BENCHMARK(BM_LobbyRebroadcastBytesPerSecond);
