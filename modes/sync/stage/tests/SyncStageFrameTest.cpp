// The curtain, the word sign and the turn-order strip, and the stage pieces' published
// instances.
#include <gtest/gtest.h>

#include "modes/sync/SyncModeMessages.h"
#include "modes/sync/stage/BigCurtain.h"
#include "modes/sync/stage/NeonSign.h"
#include "modes/sync/stage/Audience.h"
#include "modes/sync/stage/PlayerCellManager.h"
#include "modes/sync/stage/SyncStage.h"
#include "modes/sync/stage/SyncStageHooks.h"
#include "modes/sync/stage/Audience_M.h"
#include "core/GlobalVars.h"
#include "modes/sync/stage/tests/StageTestRig.h"
#include "platform/runtime/StepAwaitables.h"

namespace scrivora::stage_test {
namespace {

// Follows one curtain through opening and closing. Repeated calls must have no effect, and the
// shadow leaves at once on opening but returns only after a delay on closing.
TEST(SyncStageCurtain, OpensAndClosesWithSoundAndShadow) {
    StageRig rig;
    BigCurtain& curtain = BigCurtain::Build(*rig.root, rig.services);
    // Gives the waits below a known fade: 0.4 s on opening, and 0.3 s of delay plus 0.4 s on
    // closing.
    curtain.ShadowDuration = 0.4f;
    rig.Frames(1);
    EXPECT_FALSE(curtain.IsOpen());
    curtain.CloseCurtain();  // already closed: nothing
    EXPECT_TRUE(rig.sounds.empty());

    curtain.OpenCurtain();
    EXPECT_TRUE(curtain.IsOpen());
    // The rig cuts each volume to three characters, so "0.3" would also stand for 0.35.
    EXPECT_EQ(rig.sounds, (std::vector<std::string>{"curtain_open@0.3"}));
    EXPECT_EQ(curtain.RightCurtain->CurrentAnimationName(), BigCurtain::OPEN_CURTAIN_ANIM);
    rig.Frames(1);
    EXPECT_LT(curtain.Shadow->alpha, 1.0f) << "the shadow fades out at once";
    // If this were obeyed, alpha would jump to 1. With no fade running, the same method does act
    // at once, as the last lines of the test show.
    curtain.EnsureShadowVisibility(true);  // ignored while the fade runs
    EXPECT_LT(curtain.Shadow->alpha, 1.0f);
    rig.Seconds(0.4);
    EXPECT_EQ(curtain.Shadow->alpha, 0.0f);
    EXPECT_FALSE(curtain.ShadowFadeRunning());
    curtain.OpenCurtain();
    EXPECT_EQ(rig.sounds.size(), 1u) << "opening an open curtain does nothing";

    curtain.CloseCurtain();
    EXPECT_EQ(rig.sounds.back(), "curtain_close@0.3");
    // Counted from the close, 0.28 s lies inside the delay, 0.38 s is 0.08 s into the fade, and
    // 0.78 s is past its end at 0.3 + 0.4 = 0.7 s.
    rig.Seconds(0.28);
    EXPECT_EQ(curtain.Shadow->alpha, 0.0f) << "the shadow waits 0.3 s";
    rig.Seconds(0.1);
    EXPECT_GT(curtain.Shadow->alpha, 0.0f);
    rig.Seconds(0.4);
    EXPECT_EQ(curtain.Shadow->alpha, 1.0f);
    curtain.EnsureShadowVisibility(false);
    EXPECT_EQ(curtain.Shadow->alpha, 0.0f);
}

TEST(SyncStageCurtain, AsyncOpenEndsWithTheRightHalf) {
    StageRig rig;
    BigCurtain& curtain = BigCurtain::Build(*rig.root, rig.services);
    // A bare component that only runs the step, so the curtain is awaited from outside, as a
    // caller would do it.
    struct Host final : platform::Component {};
    auto* waiter = platform::SceneObject::Create("Waiter", rig.root)->AddComponent<Host>();
    bool done = false;
    // The lambda takes what it needs as parameters instead of capturing it: a coroutine keeps its
    // parameters in its own frame, while captures stay in the lambda object. The references must
    // stay valid until the step ends, which happens within this test.
    auto step = [](BigCurtain& c, bool& flag) -> platform::TimedStep {
        co_await c.OpenCurtainAsync();
        flag = true;
    };
    waiter->StartStep(step(curtain, done));
    // The curtain counts as open from the start of the animation; only the awaiting step has to
    // wait for its end.
    EXPECT_TRUE(curtain.IsOpen());
    // Samples 0.1 s before the end of the animation and 0.05 s after it, so the flag has to follow
    // the animation's length.
    rig.Seconds(BigCurtain::kAnimationSeconds - 0.1);
    EXPECT_FALSE(done);
    rig.Seconds(0.15);
    EXPECT_TRUE(done);
    EXPECT_TRUE(rig.sounds.empty()) << "no sound";
}

TEST(SyncStageSign, PlaceholdersForTheWordShape) {
    // The en space U+2002 as UTF-8. It marks a gap between words, while plain spaces only separate
    // the placeholders.
    const std::string en = "\xE2\x80\x82";
    struct Case {
        std::uint8_t length;
        std::deque<std::uint8_t> spaces;
        std::string shown;
    };
    std::string twenty, twentyOne;
    // Up to 20 letters each one shows as "_"; from 21 on it shows as ".".
    for (int i = 0; i < 20; ++i) twenty += i == 0 ? "_" : " _";
    for (int i = 0; i < 21; ++i) twentyOne += i == 0 ? "." : " .";
    // The length counts letters only, while the positions count every character of the word. So 8
    // with {3} gives three marks, a gap and five marks, and {1, 3} gives groups of 1, 1 and 2. A
    // position past the end, such as 9 for two letters, still adds its gap at the end.
    for (const Case& c :
         {Case{1, {}, "_ (1)"}, Case{20, {}, twenty + " (20)"}, Case{21, {}, twentyOne + " (21)"},
          Case{8, {3}, "_ _ _ " + en + "_ _ _ _ _ (8)"}, Case{4, {1, 3}, "_ " + en + "_ " + en + "_ _ (4)"},
          Case{0, {}, " (0)"}, Case{2, {9}, "_ _ " + en + " (2)"}}) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(NeonSign::Placeholders(c.length, c.spaces), c.shown);
    }
    // Ties the message to the sign: "ice cream" has to arrive as 8 letters with a space at index
    // 3.
    EXPECT_EQ(NeonSign::Placeholders(SyncModeMessages::WordInfo::Of("ice cream").Count,
                                     SyncModeMessages::WordInfo::Of("ice cream").Positions),
              "_ _ _ " + en + "_ _ _ _ _ (8)");
}

// Takes the sign through its looks in turn and compares the list of sounds once at the end, so an
// extra or missing sound in between shows up there.
TEST(SyncStageSign, LooksAndSounds) {
    StageRig rig;
    NeonSign& sign = NeonSign::Build(*rig.root, rig.services);
    rig.Frames(1);
    EXPECT_FALSE(sign.IsShown());
    sign.SetWordInfo(3, {});
    sign.SetNormal();
    EXPECT_TRUE(sign.IsShown());
    EXPECT_EQ(sign.ShownText(), "_ _ _ (3)");
    EXPECT_EQ(sign.BG->GetSprite(), sign.Normal);

    sign.SetCorrect();
    // Set after the look, to show that a new text replaces the placeholders and leaves the
    // background and colour as they are.
    sign.SetText("cat");
    EXPECT_EQ(sign.ShownText(), "cat");
    EXPECT_EQ(sign.BG->GetSprite(), sign.Correct);
    EXPECT_EQ(sign.Text->TargetText->color, sign.CorrectColor);
    sign.SetIncorrect();
    EXPECT_EQ(sign.BG->GetSprite(), sign.Incorrect);
    sign.SetPartialCorrect();
    // A partly correct guess shares the normal background, so here only its sound tells the two
    // apart.
    EXPECT_EQ(sign.BG->GetSprite(), sign.Normal);
    // SetNormal adds no entry: only the three results make a sound.
    EXPECT_EQ(rig.sounds,
              (std::vector<std::string>{"sync_sign_correct@0.5", "sync_sign_incorrect@0.5", "sync_sign_partial@0.5"}));
    // With rich text on, the tags would be applied and disappear from the word.
    sign.SetText("<b>x</b>");
    EXPECT_FALSE(sign.Text->TargetText->RichTextEnabled()) << "a word is shown as typed";
    sign.Hide();
    EXPECT_FALSE(sign.IsShown());
    EXPECT_EQ(sign.ShownText(), "");
}

// Overfills the strip, plays a turn change and then empties it, checking the cell list, the
// overflow text and the animation states along the way.
TEST(SyncStageStrip, OverflowAndTheTurnAnimations) {
    StageRig rig;
    PlayerCellManager& strip = PlayerCellManager::Build(*rig.root, {-620, 340}, rig.services);
    rig.Frames(1);
    EXPECT_FALSE(strip.TextCell->ActiveSelf());
    for (int i = 0; i < 16; ++i)
        strip.AddPlayer("p" + std::to_string(i), "Nick" + std::to_string(i), "c", {1, 0.8f, 0.6f, 1});
    // Hidden cells stay in PlayerCells, so the visible ones are counted by their active state. Of
    // 16 cells 14 show, which leaves the "+2".
    int shown = 0;
    for (auto& cell : strip.PlayerCells) shown += cell->Object().ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shown, 14);
    EXPECT_TRUE(strip.TextCell->ActiveSelf());
    EXPECT_EQ(strip.TextCellText->Text(), "+2");
    EXPECT_EQ(PlayerCellManager::Count(), 16);
    // The rig sets no characterName, so the character's id stands in its place in the object name.
    EXPECT_EQ(strip.PlayerCells[0]->Object().Name(), "[p0] Nick0 (c)");

