// A match screen rig starts from the default settings whatever an earlier rig in the same
// process changed, and a rig made inside another shares the outer one's store.
#include <gtest/gtest.h>

#include "drawing/canvas/BrushSizeSetting.h"
#include "match/tests/screen/MatchScreenRig.h"

namespace scrivora::match_test {
namespace {

TEST(MatchScreenRigSettings, AnEarlierRigsBrushSizeDoesNotCarryOver) {
    {
        MatchScreenRig first;
        BrushSizeSetting brush;
        brush = 2;
        {
            MatchScreenRig inner;
            EXPECT_EQ(BrushSizeSetting().Value(), 2);
        }
        EXPECT_EQ(brush.Value(), 2);
    }
    MatchScreenRig next;
    EXPECT_EQ(BrushSizeSetting().Value(), 10);
}

}  // namespace
}  // namespace scrivora::match_test
