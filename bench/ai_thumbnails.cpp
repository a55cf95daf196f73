// CPU of one own-ship thumbnail poll on the client: the answer with 5 drawings of 200
// strokes each is decoded, checked for decency with the shipped decency model and handed
// to the seats, with the verdict cache on (state.range(0) = 1; every poll after the first
// answers the same drawings, as in a round) and off (0, the reference).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "modes/ai/classifier/LabelSketcher.h"
#include "modes/ai/classifier/MLCapabilityCheck.h"
#include "modes/ai/classifier/MLProcessor.h"
#include "modes/ai/royale/ships/RoyaleShipsScene.h"
#include "modes/ai/royale/ships/ShipManager.h"
#include "modes/ai/royale/ships/Ships.h"
#include "modes/ai/royale/thumbnails/FrontShipThumbnails.h"
#include "platform/codec/ProtoCodec.h"
#include "platform/runtime/ManualClock.h"
#include "platform/runtime/Runtime.h"
#include "ui/scaling/ScreenCanvas.h"

namespace {

using namespace scrivora;

// Replays one encoded thumbnail answer against a ship scene that is built once per run. Answer
// sketches the drawings and encodes them with their uids; the benchmark joins players under the
// same uids, attaches FrontShipThumbnails to the front ship and gives it a decency check backed by
// an MLProcessor. Each timed iteration decodes the same bytes and passes the result to
// OnReceiveThumbnails, so decoding is part of the figure while model loading and scene building
// are not.
constexpr int kDrawings = 5;
constexpr int kStrokes = 200;

std::string Answer() {
    SketchRandom random(7);
    const auto& labels = LabelSketcher::KnownLabels();
    ThumbNailResponse response;
    for (int d = 0; d < kDrawings; ++d) {
        LineInformationCollection drawing;
        while (drawing.lines.size() < kStrokes) {
            auto part = LabelSketcher::Sketch(labels[random.Next() % labels.size()], random);
            // The count is tested per stroke because a sketch can bring more strokes than are
            // still needed; the surplus is dropped and the drawing ends at exactly 200.
            for (auto& line : part)
                if (drawing.lines.size() < kStrokes) drawing.lines.push_back(std::move(line));
        }
        // The two lists run in parallel: uid and drawing at the same index belong together, so
        // both are appended in the same pass.
        response.uids.push_back("p" + std::to_string(d));
        response.drawings.push_back(std::move(drawing));
    }
    const platform::Bytes bytes = platform::proto::Encode(response);
    return std::string(bytes.begin(), bytes.end());
}

platform::Bytes ReadModel(const char* name) {
    std::ifstream in(std::filesystem::path(SCRIVORA_ML_MODELS_DIR) / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void BM_ThumbnailPoll(benchmark::State& state) {
    const std::string body = Answer();
    MLCapabilityCheck::IS_CAPABLE_OF_ONNX = true;
    MLProcessor processor;
    processor.DecencyModel = ReadModel("decency.onnx");
    processor.StartProcessor();
    if (!processor.Session() || !processor.Session()->Decency) {
        state.SkipWithError("the shipped decency model did not load");
        return;
    }
    platform::Runtime runtime{platform::RuntimeConfig{}, std::make_shared<platform::ManualClock>()};
    auto services = std::make_shared<BRSceneryServices>();
    RoyaleShipsLayout layout;
    layout.hover = false;
    layout.circuits = false;
    RoyaleShips ships = BuildRoyaleShips(MakeScreenCanvas(runtime, "Root"), services, layout);
    std::vector<BRLobbyPlayerInfo> joined{{"me", "me", "c", 1}};
    // These are p0 to p4, the uids that Answer writes. The names must stay equal, so that each
    // drawing in the answer belongs to a joined player.
    for (int d = 0; d < kDrawings; ++d) joined.push_back({"p" + std::to_string(d), "p", "c", 1});
    ships.manager->ConfigureShips(joined, 1);
    AddSeatThumbnails(*ships.front, {});
    ThumbnailSources sources;
    // The processor is captured by reference, so it has to outlive the polls and may be stopped
    // only after the last one.
    sources.isDecent = [&processor](const std::vector<LineInformation>& lines) {
        return processor.Predict(lines, PredictionMode::OnlyDecency).Decent;
    };
    auto* thumbs = ships.front->Object().AddComponent<FrontShipThumbnails>(std::move(sources));
    thumbs->Ship = ships.front;
    thumbs->Ships = ships.manager;
    thumbs->CacheVerdicts = state.range(0) != 0;
    thumbs->StartCollectingThumbnails();
    const auto* data = reinterpret_cast<const std::uint8_t*>(body.data());
    for (auto _ : state) {
        // A fresh record per poll makes decoding start from empty lists each time.
        ThumbNailResponse response;
        platform::proto::DecodeInto(std::span<const std::uint8_t>(data, body.size()), response);
        thumbs->OnReceiveThumbnails(response);
    }
    // This is the total for the run, not a per-iteration value, so read it beside the iteration
    // count.
    state.counters["classified"] = thumbs->Classified();
    processor.StopProcessor();
}
BENCHMARK(BM_ThumbnailPoll)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
