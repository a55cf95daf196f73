// Tests the streaming hub's services and polling on a stepped clock, two hubs in one process
// included.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "streaming/tests/StreamingTestSupport.h"

namespace scrivora::testing {
namespace {

using Bridge = StreamingBridge;

TEST_F(StreamingTest, NothingRegisteredMeansNothingConnectedSentOrChecked) {
    EXPECT_FALSE(Bridge::AnyConnected());
    Bridge::SendMessage("hello");  // nowhere to go
    Bridge::CheckErrors();
    EXPECT_TRUE(Bridge::RegisteredPlatforms().empty());
}

TEST_F(StreamingTest, ServiceWithErrorFlagIsRegisteredButNotConnected) {
    auto twitch = Connect(Platform::Twitch);
    EXPECT_TRUE(Bridge::AnyConnected());
    twitch->Fail();
    EXPECT_FALSE(Bridge::AnyConnected());
    EXPECT_TRUE(Bridge::TwitchConnected());
    EXPECT_FALSE(Bridge::YouTubeConnected());
}

TEST_F(StreamingTest, SecondServiceOfAPlatformReplacesTheFirstAndFailedInitIsNotKept) {
    auto first = Connect(Platform::YouTube);
    auto second = Connect(Platform::YouTube);
    Bridge::SendMessage("hi");
    EXPECT_TRUE(first->Sent.empty());
    EXPECT_EQ(second->Sent, std::vector<std::string>{"hi"});

    Bridge::HandOver(std::make_shared<FakeChatService>(Platform::Twitch, /*initialises=*/false));
    EXPECT_FALSE(Bridge::TwitchConnected());
}

TEST_F(StreamingTest, StatusEventOnlyOnChangeAndAlwaysOnTheFirstEvaluation) {
    std::vector<bool> events;
    Bridge::OnStreamingConnectionStatusChange().Subscribe([&](bool any) { events.push_back(any); });
    Bridge::NotifyAboutConnectionChange();  // first: raised although nothing changed
    auto twitch = Connect(Platform::Twitch);
    auto youtube = Connect(Platform::YouTube);  // still connected: no event
    Bridge::Disconnect(Platform::Twitch);       // YouTube is left: no event
    Bridge::Disconnect();
    EXPECT_EQ(events, (std::vector<bool>{false, true, false}));
}

TEST_F(StreamingTest, HostPromoDisconnectsAndInformsOnlyWhenConnected) {
    std::vector<std::string> boxes;
    Bridge::SetInfoBox([&](const std::string& text) { boxes.push_back(text); });
    Bridge::NotifyHostPromo();
    EXPECT_TRUE(boxes.empty());
    auto twitch = Connect(Platform::Twitch);
    Bridge::NotifyHostPromo();
    EXPECT_EQ(twitch->DisconnectCalls, 1);
    EXPECT_EQ(boxes, std::vector<std::string>{"TwitchDisconnectedHostPromo"});
    EXPECT_FALSE(Bridge::AnyConnected());
}

TEST_F(StreamingTest, FloodKeepsTheNewestLinesAndCountsTheDropped) {
    for (std::size_t i = 0; i < Bridge::kMaxQueuedMessages + 5; ++i) Bridge::OnMsgRcv(Line("u", "x"));
    EXPECT_EQ(Bridge::QueuedMessageCount(), Bridge::kMaxQueuedMessages);
    EXPECT_EQ(Bridge::DroppedMessageCount(), 5u);
}

TEST_F(StreamingTest, BatchIsBoundedAndNicksAreSanitised) {
    auto twitch = Connect(Platform::Twitch);
    auto adapter = MakeSync(SyncModeRoundPhase::Drawing, "cat");
    for (std::size_t i = 0; i < Bridge::kMaxBatchMessages + 3; ++i) twitch->Say("u" + std::to_string(i), "n", "dog");
    twitch->Say("v", "<b>evil</b>\u200b", "cat");
    Bridge::CollectMessages();
    EXPECT_EQ(adapter->TotalGuesses, static_cast<std::int32_t>(Bridge::kMaxBatchMessages));
    Bridge::CollectMessages();
    EXPECT_EQ(adapter->TotalGuesses, static_cast<std::int32_t>(Bridge::kMaxBatchMessages + 4));
    EXPECT_EQ(firstNick, "evil");
}

TEST_F(StreamingTest, LinesQueuedBeforeAResetAreDiscarded) {
    auto twitch = Connect(Platform::Twitch);
    auto adapter = MakeSync(SyncModeRoundPhase::StreamVoteModifiers);
    twitch->Say("a", "A", "!pixel");
    adapter->ResetAndPrepareForNextRound();
    Bridge::CollectMessages();
    EXPECT_TRUE(adapter->ModeVoteCount().empty());
}

TEST_F(StreamingTest, OneOfTwoServicesLeavingKeepsTheAdapter) {
    auto twitch = Connect(Platform::Twitch);
    auto youtube = Connect(Platform::YouTube);
    auto adapter = MakeSync(SyncModeRoundPhase::StreamVoteModifiers);
    adapter->StartPoll();
    twitch->Disconnect();
    EXPECT_EQ(Bridge::GamemodeAdapter(), adapter.get());
    EXPECT_TRUE(adapter->Polling());
    youtube->Say("y", "Y", "!gravity");
    rt.Frames(11);
    EXPECT_EQ(*adapter->ModeVoteCount().find_value(GameSpecialMode::Weight), 1);

    youtube->Disconnect();  // the last one: the adapter goes, its poll stops
    EXPECT_EQ(Bridge::GamemodeAdapter(), nullptr);
    EXPECT_FALSE(adapter->Polling());
    EXPECT_FALSE(Bridge::IsPolling());
}

TEST_F(StreamingTest, ErrorsReportedOnAnotherThreadWaitForTheMainThread) {
    auto twitch = Connect(Platform::Twitch);
    std::thread([&] { twitch->OnErr(Platform::Twitch, "socket closed"); }).join();
    EXPECT_TRUE(Bridge::TwitchConnected());  // not touched from the other thread
    rt.Frame();                              // the runtime's main-thread queue runs it
    EXPECT_FALSE(Bridge::TwitchConnected());
}

TEST_F(StreamingTest, AnnouncementsReachEveryChat) {
    auto twitch = Connect(Platform::Twitch);
    auto youtube = Connect(Platform::YouTube);
    auto adapter = MakeSync(SyncModeRoundPhase::Drawing, "cat");
    adapter->MsgNoLongerGuess("cat");
    adapter->MsgNoLongerGuess("  ");
    adapter->MsgTimeLeft(3);
    const std::vector<std::string> expected{"TwitchSyncExplanation", "TwitchGuessEnded - [cat]", "TwitchGuessEnded",
                                            "3"};
    EXPECT_EQ(twitch->Sent, expected);
    EXPECT_EQ(youtube->Sent, expected);
}

// ---- the poll step on a stepped clock

TEST_F(StreamingTest, PollCollectsAtOnceThenEverySecondAndOnceMoreAtStop) {
    auto twitch = Connect(Platform::Twitch);
    auto adapter = MakeSync(SyncModeRoundPhase::Drawing, "cat");
    std::vector<bool> polling;
    Bridge::OnMsgPollingChanged().Subscribe([&](bool p) { polling.push_back(p); });

    twitch->Say("a", "A", "one");
    adapter->StartPoll();
    adapter->StartPoll();                 // already polling: nothing
    EXPECT_EQ(adapter->TotalGuesses, 1);  // the first collection ran inside StartPoll
    EXPECT_TRUE(Bridge::IsPolling());
    EXPECT_TRUE(Bridge::PollStartTime().has_value());

    twitch->Say("b", "B", "two");
    rt.Frames(5);
    EXPECT_EQ(adapter->TotalGuesses, 1);  // half a second: no tick yet
    rt.Frames(6);
    EXPECT_EQ(adapter->TotalGuesses, 2);

    twitch->Say("c", "C", "three");
    EXPECT_TRUE(adapter->StopPoll());
    EXPECT_EQ(adapter->TotalGuesses, 3);  // the final collection
    EXPECT_FALSE(adapter->StopPoll());
    twitch->Say("d", "D", "four");
    rt.Frames(30);
    EXPECT_EQ(adapter->TotalGuesses, 3);
    EXPECT_EQ(polling, (std::vector<bool>{true, false}));
}

TEST_F(StreamingTest, ErrorCheckThatDisconnectsStopsThePollFromInsideTheTick) {
    auto twitch = Connect(Platform::Twitch);
    auto adapter = MakeSync(SyncModeRoundPhase::Drawing, "cat");
    std::vector<std::string> systemLines;
    adapter->ReceiveSystemChat = [&](const std::string& text) { systemLines.push_back(text); };
    adapter->StartPoll();
    twitch->Say("a", "A", "cat");
    twitch->Fail();
    rt.Frames(11);
    EXPECT_EQ(adapter->CorrectGuesses, 1);  // the tick's collection came first
    EXPECT_EQ(systemLines, std::vector<std::string>{"TwitchConnectionLost"});
    EXPECT_EQ(twitch->DisconnectCalls, 1);
    EXPECT_FALSE(adapter->Polling());
    EXPECT_FALSE(Bridge::IsPolling());
    EXPECT_EQ(Bridge::GamemodeAdapter(), nullptr);
    Bridge::OnMsgRcv(Line("b", "cat"));
    rt.Frames(30);  // no further tick
    EXPECT_EQ(adapter->TotalGuesses, 1);
    EXPECT_EQ(twitch->DisconnectCalls, 1);
}

TEST_F(StreamingTest, UnregisteringCollectsOnceMoreBeforeForgettingTheAdapter) {
    auto twitch = Connect(Platform::Twitch);
    auto adapter = MakeSync(SyncModeRoundPhase::Drawing, "cat");
    adapter->StartPoll();
    twitch->Say("a", "A", "cat");
    Bridge::DisconnectedAdapter();
    EXPECT_EQ(adapter->CorrectGuesses, 1);
    EXPECT_EQ(Bridge::GamemodeAdapter(), nullptr);
    EXPECT_FALSE(adapter->Polling());
}

TEST_F(StreamingTest, ANewAdapterReplacesTheOldOneAndDisposeUnregisters) {
    auto first = MakeSync(SyncModeRoundPhase::Drawing, "cat");
    first->StartPoll();
    auto second = MakeChain(ChainModeRoundPhase::StreamVoteModifiers);
    EXPECT_FALSE(first->Polling());
    EXPECT_EQ(Bridge::GamemodeAdapter(), second.get());
    first.reset();  // not registered any more: leaves the second alone
    EXPECT_EQ(Bridge::GamemodeAdapter(), second.get());
    second->Dispose();
    EXPECT_EQ(Bridge::GamemodeAdapter(), nullptr);
}

}  // namespace
}  // namespace scrivora::testing

