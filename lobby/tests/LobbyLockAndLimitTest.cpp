// The host's player limit and lock widgets on one client: the stored limit's clamp, the
// limit text, a client following the host's record read-only, a promoted host applying
// its own limit, the phone's cancel, and the lock's buttons and phone panels.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lobby/settings/LobbyLockAndLimit.h"
#include "lobby/sync/LobbyPlayerLimit.h"
#include "lobby/tests/LobbySyncTestSupport.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "testsupport/platform/SteppedRuntime.h"

namespace scrivora {
namespace {

using lobby_test::FakeMatchLink;

// Sets up a lobby hosted by the local player, "me". Widgets go on root, are bound to party and act
// on the shared GameSpec. A test steps frames and then reads the record, the store and the
// heartbeat count.
class LobbyLockAndLimitTest : public ::testing::Test {
protected:
    void SetUp() override {
        lobby_test::StartHostedLobby(link, sync, party);
        party.forceHeartbeat = [this] { ++heartbeats; };
        services = {&store, &state, nullptr, false};
        root = platform::SceneObject::Create("Root");
    }
    // Detaches the controller while it and the party are both still alive.
    void TearDown() override { party.SetLobbySync(nullptr); }

    // The slider gets its range before the widget gets the slider, so the widget cannot take the
    // setup for a change of the limit.
    LobbyPlayerLimit* DesktopLimit() {
        auto* limit = root->AddComponent<LobbyPlayerLimit>(services);
        limit->BindLobby(&party);
        limit->LimitText = platform::SceneObject::Create("Text", root)->AddComponent<platform::Label>();
        auto* slider = platform::SceneObject::Create("Slider", root)->AddComponent<platform::Slider>();
        slider->SetMinValue(4);
        slider->SetMaxValue(16);
        slider->SetWholeNumbers(true);
        limit->Slider = slider;
        return limit;
    }
    // Changes only who the link names as host. Widgets are expected to pick up the new role on the
    // next frame, so tests step one before checking.
    void BecomeClientOf(const std::string& host) { link->hostId = host; }
    GameSpec& Spec() { return *sync->GameSpec; }

