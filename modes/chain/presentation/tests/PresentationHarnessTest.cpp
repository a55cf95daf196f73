// Five clients of one Chain match over the memory relay play a round end with the real
// round-end screens: the scripted players stay silent at the round end, so every vote
// comes from the vote boxes (their 10 s timers) and every pick from the curation screens
// (the curator's timer); chain length 1 gives chains with enough drawings to curate.
#include <gtest/gtest.h>

#include <map>

#include "core/GlobalVars.h"
#include "modes/chain/ChainZoPlayer.h"
#include "modes/chain/presentation/ChainPresentationManager.h"
#include "modes/chain/tests/ChainMatchRig.h"
#include "platform/ui/Canvas.h"
#include "testsupport/match/BoundMatch.h"

namespace scrivora {
namespace {

using ChainModeMessages::RoundEndSubPhase;
using Phase = ChainModeRoundPhase;

// Desktop boxes, and the phone boxes with the phone forced.
class PresentationHarness : public ::testing::TestWithParam<bool> {
protected:
    void TearDown() override { GlobalVars::SetIsMobile(false); }
};

TEST_P(PresentationHarness, FiveClientsPlayARoundEndWithTheRealBoxes) {
    const bool mobile = GetParam();
    GlobalVars::SetIsMobile(mobile);
    chain_test::DeclareOnce();
    const std::vector<std::string> ids{"p0", "p1", "p2", "p3", "p4"};
    chain_test::ChainRig rig(ids);
    rig.script.silentNow = [](const std::string&, const ChainModeState& s) {
        return s.RoundPhase == Phase::RoundEnding;
    };
    rig.Start([](GameSpec& spec) {
        spec.ChainLength = 1;
        spec.BrushOptions.FastMode = true;
    });
    std::map<std::string, ChainPresentationManager*> managers;
    std::map<std::string, int> voteBoxFrames, curationFrames;
    const auto install = [&](const std::string& id) {
        rig.As(id, [&] {
            auto& peer = rig.peers.Peer(id);
            auto* local = ChainZoPlayer::LocalOf(peer.match);
            if (local == nullptr || local->stateApplied) return;
            auto* root = platform::SceneObject::Create(peer.runtime, "MatchScreen");
            platform::RectTransform::Of(*root);
            root->AddComponent<platform::Canvas>();
            auto* m = &ChainPresentationManager::Build(*root, ChainPresentationServices::FromRoundManager(rig.Rm(id)),
                                                       mobile);
            managers[id] = m;
            local->stateApplied = [m, &rig, id](const ChainModeState& s) {
                if (s.RoundPhase != Phase::RoundEnding || !s.RoundEndState) {
                    if (m->CurrentChain() != nullptr) m->HideOnWrongState();
                    return;
                }
                auto summary = rig.Rm(id).CurrentChainSummary();
                if (summary && (m->CurrentChain() == nullptr || !summary->Equals(m->CurrentChain())))
                    m->PrepareNewChain(summary);
                m->HandleNewState(*s.RoundEndState, s.Timer ? *s.Timer : SyncedTimerState{});
            };
        });
    };
    ASSERT_TRUE(rig.RunUntil(
        [&] {
            for (const auto& id : ids) install(id);
            return rig.HostState().RoundPhase == Phase::RoundEnding;
        },
        600));
    ASSERT_EQ(managers.size(), ids.size());
    ASSERT_TRUE(rig.RunUntil(
        [&] {
            for (const auto& [id, m] : managers) {
                voteBoxFrames[id] += m->VoteModule->Object().ActiveInHierarchy() ? 1 : 0;
                curationFrames[id] += m->CurateModule->Object().ActiveInHierarchy() ? 1 : 0;
            }
            return rig.HostState().RoundPhase != Phase::RoundEnding;
        },
        900));

    // Every chain of the round was presented and voted on by all five boxes.
    std::set<std::uint8_t> presented, curated;
    for (const auto& [starter, step] : rig.steps) {
        if (step == RoundEndSubPhase::PresentAndVote) presented.insert(starter);
        if (step == RoundEndSubPhase::Curated) curated.insert(starter);
    }
    EXPECT_EQ(presented.size(), ids.size());
    EXPECT_FALSE(curated.empty());
    const auto chains = rig.As("p0", [] { return (*testsupport::CurrentMatch()).Chains().GetSummariesForRound(1); });
    for (const auto& chain : chains) {
        EXPECT_EQ(chain->Votes->size(), ids.size()) << chain->ToString();
        EXPECT_TRUE(chain->DidTrophyBadge);
    }
    for (const auto& id : ids) {
        EXPECT_GT(voteBoxFrames[id], 0) << id;
        EXPECT_GT(curationFrames[id], 0) << id;
    }
}

INSTANTIATE_TEST_SUITE_P(Boxes, PresentationHarness, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Phone" : "Desktop"; });

}  // namespace
}  // namespace scrivora
