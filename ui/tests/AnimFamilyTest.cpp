// Tests the panel animations on the animation test bed: compression, scale, fade and move.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/runtime/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "ui/anim/AnimateCompression.h"
#include "ui/anim/AnimatedCloseDialog.h"
#include "ui/anim/AnimatedHideWhileOpenOther.h"
#include "ui/anim/FadeAndMove.h"
#include "ui/anim/HelperAnims.h"
#include "ui/anim/ScaleAnimation.h"
#include "ui/anim/TalvenAnims.h"
#include "ui/anim/WaitThenFade.h"
#include "ui/tests/AnimTestBed.h"

namespace scrivora {
namespace {

using platform::RectTransform;
using platform::SceneObject;
using platform::Vector3;

// googletest builds a new fixture object for each test, so the bed's constructor sets the en_US
// locale and the stepped wall clock before a body runs, and its destructor puts both back. Nothing
// set on the bed, such as a time scale of 0, carries over to the next test.
class AnimFamilyTest : public ::testing::Test, protected testsupport::AnimTestBed {
protected:
    // One frame has already run when a test body starts.
    void SetUp() override { Frame(); }
};

// Ignores the clip and counts the calls, so a test can tell a silent path (0) from one sound (1).
class CountingPanelSound final : public PanelSound {
public:
    int plays = 0;
    void PlayOneShot(const UiClip&) override { ++plays; }
};

// Interrupts a running compression with a second call. The later action must replace the earlier
// one, and the run must still end on the exact start scale.
TEST_F(AnimFamilyTest, CompressionRestartsFromItsStartScaleAndKeepsTheLastAction) {
    auto* target = SceneObject::Create("page");
    auto* compression = SceneObject::Create("flip")->AddComponent<AnimateCompression>();
    // The animated transform belongs to another object than the component, so the scale has to be
    // read from the target.
    compression->Target = &RectTransform::Of(*target);
    Frame();
    EXPECT_EQ(RectTransform::Of(*target).LocalScale(), (Vector3{0, 1, 1}));  // starts compressed
    std::string ran;
    Frame(0.02);
    // Only 0.04 s pass before the next call, which is too early for this action to have run, so
    // "first" must not show up in the string.
    compression->PerformAnimation([&] { ran += "first"; });
    Frames(2, 0.02);
    const float squashing = RectTransform::Of(*target).LocalScale().x;
    EXPECT_GT(squashing, 0.0f);
    compression->PerformAnimation([&] { ran += "second"; });
    // No frame runs between the call and this check, so the reset to the start scale has to happen
    // inside PerformAnimation itself.
    EXPECT_LT(RectTransform::Of(*target).LocalScale().x, squashing);  // restarted from the start scale
    // Three frames of 0.05 s bring the restarted run to 0.15 s, by which time its action has been
    // called, while the animation itself may still be going on.
    Frames(3, 0.05);
    EXPECT_EQ(ran, "second");
    // Another 30 frames let the animation finish. The string is compared again afterwards to show
    // that the action does not run a second time at the end.
    Pass(1.5, 0.05);
    EXPECT_EQ(RectTransform::Of(*target).LocalScale(), (Vector3{0, 1, 1}));  // exactly the start scale
    EXPECT_EQ(ran, "second");
}

// Covers three ways a request is handled: skipped because the scale is already there, restarted
// from the opposite scale, and applied at once on an inactive object.
TEST_F(AnimFamilyTest, ScaleAnimationSkipsOrRestartsFromTheOppositeEnd) {
    auto* object = SceneObject::Create("scaled");
    auto* scale = object->AddComponent<ScaleAnimation>();
    scale->SmallScale = {1, 1, 1};
    scale->BigScale = {2, 2, 2};
    Frame();
    EXPECT_EQ(RectTransform::Of(*object).LocalScale(), scale->SmallScale);
    scale->GoSmall(false);  // already small
    EXPECT_EQ(RectTransform::Of(*object).LocalScale(), scale->SmallScale);
    // With this flag off, a request for the current size is no longer skipped: the scale first
    // jumps to BigScale and then shrinks back.
    scale->PreventReAnimation = false;
    Frame(0.0);
    scale->GoSmall(false);
    // After 0.05 s the scale must still be above 1.5, which is only possible if the run began near
    // 2 and not at the 1 it had before the call.
    Frame(0.05);
    EXPECT_GT(RectTransform::Of(*object).LocalScale().x, 1.5f);  // jumped to big, shrinking
    Pass(0.3);
    EXPECT_EQ(RectTransform::Of(*object).LocalScale(), scale->SmallScale);
    // An inactive object gets the final scale inside the call, with no frame stepped, and
    // DefaultSmall follows the request.
    object->SetActive(false);
    scale->GoBig(false);
    EXPECT_EQ(RectTransform::Of(*object).LocalScale(), scale->BigScale);
    EXPECT_FALSE(scale->DefaultSmall);
}

// Asks for the side that is already visible, then for the other one. In both cases the turned side
// must end with zero rotation, or it would appear tilted the next time it is shown.
TEST_F(AnimFamilyTest, SwapToTheShownSideTurnsItAndLeavesItActive) {
    auto* root = SceneObject::Create("window");
    auto* one = SceneObject::Create("one", root);
    auto* two = SceneObject::Create("two", root);
    two->SetActive(false);
    auto* swap = root->AddComponent<AnimatedHideWhileOpenOther>();
    swap->Sides = {&RectTransform::Of(*one), &RectTransform::Of(*two)};
    // There are two sides, so only the indexes 0 and 1 exist. A rejected index must not be
    // recorded as the last request either.
    swap->ShowSideN(5);  // out of range: nothing
    EXPECT_FALSE(swap->LastRequestedSide);
    int halves = 0, dones = 0;
    // The first callback belongs to the middle of the turn and the second to its end. Each has to
    // run once even though the side shown does not change.
    swap->ShowSideN(
        0, [&] { ++halves; }, [&] { ++dones; });
    Pass(0.2);
    EXPECT_GT(RectTransform::Of(*one).LocalEulerAngles().y, 5.0f);  // turning away
    Pass(0.8);
    EXPECT_EQ(halves, 1);
    EXPECT_EQ(dones, 1);
    EXPECT_TRUE(one->ActiveSelf());
    EXPECT_EQ(RectTransform::Of(*one).LocalEulerAngles(), (Vector3{0, 0, 0}));

    // Side one is hidden by this swap, yet its angles are checked too, because it was the side
    // that turned away.
    swap->ShowSideTwo();
    Pass(1.0);
    EXPECT_TRUE(two->ActiveSelf());
    EXPECT_FALSE(one->ActiveSelf());
    EXPECT_EQ(RectTransform::Of(*one).LocalEulerAngles(), (Vector3{0, 0, 0}));
}

// Contrasts the shortcut of FadeIn, which runs the action synchronously and plays nothing, with a
// real FadeOut, which plays one sound and runs its action later.
TEST_F(AnimFamilyTest, FadeInWhenAlreadyFadedInRunsTheActionWithoutSound) {
    auto* panel = SceneObject::Create("panel");
    auto* group = panel->AddComponent<platform::CanvasGroup>();
    auto* fade = panel->AddComponent<FadeAndMove>();
    CountingPanelSound sound;
    fade->TargetTransform = &RectTransform::Of(*panel);
    fade->TargetCanvasGroup = group;
    fade->AudioSource = &sound;
    fade->OriginPosition = {0, -100};
    // Half transparent and away from OriginPosition, the panel still counts as faded in, so the
    // next call takes the shortcut.
    group->alpha = 0.5f;
    int ran = 0;
    fade->FadeIn([&] { ++ran; });
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(sound.plays, 0);
    // The shortcut must not leave the action stored, or a later animation could run it again.
    EXPECT_FALSE(fade->PostAction);

    // A real fade: the sound starts with the call, and within seven frames of 0.1 s the panel is
    // at OriginPosition and the action has raised the count to 2.
    fade->FadeOut([&] { ++ran; });
    EXPECT_EQ(sound.plays, 1);
    Pass(0.7);
    EXPECT_EQ(ran, 2);
    EXPECT_FALSE(fade->IsFadedIn());
    EXPECT_EQ(RectTransform::Of(*panel).AnchoredPosition(), (platform::Vector2{0, -100}));
}

TEST_F(AnimFamilyTest, MoveToOriginWhenAlmostThereRunsTheActionAtOnce) {
    auto* panel = SceneObject::Create("reward box");
    auto* move = panel->AddComponent<MoveTransform>();
    move->TargetTransform = &RectTransform::Of(*panel);
    move->TargetPosition = {0, 300};
    // The panel is 0.05 units from the origin, close enough for the move to be skipped.
    RectTransform::Of(*panel).SetAnchoredPosition({0.05f, 0});
    int ran = 0;
    move->MoveToOrigin([&] { ++ran; });
    EXPECT_EQ(ran, 1);
    // The shortcut does not snap the panel: x keeps its 0.05 and is not set to 0.
    EXPECT_EQ(RectTransform::Of(*panel).AnchoredPosition(), (platform::Vector2{0.05f, 0}));
    move->MoveToTarget([&] { ++ran; });
    Pass(0.7);
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(RectTransform::Of(*panel).AnchoredPosition(), (platform::Vector2{0, 300}));
}

// Collects the texts shown during the count, since a fraction would only be visible between the
// start and the end.
TEST_F(AnimFamilyTest, ScoreUpShowsWholeNumbersAndEndsExact) {
    auto* label = SceneObject::Create("score")->AddComponent<platform::Label>();
    std::set<std::string> shown;
    runner->StartStep(HelperAnims::ScoreUp(*label, 0, 10, 1.0f));
    // Fifteen frames of 0.07 s make 1.05 s, just past the duration of 1 s. Each text is stored
    // before its frame, so the text after the last frame is left to the check below the loop.
    for (int i = 0; i < 15; ++i) {
        shown.insert(label->Text());
        Frame(0.07);
    }
    EXPECT_EQ(label->Text(), "10");
    // An empty text passes this check as well, because it holds no character outside the digits.
    for (const auto& s : shown) EXPECT_EQ(s.find_first_not_of("0123456789"), std::string::npos) << s;
    // The two-number form counts both parts at once, here 1 to 4 and 2 to 9, and joins them with
    // the separator, which gives "4/9" at the end.
    runner->StartStep(HelperAnims::ScoreUp(*label, 1, 4, 2, 9, 1.0f, "/"));
    Pass(1.2);
    EXPECT_EQ(label->Text(), "4/9");
}

// Closes the dialog twice: first with its own canvas group, which must survive and be opaque
// again, then without one, where Close adds a group and has to remove it afterwards.
TEST_F(AnimFamilyTest, ClosedDialogComesBackVisibleAndAddedGroupGoes) {
    auto* dialog = SceneObject::Create("dialog");
    auto* own = dialog->AddComponent<platform::CanvasGroup>();
    auto* close = dialog->AddComponent<AnimatedCloseDialog>();
    auto* blurObject = SceneObject::Create("blur");
    auto* blur = blurObject->AddComponent<TrackBlur>();
    close->BlurToFadeOut = blur;
    // Assert and not expect, because the following lines dereference the volume.
    ASSERT_TRUE(blur->EffectVolume);
    EXPECT_EQ(blur->EffectVolume->weight, 1.0f);
    int done = 0;
    runtime.SetTimeScale(0.0);  // the close runs in real time
    close->Close([&] { ++done; });
    EXPECT_TRUE(close->AnimInProgress());
    Pass(0.3);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(dialog->ActiveSelf());
    EXPECT_LT(blur->EffectVolume->weight, 0.01f);
    dialog->SetActive(true);
    // The fade lowered the alpha, so without a reset the reopened dialog would be active but
    // invisible.
    EXPECT_EQ(platform::CanvasGroup::EffectiveAlpha(*dialog), 1.0f);
    EXPECT_EQ(dialog->GetComponent<platform::CanvasGroup>(), own);

    own->SetEnabled(false);
    // The dialog now has no canvas group, which makes the next Close create a temporary one.
    platform::Component::DestroyImmediate(own);
    close->Close();
    EXPECT_TRUE(close->CreatedCanvasGroup());
    Pass(0.3);
    // One more frame is stepped before the test looks for the group, which by then must be gone.
    Frame();
    EXPECT_FALSE(dialog->ActiveSelf());
    EXPECT_EQ(dialog->GetComponent<platform::CanvasGroup>(), nullptr);
}

// The time scale is 0, so progress can only come from real time. The checks at 2.9, 3.3 and 3.7 s
// place the hold, the fade and its end.
TEST_F(AnimFamilyTest, WaitThenFadeOnlyOutRunsInRealTime) {
    auto* object = SceneObject::Create("toast");
    auto* group = object->AddComponent<platform::CanvasGroup>();
    auto* fade = object->AddComponent<WaitThenFade>();
    fade->Target = group;
    fade->OnlyOut = true;
    runtime.SetTimeScale(0.0);
    fade->PerformAnimation();
    // With OnlyOut set there is no fade in: the group is fully visible as soon as the call
    // returns.
    EXPECT_EQ(group->alpha, 1.0f);
    Pass(2.9);
    EXPECT_EQ(group->alpha, 1.0f);
    Pass(0.4);
    EXPECT_GT(group->alpha, 0.0f);
    EXPECT_LT(group->alpha, 1.0f);
    Pass(0.4);
    EXPECT_EQ(group->alpha, 0.0f);
}

// The spin has to end on the angle it began with, 10 degrees, and not on 0.
TEST_F(AnimFamilyTest, RotateWithoutLoopSpinsForThreeHundredSixtySeconds) {
    auto* object = SceneObject::Create("spinner");
    RectTransform::Of(*object).SetLocalEulerAngles({0, 0, 10});
    auto* rotate = object->AddComponent<TalvenAnimRotate>();
    rotate->Loop = false;
    // 3590 frames of 0.1 s stop one second short of the end. The following 2 s carry the clock to
    // 361 s, past it.
    Pass(359.0, 0.1);
    EXPECT_NE(RectTransform::Of(*object).LocalEulerAngles().z, 10.0f);
    Pass(2.0, 0.1);
    EXPECT_EQ(RectTransform::Of(*object).LocalEulerAngles(), (Vector3{0, 0, 10}));
}

// The random source is passed in, so the flicker pattern is repeatable. Whatever the pattern, the
// last state is fixed by the function: hidden for FlickerOff, shown for FlickerOn.
TEST_F(AnimFamilyTest, FlickerEndsShownOrHidden) {
    auto* object = SceneObject::Create("flicker");
    float r = 0.0f;
    // Adds 0.3 per call and wraps above 1, giving about 0.3, 0.6, 0.9, 0.2 and so on, so both low
    // and high values occur. It holds r by reference, so r must outlive the flicker.
    runner->StartStep(HelperAnims::FlickerOff(*object, 0.5f, [&] { return r += 0.3f, r > 1 ? r -= 1 : r; }));
    Pass(0.7);
    EXPECT_FALSE(object->ActiveSelf());
    runner->StartStep(HelperAnims::FlickerOn(*object, 0.5f, [] { return 0.99f; }));
    EXPECT_FALSE(object->ActiveSelf());
    Pass(0.7);
    EXPECT_TRUE(object->ActiveSelf());
}

}  // namespace
}  // namespace scrivora