    strip.StartRound();
    EXPECT_EQ(strip.PlayerCells[0]->PlayingState(), PlayerCell::kSmallToBig);
    rig.Seconds(3.05);
    EXPECT_EQ(strip.PlayerCells[0]->PlayingState(), PlayerCell::kNickDisappear) << "the name hides after 3 s";

    strip.NextPlayer();
    // The drawer's cell leaves the list only when its escape animation has ended, hence the wait.
    // Then p1 moves up to index 0 and grows as p0 did at the start, and 15 - 14 leaves "+1".
    rig.Seconds(PlayerCell::kBigEscapeSeconds + 0.05);
    EXPECT_EQ(PlayerCellManager::Count(), 15) << "the escape removes the drawer's cell";
    EXPECT_EQ(strip.PlayerCells[0]->Id, "p1");
    EXPECT_EQ(strip.PlayerCells[0]->PlayingState(), PlayerCell::kSmallToBig);
    EXPECT_EQ(strip.TextCellText->Text(), "+1");

    strip.RemovePlayer("p5");
    strip.RemovePlayer("nobody");
    EXPECT_EQ(PlayerCellManager::Count(), 14);
    // The frame lets the removed cells' objects leave the strip before its children are counted.
    strip.Reset();
    rig.Frames(1);
    EXPECT_EQ(PlayerCellManager::Count(), 0);
    EXPECT_EQ(strip.Object().ChildCount(), 1u) << "only the overflow cell is left";
    strip.StartRound();  // no cell: nothing
    strip.NextPlayer();
}

