// The phase's accolade set of the local player: opened once, marked with the focus losses
// when the phase ends and renewed for the next phase's round and turn.
#include <gtest/gtest.h>

#include "match/round/PhaseAccolades.h"

namespace scrivora {
namespace {

TEST(PhaseAccolades, OpensOnceAndRenewsWithTheFocusLossesMarked) {
    PhaseAccolades accolades;
    EXPECT_FALSE(accolades);
    accolades.StartIfNone(2, 3);
    const auto first = accolades.Current();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->MajorRound, 2U);
    EXPECT_EQ(first->TurnInRound, 3U);
    accolades.StartIfNone(5);
    EXPECT_EQ(accolades.Current(), first);  // a later state keeps the open set

    accolades.MarkDistracted(0);
    EXPECT_TRUE(first->Ints.empty());  // no focus lost: no distracted value
    accolades.SendAndRenew(nullptr, 4, 6);
    const int* distracted = first->Ints.find_value(AccoladeEnum::Misc_Distracted);
    ASSERT_NE(distracted, nullptr);
    EXPECT_EQ(*distracted, 4);
    ASSERT_NE(accolades.Current(), first);
    EXPECT_EQ(accolades->MajorRound, 6U);
    EXPECT_EQ(accolades->TurnInRound, 0U);
    EXPECT_TRUE(accolades->IsEmpty());
}

}  // namespace
}  // namespace scrivora
