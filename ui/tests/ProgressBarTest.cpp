// Tests the progress bars and their effects with recording effects on the stepped clock.
#include <gtest/gtest.h>

#include <vector>

#include "platform/runtime/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "ui/progress/ComplexProgressBar.h"
#include "ui/progress/ProgressBarEffects.h"
#include "ui/progress/RewardProgressBar.h"
#include "ui/progress/SimpleProgressBars.h"
#include "ui/tests/AnimTestBed.h"

namespace scrivora {
namespace {

using platform::RectTransform;
using platform::SceneObject;

// Drives progress bars on a stepped clock and checks what they pass on to their effects and rects.
// The fixture puts a recording effect and a bar on one object: SetProgress goes in at the bar, and
// the informs and final values collect in the recorder, whose list the tests clear before the step
// they measure. The text, marker, sound, colour and size effects are mainly tested by informing
// them directly, so no transition is needed. The simple bar and the reward bar are checked by the
// size they give their rect.
struct Informed {
    float val, ratio;
};

// Keeps the calls in order, so front, back and count show how a transition ran. The reset flag of
// PreReceiveFinalValue is not kept.
class RecordingBarEffect final : public ProgressBarEffect {
public:
    std::vector<Informed> informs;
    std::vector<float> finals;
    void Inform(float val, float ratio) override { informs.push_back({val, ratio}); }
    void PreReceiveFinalValue(float value, bool) override { finals.push_back(value); }
};

// Stands in for a real animation: PerformAnimation counts without starting anything, and the
// coroutine body finishes at once.
class CountingAnimation final : public TalvAnimation {
public:
    int performed = 0;
    void PerformAnimation() override { ++performed; }
    platform::TimedStep Animation() override { co_return; }
};

class ProgressBarTest : public ::testing::Test, protected testsupport::AnimTestBed {
protected:
    SceneObject* barObject = SceneObject::Create("bar");
    RecordingBarEffect* effect = barObject->AddComponent<RecordingBarEffect>();
    ComplexProgressBar* bar = barObject->AddComponent<ComplexProgressBar>();
    // SetProgress sends its first inform inside the call, using the current frame delta. One frame
    // run up front provides that delta, which the tests expect to be 0.1 s.
    void SetUp() override { Frame(); }
};

TEST_F(ProgressBarTest, EasesOutCircAndEndsWithOneFinalInform) {
    // Without animation the value is set at once, which gives the transition below an exact start
    // of 0.2.
    bar->Animate = false;
    bar->SetProgress(0.2f, false);
    bar->Animate = true;
    effect->informs.clear();
    bar->SetProgress(0.8f, false);
    // 0.8 s in all, longer than the 0.5 s transition, so the end is surely reached.
    Frames(8, 0.1);
    ASSERT_GE(effect->informs.size(), 3u);
    // First inform inside the call, with the frame delta of 0.1 s.
    EXPECT_FLOAT_EQ(effect->informs[0].val, EasingFunction::EaseOutCirc(0.2f, 0.8f, 0.1f / 0.5f));
    // The ratio follows the same curve from 0 to 1. At time 0.2 it is sqrt(1 - 0.8 * 0.8) = 0.6,
    // so the value there is 0.2 + 0.6 * 0.6 = 0.56.
    EXPECT_FLOAT_EQ(effect->informs[0].ratio, EasingFunction::EaseOutCirc(0.0f, 1.0f, 0.2f));
    EXPECT_FLOAT_EQ(effect->informs[2].val, EasingFunction::EaseOutCirc(0.2f, 0.8f, 0.3f / 0.5f));
    const Informed last = effect->informs.back();
    // Compared exactly, not nearly: the last inform has to carry the target itself, free of
    // rounding from the curve.
    EXPECT_EQ(last.val, 0.8f);
    EXPECT_EQ(last.ratio, 1.0f);
    EXPECT_EQ(bar->Progress(), 0.8f);
    const auto count = effect->informs.size();
    Frames(3);
    EXPECT_EQ(effect->informs.size(), count);  // the transition is over
}

TEST_F(ProgressBarTest, ClampsAndResetStartsFromTheDefault) {
    bar->Animate = false;
    bar->SetProgress(1.3f, false);
    EXPECT_EQ(bar->Progress(), 1.0f);
    bar->SetProgress(-0.2f, false);
    EXPECT_EQ(bar->Progress(), 0.0f);
    // Moves the bar far from the default, so that a reset can be told from an ordinary change.
    bar->SetProgress(0.9f, false);
    bar->Animate = true;
    bar->DefaultValue = 0.1f;
    effect->informs.clear();
    bar->SetProgress(0.5f, true);
    // From the default: 0.1 + 0.4 * 0.6 = 0.34. Starting from the old 0.9 would give 0.66.
    EXPECT_FLOAT_EQ(effect->informs[0].val, EasingFunction::EaseOutCirc(0.1f, 0.5f, 0.2f));
    EXPECT_EQ(effect->finals.back(), 0.5f);
}

TEST_F(ProgressBarTest, InactiveObjectSetsAtOnceAndKeepsItsEffectsInformed) {
    barObject->SetActive(false);
    // No frame is run here, so value and inform must both be there when the call returns.
    bar->SetProgress(0.6f, false);
    EXPECT_EQ(bar->Progress(), 0.6f);
    ASSERT_FALSE(effect->informs.empty());
    EXPECT_EQ(effect->informs.back().val, 0.6f);
    effect->informs.clear();
    barObject->SetActive(true);  // enabling re-informs with ratio 1
    // One inform on enabling, with ratio 1: the effects catch up to the finished state and no
    // transition is replayed.
    ASSERT_EQ(effect->informs.size(), 1u);
    EXPECT_EQ(effect->informs[0].ratio, 1.0f);
}

TEST_F(ProgressBarTest, TextShowsTwoDecimalsInTheUsersCulture) {
    auto* label = barObject->AddComponent<platform::Label>();
    auto* text = barObject->AddComponent<ProgressBarTextEffect>();
    text->PercentageText = label;
    text->Inform(0.25f, 1.0f);
    EXPECT_EQ(label->Text(), "25.00%");
    // Shows what is left instead: 1 - 0.25 = 0.75.
    text->Reverse = true;
    text->Inform(0.25f, 1.0f);
    EXPECT_EQ(label->Text(), "75.00%");
    // The same effect turns to a decimal comma on its next inform, so the locale is looked up as
    // the text is formed and not held from the start.
    platform::SetCurrentLocale("de_DE");
    text->Inform(0.25f, 1.0f);
    EXPECT_EQ(label->Text(), "75,00%");
    // Informs no longer touch the label, which keeps its 75,00% when 0.5 comes in.
    text->OverrideText = true;
    text->Inform(0.5f, 1.0f);
    EXPECT_EQ(label->Text(), "75,00%");
    // The text effect was added after the bar's first frame, so the bar has to gather its effects
    // before TrySetText can reach it. Text set this way gets through although OverrideText is on.
    bar->GatherEffects();
    bar->TrySetText("done");
    EXPECT_EQ(label->Text(), "done");
}

TEST_F(ProgressBarTest, ThresholdMarkerFiresOnCrossingOnly) {
    auto* anim = barObject->AddComponent<CountingAnimation>();
    auto* marker = barObject->AddComponent<ProgressBarThresholdMarker>();
    marker->Animation = anim;
    marker->Threshold = 0.5f;
    marker->Inform(0.4f, 1);
    marker->Inform(0.6f, 1);
    EXPECT_EQ(anim->performed, 1);
    // Already above the threshold, so moving from 0.6 to 0.7 crosses nothing.
    marker->Inform(0.7f, 1);
    EXPECT_EQ(anim->performed, 1);
    marker->Inform(0.3f, 1);  // underpassing is off
    EXPECT_EQ(anim->performed, 1);
    // Going off and on makes the marker forget its last value. Otherwise 0.3 followed by 0.6 would
    // count as a crossing.
    marker->SetEnabled(false);
    marker->SetEnabled(true);
    marker->Inform(0.6f, 1);  // the first value after enabling never triggers
    EXPECT_EQ(anim->performed, 1);
    marker->AnimateWhenUnderpassing = true;
    // Going down from 0.6, landing exactly on the threshold already counts as underpassing.
    marker->Inform(0.5f, 1);
    EXPECT_EQ(anim->performed, 2);
}

TEST_F(ProgressBarTest, PitchedSoundPlaysOncePerNewTarget) {
    testsupport::RecordingUiSounds sounds;
    auto* sound = barObject->AddComponent<ProgressBarPitchedSoundEffect>(sounds);
    sound->Clip = testsupport::MakeUiClip("tick");
    sound->PreReceiveFinalValue(0.5f, false);
    // The same target again adds no second sound.
    sound->PreReceiveFinalValue(0.5f, false);
    ASSERT_EQ(sounds.played.size(), 1u);
    EXPECT_FLOAT_EQ(sounds.played[0].pitch, 1.0f);
    EXPECT_FLOAT_EQ(sounds.played[0].volume, 0.5f);
    // Because the reset has recorded 0.9, the plain call after it finds no new target and stays
    // silent.
    sound->PreReceiveFinalValue(0.9f, true);  // a reset records without playing
    sound->PreReceiveFinalValue(0.9f, false);
    EXPECT_EQ(sounds.played.size(), 1u);
    // Lets the unchanged 0.9 play this time.
    sound->PlayOnNoChange = true;
    sound->PitchAccordingToRatio = false;
    // A fixed number in place of a random one makes the pitch predictable: 0.25 gives 0.75.
    sound->random01 = [] { return 0.25f; };
    sound->PreReceiveFinalValue(0.9f, false);
    ASSERT_EQ(sounds.played.size(), 2u);
    EXPECT_FLOAT_EQ(sounds.played[1].pitch, 0.75f);
}

TEST_F(ProgressBarTest, ColourMoveAndSizeEffectsFollowTheValue) {
    auto* image = barObject->AddComponent<platform::Image>();
    auto* color = barObject->AddComponent<ProgressBarColorEffect>();
    color->StartColor = {0, 0, 0, 1};
    color->EndColor = {1, 0, 0, 1};
    color->TargetGraphic = {image};
    color->Inform(0.5f, 0.5f);
    // Red is 0.25 and not 0.5, so the value alone does not decide the colour; the ratio counts
    // too, 0.5 * 0.5.
    EXPECT_FLOAT_EQ(image->color.r, 0.25f);
    auto& rect = RectTransform::Of(*barObject);
    auto* size = barObject->AddComponent<ProgressBarTransformSizeEffect>();
    size->Transform = &rect;
    size->MaxVal = {200, 20};
    // A value above 1 is held at the full size, not stretched to 300 by 30.
    size->Inform(1.5f, 1);
    EXPECT_EQ(rect.SizeDelta(), (platform::Vector2{200, 20}));

    auto* simple = SceneObject::Create("simple")->AddComponent<SimpleProgressBarRectSize>();
    auto& simpleRect = RectTransform::Of(simple->Object());
    simpleRect.SetSizeDelta({5, 7});
    simple->BarTransform = &simpleRect;
    simple->FullX = 100;
    simple->FullY = 50;
    simple->SetProgress(0.5f, false);
    // Half of FullX is 50. The height keeps its 7, since the default direction changes the width
    // alone.
    EXPECT_EQ(simpleRect.SizeDelta(), (platform::Vector2{50, 7}));
    simple->_direction = Direction::Both;
    // 2.0 is held at 1, so both sides end at their full lengths.
    simple->SetProgress(2.0f, false);
    EXPECT_EQ(simpleRect.SizeDelta(), (platform::Vector2{100, 50}));
}

TEST(RewardProgressBarTest, FillsBetweenSlotsByRequirement) {
    testsupport::AnimTestBed bed;
    auto* barObject = SceneObject::Create("rewards");
    auto* fill = SceneObject::Create("fill", barObject);
    // The height of 12 is there to show that the bar changes the width and nothing else.
    RectTransform::Of(*fill).SetSizeDelta({0, 12});
    std::vector<platform::Handle<RewardSlot>> slots;
    // The slots are listed out of order on purpose: by index they need 5, 10 and 20 and sit at x
    // 100, 200 and 400. Filling in list order would give wrong widths.
    const int req[] = {20, 5, 10};
    const float xs[] = {400, 100, 200};
    const int order[] = {2, 0, 1};
    for (int i = 0; i < 3; ++i) {
        auto* slotObject = SceneObject::Create("slot", barObject);
        RectTransform::Of(*slotObject).SetAnchoredPosition({xs[i], 0});
        auto* slot = slotObject->AddComponent<RewardSlot>();
        slot->requirementAmount = req[i];
        slot->rewardIndex = order[i];
        slots.emplace_back(slot);
    }
    auto* bar = barObject->AddComponent<RewardProgressBar>();
    bar->rewardSlots = slots;
    bar->fillRectTransform = &RectTransform::Of(*fill);
    struct Case {
        int progress;
        float width;
        int next;
    };
    // Below the first requirement the fill is 0. On 5 it reaches that slot, and the next
    // requirement is already 10. At 15, halfway from 10 to 20, it is 200 + 0.5 * 200 = 300. Past
    // the last slot both the width and the next requirement stay at that slot's values.
    for (const Case c : {Case{3, 0, 5}, Case{5, 100, 10}, Case{15, 300, 20}, Case{25, 400, 20}}) {
        bar->UpdateProgressBar(c.progress);
        EXPECT_FLOAT_EQ(RectTransform::Of(*fill).SizeDelta().x, c.width) << c.progress;
        EXPECT_EQ(RectTransform::Of(*fill).SizeDelta().y, 12.0f);
        EXPECT_EQ(bar->GetNextRewardRequirement(), c.next) << c.progress;
    }
    // slots[0] is the one that needs 20, which the last progress of 25 has passed.
    EXPECT_TRUE(slots[0]->IsClaimed());
}

}  // namespace
}  // namespace scrivora
