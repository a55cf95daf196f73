// One 5,000-line guess batch through the Sync audience adapter: every line is judged
// against the word with LiberalEqual (bench_strings gives that check's own figure). Each
// iteration starts a fresh turn, so no viewer is already correct; one line in fifty is
// right.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "modes/sync/SyncModeMessages.h"
#include "streaming/StreamingGameModeAdapter.h"

namespace {

using scrivora::StreamingBridge;
using scrivora::SyncStreamingAdapter;

void BM_SyncGuessBatch5000(benchmark::State& state) {
    auto modeState = std::make_shared<scrivora::SyncModeState>();
    modeState->RoundPhase = scrivora::SyncModeRoundPhase::Drawing;
    modeState->DrawingState = std::make_shared<scrivora::SyncModeMessages::DrawingState>();
    modeState->DrawingState->ChosenWord = "Lighthouse";
    SyncStreamingAdapter::ModeView view;
    view.hasRoundManager = [] { return true; };
    view.state = [modeState]() -> const scrivora::SyncModeState* { return modeState.get(); };
    view.currentScoreGuesser = [] { return 10; };
    view.notifyFirstCorrect = [](const std::string&, scrivora::Platform) {};
    StreamingBridge hub;  // no services: the adapter's announcements go nowhere
    SyncStreamingAdapter adapter(hub, view);

    const std::vector<std::string> wrong{"lamp",      "tower", "light house", "beacon",  "Leuchtturm",
                                         "lighthous", "ship",  "sea",         "harbour", "LIGHTHOUSE!"};
    std::vector<StreamingBridge::StreamerChatMessage> batch;
    const auto now = std::chrono::system_clock::now();
    for (int i = 0; i < 5000; ++i) {
        StreamingBridge::StreamerChatMessage line;
        line.Type = i % 2 == 0 ? scrivora::Platform::Twitch : scrivora::Platform::YouTube;
        line.UserID = "viewer" + std::to_string(i % 2000);
        line.Nick = "Viewer" + std::to_string(i % 2000);
        line.Msg = i % 50 == 0 ? "lighthouse" : wrong[static_cast<std::size_t>(i) % wrong.size()];
        line.Timestamp = now + std::chrono::milliseconds(i);
        batch.push_back(std::move(line));
    }
    for (auto _ : state) {
        adapter.ResetAndPrepareForNextRound();
        adapter.ReceiveMsgBatch(batch);
        benchmark::DoNotOptimize(adapter.CorrectGuesses);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 5000);
}

}  // namespace

BENCHMARK(BM_SyncGuessBatch5000)->Unit(benchmark::kMillisecond);
