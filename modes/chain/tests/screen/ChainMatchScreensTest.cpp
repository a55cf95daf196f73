// The Chain screens built together and driven only through the interfaces the Chain
// player holds and the named widgets a player (or bot) uses: a start word typed for the
// neighbour, accepted, the word choice, a drawing turn and a guessing turn; the round
// counter, phase timer and waiting heads beside them; the same screens at full HD.
#include <gtest/gtest.h>

#include "modes/chain/screens/ChainMatchScreens.h"
#include "modes/chain/tests/ChainTestArchive.h"
#include "modes/chain/tests/screen/ChainTurnScreenRig.h"
#include "modes/chain/widgets/ChainMatchWidgets.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "ui/characters/BlankCharacterViews.h"
#include "platform/ui/Label.h"
#include "testsupport/drawing/FixedPalette.h"

namespace scrivora::chain_test {
namespace {

struct MatchScreensRig : match_test::MatchScreenRig {
    PlatformInputDevices devices{input};
    testsupport::NoFrameSteps frameSteps;
    platform::MemoryKeyValueStore drawingPreferences;
    DrawingContext drawing{drawingPreferences, devices, frameSteps};
    testsupport::QuietCanvasServices canvasServices;
    DrawModuleAccoladeTracker accolades;
    RecordingChainPlayer player;
    ChainScreenContext context;
    std::unique_ptr<ChainMatchScreens> set;
    RuntimeGameClock clock{scene.runtime};
    int pleaseWait = 0;

