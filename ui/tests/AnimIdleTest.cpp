// Tests the idle animations and floating texts on the stepped clock.
#include <gtest/gtest.h>

#include "platform/runtime/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/anim/TalvenAnims.h"
#include "ui/effects/TimedEffects.h"
#include "ui/tests/AnimTestBed.h"

namespace scrivora {
namespace {

using platform::RectTransform;
using platform::SceneObject;

// The bed is rebuilt for each test, so the clock, the locale and the scene objects made in one
// body do not affect another.
class AnimIdleTest : public ::testing::Test, protected testsupport::AnimTestBed {
protected:
    void SetUp() override { Frame(); }
};

// Follows one move, its pause and the start of the next move, then stops the component in the
// middle.
TEST_F(AnimIdleTest, MoveLoopsFromItsStartAfterThePause) {
    auto* object = SceneObject::Create("arrow");
    auto* move = object->AddComponent<TalvenAnimMove>();
    // Switched off while the fields are filled in, so that the loop starts with these values when
    // it is enabled below.
    move->SetEnabled(false);
    move->Start = {0, 0};
    move->End = {100, 0};
    move->Interpolation = Ease::Linear;
    move->LoopPause = 1.0f;
    move->LoopVariance = 0.5f;
    move->random01 = [] { return 1.0f; };  // the longest pause: 1.5 s
    move->SetEnabled(true);
    Pass(1.1);
    EXPECT_EQ(RectTransform::Of(*object).AnchoredPosition().x, 100.0f);
    // At 2.4 s the object still rests at the end. The move was over by 1.1 s, so the 1.5 s pause
    // ends by 2.6 s at the latest, and the check at 2.7 s sees the next move.
    Pass(1.3);
    EXPECT_EQ(RectTransform::Of(*object).AnchoredPosition().x, 100.0f);  // still pausing
    Pass(0.3);
    EXPECT_LT(RectTransform::Of(*object).AnchoredPosition().x, 50.0f);  // again from the start
    // Disabling stops the object where it is, without a jump to either end.
    move->SetEnabled(false);
    const float stopped = RectTransform::Of(*object).AnchoredPosition().x;
    Pass(1.0);
    EXPECT_EQ(RectTransform::Of(*object).AnchoredPosition().x, stopped);
}

// The origin is (3, 4, 0) and not zero, so an end at the parent's origin would be noticed.
TEST_F(AnimIdleTest, HoverWithoutLoopEndsAtItsOrigin) {
    auto* object = SceneObject::Create("bubble");
    RectTransform::Of(*object).SetLocalPosition({3, 4, 0});
    auto* hover = object->AddComponent<TalvenAnimHover>();
    hover->Loop = false;
    hover->Y = 2.0f;
    Frame(0.3);
    Pass(10.0);
    EXPECT_EQ(RectTransform::Of(*object).LocalPosition(), (platform::Vector3{3, 4, 0}));
}

TEST_F(AnimIdleTest, FloatingTextRisesThenGoes) {
    auto* object = SceneObject::Create("+10");
    // The object destroys itself, so the raw pointer must not be used after that. The handle can
    // still be asked and then reads as false.
    platform::Handle<SceneObject> alive(object);
    auto* floating = object->AddComponent<FloatFadeDestroy>();
    floating->FloatDuration = 0.5f;
    floating->FloatHeight = 40.0f;
    // The argument is the delay before the rise: at 0.4 s the text has not moved, at 0.8 s it is
    // rising, and by 1.4 s the object is gone.
    floating->Float(0.5f);
    Pass(0.4);
    EXPECT_EQ(RectTransform::Of(*object).AnchoredPosition().y, 0.0f);
    Pass(0.4);
    EXPECT_GT(RectTransform::Of(*object).AnchoredPosition().y, 0.0f);
    Pass(0.6);
    EXPECT_FALSE(alive);
}

TEST_F(AnimIdleTest, TextFadeHoldsASecondThenFadesLinearly) {
    auto* object = SceneObject::Create("hint");
    auto* group = object->AddComponent<platform::CanvasGroup>();
    // A starting alpha other than 1 shows that StartFade sets the group to fully visible first.
    group->alpha = 0.2f;
    auto* fade = object->AddComponent<TextFade>();
    fade->StartFade();
    EXPECT_EQ(group->alpha, 1.0f);
    Pass(0.9);
    EXPECT_EQ(group->alpha, 1.0f);
    // At 1.5 s the fade is about half done, and at 2.1 s it has reached exactly 0.
    Pass(0.6);
    EXPECT_GT(group->alpha, 0.2f);
    EXPECT_LT(group->alpha, 0.8f);
    Pass(0.6);
    EXPECT_EQ(group->alpha, 0.0f);
}

}  // namespace
}  // namespace scrivora
