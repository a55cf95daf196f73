// BR ML: battle royale, machine learning.
// The player tabs on the real ships: the Tab key opens the desktop overlay with the taken
// seats' bubbles (an empty seat's entry stays hidden), refuses and closes itself during the
// epic rounds or while a blocking object is active; on phones one row per player, a second
// registration of an id updating its row, a removed player greyed out; and the phone zoom.
#include <gtest/gtest.h>

#include "core/GlobalVars.h"
#include "match/tests/TestShortcuts.h"
#include "modes/ai/royale/ships/ShipMotion.h"
#include "modes/ai/royale/ships/tests/ShipsRig.h"

namespace scrivora {
namespace {

using ships_test::P;
using ships_test::ShipsRig;

// Runs the desktop overlay, the phone list and the phone zoom on a rig of ships, and checks the
// state a player would see. Desktop cases press Tab through a shortcuts object that fixture and
// rig share. Phone cases switch a global flag, which has to be set before the rig is built because
// the rig decides by it which tab exists. Expectations about motion depend on how many frames or
// seconds the rig has been advanced by then.
struct DesktopTab : ::testing::Test {
    std::shared_ptr<match_test::TestShortcuts> keys = std::make_shared<match_test::TestShortcuts>();
};

TEST_F(DesktopTab, TabShowsTheTakenSeatsBubbles) {
    ShipsRig rig{ShipsRig::NoMotion(), "me", keys.get()};
    BRMLTab& tab = *rig.ships.tab;
    // Own id "me" takes front seat 0 and "f" front seat 1, while "a" goes to the first seat of the
    // first back ship. Front seat 2 stays free and serves as the empty case.
    rig.Manager().ConfigureShips({P("me", 1), P("f", 1), {"a", "<i>Ann</i>", "c", 2}}, 1);
    keys->Press(platform::KeyCode::Tab);
    EXPECT_TRUE(tab.Toggled);
    EXPECT_TRUE(tab.UI->ActiveSelf());
    EXPECT_EQ(rig.menuSounds, (std::vector<std::string>{"click"}));
    BRMLTabEntry& even = *rig.Front(0).TabEntry.Get();
    BRMLTabEntry& odd = *rig.Front(1).TabEntry.Get();
    BRMLTabEntry& empty = *rig.Front(2).TabEntry.Get();
    BRMLTabEntry& back = *rig.Back(0, 0).TabEntry.Get();
    EXPECT_TRUE(even.IsShown);
    // The bubble follows the parity of the seat index: seat 0 is even and uses the upper one, seat
    // 1 is odd and uses the lower one.
    EXPECT_TRUE(even.UpperBubb->ActiveSelf());
    EXPECT_FALSE(even.LowerBubb->ActiveSelf());
    EXPECT_TRUE(odd.LowerBubb->ActiveSelf());
    EXPECT_FALSE(empty.IsShown);
    EXPECT_TRUE(back.IsShown);
    // The nick was given with italics markup, so this also checks that the markup is gone from the
    // displayed text.
    EXPECT_EQ(back.Nicks[0]->Text(), "Ann");
    EXPECT_EQ(odd.Nicks[0]->Text(), "nick-f");
    EXPECT_TRUE(even.canvas->OverrideSorting());
    rig.Seconds(0.25);
    EXPECT_EQ(platform::RectTransform::Of(even.MyLine()->Object()).SizeDelta(), even.MyLine()->Full);

    keys->Press(platform::KeyCode::Tab);
    EXPECT_FALSE(tab.Toggled);
    EXPECT_FALSE(even.IsShown);
    EXPECT_FALSE(even.UpperBubb->ActiveSelf());
    EXPECT_FALSE(even.canvas->OverrideSorting());
    // The list is compared whole, so a repeated or additional sound would fail the test as well.
    EXPECT_EQ(rig.menuSounds, (std::vector<std::string>{"click", "back"}));
}

TEST_F(DesktopTab, EpicRoundsAndBlockingObjectsCloseAndRefuseTheOverlay) {
    ShipsRig rig{ShipsRig::NoMotion(), "me", keys.get()};
    bool epic = false;
    // The lambda holds a reference, so changing the local flag later changes the service's answer
    // without rebuilding anything.
    rig.services->isEpic = [&epic] { return epic; };
    BRMLTab& tab = *rig.ships.tab;
    platform::SceneObject* dialog = platform::SceneObject::Create(rig.scene.runtime, "Dialog", rig.root);
    dialog->SetActive(false);
    tab.ObjectsThatNeedToBeInactive.emplace_back(dialog);

    keys->Press(platform::KeyCode::Tab);
    EXPECT_TRUE(tab.Toggled);
    epic = true;
    // No key is pressed here: the open overlay has to notice the epic round by itself within one
    // frame. The press that follows checks the other half, that it cannot be opened again.
    rig.Frames(1);
    EXPECT_FALSE(tab.Toggled);
    keys->Press(platform::KeyCode::Tab);
    EXPECT_FALSE(tab.Toggled);

    // Opening works again once the round is over, which shows that the refusal leaves nothing
    // behind and that the dialog alone causes the next closing.
    epic = false;
    keys->Press(platform::KeyCode::Tab);
    EXPECT_TRUE(tab.Toggled);
    dialog->SetActive(true);
    rig.Frames(1);
    EXPECT_FALSE(tab.Toggled);
    EXPECT_FALSE(tab.UI->ActiveSelf());
    keys->Press(platform::KeyCode::Tab);
    EXPECT_FALSE(tab.Toggled);
}

struct PhoneTab : ::testing::Test {
    PhoneTab() { GlobalVars::SetIsMobile(true); }
    // The flag outlives the test, so it is reset here; otherwise later desktop tests in the same
    // process would run as a phone.
    ~PhoneTab() override { GlobalVars::SetIsMobile(false); }
};

TEST_F(PhoneTab, OneRowPerPlayerAndRemovedPlayersGreyedOut) {
    ShipsRig rig;
    ASSERT_EQ(rig.ships.tab, nullptr);
    BRMLTab_M& tab = *rig.ships.tabM;
    rig.Manager().ConfigureShips({P("me", 1), P("f", 1), P("a", 2)}, 1);
    EXPECT_EQ(tab.RowCount(), 3u);
    // "me" is the rig's own player and gets the own background; the other player's row gets the
    // other one.
    EXPECT_EQ(tab.RowOf("me")->BG->GetSprite(), tab.RowOf("me")->OwnBG);
    EXPECT_EQ(tab.RowOf("f")->BG->GetSprite(), tab.RowOf("f")->OtherBG);

    // The count stays at 3 because the id already has a row; its nick is replaced, again without
    // markup.
    tab.Register("f", "char-f", "<b>Fred</b>");
    EXPECT_EQ(tab.RowCount(), 3u);
    EXPECT_EQ(tab.RowOf("f")->Nick->Text(), "Fred");

    // The row outlives the removal: it is still found by id and keeps its nick, with the grey head
    // in place of the coloured one.
    rig.Manager().RemovePlayers({"f"});
    BRMLTabEntry_M& row = *tab.RowOf("f");
    EXPECT_EQ(row.Nick->Text(), "Fred");
    EXPECT_FALSE(row.ColorHead->Object().ActiveSelf());
    EXPECT_TRUE(row.GSHead->Object().ActiveSelf());
    EXPECT_TRUE(row.EnableOnDC->ActiveSelf());
    EXPECT_EQ(row.BG->GetSprite(), row.DCBG);
    EXPECT_EQ(row.BG->color, (platform::Color{1, 1, 1, 0.35f}));
    EXPECT_TRUE(tab.RowOf("a")->ColorHead->Object().ActiveSelf());
    // Phones have no wire connection.
    rig.ships.back[0]->Connect();
    EXPECT_FALSE(rig.ships.back[0]->DataWire()->ActiveSelf());
}

TEST_F(PhoneTab, TheZoomOpensOnceAndInAndOutDoNothingTwice) {
    ShipsRig rig;
    ScaleShips_M& zoom = *rig.ships.zoom;
    auto& ships = *zoom.Ships.Get();
    EXPECT_FALSE(zoom.UI->ActiveSelf());
    rig.Seconds(1);
    zoom.Out();  // the opening has not finished: nothing
    // The clock is now at 3.5 s: the scale has begun to grow, but IsZoomedIn stays false until the
    // opening ends, which happens before 5.1 s.
    rig.Seconds(2.5);
    EXPECT_FALSE(zoom.IsZoomedIn);
    EXPECT_GT(ships.LocalScale().x, 1.0f);
    rig.Seconds(1.6);
    EXPECT_TRUE(zoom.IsZoomedIn);
    EXPECT_TRUE(zoom.UI->ActiveSelf());
    EXPECT_EQ(ships.LocalScale(), zoom.TargetScale);
    EXPECT_EQ(ships.LocalPosition(), zoom.TargetPos);

    zoom.In();  // already in
    rig.Frames(2);
    EXPECT_EQ(ships.LocalScale(), zoom.TargetScale);
    zoom.Out();
    // The second call comes while the first is under way or done and must not disturb it; the
    // ships still end exactly at their original scale and place.
    zoom.Out();
    rig.Seconds(2.1);
    EXPECT_FALSE(zoom.IsZoomedIn);
    EXPECT_EQ(ships.LocalScale(), zoom.OrigScale);
    EXPECT_EQ(ships.LocalPosition(), zoom.OrigPos);
    zoom.In();
    rig.Seconds(1);
    // Unlike during the opening, the flag is already true while the scale is still between 1 and
    // its target.
    EXPECT_TRUE(zoom.IsZoomedIn);
    EXPECT_GT(ships.LocalScale().x, 1.0f);
    EXPECT_LT(ships.LocalScale().x, zoom.TargetScale.x);
}

}  // namespace
}  // namespace scrivora