    explicit MatchScreensRig(match_test::RigScreenSize screen = match_test::kRigSmallScreen) : MatchScreenRig(screen) {
        DrawingSortingLayers::RegisterAll();
        if (auto* camera = platform::Camera2D::Main()) camera->SetOrthographicSize(5);
        context.services = &services;
        context.player = &player;
        context.setPleaseWait = [this](bool on) { pleaseWait += on ? 1 : 0; };
        ChainTurnScreenDeps deps{drawing, canvasServices, accolades, context, clock};
        set = BuildChainMatchScreens(*root, WithoutArchive(deps), context, {});
        testsupport::FixPaletteColours(*root);
        Run(1);
    }
    ChainPlayerScreens& S() { return set->screens; }
    // The round counter, phase timer and the row of heads of those still choosing.
    ChainMatchWidgets Widgets(ICharacterViews& views) {
        return BuildChainMatchWidgets(*root, services.localiseSmart, &views, [](const std::vector<std::uint8_t>& idx) {
            static const char* names[] = {"Ann", "Bob", "Cat"};
            std::vector<WaitingPlayer> players;
            for (std::uint8_t i : idx) players.push_back({i, "avatar-" + std::to_string(i), names[i % 3]});
            return players;
        });
    }
    void HeaderAt(int index) {
        S().ChainHeader->SetNrOfBubbles(4, true);
        for (int i = 0; i < 4; ++i)
            S().ChainHeader->SetUpPlayers(i, {{"Ann", "avatar-1"}, {"Bob", "avatar-2"}, {"Cat", "avatar-3"}});
        S().ChainHeader->GoToBubble(index, true);
    }
    void DragOnCanvas(platform::Vector2 from, platform::Vector2 to) {
        const platform::Vector2 c =
            platform::UiDriver::ScreenCenter(platform::RectTransform::Of(Named("ChainDraw.Canvas")));
        const float k = PixelsPerUnit();
        script.Drag({c.x + from.x * k, c.y + from.y * k}, {c.x + to.x * k, c.y + to.y * k}, 8);
        Run(2);
    }
};

void ExpectHdScreen(const platform::RgbaImage& actual, const std::string& name) {
    testsupport::ExpectScreenIn("modes/chain/tests/data", actual, name);
}

TEST(ChainMatchScreens, ATurnSequenceThroughThePlayersInterfacesAndTheNamedWidgets) {
    MatchScreensRig rig;
    ChainPlayerScreens& s = rig.S();
    ASSERT_NE(s.ChainHeader, nullptr);
    ASSERT_NE(s.DrawModule, nullptr);
    ASSERT_NE(s.GuessModule, nullptr);
    EXPECT_EQ(s.RoundInfoDisplay, nullptr);  // another builder's

    // The start word for the neighbour.
    s.TypeWordPrompt->ActivateForNeighbour(
        {"Ann", "avatar-1"}, {"Bob", "avatar-2"}, [&](const std::string& w) { rig.player.ForwardWordChoiceToHost(w); },
        [] { return "kite"; });
    rig.Run(1);
    EXPECT_TRUE(s.TypeWordPrompt->InputHasFocus());
    rig.Type("comet");
    rig.Click("TypeWord.Submit");
    EXPECT_EQ(rig.player.typedWords, (std::vector<std::string>{"comet"}));

    // The neighbour's word is accepted.
    s.AcceptWordPrompt->Activate(
        {"Ann", "avatar-1"}, {"Cat", "avatar-3"}, [&](bool a) { rig.player.ForwardWordAcceptToHost(a); }, "comet");
    rig.Run(1);
    rig.Click("AcceptWord.Accept");
    EXPECT_EQ(rig.player.accepts, (std::vector<bool>{true}));

    // The word choice.
    s.ChooseWordModule->Activate({"owl", "moon", "tent"}, SyncedTimerState(15, 0), true);
    rig.Run(1);
    EXPECT_EQ(rig.songs, (std::vector<std::string>{"ChainChoice"}));
    rig.Click("ChooseWord.Option2");
    EXPECT_EQ(rig.player.wordChoices, (std::vector<int>{2}));
    EXPECT_TRUE(s.ChooseWordModule->HasSubmitted());
    EXPECT_EQ(rig.pleaseWait, 1);
    s.ChooseWordModule->Hide();

    // A drawing turn.
    s.ChainHeader->SetNrOfBubbles(4, true);
    s.ChainHeader->GoToBubble(0, true);
    s.DrawModule->SetActive("tent", SyncedTimerState(30, 0), false, true, true);
    rig.Run(1);
    const platform::Vector2 c =
        platform::UiDriver::ScreenCenter(platform::RectTransform::Of(rig.Named("ChainDraw.Canvas")));
    rig.script.Drag({c.x - 60, c.y - 30}, {c.x + 60, c.y + 30}, 6);
    rig.Run(2);
    rig.Click("ChainDraw.Submit");
    ASSERT_EQ(rig.player.finalDrawings.size(), 1u);
    EXPECT_EQ(rig.player.finalDrawings[0].size(), 1u);
    s.DrawModule->Hide();

    // A guessing turn on that drawing.
    s.ChainHeader->GoToBubble(1, true);
    s.GuessModule->SetActive(rig.player.finalDrawings[0], SyncedTimerState(30, 0), false, true);
    rig.Run(1);
    rig.Type("tent");
    rig.Click("ChainGuess.Submit");
    EXPECT_EQ(rig.player.guesses, (std::vector<std::string>{"tent"}));
    EXPECT_TRUE(s.GuessModule->HasSubmitted());
    s.GuessModule->Hide();
    s.ChainHeader->ClearAndHide();
}

// The word choice of round 2 of 3 with 10 of its 15 seconds left, two of three players
// still choosing: the round counter, the phase timer and the row of waiting heads.
TEST(ChainMatchScreens, TheWordChoiceShowsTheRoundThePhaseTimerAndWhoIsStillChoosing) {
    MatchScreensRig rig;
    BlankCharacterViews views;
    const ChainMatchWidgets widgets = rig.Widgets(views);
    rig.Run(1);
    IRoundInfoDisplay& counter = *widgets.roundInfo;
    IWaitForPlayersCharHeadRow& heads = *widgets.headRow;
    const auto textOf = [&rig](const std::string& name) {
        return rig.Named(name).GetComponent<platform::Label>()->Text();
    };
    EXPECT_FALSE(rig.Named("RoundInfoDisplay").ActiveSelf());

    rig.S().ChooseWordModule->Activate({"owl", "moon", "tent"}, SyncedTimerState(15, 0), true);
    counter.Show();
    counter.SetRound(2, 3);
    bool expired = false;
    counter.StartTimer(SyncedTimerState(15, 0), [&] { expired = true; });
    heads.Activate({0, 1, 2});
    WireOrderedMap<std::uint8_t, bool> submitted;
    submitted.insert_or_assign(0, true);
    submitted.insert_or_assign(1, false);
    submitted.insert_or_assign(2, false);
    heads.UpdateMarks(submitted);
    rig.RunSeconds(5);
    EXPECT_EQ(textOf("RoundText"), "Round 2 of 3");
    EXPECT_EQ(textOf("PhaseTimer"), "10");
    testsupport::ExpectScreenIn("modes/chain/tests/data", rig.Render(), "chain-match-widgets.png");

    // The choice made: no forced choice at the end; the next phase hides both.
    counter.RemoveTimerAction();
    rig.RunSeconds(11);
    EXPECT_FALSE(expired);
    counter.Deactivate();
    heads.Hide();
    rig.Run(1);
    EXPECT_FALSE(rig.Named("RoundInfoDisplay").ActiveSelf());
    EXPECT_FALSE(rig.Named("WaitingHeads").ActiveSelf());
}

// A turn at 1920 x 1080: the word choice with the round, the timer and the heads, the
// drawing screen under the header with two strokes, and the guessing screen on a drawing
// with a guess typed. Each shot passes the layout check.
TEST(ChainMatchScreens, TheTurnScreensAreReadableAtFullHd) {
    MatchScreensRig rig(match_test::kRigFullHd);
    BlankCharacterViews views;
    const ChainMatchWidgets widgets = rig.Widgets(views);
    rig.Run(1);
    ChainPlayerScreens& s = rig.S();
    s.ChooseWordModule->Activate({"owl", "moon", "tent"}, SyncedTimerState(15, 0), true);
    widgets.roundInfo->Show();
    widgets.roundInfo->SetRound(2, 3);
    widgets.roundInfo->StartTimer(SyncedTimerState(15, 0), [] {});
    widgets.headRow->Activate({0, 1, 2});
    WireOrderedMap<std::uint8_t, bool> submitted;
    submitted.insert_or_assign(0, true);
    submitted.insert_or_assign(1, false);
    submitted.insert_or_assign(2, false);
    widgets.headRow->UpdateMarks(submitted);
    rig.RunSeconds(1);
    ExpectHdScreen(rig.Render(), "hd-chain-choose-word.png");
    rig.Click("ChooseWord.Option2");
    s.ChooseWordModule->Hide();
    widgets.headRow->Hide();

    // The canvas is the camera's white behind the screen's hole.
    platform::Camera2D::Main()->backgroundColor = {1, 1, 1, 1};
    rig.HeaderAt(0);
    s.DrawModule->SetActive("tent", SyncedTimerState(30, 0), false, true, true);
    rig.Run(1);
    rig.DragOnCanvas({-300, -100}, {200, 150});
    rig.DragOnCanvas({-250, 180}, {300, -200});
    ASSERT_EQ(rig.player.streamed.size(), 2u);
    ExpectHdScreen(rig.Render(), "hd-chain-draw.png");
    rig.Click("ChainDraw.Submit");
    ASSERT_EQ(rig.player.finalDrawings.size(), 1u);
    s.DrawModule->Hide();

    rig.HeaderAt(1);
    s.GuessModule->SetActive(rig.player.finalDrawings[0], SyncedTimerState(30, 0), false, true);
    rig.Run(1);
    rig.Type("tent");
    ExpectHdScreen(rig.Render(), "hd-chain-guess.png");
}

}  // namespace
}  // namespace scrivora::chain_test
