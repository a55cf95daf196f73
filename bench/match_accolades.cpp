// The chat log at its bound: the ending's query of the newest 50 lines and one more
// received line (which drops the oldest); and the Chain accolade evaluation at match end
// on the host for 16 players and 5 rounds, with chains of 17 segments, 8 drawings of
// 2,000 strokes per player and round, and a chat log of 10,000 lines.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/log/LogHandler.h"
#include "modes/chain/ChainAccoladeParser.h"
#include "testsupport/match/AccoladeStores.h"

namespace {

using namespace scrivora;
using testsupport::AccoladeStores;

// Times two chat log operations on a filled log and the Chain accolade evaluation on a synthetic
// match. The chat benchmarks fill an AccoladeStores up to the log's limit before their loop
// starts. ChainMatch does the larger setup in its constructor: it writes chains, drawings, votes
// and chat into its stores and notes each drawing in reports. BM_ChainEvaluation builds that match
// once and, with the clock stopped, replays the reports into a new parser before each evaluation.
std::vector<std::string> Players(int count) {
    std::vector<std::string> ids;
    for (int i = 0; i < count; ++i) ids.push_back("player-" + std::to_string(i));
    return ids;
}

void BM_ChatLogNewestFifty(benchmark::State& state) {
    AccoladeStores stores(Players(16));
    // Filling the log is left out of the timing, so the query runs on a log that has received its
    // maximum number of lines.
    for (std::size_t i = 0; i < ChatManager::kMaxEntries; ++i)
        stores.chat.ReceiveUserChat("player-1", "nick", "a line of chat", false);
    for (auto _ : state) {
        auto newest = stores.chat.GetAllMsgs(ChatManager::IterateDirection::Backward, 50);
        benchmark::DoNotOptimize(newest);
    }
}
BENCHMARK(BM_ChatLogNewestFifty);

void BM_ChatLogReceiveAtBound(benchmark::State& state) {
    AccoladeStores stores(Players(16));
    for (std::size_t i = 0; i < ChatManager::kMaxEntries; ++i)
        stores.chat.ReceiveUserChat("player-1", "nick", "a line of chat", false);
    const std::string line = "<b>hello</b> there, how is everyone doing today?";
    for (auto _ : state) stores.chat.ReceiveUserChat("player-2", "nick", line, false);
    // Read after the loop, so the report shows how many entries the log holds once all the extra
    // lines have come in.
    state.counters["entries"] = static_cast<double>(stores.chat.Count());
}
BENCHMARK(BM_ChatLogReceiveAtBound);

struct ChainMatch {
    // These give 16 × 5 = 80 chains and 80 × 8 = 640 drawings. With the start word, a chain has 1
    // + 2 × 8 = 17 segments.
    static constexpr int kPlayers = 16, kRounds = 5, kPairsPerChain = 8, kStrokes = 2000;

    // Without drawings, only the stroke data is left out; the chains and reports still carry the
    // drawing ids.
    explicit ChainMatch(bool withDrawings) : stores(Players(kPlayers)) {
        stores.view.spec.RoundCount = kRounds;
        stores.view.spec.ProvideOwnWords = true;
        stores.view.spec.BrushOptions.MultipleBrushes = true;
        std::vector<LineInformation> strokes;
        // The varying arguments repeat every 24 strokes, because 24 is a multiple of 6. All
        // drawings get this same list.
        for (int s = 0; s < kStrokes; ++s)
            strokes.push_back(AccoladeStores::Line(3, 0x010101 * (s % 24), static_cast<std::uint8_t>(1 + s % 6)));
        // Ids run from 1 to 640 across all rounds. The increment sits in the last use of the id,
        // after the stroke data and the report have taken it, so the three stay in step.
        std::int32_t drawingId = 1;
        for (std::uint8_t round = 1; round <= kRounds; ++round) {
            for (std::uint8_t starter = 0; starter < kPlayers; ++starter) {
                auto start = std::make_shared<GameChainStartProposedWord>();
                start->ChainStartWord = "a proposed start word";
                // The starter keeps the proposed word unchanged, and the author is the next
                // player, so nobody proposes a word to themselves.
                start->WordTheChainStarterWasProposed = start->ChainStartWord;
                start->ProposedWordAuthorIdx = static_cast<std::uint8_t>((starter + 1) % kPlayers);
                // The chain has to exist before segments are added to it under the same starter
                // and round.
                stores.chains.CreateNewChainForPlayerIdx(starter, round, start);
                for (int pair = 0; pair < kPairsPerChain; ++pair) {
                    // Authors walk round the table from the player after the starter. For starter
                    // 15 and pair 7 the drawer is 30 % 16 = 14 and the guesser 31 % 16 = 15, so
                    // the starter writes the last guess. Each player draws 8 times per round.
                    const auto drawer = static_cast<std::uint8_t>((starter + 2 * pair + 1) % kPlayers);
                    const auto guesser = static_cast<std::uint8_t>((starter + 2 * pair + 2) % kPlayers);
                    if (withDrawings) stores.Drawing(drawingId, strokes);
                    reports.emplace_back(stores.view.spawnedPlayers[drawer].id, drawingId);
                    stores.chains.AddAtEndOfChainByPlayerIdx(starter, round,
                                                             std::make_shared<GameDrawing>(drawer, drawingId++));
                    // Pairs 0, 3 and 6 get an unrelated guess. The other five repeat the start
                    // word with different capitals and an added exclamation mark, so they are not
                    // equal to it byte for byte.
                    stores.chains.AddAtEndOfChainByPlayerIdx(
                        starter, round,
                        std::make_shared<GameWord>(guesser, pair % 3 ? "A Proposed Start Word!" : "what?..."));
                }
                auto summary = stores.chains.TryGetChainSummary(round, starter, stores.view.spawnedPlayers[starter].id);
                // All 16 players vote on each chain, and voters 0, 4, 8 and 12 set the last flag.
                for (std::uint8_t voter = 0; voter < kPlayers; ++voter)
                    summary->Votes->push_back(WordMatchVote(voter, true, voter % 4 == 0));
                summary->HasDrawingBeenCurated = true;
                summary->CuratedRewardedPlayerId = stores.view.spawnedPlayers[(starter + 1) % kPlayers].id;
            }
        }
        for (int line = 0; line < 10000; ++line)
            stores.chat.ReceiveUserChat(stores.view.spawnedPlayers[line % kPlayers].id, "nick", "chat line", false);
    }

    AccoladeStores stores;
    std::vector<std::pair<std::string, std::int32_t>> reports;  // one per drawing phase
};

void BM_ChainEvaluation(benchmark::State& state) {
    EngineLog::SetHandler(std::make_shared<SilentLogHandler>());
    // Built once because the setup is large. Its chains, drawings and chat are shared by all
    // passes.
    ChainMatch match(true);
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh copy of the records and candidates: the evaluation fills guess, proposal
        // and vote data, and runs once per match.
        ChainAccoladeParser parser;
        // Gives the new parser all 640 reports, while the clock is stopped.
        for (const auto& [id, drawingId] : match.reports) parser.PersistClientData(id, drawingId, {});
        match.stores.candidates.ConfigureForNewGame(Players(ChainMatch::kPlayers));
        state.ResumeTiming();
        // The parser is destroyed at the end of the pass, with the clock running again, so its
        // release is part of the measured time.
        benchmark::DoNotOptimize(parser.Evaluate(match.stores.view, match.stores.Sources()));
    }
    state.counters["drawings"] = static_cast<double>(match.stores.drawings.Count());
}
BENCHMARK(BM_ChainEvaluation)->Unit(benchmark::kMillisecond);

}  // namespace
