// Named states and cross-fades on stepped game time.
#include <gtest/gtest.h>

#include "platform/ui/StateAnimator.h"
#include "platform/ui/tests/UiTestScene.h"

namespace scrivora::platform {
namespace {

TEST(StateAnimator, CrossFadeBlendsOverTheShareOfTheTargetLength) {
    testing::UiTestScene scene;
    auto* animator = SceneObject::Create(scene.runtime, "Card")->AddComponent<StateAnimator>();
    float peek = 0;
    animator->AddState("ClosedNormal", 1);
    animator->AddState("ClosedPeek", 2, [&](float w, float) { peek = w; });
    EXPECT_EQ(animator->CurrentState(), "ClosedNormal");
    animator->CrossFade("ClosedPeek", 0.5f);  // one second
    EXPECT_FLOAT_EQ(animator->TransitionSeconds(), 1.0f);
    for (int i = 0; i < 5; ++i) scene.Frame(0.1);  // game time per frame is capped: small steps
    EXPECT_TRUE(animator->InTransition());
    EXPECT_NEAR(peek, 0.5f, 1e-4);
    animator->CrossFade("ClosedPeek", 0.5f);  // already on its way: nothing
    for (int i = 0; i < 6; ++i) scene.Frame(0.1);
    EXPECT_FALSE(animator->InTransition());
    EXPECT_EQ(animator->CurrentState(), "ClosedPeek");
    EXPECT_FLOAT_EQ(peek, 1.0f);
    animator->CrossFade("Unknown", 0.5f);
    EXPECT_EQ(animator->TargetState(), "ClosedPeek");
}

}  // namespace
}  // namespace scrivora::platform
