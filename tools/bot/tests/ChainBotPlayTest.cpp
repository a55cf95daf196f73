// The Chain play table on a small screen of named widgets driven through the client's own
// input: a guess is typed and submitted once, strokes land inside the canvas before its
// submit, the vote follows --vote, hidden widgets are passed over, and a slide's Next is
// pressed again only after a while.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/tests/UiFixture.h"
#include "tools/bot/ChainBotPlay.h"

namespace scrivora::bot {
namespace {

using platform::RectTransform;

// A drawing surface that records where the pointer went while pressed.
class TraceCanvas final : public platform::Component,
                          public platform::IPointerDownHandler,
                          public platform::IDragHandler {
public:
    void OnPointerDown(platform::PointerEventData& e) override { points.push_back(e.position); }
    void OnDrag(platform::PointerEventData& e) override { points.push_back(e.position); }
    std::vector<platform::Vector2> points;
};

class ChainBotPlayTest : public platform::testing::UiFixture {
protected:
    ChainBotPlayTest() {
        // The bot feeds the client's main input, as the game's window does.
        events->SetInput(nullptr);
        events->SetInputSource(nullptr);
    }
    platform::Button& ButtonAt(const std::string& name, platform::Rect r, std::vector<std::string>& presses) {
        RectTransform& rt = MakeAt(name, *canvas, r);
        auto* button = rt.Object().AddComponent<platform::Button>();
        button->onClick.Subscribe([&presses, name] { presses.push_back(name); });
        return *button;
    }
    platform::InputField& InputAt(const std::string& name, platform::Rect r) {
        RectTransform& rt = MakeAt(name, *canvas, r);
        auto* field = rt.Object().AddComponent<platform::InputField>();
        RectTransform& text = MakeAt("Text", rt, {0, 0, r.width, r.height}, false);
        field->textComponent = platform::Handle<platform::Label>(text.Object().AddComponent<platform::Label>());
        return *field;
    }
    // One look at the screen at `now`, then the frames its action takes.
    std::string Step(double now) {
        BotPlayContext context{screen, random, log, options, strokes, now};
        const std::string phase = play.Step(context);
        for (int guard = 0; guard < 2000 && !screen.Idle(); ++guard) {
            screen.FeedFrame();
            scene.Frame();
        }
        screen.FeedFrame();
        scene.Frame();
        return phase;
    }

    BotOptions options;
    BotScreen screen{scene.runtime};
    std::mt19937 random{3};
    BotLog log{"", "test"};
    std::vector<Stroke> strokes;
    ChainBotPlay play;
    std::vector<std::string> presses;
};

TEST_F(ChainBotPlayTest, AGuessIsTypedAndSubmittedOnce) {
    platform::InputField& input = InputAt("ChainGuess.Input", {100, 100, 300, 50});
    std::vector<std::string> submitted;
    platform::Button& submit = ButtonAt("ChainGuess.Submit", {450, 100, 100, 50}, presses);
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
    ButtonAt("ChainDraw.Submit", {550, 100, 100, 50}, presses).onClick.Subscribe([&] {
        pointsAtSubmit = trace->points.size();
    });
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
    ButtonAt("Vote.Match", {100, 100, 100, 50}, presses);
    ButtonAt("Vote.NoMatch", {250, 100, 100, 50}, presses);
    platform::Button& hidden = ButtonAt("Ending.Continue", {400, 100, 100, 50}, presses);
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
    platform::Button& next = ButtonAt("Presentation.Next", {100, 100, 100, 50}, presses);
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
