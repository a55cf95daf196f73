// Tests the tablet slide, the appear animation's sounds and the stars on the stepped clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "modes/ai/widgets/TabletWidgets.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/tests/AudioFixtures.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "testsupport/platform/SteppedRuntime.h"

namespace scrivora {
namespace {

using platform::RectTransform;
using platform::SceneObject;
using platform::Vector2;

// Records the sounds instead of playing them (the audio device is the edge).
class RecordingSounds final : public UiSounds {
public:
    // Clip and volume in call order; the third argument of the call is not kept.
    std::vector<std::pair<UiClip, float>> played;
    void PlayOneShot(const UiClip& clip, float volume, float) override { played.emplace_back(clip, volume); }
    void ButtonClick() override {}
    void ButtonBack() override {}
};

// Covers a full show, an interrupted one and repeated calls, with a 500-unit path and the default
// 0.3 s, so each 0.1 s frame is a third of the way.
TEST(TabletMover, SlidesFromItsEndPointsOnTheSteppedClock) {
    testsupport::SteppedRuntime rt;
    SceneObject* panel = SceneObject::Create("tablet");
    auto* mover = panel->AddComponent<TabletMover>();
    mover->Away = {0, -500};
    mover->Appeared = {0, 0};
    // The end points were set after the component was added, so the panel is placed at the new
    // `Away` explicitly.
    mover->SetDisappeared();
    std::vector<bool> finished;
    // Declared after `finished`, so the subscription ends before the vector it writes to is
    // destroyed.
    platform::Event<bool>::Scoped subscription(mover->OnTabletFinishedAnim, [&](bool up) { finished.push_back(up); });
    auto& rect = RectTransform::Of(*panel);

    mover->Appear();
    EXPECT_TRUE(mover->Up);
    rt.Frame(0.1);
    EXPECT_NEAR(rect.AnchoredPosition().y, -500 + 500.0f / 3, 1e-3);
    mover->Appear();  // already up: the slide goes on, not again from Away
    rt.Frame(0.1);
    // Two thirds of the way, about -166.7. A restarted slide would stand at about -333.3 again.
    EXPECT_NEAR(rect.AnchoredPosition().y, -500 + 1000.0f / 3, 1e-3);
    // Interrupted: the way back starts at Appeared, not where the slide stood.
    mover->Disappear();
    // Checked before any frame has run: the slide sets its starting position as soon as it is
    // started.
    EXPECT_EQ(rect.AnchoredPosition().y, 0.0f);
    // The stopped show never reached its end, so it reports nothing; the event is for completed
    // slides.
    EXPECT_TRUE(finished.empty());
    rt.Frames(3, 0.1);
    EXPECT_EQ(rect.AnchoredPosition().y, -500.0f);
    EXPECT_EQ(finished, std::vector<bool>{false});
    EXPECT_FALSE(panel->ActiveSelf());
    mover->Disappear();  // not up: nothing
    rt.Frames(3, 0.1);
    // A repeated hide must not raise a second event.
    EXPECT_EQ(finished.size(), 1u);

    mover->Appear();
    // The earlier hide switched the panel off; showing it switches it on at once, before the first
    // frame of the slide.
    EXPECT_TRUE(panel->ActiveSelf());
    rt.Frames(4, 0.1);
    EXPECT_EQ(rect.AnchoredPosition().y, 0.0f);
    EXPECT_EQ(finished, (std::vector<bool>{false, true}));
}

TEST(AppAppear, OpensFromAFlatScaleWithItsSounds) {
    testsupport::SteppedRuntime rt;
    RecordingSounds sounds;
    SceneObject* app = SceneObject::Create("app");
    auto* appear = app->AddComponent<AppAppear>(&sounds);
    appear->AppearSound = platform::AudioClip::FromBytes("open", platform::testing::MakeWav(1, 1000, 8, 10));
    appear->DisappearSound = platform::AudioClip::FromBytes("close", platform::testing::MakeWav(1, 1000, 8, 10));
    rt.Frame(0.1);  // started: closed
    auto& rect = RectTransform::Of(*app);
    EXPECT_EQ(rect.LocalScale().x, 5.0f);
    EXPECT_EQ(rect.LocalScale().y, 0.0f);

    appear->Appear();
    // The sound comes with the call itself, not with the first animated frame.
    ASSERT_EQ(sounds.played.size(), 1u);
    EXPECT_EQ(sounds.played[0].second, 0.2f);
    rt.Frame(0.1);
    EXPECT_NEAR(rect.LocalScale().x, 3.0f, 1e-4);  // halfway through 0.2 s
    EXPECT_NEAR(rect.LocalScale().y, 0.5f, 1e-4);
    EXPECT_EQ(rect.LocalScale().z, 1.0f);
    // Brings the total to 0.3 s for a 0.2 s animation, so the overshoot must be held at a scale of
    // exactly 1.
    rt.Frames(2, 0.1);
    EXPECT_EQ(rect.LocalScale().x, 1.0f);
    EXPECT_EQ(rect.LocalScale().y, 1.0f);
    appear->Appear();  // open already: no sound
    EXPECT_EQ(sounds.played.size(), 1u);

    appear->Disappear();
    ASSERT_EQ(sounds.played.size(), 2u);
    EXPECT_EQ(sounds.played[1].second, 0.5f);
    rt.Frames(3, 0.1);
    EXPECT_EQ(rect.LocalScale().x, 5.0f);
    EXPECT_FALSE(app->ActiveSelf());
}

TEST(StarArray, EasyShowsTwoFillingsDifficultAll) {
    testsupport::SteppedRuntime rt;
    std::vector<SceneObject*> fills;
    for (int i = 0; i < 3; ++i) fills.push_back(SceneObject::Create("fill"));
    SceneObject* holder = SceneObject::Create("stars");
    holder->SetActive(false);  // filled in before it is created
    auto* stars = holder->AddComponent<StarArray>();
    for (auto* f : fills) stars->StarFillings.emplace_back(f);
    stars->Difficult = true;
    // Activation creates the component, which reads `Difficult`. The third star tells which branch
    // ran: the easy one would have switched it off.
    holder->SetActive(true);
    for (auto* f : fills) EXPECT_TRUE(f->ActiveSelf());
    stars->SetEasy();
    EXPECT_TRUE(fills[0]->ActiveSelf());
    EXPECT_TRUE(fills[1]->ActiveSelf());
    EXPECT_FALSE(fills[2]->ActiveSelf());
    EXPECT_FALSE(stars->Difficult);
}

TEST(GlowPulse, AlphaBreathesBetweenTheBoundAndOne) {
    testsupport::SteppedRuntime rt;
    SceneObject* glow = SceneObject::Create("glow");
    auto* image = glow->AddComponent<platform::Image>();
    image->color = {0.2f, 0.4f, 0.6f, 1.0f};
    auto* pulse = glow->AddComponent<GlowPulse>();
    ASSERT_EQ(pulse->Image(), image);
    // Start at the opposite extremes, so the first samples replace both.
    float low = 1.0f;
    float high = 0.0f;
    // 80 frames of 0.05 s make 4 s, longer than one breath of pi seconds at coefficient 1, so the
    // samples pass both a peak and a zero of the sine.
    for (int i = 0; i < 80; ++i) {
        rt.Frame(0.05);
        low = std::min(low, image->color.a);
        high = std::max(high, image->color.a);
        const float expected = 0.7f + 0.3f * std::abs(std::sin(static_cast<float>(rt.runtime.Time())));
        EXPECT_NEAR(image->color.a, expected, 1e-4);
    }
    EXPECT_GE(low, 0.7f);
    EXPECT_LE(high, 1.0f);
    // With samples 0.05 s apart, one falls within 0.025 s of the zero, where alpha is at most
    // about 0.7 + 0.3 x 0.025 = 0.7075.
    EXPECT_LT(low, 0.72f);
    EXPECT_GT(high, 0.98f);
    EXPECT_EQ(image->color.r, 0.2f);  // the colour stays
}

}  // namespace
}  // namespace scrivora
