// The battle-royale practice canvas guesses the drawing after every finished stroke: one
// classification of the whole drawing with the shipped classifier, at 50 and 200 strokes
// (goal: under one frame, 16 ms), against rasterising the same drawing alone.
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

// Sketched labels, each copy shifted a little, until the drawing has `strokes` strokes.
std::vector<LineInformation> Drawing(std::size_t strokes) {
    SketchRandom random(7);
    const auto& labels = LabelSketcher::KnownLabels();
    std::vector<LineInformation> lines;
    while (lines.size() < strokes) {
        auto part = LabelSketcher::Sketch(labels[random.Next() % labels.size()], random);
        const float dx = random.Uniform(-2, 2);
        const float dy = random.Uniform(-2, 2);
        for (auto& line : part) {
            for (auto& p : line.Points) p = {p.x + dx, p.y + dy};
            if (lines.size() < strokes) lines.push_back(std::move(line));
        }
    }
    return lines;
}

void BM_PracticeGuess(benchmark::State& state) {
    const auto lines = Drawing(static_cast<std::size_t>(state.range(0)));
    MLCapabilityCheck::IS_CAPABLE_OF_ONNX = true;
    MLProcessor processor;
    std::ifstream in(std::filesystem::path(SCRIVORA_ML_MODELS_DIR) / "classifier.onnx", std::ios::binary);
    processor.ClassificationModel = {std::istreambuf_iterator<char>(in), {}};
    processor.StartProcessor();
    if (!processor.Session() || !processor.Session()->Classification) {
        state.SkipWithError("the shipped classifier did not load");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(processor.Predict(lines, PredictionMode::OnlyClassification));
    processor.StopProcessor();
}
BENCHMARK(BM_PracticeGuess)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_PracticeRasterise(benchmark::State& state) {
    const auto lines = Drawing(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(MLProcessor::Render(lines));
}
BENCHMARK(BM_PracticeRasterise)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
