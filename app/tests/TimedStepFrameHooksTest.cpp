// Drawing's end-of-frame steps on the application's timed steps: once per tag, dropped
// without live timed steps, and a tag whose step was stopped is free again.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "app/services/TimedStepFrameHooks.h"
#include "platform/runtime/ManualClock.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "testsupport/core/LogCapture.h"

namespace scrivora {
namespace {

TEST(TimedStepFrameHooksTest, FrameStepsRunOncePerTagAndAStoppedStepFreesItsTag) {
    testsupport::ScopedLogCapture log;
    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    platform::Runtime runtime{platform::RuntimeConfig{}, clock};
    TimedStepFrameHooks none;
    int runs = 0;
    none.DoAtEndOfFrameUnique("Tag", [&] { ++runs; });
    EXPECT_THAT(log.Text(), ::testing::HasSubstr("No timed steps for the end-of-frame step \"Tag\""));

    auto* steps = platform::SceneObject::Create(runtime, "Steps")->AddComponent<TimedStepHelper>();
    TimedStepFrameHooks hooks(steps);
    hooks.DoAtEndOfFrameUnique("Tag", [&] { ++runs; });
    hooks.DoAtEndOfFrameUnique("Tag", [&] { ++runs; });
    EXPECT_TRUE(steps->IsRegistered("Tag"));
    steps->SetEnabled(false);  // stops the step before the end of the frame
    EXPECT_FALSE(steps->IsRegistered("Tag"));
    steps->SetEnabled(true);
    hooks.DoAtEndOfFrameUnique("Tag", [&] { ++runs; });
    clock->Advance(1.0 / 60.0);
    runtime.RunFrame();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(steps->IsRegistered("Tag"));
}

}  // namespace
}  // namespace scrivora
