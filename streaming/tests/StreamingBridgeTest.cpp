// Tests the streaming hub's services and polling on a stepped clock, two hubs in one process
// included.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "streaming/tests/StreamingTestSupport.h"

namespace scrivora::testing {
namespace {

using Bridge = StreamingBridge;  // its limits

TEST_F(StreamingTest, NothingRegisteredMeansNothingConnectedSentOrChecked) {
    EXPECT_FALSE(hub.AnyConnected());
    // Sending and checking must simply return when no service is registered.
    hub.SendMessage("hello");  // nowhere to go
    hub.CheckErrors();
    EXPECT_TRUE(hub.RegisteredPlatforms().empty());
}

TEST_F(StreamingTest, ServiceWithErrorFlagIsRegisteredButNotConnected) {
    auto twitch = Connect(Platform::Twitch);
    EXPECT_TRUE(hub.AnyConnected());
    // The error flag alone does not remove the service. AnyConnected leaves out a service in
    // error, while TwitchConnected still reports it because it is registered.
    twitch->Fail();
    EXPECT_FALSE(hub.AnyConnected());
    EXPECT_TRUE(hub.TwitchConnected());
    EXPECT_FALSE(hub.YouTubeConnected());
}

TEST_F(StreamingTest, SecondServiceOfAPlatformReplacesTheFirstAndFailedInitIsNotKept) {
    // There is one place per platform, so the second hand-over takes it and the first service gets
    // no more messages.
    auto first = Connect(Platform::YouTube);
    auto second = Connect(Platform::YouTube);
    hub.SendMessage("hi");
    EXPECT_TRUE(first->Sent.empty());
    EXPECT_EQ(second->Sent, std::vector<std::string>{"hi"});

    // A service whose initialisation fails is not registered, so the platform stays unconnected.
    hub.HandOver(std::make_shared<FakeChatService>(Platform::Twitch, /*initialises=*/false));
    EXPECT_FALSE(hub.TwitchConnected());
}

TEST_F(StreamingTest, StatusEventOnlyOnChangeAndAlwaysOnTheFirstEvaluation) {
    std::vector<bool> events;
    hub.OnStreamingConnectionStatusChange().Subscribe([&](bool any) { events.push_back(any); });
    // The event carries whether any service is connected. The first evaluation gives false, the
    // Twitch connection true, and the last disconnect false; the steps in between leave the answer
    // at true and raise nothing.
    hub.NotifyAboutConnectionChange();  // first: raised although nothing changed
    auto twitch = Connect(Platform::Twitch);
    auto youtube = Connect(Platform::YouTube);  // still connected: no event
    hub.Disconnect(Platform::Twitch);           // YouTube is left: no event
    hub.Disconnect();
    EXPECT_EQ(events, (std::vector<bool>{false, true, false}));
}

TEST_F(StreamingTest, HostPromoDisconnectsAndInformsOnlyWhenConnected) {
    std::vector<std::string> boxes;
    hub.SetInfoBox([&](const std::string& text) { boxes.push_back(text); });
    // With no service connected the notice must not open an info box.
    hub.NotifyHostPromo();
    EXPECT_TRUE(boxes.empty());
    auto twitch = Connect(Platform::Twitch);
    hub.NotifyHostPromo();
    EXPECT_EQ(twitch->DisconnectCalls, 1);
    EXPECT_EQ(boxes, std::vector<std::string>{"TwitchDisconnectedHostPromo"});
    EXPECT_FALSE(hub.AnyConnected());
}

TEST_F(StreamingTest, FloodKeepsTheNewestLinesAndCountsTheDropped) {
    // Five lines more than the queue holds are delivered without a collection in between, so the
    // queue stays at its limit and the dropped counter reads exactly 5.
    for (std::size_t i = 0; i < Bridge::kMaxQueuedMessages + 5; ++i) hub.OnMsgRcv(Line("u", "x"));
    EXPECT_EQ(hub.QueuedMessageCount(), Bridge::kMaxQueuedMessages);
    EXPECT_EQ(hub.DroppedMessageCount(), 5u);
}

TEST_F(StreamingTest, BatchIsBoundedAndNicksAreSanitised) {
    auto twitch = Connect(Platform::Twitch);
    auto adapter = MakeSync(SyncModeRoundPhase::Drawing, "cat");
    // These lines and the one below make the batch limit plus 4. The first collection takes a full
    // batch and leaves 4 for the second. The queue limit must be at least that large, or lines
    // would be dropped before they are counted.
    for (std::size_t i = 0; i < Bridge::kMaxBatchMessages + 3; ++i) twitch->Say("u" + std::to_string(i), "n", "dog");
    // This is the one line with the round's word, and it is queued last, so its nick arrives with
    // the second batch. The markup and the trailing zero-width space must be gone, leaving "evil".
    twitch->Say("v", "<b>evil</b>\u200b", "cat");
    hub.CollectMessages();
    EXPECT_EQ(adapter->TotalGuesses, static_cast<std::int32_t>(Bridge::kMaxBatchMessages));
    hub.CollectMessages();
    EXPECT_EQ(adapter->TotalGuesses, static_cast<std::int32_t>(Bridge::kMaxBatchMessages + 4));
    EXPECT_EQ(firstNick, "evil");
}

TEST_F(StreamingTest, LinesQueuedBeforeAResetAreDiscarded) {
    auto twitch = Connect(Platform::Twitch);
    auto adapter = MakeSync(SyncModeRoundPhase::StreamVoteModifiers);
    twitch->Say("a", "A", "!pixel");
    // The reset falls between the arrival of the vote and its collection. If the queue were kept,
    // a vote meant for the last round would count in the next one.
    adapter->ResetAndPrepareForNextRound();
    hub.CollectMessages();
    EXPECT_TRUE(adapter->ModeVoteCount().empty());
}

TEST_F(StreamingTest, OneOfTwoServicesLeavingKeepsTheAdapter) {
    auto twitch = Connect(Platform::Twitch);
    auto youtube = Connect(Platform::YouTube);
    auto adapter = MakeSync(SyncModeRoundPhase::StreamVoteModifiers);
    adapter->StartPoll();
    twitch->Disconnect();
    EXPECT_EQ(hub.GamemodeAdapter(), adapter.get());
    EXPECT_TRUE(adapter->Polling());
    youtube->Say("y", "Y", "!gravity");
    // Eleven frames of 0.1 s pass the one-second interval once, so the poll itself collects the
    // YouTube vote. The command "!gravity" counts for Weight.
    rt.Frames(11);
    EXPECT_EQ(*adapter->ModeVoteCount().find_value(GameSpecialMode::Weight), 1);

    youtube->Disconnect();  // the last one: the adapter goes, its poll stops
    EXPECT_EQ(hub.GamemodeAdapter(), nullptr);
    EXPECT_FALSE(adapter->Polling());
    EXPECT_FALSE(hub.IsPolling());
}

TEST_F(StreamingTest, ErrorsReportedOnAnotherThreadWaitForTheMainThread) {
    auto twitch = Connect(Platform::Twitch);
    // Joining first means the error call has returned before the check, so a service that is still
    // connected shows that the work was queued and not merely slow.
    std::thread([&] { twitch->OnErr(Platform::Twitch, "socket closed"); }).join();
    EXPECT_TRUE(hub.TwitchConnected());  // not touched from the other thread
    rt.Frame();                          // the runtime's main-thread queue runs it
    EXPECT_FALSE(hub.TwitchConnected());
}

TEST_F(StreamingTest, AnnouncementsReachEveryChat) {
    auto twitch = Connect(Platform::Twitch);
    auto youtube = Connect(Platform::YouTube);
    auto adapter = MakeSync(SyncModeRoundPhase::Drawing, "cat");
    adapter->MsgNoLongerGuess("cat");
    // A blank word gives the announcement without the bracketed part.
    adapter->MsgNoLongerGuess("  ");
    adapter->MsgTimeLeft(3);
    // The first expected line was already sent during the setup; the three calls above account for
    // the rest.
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
    hub.OnMsgPollingChanged().Subscribe([&](bool p) { polling.push_back(p); });

    twitch->Say("a", "A", "one");
    adapter->StartPoll();
    adapter->StartPoll();                 // already polling: nothing
    EXPECT_EQ(adapter->TotalGuesses, 1);  // the first collection ran inside StartPoll
    EXPECT_TRUE(hub.IsPolling());
    EXPECT_TRUE(hub.PollStartTime().has_value());

    // Arrives after the immediate collection, so it has to wait for the tick. Five frames reach
    // 0.5 s and six more reach 1.1 s, just past the one-second mark.
    twitch->Say("b", "B", "two");
    rt.Frames(5);
    EXPECT_EQ(adapter->TotalGuesses, 1);  // half a second: no tick yet
    rt.Frames(6);
    EXPECT_EQ(adapter->TotalGuesses, 2);

    twitch->Say("c", "C", "three");
    // StopPoll returns true when it ended a running poll and false when there was none. It
    // collects before it ends, so the third line is not lost.
    EXPECT_TRUE(adapter->StopPoll());
    EXPECT_EQ(adapter->TotalGuesses, 3);  // the final collection
    EXPECT_FALSE(adapter->StopPoll());
    twitch->Say("d", "D", "four");
    // Three seconds without a tick: the fourth line is still not counted.
    rt.Frames(30);
    EXPECT_EQ(adapter->TotalGuesses, 3);
    // The repeated StartPoll and StopPoll raise no event, so listeners see one start and one end.
    EXPECT_EQ(polling, (std::vector<bool>{true, false}));
}

TEST_F(StreamingTest, ErrorCheckThatDisconnectsStopsThePollFromInsideTheTick) {
    auto twitch = Connect(Platform::Twitch);
    auto adapter = MakeSync(SyncModeRoundPhase::Drawing, "cat");
    std::vector<std::string> systemLines;
    adapter->ReceiveSystemChat = [&](const std::string& text) { systemLines.push_back(text); };
    adapter->StartPoll();
    twitch->Say("a", "A", "cat");
    // Fail sets the error without disconnecting, so it is the poll's own tick that finds it. That
    // tick first counts the waiting guess, then disconnects, which removes the adapter and stops
    // the poll while the tick is still running.
    twitch->Fail();
    rt.Frames(11);
    EXPECT_EQ(adapter->CorrectGuesses, 1);  // the tick's collection came first
    EXPECT_EQ(systemLines, std::vector<std::string>{"TwitchConnectionLost"});
    EXPECT_EQ(twitch->DisconnectCalls, 1);
    EXPECT_FALSE(adapter->Polling());
    EXPECT_FALSE(hub.IsPolling());
    EXPECT_EQ(hub.GamemodeAdapter(), nullptr);
    // Put straight into the hub because the service is gone. If the poll had survived its own
    // tick, the next three seconds would count this line or disconnect a second time.
    hub.OnMsgRcv(Line("b", "cat"));
    rt.Frames(30);  // no further tick
    EXPECT_EQ(adapter->TotalGuesses, 1);
    EXPECT_EQ(twitch->DisconnectCalls, 1);
}

TEST_F(StreamingTest, UnregisteringCollectsOnceMoreBeforeForgettingTheAdapter) {
    auto twitch = Connect(Platform::Twitch);
    auto adapter = MakeSync(SyncModeRoundPhase::Drawing, "cat");
    adapter->StartPoll();
    // Said after the collection made by StartPoll and with no frame run, so only the final
    // collection on unregistering can count it.
    twitch->Say("a", "A", "cat");
    hub.DisconnectedAdapter();
    EXPECT_EQ(adapter->CorrectGuesses, 1);
    EXPECT_EQ(hub.GamemodeAdapter(), nullptr);
    EXPECT_FALSE(adapter->Polling());
}

TEST_F(StreamingTest, ANewAdapterReplacesTheOldOneAndDisposeUnregisters) {
    auto first = MakeSync(SyncModeRoundPhase::Drawing, "cat");
    first->StartPoll();
    // Creating an adapter registers it with the hub, which stops the poll of the one it replaces.
    // A poll can run without a connected service, so none is needed here.
    auto second = MakeChain(ChainModeRoundPhase::StreamVoteModifiers);
    EXPECT_FALSE(first->Polling());
    EXPECT_EQ(hub.GamemodeAdapter(), second.get());
    first.reset();  // not registered any more: leaves the second alone
    EXPECT_EQ(hub.GamemodeAdapter(), second.get());
    // The test still holds the second adapter, so it is Dispose and not its destruction that
    // unregisters it.
    second->Dispose();
    EXPECT_EQ(hub.GamemodeAdapter(), nullptr);
}

}  // namespace
}  // namespace scrivora::testing

