// The lobby scene in its phone layout: the reduced chat with its "more" marker and the
// full view it opens, and the host's name editor with Ok and Cancel and the default name
// shown to everyone. The slot grid's phone sizes are in LobbyScreenTest.
#include <gtest/gtest.h>

#include "lobby/screen/LobbyChat_M.h"
#include "lobby/screen/LobbyName_M.h"
#include "lobby/tests/screen/LobbyScreenRig.h"
#include "net/sync/CommonMessages.h"

namespace scrivora::lobby_test {
namespace {

// Delivers a chat line as if the relay had brought it from that player, then runs a few frames so
// the screen can show it.
void Say(LobbyScreenRig& rig, const std::string& from, const std::string& text) {
    CommonMessages::PlayerChatMsg msg;
    msg.Message = text;
    rig.link->Receive(from, msg);
    rig.Run();
}

TEST(LobbyPhoneScreen, ReducedChatCountsUnseenLinesAndOpensTheFullView) {
    LobbyScreenRig rig(3, true);
    rig.Show();
    // The cast gives null if the desktop chat was built, and the assertion then stops the test
    // before the pointer is used.
    auto* chat = dynamic_cast<LobbyChat_M*>(rig.screen->Chat);
    ASSERT_NE(chat, nullptr) << "the phone's chat";
    ASSERT_TRUE(chat->ReducedChat->ActiveSelf());
    EXPECT_FALSE(chat->FullChat->ActiveSelf());

    Say(rig, "p1", "hi from bob");
    EXPECT_FALSE(chat->MoreLabel->ActiveSelf()) << "one unseen line is all in view";
    Say(rig, "p2", "<color=#ff0000>red</color> cat");
    EXPECT_TRUE(chat->MoreLabel->ActiveSelf());
    // The count covers every unseen line, also the one in view: after two messages it is 2, while
    // the marker appears only from the second on.
    EXPECT_EQ(chat->UnshownMessages(), 2);
    // Lobby chat lines colour the sender's name with tags of their own, so the search is for a tag
    // right after the peer's word and not for any colour tag.
    EXPECT_EQ(chat->ReducedChatMsg->Text().find("red</color>"), std::string::npos) << "a peer's markup is gone";
    ExpectScreen(rig.Render(), "lobby-phone-chat-reduced.png");

    rig.Click(*chat->ReducedChat);
    EXPECT_TRUE(chat->FullChat->ActiveSelf());
    EXPECT_FALSE(chat->ReducedChat->ActiveSelf());
    Say(rig, "p1", "again");
    // Opening the full view cleared the earlier two, and a line that arrives while it is open is
    // not added.
    EXPECT_EQ(chat->UnshownMessages(), 0) << "the full view shows every line";
    ExpectScreen(rig.Render(), "lobby-phone-chat-full.png");

    chat->CloseFullChat();
    rig.Run();
    EXPECT_TRUE(chat->ReducedChat->ActiveSelf());
    EXPECT_FALSE(chat->MoreLabel->ActiveSelf());
}

TEST(LobbyPhoneScreen, HostNameEditorConfirmsWithOkAndCancelRestores) {
    {
        // The enclosing block destroys the host's rig before the guest's is built, since each rig
        // sets the shared main screen size.
        LobbyScreenRig rig(3, true);
        rig.Show();
        auto* name = dynamic_cast<LobbyName_M*>(rig.screen->Name);
        ASSERT_NE(name, nullptr) << "the phone's lobby name";
        EXPECT_EQ(name->AdditionalLobbyName->Text(), "Ann's lobby");
        // Setting the text without a notification leaves it as an unconfirmed edit, so the new
        // name can only come from Ok.
        name->NameInput->SetTextWithoutNotify("Doodle den");
        name->Ok();
        EXPECT_EQ(name->CurrentName(), "Doodle den");
        name->NameInput->SetTextWithoutNotify("half typed");
        name->Cancel();
        // Cancel goes back to the last confirmed name, not to the default one.
        EXPECT_EQ(name->NameInput->Text(), "Doodle den");
        rig.Run();
        ExpectScreen(rig.Render(), "lobby-phone-name.png");
    }
    // Here the client is p1 and the host is p0, so the default name must be built from Ann, the
    // host, and not from Bob.
    LobbyScreenRig guest(3, true, "p1", "p0");
    guest.Show();
    auto* shown = dynamic_cast<LobbyName_M*>(guest.screen->Name);
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(shown->DisableTarget->ActiveSelf()) << "only the host edits the name";
    EXPECT_EQ(shown->AdditionalLobbyName->Text(), "Ann's lobby");
}

}  // namespace
}  // namespace scrivora::lobby_test
