// Tests the small effects: shaker intervals, zoom, blink and image sequences.
#include <gtest/gtest.h>

#include <cmath>

#include "core/GlobalVars.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "ui/anim/BlurVolume.h"
#include "ui/effects/GlobalBlack.h"
#include "ui/effects/MotionEffects.h"
#include "ui/effects/RandomShaker.h"
#include "ui/effects/TimedEffects.h"
#include "ui/tests/AnimTestBed.h"

namespace scrivora {
namespace {

using platform::RectTransform;
using platform::SceneObject;
using platform::Vector3;

// Some tests switch on the mobile flag, which is global and would outlive the fixture. TearDown
// resets it even when a test stops early on a failed assertion.
class EffectsSmallTest : public ::testing::Test, protected testsupport::AnimTestBed {
protected:
    void SetUp() override { Frame(); }
    void TearDown() override { GlobalVars::SetIsMobile(false); }
};

// Returns the shaker disabled, so the caller can set its dependencies before the wait begins. The
// rest rotation is stored after Shakeable is set, since it is read from that transform, and the
// constant random value fixes the interval.
RandomShaker* MakeShaker(const char* name, float random) {
    auto* object = SceneObject::Create(name);
    auto* shaker = object->AddComponent<RandomShaker>();
    shaker->SetEnabled(false);
    shaker->Shakeable = &RectTransform::Of(*object);
    shaker->RememberRestRotation();
    shaker->random01 = [random] { return random; };
    return shaker;
}

// A new object has no rotation, so 0 means at rest and any other value means that a shake is under
// way.
float Z(const RandomShaker* s) { return RectTransform::Of(s->Object()).LocalEulerAngles().z; }

TEST_F(EffectsSmallTest, ShakerWaitsItsIntervalAndShakesItsDependantsAfter) {
    auto* main = MakeShaker("ready", 0.0f);  // shortest wait: 4.5 s
    auto* dependant = MakeShaker("badge", 0.0f);
    // This shaker starts no interval of its own and waits for the main one to trigger it.
    dependant->IsTriggeredByOtherShaker = true;
    main->Dependencies = {dependant};
    dependant->SetEnabled(true);
    main->SetEnabled(true);
    Pass(4.4, 0.05);
    EXPECT_EQ(Z(main), 0.0f);
    // At 4.6 s the main shaker moves but the dependant does not: its turn comes when the main
    // shake has ended, as the check at 5.6 s shows.
    Pass(0.2, 0.05);
    EXPECT_NE(Z(main), 0.0f);  // shaking
    EXPECT_EQ(Z(dependant), 0.0f);
    Pass(1.0, 0.05);  // the main shake has ended and put itself back
    EXPECT_NE(Z(dependant), 0.0f);
    // Disabling the main shaker also has to stop the dependant it triggered, or that one would be
    // left at a crooked angle.
    main->SetEnabled(false);  // mid-shake of the dependant: both back at rest
    EXPECT_EQ(Z(main), 0.0f);
    EXPECT_EQ(Z(dependant), 0.0f);
    Pass(20.0, 0.1);
    EXPECT_EQ(Z(dependant), 0.0f);  // never shakes by itself

    auto* slow = MakeShaker("slow", 1.0f);  // longest wait: 5.5 s
    slow->SetEnabled(true);
    Pass(5.4, 0.05);
    EXPECT_EQ(Z(slow), 0.0f);
    Pass(0.2, 0.05);
    EXPECT_NE(Z(slow), 0.0f);
}

// A new zoom begins at the opposite end, not at the current scale, and moves the position only
// while ApplyOffset is set.
TEST_F(EffectsSmallTest, ZoomRestartsFromTheOtherEndAndOffsetIsOptional) {
    auto* object = SceneObject::Create("panel");
    auto* zoom = object->AddComponent<ZoomByScale>();
    zoom->ZoomInScale = {2, 2, 2};
    zoom->ApplyOffset = false;
    zoom->ZoomInPos = {50, 50, 0};
    RectTransform::Of(*object).SetAnchoredPosition({7, 7});
    zoom->ZoomIn();
    // Short enough to leave the zoom in unfinished, so the following call interrupts it.
    Pass(0.3);
    zoom->ZoomOut();
    // Read without a frame in between: ZoomOut has already put the scale at about 2, wherever the
    // interrupted zoom had got to.
    EXPECT_GT(RectTransform::Of(*object).LocalScale().x, 1.95f);  // from ZoomInScale
    Pass(0.8);
    EXPECT_EQ(RectTransform::Of(*object).LocalScale(), (Vector3{1, 1, 1}));
    // ZoomInPos was (50, 50), but with ApplyOffset off the panel keeps the (7, 7) it was given.
    EXPECT_EQ(RectTransform::Of(*object).AnchoredPosition(), (platform::Vector2{7, 7}));
    zoom->ApplyOffset = true;
    zoom->ZoomIn();
    Pass(0.8);
    EXPECT_EQ(RectTransform::Of(*object).AnchoredPosition(), (platform::Vector2{50, 50}));
}

// The same call is made twice, and only the mobile flag differs. Off phones the canvas must stay
// disabled.
TEST_F(EffectsSmallTest, BlackCoverOnlyOnPhones) {
    auto* object = SceneObject::Create("black");
    auto* canvas = object->AddComponent<platform::Canvas>();
    auto* group = object->AddComponent<platform::CanvasGroup>();
    auto* black = object->AddComponent<GlobalBlack>();
    black->Canvas = canvas;
    black->CGGroup = group;
    canvas->SetEnabled(false);
    group->alpha = 0;
    black->ShowBlack();
    EXPECT_FALSE(canvas->Enabled());
    GlobalVars::SetIsMobile(true);
    black->ShowBlack();
    EXPECT_TRUE(canvas->Enabled());
    // The alpha was 0 before the call, so ShowBlack has to set it as well as enable the canvas.
    EXPECT_EQ(group->alpha, 1.0f);
    black->RemoveBlack();
    // At 0.5 s the cover is still fading, and at 0.7 s both the canvas and its group are switched
    // off.
    Pass(0.5);
    EXPECT_GT(group->alpha, 0.0f);
    Pass(0.2);
    EXPECT_FALSE(canvas->Enabled());
    EXPECT_FALSE(group->Enabled());
}

// Steps through one blink: it waits until 1 s, is closed at 1.25 s, still closed at 1.30 s, partly
// open at 1.45 s and open again at 1.65 s. Only the height of the lid changes, and its width stays
// 30.
TEST_F(EffectsSmallTest, CatBlinkClosesHoldsAndOpensOnce) {
    auto* lid = SceneObject::Create("lid");
    RectTransform::Of(*lid).SetSizeDelta({30, 5});
    auto* cat = SceneObject::Create("cat")->AddComponent<CatEyeBlink>();
    cat->Blinkers = {&RectTransform::Of(*lid)};
    auto height = [&] { return RectTransform::Of(*lid).SizeDelta().y; };
    Frame(0.01);  // starts the blink
    Pass(0.98, 0.01);
    EXPECT_EQ(height(), 5.0f);
    Pass(0.26, 0.01);  // closed after 0.25 s
    EXPECT_GE(height(), 84.0f);
    EXPECT_EQ(RectTransform::Of(*lid).SizeDelta().x, 30.0f);
    Pass(0.05, 0.01);
    EXPECT_GE(height(), 84.0f);  // held closed
    Pass(0.15, 0.01);
    EXPECT_LT(height(), 84.0f);
    EXPECT_GT(height(), 5.0f);
    Pass(0.2, 0.01);
    // The lid need not return to exactly 5, so the height reached is kept and compared after 3
    // more seconds to show that no second blink follows.
    const float open = height();
    EXPECT_NEAR(open, 5.0f, 3.5f);
    Pass(3.0, 0.1);
    EXPECT_EQ(height(), open);  // once
}

// Feeds in two mouse positions far outside the limits, on opposite sides, and one near the origin.
// The pupil must stay within 5 units on both axes for all of them.
TEST_F(EffectsSmallTest, EyeStaysWithinItsLimits) {
    platform::Input input;
    auto* eye = SceneObject::Create("pupil")->AddComponent<EyeTracker>();
    eye->input = &input;
    eye->XLimits = {-5, 5};
    eye->YLimits = {-5, 5};
    for (const platform::Vector2 mouse : {platform::Vector2{1000, -800}, {-3000, 40}, {20, 30}}) {
        // The input is handed over before the frame, so that the tracker sees the new position
        // when it updates.
        input.ApplyFrame({platform::InputEvent{platform::InputEventKind::MouseMove, platform::KeyCode::None,
                                               platform::MouseButton::Left, mouse}});
        Frame();
        const auto p = RectTransform::Of(eye->Object()).AnchoredPosition();
        EXPECT_LE(std::fabs(p.x), 5.0f);
        EXPECT_LE(std::fabs(p.y), 5.0f);
    }
    // Set before the component is added, so the tracker finds the phone setting from its first
    // frame on. The handle is needed because the component removes itself and the raw pointer is
    // then no longer valid.
    GlobalVars::SetIsMobile(true);
    auto* phoneEye = SceneObject::Create("phone pupil")->AddComponent<EyeTracker>();
    platform::Handle<EyeTracker> handle(phoneEye);
    Frame();
    EXPECT_FALSE(handle);  // removed on phones
}

TEST_F(EffectsSmallTest, ImageSequenceAndBlinkTimings) {
    auto* object = SceneObject::Create("sequence");
    std::vector<platform::Image*> images;
    for (int i = 0; i < 3; ++i) images.push_back(SceneObject::Create("frame", object)->AddComponent<platform::Image>());
    auto* sequence = SceneObject::Create("runner2")->AddComponent<AnimateImageSequence>();
    // Kept disabled while the list is filled, because enabling it shows an image straight away.
    sequence->SetEnabled(false);
    for (auto* i : images) {
        i->SetEnabled(false);
        sequence->Images.emplace_back(i);
    }
    sequence->SetEnabled(true);
    // The index moves on before an image is shown, so the first one visible is number 1, not 0.
    EXPECT_TRUE(images[1]->Enabled());
    EXPECT_FALSE(images[0]->Enabled());
    // Pass rounds 2.5 frames up to 3, so this is 0.3 s, enough for one change of image.
    Pass(0.25);
    EXPECT_TRUE(images[2]->Enabled());
    EXPECT_FALSE(images[1]->Enabled());
    sequence->SetEnabled(false);
    for (auto* i : images) EXPECT_FALSE(i->Enabled());
    // The index was left at 2, so the next image is number 0, which also shows that the sequence
    // wraps at the end of the list.
    sequence->SetEnabled(true);  // continues where it stopped
    EXPECT_TRUE(images[0]->Enabled());

    auto* target = SceneObject::Create("dot")->AddComponent<platform::Image>();
    auto* blink = SceneObject::Create("blinker")->AddComponent<BlinkAnim>();
    blink->SetEnabled(false);
    blink->Target = target;
    blink->SetEnabled(true);
    EXPECT_TRUE(target->Enabled());
    // Rounded up to 8 frames, or 0.8 s. The target is off by then and on again at 1.2 s.
    Pass(0.75);
    EXPECT_FALSE(target->Enabled());
    Pass(0.4);
    EXPECT_TRUE(target->Enabled());
}

}  // namespace
}  // namespace scrivora

