// The local player's event of each new step it applied, which the game's --screenshots
// listens to: one raise per step, in match order, named by the state's phase.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "modes/chain/tests/ChainMatchRig.h"

namespace scrivora::chain_test {
namespace {

using Phase = ChainModeRoundPhase;

TEST(ChainLocalStepEvent, EachNewStepIsRaisedOnceInMatchOrder) {
    DeclareOnce();
    ChainRig rig({"ann", "bob", "cat", "dan"});
    std::vector<std::string> steps;
    auto subscription = rig.peers.Peer("bob").match.Round().localStepApplied.SubscribeScoped(
        [&steps](const ModeState& state) { steps.push_back(state.PhaseName()); });
    rig.Start([](GameSpec& spec) { spec.RoundCount = 1; });
    ASSERT_TRUE(rig.RunUntilPhase(Phase::MatchEnding, 600));
    rig.RunFor(1.0);
    std::string all;
    for (const std::string& s : steps) all += s + " ";
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back(), "MatchEnding") << all;
    // Each phase first shows up after the one before it.
    const auto first = [&steps](const std::string& prefix) {
        return std::find_if(steps.begin(), steps.end(), [&](const std::string& s) { return s.rfind(prefix, 0) == 0; }) -
               steps.begin();
    };
    std::ptrdiff_t before = -1;
    for (const char* phase : {"ChoosingWord", "Drawing", "Guessing", "RoundEnding.PresentAndVote.", "MatchEnding"}) {
        const std::ptrdiff_t at = first(phase);
        EXPECT_LT(at, static_cast<std::ptrdiff_t>(steps.size())) << phase << " missing: " << all;
        EXPECT_GT(at, before) << phase << ": " << all;
        before = at;
    }
    // A state repeated by the host's periodic broadcast is no new step.
    EXPECT_EQ(std::adjacent_find(steps.begin(), steps.end()), steps.end()) << all;
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "MatchEnding"), 1);
}

}  // namespace
}  // namespace scrivora::chain_test
