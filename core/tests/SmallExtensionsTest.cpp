// Tests the vector, time-since and skeleton helpers.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "core/DeterministicHasher.h"
#include "core/scene/PointerEventRelays.h"
#include "core/scene/SkeletonExtensions.h"
#include "core/SmallExtensions.h"
#include "platform/ui/ExecuteEvents.h"
#include "testsupport/core/LogCapture.h"
#include "testsupport/platform/SteppedRuntime.h"

namespace scrivora {
namespace {

using platform::Vector2;

struct PointRecord {
    float x = 0;
    float y = 0;
};

TEST(TalvenVec2ExtTest, SidesBoxesAndTransforms) {
    const Vector2 p{1, 1};
    // The side tests are strict, so a point lies on neither side of itself.
    EXPECT_FALSE(TalvenVec2Ext::IsLeftOrUp(p, p));
    EXPECT_FALSE(TalvenVec2Ext::IsRightOrBelow(p, p));
    EXPECT_TRUE(TalvenVec2Ext::IsLeftOrUp({0, 0}, p));
    // Only y matters here: 0 is below 1 although x is far to the right.
    EXPECT_TRUE(TalvenVec2Ext::IsBelow({5, 0}, p));

    const Vector2 xr{-9, 9}, yr{-5.15f, 5.15f};
    const Vector2 n = TalvenVec2Ext::Normalize({3, -2}, xr, yr);
    const Vector2 back = TalvenVec2Ext::DeNormalize(n, xr, yr);
    // The two calls must be given the same ranges to cancel out; the tolerance absorbs rounding
    // from scaling down and up again.
    EXPECT_NEAR(back.x, 3, 1e-5f);
    EXPECT_NEAR(back.y, -2, 1e-5f);

    const std::vector<Vector2> points{{1, 2}, {3, 4}};
    const auto records = TalvenVec2Ext::ToSerializable<PointRecord>(points);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].y, 4.0f);
    EXPECT_EQ(TalvenVec2Ext::ToEngine<PointRecord>(records), points);

    testsupport::SteppedRuntime rt;
    auto& t = platform::RectTransform::Of(*rt.object);
    t.SetPosition({2, 3, 0});
    t.SetLocalEulerAngles({0, 0, 90});
    // Rotation comes before translation: (1, 0) turned by 90 degrees is (0, 1), and adding (2, 3)
    // gives (2, 4). The other order would end near (-3, 3).
    const Vector2 shifted = TalvenVec2Ext::ShiftByTransform({1, 0}, t);
    EXPECT_NEAR(shifted.x, 2, 1e-5f);
    EXPECT_NEAR(shifted.y, 4, 1e-5f);
}

TEST(TalvenTimeExtTest, MinutesHoursOrADate) {
    using namespace std::chrono;
    // One fixed instant is used for both the past times and the reference, so the differences are
    // exact however slowly the test runs.
    const auto now = system_clock::now();
    std::vector<std::string> calls;
    TimeSinceTexts texts;
    // This stub returns the key and the number it was given, which makes the chosen unit and the
    // rounding visible in the result.
    texts.smart = [&](std::string_view key, long long n) {
        calls.push_back(std::string(key) + ":" + std::to_string(n));
        return calls.back();
    };
    texts.shortDate = [](system_clock::time_point) { return std::string("date"); };
    // 59 minutes 54 seconds is cut to 59 whole minutes, not rounded up to an hour.
    EXPECT_EQ(TalvenTimeExt::LocalisedTimeSince(now - seconds(59 * 60 + 54), texts, now), "MinutesAgo:59");
    EXPECT_EQ(TalvenTimeExt::LocalisedTimeSince(now - minutes(61), texts, now), "HoursAgo:1");
    EXPECT_EQ(TalvenTimeExt::LocalisedTimeSince(now - hours(25), texts, now), "date");
    // A time in the future still takes the minutes branch and keeps its sign.
    EXPECT_EQ(TalvenTimeExt::LocalisedTimeSince(now + minutes(3), texts, now), "MinutesAgo:-3");
}

// Builds a new clip on every call, so two views never share one and equal hashes must come from
// the clip's contents, not its address.
std::shared_ptr<const SkeletonAnimationClip> Clip(std::string name, float duration) {
    return std::make_shared<SkeletonAnimationClip>(SkeletonAnimationClip{std::move(name), duration});
}