namespace scrivora {
namespace {

// Inherits the bed, the first frame and the reset of the mobile flag, and gives the tests below
// their own suite name.
class MoreEffectsTest : public EffectsSmallTest {};

// The buttons swap inside the call, while the panel needs up to 0.3 s to arrive. The order of the
// recorded sounds shows that Shoo plays "back" and Retrieve plays "click".
TEST_F(MoreEffectsTest, ShooAwayMovesAndSwapsItsButtons) {
    testsupport::RecordingUiSounds sounds;
    auto* panel = SceneObject::Create("round info");
    auto* retrieve = SceneObject::Create("retrieve");
    auto* shooButton = SceneObject::Create("shoo");
    auto* shoo = panel->AddComponent<ShooAway>(sounds);
    shoo->Transform = &RectTransform::Of(*panel);
    shoo->AwayPosition = {-300, 0};
    shoo->RetrieveButton = retrieve;
    shoo->ShooButton = shooButton;
    shoo->Shoo();
    EXPECT_TRUE(retrieve->ActiveSelf());
    EXPECT_FALSE(shooButton->ActiveSelf());
    Pass(0.3);
    EXPECT_EQ(RectTransform::Of(*panel).AnchoredPosition(), (platform::Vector2{-300, 0}));
    shoo->Retrieve();
    Pass(0.3);
    EXPECT_EQ(RectTransform::Of(*panel).AnchoredPosition(), (platform::Vector2{0, 0}));
    ASSERT_EQ(sounds.played.size(), 2u);
    EXPECT_EQ(sounds.played[0].named, "back");
    EXPECT_EQ(sounds.played[1].named, "click");
    shoo->Shoo();
    // Interrupts the move just started and swaps the buttons back without a sound: the third entry
    // in the list comes from the Shoo before it.
    shoo->RetrieveInstant();
    EXPECT_FALSE(retrieve->ActiveSelf());
    EXPECT_EQ(sounds.played.size(), 3u);
}

// The label is deactivated after its countdown, not destroyed, so it can be shown again. The
// handle tells these two cases apart.
TEST_F(MoreEffectsTest, ChatLabelWithShowOnlyOnceFadesAfterItsFirstActivationOnly) {
    auto* label = SceneObject::Create("chat line");
    auto* fade = label->AddComponent<ChatLabelAnimateFade>();
    fade->ShowOnlyOnce = true;
    fade->FadeOutTime = 2.0f;
    platform::Handle<SceneObject> alive(label);
    Frame();
    EXPECT_TRUE(alive);
    Pass(1.0);
    EXPECT_TRUE(alive);
    Pass(2.2);
    // Assert, because the next line uses the raw pointer, which would be invalid if the label had
    // been destroyed.
    ASSERT_TRUE(alive);
    EXPECT_FALSE(label->ActiveSelf());
    label->SetActive(true);
    Pass(5.0);
    EXPECT_TRUE(label->ActiveSelf());  // no new countdown
    // An explicit reset makes the label opaque and starts a new countdown, even though
    // ShowOnlyOnce has used up the automatic one. The test added no canvas group, so the one read
    // here comes from the component.
    fade->ResetFade();
    EXPECT_EQ(label->GetComponent<platform::CanvasGroup>()->alpha, 1.0f);
    Pass(3.2);
    EXPECT_FALSE(label->ActiveSelf());
}

// The object's own position is the target of the throw, and ThrowStartPos is where the flight
// begins.
TEST_F(MoreEffectsTest, ThrowEndsWhereTheObjectWasAndStaysThere) {
    auto* object = SceneObject::Create("paper ball");
    RectTransform::Of(*object).SetLocalPosition({40, 20, 0});
    auto* thrown = object->AddComponent<ThrowableObject>();
    thrown->ThrowStartPos = {-200, -100};
    thrown->Rotate = true;
    thrown->StartStep(thrown->Throw());
    // No frame has run yet, so the first part of the routine must already have moved the object
    // from x = 40 towards -200.
    EXPECT_LT(RectTransform::Of(*object).LocalPosition().x, 0.0f);
    Pass(1.0);
    EXPECT_EQ(RectTransform::Of(*object).LocalPosition(), (Vector3{40, 20, 0}));
    // The spin caused by Rotate has to end at exactly zero, or the object would land tilted.
    EXPECT_EQ(RectTransform::Of(*object).LocalEulerAngles(), (Vector3{0, 0, 0}));
    Pass(2.0);
    EXPECT_EQ(RectTransform::Of(*object).LocalPosition(), (Vector3{40, 20, 0}));
}

TEST_F(MoreEffectsTest, ConfirmPulseSettlesAtOne) {
    auto* object = SceneObject::Create("code");
    auto* confirm = object->AddComponent<SubtleConfirm>();
    confirm->NotifyScale = {1.3f, 1.3f, 1.3f};
    Frame(0.02);
    // The scale jumps to nearly 1.3 within the call, with no growing phase, and then shrinks to
    // exactly 1 within ten frames of 0.02 s.
    confirm->Do();
    EXPECT_GT(RectTransform::Of(*object).LocalScale().x, 1.2f);
    Pass(0.2, 0.02);
    EXPECT_EQ(RectTransform::Of(*object).LocalScale(), (Vector3{1, 1, 1}));
}

// Works on a plain pixel buffer, so it needs no test bed. One bright pixel on a uniform ground
// makes any spreading visible.
TEST(BlurTest, WeightBlendsTowardsTheBoxBlur) {
    std::vector<std::uint32_t> pixels(16 * 16, 0x000000FFu);
    // Row 8, column 8 of the 16 by 16 image, so index 136. It differs from the background in the
    // upper three bytes only, as both have 0xFF in the lowest.
    pixels[8 * 16 + 8] = 0xFFFFFFFFu;  // one white pixel
    auto untouched = pixels;
    // A weight of 0 must return the pixels bit for bit, without loss from scaling down and up
    // again.
    BlurDownsampled(untouched, 16, 16, 0.0f);
    EXPECT_EQ(untouched, pixels);
    auto blurred = pixels;
    BlurDownsampled(blurred, 16, 16, 1.0f);
    EXPECT_NE(blurred[8 * 16 + 8], 0xFFFFFFFFu);  // spread out
    EXPECT_NE(blurred[0], 0x000000FFu);           // reaches the corner block
    auto half = pixels;
    BlurDownsampled(half, 16, 16, 0.5f);
    // Compares the top byte, which is 0xFF in the white pixel and 0 around it. At half weight more
    // of the original is left in the centre than at full weight.
    EXPECT_GT(half[8 * 16 + 8] >> 24, blurred[8 * 16 + 8] >> 24);
    // Three pixels where 16 * 16 = 256 are needed: the size is checked before any pixel is
    // touched.
    std::vector<std::uint32_t> tooShort(3);
    BlurDownsampled(tooShort, 16, 16, 1.0f);  // a short buffer is left alone
    EXPECT_EQ(tooShort, std::vector<std::uint32_t>(3));
}

}  // namespace
}  // namespace scrivora
