// The host broadcasts its ChainModeState at the end of every dirty frame (and at least
// every 2 s) and every peer decodes it; a player who rejoins receives the whole chain store
// as one GameChainState. Both are measured at their worst case for 16 players: guesses of
// 47 characters (the longest word), negative drawing ids (ten bytes each), and for the
// store 5 rounds of 17 segments. Counters give the payload size and the share of the
// 63,900-byte cap.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "core/log/LogHandler.h"
#include "match/MatchMessageCatalog.h"
#include "match/chain/GameChainLookup.h"
#include "modes/chain/ChainModeMessages.h"
#include "net/party/MessageDispatcher.h"
#include "net/party/PartyMessageCatalog.h"
#include "net/party/PartyPayload.h"

namespace {

using namespace scrivora;
using namespace scrivora::ChainModeMessages;

// Measures size and speed for two messages of a Chain match: the state sent during play and the
// export of the whole chain store. WorstState and WorstStore fill them with long words and
// negative ids, and the Encode and Decode templates run the same loop over either one. The message
// is built before the loop starts, so only the codec is timed. Both templates call Declare first,
// since the message types have to be registered before anything is encoded.
constexpr int kPlayers = 16;
constexpr int kRounds = 5;
// One start word followed by 8 drawings and 8 guesses in turn.
constexpr int kSegmentsPerChain = 17;

void Declare() {
    // The static makes the registration run once per process, although each benchmark calls
    // Declare, some of them more than once. The declarations stay ahead of InitTypes.
    static const bool done = [] {
        EngineLog::SetHandler(std::make_shared<SilentLogHandler>());
        DeclareNetPartyMessages();
        DeclareMatchPartyMessages();
        DeclareChainPartyMessages();
        MessageDispatcher::InitTypes();
        return true;
    }();
    (void)done;
}

// The number at the front keeps the words distinct, and the padding brings them all to 47
// characters: LongWord(3) is "w3-" followed by 44 times x.
std::string LongWord(int i) {
    std::string word = "w" + std::to_string(i) + "-";
    word.resize(47, 'x');
    return word;
}

std::int32_t DrawingId(int i) { return -1000000 - i; }

ChainModeState WorstState() {
    ChainModeState state;
    state.RoundPhase = ChainModeRoundPhase::RoundEnding;
    state.TotalTurnsPerRound = 16;
    state.CurrentGameRound = 5;
    state.CurrentTurnInRound = 16;
    state.Timer = std::make_shared<SyncedTimerState>(90, 12);
    // PlayerOrder and the nested states below start out unset. They must be created before the
    // player loop, which writes through them.
    state.PlayerOrder = platform::Bytes{};
    state.LastChainSegments = std::make_shared<LastChainSegments>();
    state.LastChainSegments->IdxToWriteTheWordTo = 16;
    state.LastChainSegments->IdxToWriteTheDrawingTo = 15;
    state.GuessState = std::make_shared<GuessState>();
    state.RoundEndState = std::make_shared<ChainRoundEndState>();
    // This is the id the loop below gives to player 0.
    state.RoundEndState->CuratedRewardedPlayerId = "player-id-1000";
    state.MatchEndState = std::make_shared<MatchEndState>();
    for (int i = 0; i < kPlayers; ++i) {
        const auto idx = static_cast<std::uint8_t>(i);
        const std::string id = "player-id-" + std::to_string(1000 + i);
        state.PlayerIdsRegisteredAfterStart.insert(id);
        // Scores go from 0 for player 0 to 1,800 for player 15, and the ending info below repeats
        // the same figures.
        state.IncreaseScoreBy(idx, 120 * i);
        state.PlayerSubmittedByIdx.insert_or_assign(idx, i % 2 == 0);
        state.PlayerOrder->push_back(idx);
        state.LastChainSegments->LastWordByStarterIdx.insert_or_assign(idx, GameWord(idx, LongWord(i)));
        state.LastChainSegments->LastDrawingByStarterIdx.insert_or_assign(idx, GameDrawing(idx, DrawingId(i)));
        state.GuessState->PlayerToDrawings.insert_or_assign(idx, DrawingId(i));
        // Pairs each guesser with the player mirrored in the order: 0 with 15, 1 with 14. The 15
        // is kPlayers - 1 written out, so with more than 16 players the result would turn negative
        // and wrap in the 8-bit cast.
        state.GuessState->GuesserIdxToChainStarterIdx.insert_or_assign(idx, static_cast<std::uint8_t>(15 - i));
        state.RoundEndState->ChainsWeveFinished.insert(idx);
        state.RoundEndState->VotesByIdx.emplace_back(idx, i % 3 != 0, i % 5 == 0);
        EndingPlayerInfo info;
        info.PlayerId = id;
        info.Score = 120 * i;
        info.AccoladeID = AccoladeEnum::Guess_Lexicographer_TotalGame;
        info.AccoladeVals = std::make_shared<AccoladeMessages::AwardedAccoladeValues>(std::int32_t{47});
        state.MatchEndState->Infos.push_back(info);
    }
    return state;
}

std::shared_ptr<CommonGameModeMessages::GameChainState> WorstStore() {
    GameChainLookup store;
    for (std::uint32_t round = 1; round <= kRounds; ++round) {
        for (int p = 0; p < kPlayers; ++p) {
            const auto starter = static_cast<std::uint8_t>(p);
            store.CreateNewChainForPlayerIdx(starter, round, std::make_shared<GameChainStartPickedWord>(LongWord(p)));
            // Starts at 1 because the picked word already is the first segment. Odd steps add
            // drawings and even ones guesses, so the chain ends on a guess at step 16. Its author
            // is (p + 16) % 16 = p, the starter.
            for (int s = 1; s < kSegmentsPerChain; ++s) {
                const auto author = static_cast<std::uint8_t>((p + s) % kPlayers);
                if (s % 2 == 1) {
                    // The factor of 100 keeps ids distinct within a round, since s stays below
                    // 100: player 3 at step 5 gets -1000305. The round is not part of the number,
                    // so the next round uses the same ids.
                    store.AddAtEndOfChainByPlayerIdx(starter, round,
                                                     std::make_shared<GameDrawing>(author, DrawingId(p * 100 + s)));
                } else {
                    store.AddAtEndOfChainByPlayerIdx(starter, round, std::make_shared<GameWord>(author, LongWord(s)));
                }
            }
        }
    }
    return store.ExportState();
}

template <class T>
void Encode(benchmark::State& st, const T& message) {
    Declare();
    Bytes payload;
    for (auto _ : st) benchmark::DoNotOptimize(PartyPayload::TryGetMsgAsBytes(message, payload));
    st.counters["payload_bytes"] = static_cast<double>(payload.size());
    // A fraction and not a percentage: 0.1 means that a tenth of the permitted size is used.
    st.counters["share_of_cap"] = static_cast<double>(payload.size()) / PartyPayload::MaxMessageSize;
}

template <class T>
void Decode(benchmark::State& st, const T& message) {
    Declare();
    Bytes payload;
    PartyPayload::TryGetMsgAsBytes(message, payload);
    // Skips the header byte, because DecodeBody takes only what follows it. The span views
    // payload, which has to outlive the loop.
    const std::span<const std::uint8_t> body = std::span<const std::uint8_t>(payload).subspan(1);
    for (auto _ : st) {
        // A new object in each pass, so the collections start empty and nothing from the last
        // decode is left. Creating and destroying it is part of the time.
        T back;
        // A decode error marks the run as failed, so a time for broken input is not reported as a
        // result.
        if (!back.DecodeBody(body).Ok()) st.SkipWithError("decode failed");
        benchmark::DoNotOptimize(back);
    }
    st.counters["payload_bytes"] = static_cast<double>(payload.size());
}

void BM_ChainModeStateEncode(benchmark::State& st) { Encode(st, WorstState()); }
void BM_ChainModeStateDecode(benchmark::State& st) { Decode(st, WorstState()); }
// The shared pointer returned by WorstStore is a temporary that lives until this call ends, so the
// reference passed on stays valid for the whole benchmark.
void BM_GameChainStateEncode(benchmark::State& st) { Encode(st, *WorstStore()); }
void BM_GameChainStateDecode(benchmark::State& st) { Decode(st, *WorstStore()); }

}  // namespace

BENCHMARK(BM_ChainModeStateEncode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChainModeStateDecode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameChainStateEncode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameChainStateDecode)->Unit(benchmark::kMicrosecond);