TEST(TalvenSkeletonExtTest, HashesFollowNamesAndTrackEnds) {
    testsupport::SteppedRuntime rt;
    auto* a = rt.object->AddComponent<SkeletonView>();
    auto* b = rt.object->AddComponent<SkeletonView>();
    for (auto* v : {a, b}) {
        v->AnimationState.SetAnimation(0, Clip("idle", 1.5f), true);
        v->AnimationState.SetAnimation(1, Clip("blink", 0.2f), false);
    }
    EXPECT_EQ(TalvenSkeletonExt::AnimationHashComplex(a->AnimationState),
              TalvenSkeletonExt::AnimationHashComplex(b->AnimationState));
    // The simple hash is the hasher over the names, in track order.
    EXPECT_EQ(TalvenSkeletonExt::AnimationHashSimple(a->AnimationState),
              DeterministicHasher().Add("idle").Add("blink").GetHashCode());
    // Only the duration differs now, 0.3 instead of 0.2: the simple hash covers names alone and
    // stays equal, while the complex one changes.
    b->AnimationState.SetAnimation(1, Clip("blink", 0.3f), false);
    EXPECT_EQ(TalvenSkeletonExt::AnimationHashSimple(a->AnimationState),
              TalvenSkeletonExt::AnimationHashSimple(b->AnimationState));
    EXPECT_NE(TalvenSkeletonExt::AnimationHashComplex(a->AnimationState),
              TalvenSkeletonExt::AnimationHashComplex(b->AnimationState));
}

TEST(TalvenSkeletonExtTest, LoadAnimationCopiesTracksOrClearsForEmpty) {
    testsupport::ScopedLogCapture log;
    testsupport::SteppedRuntime rt;
    auto* source = rt.object->AddComponent<SkeletonView>();
    auto* target = rt.object->AddComponent<SkeletonView>();
    source->startingLoop = true;
    // SetAnimation returns a reference to the stored entry, so the two assignments below alter the
    // source's track itself.
    auto& walk = source->AnimationState.SetAnimation(0, Clip("walk", 2), false);
    walk.TrackTime = 0.7f;
    walk.MixDuration = 0.1f;
    // Track 1 stays unset, so the copy has to keep index 2 and not close the gap.
    source->AnimationState.SetAnimation(2, Clip("wave", 1), false);
    TalvenSkeletonExt::LoadAnimation(*target, *source);
    EXPECT_TRUE(target->startingLoop);
    const auto& tracks = target->AnimationState.Tracks();
    ASSERT_GE(tracks.size(), 3u);
    EXPECT_EQ(tracks[0]->Animation->Name, "walk");
    // The source entry was set with loop false, so this true comes from LoadAnimation and not from
    // the copied value.
    EXPECT_TRUE(tracks[0]->Loop);  // the first copied entry always loops
    EXPECT_FLOAT_EQ(tracks[0]->TrackTime, 0.7f);
    EXPECT_EQ(tracks[2]->Animation->Name, "wave");

    source->AnimationState.ClearTracks();
    // The name "<empty>" marks a placeholder clip; loading it clears the target's tracks instead
    // of copying the entry.
    source->AnimationState.SetAnimation(0, Clip("<empty>", 0), false);
    TalvenSkeletonExt::LoadAnimation(*target, *source);
    EXPECT_TRUE(target->AnimationState.Tracks().empty());

    // Both arguments are null, and the message is about the graphic, so that check comes first.
    TalvenSkeletonExt::SetSkeletonAndReload(nullptr, nullptr);
    TalvenSkeletonExt::SetSkeletonAndReload(target, nullptr);
    ASSERT_EQ(log.recorder->lines.size(), 2u);
    EXPECT_NE(log.recorder->lines[0].find("Unable to set skeleton: graphic is null"), std::string::npos);
    EXPECT_NE(log.recorder->lines[1].find("Unable to set null skin!"), std::string::npos);
    TalvenSkeletonExt::SetSkeletonAndReload(target, std::make_shared<SkeletonData>());
    EXPECT_EQ(target->physicsRotationInheritance, 0.0f);
    // A count of 1 also shows that the rejected null call before it did not initialise the view.
    EXPECT_EQ(target->initialisations, 1);
}

TEST(PointerEventRelayTest, TriggersRunBeforeForwardsAndUnconfiguredRelaysAreHarmless) {
    testsupport::SteppedRuntime rt;
    auto* click = rt.object->AddComponent<PointerClickHandler>();
    auto* bare = rt.object->AddComponent<ScrollHandler>();
    std::vector<std::string> order;
    click->Forwards.Subscribe(
        [&](platform::PointerEventData& e) { order.push_back("forward@" + std::to_string(e.clickCount)); });
    // The trigger is subscribed after the forward yet runs first, so the relay fixes the order,
    // not the subscriptions.
    click->Triggers.Subscribe([&] { order.push_back("trigger"); });
    platform::PointerEventData data;
    data.clickCount = 2;
    platform::ExecuteEvents::Execute<platform::IPointerClickHandler>(
        rt.object, [&](platform::IPointerClickHandler& h) { h.OnPointerClick(data); });
    EXPECT_EQ(order, (std::vector<std::string>{"trigger", "forward@2"}));
    // Relaying an event does not mark it as used, so other handlers can still act on it.
    EXPECT_FALSE(data.used);
    bare->OnScroll(data);

    // A disabled relay is passed over by Execute, and the recorded order keeps its two entries.
    click->SetEnabled(false);
    platform::ExecuteEvents::Execute<platform::IPointerClickHandler>(
        rt.object, [&](platform::IPointerClickHandler& h) { h.OnPointerClick(data); });
    EXPECT_EQ(order.size(), 2u);
}

}  // namespace
}  // namespace scrivora

