// Tests collision bands and falling strokes in the gravity mode.
#include <gtest/gtest.h>

#include "testsupport/core/LogCapture.h"
#include "drawing/physics/CollisionBand.h"
#include "drawing/physics/GravityAffected.h"
#include "canvas/physics/GroundLine.h"
#include "drawing/tests/ToolTestRig.h"
#include "platform/render/Transform2D.h"

namespace scrivora {
namespace {

using platform::Vector2;
using testing::ToolRig;

// Checks the collision outlines made around a stroke, then what the gravity mode does with
// strokes: they fall, land, freeze and send their resting place once. FallingRig sets up a match
// scene in the Weight mode with a floor whose top is at y = -2. Its Run advances the canvas in
// steps of a sixtieth of a second, so the durations in the tests are simulated time. The last
// tests cover the drawing-area swap and strokes outside a match.
void ExpectNear(const std::vector<Vector2>& got, const std::vector<Vector2>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 1e-6f) << i;
        EXPECT_NEAR(got[i].y, want[i].y, 1e-6f) << i;
    }
}

// The outline starts at p0 - n * w, goes out along the +n side and comes back along the -n side.
// At the bend the point (2, 0) takes the normal of the segment that follows, so its corners are x
// = 2 - 0.5 = 1.5 and 2 + 0.5 = 2.5, both at y = 0.
TEST(CollisionBandTest, TwoAndThreePointBandsFollowTheSegmentNormals) {
    const float w = 0.5f;
    // Two points along +x: n = (0, 1).
    ExpectNear(CollisionBand({{0, 0}, {2, 0}}, w), {{0, -0.5f}, {0, 0.5f}, {2, 0.5f}, {2, -0.5f}});
    // Three points: along +x, then along +y (n(1) = (-1, 0)).
    ExpectNear(CollisionBand({{0, 0}, {2, 0}, {2, 2}}, w),
               {{0, -0.5f}, {0, 0.5f}, {1.5f, 0}, {1.5f, 2}, {2.5f, 2}, {2.5f, 0}});
    // A single point has no segment and so no normal; the band is empty.
    EXPECT_TRUE(CollisionBand({{1, 1}}, w).empty());
    // The physics gets one convex quad per segment.
    EXPECT_EQ(CollisionBandPieces({{0, 0}, {2, 0}, {2, 0}, {2, 2}}, w).size(), 2u);
}

// The L shape has six corners, and a polygon of n corners is cut into n - 2 triangles, here four.
// Its area is the 2 by 2 square less the missing 1 by 1 corner, 3 in all.
TEST(CollisionBandTest, ConcaveShapesAreCutIntoTriangles) {
    const std::vector<Vector2> l{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    const auto triangles = Triangulate(l);
    ASSERT_EQ(triangles.size(), 4u);
    // The area is summed with its sign, so a triangle wound clockwise would take away from the
    // total.
    float area = 0;
    for (const auto& t : triangles)
        area += 0.5f * ((t[1].x - t[0].x) * (t[2].y - t[0].y) - (t[1].y - t[0].y) * (t[2].x - t[0].x));
    EXPECT_FLOAT_EQ(area, 3.0f);
}

struct FallingRig : ToolRig {
    platform::SceneObject* ground;
    FallingRig() : ToolRig(true) {
        services.strokeMode = GameSpecialMode::Weight;
        match.p2p = true;
        ground = platform::SceneObject::Create(rig.runtime, "Ground");
        platform::Transform2D::Of(*ground);
        auto* body = ground->AddComponent<RigidBody2D>(rig.drawing.Physics());
        // The floor is a slab half a unit thick, from y = -2.5 up to y = -2, and ten units wide.
        body->SetPolygons({{{-5, -2.5f}, {5, -2.5f}, {5, -2}, {-5, -2}}});
    }
    // The result is null when the element carries no gravity part.
    static GravityAffected* Gravity(DrawableElement* e) { return dynamic_cast<GravityAffected*>(e->MyGravity.Get()); }
    // The small margin keeps rounding in the summed time from adding one frame too many: 0.2
    // seconds should give 12 steps.
    void Run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60.0) Idle({0, 0});
    }
};

