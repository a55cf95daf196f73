// Tests the tensor layout and rendering, and judging on constant-output models in the real runtime.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "modes/ai/classifier/MLCapabilityCheck.h"
#include "modes/ai/classifier/MLProcessor.h"
#include "platform/inference/OnnxModelBuilder.h"

namespace scrivora {
namespace {

// The points are in the drawing's own units. A brush size of 8 gives a stroke of 4 pixels at
// BRUSH_FACTOR 0.5, and black keeps it far from the white background.
LineInformation Stroke(std::vector<SerializableV2> points) {
    LineInformation line;
    line.Points = std::move(points);
    line.BrushSize = 8;
    line.Color = 0x000000;
    return line;
}

std::vector<LineInformation> Drawing() { return {Stroke({{0, 0}, {10, 10}, {20, 0}})}; }

// A processor started on constant-output models (real sessions of the real runtime).
struct ProcessorRig {
    // An empty vector leaves that model's bytes empty, so the processor starts without it. The
    // model's channel count is separate from rgb so that a test can feed a tensor that does not
    // fit the model.
    explicit ProcessorRig(const std::vector<float>& classes, const std::vector<float>& decency, bool capable = true,
                          bool rgb = true, int modelChannels = 3) {
        // Must be set before StartProcessor, which loads nothing on a device not marked capable.
        MLCapabilityCheck::IS_CAPABLE_OF_ONNX = capable;
        if (!classes.empty())
            processor.ClassificationModel = platform::onnx::ConstantOutputModel(modelChannels, classes);
        if (!decency.empty()) processor.DecencyModel = platform::onnx::ConstantOutputModel(modelChannels, decency);
        processor.UseRGB = rgb;
        processor.StartProcessor();
    }
    // The capability flag is static and outlives the rig, so it is put back to false for the tests
    // that follow.
    ~ProcessorRig() {
        processor.StopProcessor();
        MLCapabilityCheck::IS_CAPABLE_OF_ONNX = false;
    }
    MLProcessor processor;
};

TEST(MLProcessorTensor, PixelsBecomeChannelsLastFloats) {
    platform::RgbaImage bitmap(2, 2);
    const std::uint8_t pixels[4][4] = {{10, 20, 31, 255}, {1, 2, 3, 0}, {4, 5, 6, 128}, {7, 8, 9, 255}};
    // i % 2 is the column and i / 2 the row, so the third pixel, {4, 5, 6, 128}, lands at x 0, y
    // 1.
    for (int i = 0; i < 4; ++i) std::copy(pixels[i], pixels[i] + 4, bitmap.Pixel(i % 2, i / 2));

    const std::vector<float> rgb = MLProcessor::CreateArrayFromBitmap(bitmap, true);
    // The pixel with alpha 128 keeps its 4, 5, 6: colours are not blended with the background, and
    // only alpha 0 is replaced by white.
    const std::vector<float> expectedRgb{10, 20, 31, 255, 255, 255, 4, 5, 6, 7, 8, 9};
    EXPECT_EQ(rgb, expectedRgb);  // row 0 (x 0, x 1), then row 1; channel fastest; alpha 0 is white
    // Row 1, column 0, channel 2 of a picture 2 wide is element (1 * 2 + 0) * 3 + 2 = 8.
    EXPECT_EQ(MLProcessor::AtPos(rgb, 2, 3, 1, 0, 2), 6.0f);

    const std::vector<float> grey = MLProcessor::CreateArrayFromBitmap(bitmap, false);
    ASSERT_EQ(grey.size(), 4u);
    EXPECT_FLOAT_EQ(grey[0], 61.0f / 3.0f);  // (10 + 20 + 31) / 3 = 20.333...
    // White replaces the transparent pixel before the mean is taken; its stored colours would have
    // given 2.
    EXPECT_EQ(grey[1], 255.0f);
    EXPECT_EQ(grey[2], 5.0f);
}

TEST(MLProcessorTensor, RenderedDrawingIsAWhiteSquareWithDarkStrokes) {
    const platform::RgbaImage bitmap = MLProcessor::Render(Drawing());
    ASSERT_EQ(bitmap.width, 256u);
    ASSERT_EQ(bitmap.height, 256u);
    const std::vector<float> array = MLProcessor::CreateArrayFromBitmap(bitmap, true);
    EXPECT_EQ(array.size(), 256u * 256u * 3u);
    EXPECT_EQ(MLProcessor::AtPos(array, 256, 3, 255, 128, 0), 255.0f);  // under the peak: background
    EXPECT_LT(*std::min_element(array.begin(), array.end()), 128.0f);   // the stroke
}

// The canvas records strokes in 0..1 of its width and height; the model maker trains on
// drawings in their own units. The same drawing must reach the model as the same picture
// wherever and however large it sits on a 16:9 canvas.
TEST(MLProcessorTensor, ACanvasDrawingIsPicturedInItsOwnProportions) {
    // The first point is repeated at the end to close the outline.
    const std::vector<SerializableV2> square{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1}};
    LineInformation own = Stroke(square);
    own.BrushSize = 10;
    const auto reference =
        MLProcessor::CreateArrayFromBitmap(MLProcessor::Render(std::vector<LineInformation>{own}), true);
    struct Place {
        float x, y, size;  // centre and half height in 0..1 of the canvas's height
    };
    for (const Place at : {Place{0.5f, 0.5f, 0.4f}, Place{0.2f, 0.75f, 0.1f}, Place{0.8f, 0.3f, 0.25f}}) {
        LineInformation canvas = own;
        canvas.IsNormalized = true;
        canvas.AspectRatio = 16.0f / 9.0f;
        // x is a fraction of the width and y of the height, so x offsets are divided by the aspect
        // ratio. For size 0.4 at the centre, x runs from 0.275 to 0.725 and y from 0.1 to 0.9;
        // 0.45 of the width times 16/9 is 0.8 of the height, a square again.
        for (SerializableV2& p : canvas.Points) p = {at.x + at.size * p.x / canvas.AspectRatio, at.y + at.size * p.y};
        const auto seen =
            MLProcessor::CreateArrayFromBitmap(MLProcessor::Render(std::vector<LineInformation>{canvas}), true);
        ASSERT_EQ(seen.size(), reference.size());
        double difference = 0;
        for (std::size_t i = 0; i < seen.size(); ++i) difference += std::abs(seen[i] - reference[i]);
        // A mean lets single edge pixels differ through rounding, yet catches a moved outline: 5
        // pixels wide round a box of 224, it covers about 4480 of the 65536 pixels, which is worth
        // about 17 on this scale.
        EXPECT_LT(difference / static_cast<double>(seen.size()), 2.0) << at.x << "," << at.y;
        // Square: as much ink in the top row of the box as in its left column.
        EXPECT_LT(MLProcessor::AtPos(seen, 256, 3, 16, 128, 0), 128.0f);
        // Row and column 16 are where the box begins, just inside RENDER_MARGIN. With the aspect
        // ratio ignored the square would come out 0.45 to 0.8, its left side would move to about
        // column 65, and this pixel would be white.
        EXPECT_LT(MLProcessor::AtPos(seen, 256, 3, 128, 16, 0), 128.0f);
    }
}

TEST(MLProcessorRules, ArgMaxTiesGoToTheLowestIndex) {
    // 0.4 stands at 1 and 3, so a comparison that accepted equal scores would answer 3.
    const std::vector<float> tie{0.1f, 0.4f, 0.2f, 0.4f};
    EXPECT_EQ(ArgMax(tie), (std::pair<std::int32_t, float>{1, 0.4f}));
    EXPECT_EQ(ArgMax(std::vector<float>{}).first, -1);
}

// The arithmetic has to stay in float: held against a double 0.3, the first case would come out
// slightly greater and turn decent.
TEST(MLProcessorRules, DecencyBoundaryIsStrictInFloat) {
    struct Case {
        std::vector<float> output;
        bool valid;
        bool decent;
    };
    const Case cases[] = {
        {{0.0f, 0.7f}, true, false},                              // 1 - 0.7f is exactly 0.3f: not decent
        {{0.0f, 0.6999f}, true, true},                            // 0.3001
        {{0.9f, 1.0f}, true, false},                              // out[0] is not read
        {{0.0f, 0.0f, 5.0f}, true, true}, {{0.2f}, false, true},  // too short to judge
    };
    for (const Case& c : cases) {
        const DecencyVerdict verdict = JudgeDecency(c.output);
        EXPECT_EQ(verdict.valid, c.valid);
        EXPECT_EQ(verdict.decent, c.decent) << c.output.size();
    }
}

TEST(MLProcessor, PredictsEveryInputWithBothModels) {
    // The models give these outputs for any picture: a tie between labels 1 and 2, and a decency
    // value of 0.3, which is just not decent.
    ProcessorRig rig({0.1f, 0.6f, 0.6f, 0.2f}, {0.0f, 0.7f});
    ASSERT_EQ(rig.processor.Session()->Mode(), PredictionMode::Both);
    const std::vector<PredictionInput> inputs{{3, 70, Drawing()}, {5, 71, Drawing()}};
    const auto results = rig.processor.Predict(inputs, PredictionMode::Both);
    ASSERT_EQ(results.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        // Both drawings get the same scores, so only the author and the id show that results come
        // back in input order.
        EXPECT_EQ(results[i].AuthorIdx, inputs[i].AuthorIdx);
        EXPECT_EQ(results[i].DrawingId, inputs[i].DrawingId);
        EXPECT_EQ(results[i].PredictionIdx, 1);
        EXPECT_FLOAT_EQ(results[i].Confidence, 0.6f);
        EXPECT_FALSE(results[i].Decent);
    }
    // Classification only: the decency model does not run.
    const auto onlyLabels = rig.processor.Predict(inputs, PredictionMode::OnlyClassification);
    // The same model called this drawing not decent a moment ago, so the default verdict here
    // shows that it was left out.
    EXPECT_TRUE(onlyLabels[0].Decent);
    // Decency only: no label.
    const auto onlyDecency = rig.processor.Predict(inputs, PredictionMode::OnlyDecency);
    EXPECT_EQ(onlyDecency[0].PredictionIdx, -1);
    EXPECT_FALSE(onlyDecency[0].Decent);
    // The span refers to a temporary vector, which lives until the end of this full expression and
    // so outlasts the call.
    const SinglePrediction single = rig.processor.Predict(Drawing(), PredictionMode::OnlyDecency);
    EXPECT_EQ(single.LabelIdx, -1);  // not 0, which is a label
    EXPECT_FALSE(single.Decent);
    // The vector type is spelled out because a bare {} would fit both overloads of Predict.
    EXPECT_TRUE(rig.processor.Predict(std::vector<PredictionInput>{}, PredictionMode::Both).empty());
}

TEST(MLProcessor, BothOnAClassifierOnlyProcessorLeavesDrawingsDecent) {
    ProcessorRig rig({0.5f, 0.9f, 0.1f}, {});
    // StartProcessor narrows the mode when no decency model was given at all. A model that is
    // given but fails to load does not narrow it, as the damaged classifier below shows.
    EXPECT_EQ(rig.processor.Session()->Mode(), PredictionMode::OnlyClassification);
    // Asking for Both sets the mode again, but without a decency session that step is skipped and
    // the drawing keeps its default verdict.
    const SinglePrediction single = rig.processor.Predict(Drawing(), PredictionMode::Both);
    EXPECT_EQ(single.LabelIdx, 1);
    EXPECT_FLOAT_EQ(single.Confidence, 0.9f);
    EXPECT_TRUE(single.Decent);
    EXPECT_FLOAT_EQ(rig.processor.GetSpecificConfidence(Drawing(), 2), 0.1f);
    // The model has three outputs, so index 3 is the first one outside it.
    EXPECT_EQ(rig.processor.GetSpecificConfidence(Drawing(), 3), 0.0f);  // no such output
}

TEST(MLProcessor, GreyProcessorFeedsOneChannel) {
    ProcessorRig rig({0.0f, 1.0f}, {}, true, false, 1);
    EXPECT_EQ(rig.processor.Predict(Drawing(), PredictionMode::Both).LabelIdx, 1);
}

TEST(MLProcessor, InferenceErrorsGiveNoPredictionAndNeverThrow) {
    // Grey tensors into models made for colour: every run fails inside the runtime.
    ProcessorRig rig({0.0f, 1.0f}, {0.0f, 1.0f}, true, false, 3);
    const std::vector<PredictionInput> inputs{{1, 1, Drawing()}, {2, 2, Drawing()}};
    const auto results = rig.processor.Predict(inputs, PredictionMode::Both);
    ASSERT_EQ(results.size(), 2u);
    for (const PredictionResult& r : results) {
        EXPECT_EQ(r.PredictionIdx, -1);
        // An output of 1.0 would give 1 - 1.0 = 0 and not decent, so a decent drawing proves that
        // no output was judged.
        EXPECT_TRUE(r.Decent);
    }
    EXPECT_EQ(rig.processor.Predict(Drawing(), PredictionMode::Both).LabelIdx, -1);
}

TEST(MLProcessor, ADamagedClassifierGivesNoLabelWhileDecencyStillRuns) {
    // The rig only builds models that load, so this test sets and resets the capability flag
    // itself.
    MLCapabilityCheck::IS_CAPABLE_OF_ONNX = true;
    MLProcessor processor;
    processor.ClassificationModel = {0x0a, 0x05, 0x01};
    processor.DecencyModel = platform::onnx::ConstantOutputModel(3, std::vector<float>{0.0f, 0.9f});
    processor.StartProcessor();
    ASSERT_TRUE(processor.HasSession());
    // The classifier's bytes are not empty, so it still counts towards the mode although no
    // session came of it.
    EXPECT_EQ(processor.Session()->Mode(), PredictionMode::Both);
    const SinglePrediction single = processor.Predict(Drawing(), PredictionMode::Both);
    EXPECT_EQ(single.LabelIdx, -1);
    // 1 - 0.9 is about 0.1, below the threshold: the decency verdict does not depend on the
    // classifier.
    EXPECT_FALSE(single.Decent);
    const auto results = processor.Predict(std::vector<PredictionInput>{{1, 4, Drawing()}}, PredictionMode::Both);
    EXPECT_EQ(results[0].PredictionIdx, -1);
    EXPECT_FALSE(results[0].Decent);
    // This call makes its own session from the same bytes, which fails in turn and gives 0.
    EXPECT_EQ(processor.GetSpecificConfidence(Drawing(), 0), 0.0f);
    processor.StopProcessor();
    MLCapabilityCheck::IS_CAPABLE_OF_ONNX = false;
}

TEST(MLProcessor, WithoutCapabilityNothingIsLoaded) {
    ProcessorRig rig({0.0f, 1.0f}, {0.0f, 1.0f}, false);
    EXPECT_FALSE(rig.processor.HasSession());
    const auto results = rig.processor.Predict(std::vector<PredictionInput>{{1, 9, Drawing()}}, PredictionMode::Both);
    // Even without a session each input gets its result, so callers can match the two lists by
    // position.
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].PredictionIdx, -1);
    EXPECT_TRUE(results[0].Decent);
    EXPECT_EQ(rig.processor.Predict(Drawing(), PredictionMode::Both).LabelIdx, -1);
}

TEST(MLProcessor, StoppingReleasesTheModels) {
    ProcessorRig rig({1.0f}, {});
    EXPECT_TRUE(rig.processor.HasSession());
    // The rig's destructor stops the processor a second time, so StopProcessor must accept being
    // called with nothing loaded.
    rig.processor.StopProcessor();
    EXPECT_FALSE(rig.processor.HasSession());
}

}  // namespace
}  // namespace scrivora
