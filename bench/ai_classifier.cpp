// The hitch at the end of an ML round: Predict on 16 drawings of 500 strokes each with the
// shipped classifier and decency models (goal: under 50 ms), against rasterising the same
// drawings alone; and the classifier's time on one drawing of a few strokes, as players draw.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "modes/ai/classifier/LabelSketcher.h"
#include "modes/ai/classifier/MLCapabilityCheck.h"
#include "modes/ai/classifier/MLProcessor.h"

namespace {

using namespace scrivora;

// Measures model prediction on synthetic drawings, with plain rasterising as the yardstick. Round
// builds its drawings from a fixed seed, so BM_PredictRound and BM_RasteriseRound work on the same
// strokes and their times can be compared. The two predicting benchmarks set the capability flag,
// give an MLProcessor its model bytes, start it and only then enter the timed loop, which keeps
// file reading and start-up out of the figure. Both test the session first and skip with an error
// when it is not there.
constexpr int kDrawings = 16;
constexpr int kStrokes = 500;

// Sketched labels over and over, each copy shifted, until the drawing has 500 strokes.
std::vector<PredictionInput> Round() {
    // One generator runs on through the 16 drawings, so they differ from one another although each
    // call starts from the same seed.
    SketchRandom random(42);
    const auto& labels = LabelSketcher::KnownLabels();
    std::vector<PredictionInput> inputs;
    for (int d = 0; d < kDrawings; ++d) {
        PredictionInput input;
        input.AuthorIdx = static_cast<std::uint8_t>(d);
        input.DrawingId = d;
        while (input.Lines.size() < kStrokes) {
            auto part = LabelSketcher::Sketch(labels[random.Next() % labels.size()], random);
            // One offset serves the whole sketch, so its strokes keep their places relative to
            // each other.
            const float dx = random.Uniform(-4, 4);
            const float dy = random.Uniform(-4, 4);
            for (auto& line : part) {
                for (auto& p : line.Points) p = {p.x + dx, p.y + dy};
                // A sketch may overshoot, so the count is tested again per stroke: at 498, a
                // sketch of five strokes adds two and drops three.
                if (input.Lines.size() < kStrokes) input.Lines.push_back(std::move(line));
            }
        }
        inputs.push_back(std::move(input));
    }
    return inputs;
}

platform::Bytes ReadModel(const char* name) {
    std::ifstream in(std::filesystem::path(SCRIVORA_ML_MODELS_DIR) / name, std::ios::binary);
    // The empty braces are the end-of-stream iterator. A file that did not open yields an empty
    // buffer, not an exception.
    return {std::istreambuf_iterator<char>(in), {}};
}

// state.range(0): the PredictionMode.
void BM_PredictRound(benchmark::State& state) {
    const auto inputs = Round();
    // The flag is static and stays set for benchmarks run later in the process.
    MLCapabilityCheck::IS_CAPABLE_OF_ONNX = true;
    MLProcessor processor;
    processor.ClassificationModel = ReadModel("classifier.onnx");
    processor.DecencyModel = ReadModel("decency.onnx");
    processor.StartProcessor();
    if (!processor.Session() || !processor.Session()->Classification) {
        state.SkipWithError("the shipped models did not load");
        return;
    }
    const auto mode = static_cast<PredictionMode>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(processor.Predict(inputs, mode));
    processor.StopProcessor();
}
BENCHMARK(BM_PredictRound)
    ->Arg(static_cast<int>(PredictionMode::Both))
    ->Arg(static_cast<int>(PredictionMode::OnlyClassification))
    ->Unit(benchmark::kMillisecond);

void BM_ClassifyOneDrawing(benchmark::State& state) {
    SketchRandom random(7);
    const auto lines = LabelSketcher::Sketch("house", random);
    MLCapabilityCheck::IS_CAPABLE_OF_ONNX = true;
    MLProcessor processor;
    processor.ClassificationModel = ReadModel("classifier.onnx");
    processor.StartProcessor();
    if (!processor.HasSession()) {
        state.SkipWithError("the shipped classifier did not load");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(processor.Predict(lines, PredictionMode::OnlyClassification));
    processor.StopProcessor();
}
BENCHMARK(BM_ClassifyOneDrawing)->Unit(benchmark::kMicrosecond);

void BM_RasteriseRound(benchmark::State& state) {
    const auto inputs = Round();
    for (auto _ : state) {
        for (const auto& input : inputs) benchmark::DoNotOptimize(MLProcessor::Render(input.Lines));
    }
}
BENCHMARK(BM_RasteriseRound)->Unit(benchmark::kMillisecond);

}  // namespace
