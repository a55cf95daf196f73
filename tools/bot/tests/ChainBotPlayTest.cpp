// The Chain play table on a small screen of named widgets driven through the client's own
// input: a guess is typed and submitted once, strokes land inside the canvas before its
// submit, the vote follows --vote, hidden widgets are passed over, and a slide's Next is
// pressed again only after a while.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/bot/ChainBotPlay.h"
#include "tools/bot/tests/BotPlayFixture.h"

namespace scrivora::bot {
namespace {

using platform::RectTransform;
using testing::TraceCanvas;

class ChainBotPlayTest : public testing::BotPlayFixture<ChainBotPlay> {
protected:
    ChainBotPlayTest() : BotPlayFixture(3) {}
};

TEST_F(ChainBotPlayTest, AGuessIsTypedAndSubmittedOnce) {
    platform::InputField& input = InputAt("ChainGuess.Input", {100, 100, 300, 50});
    std::vector<std::string> submitted;
    platform::Button& submit = ButtonAt("ChainGuess.Submit", {450, 100, 100, 50});
    submit.onClick.Subscribe([&] { submitted.push_back(input.Text()); });
    EXPECT_EQ(Step(0.0), "Guessing");
    ASSERT_EQ(submitted.size(), 1u);
    EXPECT_FALSE(submitted[0].empty());
    // Still shown a moment later: neither typed again nor submitted again.
    EXPECT_EQ(Step(0.5), "Guessing");
    EXPECT_EQ(submitted.size(), 1u);
}

TEST_F(ChainBotPlayTest, StrokesLandInsideTheCanvasBeforeItsSubmit) {
    RectTransform& area = MakeAt("ChainDraw.Canvas", *canvas, {100, 100, 400, 300});
    auto* trace = area.Object().AddComponent<TraceCanvas>();
    std::size_t pointsAtSubmit = 0;
    ButtonAt("ChainDraw.Submit", {550, 100, 100, 50}).onClick.Subscribe([&] { pointsAtSubmit = trace->points.size(); });
    strokes = {{{0.0f, 0.0f}, {1.0f, 1.0f}}, {{0.5f, 0.25f}, {0.75f, 0.5f}}};
    EXPECT_EQ(Step(0.0), "Drawing");
    EXPECT_EQ(presses, std::vector<std::string>{"ChainDraw.Submit"});
    ASSERT_GE(trace->points.size(), 4u);
    EXPECT_EQ(pointsAtSubmit, trace->points.size());
    for (const platform::Vector2 p : trace->points) {
        EXPECT_GE(p.x, 100.0f);
        EXPECT_LE(p.x, 500.0f);
        EXPECT_GE(p.y, 100.0f);
        EXPECT_LE(p.y, 400.0f);
    }
    EXPECT_EQ(trace->points.front(), (platform::Vector2{100, 100}));
}

TEST_F(ChainBotPlayTest, TheVoteFollowsTheOptionAndHiddenWidgetsArePassedOver) {
    options.vote = VoteChoice::No;
    ButtonAt("Vote.Match", {100, 100, 100, 50});
    ButtonAt("Vote.NoMatch", {250, 100, 100, 50});
    platform::Button& hidden = ButtonAt("Ending.Continue", {400, 100, 100, 50});
    hidden.Object().SetActive(false);
    EXPECT_EQ(Step(0.0), "RoundEnding");
    EXPECT_EQ(presses, std::vector<std::string>{"Vote.NoMatch"});

    presses.clear();
    canvas->Object().FindChild("Vote.Match")->SetActive(false);
    canvas->Object().FindChild("Vote.NoMatch")->SetActive(false);
    EXPECT_EQ(Step(1.0), "");
    EXPECT_TRUE(presses.empty());
    hidden.Object().SetActive(true);
    EXPECT_EQ(Step(1.1), "MatchEnding");
    EXPECT_EQ(presses, std::vector<std::string>{"Ending.Continue"});
}

TEST_F(ChainBotPlayTest, ASlidesNextIsPressedAgainOnlyAfterAWhile) {
    platform::Button& next = ButtonAt("Presentation.Next", {100, 100, 100, 50});
    Step(0.0);
    Step(1.0);
    EXPECT_EQ(presses.size(), 1u);
    Step(2.5);
    EXPECT_EQ(presses.size(), 2u);
    // Not usable: not pressed, however long it stays.
    next.SetInteractable(false);
    Step(10.0);
    EXPECT_EQ(presses.size(), 2u);
}

}  // namespace
}  // namespace scrivora::bot