namespace scrivora::testing {
namespace {

// Two clients in one process, each with its own hub: services, lines, texts and errors
// stay with the hub a service was handed over to, whichever hub is bound when they arrive.
TEST_F(StreamingTest, EachClientsHubKeepsItsOwnServicesLinesAndTexts) {
    StreamingBridge::Hub annHub, bobHub;
    std::shared_ptr<FakeChatService> annTwitch, bobTwitch;
    {
        StreamingBridge::Hub::Scope bound(annHub);
        Bridge::SetLocaliser([](TranslateKey) { return std::string("Ann's words"); });
        annTwitch = Connect(Platform::Twitch);
    }
    {
        StreamingBridge::Hub::Scope bound(bobHub);
        EXPECT_FALSE(Bridge::AnyConnected()) << "Ann's stream is not Bob's";
        EXPECT_EQ(Bridge::Localise(TranslateKey::TwitchGuessNow), "TwitchGuessNow");
        bobTwitch = Connect(Platform::Twitch);
        // Ann's viewer writes while Bob's hub is bound: the line still goes to Ann's queue.
        annTwitch->Say("v1", "viewer", "!gravity");
        EXPECT_EQ(Bridge::QueuedMessageCount(), 0u);
    }
    EXPECT_FALSE(Bridge::AnyConnected()) << "the process's own hub has none of them";
    {
        StreamingBridge::Hub::Scope bound(annHub);
        EXPECT_EQ(Bridge::QueuedMessageCount(), 1u);
        Bridge::SendMessage(TranslateKey::TwitchGuessNow);
        EXPECT_EQ(annTwitch->Sent, std::vector<std::string>{"Ann's words"});
        EXPECT_TRUE(bobTwitch->Sent.empty());
    }
    {
        // Ann's connection breaks on another thread while Bob's hub is bound: the frame
        // runs it on Ann's hub only.
        StreamingBridge::Hub::Scope bound(bobHub);
        std::thread([&] { annTwitch->OnErr(Platform::Twitch, "socket closed"); }).join();
        rt.Frame();
        EXPECT_TRUE(Bridge::TwitchConnected());
    }
    StreamingBridge::Hub::Scope bound(annHub);
    EXPECT_FALSE(Bridge::TwitchConnected()) << "the error reached Ann's hub";
}

// A service that outlives its client's hub finds it gone.
TEST_F(StreamingTest, LinesOfAServiceWhoseHubIsGoneAreDropped) {
    std::shared_ptr<FakeChatService> twitch;
    {
        StreamingBridge::Hub hub;
        StreamingBridge::Hub::Scope bound(hub);
        twitch = Connect(Platform::Twitch);
    }
    twitch->Say("v1", "viewer", "hello");
    std::thread([&] { twitch->OnErr(Platform::Twitch, "closed"); }).join();
    rt.Frame();
    EXPECT_EQ(Bridge::QueuedMessageCount(), 0u);
    EXPECT_FALSE(Bridge::AnyConnected());
}

}  // namespace
}  // namespace scrivora::testing
