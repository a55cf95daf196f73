// Tests the pods' assignment, launch, curved names and sway over a finale.
#include <gtest/gtest.h>

#include "modes/ai/royale/board/tests/FinaleRig.h"
#include "modes/ai/royale/pods/CurvedText.h"
#include "modes/ai/royale/pods/Podmanager.h"
#include "modes/ai/royale/ships/MLBRCharAnimation.h"

namespace scrivora {
namespace {

using finale_test::FinaleRig;

// Each test builds its own rig, because an assignment holds for the whole scene and a second one
// would be ignored. The constructor puts the pods under the finale's root with the default layout
// and runs one frame before the test body.
struct PodsRig : FinaleRig {
    Podmanager* pods = nullptr;
    PodsRig() {
        pods = &BuildPods(*root, services);
        Frames(1);
    }
    BRMLPodController& Left() { return *pods->LeftPod.Get(); }
    BRMLPodController& Right() { return *pods->RightPod.Get(); }
    BRMLPodController& Final() { return *pods->FinalPod.Get(); }
    static std::string NickOf(BRMLPodController& pod) { return pod.Nick.Get()->Text(); }
    static std::string CharacterOf(BRMLPodController& pod) { return pod.CharacterPlacer.Get()->CharacterId; }
    static std::string Playing(const platform::Handle<SkeletonView>& view) {
        return view.Get()->CurrentAnimationName();
    }
    // The arguments go id, name, character for each player, while PodAssignment lists character,
    // name, id. So "a", "Ann", "char-a" here compares equal to {"char-a", "Ann", "a"} in the
    // checks.
    void AssignBoth() { pods->Assign("a", "Ann", "char-a", "b", "Bob", "char-b"); }
};

TEST(Podmanager, AssignOnceThenInactiveUntilLaunch) {
    PodsRig rig;
    rig.AssignBoth();
    // The second call must change nothing: "x" gets no pod, and "a" and "b" keep theirs.
    rig.pods->Assign("x", "Xi", "char-x", "y", "Yu", "char-y");
    EXPECT_TRUE(rig.pods->Assigned);
    EXPECT_EQ(rig.pods->PodOf("a"), &rig.Left());
    EXPECT_EQ(rig.pods->PodOf("b"), &rig.Right());
    EXPECT_EQ(rig.pods->PodOf("x"), nullptr);
    EXPECT_EQ(rig.Left().PodAssignInfo, (PodAssignment{"char-a", "Ann", "a"}));
    EXPECT_EQ(PodsRig::NickOf(rig.Right()), "Bob");
    EXPECT_EQ(PodsRig::CharacterOf(rig.Right()), "char-b");
    EXPECT_EQ(PodsRig::Playing(rig.Left().Pod), "loop_idle");
    EXPECT_FALSE(rig.Left().Object().ActiveSelf());
    EXPECT_FALSE(rig.Right().Object().ActiveSelf());
    // The pod's character answers the animation calls under its player's id.
    ASSERT_TRUE(MLBRCharAnimation::Entries(*rig.services).count("a"));
    EXPECT_EQ(MLBRCharAnimation::Entries(*rig.services)["a"].Get(), rig.Left().CharAnimationTracker.Get());
}

TEST(Podmanager, LaunchFliesToTheWaypointsWithSway) {
    PodsRig rig;
    rig.AssignBoth();
    rig.pods->Launch();
    // The rig notes a sound as clip@volume; 0.5 is kRiseVolume. One entry for two pods means the
    // rise sounds once per launch, not once per pod.
    EXPECT_EQ(rig.sounds, std::vector<std::string>{"br_pod_rise@0.5"});
    EXPECT_TRUE(rig.Left().Object().ActiveSelf());
    EXPECT_EQ(PodsRig::Playing(rig.Left().Thruster), "loop_fast");
    // The curved name laid out again: one glyph per character.
    EXPECT_EQ(rig.Left().Nick.Get()->Glyphs().size(), 3u);
    // Just past the TravelTime of 2 seconds, so the flight has ended and the thruster has gone
    // from its fast loop to its slow one.
    rig.Seconds(2.1);
    EXPECT_EQ(PodsRig::Playing(rig.Left().Thruster), "loop_slow");
    const platform::Vector2 at = rig.Left().Rect().AnchoredPosition();
    EXPECT_NEAR(at.y, rig.pods->LeftWP.y, 0.01f);
    // The sway leaves the pod at most XVariance beside the waypoint (phase pi/2 here: 30).
    EXPECT_NEAR(at.x, rig.pods->LeftWP.x + 30 * std::sin(3.14159265f / 2), 0.5f);
}

// Whoever wins must end up in the left pod, with the final pod holding the same assignment. If "a"
// wins, the pods stay as they are; if "b" wins, left and right trade players.
TEST(Podmanager, SetLeftWithEitherPlayer) {
    {
        PodsRig rig;
        rig.AssignBoth();
        rig.pods->SetLeft("a");
        EXPECT_EQ(rig.Final().PodAssignInfo, (PodAssignment{"char-a", "Ann", "a"}));
        EXPECT_EQ(rig.Left().PlayerID(), "a");
        EXPECT_EQ(rig.Right().PlayerID(), "b");
    }
    {
        PodsRig rig;
        rig.AssignBoth();
        rig.pods->SetLeft("b");
        EXPECT_EQ(rig.Final().PodAssignInfo, (PodAssignment{"char-b", "Bob", "b"}));
        EXPECT_EQ(rig.Left().PodAssignInfo, (PodAssignment{"char-b", "Bob", "b"}));
        EXPECT_EQ(rig.Right().PodAssignInfo, (PodAssignment{"char-a", "Ann", "a"}));
        EXPECT_EQ(PodsRig::NickOf(rig.Left()), "Bob");
        EXPECT_EQ(PodsRig::CharacterOf(rig.Right()), "char-a");
        // The id lookup has to follow the trade. Otherwise a later Laser or Crash for "b" would
        // reach the pod that now carries "a".
        EXPECT_EQ(rig.pods->PodOf("b"), &rig.Left());
        EXPECT_EQ(rig.pods->PodOf("a"), &rig.Right());
        EXPECT_TRUE(rig.reasons.empty());
    }
}

// Laser and Crash pass over an unknown id without a word; only SetLeft reports it, and it leaves
// the final pod unassigned.
TEST(Podmanager, UnknownPlayersAreLoggedOnly) {
    PodsRig rig;
    rig.AssignBoth();
    rig.pods->Laser("z");
    rig.pods->Crash("z");
    rig.pods->SetLeft("z");
    EXPECT_EQ(rig.reasons, std::vector<std::string>{"BRML: Winner is not in one of the last pods!"});
    EXPECT_TRUE(rig.Final().PodAssignInfo.PlayerID.empty());
    // Waits beyond the 1 second laser delay, so a sound queued by mistake would have shown up in
    // the list.
    rig.Seconds(1.5);
    EXPECT_TRUE(rig.sounds.empty());
}

TEST(Podmanager, CrashFallsAndTurns) {
    // One value on each side of 0.5, which decides the direction of the turn. 0.2 gives 10 + 10 *
    // 0.2 = 12 degrees; 0.7 gives -20 + 10 * 0.7 = -13, not the mirrored -17.
    for (const float random : {0.2f, 0.7f}) {
        PodsRig rig;
        rig.random = random;
        rig.AssignBoth();
        rig.pods->Launch();
        // Lets the 2 second flight finish, so that the start position is the resting place and the
        // fall can be measured from it.
        rig.Seconds(2.5);
        const platform::Vector2 start = rig.Right().Rect().AnchoredPosition();
        rig.sounds.clear();
        rig.pods->Crash("b");
        EXPECT_EQ(rig.sounds, std::vector<std::string>{"br_pod_fall@1.0"});
        rig.Seconds(1.05);  // the thruster flickers off first
        EXPECT_FALSE(rig.Right().Thruster.Get()->Object().ActiveSelf());
        // 1.05 + 1.9 = 2.95 seconds, just short of the 1 second flicker plus the 2 second fall.
        // The pod must still be active here and gone 0.2 seconds later.
        rig.Seconds(1.9);
        const float turned = rig.Right().Rect().LocalEulerAngles().z;
        EXPECT_TRUE(rig.Right().Object().ActiveSelf());
        rig.Seconds(0.2);
        EXPECT_FALSE(rig.Right().Object().ActiveSelf());
        const platform::Vector2 end = rig.Right().Rect().AnchoredPosition();
        EXPECT_NEAR(end.y, start.y - 1200, 0.01f);
        EXPECT_NEAR(end.x, start.x, 0.01f);
        const float rotation = rig.Right().Rect().LocalEulerAngles().z;
        EXPECT_GE(std::fabs(rotation), 10.0f);
        EXPECT_LE(std::fabs(rotation), 20.0f);
        EXPECT_GT(std::fabs(rotation), std::fabs(turned) - 0.001f);
        // random 0.2: the positive side (10 + 10 * 0.2), random 0.7: the negative one.
        EXPECT_NEAR(rotation, random < 0.5f ? 12.0f : -13.0f, 0.01f) << random;
    }
}

// The animation starts at once and the sound follows after kLaserSoundDelay. At 1.05 seconds the
// sound has played while "active" still runs; at 1.35 the body is back in its idle loop.
TEST(Podmanager, LaserReturnsToIdleAfterActive) {
    PodsRig rig;
    rig.AssignBoth();
    rig.pods->Launch();
    rig.Seconds(2.5);
    rig.sounds.clear();
    rig.pods->Laser("a");
    EXPECT_EQ(PodsRig::Playing(rig.Left().Pod), "active");
    EXPECT_TRUE(rig.sounds.empty());
    rig.Seconds(1.05);
    EXPECT_EQ(rig.sounds, std::vector<std::string>{"br_pod_laser@0.6"});
    EXPECT_EQ(PodsRig::Playing(rig.Left().Pod), "active");
    rig.Seconds(0.3);
    EXPECT_EQ(PodsRig::Playing(rig.Left().Pod), "loop_idle");
}

TEST(Podmanager, FinalPodTakesTheLeftPodsPlace) {
    PodsRig rig;
    rig.AssignBoth();
    rig.pods->Launch();
    // SetLeft comes before SetLeftPodFinalPos, since it is what gives the final pod its player.
    // The three glyphs checked below are those of "Ann".
    rig.pods->SetLeft("a");
    rig.pods->SetLeftPodFinalPos({12, 34});
    EXPECT_FALSE(rig.Left().Object().ActiveSelf());
    EXPECT_TRUE(rig.Final().Object().ActiveSelf());
    EXPECT_EQ(rig.Final().Rect().AnchoredPosition(), (platform::Vector2{12, 34}));
    EXPECT_EQ(rig.Final().Nick.Get()->Glyphs().size(), 3u);
}

TEST(CurvedText, MarkupShowsAsWritten) {
    FinaleRig rig;
    auto& object = *platform::SceneObject::Create("Curve", rig.root);
    auto* text = object.AddComponent<CurvedText>();
    // Four characters are expected: the tag is not interpreted, and "é", which takes more than one
    // byte in UTF-8, must stay a single glyph.
    text->SetText("<b>é");
    // An assertion rather than an expectation, because the lines below index up to glyph 3.
    ASSERT_EQ(text->Glyphs().size(), 4u);
    EXPECT_EQ(text->Glyphs()[0].Get()->Text(), "<");
    EXPECT_EQ(text->Glyphs()[3].Get()->Text(), "é");
    // Symmetric about the top of the circle.
    EXPECT_NEAR(text->Glyphs()[0].Get()->GetRectTransform().AnchoredPosition().x,
                -text->Glyphs()[3].Get()->GetRectTransform().AnchoredPosition().x, 0.01f);
}

}  // namespace
}  // namespace scrivora
