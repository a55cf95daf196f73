// A Chain match of four headless clients through the local relay on 127.0.0.1 whose host
// streams on the local Twitch chat stand-in: the host's chat client signs in with a token of
// the identity stand-in and joins its channel; test chatters join as users and type their
// modifier votes and start words; every player sees the winning modifier and the audience's
// start words with their authors. Frames are stepped by hand; every wait is bounded in real
// time too.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "match/MatchMessageCatalog.h"
#include "modes/chain/ChainRoundManager.h"
#include "modes/sync/SyncModeMessages.h"
#include "net/sync/tests/SyncTestSupport.h"
#include "platform/chat/IrcChatClient.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "streaming/StreamerOptions.h"
#include "streaming/StreamingModeLinks.h"
#include "streaming/TwitchStreamingService.h"
#include "testsupport/BoundedWait.h"
#include "tests/e2e/StreamingPeersTest.h"
#include "tools/services/LocalChatService.h"
#include "tools/services/TwitchStandIn.h"

namespace scrivora {
namespace {

using Phase = ChainModeRoundPhase;
using Peer = e2e::MatchPeer<ChainRoundManager>;

// Runs a streamed Chain match in which chat lines steer the game. The fixture starts the chat
// server and four peers, and Join signs an account in to the streamer's channel. The test hands
// the host's chat client to ann's streaming hub and loads the match with hooks for ann alone.
// While frames are stepped, the viewers speak once in each of the two polls, and the results are
// then read from every peer's synced state, not just the host's.
const TwitchTestAccount kStreamer{"scrivora_streamer", "90001"};
const std::vector<TwitchTestAccount> kViewers{
    {"viewer_one", "91"}, {"viewer_two", "92"}, {"viewer_three", "93"}, {"viewer_four", "94"}};

class ChainAudienceTwitchLoopbackTest : public e2e::StreamingPeersTest<ChainRoundManager> {
protected:
    void SetUp() override {
        LocalRelayTest::SetUp();
        // Message types belong to the whole process, so a function-local static declares them once
        // however many tests use the fixture. InitTypes comes last, after all the declarations.
        static const bool declared = [] {
            sync_test::DeclareMessagesForTests();
            DeclareMatchPartyMessages();
            DeclareChainPartyMessages();
            DeclareSyncModePartyMessages();
            MessageDispatcher::InitTypes();
            return true;
        }();
        (void)declared;
        ASSERT_TRUE(chat.Start());
        // The order of names matters: the test takes peers[0] and "ann" to be the same peer, the
        // streaming host.
        AddPeers(true, {"ann", "bob", "cat", "dan"});
    }
    void TearDown() override {
        // The join handlers refer to locals of the test body, which has ended by now, so they are
        // cleared before anything else. The match side then goes before the hubs its hooks were
        // filled from, and the chat server stops last, after its viewers are gone.
        for (auto& viewer : viewers) viewer->ClearHandlers();
        MatchPeersTest::TearDown();
        DropHubs();
        viewers.clear();
        chat.Stop();
    }

    // The handler keeps references to events and joined, so both must outlive it or the handlers
    // must be cleared. Whatever account signs in, the channel joined is the streamer's.
    std::unique_ptr<platform::IrcChatClient> Join(const TwitchTestAccount& account, testsupport::Events& events,
                                                  std::atomic<int>& joined) {
        auto client = std::make_unique<platform::IrcChatClient>(platform::IrcChatClientConfig{
            chat.Url(), account.login, "oauth:" + twitch.IssueToken(account), kStreamer.login, 5000});
        platform::IrcChatClient::Handlers handlers;
        handlers.onJoined = [&](const std::string&) {
            // Counted before the notification, so a woken waiter already sees the new value;
            // atomic because the handler may run outside the test's thread.
            ++joined;
            events.Notify();
        };
        // Set before connecting, so that a quick join cannot be missed.
        client->SetHandlers(std::move(handlers));
        // EXPECT rather than ASSERT, because gtest's fatal assertions need a function that returns
        // void.
        EXPECT_TRUE(client->ConnectAsync());
        return client;
    }

