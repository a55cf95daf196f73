// The ML play on a small screen of named widgets driven through the client's own input:
// one word picked per round, the shown word drawn as the sketcher's strokes inside the
// canvas and submitted a moment later, random strokes for a word the sketcher does not
// know.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modes/ai/classifier/LabelSketcher.h"
#include "platform/ui/Label.h"
#include "tools/bot/MLBotPlay.h"
#include "tools/bot/tests/BotPlayFixture.h"

namespace scrivora::bot {
namespace {

using platform::RectTransform;
using testing::TraceCanvas;

// A sketch has many more strokes than random ones: its action gets more frames.
class MLBotPlayTest : public testing::BotPlayFixture<MLBotPlay> {
protected:
    MLBotPlayTest() : BotPlayFixture(5, 4000) {}
};

TEST_F(MLBotPlayTest, PicksOneWordPerRound) {
    for (int i = 0; i < 3; ++i) ButtonAt("MLChooseWord.Option" + std::to_string(i), {100.0f + 150 * i, 100, 100, 50});
    EXPECT_EQ(Step(0.0), "ChoosingWord");
    EXPECT_EQ(presses.size(), 1u);
    Step(5.0);
    EXPECT_EQ(presses.size(), 1u);
}

TEST_F(MLBotPlayTest, DrawsTheShownWordAsASketchThenSubmits) {
    RectTransform& area = MakeAt("MLDraw.Canvas", *canvas, {100, 100, 400, 225});
    auto* trace = area.Object().AddComponent<TraceCanvas>();
    RectTransform& word = MakeAt("MLDraw.Word", *canvas, {100, 340, 300, 40});
    word.Object().AddComponent<platform::Label>()->SetText(LabelSketcher::KnownLabels().front());
    ButtonAt("MLDraw.Submit", {520, 100, 80, 40});
    EXPECT_EQ(Step(0.0), "Drawing");
    ASSERT_GE(trace->strokes, 1);
    for (const platform::Vector2 p : trace->points) {
        EXPECT_GE(p.x, 100.0f);
        EXPECT_LE(p.x, 500.0f);
        EXPECT_GE(p.y, 100.0f);
        EXPECT_LE(p.y, 325.0f);
    }
    EXPECT_TRUE(presses.empty());
    Step(0.5);
    EXPECT_TRUE(presses.empty()) << "a moment after the drawing";
    Step(1.2);
    EXPECT_EQ(presses, std::vector<std::string>{"MLDraw.Submit"});
}

TEST(MLBotSketch, KnownWordsAreSketchedOthersAreNot) {
    const std::string label = LabelSketcher::KnownLabels().front();
    std::string shown = label;
    shown[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(shown[0])));
    const auto sketch = MLBotPlay::SketchOf(shown, 16.0f / 9.0f, 7);
    ASSERT_TRUE(sketch.has_value());
    EXPECT_FALSE(sketch->empty());
    for (const Stroke& stroke : *sketch)
        for (const StrokePoint p : stroke) {
            EXPECT_GE(p.x, 0.0f);
            EXPECT_LE(p.x, 1.0f);
            EXPECT_GE(p.y, 0.0f);
            EXPECT_LE(p.y, 1.0f);
        }
    EXPECT_FALSE(MLBotPlay::SketchOf("no such thing", 1.0f, 7).has_value());
}

}  // namespace
}  // namespace scrivora::bot
