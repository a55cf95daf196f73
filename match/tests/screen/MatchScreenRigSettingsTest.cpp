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
        // The rig's store is the bound one, which a setting made without a store reads.
        PersistentInt brush(BrushSizeSetting::kKey, 10);
        brush.SetValue(2);
        {
            MatchScreenRig inner;
            EXPECT_EQ(PersistentInt(BrushSizeSetting::kKey, 10).Value(), 2);
        }
        EXPECT_EQ(brush.Value(), 2);
    }
    MatchScreenRig next;
    EXPECT_EQ(PersistentInt(BrushSizeSetting::kKey, 10).Value(), 10);
}

}  // namespace
}  // namespace scrivora::match_test
