// Runs fixture models through the inference session: answers, run errors as texts, refused models.
#include <gtest/gtest.h>

#include <vector>

#include "platform/codec/ProtoCodec.h"
#include "platform/inference/InferenceSession.h"
#include "platform/inference/OnnxModelBuilder.h"
#include "platform/inference/OnnxModelInfo.h"

namespace scrivora::platform {
namespace {

using onnx::ModelBuilder;

// Fills side * side * channels floats with one number, 768 for side 16 and three channels. The
// count has to equal the product of the shape passed to Run.
std::vector<float> Picture(int side, int channels, float value) {
    return std::vector<float>(static_cast<std::size_t>(side * side * channels), value);
}

TEST(InferenceSession, ConstantModelAnswersItsBiasWhateverThePicture) {
    // One score is negative and one is above 1, so an answer that was clamped or normalised on the
    // way out would not match.
    const std::vector<float> scores{0.25f, 0.5f, -1.0f, 7.0f};
    const Bytes model = onnx::ConstantOutputModel(3, scores, 16);
    auto loaded = InferenceSession::Load(model);
    ASSERT_TRUE(loaded.session) << loaded.error;
    ASSERT_EQ(loaded.session->InputNames(), std::vector<std::string>{"image"});
    EXPECT_EQ(loaded.session->OutputName(), "scores");
    const std::vector<int> shape{1, 16, 16, 3};
    // Both ends of the pixel range must give the same answer, which shows that the pixels add
    // nothing to the bias.
    for (float value : {0.0f, 255.0f}) {
        auto run = loaded.session->Run("image", Picture(16, 3, value), shape);
        ASSERT_TRUE(run.Ok()) << run.error;
        // Comparing floats exactly works because all four scores have an exact binary form.
        EXPECT_EQ(run.output, scores);
    }
}

TEST(InferenceSession, RunErrorsComeBackAsTexts) {
    const std::vector<float> scores{1.0f, 2.0f};
    auto loaded = InferenceSession::Load(onnx::ConstantOutputModel(1, scores, 8));
    ASSERT_TRUE(loaded.session) << loaded.error;
    // This shape holds 64 values, while the first call below passes 4 * 4 = 16.
    const std::vector<int> shape{1, 8, 8, 1};
    // Fewer values than the shape holds.
    EXPECT_FALSE(loaded.session->Run("image", Picture(4, 1, 1.0f), shape).Ok());
    // A shape the graph cannot take (three channels where the weights expect one).
    const std::vector<int> wrong{1, 8, 8, 3};
    // 8 * 8 * 3 = 192 values do fill this shape, so the count is right and only the channel
    // dimension can cause the refusal.
    EXPECT_FALSE(loaded.session->Run("image", Picture(8, 3, 1.0f), wrong).Ok());
    // Still usable after an error.
    EXPECT_TRUE(loaded.session->Run("image", Picture(8, 1, 1.0f), shape).Ok());
    // After Release, the call that has just succeeded must come back as an error instead of
    // crashing.
    loaded.session->Release();
    EXPECT_FALSE(loaded.session->Run("image", Picture(8, 1, 1.0f), shape).Ok());
}

TEST(InferenceSession, RefusesModelsItCannotUse) {
    const std::vector<float> bias{1.0f};
    // The graph is valid apart from having two inputs, so the refusal can only come from their
    // number.
    const Bytes twoInputs = ModelBuilder()
                                .Input("a", {1, 1})
                                .Input("b", {1, 1})
                                .Output("sum", {1, 1})
                                .AddNode(ModelBuilder::Op("Add", {"a", "b"}, {"sum"}))
                                .Write();
    const Bytes twoOutputs = ModelBuilder()
                                 .Input("a", {1, 1})
                                 .Output("x", {1, 1})
                                 .Output("y", {1, 1})
                                 .AddNode(ModelBuilder::Op("Relu", {"a"}, {"x"}))
                                 .AddNode(ModelBuilder::Op("Relu", {"a"}, {"y"}))
                                 .Write();
    // One input and one output, as a usable model has, which leaves the operator as the reason for
    // refusal.
    const Bytes unknownOp = ModelBuilder()
                                .Input("a", {1, 1})
                                .Output("x", {1, 1})
                                .AddNode(ModelBuilder::Op("NoSuchOperator", {"a"}, {"x"}))
                                .Write();
    const Bytes garbage{0x0a, 0xff, 0xff, 0x01};
    // A refusal has two signs, and both are checked: no session, and a text that says why.
    for (const Bytes* model : {&twoInputs, &twoOutputs, &unknownOp, &garbage}) {
        auto loaded = InferenceSession::Load(*model);
        EXPECT_FALSE(loaded.session);
        EXPECT_FALSE(loaded.error.empty());
    }
    EXPECT_FALSE(InferenceSession::Load({}).session);
}

TEST(OnnxModelInfo, WeightsListedAsInputsDoNotCount) {
    // Older exporters list every initializer among the graph inputs too.
    const std::vector<float> w{2.0f};
    // "w" is an input and an initializer at once, so "x" is the one value a caller has to feed.
    // Counting "w" would make it a model with two inputs.
    const Bytes model = ModelBuilder()
                            .Input("x", {1, 1})
                            .Input("w", {1, 1})
                            .Initializer("w", {1, 1}, w)
                            .Output("y", {1, 1})
                            .AddNode(ModelBuilder::Op("Mul", {"x", "w"}, {"y"}))
                            .Write();
    const OnnxModelInfo info = ReadOnnxModelInfo(model);
    ASSERT_TRUE(info.Ok()) << info.error;
    EXPECT_EQ(info.inputName, "x");
    EXPECT_EQ(info.outputName, "y");
}

// The models are spelled out byte by byte, so the reader is tested without ModelBuilder, whose
// mistakes could otherwise cancel out its own.
TEST(OnnxModelInfo, ByteFixtures) {
    // model { graph (7) { input (11) { name "in" } output (12) { name "out" } } }
    const Bytes exact{0x3a, 0x0d, 0x5a, 0x04, 0x0a, 0x02, 'i', 'n', 0x62, 0x05, 0x0a, 0x03, 'o', 'u', 't'};
    const OnnxModelInfo info = ReadOnnxModelInfo(exact);
    ASSERT_TRUE(info.Ok()) << info.error;
    EXPECT_EQ(info.inputName, "in");
    EXPECT_EQ(info.outputName, "out");
    // The graph's length runs past the end.
    Bytes truncated = exact;
    // The length goes from 13 to 15 while 13 bytes still follow it.
    truncated[1] = 0x0f;
    EXPECT_FALSE(ReadOnnxModelInfo(truncated).Ok());
    // No graph at all, and an input without a name.
    EXPECT_FALSE(ReadOnnxModelInfo(Bytes{0x08, 0x07}).Ok());
    // The graph length of 9 is correct here, so only the empty input entry can make the read fail.
    const Bytes unnamed{0x3a, 0x09, 0x5a, 0x00, 0x62, 0x05, 0x0a, 0x03, 'o', 'u', 't'};
    EXPECT_FALSE(ReadOnnxModelInfo(unnamed).Ok());
}

}  // namespace
}  // namespace scrivora::platform
