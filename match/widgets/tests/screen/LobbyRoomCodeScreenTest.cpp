// The lobby screen's room code with the writer the composition root attaches: dashes until
// a code arrives, the mask while the player hides the code, and the copy button copying
// the real code, on the real lobby screen in the software renderer.
#include <gtest/gtest.h>

#include "lobby/tests/screen/LobbyScreenRig.h"
#include "match/tests/MatchClientScope.h"
#include "match/widgets/RoomCodeLabels.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Clipboard.h"

namespace scrivora::lobby_test {
namespace {

// The client around the lobby screen: its preferences and match context (the safety
// options), and the in-memory clipboard.
struct RoomCodeClient : match_test::MatchClientScope {
    std::shared_ptr<platform::MemoryClipboard> clipboard = std::make_shared<platform::MemoryClipboard>();
    int copySounds = 0;
    RoomCodeSyncLobby* writer = nullptr;

    RoomCodeClient() { platform::Clipboard::Install(clipboard); }
    ~RoomCodeClient() { platform::Clipboard::Install(nullptr); }
    // `code`: the lobby record's room code when the screen starts.
    std::function<void(LobbyScreenDependencies&)> Attach(const std::string& code) {
        return [this, code](LobbyScreenDependencies& d) {
            LobbyPartyContext& party = d.party;
            party.GameSpec()->RoomCode = code;
            d.attachRoomCode = [this, &party](const LobbyRoomCodeParts& parts) {
                writer = &AttachRoomCodeSyncLobby(parts, party, match.Safety().HideLobbyCode, [this] { ++copySounds; });
            };
        };
    }
};

TEST(LobbyRoomCode, DashesUntilACodeArrivesThenTheMaskWhileHiddenAndCopyTakesTheRealCode) {
    RoomCodeClient client;
    LobbyScreenRig rig(3, false, "p0", "p0", client.Attach(""));
    ASSERT_NE(client.writer, nullptr);
    const LobbyRoomCodeParts& parts = rig.screen->RoomCode;
    EXPECT_EQ(rig.screen->RoomCodeLabel, parts.code);
    EXPECT_EQ(parts.code->Text(), "----");

    rig.sync->GameSpec->RoomCode = "  ";  // blank: still no code
    rig.Run();
    EXPECT_EQ(parts.code->Text(), "----");
    EXPECT_FALSE(parts.copy->Interactable());
    rig.Click(parts.copy->Object());
    EXPECT_EQ(client.copySounds, 0);
    EXPECT_EQ(client.clipboard->GetText(), "");

    rig.sync->GameSpec->RoomCode = "QZRT";
    rig.Show();
    EXPECT_EQ(parts.code->Text(), "QZRT");
    EXPECT_TRUE(parts.code->Object().ActiveInHierarchy());
    EXPECT_FALSE(parts.mask->Object().ActiveSelf());
    EXPECT_TRUE(parts.copy->Interactable());
    testsupport::ExpectScreenIn("match/widgets/tests/data", rig.Render(), "lobby_room_code_shown.png");

    client.match.Safety().HideLobbyCode.SetValue(true);
    rig.Run();
    EXPECT_FALSE(parts.code->Object().ActiveSelf());
    EXPECT_TRUE(parts.mask->Object().ActiveSelf());
    EXPECT_EQ(parts.mask->Text().find("QZRT"), std::string::npos);

    rig.Click(parts.copy->Object());
    EXPECT_EQ(client.clipboard->GetText(), "QZRT");
    EXPECT_EQ(client.copySounds, 1);
    auto* confirm = parts.confirm->Object().GetComponent<platform::CanvasGroup>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_GT(confirm->alpha, 0.0f);
    testsupport::ExpectScreenIn("match/widgets/tests/data", rig.Render(), "lobby_room_code_hidden.png");

    client.match.Safety().HideLobbyCode.SetValue(false);
    EXPECT_TRUE(parts.code->Object().ActiveSelf());
    EXPECT_FALSE(parts.mask->Object().ActiveSelf());
    EXPECT_EQ(parts.code->Text(), "QZRT");
}

TEST(LobbyRoomCode, ACodeShownWhileTheMaskIsOnStaysHidden) {
    RoomCodeClient client;
    client.match.Safety().HideLobbyCode.SetValue(true);
    LobbyScreenRig rig(2, false, "p1", "p0", client.Attach("QZRT"));
    const LobbyRoomCodeParts& parts = rig.screen->RoomCode;
    rig.Run();
    EXPECT_FALSE(parts.code->Object().ActiveSelf());
    EXPECT_TRUE(parts.mask->Object().ActiveSelf());
    EXPECT_TRUE(parts.copy->Interactable());
    rig.Click(parts.copy->Object());
    EXPECT_EQ(client.clipboard->GetText(), "QZRT");
}

}  // namespace
}  // namespace scrivora::lobby_test