    testsupport::SteppedRuntime frames;
    std::shared_ptr<FakeMatchLink> link;
    std::unique_ptr<LobbySyncController> sync;
    LobbyPartyContext party;
    platform::MemoryKeyValueStore store;
    LobbyLimitState state;
    LobbyLockAndLimitServices services;
    platform::SceneObject* root = nullptr;
    int heartbeats = 0;
};

TEST_F(LobbyLockAndLimitTest, StoredLimitIsClampedWhenRead) {
    // 2 and 40 lie outside the range, 4 and 16 are its ends and must pass unchanged.
    for (auto [stored, read] : std::vector<std::pair<int, int>>{{2, 4}, {4, 4}, {9, 9}, {16, 16}, {40, 16}}) {
        store.SetInt("lobbylimit", stored);
        EXPECT_EQ(LobbyPlayerLimitSetting::Read(store), read) << stored;
        EXPECT_EQ(store.GetInt("lobbylimit"), stored);  // the read does not write
    }
    store.DeleteKey("lobbylimit");
    EXPECT_EQ(LobbyPlayerLimitSetting::Read(store), 16);
}

TEST_F(LobbyLockAndLimitTest, HostAppliesItsStoredLimitOnItsFirstFrameAndShowsTheRange) {
    store.SetInt("lobbylimit", 12);
    auto* limit = DesktopLimit();
    // Taken before the frame, because the first frame is the one that sends the record.
    const std::size_t sent = link->sent.size();
    frames.Frame();
    EXPECT_EQ(Spec().PlayerLimit, 12);
    EXPECT_GT(link->sent.size(), sent);  // distributed
    // Applying the stored limit also moves the slider to 12, and that must not count as a second
    // change.
    EXPECT_EQ(heartbeats, 1);
    EXPECT_EQ(limit->Slider->Value(), 12);
    EXPECT_TRUE(limit->Slider->Interactable());
    EXPECT_EQ(limit->LimitText->Text(), "4-<b><size=48>12</size></b>");
    // The lobby drawing's minimum of 17 shows the limit alone.
    limit->SetMin(17);
    EXPECT_EQ(limit->LimitText->Text(), "<b><size=48>12</size></b>");
    limit->SetMin(4);
    // Setting the slider as host stores the limit, writes it to the record and forces a heartbeat.
    // The total of 2 also shows that the two SetMin calls forced none.
    limit->Slider->SetValue(16);
    EXPECT_EQ(limit->LimitText->Text(), "4-<b><size=48>16</size></b>");
    EXPECT_EQ(store.GetInt("lobbylimit"), 16);
    EXPECT_EQ(Spec().PlayerLimit, 16);
    EXPECT_EQ(heartbeats, 2);
}

// Follows one widget through client, host, client and host again, with a stored limit of 6 that
// differs from each limit the other host sets.
TEST_F(LobbyLockAndLimitTest, ClientFollowsTheHostAndAPromotedHostAppliesItsOwnLimit) {
    store.SetInt("lobbylimit", 6);
    BecomeClientOf("bob");
    Spec().PlayerLimit = 9;
    auto* limit = DesktopLimit();
    frames.Frame();
    EXPECT_EQ(limit->LimitText->Text(), "4-<b><size=48>9</size></b>");
    EXPECT_FALSE(limit->Slider->Interactable());
    // The record keeps the host's 9 and the store keeps 6, so the refusal covers both places.
    limit->Slider->SetValue(14);  // a client's slider changes nothing
    EXPECT_EQ(Spec().PlayerLimit, 9);
    EXPECT_EQ(store.GetInt("lobbylimit"), 6);
    Spec().PlayerLimit = 11;  // the host's next record
    frames.Frame();
    EXPECT_EQ(limit->LimitText->Text(), "4-<b><size=48>11</size></b>");
    EXPECT_EQ(heartbeats, 0);

    BecomeClientOf("me");  // promoted
    frames.Frame();
    // The promoted player's own 6 replaces the 11 inherited from the previous host.
    EXPECT_EQ(Spec().PlayerLimit, 6);
    EXPECT_EQ(heartbeats, 1);
    EXPECT_TRUE(limit->Slider->Interactable());
    EXPECT_EQ(limit->LimitText->Text(), "4-<b><size=48>6</size></b>");
    // Demoted and promoted again: the limit is applied once more.
    BecomeClientOf("bob");
    frames.Frame();
    // Losing the host role clears this flag, which is what lets the next promotion apply the
    // stored limit again.
    EXPECT_FALSE(limit->HasSetSlider());
    // Set away from 6 so that the final check can pass only if the limit really is applied a
    // second time.
    Spec().PlayerLimit = 15;
    BecomeClientOf("me");
    frames.Frame();
    EXPECT_EQ(Spec().PlayerLimit, 6);
}

// The popup counts from the lowest limit, so an item is the limit minus 4: item 12 is 16, item 3
// is 7 and item 2 is 6.
TEST_F(LobbyLockAndLimitTest, PhoneLimitCancelReturnsToTheStoredLimit) {
    services.isMobile = true;
    store.SetInt("lobbylimit", 7);
    auto* limit = root->AddComponent<LobbyPlayerLimit_M>(services);
    limit->BindLobby(&party);
    limit->PopupSelector = root->AddComponent<LobbyChoicePopup>();
    limit->LimitTextReadonly = platform::SceneObject::Create("Text", root)->AddComponent<platform::Label>();
    frames.Frame();
    // Kept as designed: the phone widget starts at the full limit.
    EXPECT_EQ(store.GetInt("lobbylimit"), 16);
    EXPECT_EQ(limit->PopupSelector->SingleItem(), 12);
    EXPECT_EQ(Spec().PlayerLimit, 16);
    EXPECT_EQ(limit->LimitTextReadonly->Text(), "16");
    // Choosing an item only makes a draft that NewLimit reads. Cancel returns to item 12, the
    // limit now stored, and Ok writes the draft to both the record and the store.
    limit->PopupSelector->SetValue(3);
    EXPECT_EQ(limit->NewLimit(), 7);
    limit->Cancel();
    EXPECT_EQ(limit->PopupSelector->SingleItem(), 12);
    EXPECT_EQ(Spec().PlayerLimit, 16);
    limit->PopupSelector->SetValue(2);
    limit->Ok();
    EXPECT_EQ(Spec().PlayerLimit, 6);
    EXPECT_EQ(store.GetInt("lobbylimit"), 6);
}

// The visible button names the current state and pressing it leaves that state: Public is shown
// while the lobby is open, and a press locks it.
TEST_F(LobbyLockAndLimitTest, LockButtonsNameTheStateAndOnlyTheHostFlipsIt) {
    auto* lock = root->AddComponent<LockLobby>();
    lock->BindLobby(&party);
    lock->PrivateLobby = platform::SceneObject::Create("Private", root)->AddComponent<platform::Button>();
    lock->PublicLobby = platform::SceneObject::Create("Public", root)->AddComponent<platform::Button>();
    frames.Frame();
    EXPECT_TRUE(lock->PublicLobby->Object().ActiveSelf());
    EXPECT_FALSE(lock->PrivateLobby->Object().ActiveSelf());
    const std::size_t sent = link->sent.size();
    lock->PublicLobby->Press();
    EXPECT_TRUE(Spec().IsLobbyLocked);
    EXPECT_GT(link->sent.size(), sent);
    EXPECT_EQ(heartbeats, 1);
    frames.Frame();
    EXPECT_TRUE(lock->PrivateLobby->Object().ActiveSelf());
    EXPECT_FALSE(lock->PublicLobby->Object().ActiveSelf());

    BecomeClientOf("bob");
    frames.Frame();
    EXPECT_FALSE(lock->PrivateLobby->Interactable());
    // Calls the toggle directly, past the disabled button, so the host check has to sit in the
    // method as well.
    lock->ToggleLockLobby();
    EXPECT_TRUE(Spec().IsLobbyLocked);
    EXPECT_EQ(heartbeats, 1);
}

// Opt1 stands for private and Opt2 for public, so an unlocked lobby starts on Opt2.
TEST_F(LobbyLockAndLimitTest, PhoneLockShowsPanelsByRoleAndConfirmsWithOk) {
    const UiKitContext kit;
    auto* lock = root->AddComponent<LockLobby_M>();
    lock->BindLobby(&party);
    lock->LobbyVisibilitySetter = root->AddComponent<TwoOptionToggle>(kit);
    auto make = [&](const char* name) { return platform::SceneObject::Create(name, root); };
    lock->ReadOnlyLobbyDetails = make("ReadOnly");
    lock->EditableLobbyDetails = make("Editable");
    lock->PrivateObj = make("Private");
    lock->PublicObj = make("Public");
    lock->PrivateObjAll = make("PrivateAll");
    lock->PublicObjAll = make("PublicAll");
    lock->CancelButton = make("Cancel");
    frames.Frame();
    EXPECT_TRUE(lock->EditableLobbyDetails->ActiveSelf());
    EXPECT_FALSE(lock->ReadOnlyLobbyDetails->ActiveSelf());
    EXPECT_EQ(lock->LobbyVisibilitySetter->State, TwoOptionToggleState::Opt2);
    // Moves the toggle only: NewLock reports the choice while the record stays unlocked, and
    // Cancel sets the toggle back from the record.
    lock->LobbyVisibilitySetter->SetOpt1(true);
    EXPECT_TRUE(lock->NewLock());
    lock->Cancel();
    EXPECT_EQ(lock->LobbyVisibilitySetter->State, TwoOptionToggleState::Opt2);
    EXPECT_FALSE(Spec().IsLobbyLocked);
    // Like the toggle, this only prepares the choice, and Ok commits it. The single heartbeat over
    // the whole test means that Cancel sent none.
    lock->LockLobby(true);
    lock->Ok();
    EXPECT_TRUE(Spec().IsLobbyLocked);
    EXPECT_EQ(heartbeats, 1);
    frames.Frame();
    EXPECT_TRUE(lock->PrivateObjAll->ActiveSelf());
    EXPECT_FALSE(lock->PublicObjAll->ActiveSelf());
    // As a client the player gets the read-only panel without the cancel button, and it still has
    // to show the lock that was set as host.
    BecomeClientOf("bob");
    frames.Frame();
    EXPECT_TRUE(lock->ReadOnlyLobbyDetails->ActiveSelf());
    EXPECT_FALSE(lock->CancelButton->ActiveSelf());
    EXPECT_TRUE(lock->PrivateObj->ActiveSelf());
    EXPECT_FALSE(lock->PublicObj->ActiveSelf());
}

}  // namespace
}  // namespace scrivora
