// A Sync match of three headless clients through the local relay on 127.0.0.1 while the
// host streams: fake viewers in the host's chat guess the drawn word, the host's audience
// adapter scores them, every player hears of the first correct viewer and the ending ranks
// the viewers. Frames are stepped by hand; every wait is bounded in real time too.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "match/MatchMessageCatalog.h"
#include "modes/chain/ChainModeMessages.h"
#include "modes/sync/SyncRoundManager.h"
#include "net/sync/tests/SyncTestSupport.h"
#include "streaming/FakeChatService.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "streaming/StreamerOptions.h"
#include "streaming/StreamingModeLinks.h"
#include "tests/e2e/StreamingPeersTest.h"

namespace scrivora {
namespace {

using Phase = SyncModeRoundPhase;
using Peer = e2e::MatchPeer<SyncRoundManager>;

// The caller picks the first word; the players never guess, so only the audience scores.
void Answer(Peer& peer, std::set<std::string>& answered) {
    SyncRoundManager& rm = *peer.rm;
    if (!rm.SyncedState || !rm.SyncedState->IsValid()) return;
    const SyncModeState& s = *rm.SyncedState;
    SyncZoPlayer* self = rm.PlayerIdToPlayer(peer.client->Id());
    if (self == nullptr) return;
    const std::string key = std::to_string(s.CurrentGameRound) + "/" + std::to_string(s.ActivePlayerIdx());
    if (s.RoundPhase == Phase::ChoosingWord && s.WordSelectState && s.WordSelectState->CallerIdx == self->PlayerIndex &&
        answered.insert(key).second) {
        rm.SyncController->SendWordChoice(static_cast<std::uint8_t>(0));
    }
}

int FirstStrikeLines(Peer& peer, const std::string& nick) {
    int count = 0;
    for (const auto& entry : peer.match->Chat().GetAllMsgs(ChatManager::IterateDirection::Forward, 100000)) {
        if (entry->Text.find("TwitchSyncFirstStrike") != std::string::npos &&
            entry->Text.find(nick) != std::string::npos)
            ++count;
    }
    return count;
}

class SyncAudienceLoopbackTest : public e2e::StreamingPeersTest<SyncRoundManager> {
protected:
    void SetUp() override {
        LocalRelayTest::SetUp();
        static const bool declared = [] {
            sync_test::DeclareMessagesForTests();
            DeclareMatchPartyMessages();
            DeclareChainPartyMessages();
            DeclareSyncModePartyMessages();
            MessageDispatcher::InitTypes();
            return true;
        }();
        (void)declared;
        AddPeers(true, {"ann", "bob", "cat"});
    }
    void TearDown() override {
        MatchPeersTest::TearDown();
        DropHubs();
    }

    std::shared_ptr<FakeChatService> chat = std::make_shared<FakeChatService>(Platform::Twitch);
    platform::MemoryKeyValueStore hostPreferences;
    StreamerOptions hostOptions{hostPreferences};  // the streaming host's
    std::map<std::string, std::set<std::string>> answered;
    std::set<std::string> viewerTurns;
};

TEST_F(SyncAudienceLoopbackTest, ViewersGuessAndRankInTheEnding) {
    ASSERT_TRUE(MeetInOneMatch());
    {
        HubOf(peers[0]).HandOver(chat);
        hostOptions.StageViewersCanGuess.SetValue(true);
        hostOptions.StageVoteGameModifiers.SetValue(false);
    }
    {
        // Each client has its own hub: only the host streams.
        EXPECT_FALSE(HubOf(peers[1]).AnyConnected());
    }
    auto spec = std::make_shared<GameSpec>();
    spec->InMatch = true;
    spec->Mode = GameMode::Sync;
    spec->RoundCount = 1;
    spec->BrushOptions.STime = 30;
    LoadMatchScenes(spec, "SyncRoundManager",
                    [this](platform::SceneObject& scene, MatchContext& match, std::shared_ptr<SkiffMatchLink> link) {
                        SyncModeHooks hooks;
                        // Only the host streams.
                        if (link->LocalPlayerId() == "ann") StreamingModeLinks::Fill(hooks, HubOf("ann"), hostOptions);
                        return scene.AddComponent<SyncRoundManager>(match, std::move(link), std::move(hooks));
                    });

    // Each drawing turn the viewers speak once: "fast" guesses right at once, "slow" right
    // only in the first turn, "wrong" never.
    const auto viewersSpeak = [&](Peer& peer) {
        if (peer.client->Id() != "ann") return;
        Answer(peer, answered[peer.client->Id()]);
        const SyncModeState& s = *peer.rm->SyncedState;
        // Lines written before the guessing opens are dropped by its reset: speak once it polls.
        if (s.RoundPhase != Phase::Drawing || !s.DrawingState || s.DrawingState->ChosenWord.empty() ||
            !HubOf(peer).IsPolling())
            return;
        const std::string key = std::to_string(s.ActivePlayerIdx());
        if (!viewerTurns.insert(key).second) return;
        const auto now = std::chrono::system_clock::now();
        chat->Say("id-wrong", "wrong", "no idea", now);
        chat->Say("id-fast", "fast", s.DrawingState->ChosenWord, now + std::chrono::milliseconds(1));
        if (viewerTurns.size() == 1)
            chat->Say("id-slow", "slow", s.DrawingState->ChosenWord, now + std::chrono::seconds(1));
    };
    // The chat is read after every frame: the match end may clear it.
    std::map<std::string, int> strikes;
    const auto othersAnswer = [&](Peer& peer) {
        strikes[peer.client->Id()] = std::max(strikes[peer.client->Id()], FirstStrikeLines(peer, "fast"));
        if (peer.client->Id() == "ann") {
            viewersSpeak(peer);
        } else if (peer.rm != nullptr) {
            Answer(peer, answered[peer.client->Id()]);
        }
    };
    ASSERT_TRUE(RunBoundUntil(
        [&] {
            for (Peer& p : peers)
                if (p.rm->SyncedState->RoundPhase != Phase::MatchEnding) return false;
            return true;
        },
        300.0, 0.05, std::chrono::seconds(90), othersAnswer));

    ASSERT_EQ(viewerTurns.size(), 3u);
    // The first correct viewer of every turn reached every player's chat.
    for (Peer& p : peers) EXPECT_EQ(strikes[p.client->Id()], 3) << p.client->Id();

    for (Peer& p : peers) {
        ASSERT_TRUE(p.rm->SyncedState->MatchEndState) << p.client->Id();
        std::vector<std::string> viewers;
        std::map<std::string, std::int32_t> scores;
        for (const auto& info : p.rm->SyncedState->MatchEndState->Infos) {
            if (info.StreamerService != Platform::Twitch) continue;
            viewers.push_back(info.Nick);
            scores[info.Nick] = info.Score;
        }
        EXPECT_EQ(viewers, (std::vector<std::string>{"fast", "slow"})) << p.client->Id();
        EXPECT_GT(scores["fast"], scores["slow"]) << p.client->Id();
    }
}

}  // namespace
}  // namespace scrivora