TEST(SyncStagePieces, InstancesAreWeakHandles) {
    StageRig rig;
    EXPECT_EQ(NeonSign::Instance(), nullptr);
    NeonSign& sign = NeonSign::Build(*rig.root, rig.services);
    BigCurtain& curtain = BigCurtain::Build(*rig.root, rig.services);
    PlayerCellManager& strip = PlayerCellManager::Build(*rig.root, {0, 0}, rig.services);
    Audience_Abstract& audience = Audience_Abstract::Build(*rig.root, rig.services);
    EXPECT_EQ(NeonSign::Instance(), &sign);
    EXPECT_EQ(BigCurtain::Instance(), &curtain);
    EXPECT_EQ(PlayerCellManager::Instance(), &strip);
    EXPECT_EQ(Audience_Abstract::Instance(), &audience);
    EXPECT_EQ(audience.MaxDeskCountWhenStreaming(), 13);
    // The frame after the two calls carries out the destruction; only then are the handles
    // expected to read as none.
    platform::SceneObject::Destroy(&sign.Object());
    platform::SceneObject::Destroy(&audience.Object());
    rig.Frames(1);
    EXPECT_EQ(NeonSign::Instance(), nullptr);
    EXPECT_EQ(Audience_Abstract::Instance(), nullptr);
    // Each piece type has its own published instance, so losing the sign and the audience leaves
    // the curtain's in place.
    EXPECT_EQ(BigCurtain::Instance(), &curtain);
}

}  // namespace
}  // namespace scrivora::stage_test

namespace scrivora::stage_test {
namespace {

TEST(SyncStagePieces, TheRoundManagersHooksReachTheStage) {
    SyncModeHooks hooks;
    // Installed once, before there is a stage. The hooks look the pieces up on each call, so the
    // same ones reach the stage that is built further down.
    InstallStageHooks(hooks);
    EXPECT_EQ(hooks.maxDeskCountWhenStreaming(), 16) << "no stage yet";
    hooks.markPlayerDisconnected("p1");  // no stage: skipped
    StageRig rig;
    Audience_Abstract& audience = Audience_Abstract::Build(*rig.root, rig.services);
    PlayerCellManager& strip = PlayerCellManager::Build(*rig.root, {0, 0}, rig.services);
    rig.Frames(1);
    audience.SetUpDesks(2, false);
    audience.SetPlayers({Player("p1"), Player("me", 0, true)});
    // A second player in the strip, so the count falls from 2 to 1 and shows that only the
    // leaver's cell went.
    strip.AddPlayer("p0", "a", "c", {1, 1, 1, 1});
    strip.AddPlayer("p1", "b", "c", {1, 1, 1, 1});
    EXPECT_EQ(hooks.maxDeskCountWhenStreaming(), 13);
    hooks.markPlayerDisconnected("p1");
    EXPECT_EQ(PlayerCellManager::Count(), 1);
    // Asked for after the disconnect: IsCorrect staying false shows that the hook reached the desk
    // as well as the strip.
    audience.SetCorrect("p1");
    rig.Frames(20);
    // SlotOf belongs to the desktop audience. A cast to a reference throws std::bad_cast if
    // another kind was built, instead of giving a null to read through.
    auto* desk = dynamic_cast<Audience&>(audience).SlotOf("p1");
    EXPECT_TRUE(desk->IsDisconnected);
    EXPECT_FALSE(desk->IsCorrect);
}

}  // namespace
}  // namespace scrivora::stage_test

