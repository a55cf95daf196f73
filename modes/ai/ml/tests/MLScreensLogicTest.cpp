// The ML word choice and presentation on a running match in one process: the picks and
// the robot's skins, the time-out's random pick, the choice kept across a reconnection;
// the presentation's skip rule, player order, stars and judge, a redraw restarted by a
// newer drawing, a drawing that never arrives, one confirmation per presentation.
#include <gtest/gtest.h>

#include "modes/ai/ml/MLPresentationTime.h"
#include "modes/ai/ml/screens/MLChooseWordModule.h"
#include "modes/ai/ml/screens/MLPresentationModule.h"
#include "modes/ai/ml/tests/MLMatchRig.h"
#include "testsupport/core/LogCapture.h"

namespace scrivora::ml_test {
namespace {

using MLModeMessages::MLRoundEndStatePlayer;

// Steps the word-choice and presentation modules of ann's client by hand on a rig of three
// players, and checks what they show and send. A test fills hooks whose lambdas record outgoing
// calls in local variables, builds a module from them, and then starts it with Activate. Calls
// that change a module run inside rig.As for ann, while its public state is read directly between
// frames. Drawings reach the presentation through ann's drawing store, so a test stores them there
// under the ids its verdicts name. The card order is tested alone, without the rig.
class MLScreens : public ::testing::Test {
protected:
    void SetUp() override {
        rig.Start();
        rig.Frame();
    }
    template <class T, class Hooks>
    T* Make(Hooks hooks) {
        T* made = nullptr;
        rig.As("ann", [&] {
            // The hooks are moved into the component, but their lambdas still refer to the test's
            // locals, so those must live as long as the module is being run.
            made = platform::SceneObject::Create(rig.peers.Peer("ann").runtime, "screen")
                       ->AddComponent<T>(std::move(hooks));
        });
        return made;
    }
    // A drawing of `strokes` strokes in ann's store.
    void Store(std::int32_t id, int strokes, bool final = true, int firstIdent = 1) {
        rig.As("ann", [&] {
            auto d = std::make_shared<VectorDrawingContainer>();
            d->DrawingId = id;
            for (int i = 0; i < strokes; ++i) {
                LineInformation line;
                // Idents run upward from firstIdent: three strokes get 1, 2 and 3, which lets the
                // redraw test append 4 and 5 without a clash.
                line.Ident = firstIdent + i;
                line.BrushSize = 5;
                // The end point moves right by 0.01 per stroke, so no two strokes of a drawing are
                // equal.
                line.Points = {{0.1f, 0.1f}, {0.2f + 0.01f * static_cast<float>(i), 0.3f}};
                d->MutableLines().push_back(line);
            }
            // The hash covers the strokes, so it is taken after the last one is added. With final
            // false it is left out, and the drawing stays open for more strokes.
            if (final) d->FinalHash = d->Hash();
            rig.Rm("ann").SyncController->Drawings().Upsert(d);
        });
    }
    void Frames(double seconds) { rig.RunFor(seconds); }

