// The Sync play table on a small screen of named widgets driven through the client's own
// input: guesses repeat every few seconds (the handed-over word first), the drawer's
// strokes land on the canvas only while its tool bar shows, the caller picks a word once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/bot/SyncBotPlay.h"
#include "tools/bot/tests/BotPlayFixture.h"

namespace scrivora::bot {
namespace {

using platform::RectTransform;
using testing::TraceCanvas;

class SyncBotPlayTest : public testing::BotPlayFixture<SyncBotPlay> {
protected:
    SyncBotPlayTest() : BotPlayFixture(3) {}
};

TEST_F(SyncBotPlayTest, GuessesRepeatEveryFewSecondsTheHandedOverWordFirst) {
    platform::InputField& input = InputAt("Chat.Input", {100, 100, 300, 50});
    std::vector<std::string> submitted;
    ButtonAt("Chat.Submit", {450, 100, 100, 50}).onClick.Subscribe([&] { submitted.push_back(input.Text()); });
    play.SetWordToGuess("lighthouse");
    EXPECT_EQ(Step(0.0), "Drawing");
    ASSERT_EQ(submitted.size(), 1u);
    EXPECT_EQ(submitted[0], "lighthouse");
    Step(1.0);
    EXPECT_EQ(submitted.size(), 1u);
    Step(3.5);
    ASSERT_EQ(submitted.size(), 2u);
    EXPECT_FALSE(submitted[1].empty());
}

TEST_F(SyncBotPlayTest, TheDrawerDrawsOnTheCanvasOnlyWhileItsToolsShow) {
    RectTransform& area = MakeAt("SyncDraw.Canvas", *canvas, {100, 100, 400, 300});
    auto* trace = area.Object().AddComponent<TraceCanvas>();
    RectTransform& tools = MakeAt("SyncDraw.Tools", *canvas, {100, 420, 400, 40});
    tools.Object().SetActive(false);
    strokes = {{{0.0f, 0.0f}, {1.0f, 1.0f}}};
    EXPECT_EQ(Step(0.0), "");
    EXPECT_TRUE(trace->points.empty());
    tools.Object().SetActive(true);
    EXPECT_EQ(Step(0.5), "Drawing");
    ASSERT_GE(trace->points.size(), 2u);
    for (const platform::Vector2 p : trace->points) {
        EXPECT_GE(p.x, 100.0f);
        EXPECT_LE(p.x, 500.0f);
    }
    // Once per turn: still shown, nothing more is drawn.
    const std::size_t drawn = trace->points.size();
    Step(5.0);
    EXPECT_EQ(trace->points.size(), drawn);
}

TEST_F(SyncBotPlayTest, TheCallerPicksOneWordOnce) {
    for (int i = 0; i < 3; ++i) ButtonAt("ChooseWord.Option" + std::to_string(i), {100.0f + 150 * i, 100, 100, 50});
    EXPECT_EQ(Step(0.0), "ChoosingWord");
    EXPECT_EQ(presses.size(), 1u);
    Step(5.0);
    EXPECT_EQ(presses.size(), 1u);
}

}  // namespace
}  // namespace scrivora::bot
