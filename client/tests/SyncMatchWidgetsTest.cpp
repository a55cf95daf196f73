// The Sync match screen's bar on the client's wiring: the room code shows "----" until the
// match's settings carry one, then the code with a usable copy button (the copy plays its
// sound and fills the clipboard); the safety option hides the label; the menu button opens
// the local player's leave prompt.
#include <gtest/gtest.h>

#include "app/ClientApp.h"
#include "app/testswitches/ShownWidgets.h"
#include "client/SyncMatchWidgets.h"
#include "client/tests/ClientRig.h"
#include "drawing/factory/DrawingSortingLayers.h"
#include "lobby/sync/LobbyPartyContext.h"
#include "match/MatchContext.h"
#include "modes/sync/SyncRoundManager.h"
#include "modes/sync/screens/SyncMatchScene.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Label.h"
#include "testsupport/TempDir.h"
#include "testsupport/core/LogCapture.h"
#include "testsupport/match/BoundMatch.h"

namespace scrivora {
namespace {

TEST(SyncMatchWidgetsTest, TheBarShowsTheRoomCodeCopiesItAndOpensTheLeavePrompt) {
    DrawingSortingLayers::RegisterAll();
    testing::DeclareOnce();
    testsupport::ScopedLogCapture log;
    testsupport::TempDir root;
    LobbyPartyContext party;
    // The party context is made before the client: it reaches the match bound while the client runs.
    party.matchSync = []() -> SyncController* {
        MatchContext* match = testsupport::CurrentMatch();
        auto* rm = match != nullptr ? dynamic_cast<SyncRoundManager*>(match->Round().activeRoundManager) : nullptr;
        return rm != nullptr ? rm->SyncController.get() : nullptr;
    };
    int copySounds = 0;
    testing::SyncClient client(root / "ann", {}, [&](testing::SyncClient&, SyncMatchSceneConfig& sync) {
        PlaceSyncMatchWidgets(sync, {party, [&copySounds] { ++copySounds; }, nullptr});
    });
    client.StartMatch("2699d71d-815c-484e-9a25-77b51dddcbde");
    for (int i = 0; i < 30 && FindShownWidget(client.runtime, "MatchRoomCode") == nullptr; ++i) client.Frame();
    platform::SceneObject* label = FindShownWidget(client.runtime, "MatchRoomCode");
    ASSERT_NE(label, nullptr);
    platform::SceneObject* copy = FindShownWidget(client.runtime, "CopyMatchRoomCode");
    ASSERT_NE(copy, nullptr);
    client.Frame();
    EXPECT_EQ(label->GetComponent<platform::Label>()->Text(), "----");
    EXPECT_FALSE(copy->GetComponent<platform::Button>()->Interactable());

    auto* rm = dynamic_cast<SyncRoundManager*>(client.match.Round().activeRoundManager);
    ASSERT_NE(rm, nullptr);
    rm->SyncController->GameSpec->RoomCode = "QWIK";
    client.Frame();
    EXPECT_EQ(label->GetComponent<platform::Label>()->Text(), "QWIK");
    ASSERT_TRUE(copy->GetComponent<platform::Button>()->Interactable());
    copy->GetComponent<platform::Button>()->Press();
    EXPECT_EQ(copySounds, 1);
    EXPECT_EQ(platform::Clipboard::Current().GetText(), "QWIK");

    client.match.Safety().HideLobbyCode.SetValue(true);
    client.Frame();
    EXPECT_FALSE(label->ActiveSelf()) << "the safety option hides the code";

    platform::SceneObject* menu = FindShownWidget(client.runtime, "MatchMenu");
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(rm->CancelExitPrompt);
    menu->GetComponent<platform::Button>()->Press();
    EXPECT_TRUE(rm->CancelExitPrompt) << "the leave prompt is open";
    client.match.Safety().HideLobbyCode.SetValue(false);
}

}  // namespace
}  // namespace scrivora