namespace scrivora::stage_test {
namespace {

TEST(SyncStagePieces, TheWholeStageOnDesktopAndOnPhones) {
    for (bool phone : {false, true}) {
        SCOPED_TRACE(phone);
        // The flag is global and BuildSyncStage reads it, so it has to be set before the build and
        // put back at the end of each pass, or later tests would get the phone layout.
        GlobalVars::SetIsMobile(phone);
        StageRig rig;
        const SyncStagePieces pieces = BuildSyncStage(*rig.root, rig.services);
        rig.Frames(1);
        EXPECT_EQ(Audience_Abstract::Instance(), pieces.audience);
        // Audience_Abstract::Build picks the phone grid or the desks itself; the cast shows which
        // one came out.
        EXPECT_EQ(dynamic_cast<Audience_M*>(pieces.audience) != nullptr, phone);
        EXPECT_EQ(BigCurtain::Instance() != nullptr, !phone);
        EXPECT_EQ(PlayerCellManager::Instance() != nullptr, !phone);
        EXPECT_EQ(NeonSign::Instance(), pieces.sign);
        GlobalVars::SetIsMobile(false);
    }
}

// The phone curtain is built by the services' hook (here a fake standing in for the
// composition root's CurtainMover_M, recording the calls) on phones only, published, and
// passes the stage's calls on.
TEST(SyncStagePieces, ThePhoneCurtainComesFromTheServicesOnPhonesOnly) {
    for (bool phone : {false, true}) {
        SCOPED_TRACE(phone);
        GlobalVars::SetIsMobile(phone);
        StageRig rig;
        std::vector<std::string> calls;
        bool open = false;
        rig.services.buildPhoneCurtain = [&](platform::SceneObject& parent) {
            calls.push_back("build under " + parent.Name());
            // The controls copy `move` because it ends when the builder returns. `calls` and
            // `open`, which it refers to, live in the loop pass and are still there when the
            // controls are called.
            const auto move = [&](bool toOpen) {
                calls.push_back(toOpen ? "open" : "close");
                open = toOpen;
            };
            return PhoneCurtainControls{[move] { move(true); }, [move] { move(false); }, [&] { return open; }};
        };
        const SyncStagePieces pieces = BuildSyncStage(*rig.root, rig.services);
        rig.Frames(1);
        EXPECT_EQ(PhoneCurtain::Instance(), pieces.phoneCurtain);
        // Put back before the branch, since the desktop pass leaves through `continue` and a
        // failed ASSERT_NE returns from the test.
        GlobalVars::SetIsMobile(false);
        if (!phone) {
            EXPECT_EQ(pieces.phoneCurtain, nullptr);
            // The hook is set in this pass too, so an empty list shows that the desktop build
            // never calls it.
            EXPECT_TRUE(calls.empty());
            continue;
        }
        ASSERT_NE(pieces.phoneCurtain, nullptr);
        // The builder is handed the curtain's own object as parent, not the rig's "Root".
        EXPECT_EQ(calls, std::vector<std::string>{"build under PhoneCurtain"});
        EXPECT_FALSE(pieces.phoneCurtain->IsOpen());
        pieces.phoneCurtain->Open();
        EXPECT_TRUE(pieces.phoneCurtain->IsOpen());
        pieces.phoneCurtain->Close();
        EXPECT_EQ(calls.back(), "close");
        // No frame is stepped afterwards, so the handle has to read as none at once.
        platform::SceneObject::DestroyImmediate(&pieces.phoneCurtain->Object());
        EXPECT_EQ(PhoneCurtain::Instance(), nullptr) << "a destroyed curtain reads as none";
    }
    // Without the hook a phone stage has no curtain.
    GlobalVars::SetIsMobile(true);
    // A fresh rig leaves buildPhoneCurtain empty, so the build has to return null for the curtain
    // and publish nothing.
    StageRig rig;
    const SyncStagePieces pieces = BuildSyncStage(*rig.root, rig.services);
    GlobalVars::SetIsMobile(false);
    EXPECT_EQ(pieces.phoneCurtain, nullptr);
    EXPECT_EQ(PhoneCurtain::Instance(), nullptr);
}

}  // namespace
}  // namespace scrivora::stage_test
