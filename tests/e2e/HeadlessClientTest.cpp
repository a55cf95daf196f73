// The headless client's own calls, as testsupport/net/README.md shows them: two clients
// meet in a match on the local relay and exchange a party message each way; a leave
// reaches the other side.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "net/client/SkiffConnectionHandler.h"
#include "net/sync/CommonMessages.h"
#include "net/sync/tests/SyncTestSupport.h"
#include "testsupport/BoundedWait.h"
#include "tests/e2e/LocalRelayTest.h"

namespace scrivora {
namespace {

class HeadlessClientTest : public e2e::LocalRelayTest {
protected:
    // Ann creates a match on the local relay and Bob joins it; true once Ann sees Bob.
    bool AnnAndBobMeet() {
        sync_test::DeclareMessagesForTests();
        ann = &AddClient("ann");
        bob = &AddClient("bob");
        return Create(*ann) && Join(*bob, *ann->createdOrJoined) &&
               RunUntil([&] { return ann->RemoteIds() == std::vector<std::string>{"bob"}; });
    }
    testsupport::HeadlessClient* ann = nullptr;
    testsupport::HeadlessClient* bob = nullptr;
};

std::shared_ptr<CommonMessages::PlayerChatMsg> Chat(const std::string& text) {
    auto chat = std::make_shared<CommonMessages::PlayerChatMsg>();
    chat->Message = text;
    return chat;
}

TEST_F(HeadlessClientTest, TwoClientsMeetTalkAndPart) {
    ASSERT_TRUE(AnnAndBobMeet());
    auto& ann = *this->ann;
    auto& bob = *this->bob;
    EXPECT_EQ(bob.RemoteIds(), std::vector<std::string>{"ann"});

    std::vector<std::string> annHeard, bobHeard;
    ann.OnParty<CommonMessages::PlayerChatMsg>(
        [&](const std::shared_ptr<CommonMessages::PlayerChatMsg>& m, const SkiffPresence& from) {
            annHeard.push_back(from.PlayfabUserId + ":" + m->Message);
        });
    bob.OnParty<CommonMessages::PlayerChatMsg>(
        [&](const std::shared_ptr<CommonMessages::PlayerChatMsg>& m, const SkiffPresence& from) {
            bobHeard.push_back(from.PlayfabUserId + ":" + m->Message);
        });
    ann.Party().SendToEveryoneExcludingSelf(Chat("hello"), false);
    bob.Party().SendToPlayer(Chat("hi ann"), "ann");
    ASSERT_TRUE(RunUntil([&] { return !annHeard.empty() && !bobHeard.empty(); }));
    EXPECT_EQ(bobHeard, std::vector<std::string>{"ann:hello"});
    EXPECT_EQ(annHeard, std::vector<std::string>{"bob:hi ann"});

    bob.Leave();
    ASSERT_TRUE(RunUntil([&] { return !ann.left.empty(); }));
    EXPECT_EQ(ann.left, std::vector<std::string>{"bob"});
    EXPECT_EQ(bob.networkLeft.size(), 1u);
}

// The frames a party message waits between its datagram's arrival (queued for the main
// thread by the transport) and its listener: the frame that takes it runs the listener.
TEST_F(HeadlessClientTest, APeerMessageReachesItsListenerInTheFrameThatTakesIt) {
    ASSERT_TRUE(AnnAndBobMeet());
    auto& ann = *this->ann;
    auto& bob = *this->bob;
    std::vector<std::string> bobHeard;
    bob.OnParty<CommonMessages::PlayerChatMsg>([&](const std::shared_ptr<CommonMessages::PlayerChatMsg>& m,
                                                   const SkiffPresence&) { bobHeard.push_back(m->Message); });
    RunFor(0.5);  // the join's own notices are taken
    ASSERT_EQ(bob.handler->QueuedActionCount(), 0u);

    ann.Party().SendToEveryoneExcludingSelf(Chat("now"), false);
    ann.Frame(kFrameSeconds);  // ann's send goes out; bob runs no frame yet
    ASSERT_TRUE(testsupport::PumpUntil([&] { return bob.handler->QueuedActionCount() > 0; },
                                       [] { std::this_thread::yield(); }));
    int frames = 0;
    while (bobHeard.empty() && frames < 10) {
        bob.Frame(kFrameSeconds);
        ++frames;
    }
    EXPECT_EQ(bobHeard, std::vector<std::string>{"now"});
    EXPECT_EQ(frames, 1);
}

}  // namespace
}  // namespace scrivora
