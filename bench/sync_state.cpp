// The Sync host broadcasts its SyncModeState at the end of every dirty frame (and at least
// every 2 s) and every peer decodes it. Measured at its largest: 16 players, a drawing turn
// with 15 correct guessers, every remaining id still to draw, a 47-character word with
// blanks, and the streaming audience's 15 best guessers with 47-character nicks. Counters
// give the payload size and the share of the 63,900-byte cap.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "core/log/LogHandler.h"
#include "match/MatchMessageCatalog.h"
#include "modes/chain/ChainModeMessages.h"
#include "modes/sync/SyncModeMessages.h"
#include "net/party/MessageDispatcher.h"
#include "net/party/PartyMessageCatalog.h"
#include "net/party/PartyPayload.h"

namespace {

using namespace scrivora;
using namespace scrivora::SyncModeMessages;

constexpr int kPlayers = 16;
constexpr int kAudience = 15;

// Both benchmarks call this first. The function-local static runs the lambda on the first call
// only, so the message types are declared once per process however often the library re-enters a
// benchmark.
void Declare() {
    static const bool done = [] {
        EngineLog::SetHandler(std::make_shared<SilentLogHandler>());
        DeclareNetPartyMessages();
        DeclareMatchPartyMessages();
        DeclareChainPartyMessages();
        DeclareSyncModePartyMessages();
        MessageDispatcher::InitTypes();
        return true;
    }();
    (void)done;
}

// The dash keeps ids distinct once they are padded: without it "p1" and "p10" would both fill up
// to the same 16 characters, and the set of registered ids would drop one.
std::string Id(const char* prefix, int i) {
    std::string id = std::string(prefix) + std::to_string(i) + "-";
    id.resize(16, '0');  // account ids are 16 hex digits
    return id;
}

SyncModeState LargestState() {
    SyncModeState state;
    state.RoundPhase = SyncModeRoundPhase::Drawing;
    state.CurrentGameRound = 5;
    state.Timer = std::make_shared<SyncedTimerState>(120, 37);
    for (int i = 0; i < kPlayers; ++i) {
        const auto idx = static_cast<std::uint8_t>(i);
        state.PlayerIdsRegisteredAfterStart.insert(Id("p", i));
        state.PlayerScoresByIdx.insert_or_assign(idx, 250 + i);
        state.PossiblePointsByIdx.insert_or_assign(idx, 20);
        // Index 0 is the drawer, set as DrawerIdx below, so indexes 1 to 15 are the correct
        // guessers.
        if (i > 0) state.CorrectPlayerIdxsThisTurn.push_back(idx);
        // Leaves out the drawer and player 1, which gives the 14 ids p2 to p15.
        if (i > 1) state.RemainingPlayerIdsThisRound.push_back(Id("p", i));
    }
    std::string word = "a long word with some blanks in it for guessers";
    // The text above is already 47 characters long; the resize holds that length if the wording is
    // edited. It has to come before WordInfo::Of, which takes the final word.
    word.resize(47, 'x');
    state.DrawingState = std::make_shared<DrawingState>();
    state.DrawingState->DrawerIdx = 0;
    state.DrawingState->ChosenWord = word;
    state.DrawingState->WordInfo = WordInfo::Of(word);
    state.StreamerAudienceGuessData = std::make_shared<StreamAudienceGuessData>();
    auto& audience = *state.StreamerAudienceGuessData;
    audience.TotalEngagedPlayers = 5000;
    audience.TotalGuesses = 40000;
    audience.CorrectGuesses = 19;
    audience.TimerHighlightOverride = 10;
    for (int i = 0; i < kAudience; ++i) {
        EndingPlayerInfo viewer;
        viewer.PlayerId = Id("viewer", i);
        // Each nick is one letter repeated, 'a' for the first viewer to 'o' for the fifteenth, and
        // the scores below fall from 1000 to 986.
        viewer.Nick = std::string(47, static_cast<char>('a' + i));
        viewer.Score = 1000 - i;
        viewer.StreamerService = Platform::Twitch;
        audience.Audience.push_back(viewer);
    }
    state.HostIsStreaming = true;
    return state;
}

void BM_SyncModeStateEncode(benchmark::State& st) {
    Declare();
    const SyncModeState state = LargestState();
    Bytes payload;
    for (auto _ : st) benchmark::DoNotOptimize(PartyPayload::TryGetMsgAsBytes(state, payload));
    st.counters["payload_bytes"] = static_cast<double>(payload.size());
    // A fraction, not a percentage: 6,390 bytes would show as 0.1. The cast keeps the division in
    // floating point.
    st.counters["share_of_cap"] = static_cast<double>(payload.size()) / PartyPayload::MaxMessageSize;
}

void BM_SyncModeStateDecode(benchmark::State& st) {
    Declare();
    const SyncModeState state = LargestState();
    Bytes payload;
    PartyPayload::TryGetMsgAsBytes(state, payload);
    // DecodeBody takes the message without its first byte. The span only views payload, so payload
    // must stay alive and unchanged while the loop runs.
    const std::span<const std::uint8_t> body = std::span<const std::uint8_t>(payload).subspan(1);
    for (auto _ : st) {
        // A new object per iteration keeps one decode from building on the last, so its
        // construction and destruction are timed too.
        SyncModeState back;
        if (!back.DecodeBody(body).Ok()) st.SkipWithError("decode failed");
        benchmark::DoNotOptimize(back);
    }
    st.counters["payload_bytes"] = static_cast<double>(payload.size());
}

}  // namespace

BENCHMARK(BM_SyncModeStateEncode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SyncModeStateDecode)->Unit(benchmark::kMicrosecond);
