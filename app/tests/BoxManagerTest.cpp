// The dialog manager read through the UI model: which box a text opens, the info box's
// repeat rule, the canvas orders, the reveal delay and the cached boxes.
#include <gtest/gtest.h>

#include "app/tests/DialogTestRig.h"

namespace scrivora {
namespace {

using testing::DialogRig;
using testing::DialogRigOptions;

// Game modes by their wire numbers (the match's enumeration cannot be included beside the
// text layer's).
const GameMode kSync = static_cast<GameMode>(1);
const GameMode kML = static_cast<GameMode>(2);

DialogRigOptions Phone(bool portrait = false) {
    DialogRigOptions o;
    o.mobile = true;
    o.portrait = portrait;
    return o;
}

TEST(BoxManager, LongVariantStartsAboveFiftyCharacters) {
    DialogRig rig;
    // Exactly 50 characters still take the short box and 51 the long one. The third text is one
    // four-byte character plus 49 letters: 50 characters, yet 51 UTF-16 units, so a count by whole
    // characters would wrongly keep it short.
    rig.manager->ShowInfoBox(std::string(50, 'a'));
    rig.manager->ShowInfoBox(std::string(51, 'b'));
    // 50 letters of a four-byte character count as 100 units: long.
    rig.manager->ShowInfoBox("\xF0\x9F\x98\x80" + std::string(49, 'c'));
    auto boxes = rig.VariableBoxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0]->Name(), "InfoBox");
    EXPECT_EQ(boxes[1]->Name(), "LongInfoBox");
    EXPECT_EQ(boxes[2]->Name(), "LongInfoBox");
    EXPECT_EQ(boxes[1]->GetComponent<InfoBox>()->Message->Text(), std::string(51, 'b'));

    rig.manager->ShowPromptBox(std::string(51, 'p'), {});
    EXPECT_EQ(rig.VariableBoxes().back()->Name(), "LongPromptBox");
}

TEST(BoxManager, SameInfoTextOpensOnceUntilClosedOrForced) {
    DialogRig rig;
    rig.manager->ShowInfoBox("Lost connection");
    rig.manager->ShowInfoBox("Lost connection");
    ASSERT_EQ(rig.VariableBoxes().size(), 1u);
    // The second argument forces a box although the same text is still open, so two equal boxes
    // now exist side by side.
    rig.manager->ShowInfoBox("Lost connection", true);
    EXPECT_EQ(rig.VariableBoxes().size(), 2u);

    rig.VariableBoxes()[0]->GetComponent<InfoBox>()->CancelClick();
    rig.Frame();
    ASSERT_EQ(rig.VariableBoxes().size(), 1u);
    // The forced box with this very text is still open here. Closing the other one was enough to
    // let the text open again, so the repeat rule does not look for equal texts among the open
    // boxes.
    rig.manager->ShowInfoBox("Lost connection");
    EXPECT_EQ(rig.VariableBoxes().size(), 2u);
    // The list covers the whole test, so the cancel click is the one sound recorded and opening a
    // box adds none.
    EXPECT_EQ(rig.sounds, std::vector<std::string>{"click"});
}

TEST(BoxManager, OrdersGrowPerPriorityAndHighLiesAbove) {
    DialogRig rig;
    // HighPrio gives the order that the next high box will take, so it has to be read before that
    // box is shown.
    const int high = rig.manager->HighPrio();  // the cached boxes took 15000 upward
    rig.manager->ShowInfoBox("one");
    rig.manager->ShowInfoBox("two");
    rig.manager->ShowPromptBox("high", {}, {}, std::nullopt, MsgPriority::HighPriority);
    rig.manager->ShowInfoBox("three");
    auto boxes = rig.VariableBoxes();
    ASSERT_EQ(boxes.size(), 4u);
    // Low boxes count up from 1000. The high box opened between the second and third of them uses
    // its own counter, so the third low box gets 1002 and not 1003.
    EXPECT_EQ(DialogRig::Order(*boxes[0]->GetComponent<InfoBox>()), 1000);
    EXPECT_EQ(DialogRig::Order(*boxes[1]->GetComponent<InfoBox>()), 1001);
    EXPECT_EQ(DialogRig::Order(*boxes[2]->GetComponent<PromptCancelOkayBox>()), high);
    EXPECT_EQ(DialogRig::Order(*boxes[3]->GetComponent<InfoBox>()), 1002);
    EXPECT_EQ(boxes[3]->Parent()->Name(), "Canvas [LowPriority, 1002]");
}

TEST(BoxManager, NewBoxShowsOneFramePlusFiftyMillisecondsLater) {
    DialogRig rig;
    rig.manager->ShowInfoBox("hello");
    InfoBox* box = rig.Last<InfoBox>();
    EXPECT_FALSE(BoxManager::IsShown(*box));
    // The first frame only ends the one-frame wait, then the 50 ms start. After the second frame
    // 20 ms of them have passed, after the third 40 ms and after the fourth 60 ms, so the box
    // appears on the fourth.
    rig.Frame(0.02);  // the frame after the call
    rig.Frame(0.02);
    EXPECT_FALSE(BoxManager::IsShown(*box));
    rig.Frame(0.02);
    rig.Frame(0.02);
    EXPECT_TRUE(BoxManager::IsShown(*box));
}

