// Checks that a bad runtime config is refused with its struct and field named.
#include "platform/runtime/ConfigCheck.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/runtime/ManualClock.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora::platform {
namespace {

// A bad config is refused where it is taken, with the struct and the field named, instead
// of being patched to defaults behind the caller's back.
TEST(ConfigCheckTest, RuntimeRefusesABadConfigAndNamesTheField) {
    struct Case {
        RuntimeConfig config;
        std::string field;
    };
    const Case cases[] = {
        {{.fixedDeltaSeconds = 0.0}, "fixedDeltaSeconds"},
        {{.maxDeltaSeconds = -1.0}, "maxDeltaSeconds"},
        {{.maxFixedStepsPerFrame = 0}, "maxFixedStepsPerFrame"},
        {{.sceneLoadFrames = 0}, "sceneLoadFrames"},
    };
    for (const Case& c : cases) {
        try {
            Runtime runtime{c.config, std::make_shared<ManualClock>(0.0)};
            ADD_FAILURE() << "accepted a bad " << c.field;
        } catch (const std::invalid_argument& refused) {
            const std::string text = refused.what();
            EXPECT_EQ(text.rfind("RuntimeConfig: " + c.field, 0), 0u) << text;
        }
    }
    EXPECT_EQ(RuntimeConfig{}.Validate(), "");
    Runtime fine{RuntimeConfig{}, std::make_shared<ManualClock>(0.0)};
    EXPECT_EQ(fine.Config().sceneLoadFrames, RuntimeConfig{}.sceneLoadFrames);
}

}  // namespace
}  // namespace scrivora::platform
