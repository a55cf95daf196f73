// The scenery components on their own, the clock stepped: a light path with one waypoint,
// a dot that stops where it is when disabled, Destruct after DestroyOne (bodies made
// static, elements gone), the gravity scale following the game time, LineAnimation with
// 0 s, the smoothing step and the hover's drift on a seeded random source.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "modes/ai/royale/ships/SceneryEffects.h"
#include "modes/ai/royale/ships/ShipMotion.h"
#include "platform/ui/tests/UiTestScene.h"

namespace scrivora {
namespace {

using platform::SceneObject;

// Tests scenery components without ships or a manager, on a bare UI scene whose clock moves frame
// by frame. The rig supplies a root of 1280 by 720 and a random source fixed at 0.5, so random
// waits and offsets fall in the middle of their range and can be predicted. Tests build small
// objects under that root, set the component's public fields by hand and let time pass. Checks are
// placed shortly before and after an expected change, so moving a duration in a component can
// require moving them too.
struct SceneryRig {
    platform::testing::UiTestScene scene;
    std::shared_ptr<BRSceneryServices> services = std::make_shared<BRSceneryServices>();
    SceneObject* root = nullptr;
    SceneryRig() {
        services->random01 = [] { return 0.5f; };
        root = SceneObject::Create(scene.runtime, "Root");
        platform::RectTransform::Of(*root).SetSizeDelta({1280, 720});
    }
    SceneObject& Make(const std::string& name, SceneObject* parent, platform::Vector2 at) {
        SceneObject& o = scene.Make(name, parent ? parent : root, {10, 10}).Object();
        platform::RectTransform::Of(o).SetAnchoredPosition(at);
        return o;
    }
    void Seconds(double s) {
        // Adding 0.5 before the cast rounds to the nearest frame: 1.95 s becomes 117 frames, and
        // 0.35 s becomes 21 even if the product falls slightly below that.
        for (int i = 0, n = int(s * 60 + 0.5); i < n; ++i) scene.Frame();
    }
};

TEST(CircuitLightMover, APathWithOneWaypointPlacesShrinksAndHides) {
    SceneryRig rig;
    SceneObject& holder = rig.Make("Circuit", nullptr, {0, 0});
    SceneObject& path = rig.Make("Path", &holder, {0, 0});
    rig.Make("Point", &path, {100, 20});
    SceneObject& dot = rig.Make("Dot", &holder, {-300, 0});
    // Starts hidden, so its later visibility can be credited to the mover.
    dot.SetActive(false);
    auto* mover = holder.AddComponent<CircuitLightMover>(rig.services);
    mover->LightDot = &platform::RectTransform::Of(dot);
    mover->Paths.emplace_back(&platform::RectTransform::Of(path));
    rig.Seconds(1.95);  // the random wait is 2 s
    EXPECT_FALSE(dot.ActiveSelf());
    // Now at 2.05 s, just past the wait. With a single waypoint there is no stretch to travel, so
    // the dot jumps from -300 straight to the point and has already begun to shrink.
    rig.Seconds(0.1);
    EXPECT_TRUE(dot.ActiveSelf());
    EXPECT_EQ(platform::RectTransform::Of(dot).AnchoredPosition(), (platform::Vector2{100, 20}));
    EXPECT_LT(platform::RectTransform::Of(dot).LocalScale().x, 1.0f);
    rig.Seconds(0.2);
    EXPECT_FALSE(dot.ActiveSelf());
}

TEST(CircuitLightMover, DisabledMidRunTheDotStaysWhereItStopped) {
    SceneryRig rig;
    SceneObject& holder = rig.Make("Circuit", nullptr, {0, 0});
    SceneObject& path = rig.Make("Path", &holder, {0, 0});
    rig.Make("A", &path, {0, 0});
    rig.Make("B", &path, {200, 0});
    SceneObject& dot = rig.Make("Dot", &holder, {0, 0});
    auto* mover = holder.AddComponent<CircuitLightMover>(rig.services);
    mover->LightDot = &platform::RectTransform::Of(dot);
    mover->Paths.emplace_back(&platform::RectTransform::Of(path));
    mover->Speed = 2;
    // After the 2 s wait about half a second of travel remains, which leaves the dot strictly
    // between the waypoints at 0 and 200.
    rig.Seconds(2.5);
    const platform::Vector2 at = platform::RectTransform::Of(dot).AnchoredPosition();
    EXPECT_GT(at.x, 0);
    EXPECT_LT(at.x, 200);
    mover->SetEnabled(false);
    rig.Seconds(1);
    // Disabling stops the run without hiding the dot or sending it back to a waypoint.
    EXPECT_TRUE(dot.ActiveSelf());
    EXPECT_EQ(platform::RectTransform::Of(dot).AnchoredPosition(), at);
    // Fix is called while the mover is still disabled, so it must work without a running step.
    mover->Fix();
    EXPECT_EQ(platform::RectTransform::Of(holder).Position(), mover->MyPosition);
}

TEST(DataWireDestruct, DestructAfterDestroyOneBurnsEachWireOnce) {
    SceneryRig rig;
    PhysicsWorld2D world({0, 0});
    // Builds a wire of three images and a body. The body starts as dynamic, so finding it static
    // later proves that the wire changed it.
    auto wire = [&](const std::string& name) {
        SceneObject& w = rig.Make(name, nullptr, {0, 0});
        for (int i = 0; i < 3; ++i)
            rig.Make("E" + std::to_string(i), &w, {float(i) * 10, 0}).AddComponent<platform::Image>();
        rig.Make("Body", &w, {0, 0}).AddComponent<RigidBody2D>(world, BodyType2D::Dynamic);
        return w.AddComponent<DataWireDestruct>(rig.services);
    };
    DataWireDestruct* a = wire("A");
    DataWireDestruct* b = wire("B");
    rig.scene.Frame();
    const std::size_t before = DataWireDestruct::AllWires(*rig.services).size();
    ASSERT_GE(before, 2u);
    // Takes A off the list at once and leaves B on it, so the Destruct call 0.2 s later has B left
    // to start.
    a->DestroyOne();
    EXPECT_EQ(DataWireDestruct::AllWires(*rig.services).size(), before - 1);
    EXPECT_EQ(a->Object().GetComponentInChildren<RigidBody2D>()->BodyType(), BodyType2D::Static);
    rig.Seconds(0.2);
    DataWireDestruct::Destruct(*rig.services);
    EXPECT_TRUE(DataWireDestruct::AllWires(*rig.services).empty());
    EXPECT_EQ(b->Object().GetComponentInChildren<RigidBody2D>()->BodyType(), BodyType2D::Static);
    // White, red, black, gone: 0.9 s per element, 0.03 s apart.
    platform::Handle<platform::Image> firstOfA(a->Graphics().front().Get()), firstOfB(b->Graphics().front().Get());
    // B has now burned for 0.35 s and A for 0.55 s. If Destruct had started A again, A would not
    // be ahead.
    rig.Seconds(0.35);
    EXPECT_EQ(firstOfB->color.g, 0.0f);  // past white, on its way from red to black
    EXPECT_GT(firstOfB->color.r, 0.5f);
    EXPECT_LT(firstOfA->color.r, 1.0f);  // A is further along, on its one burn
    rig.Seconds(1);
    // More than 0.9 s have passed for both first elements. They are watched through handles, which
    // turn null when the image is destroyed, where a raw pointer would dangle.
    EXPECT_EQ(firstOfA.Get(), nullptr);
    EXPECT_EQ(firstOfB.Get(), nullptr);
    DataWireDestruct::Destruct(*rig.services);  // nothing listed, nothing touched
    rig.Seconds(0.1);
}

TEST(GravityVariance, TheGravityScaleFollowsTheGameTime) {
    SceneryRig rig;
    PhysicsWorld2D world;
    SceneObject& o = rig.Make("Float", nullptr, {0, 0});
    auto* body = o.AddComponent<RigidBody2D>(world, BodyType2D::Dynamic);
    auto* variance = o.AddComponent<GravityVariance>(rig.services);
    variance->BaseGravity = 0.5f;
    rig.Seconds(1);
    EXPECT_EQ(variance->RandomOffset, 0.0f);  // the middle of -1..1
    // With an offset of 0 the scale is the sine of the time multiplied by BaseGravity: at 1 s that
    // is 0.84 * 0.5, about 0.42. The expected value reads the runtime's own clock, so it does not
    // depend on how the frames add up.
    EXPECT_NEAR(body->GravityScale(), std::sin(rig.scene.runtime.Time()) * 0.5, 1e-4);
}

TEST(LineAnimation, ZeroSecondsSetsTheFullSizeAtOnce) {
    SceneryRig rig;
    SceneObject& o = rig.Make("Line", nullptr, {0, 0});
    auto* line = o.AddComponent<LineAnimation>();
    line->AnimTime = 0;
    line->Full = {3, 50};
    line->Animate();
    EXPECT_EQ(platform::RectTransform::Of(o).SizeDelta(), line->Full);
    line->AnimTime = 0.2f;
    line->Animate();
    // One frame of 0.1 s is half of AnimTime, so the height is half of 50. That also shows that a
    // second Animate starts from zero height and not from the full size left by the first.
    rig.scene.Frame(0.1);
    EXPECT_NEAR(platform::RectTransform::Of(o).SizeDelta().y, 25, 0.5);
    rig.Seconds(0.2);
    EXPECT_EQ(platform::RectTransform::Of(o).SizeDelta(), line->Full);
}

TEST(ShipHover, SmoothDampApproachesWithoutOvershoot) {
    platform::Vector3 velocity;
    platform::Vector3 at{0, 0, 0};
    // 600 steps of 1/60 s make 10 s, ten times the smoothing time. The velocity is passed by
    // reference and carries the motion from step to step, so the same variable must be used
    // throughout; the check inside the loop catches even a brief overshoot.
    for (int i = 0; i < 600; ++i) {
        at = SmoothDamp(at, {10, 0, 0}, velocity, 1.0f, 1.0f / 60);
        ASSERT_LE(at.x, 10.0f);
    }
    EXPECT_NEAR(at.x, 10.0f, 0.01f);
    // A time step of 0 at the target must give back the target, even with the velocity left over
    // from the loop.
    EXPECT_EQ(SmoothDamp({5, 5, 0}, {5, 5, 0}, velocity, 1, 0), (platform::Vector3{5, 5, 0}));
}

TEST(ShipHover, DriftsSlowlyAroundItsAnchorOnASeededSource) {
    auto drift = [](unsigned seed) {
        SceneryRig rig;
        // Copies of the lambda share one generator through the pointer, so the sequence moves on
        // wherever it is called from. A new rig and generator per call make equal seeds give equal
        // runs.
        auto random = std::make_shared<std::mt19937>(seed);
        rig.services->random01 = [random] { return std::uniform_real_distribution<float>(0, 1)(*random); };
        SceneObject& ship = rig.Make("Ship", nullptr, {0, 0});
        auto* hover = ship.AddComponent<ShipHover>(rig.services);
        rig.Seconds(10);
        return platform::RectTransform::Of(ship).Position() - hover->_targetPosition;
    };
    const platform::Vector3 first = drift(11), again = drift(11);
    // Two runs are compared with each other and not with stored numbers, because the standard
    // library's distribution may yield different values on another platform.
    EXPECT_EQ(first, again);
    const float distance = std::hypot(first.x, first.y);
    // The lower bound proves that the ship moved at all, the upper one that after 10 s it is still
    // within 2 units of its anchor.
    EXPECT_GT(distance, 0.0f);
    EXPECT_LT(distance, 2.0f);
}

}  // namespace
}  // namespace scrivora