TEST(FallingStrokeTest, StrokeFallsOntoTheGroundFreezesAfterTwoAndAHalfSecondsAndSendsOnce) {
    FallingRig t;
    t.match.drawingId = 7;
    // Three points make two segments, hence the two shapes expected on the body.
    t.Stroke({{-1, 0}, {0, 0.2f}, {1, 0}});
    DrawableElement* line = t.canvas->GetMyDrawnElements().at(0);
    GravityAffected* gravity = FallingRig::Gravity(line);
    ASSERT_NE(gravity, nullptr);
    ASSERT_NE(gravity->RigidBody2d.Get(), nullptr);
    EXPECT_EQ(gravity->RigidBody2d->BodyType(), BodyType2D::Dynamic);
    EXPECT_EQ(gravity->RigidBody2d->ShapeCount(), 2u);
    EXPECT_EQ(gravity->DrawingIdAtFinish(), 7);
    t.match.drawingId = 8;  // the next turn's drawing: the update keeps the id of release

    // The freeze comes at 2.5 seconds. The run stops just short of it at 2.4, and the next 0.2
    // carries it past, so both sides of the limit are checked.
    t.Run(2.4);
    EXPECT_TRUE(t.canvas->positions.empty());
    EXPECT_FALSE(gravity->Frozen());
    // The object's own offset tells how far the stroke fell, since its points were drawn around y
    // = 0. The floor stops it near -2, and -1.5 leaves room for the stroke's thickness and tilt.
    const float y = platform::ObjectToWorld(line->Object()).t.y;
    EXPECT_LT(y, -1.5f);  // it fell about two units onto the ground
    EXPECT_GE(gravity->HitCount, 1);
    EXPECT_FALSE(t.match.impacts.empty());

    t.Run(0.2);
    EXPECT_TRUE(gravity->Frozen());
    EXPECT_EQ(gravity->RigidBody2d->BodyType(), BodyType2D::Static);
    ASSERT_EQ(t.canvas->positions.size(), 1u);
    EXPECT_EQ(t.canvas->positions[0].lineId, line->Ident);
    EXPECT_EQ(t.canvas->positions[0].drawId, 7);
    EXPECT_EQ(t.match.idRequests, 1);
    // Normalised where it lies: at the bottom of the surface.
    for (const auto& p : t.canvas->positions[0].line.Points) EXPECT_LT(p.y, 0.15f);
    EXPECT_LT(line->GetGenericRenderer()->color.a, 1.0f);  // the flash from half alpha
    // One more second lets the flash end and shows that a frozen stroke is not sent again.
    t.Run(1.0);
    EXPECT_FLOAT_EQ(line->GetGenericRenderer()->color.a, 1.0f);
    EXPECT_EQ(t.canvas->positions.size(), 1u);
}

// The match is given no drawing id here, so the freeze still happens but the send is given up with
// a log line. At 2.55 seconds the flash has only just begun; 0.4 seconds later it is over.
TEST(FallingStrokeTest, WithoutADrawingIdItLogsFreezesAndFlashesButSendsNothing) {
    FallingRig t;
    testsupport::ScopedLogCapture log;
    t.Stroke({{-1, 0}, {1, 0}});
    DrawableElement* line = t.canvas->GetMyDrawnElements().at(0);
    t.Run(2.55);
    EXPECT_TRUE(FallingRig::Gravity(line)->Frozen());
    EXPECT_TRUE(t.canvas->positions.empty());
    EXPECT_NE(log.Text().find("Couldn't generate drawing id! We're likely disconnected!"), std::string::npos);
    EXPECT_LT(line->GetGenericRenderer()->color.a, 1.0f);  // flashing from half alpha
    t.Run(0.4);
    EXPECT_FLOAT_EQ(line->GetGenericRenderer()->color.a, 1.0f);
}

TEST(FallingStrokeTest, FillsNeverFallAndReceivedStrokesStayStatic) {
    FallingRig t;
    t.match.drawingId = 3;
    t.Square(0, 0, 1);
    t.canvas->ActivateTool(DrawTool::Fill, false, true);
    t.Wait(0.25);
    t.Click({0, 0});
    auto own = t.canvas->GetMyDrawnElements();
    // The drawing order gives the indices: the square is element 0 and the fill element 1.
    ASSERT_EQ(own.size(), 2u);
    auto* fill = dynamic_cast<DrawableShape*>(own[1]);
    ASSERT_EQ(fill->MyDrawType, DrawElementT::Fill);
    EXPECT_FALSE(fill->GravityCollider->Enabled());

    std::vector<LineInformation> records{testing::Record(DrawElementT::Line, {{-1, 1}, {1, 1}})};
    auto spawned =
        t.rig.drawing.Helpers().SpawnDrawElements(t.canvas, records, t.rig.Container({8, 4}), 0, false, false, false);
    ASSERT_EQ(spawned.size(), 1u);
    // Gravity is switched on for the received stroke as well, yet it has to stay where it was
    // spawned.
    spawned[0]->InitGravityEnabled(true, false);
    const auto before = platform::ObjectToWorld(spawned[0]->Object()).t;

    // Three seconds are well past the freeze, so whatever could fall has fallen and been sent by
    // now.
    t.Run(3.0);
    EXPECT_EQ(platform::ObjectToWorld(fill->Object()).t.XY(), (Vector2{0, 0}));
    EXPECT_EQ(FallingRig::Gravity(fill)->RigidBody2d->BodyType(), BodyType2D::Static);
    EXPECT_EQ(platform::ObjectToWorld(spawned[0]->Object()).t, before);
    ASSERT_EQ(t.canvas->positions.size(), 1u);  // the square only
    EXPECT_EQ(t.canvas->positions[0].lineId, own[0]->Ident);
}

