// Every cutoff fills in a silent player once its phase timer and grace period have run
// out in game time (stepped): the forced start, a random pick, a random proposal, a
// rejected proposal, an empty drawing, a random guess, an automatic yes vote and a random
// curation.
#include <gtest/gtest.h>

#include <algorithm>

#include "modes/chain/ChainRoundCutoffController.h"
#include "modes/chain/tests/ChainMatchRig.h"
#include "testsupport/core/LogCapture.h"

namespace scrivora::chain_test {
namespace {

using Phase = ChainModeRoundPhase;
using ChainModeMessages::RoundEndSubPhase;
using Cut = ChainRoundCutoffController;

class ChainCutoffs : public ::testing::Test {
protected:
    void SetUp() override { DeclareOnce(); }
    testsupport::ScopedLogCapture log;
};

struct Measured {
    std::int32_t lastElapsedMs = -1;  // the host's phase timer in the last frame before the fill-in
    std::int32_t runtimeSeconds = 0;
};

// Runs until `inPhase` holds on the host, then until `done`; the phase timer of the last
// frame before `done`.
Measured Measure(ChainRig& rig, const std::function<bool(const ChainModeState&)>& inPhase,
                 const std::function<bool(ChainRig&)>& done, double maxSeconds = 200) {
    Measured m;
    EXPECT_TRUE(rig.RunUntil([&] { return inPhase(rig.HostState()); }, maxSeconds));
    EXPECT_TRUE(rig.RunUntil(
        [&] {
            if (done(rig)) return true;
            m.lastElapsedMs = rig.HostState().Timer->ElapsedGametimeInMs;
            m.runtimeSeconds = rig.HostState().Timer->RuntimeInSeconds;
            return false;
        },
        maxSeconds));
    return m;
}

void ExpectFiredAt(const Measured& m, float grace) {
    const float due = (static_cast<float>(m.runtimeSeconds) + grace) * 1000.0f;
    EXPECT_LE(m.lastElapsedMs, due + 1) << "fired late";
    EXPECT_GE(m.lastElapsedMs, due - 101) << "fired early";
}

bool Is(const ChainModeState& s, Phase phase) { return s.RoundPhase == phase; }

TEST_F(ChainCutoffs, ForcedStartAfterWaitForConnectAndGrace) {
    ChainRig rig({"ann", "bob", "cat", "dan", "eve"});
    // eve never loads the match scene, so it never registers.
    rig.StartWith({}, [](const std::string&) { return ChainModeHooks{}; }, {"ann", "bob", "cat", "dan"});
    const Measured m = Measure(
        rig, [](const ChainModeState& s) { return Is(s, Phase::WaitForConnect); },
        [](ChainRig& r) { return !Is(r.HostState(), Phase::WaitForConnect); }, 30);
    EXPECT_EQ(m.runtimeSeconds, 15);
    ExpectFiredAt(m, Cut::kWaitForConnectGrace);
    EXPECT_TRUE(rig.HostState().BootedPlayerIds.contains("eve"));
    EXPECT_EQ(rig.HostState().RoundPhase, Phase::ChoosingWord);
}

TEST_F(ChainCutoffs, RandomPickOfTheOfferedWords) {
    ChainRig rig({"ann", "bob", "cat", "dan"});
    rig.script.silentNow = [](const std::string& id, const ChainModeState& s) {
        return id == "dan" && Is(s, Phase::ChoosingWord);
    };
    rig.Start();
    std::vector<std::string> offered;
    const Measured m = Measure(
        rig, [](const ChainModeState& s) { return Is(s, Phase::ChoosingWord); },
        [&](ChainRig& r) {
            const auto& s = r.HostState();
            if (Is(s, Phase::ChoosingWord))
                offered = s.ChooseWordState->WordsForPlayerIdx.find_value(r.IndexOf("dan"))->Words;
            return !Is(s, Phase::ChoosingWord);
        });
    EXPECT_EQ(m.runtimeSeconds, 15);
    ExpectFiredAt(m, Cut::kChoosingWordGrace);
    const IGameChainStart* start = nullptr;
    ASSERT_TRUE(rig.HostRm().Match().Chains().TryGetFirstChainElementByPlayerIdx(rig.IndexOf("dan"), 1, start));
    EXPECT_NE(std::find(offered.begin(), offered.end(), start->GetStartWord()), offered.end());
}

TEST_F(ChainCutoffs, SilentProposerGivesTheNeighbourARandomWordAndSilentStarterRejects) {
    ChainRig rig({"ann", "bob", "cat", "dan"});
    rig.script.silentNow = [](const std::string& id, const ChainModeState& s) {
        return id == "dan" && (Is(s, Phase::ChoosingWord) || Is(s, Phase::DecidingAcceptWord));
    };
    rig.Start([](GameSpec& spec) { spec.ProvideOwnWords = true; });
    const Measured choose = Measure(
        rig, [](const ChainModeState& s) { return Is(s, Phase::ChoosingWord); },
        [](ChainRig& r) { return !Is(r.HostState(), Phase::ChoosingWord); });
    EXPECT_EQ(choose.runtimeSeconds, 45);
    ExpectFiredAt(choose, Cut::kChoosingWordGrace);
    auto& chains = rig.HostRm().Match().Chains();
    const platform::Bytes ring = *rig.HostState().PlayerOrder;
    const auto at = std::find(ring.begin(), ring.end(), rig.IndexOf("dan")) - ring.begin();
    const std::uint8_t right = ring[static_cast<std::size_t>((at + 1) % 4)];
    const IGameChainStart* start = nullptr;
    ASSERT_TRUE(chains.TryGetFirstChainElementByPlayerIdx(right, 1, start));
    const auto* proposed = dynamic_cast<const GameChainStartProposedWord*>(start);
    ASSERT_NE(proposed, nullptr);
    EXPECT_TRUE(proposed->NeighbourDidNotProposeWord);
    EXPECT_EQ(proposed->ProposedWordAuthorIdx, rig.IndexOf("dan"));

    const Measured decide = Measure(
        rig, [](const ChainModeState& s) { return Is(s, Phase::DecidingAcceptWord); },
        [](ChainRig& r) { return !Is(r.HostState(), Phase::DecidingAcceptWord); });
    EXPECT_EQ(decide.runtimeSeconds, 15);
    ExpectFiredAt(decide, Cut::kDecidingAcceptGrace);
    ASSERT_TRUE(chains.TryGetFirstChainElementByPlayerIdx(rig.IndexOf("dan"), 1, start));
    EXPECT_TRUE(start->WasRandomWord());
}

TEST_F(ChainCutoffs, EmptyDrawingAndRandomGuess) {
    ChainRig rig({"ann", "bob", "cat", "dan"});
    rig.script.silentNow = [](const std::string& id, const ChainModeState& s) {
        return id == "dan" && (Is(s, Phase::Drawing) || Is(s, Phase::Guessing));
    };
    rig.Start();
    const std::uint8_t dan = rig.IndexOf("dan");
    const Measured draw = Measure(
        rig, [](const ChainModeState& s) { return Is(s, Phase::Drawing); },
        [dan](ChainRig& r) { return r.HostState().HasSubmitted(dan); });
    EXPECT_EQ(draw.runtimeSeconds, 60);
    ExpectFiredAt(draw, Cut::kDrawingGrace);
    const std::int32_t id = rig.HostRm().PlayerIndexToPlayer(dan)->GenDrawingId(1, 1);
    for (const char* peer : {"ann", "bob"}) {
        const auto drawing = rig.Rm(peer).SyncController->Drawings().GetDrawing(id);
        ASSERT_NE(drawing, nullptr) << peer;
        EXPECT_EQ(drawing->NumLines(), 0u);
        EXPECT_TRUE(drawing->IsFinal());
    }
    const Measured guess = Measure(
        rig, [](const ChainModeState& s) { return Is(s, Phase::Guessing); },
        [dan](ChainRig& r) { return r.HostState().HasSubmitted(dan); });
    EXPECT_EQ(guess.runtimeSeconds, 30);
    ExpectFiredAt(guess, Cut::kGuessingGrace);
    const std::uint8_t starter = *rig.HostState().GuessState->GuesserIdxToChainStarterIdx.find_value(dan);
    GameChainLookup::Segment last;
    std::int32_t position = 0;
    ASSERT_TRUE(rig.HostRm().Match().Chains().TryGetLastChainElementByPlayerIdx(starter, 1, last, position));
    const auto* word = dynamic_cast<const GameWord*>(last.get());
    ASSERT_NE(word, nullptr);
    EXPECT_EQ(word->WordAuthorIdx, dan);
    EXPECT_TRUE(word->AuthorSubmittedEmpty);
    EXPECT_FALSE(word->Word.empty());
}

TEST_F(ChainCutoffs, AutomaticYesVoteAndRandomCuration) {
    ChainRig rig({"ann", "bob", "cat", "dan", "eve", "fay"});
    // dan never votes; the starter of chain 0 never picks.
    rig.script.silentNow = [&](const std::string& id, const ChainModeState& s) {
        if (!Is(s, Phase::RoundEnding) || !s.RoundEndState) return false;
        if (s.RoundEndState->RoundEndPhase == RoundEndSubPhase::PresentAndVote) return id == "dan";
        return s.RoundEndState->RoundEndPhase == RoundEndSubPhase::Picking && rig.IndexOf(id) == 0;
    };
    rig.Start([](GameSpec& spec) { spec.RoundCount = 1; });
    const std::uint8_t dan = rig.IndexOf("dan");
    const auto votedBy = [dan](ChainRig& r) {
        const auto& votes = r.HostState().RoundEndState->VotesByIdx;
        return std::any_of(votes.begin(), votes.end(), [dan](const WordMatchVote& v) { return v.PlayerIdx == dan; });
    };
    bool autoAccepted = false;
    const Measured vote = Measure(
        rig,
        [](const ChainModeState& s) {
            return Is(s, Phase::RoundEnding) && s.RoundEndState &&
                   s.RoundEndState->RoundEndPhase == RoundEndSubPhase::PresentAndVote;
        },
        [&](ChainRig& r) {
            if (r.HostState().RoundEndState->RoundEndPhase != RoundEndSubPhase::PresentAndVote) return true;
            if (!votedBy(r)) return false;
            for (const auto& v : r.HostState().RoundEndState->VotesByIdx)
                if (v.PlayerIdx == dan) autoAccepted = v.AutoAcceptOnTimeout && v.Accept;
            return true;
        },
        300);
    ExpectFiredAt(vote, Cut::kPresentAndVoteGrace);
    EXPECT_TRUE(autoAccepted);
    const Measured pick = Measure(
        rig,
        [](const ChainModeState& s) {
            return Is(s, Phase::RoundEnding) && s.RoundEndState->RoundEndPhase == RoundEndSubPhase::Picking;
        },
        [](ChainRig& r) { return r.HostState().RoundEndState->RoundEndPhase != RoundEndSubPhase::Picking; });
    EXPECT_EQ(pick.runtimeSeconds, 10);
    ExpectFiredAt(pick, Cut::kPickingGrace);
    EXPECT_EQ(rig.HostState().RoundEndState->RoundEndPhase, RoundEndSubPhase::Curated);
    EXPECT_TRUE(rig.HostState().RoundEndState->HasDrawingBeenCurated);
    EXPECT_NE(rig.HostState().RoundEndState->CuratedRewardedPlayerId, rig.IdOf(0));
}

TEST_F(ChainCutoffs, MatchEndingArmsNothing) {
    ChainRig rig({"ann", "bob", "cat", "dan"});
    rig.Start([](GameSpec& spec) { spec.RoundCount = 1; });
    ASSERT_TRUE(rig.RunUntilPhase(Phase::MatchEnding, 400));
    rig.RunFor(2.0);
    EXPECT_EQ(rig.HostRm().CutoffController->Timer(), nullptr);
}

}  // namespace
}  // namespace scrivora::chain_test
