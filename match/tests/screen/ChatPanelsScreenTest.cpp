// The chat panels in the software renderer over harness peers: a line typed in one client
// and a peer's markup line as every panel shows them, the phone chat with its unread
// count, and the ending chat's replay. References in match/tests/data
// (SCRIVORA_UPDATE_SCREENSHOTS=1 rewrites them).
#include <gtest/gtest.h>

#include "match/tests/ChatPanelFixture.h"
#include "platform/ui/ScreenSettings.h"
#include "testsupport/ui/ScreenRig.h"

namespace scrivora::match_test {
namespace {

class ChatPanelScreenTest : public ChatPanelTest {
protected:
    void SetUp() override {
        ChatPanelTest::SetUp();
        platform::ScreenSettings::Main().SetSizePixels({640, 360});
    }
    void ExpectScreen(const std::string& id, const std::string& name) {
        for (auto& [other, canvas] : canvasOf) canvas->SetActive(other == id);
        Peer(id).With(
            [&] { testsupport::ExpectScreenIn("match/tests/data", testsupport::RenderScreen(640, 360), name); });
        for (auto& [other, canvas] : canvasOf) canvas->SetActive(true);
    }
};

TEST_F(ChatPanelScreenTest, EveryPanelShowsTheTypedLineAndThePeersMarkupAsPlainText) {
    StartChats({"ann", "bob", "cat"});
    Type("ann", "hello from ann");
    Peer("bob").match.ClientMatch().running->SendChatToAll("<color=#f00>x</color>");
    System("cat", "<b>Round 2</b>");
    peers->RunFor(0.5);
    chats["cat"]->ShowChatWithHistory();
    peers->RunFor(0.2);
    ExpectScreen("cat", "chat-desktop-open.png");
    // Closed: the lines fade out and the header follows.
    chats["cat"]->HideChat();
    peers->RunFor(9.0);
    ExpectScreen("cat", "chat-desktop-closed-faded.png");
}

TEST_F(ChatPanelScreenTest, PhoneChatCountsUnreadLinesUpToNinePlus) {
    StartChats({"ann", "bob"}, true);
    for (int i = 0; i < 12; ++i) Type("bob", "line " + std::to_string(i));
    peers->RunFor(0.5);
    ExpectScreen("ann", "chat-phone-unread.png");
    chats["ann"]->ShowChatWithHistory();
    peers->RunFor(0.2);
    ExpectScreen("ann", "chat-phone-open.png");
}

TEST_F(ChatPanelScreenTest, EndingChatOpensWithTheNewestLinesOldestFirst) {
    StartPeers({"ann", "bob"});
    for (int i = 0; i < 60; ++i) System("ann", "entry " + std::to_string(i));
    Peer("ann").With([&] { chats["ann"] = &BuildEndingChat(*canvasOf["ann"], Peer("ann").match, services); });
    peers->RunFor(0.3);
    chats["ann"]->ShowChatWithHistory();
    peers->RunFor(0.2);
    ExpectScreen("ann", "chat-ending-open.png");
}

}  // namespace
}  // namespace scrivora::match_test