// The stroke is drawn at y = 0.5 and comes to rest near -2. A cut from y = 1 to 0 crosses only the
// old place and must miss; one from -1.5 to -2.2 crosses the new place and must hit.
TEST(FallingStrokeTest, TheCutEraserFindsAFallenStrokeWhereItNowLies) {
    FallingRig t;
    t.Stroke({{-0.5f, 0.5f}, {0.5f, 0.5f}});
    DrawableElement* line = t.canvas->GetMyDrawnElements().at(0);
    t.Run(3.0);
    ASSERT_LT(platform::ObjectToWorld(line->Object()).t.y, -1.5f);
    t.canvas->ActivateTool(DrawTool::MultiEraser, false, true);
    t.Run(0.25);
    t.Press({0, 1});  // through where it was drawn
    t.Drag({0, 0});
    t.Release({0, 0});
    EXPECT_FALSE(line->IsMarkedAsDeleted);
    t.Press({0, -1.5f});  // through where it lies
    t.Drag({0, -2.2f});
    t.Release({0, -2.2f});
    EXPECT_TRUE(line->IsMarkedAsDeleted);
}

TEST(FallingStrokeTest, ImpactsCountStrictlyAboveTheMinimumSpeed) {
    FallingRig t;
    t.Stroke({{-1, 1}, {1, 1}});
    GravityAffected* gravity = FallingRig::Gravity(t.canvas->GetMyDrawnElements().at(0));
    // Records made so far are cleared and the hit count is noted, so the checks see just the two
    // impacts called below.
    t.match.impacts.clear();
    const int before = gravity->HitCount;
    // A speed of exactly 2 is ignored, while 2.01 counts and is recorded once.
    gravity->OnImpact(2.0f);
    EXPECT_EQ(gravity->HitCount, before);
    gravity->OnImpact(2.01f);
    EXPECT_EQ(gravity->HitCount, before + 1);
    ASSERT_EQ(t.match.impacts.size(), 1u);
    EXPECT_FLOAT_EQ(t.match.impacts[0].first, 0.5f);
    EXPECT_GE(t.match.impacts[0].second, gravity->PitchRange.x);
    EXPECT_LE(t.match.impacts[0].second, gravity->PitchRange.y);
    // SetGravityEnabled returns the stroke's hit count, so switching gravity off reports the
    // impact just added.
    EXPECT_EQ(t.canvas->GetMyDrawnElements().at(0)->SetGravityEnabled(false), before + 1);
}

TEST(GroundLineTest, TheGravityModeSwapsTheDrawingAreasAndShowsTheGround) {
    testing::DrawingRig rig;
    auto* ground = platform::SceneObject::Create(rig.runtime, "GroundLine")->AddComponent<GroundLine>();
    ground->GroundLineObj = platform::SceneObject::Create(rig.runtime, "Ground");
    DrawableSurface* surface = nullptr;
    EXPECT_FALSE(ground->SetGravity(true, surface));  // no drawing areas: only the ground
    EXPECT_TRUE(ground->GroundLineObj->ActiveSelf());
    EXPECT_EQ(surface, nullptr);

    ground->NormalDrawingArea = platform::SceneObject::Create(rig.runtime, "Normal")->AddComponent<DrawableSurface>();
    ground->GravityDrawingArea = platform::SceneObject::Create(rig.runtime, "Gravity")->AddComponent<DrawableSurface>();
    // With both areas set, the one that fits the mode is active and handed back while the other is
    // switched off. Leaving the mode reverses this and hides the ground.
    ASSERT_TRUE(ground->SetGravity(true, surface));
    EXPECT_EQ(surface, ground->GravityDrawingArea.Get());
    EXPECT_FALSE(ground->NormalDrawingArea->Object().ActiveSelf());
    ASSERT_TRUE(ground->SetGravity(false, surface));
    EXPECT_EQ(surface, ground->NormalDrawingArea.Get());
    EXPECT_FALSE(ground->GroundLineObj->ActiveSelf());
    EXPECT_FALSE(ground->GravityDrawingArea->Object().ActiveSelf());
}

TEST(FallingStrokeTest, OutsideMatchScenesStrokesCarryNoPhysics) {
    ToolRig t;  // not a match scene
    t.Stroke({{-1, 0}, {1, 0}});
    DrawableElement* line = t.canvas->GetMyDrawnElements().at(0);
    // A frame runs before the checks, so parts attached one update late would be noticed too.
    t.rig.Frame();
    EXPECT_EQ(line->MyGravity.Get(), nullptr);
    EXPECT_EQ(line->Object().GetComponent<RigidBody2D>(), nullptr);
    EXPECT_EQ(dynamic_cast<DrawableLine*>(line)->MyGravityCollider.Get(), nullptr);
    // With no gravity part there are no hits to report, and the call returns 0.
    EXPECT_EQ(line->SetGravityEnabled(true), 0);
}

}  // namespace
}  // namespace scrivora
