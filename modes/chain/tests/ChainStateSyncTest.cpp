// The state's journey: the segments each broadcast carries, a failing state application
// on a client (its logs and the host's asked for once), accolade data, cleaned guesses and
// the notice of a player who left.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "core/text/TalvenStringExt.h"
#include "match/MatchRecordSends.h"
#include "modes/chain/tests/ChainMatchRig.h"
#include "testsupport/core/LogCapture.h"

namespace scrivora::chain_test {
namespace {

using Phase = ChainModeRoundPhase;
using ChainModeMessages::RoundEndSubPhase;

// Plays whole Chain matches of four or five peers on a ChainRig and checks what the host's state
// holds and how the clients react to it. Hooks and scripts are set up before Start, so they take
// part from the first phase on. RunUntil, RunUntilPhase and RunFor then move the match forward,
// and As runs a step in the name of one peer. The log capture lives in the fixture, so a test can
// read back what was logged while its match ran.
class ChainStateSync : public ::testing::Test {
protected:
    void SetUp() override { DeclareOnce(); }
    testsupport::ScopedLogCapture log;
};

// With one round of four players there are four chains, so the count falls from 8 to 0 while the
// chains are still being presented one after another.
TEST_F(ChainStateSync, BroadcastsCarryTheLastSegmentsUntilThreeChainsArePresented) {
    ChainRig rig({"ann", "bob", "cat", "dan"});
    rig.Start([](GameSpec& spec) { spec.RoundCount = 1; });
    ASSERT_TRUE(rig.RunUntil([&] { return rig.HostState().RoundPhase == Phase::RoundEnding; }, 200));
    // Reads the host's state afresh on each call, so the same lambda serves before and after the
    // broadcast.
    const auto segments = [&] {
        const auto& s = *rig.HostState().LastChainSegments;
        return s.LastWordByStarterIdx.size() + s.LastDrawingByStarterIdx.size();
    };
    // Four starters with one word each and one drawing each: 4 + 4 = 8.
    EXPECT_EQ(segments(), 8u) << "the last guess and drawing of each chain";
    ASSERT_TRUE(rig.RunUntil([&] { return rig.HostState().RoundEndState->ChainsWeveFinished.size() == 3; }, 200));
    rig.RunFor(2.5);  // the periodic broadcast
    // The third finished chain does not empty the segments by itself in this check; the run above
    // gives the next broadcast time to go out without them.
    EXPECT_EQ(segments(), 0u);
}

// The failure is confined to one spot: bob's own client throws whenever it has applied a state to
// bob's player, while the other three peers carry on normally.
TEST_F(ChainStateSync, AFailingStateApplicationAsksForLogsOnce) {
    ChainRig rig({"ann", "bob", "cat", "dan"});
    std::vector<std::string> flagged;
    ChainModeHooks hooks;
    hooks.markShouldSendLogs = [&flagged](const std::string& reason) { flagged.push_back(reason); };
    rig.Start({}, hooks);
    rig.As("bob", [&] {
        rig.Rm("bob").PlayerIdToPlayer("bob")->stateApplied = [](const ChainModeState&) {
            throw std::runtime_error("screen broke");
        };
    });
    // Remembers how much traffic there was before the failing period, so that CountSent looks only
    // at what follows.
    const auto before = rig.peers.relay.traffic.size();
    // Long enough for more than one state to reach bob, which the two log lines expected at the
    // end rely on.
    rig.RunFor(6.0);
    // 116: the client's request to send its logs.
    EXPECT_EQ(rig.peers.relay.CountSent("bob", 116, before), 1u);
    // The hooks are handed over once for the whole rig, so this counts the entries with this
    // reason from the whole match, not just from one peer.
    EXPECT_EQ(std::count(flagged.begin(), flagged.end(), "Chain: State Update failure"), 1);
    const auto lines = log.Lines();
    // The error is logged for each failed application, at least twice here, whereas the request
    // and the flag above stay at one. That difference shows that the request is held back after
    // the first failure and not the applying itself.
    EXPECT_GE(
        std::count_if(lines.begin(), lines.end(),
                      [](const auto& l) { return l.second.find("while updating client state") != std::string::npos; }),
        2);
}

// Two independent checks share one match: cat's accolade data for turn 1 and bob's blank guess in
// turn 2.
TEST_F(ChainStateSync, AccoladeKeysCountByPresenceAndWhitespaceGuessesAreEmpty) {
    ChainRig rig({"ann", "bob", "cat", "dan"});
    std::vector<std::pair<std::string, std::int32_t>> persisted;
    ChainModeHooks hooks;
    hooks.persistClientAccoladeData = [&persisted](const std::string& id, const auto&, std::int32_t drawingId) {
        persisted.emplace_back(id, drawingId);
    };
    // Blanks, a tab and an empty tag pair leave nothing once cleaned, so bob's guess has to count
    // as empty although the string has characters.
    rig.script.guess = [](const std::string& self, const ChainModeState&) {
        return self == "bob" ? std::string(" \t<b></b> ") : "a guess";
    };
    rig.Start({}, hooks);
    ASSERT_TRUE(rig.RunUntilPhase(Phase::Guessing, 30));
    rig.As("cat", [&] {
        auto data = std::make_shared<AccoladeMessages::ClientAccoladeData>();
        // Round 1, turn 1 is the drawing turn that has just ended when the guessing begins; the
        // drawing id expected below is made from the same pair.
        data->MajorRound = 1;
        data->TurnInRound = 1;
        // False on purpose: a check of the value instead of the key would give cat no award.
        data->Bools.insert_or_assign(AccoladeEnum::Chat_Silence, false);
        DistributeClientAccoladeData(*rig.Rm("cat").SyncController, data);
    });
    // Waiting for the next drawing phase lets cat's data reach the peers and closes the guessing
    // turn, so bob's word is in its chain.
    ASSERT_TRUE(rig.RunUntilPhase(Phase::Drawing, 40));
    // Every peer hands the data on with cat's drawing of that turn.
    const std::int32_t catDrawing = rig.HostRm().PlayerIdToPlayer("cat")->GenDrawingId(1, 1);
    // Four peers with one call each give four equal entries in the shared list.
    EXPECT_EQ(std::count(persisted.begin(), persisted.end(), std::make_pair(std::string("cat"), catDrawing)), 4);
    // The key counts, not its value (false here).
    const auto* cat = rig.HostRm().Match().AccoladeCandidates().AwardedToPlayerId().find_value("cat");
    ASSERT_NE(cat, nullptr);
    EXPECT_TRUE(std::any_of(cat->begin(), cat->end(), [](const AccoladeMessages::AwardedAccolade& a) {
        return a.Accolade == AccoladeEnum::Chat_Silence;
    }));
    const std::uint8_t bob = rig.IndexOf("bob");
    bool found = false;
    // Bob guesses in just one of the chains in turn 2, so the loop passes over elements that are
    // absent, are no word or have another author.
    for (std::uint8_t starter : rig.HostRm().Match().Chains().GetChainOwners(1)) {
        GameChainLookup::Segment segment;
        if (!rig.HostRm().Match().Chains().TryGetChainElementByPlayerIdx(starter, 1, 2, segment)) continue;
        const auto* word = dynamic_cast<const GameWord*>(segment.get());
        if (word == nullptr || word->WordAuthorIdx != bob) continue;
        found = true;
        // The empty guess is remembered in the flag, while the word itself is filled with some
        // text, so the chain can go on from it.
        EXPECT_TRUE(word->AuthorSubmittedEmpty);
        EXPECT_FALSE(word->Word.empty());
    }
    // Without this the test would also pass if bob's word were in none of the chains.
    EXPECT_TRUE(found);
}

// The notice is handed straight to bob's match object; eve stays connected, and one call gives one
// chat line.
TEST_F(ChainStateSync, TheLeaverNoticeCarriesACleanNick) {
    ChainRig rig({"ann", "bob", "cat", "dan", "eve"});
    std::vector<SystemChatLine> lines;
    ChainModeHooks hooks;
    hooks.receiveSystemChat = [&lines](const SystemChatLine& line) { lines.push_back(line); };
    rig.Start({}, hooks);
    ASSERT_TRUE(rig.RunUntilPhase(Phase::ChoosingWord, 20));
    CommonConnectionMessages::HostNotifyAboutPermaLeave notice;
    notice.PlayerIdThatLeft = "eve";
    notice.NickThatLeft = "<color=red>eve</color>\n";
    notice.Intentional = true;
    rig.As("bob", [&] { rig.Rm("bob").OnNotificationPlayerLeftForGood(notice); });
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].textKey, "UILeftLobbyIntentional");
    // Compared with the sanitizer's own result, so the test pins that the nick is cleaned but not
    // the exact rules of cleaning.
    EXPECT_EQ(lines[0].nick, TalvenStringExt::SanitizeNick(notice.NickThatLeft));
    // Only the id changes, the nick stays filled in: an id that belongs to no player of the match
    // must add no line.
    notice.PlayerIdThatLeft = "stranger";
    rig.As("bob", [&] { rig.Rm("bob").OnNotificationPlayerLeftForGood(notice); });
    EXPECT_EQ(lines.size(), 1u);
}

}  // namespace
}  // namespace scrivora::chain_test