namespace scrivora::testing {
namespace {

// Two clients in one process, each with its own hub: services, lines, texts and errors
// stay with the hub a service was handed over to.
TEST_F(StreamingTest, EachClientsHubKeepsItsOwnServicesLinesAndTexts) {
    // Both hubs are separate from the fixture's own, which serves as a third one that must stay
    // untouched.
    StreamingBridge annHub, bobHub;
    // The localiser belongs to Ann's hub alone. Bob's has none and falls back to the name of the
    // key.
    annHub.SetLocaliser([](TranslateKey) { return std::string("Ann's words"); });
    auto annTwitch = std::make_shared<FakeChatService>(Platform::Twitch);
    annHub.HandOver(annTwitch);
    EXPECT_FALSE(bobHub.AnyConnected()) << "Ann's stream is not Bob's";
    EXPECT_EQ(bobHub.Localise(TranslateKey::TwitchGuessNow), "TwitchGuessNow");
    auto bobTwitch = std::make_shared<FakeChatService>(Platform::Twitch);
    bobHub.HandOver(bobTwitch);

    annTwitch->Say("v1", "viewer", "!gravity");
    EXPECT_EQ(bobHub.QueuedMessageCount(), 0u);
    EXPECT_EQ(annHub.QueuedMessageCount(), 1u);
    annHub.SendMessage(TranslateKey::TwitchGuessNow);
    EXPECT_EQ(annTwitch->Sent, std::vector<std::string>{"Ann's words"});
    EXPECT_TRUE(bobTwitch->Sent.empty());

    // Ann's connection breaks on another thread: the frame runs it on Ann's hub only.
    std::thread([&] { annTwitch->OnErr(Platform::Twitch, "socket closed"); }).join();
    rt.Frame();
    EXPECT_TRUE(bobHub.TwitchConnected());
    EXPECT_FALSE(annHub.TwitchConnected()) << "the error reached Ann's hub";
    EXPECT_FALSE(hub.AnyConnected()) << "the fixture's hub has none of them";
}

// A service that outlives its client's hub finds it gone: its lines, errors and
// disconnects go nowhere.
TEST_F(StreamingTest, LinesOfAServiceWhoseHubIsGoneAreDropped) {
    auto twitch = std::make_shared<FakeChatService>(Platform::Twitch);
    {
        // The hub is destroyed at the end of this block while the test still owns the service, so
        // the service must not reach back to it through a plain pointer.
        StreamingBridge gone;
        gone.HandOver(twitch);
    }
    twitch->Say("v1", "viewer", "hello");
    // The error is reported with the hub already destroyed, and the frame then runs whatever the
    // main-thread queue holds. None of the three calls may end up at the fixture's hub instead.
    std::thread([&] { twitch->OnErr(Platform::Twitch, "closed"); }).join();
    rt.Frame();
    twitch->Disconnect();
    EXPECT_EQ(hub.QueuedMessageCount(), 0u);
    EXPECT_FALSE(hub.AnyConnected());
}

}  // namespace
}  // namespace scrivora::testing