namespace scrivora {
namespace {

// Offers the two methods the font search calls, which is all the search needs from a font type.
// The fallbacks are non-owning pointers, so fonts can refer to each other in a loop, and the
// pointed-to fonts must outlive the search.
struct FakeFont {
    std::u32string characters;
    std::vector<const FakeFont*> fallbacks;
    bool HasCharacter(char32_t c) const { return characters.find(c) != std::u32string::npos; }
    const std::vector<const FakeFont*>& FallbackFonts() const { return fallbacks; }
};

TEST(TalvenRichTextExtensionsTest, FallbackChainIsSearchedDepthFirst) {
    FakeFont emoji{U"\U0001F600", {}};
    FakeFont cjkDeep{U"漢", {}};
    FakeFont cjk{U"", {&cjkDeep}};
    FakeFont cjkOther{U"漢", {}};
    FakeFont main{U"abc", {&cjk, &cjkOther, &emoji}};
    cjkDeep.fallbacks.push_back(&main);  // a loop in the chain ends the search there
    const FakeFont* font = nullptr;
    EXPECT_TRUE(TalvenRichTextExtensions::GetFontUsedForCharacter(main, U'b', font));
    EXPECT_EQ(font, &main);
    EXPECT_TRUE(TalvenRichTextExtensions::GetFontUsedForCharacter(main, U'漢', font));
    // The search goes main, cjk, cjkDeep and stops there; going level by level would have reached
    // cjkOther first.
    EXPECT_EQ(font, &cjkDeep);
    // This search has to get past the loop: cjkDeep leads back to main, which must not be entered
    // again, and the emoji font comes last in main's list.
    EXPECT_TRUE(TalvenRichTextExtensions::GetFontUsedForCharacter(main, U'\U0001F600', font));
    EXPECT_EQ(font, &emoji);
    EXPECT_FALSE(TalvenRichTextExtensions::GetFontUsedForCharacter(main, U'z', font));
    // A failed search overwrites the result with null, so the emoji font found before does not
    // linger.
    EXPECT_EQ(font, nullptr);
}

}  // namespace
}  // namespace scrivora

#include "core/scene/AnimatorExt.h"

namespace scrivora {
namespace {

// An animation controller whose state plays for a given number of frames.
class FramedAnimator final : public IAnimator {
public:
    void SetEnabled(bool on) override { enabled = on; }
    void Play(const std::string& name, int) override {
        played.push_back(name);
        framesLeft = 3;
    }
    // The name and the layer are ignored; the state counts as playing until the test has counted
    // framesLeft down to 0.
    bool IsPlaying(const std::string&, int) const override { return framesLeft > 0; }
    bool enabled = false;
    int framesLeft = 0;
    std::vector<std::string> played;
};

TEST(AnimatorExtTest, PlayAndWaitEndsAfterTheStateAndOneMoreFrame) {
    testsupport::SteppedRuntime rt;
    FramedAnimator animator;
    // A name of only spaces ends the step inside StartStep, before the animator is touched.
    auto blank = rt.runner->StartStep(AnimatorExt::PlayAndWait(animator, " "));
    EXPECT_FALSE(blank.IsRunning());
    EXPECT_TRUE(animator.played.empty());

    auto step = rt.runner->StartStep(AnimatorExt::PlayAndWait(animator, "Reveal"));
    // The step runs up to its first wait inside StartStep, so the animator is enabled and playing
    // before any frame.
    EXPECT_TRUE(animator.enabled);
    EXPECT_EQ(animator.played, (std::vector<std::string>{"Reveal"}));
    int frames = 0;
    // The limit of 20 turns a step that never ends into a failed check instead of a hang.
    while (step.IsRunning() && frames < 20) {
        // Counting down before the frame lets the third frame see 0 left, so the step ends with
        // that frame and not a fourth.
        if (animator.framesLeft > 0) --animator.framesLeft;
        rt.Frame();
        ++frames;
    }
    EXPECT_FALSE(step.IsRunning());
    EXPECT_EQ(frames, 3);  // the end of the frame in which the state finished
}

}  // namespace
}  // namespace scrivora