TEST(BoxManager, ReshownCachedBoxLiesAboveEarlierBox) {
    DialogRig rig;
    rig.manager->ShowInfoBox("before");
    rig.manager->ShowConfirmLeaveBox("Leave?", {}, {});
    EXPECT_GT(DialogRig::Order(*rig.manager->CachedConfirmLeaveBoxShort), DialogRig::Order(*rig.Last<InfoBox>()));
    // No frame has run since the call: a cached box shows at once, without the reveal delay of a
    // new box.
    EXPECT_TRUE(BoxManager::IsShown(*rig.manager->CachedConfirmLeaveBoxShort));
    const int first = DialogRig::Order(*rig.manager->CachedConfirmLeaveBoxShort);
    rig.manager->ShowInfoBox("after");
    rig.manager->CachedConfirmLeaveBoxShort->CancelClick();  // hides, does not destroy
    EXPECT_FALSE(BoxManager::IsShown(*rig.manager->CachedConfirmLeaveBoxShort));
    rig.manager->ShowConfirmLeaveBox({}, {}, {});
    EXPECT_GT(DialogRig::Order(*rig.manager->CachedConfirmLeaveBoxShort), DialogRig::Order(*rig.Last<InfoBox>()));
    // Low info boxes count from 1000 and cached boxes from 15000, so the comparison with the info
    // box would hold even for a stale order. Only this check proves that showing a cached box
    // again gives it a fresh, higher order.
    EXPECT_GT(DialogRig::Order(*rig.manager->CachedConfirmLeaveBoxShort), first);
}

TEST(BoxManager, PausedMatchHidesNewBoxesButNotCachedOnes) {
    DialogRig rig;
    // The reveal delay runs on scaled time, so at scale 0 it stands still: even 30 frames do not
    // reveal the new box, and it appears soon after the scale returns to 1.
    rig.scene.runtime.SetTimeScale(0);
    rig.manager->ShowInfoBox("during pause");
    InfoBox* box = rig.Last<InfoBox>();
    rig.manager->ShowLeaveBox({}, {}, kSync);
    EXPECT_TRUE(BoxManager::IsShown(*rig.manager->CachedLeaveGameBox));
    rig.Frames(30);
    EXPECT_FALSE(BoxManager::IsShown(*box));
    rig.scene.runtime.SetTimeScale(1);
    rig.Frames(5);
    EXPECT_TRUE(BoxManager::IsShown(*box));
}

TEST(BoxManager, ClosedCanvasesAreSweptByTheNextNewBox) {
    DialogRig rig;
    rig.manager->ShowInfoBox("a");
    rig.Last<InfoBox>()->CancelClick();
    rig.Frame();
    EXPECT_EQ(rig.manager->VariableCanvasContainer()->ChildCount(), 1u);  // the empty canvas stays
    // Opening b removes the empty canvas left by a and adds its own, so the count stays at 1 where
    // an unswept container would hold 2. The frame afterwards lets the removal take effect before
    // counting.
    rig.manager->ShowInfoBox("b");
    rig.Frame();
    EXPECT_EQ(rig.manager->VariableCanvasContainer()->ChildCount(), 1u);
}

TEST(BoxManager, PhoneLeaveBoxForMLIsTheRobotVariant) {
    {
        // The inner block ends the phone rig before the desktop one is built, so the two never
        // exist together.
        DialogRig rig(Phone());
        ASSERT_NE(rig.manager->CachedReturnLeaveBoxRobot, nullptr);
        rig.manager->ShowLeaveBox({}, {}, kML);
        EXPECT_TRUE(BoxManager::IsShown(*rig.manager->CachedReturnLeaveBoxRobot));
        EXPECT_FALSE(BoxManager::IsShown(*rig.manager->CachedLeaveGameBox));
    }
    DialogRig desktop;
    // The robot box is built for the phone only. On the desktop the pointer is null, and the same
    // mode falls back to the ordinary leave box.
    EXPECT_EQ(desktop.manager->CachedReturnLeaveBoxRobot, nullptr);
    desktop.manager->ShowLeaveBox({}, {}, kML);
    EXPECT_TRUE(BoxManager::IsShown(*desktop.manager->CachedLeaveGameBox));
}

}  // namespace
}  // namespace scrivora

namespace scrivora {
namespace {

TEST(BoxManagerHooks, RelayNoticeAndDelayedLanguageRaise) {
    testing::DialogRig rig;
    rig.manager->ShowInfoBoxForKey("SysMaintenance5m");
    InfoBox* box = rig.Last<InfoBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Message->Text(), rig.loc->GetLoc(std::string_view("UIKey.SysMaintenance5m")));
    // An order of 15000 or more puts the notice in the high range, above ordinary info boxes,
    // which count from 1000.
    EXPECT_GE(testing::DialogRig::Order(*box), 15000);

    // The hook can outlive the manager it came from. Its result tells the caller whether the raise
    // was accepted, so it must notice the manager's end and not call into a destroyed object.
    auto hook = rig.manager->RaiseAgainHook();
    int raised = 0;
    EXPECT_TRUE(hook([&] { ++raised; }));
    // The action need not have run when the hook returns, so the count is read after three frames.
    // It must be exactly 1: accepted once, run once.
    rig.Frames(3);
    EXPECT_EQ(raised, 1);
    platform::SceneObject::Destroy(&rig.manager->Object());
    rig.Frame();
    EXPECT_FALSE(hook([&] { ++raised; }));  // a destroyed manager raises no more
}

}  // namespace
}  // namespace scrivora
