// Checks that the shipped classifier recognises hand-drawn shapes, judged on several threads as a
// round does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "app/text/StringTableDatabase.h"
#include "modes/ai/classifier/LabelDictionary.h"
#include "modes/ai/classifier/LabelSketcher.h"
#include "modes/ai/classifier/MLCapabilityCheck.h"
#include "modes/ai/classifier/MLProcessor.h"
#include "tools/mlmodels/ModelInputs.h"

namespace scrivora {
namespace {

// Binary mode keeps the model bytes unchanged. A file that cannot be opened yields an empty
// buffer, not an error, so it shows only in the caller's own checks.
platform::Bytes ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Sets only the points and the brush. IsNormalized and AspectRatio keep their defaults, unlike in
// the bot sketches below, which set both.
LineInformation Stroke(std::vector<SerializableV2> points, std::uint8_t brush = 12) {
    LineInformation line;
    line.Points = std::move(points);
    line.BrushSize = brush;
    return line;
}

// Drawn by hand, not by the sketcher the classifier was trained on: a wobbly circle started at
// the top, a square in one stroke, a star, a house with its roof as a second stroke, a plus.
std::vector<SerializableV2> HandCircle() {
    std::vector<SerializableV2> points;
    // 25 points in steps of 15 degrees: the last one is a full turn after the first and, as 24 is
    // divisible by 3 like 0, has the same radius, so the stroke closes.
    for (int i = 0; i <= 24; ++i) {
        const float a = std::numbers::pi_v<float> / 2 + static_cast<float>(i) * std::numbers::pi_v<float> / 12;
        // Each third point lies at radius 52, the others at 49. That is the wobble.
        const float r = 50.0f + (i % 3 == 0 ? 2.0f : -1.0f);
        points.push_back({200 + r * std::cos(a), 300 + r * std::sin(a)});
    }
    return points;
}

// The label is compared as text with the dictionary's, so it must be spelt exactly as in
// labels.txt.
struct Fixture {
    const char* label;
    std::vector<LineInformation> lines;
};

// Each call builds the same list in the same order, which lets the test below name a drawing by
// its index.
std::vector<Fixture> Fixtures() {
    return {
        {"circle", {Stroke(HandCircle())}},
        {"square",
         {Stroke({{10, 10}, {60, 11}, {110, 10}, {111, 60}, {110, 110}, {60, 109}, {10, 110}, {11, 60}, {10, 12}})}},
        {"star",
         {Stroke({{50, 100},
                  {62, 65},
                  {98, 65},
                  {68, 43},
                  {79, 8},
                  {50, 30},
                  {21, 8},
                  {32, 43},
                  {2, 65},
                  {38, 65},
                  {50, 100}})}},
        {"house", {Stroke({{0, 0}, {100, 0}, {100, 70}, {0, 70}, {0, 0}}), Stroke({{-10, 70}, {50, 120}, {110, 70}})}},
        {"cross", {Stroke({{50, 0}, {50, 50}, {50, 100}}), Stroke({{0, 50}, {50, 50}, {100, 50}})}},
        {"triangle", {Stroke({{0, 0}, {50, 0}, {100, 0}, {75, 45}, {50, 90}, {25, 45}, {0, 0}})}},
    };
}

TEST(ShippedClassifier, NamesHandMadeDrawings) {
    const std::filesystem::path dir = SCRIVORA_ML_MODELS_DIR;
    StringTableDatabase texts{{"en"}};
    LabelDictionary labels{texts};
    std::ifstream list(SCRIVORA_SOURCE_DIR "/assets/ml/labels.txt");
    labels.Load(std::string(std::istreambuf_iterator<char>(list), {}));

    // A static flag, set by hand here before the processor starts and put back at the end, so that
    // it does not carry over into later tests.
    MLCapabilityCheck::IS_CAPABLE_OF_ONNX = true;
    MLProcessor processor;
    processor.ClassificationModel = ReadFile(dir / "classifier.onnx");
    processor.DecencyModel = ReadFile(dir / "decency.onnx");
    processor.StartProcessor();
    // An assert, as nothing below can be judged unless both models gave a session.
    ASSERT_TRUE(processor.Session() && processor.Session()->Classification && processor.Session()->Decency);
    std::vector<SinglePrediction> singles;
    std::vector<PredictionInput> round;
    for (const Fixture& f : Fixtures()) {
        // The result of judging the drawing alone is kept as the reference for the batch further
        // down.
        const SinglePrediction p = processor.Predict(f.lines, PredictionMode::Both);
        EXPECT_EQ(labels.GetLabelByIndex(p.LabelIdx), f.label) << "confidence " << p.Confidence;
        EXPECT_TRUE(p.Decent) << f.label;
        singles.push_back(p);
        PredictionInput input;
        // Taken from the size before the push, so drawing i gets author i and id 100 + i: the
        // star, third in the list, gets 2 and 102. Distinct values make swapped results visible.
        input.AuthorIdx = static_cast<std::uint8_t>(round.size());
        input.DrawingId = 100 + static_cast<std::int32_t>(round.size());
        input.Lines = f.lines;
        round.push_back(std::move(input));
    }
    // A round's drawings are rendered on several threads and judged beside the classifier:
    // each result still belongs to its own drawing, as one by one.
    const std::vector<PredictionResult> results = processor.Predict(round, PredictionMode::Both);
    // Must stop the test on a mismatch: the loop uses one index for results, round and singles.
    ASSERT_EQ(results.size(), round.size());
    for (std::size_t i = 0; i < results.size(); ++i) {
        EXPECT_EQ(results[i].AuthorIdx, round[i].AuthorIdx);
        EXPECT_EQ(results[i].DrawingId, round[i].DrawingId);
        EXPECT_EQ(results[i].PredictionIdx, singles[i].LabelIdx) << Fixtures()[i].label;
        EXPECT_FLOAT_EQ(results[i].Confidence, singles[i].Confidence);
        EXPECT_TRUE(results[i].Decent);
    }
    processor.StopProcessor();
    MLCapabilityCheck::IS_CAPABLE_OF_ONNX = false;
}

// The shipped models in a started processor, with the label list.
struct ShippedRig {
    // Loads only the classification model, which is why Judge asks for OnlyClassification. A
    // failed load is not reported here; a test can ask HasSession.
    ShippedRig() {
        std::ifstream list(SCRIVORA_SOURCE_DIR "/assets/ml/labels.txt");
        labels.Load(std::string(std::istreambuf_iterator<char>(list), {}));
        MLCapabilityCheck::IS_CAPABLE_OF_ONNX = true;
        processor.ClassificationModel = ReadFile(std::filesystem::path(SCRIVORA_ML_MODELS_DIR) / "classifier.onnx");
        processor.StartProcessor();
    }
    // Runs also when an ASSERT leaves the test early, so the processor is stopped and the static
    // flag reset on that path too.
    ~ShippedRig() {
        processor.StopProcessor();
        MLCapabilityCheck::IS_CAPABLE_OF_ONNX = false;
    }
    std::string Judge(const std::vector<LineInformation>& lines) {
        const SinglePrediction p = processor.Predict(lines, PredictionMode::OnlyClassification);
        // A negative index means no prediction. It becomes "?", which then counts as a wrong
        // answer.
        return p.LabelIdx < 0 ? "?" : labels.GetLabelByIndex(p.LabelIdx);
    }
    // Declared before labels, because members are initialised in this order and labels is built
    // from texts.
    StringTableDatabase texts{{"en"}};
    LabelDictionary labels{texts};
    MLProcessor processor;
};

// The hand-drawn set the model maker never trains on, as the canvas records it and through the
// game's own renderer and OpenCV: the figures the build printed hold in the game too.
TEST(ShippedClassifier, JudgesTheHandDrawnSetAsTheBuildReported) {
    ShippedRig rig;
    ASSERT_TRUE(rig.processor.HasSession());
    std::map<bool, std::pair<int, int>> rightOfAll;  // easy or not: right, all
    for (const auto& entry : std::filesystem::directory_iterator(SCRIVORA_HAND_DRAWN_DIR)) {
        const std::string name = entry.path().stem().string();
        // The file name holds the expected label before its last underscore: "star_2" gives
        // "star". A name without an underscore is taken whole.
        const std::string label = name.substr(0, name.rfind('_'));
        const platform::Bytes bytes = ReadFile(entry.path());
        const auto lines = mlmodels::CanvasStrokes(std::string(bytes.begin(), bytes.end()));
        ASSERT_FALSE(lines.empty()) << name;
        const auto& easyLabels = rig.labels.EasyLabels();
        // Whatever is not among the easy labels counts as difficult, even a name the dictionary
        // does not have.
        const bool easy = std::find_if(easyLabels.begin(), easyLabels.end(), [&](std::int16_t i) {
                              return rig.labels.GetLabelByIndex(i) == label;
                          }) != easyLabels.end();
        const std::string judged = rig.Judge(lines);
        // The first access creates the pair as 0 and 0; the references then count directly in the
        // map.
        auto& [right, all] = rightOfAll[easy];
        right += judged == label ? 1 : 0;
        ++all;
        // A single miss is only printed, since the test is decided by the two rates below.
        if (judged != label) std::cout << name << " judged " << judged << "\n";
    }
    // Without these minimums an empty folder would pass, as 0 right of 0 meets both rates.
    ASSERT_GE(rightOfAll[true].second, 80);
    ASSERT_GE(rightOfAll[false].second, 60);
    // With 80 easy drawings at least 68 must be right; with 60 difficult ones, 36.
    EXPECT_GE(rightOfAll[true].first, 0.85 * rightOfAll[true].second);
    EXPECT_GE(rightOfAll[false].first, 0.6 * rightOfAll[false].second);
}

// What a bot draws in an ML match: the sketcher's drawing squeezed onto the 16:9 canvas as
// MLBotPlay does it, recorded 0..1 of the canvas.
TEST(ShippedClassifier, JudgesTheBotsCanvasSketchesRight) {
    ShippedRig rig;
    int right = 0, all = 0;
    // The fixed seed repeats the same drawings on each run. One generator serves all three passes,
    // so a later pass goes on in its sequence and does not restart it.
    SketchRandom random(99);
    for (int n = 0; n < 3; ++n) {
        for (const std::string& label : LabelSketcher::KnownLabels()) {
            std::vector<LineInformation> lines = LabelSketcher::Sketch(label, random);
            for (LineInformation& line : lines) {
                line.IsNormalized = true;
                line.AspectRatio = mlmodels::kCanvasAspect;
                line.BrushSize = mlmodels::kDefaultBrush;
                // Centres the sketch and scales it by 0.4. At 16:9 the point (1, 1) lands at
                // (0.725, 0.9): dividing x by the aspect keeps the proportions on the wide canvas,
                // so AspectRatio must be set first.
                for (SerializableV2& p : line.Points) p = {0.5f + 0.4f * p.x / line.AspectRatio, 0.5f + 0.4f * p.y};
            }
            const std::string judged = rig.Judge(lines);
            right += judged == label ? 1 : 0;
            ++all;
            EXPECT_EQ(judged, label) << "drawing " << n;
        }
    }
    EXPECT_GE(right, all * 9 / 10);
}

TEST(ShippedClassifier, ProbeModelLoadsAndSketcherKnowsEveryLabel) {
    auto probe =
        platform::InferenceSession::Load(ReadFile(std::filesystem::path(SCRIVORA_ML_MODELS_DIR) / "probe.onnx"));
    EXPECT_TRUE(probe.session) << probe.error;
    std::ifstream list(SCRIVORA_SOURCE_DIR "/assets/ml/labels.txt");
    StringTableDatabase texts{{"en"}};
    LabelDictionary labels{texts};
    labels.Load(std::string(std::istreambuf_iterator<char>(list), {}));
    // EXPECT goes on after a failure, so one run names every label the sketcher lacks.
    for (int i = 0; i < labels.LabelCount(); ++i) {
        EXPECT_TRUE(LabelSketcher::CanSketch(labels.GetLabelByIndex(i))) << labels.GetLabelByIndex(i);
    }
    // Two generators with one seed, because sketching moves a generator on and a second sketch
    // from it would start elsewhere.
    SketchRandom a(7);
    SketchRandom b(7);
    EXPECT_EQ(LabelSketcher::Sketch("star", a), LabelSketcher::Sketch("star", b));  // seeded: repeatable
    EXPECT_TRUE(LabelSketcher::Sketch("dragon", a).empty());
}

}  // namespace
}  // namespace scrivora