    // Declared before the rig, so it is built first and destroyed last, and capture spans the
    // rig's whole life.
    testsupport::ScopedLogCapture log;
    MLRig rig{{"ann", "bob", "cat"}};
};

// ---- word choice --------------------------------------------------------------------------

TEST_F(MLScreens, APickSendsItsSlotAndSetsTheRobotsSkin) {
    struct Case {
        std::uint8_t slot;
        const char* skin;
    };
    // Slots 0 and 1 share the normal skin and only slot 2 is difficult. Each pass builds a fresh
    // module, so an earlier pick cannot leak into the next case.
    for (const Case c : {Case{0, "normal"}, Case{1, "normal"}, Case{2, "difficult"}}) {
        std::vector<std::uint8_t> sent;
        MLChooseWordHooks hooks;
        hooks.send = [&](std::uint8_t idx) { sent.push_back(idx); };
        auto* module = Make<MLChooseWordModule>(hooks);
        rig.As("ann", [&] { module->Activate({4, 7, 9}, true); });
        // The third word has index 9, so the third button must carry the label of that index and
        // not of its slot.
        EXPECT_EQ(module->Buttons[2].Text, "label 9");
        EXPECT_EQ(module->RobotSkin, "unselected");
        EXPECT_EQ(module->RobotAnimation, "action");
        EXPECT_TRUE(module->RayOfLight);
        rig.As("ann", [&] { module->SendButton(c.slot); });
        EXPECT_EQ(sent, std::vector<std::uint8_t>{c.slot});
        EXPECT_EQ(module->RobotSkin, c.skin) << int(c.slot);
        EXPECT_EQ(module->RobotAnimation, "idle");
        EXPECT_FALSE(module->RayOfLight);
        // After a pick only the chosen button stays visible, and all three are disabled, the
        // chosen one included.
        for (std::uint8_t i = 0; i < 3; ++i) {
            EXPECT_EQ(module->Buttons[i].Shown, i == c.slot) << int(c.slot) << int(i);
            EXPECT_FALSE(module->Buttons[i].Enabled);
        }
    }
}

TEST_F(MLScreens, TheTimeOutPicksAtRandomAndAReconnectionKeepsTheChoice) {
    std::vector<std::uint8_t> sent;
    MLChooseWordHooks hooks;
    hooks.send = [&](std::uint8_t idx) { sent.push_back(idx); };
    // The module passes the number of choices, so three words give 3 - 1 = slot 2, which makes the
    // random pick predictable.
    hooks.random = [](std::int32_t count) { return count - 1; };  // the difficult one
    float assembly = 0.0f;
    hooks.robotAssembly = [&](float volume) { assembly = volume; };
    auto* module = Make<MLChooseWordModule>(hooks);
    rig.As("ann", [&] { module->PlayIntroAnimation(); });
    EXPECT_EQ(module->RobotAnimation, "intro");
    EXPECT_FALSE(module->Buttons[0].Shown);
    // The intro starts the robot's sound through the hook on the next frame, so the volume is
    // still 0 here and 0.3 after one step.
    EXPECT_EQ(assembly, 0.0f) << "one frame later";
    rig.Frame();
    EXPECT_FLOAT_EQ(assembly, 0.3f);

    std::function<void()> timeout;
    // Activate hands back the action to run when time is up. The test calls it itself instead of
    // waiting for a timer.
    rig.As("ann", [&] { timeout = module->Activate({1, 2, 3}, true); });
    rig.As("ann", [&] { timeout(); });
    EXPECT_EQ(sent, std::vector<std::uint8_t>{2});
    EXPECT_EQ(module->RobotSkin, "difficult");
    EXPECT_EQ(module->CachedIdx, 2);
    // Back after a reconnection in the same round: the choice stays and goes again.
    rig.As("ann", [&] { module->Activate({1, 2, 3}, false); });
    // The false flag marks the same round, so the cached slot 2 survives and the resend below adds
    // a second 2 to the list.
    EXPECT_TRUE(module->HasChosen());
    rig.As("ann", [&] { module->ResendToHost(); });
    EXPECT_EQ(sent, (std::vector<std::uint8_t>{2, 2}));
    // A new round forgets it.
    rig.As("ann", [&] { module->Activate({1, 2, 3}, true); });
    rig.As("ann", [&] { module->ResendToHost(); });
    // With the flag true the cached choice is cleared, so the resend has nothing to send and the
    // count stays at 2.
    EXPECT_EQ(sent.size(), 2U);
    EXPECT_FALSE(module->HasSubmitted());
}

// ---- presentation ---------------------------------------------------------------------------

std::vector<MLRoundEndStatePlayer> Verdicts(int n) {
    // Player i gets word i, the matching prediction i and drawing 100 + i, so the ids line up with
    // drawings stored from 100 upward.
    std::vector<MLRoundEndStatePlayer> players;
    for (int i = 0; i < n; ++i)
        players.push_back({"p" + std::to_string(i), static_cast<std::int16_t>(i), 100 + i, i, 0.95f, false});
    return players;
}

TEST_F(MLScreens, ALatePeerSkipsTheSegmentsItMissed) {
    // Three stored drawings of 14, 15 and 15 strokes: 40 s in all, 29 s from the second.
    Store(100, 14);
    Store(101, 15);
    Store(102, 15);
    MLPresentationHooks hooks;
    hooks.roundManager = &rig.Rm("ann");
    auto* module = Make<MLPresentationModule>(hooks);
    const auto players = Verdicts(3);
    rig.As("ann", [&] {
        // A failed ASSERT inside a lambda leaves only the lambda, which is why every check that
        // depends on it sits in here too.
        ASSERT_EQ(module->CalculatePresentationTime(players), 40);
        struct Case {
            std::int32_t remaining;
            std::size_t first;
        };
        // 3 s left: everything but the last drawing is missed; within 5 s of the whole
        // presentation everybody is presented.
        for (const Case c : {Case{3, 2}, Case{29, 1}, Case{36, 0}, Case{40, 0}}) {
            // The second value is the time already used: 3 s left means 37 of 40.
            SyncedTimerState timer(40, 40 - c.remaining);
            // One module is activated for all four cases, so each start must rebuild the first
            // index and the order from scratch.
            module->Activate({players}, timer);
            EXPECT_EQ(module->FirstPresented, c.first) << c.remaining;
            // The size is asserted before front() is read, since front() on an empty list is
            // undefined.
            ASSERT_EQ(module->PlayerOrder.EndingPlayers.size(), 3 - c.first) << c.remaining;
            EXPECT_EQ(module->PlayerOrder.EndingPlayers.front().PlayerId, players[c.first].PlayerId);
        }
    });
}

TEST(MLPlayerOrder, EightPlayersOnSixCards) {
    MLPlayerOrder order;
    std::vector<MLRoundEndStatePlayer> players;
    for (int i = 1; i <= 8; ++i) players.push_back({"p" + std::to_string(i), 0, i, 0, 1.0f, false});
    order.SetUp(players, [](const MLRoundEndStatePlayer& p) {
        MLPlayerOrderAvatar card;
        card.PlayerId = p.PlayerId;
        return card;
    });
    // The helper reads the current cards on each call, so one lambda serves after every step. Each
    // id is followed by a space, the last one too.
    auto ids = [&] {
        std::string s;
        for (const auto& card : order.Remaining) s += card.PlayerId + " ";
        return s;
    };
    EXPECT_EQ(ids(), "p1 p2 p3 p4 p5 p6 ");
    EXPECT_TRUE(order.BadgeShown);
    EXPECT_EQ(order.Extra, "+2");
    order.Next();
    // The card in front stays for one more step while p7 comes in, which makes seven cards for a
    // moment. It is dropped on the following step.
    EXPECT_EQ(ids(), "p1 p2 p3 p4 p5 p6 p7 ");
    EXPECT_TRUE(order.Remaining.front().MenuShown);
    EXPECT_EQ(order.Extra, "+1");
    order.Next();
    EXPECT_EQ(ids(), "p2 p3 p4 p5 p6 p7 p8 ");
    EXPECT_FALSE(order.BadgeShown);
    order.Next();
    // Everybody is on a card by now, so p2 leaves with no replacement and the row shrinks to six.
    EXPECT_EQ(ids(), "p3 p4 p5 p6 p7 p8 ");
    order.Last();
    EXPECT_EQ(ids(), "p8 ");
}

TEST_F(MLScreens, TheJudgesStarsAndLossMark) {
    MLPresentationHooks hooks;
    hooks.roundManager = &rig.Rm("ann");
    std::vector<std::string> clips;
    hooks.services.playOneShot = [&](const std::string& clip, float, float) { clips.push_back(clip); };
    auto* module = Make<MLPresentationModule>(hooks);
    struct Case {
        std::int32_t score;
        bool difficult;
        int regular;
        bool extra, loss;
        const char* animation;
        Gu355::Bubble bubble;
    };
    // The extra star is one of the points: 4 on a difficult word shows as 3 + 1. A single point on
    // a difficult word stays a regular star, and 0 gives the loss mark.
    for (const Case c : {Case{4, true, 3, true, false, "happy", Gu355::Bubble::Correct},
                         Case{2, false, 2, false, false, "happy", Gu355::Bubble::Correct},
                         Case{1, true, 1, false, false, "happy", Gu355::Bubble::Correct},
                         Case{0, false, 0, false, true, "sad", Gu355::Bubble::Wrong}}) {
        rig.As("ann", [&] {
            // The module is shared by all cases, so the stars of the previous case must go before
            // the check for at most one star.
            module->ResetJudge();
            module->SetGuess("a cat", c.score, c.difficult);
        });
        EXPECT_LE(module->Gu533.Stars.RegularStars, 1) << "one by one";
        // Half a second is enough for the slowest case, three regular stars and the extra one.
        Frames(0.5);
        const StarSetter& s = module->Gu533.Stars;
        EXPECT_EQ(s.RegularStars, c.regular) << c.score;
        EXPECT_EQ(s.ExtraDifficultStar, c.extra) << c.score;
        EXPECT_EQ(s.Loss, c.loss) << c.score;
        EXPECT_EQ(module->Gu533.Animation, c.animation) << c.score;
        EXPECT_EQ(module->Gu533.BubbleColor, c.bubble) << c.score;
        // The clips pile up over the cases, so only the latest one belongs to this score.
        EXPECT_EQ(clips.back(), c.score < 1 ? "WrongClip" : "CorrectClip");
    }
}

TEST_F(MLScreens, APresentationConfirmsOnceAndDeactivateStopsIt) {
    Store(100, 3);
    MLPresentationHooks hooks;
    hooks.roundManager = &rig.Rm("ann");
    int done = 0;
    hooks.sendDone = [&] { ++done; };
    hooks.showWaiting = [] {};
    auto* module = Make<MLPresentationModule>(hooks);
    // Prediction -1 stands for no guess, so bob scores nothing. Cat's prediction 5 equals the word
    // 5, and the word is difficult.
    std::vector<MLRoundEndStatePlayer> players{{"bob", 3, 100, -1, 1.0f, false}, {"cat", 5, 101, 5, 0.7f, true}};
    Store(101, 2);
    // The stroke counts 3 and 2 match the two stored drawings, so the timer starts with exactly
    // the time the presentation needs and nobody is skipped.
    const std::int32_t total = MLPresentationTime::CalculatePresentationTime({3, 2}, false);
    // ann hides the other players' names: the cards show them as hidden.
    std::string bobsName;
    rig.As("ann", [&] {
        rig.peers.Peer("ann").match.Safety().HidePlayerNames.SetValue(true);
        bobsName = rig.Rm("ann").PlayerIdToPlayer("bob")->DisplaySafeName();
        module->Activate({players}, SyncedTimerState(total, 0));
    });
    // Without this check, the card comparison below would also pass if hiding had left the name
    // unchanged.
    EXPECT_NE(bobsName, rig.Rm("ann").PlayerIdToPlayer("bob")->Nick);
    Frames(1.0);
    EXPECT_TRUE(module->CallAppOpen);
    EXPECT_FALSE(module->PresentationAppOpen);
    Frames(3.5);
    EXPECT_TRUE(module->PresentationAppOpen);
    EXPECT_EQ(module->PlayerOrder.Remaining.front().PlayerId, "bob");
    EXPECT_EQ(module->PlayerOrder.Remaining.front().Name, bobsName);
    // bob's verdict: no prediction, announced as "Nothing" with the loss mark.
    Frames(7.0);
    // About 11.5 s in, all three of bob's strokes are drawn and his verdict is out.
    EXPECT_EQ(module->ShownLines.size(), 3U);
    EXPECT_EQ(module->Gu533.Guess, "Nothing");
    EXPECT_TRUE(module->Gu533.Stars.Loss);
    ASSERT_TRUE(rig.RunUntil([&] { return !module->IsAnimating; }, 30.0));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(module->Gu533.Guess, "label 5");
    EXPECT_EQ(module->Gu533.Stars.RegularStars, 2) << "3 points: 2 and the difficult word's star";
    EXPECT_TRUE(module->Gu533.Stars.ExtraDifficultStar);
    // Running on well past the end shows that the confirmation is not repeated.
    Frames(20.0);
    EXPECT_EQ(done, 1);

    // Stopped half-way, nothing is confirmed; the next start runs afresh.
    rig.As("ann", [&] { module->Activate({players}, SyncedTimerState(total, 0)); });
    Frames(6.0);
    rig.As("ann", [&] { module->Deactivate(); });
    // A full run has to finish within 40 s below, so one that had survived Deactivate would have
    // confirmed by now.
    Frames(40.0);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(module->CallAppOpen);
    rig.As("ann", [&] { module->Activate({players}, SyncedTimerState(total, 0)); });
    // No frame has passed since Activate, so the strokes of the stopped run must be cleared by the
    // call itself.
    EXPECT_TRUE(module->ShownLines.empty());
    ASSERT_TRUE(rig.RunUntil([&] { return !module->IsAnimating; }, 40.0));
    EXPECT_EQ(done, 2);
}

TEST_F(MLScreens, ARedrawTakesNewerStrokesWithoutRepeatsAndAMissingDrawingEndsTheWait) {
    Store(100, 3, false);
    MLPresentationHooks hooks;
    hooks.roundManager = &rig.Rm("ann");
    int done = 0;
    hooks.sendDone = [&] { ++done; };
    hooks.showWaiting = [] {};
    auto* module = Make<MLPresentationModule>(hooks);
    // Drawing 100 grows while it is redrawn; drawing 555 never arrives.
    std::vector<MLRoundEndStatePlayer> players{{"bob", 3, 100, 3, 0.95f, false}, {"cat", 4, 555, 4, 0.95f, false}};
    rig.As("ann", [&] { module->Activate({players}, SyncedTimerState(60, 0)); });
    // Waiting for two of the three strokes makes sure the newer version arrives in the middle of
    // the redraw.
    ASSERT_TRUE(rig.RunUntil([&] { return module->ShownLines.size() == 2; }, 10.0));
    rig.As("ann", [&] {
        auto more = std::make_shared<VectorDrawingContainer>();
        more->DrawingId = 100;
        // This container holds only strokes 4 and 5, so the stored 1 to 3 must be kept and
        // extended.
        more->Mode = DrawingContainer::RecordMode::Append;
        for (int ident : {4, 5}) {
            LineInformation line;
            line.Ident = ident;
            line.Points = {{0.5f, 0.5f}, {0.6f, 0.6f}};
            more->MutableLines().push_back(line);
        }
        rig.Rm("ann").SyncController->Drawings().Upsert(more);
    });
    ASSERT_TRUE(rig.RunUntil([&] { return module->Gu533.ConfidenceShown; }, 10.0));
    std::vector<std::int32_t> shown;
    for (const auto& line : module->ShownLines) shown.push_back(line.Ident);
    // The order is compared too: strokes drawn again after the restart would show up as repeated
    // idents.
    EXPECT_EQ(shown, (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
    // The second drawing: nothing comes; after 7 s it is presented empty.
    ASSERT_TRUE(rig.RunUntil([&] { return module->PlayerOrder.EndingPlayers.size() == 1; }, 15.0));
    Frames(6.0);
    EXPECT_FALSE(module->Gu533.ConfidenceShown);
    // 6 s were still inside the wait of 7, so the verdict must appear within these next 3.
    ASSERT_TRUE(rig.RunUntil([&] { return module->Gu533.ConfidenceShown; }, 3.0));
    EXPECT_TRUE(module->ShownLines.empty());
    ASSERT_TRUE(rig.RunUntil([&] { return !module->IsAnimating; }, 15.0));
    EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace scrivora::ml_test