    TwitchStandIn twitch{TwitchStandInSettings{"abcdefghijklmnopqrstuvwxyz0123", {}, 4 * 3600}};
    // Built on twitch, which must therefore be declared first; the same holds for hostOptions and
    // hostPreferences below.
    LocalChatService chat{twitch};
    platform::MainThreadQueue hostQueue;
    platform::MemoryKeyValueStore hostPreferences;
    StreamerOptions hostOptions{hostPreferences};  // the streaming host's
    std::vector<std::unique_ptr<platform::IrcChatClient>> viewers;
};

TEST_F(ChainAudienceTwitchLoopbackTest, ViewersVoteTheModifierAndSuggestTheStartWords) {
    ASSERT_TRUE(MeetInOneMatch());
    testsupport::Events events;
    std::atomic<int> joined{0};
    auto host = std::shared_ptr<platform::IrcChatClient>(Join(kStreamer, events, joined));
    // The host joins alone first, so a count of 1 can only mean the host. With the four viewers
    // the count then reaches 1 + 4 = 5.
    ASSERT_TRUE(events.WaitUntil([&] { return joined == 1; }));
    for (const auto& account : kViewers) viewers.push_back(Join(account, events, joined));
    ASSERT_TRUE(events.WaitUntil([&] { return joined == 5; }));
    {
        StreamingBridge& hub = HubOf(peers[0]);
        TwitchStreamingService::Deps deps;
        deps.mainThread = &hostQueue;
        hub.HandOver(std::make_shared<TwitchStreamingService>(hub, host, std::move(deps)));
        ASSERT_TRUE(hub.AnyConnected());
        // Set before the match scenes load, as that is when hostOptions is handed to the host's
        // hooks.
        hostOptions.WhisperVoteGameModifiers.SetValue(true);
        hostOptions.WhisperViewerSuggestWords.SetValue(true);
        hostOptions.WhisperInteractionTime.SetValue(10);
    }
    auto spec = std::make_shared<GameSpec>();
    spec->InMatch = true;
    spec->Mode = GameMode::Chain;
    spec->RoundCount = 1;
    LoadMatchScenes(spec, "ChainRoundManager",
                    [this](platform::SceneObject& scene, MatchContext& match, std::shared_ptr<SkiffMatchLink> link) {
                        // Stays at its defaults for the other three peers, so they can learn the
                        // audience's choices only from the synced state.
                        ChainModeHooks hooks;
                        // Only the host streams.
                        if (link->LocalPlayerId() == "ann") StreamingModeLinks::Fill(hooks, HubOf("ann"), hostOptions);
                        return scene.AddComponent<ChainRoundManager>(match, std::move(link), std::move(hooks));
                    });

    // The viewers speak once each poll is open (lines before it are dropped by its reset).
    std::set<Phase> spoken;
    // Line i is sent by viewer i. Gravity wins by three votes to one, and the checks below expect
    // it as the stroke mode Weight.
    const std::vector<std::string> votes{"!gravity", "!gravity", "!pixel", "!gravity"};
    const std::vector<std::string> words{"!lighthouse", "!volcano", "!teapot", "!harbour"};
    // Called for each peer as the match is stepped, but only the host's own state and an open poll
    // let it go on.
    const auto viewersSpeak = [&](Peer& peer) {
        if (peer.client->Id() != "ann" || !peer.rm->SyncedState || !HubOf(peer).IsPolling()) return;
        const Phase phase = peer.rm->SyncedState->RoundPhase;
        // The order of the tests matters: insert runs only for the two poll phases, so other
        // phases are never recorded. Its second value is false once a phase is in the set, which
        // limits the viewers to one line per poll and leaves spoken at size 2.
        if ((phase != Phase::StreamVoteModifiers && phase != Phase::StreamSuggestWords) || !spoken.insert(phase).second)
            return;
        const auto& lines = phase == Phase::StreamVoteModifiers ? votes : words;
        for (std::size_t i = 0; i < viewers.size(); ++i) viewers[i]->SendMessage(kStreamer.login, lines[i]);
    };
    // Ends once every peer has the audience's words, or after 120 s of game time in steps of 0.05
    // s, at most 2400 steps, or 90 s of real time.
    ASSERT_TRUE(RunBoundUntil(
        [&] {
            for (Peer& p : peers) {
                // Checked level by level, because each part of the state may still be absent on a
                // peer that has not received it.
                const auto& s = p.rm->SyncedState;
                if (!s || !s->DistributeWordsState || !s->DistributeWordsState->AudienceWords) return false;
            }
            return true;
        },
        120.0, 0.05, std::chrono::seconds(90), viewersSpeak))
        << "host phase " << peers[0].rm->SyncedState->PhaseName() << " spoken " << spoken.size() << " bob phase "
        << peers[1].rm->SyncedState->PhaseName();
    // Both polls were really open on the host, so neither result below can come from a skipped
    // phase.
    EXPECT_EQ(spoken.size(), 2u);

    for (Peer& p : peers) {
        const auto& s = *p.rm->SyncedState;
        // The winning modifier is the match's stroke mode on every peer.
        EXPECT_EQ(p.rm->Spec().BrushOptions.StrokeMode, GameSpecialMode::Weight) << p.client->Id();
        const auto& audience = *s.DistributeWordsState->AudienceWords;
        // Compared as sets because which player receives which word is not fixed. A word given out
        // twice would still fail, since the set would then lack one of the four.
        std::set<std::string> startWords;
        std::set<std::string> authors;
        for (const auto& [idx, word] : audience.PlayerIdxToWord) startWords.insert(word);
        for (const auto& [idx, author] : audience.PlayerIdxToWordAuthor) authors.insert(author);
        EXPECT_EQ(startWords, (std::set<std::string>{"lighthouse", "volcano", "teapot", "harbour"})) << p.client->Id();
        EXPECT_EQ(authors, (std::set<std::string>{"viewer_one", "viewer_two", "viewer_three", "viewer_four"}))
            << p.client->Id();
        // The platform is stored per player index, beside the word and its author.
        for (const auto& [idx, platform] : audience.PlayerIdxToAuthorPlatform) EXPECT_EQ(platform, Platform::Twitch);
    }
    // The game announced itself in the chat the viewers read.
    EXPECT_FALSE(chat.ChannelLog(kStreamer.login).empty());
}

}  // namespace
}  // namespace scrivora
