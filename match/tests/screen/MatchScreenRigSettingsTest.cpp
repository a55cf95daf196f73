// A match screen rig starts from the default settings whatever an earlier rig in the same
// process changed, and a rig made inside another keeps to its own store.
#include <gtest/gtest.h>

#include "drawing/canvas/BrushSizeSetting.h"
#include "match/tests/screen/MatchScreenRig.h"

namespace scrivora::match_test {
namespace {

TEST(MatchScreenRigSettings, AnEarlierRigsBrushSizeDoesNotCarryOver) {
    {
        MatchScreenRig first;
        PersistentInt brush(*first.settings.store, BrushSizeSetting::kKey, 10);
        brush.SetValue(2);
        {
            MatchScreenRig inner;
            EXPECT_EQ(PersistentInt(*inner.settings.store, BrushSizeSetting::kKey, 10).Value(), 10);
        }
        EXPECT_EQ(PersistentInt(*first.settings.store, BrushSizeSetting::kKey, 10).Value(), 2);
    }
    MatchScreenRig next;
    EXPECT_EQ(PersistentInt(*next.settings.store, BrushSizeSetting::kKey, 10).Value(), 10);
}

}  // namespace
}  // namespace scrivora::match_test
