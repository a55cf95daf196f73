// Elements and their records: normalising into a canvas surface, the stroke id counter,
// brush sizes and radii, layers, the bounding box, pen pressure and the pointer hover.
#include <gtest/gtest.h>

#include <memory>

#include "core/persistence/SharedSettings.h"
#include "drawing/LineMinMaxHelper.h"
#include "drawing/elements/ConfigureSize.h"
#include "drawing/elements/DrawableShapes.h"
#include "drawing/elements/ElementCompanions.h"
#include "drawing/elements/ElementHoverDriver.h"
#include "drawing/elements/LinePressure.h"
#include "drawing/tests/DrawingTestRig.h"
#include "platform/render/Camera2D.h"
#include "platform/render/Transform2D.h"

namespace scrivora {
namespace {

using platform::Vector2;
using testing::Record;

// Each test starts with a fresh drawing client, with its own stroke counter, settings, devices and
// hover system. Elements are cloned from the same templates the helpers hold, so they carry the
// components a spawned stroke would have.
struct DrawableElementTest : ::testing::Test {
    testing::DrawingRig rig;

    // Returns a line that has its points but has not been through Init. Brush, owner, canvas and
    // id are still open, and each test sets them in the way it wants to check.
    DrawableLine* NewLine(std::vector<Vector2> points) {
        auto* o = platform::SceneObject::Instantiate(rig.drawing.Helpers().Templates().Line);
        auto* line = o->GetComponent<DrawableLine>();
        line->MyPolyLine->SetPoints(std::move(points));
        return line;
    }
};

TEST_F(DrawableElementTest, NormalisesIntoTheSurfaceOfItsOwnCanvas) {
    testing::TestCanvas board(rig.runtime, -9, 9, -5.15f, 5.15f);
    testing::TestCanvas other(rig.runtime, 0, 1, 0, 1);
    // The first point is the middle of the board and the second its top right corner, so they
    // should come out as 0.5 and 1: (0 + 9) / 18 and (5.15 + 5.15) / 10.3.
    DrawableLine* line = NewLine({{0, 0}, {9, 5.15f}});
    line->Init(10, {1, 0, 0, 1}, 3, 0, std::string("me"), &board);
    // Another canvas being current must not change where this canvas's strokes land.
    rig.drawing.SetDrawModuleInstance(&other);
    const auto info = line->ToLineInformation(true, true);
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->IsNormalized);
    EXPECT_FLOAT_EQ(info->Points[0].x, 0.5f);
    EXPECT_FLOAT_EQ(info->Points[0].y, 0.5f);
    EXPECT_FLOAT_EQ(info->Points[1].x, 1.0f);
    EXPECT_FLOAT_EQ(info->Points[1].y, 1.0f);
    EXPECT_FLOAT_EQ(info->AspectRatio, 18.0f / 10.3f);
    // The factor is one over the surface width. Whoever shows the record multiplies it by the
    // width of their own container to scale the brush.
    EXPECT_FLOAT_EQ(info->ScaleFactorWidth, 1.0f / 18.0f);
    // Red sits in the highest of the three colour bytes, and the alpha of 1 does not appear in the
    // number.
    EXPECT_EQ(info->Color, 0xFF0000);
    EXPECT_EQ(info->SortingOrder, 3);
    EXPECT_EQ(info->Owner, "me");
}

TEST_F(DrawableElementTest, WithoutAnyCanvasTheRecordKeepsRawPoints) {
    DrawableLine* line = NewLine({{0, 0}, {2, 1}});
    line->Init(10, {0, 0, 1, 1}, 0, 0, std::string("me"), nullptr);
    const auto info = line->ToLineInformation(true, true);
    ASSERT_TRUE(info);
    // Normalising was asked for, but there is no surface to measure against. The flag stays false
    // so that a reader knows the points are raw, and ratio and width factor fall back to 16:9 and
    // 1.
    EXPECT_FALSE(info->IsNormalized);
    EXPECT_EQ(info->Points[1], (SerializableV2{2, 1}));
    EXPECT_FLOAT_EQ(info->AspectRatio, 16.0f / 9.0f);
    EXPECT_FLOAT_EQ(info->ScaleFactorWidth, 1.0f);
    // An element shown outside a canvas falls back to the current one.
    testing::TestCanvas board(rig.runtime, -9, 9, -5.15f, 5.15f);
    rig.drawing.SetDrawModuleInstance(&board);
    // The current canvas is looked up when the record is made and not at Init, so the same line
    // can be normalised now.
    EXPECT_TRUE(line->ToLineInformation(false, true)->IsNormalized);
}

TEST_F(DrawableElementTest, ShiftFollowsAMovedObjectButNeverADisc) {
    DrawableLine* line = NewLine({{1, 0}});
    auto& t = platform::Transform2D::Of(line->Object());
    t.localPosition = {2, 3, 0};
    t.localRotationDegrees = 90;
    line->Init(10, {0, 0, 0, 1}, 0, 0, std::nullopt, nullptr);
    const auto shifted = line->ToLineInformation(true, false);
    // Turning (1, 0) by 90 degrees gives (0, 1), and the offset (2, 3) then moves it to (2, 4).
    // Rotation has to come before the offset, which would otherwise be turned as well.
    EXPECT_NEAR(shifted->Points[0].x, 2, 1e-5);
    EXPECT_NEAR(shifted->Points[0].y, 4, 1e-5);
    // Without the shift the stored point comes back untouched by the transform.
    EXPECT_EQ(line->ToLineInformation(false, false)->Points[0], (SerializableV2{1, 0}));

    auto* disc =
        platform::SceneObject::Instantiate(rig.drawing.Helpers().Templates().Disc)->GetComponent<DrawableDisc>();
    platform::Transform2D::Of(disc->Object()).localPosition = {4, 5, 0};
    platform::Transform2D::Of(disc->Object()).localRotationDegrees = 45;
    disc->Init(10, {0, 0, 0, 1}, 0, 0, std::nullopt, nullptr);
    // A disc has its single point in the object's position, so that position is reported as it is.
    // Applying the transform on top would count the offset twice.
    EXPECT_EQ(disc->ToLineInformation(true, false)->Points, (std::vector<SerializableV2>{{4, 5}}));
    EXPECT_EQ(disc->ToLineInformation(true, false)->DrawElementType, DrawElementT::Disc);
}

TEST_F(DrawableElementTest, StrokeIdsComeFromThisClientsCounter) {
    rig.drawing.StrokeIds().ResetLastIdentifier();
    DrawableLine* first = NewLine({{0, 0}, {1, 1}});
    first->Init(10, {0, 0, 0, 1}, 0, 0, std::string("me"), nullptr);
    EXPECT_EQ(first->Ident, 1);

    DrawableLine* received = NewLine({{0, 0}, {1, 1}});
    LineInformation record = Record(DrawElementT::Line, {{0, 0}, {1, 1}});
    // An id that arrives with a record is kept as it is and does not move this client's counter,
    // as the check after it shows.
    record.Ident = 40;
    received->Init(record, 0, 0, nullptr);
    EXPECT_EQ(received->Ident, 40);
    EXPECT_EQ(rig.drawing.StrokeIds().LastIdentifier(), 1);

    rig.drawing.StrokeIds().SetLastIdentifier(3);
    // The counter goes from 3 to 7, and the lower 2 is ignored so that it never runs backwards
    // into ids already handed out. The next stroke then gets 8.
    rig.drawing.StrokeIds().IncreaseIfHigher(7);
    rig.drawing.StrokeIds().IncreaseIfHigher(2);
    DrawableLine* next = NewLine({{0, 0}, {1, 1}});
    next->Init(10, {0, 0, 0, 1}, 0, 0, std::string("me"), nullptr);
    EXPECT_EQ(next->Ident, 8);

    // A second client in the same process counts on its own.
    testing::DrawingRig otherClient;
    auto* theirs = platform::SceneObject::Instantiate(otherClient.drawing.Helpers().Templates().Line)
                       ->GetComponent<DrawableLine>();
    theirs->Init(10, {0, 0, 0, 1}, 0, 0, std::string("them"), nullptr);
    // The second rig starts at 1 although the first has reached 7 or more, so the counter belongs
    // to the client and is not a global.
    EXPECT_EQ(theirs->Ident, 1);
    EXPECT_EQ(rig.drawing.StrokeIds().LastIdentifier(), 8);
}

TEST_F(DrawableElementTest, UnsetLayerSurvivesTheRoundTrip) {
    DrawableLine* line = NewLine({{0, 0}, {1, 1}});
    LineInformation record = Record(DrawElementT::Line, {{0, 0}, {1, 1}});
    record.Layer = -1;
    line->Init(record, 0, 0, nullptr);
    // The element keeps the -1 instead of the layer it is shown on, and passes it on when the
    // record is written.
    EXPECT_EQ(line->Layer, -1);
    EXPECT_EQ(line->ToLineInformation(false, false)->Layer, -1);
}

TEST_F(DrawableElementTest, BrushSizesGiveThicknessAndRadii) {
    struct Case {
        std::uint8_t brush;
        float thickness, edgeRadius, discRadius, hullThreshold;
    };
    // Thickness is the brush divided by 100 and the disc radius half of that, so 35 gives 0.35 and
    // 0.175. The hull thresholds follow 0.03 + 0.002 * brush: 0.034 for 2, 0.05 for 10 and 0.1 for
    // 35.
    for (const Case& c : {Case{2, 0.02f, 0.1f, 0.01f, 0.034f}, Case{10, 0.1f, 0.1f, 0.05f, 0.05f},
                          Case{35, 0.35f, 0.2f, 0.175f, 0.1f}}) {
        SCOPED_TRACE(int(c.brush));
        DrawableLine* line = NewLine({{0, 0}, {1, 1}});
        line->Init(c.brush, {0, 0, 0, 1}, 0, 0, std::nullopt, nullptr);
        EXPECT_FLOAT_EQ(line->PolylineRenderer()->Thickness(), c.thickness);
        // The hover radius of a line does not shrink with a thin brush: for brush 2 it is still
        // 0.1, ten times half the thickness, so a hairline can be hit with the pointer.
        EXPECT_FLOAT_EQ(line->HoverTrigger()->radius, c.edgeRadius);
        EXPECT_NEAR(line->HullSizeThreshold(), c.hullThreshold, 1e-6);
        auto* disc =
            platform::SceneObject::Instantiate(rig.drawing.Helpers().Templates().Disc)->GetComponent<DrawableDisc>();
        disc->Init(c.brush, {0, 0, 0, 1}, 0, 0, std::nullopt, nullptr);
        EXPECT_FLOAT_EQ(disc->DiscRenderer()->Radius(), c.discRadius);
        EXPECT_FLOAT_EQ(disc->HoverTrigger()->radius, c.discRadius);
    }
}

TEST_F(DrawableElementTest, LineQualitySettingPicksTheJoin) {
    DrawableLine* rounded = NewLine({{0, 0}, {1, 1}});
    rounded->Init(10, {0, 0, 0, 1}, 0, 0, std::nullopt, nullptr);
    // Nothing has set the preference yet, so this also shows that high quality is the default.
    EXPECT_EQ(rounded->PolylineRenderer()->Join(), platform::LineJoin::Round);
    // The new value is set before the second line is initialised, because Init is where the join
    // is picked.
    SharedSettings::HighLineQuality(rig.preferences).SetValue(false);
    DrawableLine* simple = NewLine({{0, 0}, {1, 1}});
    simple->Init(10, {0, 0, 0, 1}, 0, 0, std::nullopt, nullptr);
    EXPECT_EQ(simple->PolylineRenderer()->Join(), platform::LineJoin::Simple);
}

TEST_F(DrawableElementTest, BoundingBoxOfElementsSkipsAbsentOnes) {
    DrawableLine* line = NewLine({{-1, 2}, {3, -4}});
    auto* disc =
        platform::SceneObject::Instantiate(rig.drawing.Helpers().Templates().Disc)->GetComponent<DrawableDisc>();
    platform::Transform2D::Of(disc->Object()).localPosition = {6, 1, 0};
    // The list has a gap in the middle, as an element may be gone. It must be passed over without
    // ending the search.
    std::vector<DrawableElement*> elements{line, nullptr, disc};
    const auto box = LineMinMaxHelper::GetMinMax(elements);
    // The line covers -1 to 3 across and -4 to 2 upwards. The disc at (6, 1) counts through its
    // object's position and widens only the right side, to 6.
    EXPECT_EQ(box.MinX, -1);
    EXPECT_EQ(box.MaxX, 6);
    EXPECT_EQ(box.MinY, -4);
    EXPECT_EQ(box.MaxY, 2);
    std::vector<DrawableElement*> none;
    // With nothing to measure, the minimum keeps its starting value, the largest finite float. A
    // caller has to treat that as no box at all.
    EXPECT_EQ(LineMinMaxHelper::GetMinMax(none).MinX, 3.4028235e38f);
}

TEST_F(DrawableElementTest, MarkAsDeletedHidesAndShows) {
    DrawableLine* line = NewLine({{0, 0}, {1, 1}});
    // Deleting only switches the object off and sets a flag, so the stroke and its points are
    // still there when the mark is taken back.
    line->MarkAsDeleted(true);
    EXPECT_FALSE(line->Object().ActiveSelf());
    EXPECT_TRUE(line->IsMarkedAsDeleted);
    line->MarkAsDeleted(false);
    EXPECT_TRUE(line->Object().ActiveSelf());
    EXPECT_FALSE(line->IsMarkedAsDeleted);
}

TEST_F(DrawableElementTest, PenPressureWithoutPressureKeepsTheBrushSize) {
    SharedSettings::UsePenPressure(rig.preferences).SetValue(true);
    // 0.02 is below the 0.05 from which the input layer counts a pen as pressed, so the pen is
    // present but gives no usable pressure.
    rig.devices.state.pen = DrawPen{{10, 10}, 0.02f, true};
    DrawableLine* line = NewLine({{0, 0}, {1, 1}});
    line->Init(12, {0, 0, 0, 1}, 0, 0, std::nullopt, nullptr);
    auto* pressure = line->Object().GetComponent<LinePressure>();
    pressure->Activate();
    EXPECT_TRUE(pressure->Enabled());
    for (int i = 0; i < 3; ++i) rig.Frame();
    pressure->Finish();
    // With no pressure seen, Finish must leave the brush at the 12 given to Init and not write a
    // size derived from zero.
    EXPECT_EQ(line->BrushSize, 12);
    EXPECT_FLOAT_EQ(line->PolylineRenderer()->Thickness(), 0.12f);

    // With pressure the shown size follows the pen and becomes the brush size at Finish.
    DrawableLine* pressed = NewLine({{0, 0}, {1, 1}});
    pressed->Init(12, {0, 0, 0, 1}, 0, 0, std::nullopt, nullptr);
    auto* pen = pressed->Object().GetComponent<LinePressure>();
    pen->Activate();
    // The pressure is raised only after Activate, so the new size has to be picked up while the
    // frames run.
    rig.devices.state.pen->pressure = 1.0f;
    for (int i = 0; i < 3; ++i) rig.Frame();
    pen->Finish();
    // Finish stores the size shown last, here 35 instead of 12, so the record made from this line
    // carries it. The component then switches itself off and stops following the pen.
    EXPECT_EQ(pressed->BrushSize, 35);
    EXPECT_FALSE(pen->Enabled());
}

TEST_F(DrawableElementTest, PenPressureNeedsTheSettingAndAPen) {
    rig.devices.state.pen = DrawPen{{10, 10}, 1.0f, true};
    DrawableLine* line = NewLine({{0, 0}, {1, 1}});
    line->Init(12, {0, 0, 0, 1}, 0, 0, std::nullopt, nullptr);
    auto* pressure = line->Object().GetComponent<LinePressure>();
    pressure->Activate();  // the setting is off by default
    EXPECT_FALSE(pressure->Enabled());
    SharedSettings::UsePenPressure(rig.preferences).SetValue(true);
    // Now the setting is on but the pen is gone. Together with the first half, this shows that
    // either condition alone is not enough.
    rig.devices.state.pen.reset();
    pressure->Activate();
    EXPECT_FALSE(pressure->Enabled());
}

// Counts the calls a companion on the same object receives from the hover system, so a test can
// tell one lasting hover from several separate ones.
class HoverCounter final : public ElementCompanion {
public:
    int enters = 0, exits = 0;
    void OnHoverEnter() override { ++enters; }
    void OnHoverExit() override { ++exits; }
};

TEST_F(DrawableElementTest, HoverTellsCompanionsOfEnterAndExit) {
    DrawableLine* line = NewLine({{0, 0}, {4, 0}});
    line->Init(10, {0, 0, 0, 1}, 0, 0, std::nullopt, nullptr);
    // The hover shape is set apart from the drawn points, and neither follows the other by itself.
    line->SetColliderPoints({{0, 0}, {4, 0}});
    auto* counter = line->Object().AddComponent<HoverCounter>();
    ElementHover& hover = rig.drawing.Hover();
    // The first point is 0.05 above the line and within its hover radius of 0.1. The second is a
    // whole unit away.
    const Vector2 on{2, 0.05f}, off{2, 1};
    hover.Update(&off);
    EXPECT_EQ(counter->enters, 0);
    hover.Update(&on);
    // A second update at the same place must not count as another enter.
    hover.Update(&on);
    EXPECT_EQ(counter->enters, 1);
    hover.Update(&off);
    EXPECT_EQ(counter->exits, 1);
    // The hover is entered again so that switching the system off has something to end, which
    // brings the exits to 2.
    hover.Update(&on);
    hover.SetEnabled(false);  // switching hover off ends the hover
    EXPECT_EQ(counter->exits, 2);
    hover.Update(&on);
    EXPECT_EQ(counter->enters, 2);
    hover.SetEnabled(true);
    line->SetHoverActive(false);  // a disabled collider is not tested
    hover.Update(&on);
    EXPECT_EQ(counter->enters, 2);
    // Switching hover off for a line affects the hover system alone. A direct question about a
    // point is still answered from the shape.
    EXPECT_TRUE(line->OverlapsPoint(on));
}

// A pointer that stands still tests again only what changed, yet still hovers a stroke
// that moves under it, one that appears there, and one whose shape comes to reach it.
TEST_F(DrawableElementTest, AStillPointerHoversStrokesThatMoveAppearOrChangeUnderIt) {
    ElementHover& hover = rig.drawing.Hover();
    const Vector2 pointer{2, 0.05f};
    DrawableLine* moving = NewLine({{0, 0}, {4, 0}});
    moving->Init(10, {0, 0, 0, 1}, 0, 0, std::nullopt, nullptr);
    moving->SetColliderPoints({{0, 0}, {4, 0}});
    auto* movingCount = moving->Object().AddComponent<HoverCounter>();
    auto& place = platform::Transform2D::Of(moving->Object());
    // The line is moved 5 units up before the first update, so the hover system first sees it away
    // from the pointer.
    place.localPosition = {0, 5, 0};
    hover.Update(&pointer);
    // The second update, with nothing changed, puts the system in the state where it may skip
    // strokes it has already tested.
    hover.Update(&pointer);
    EXPECT_EQ(movingCount->enters, 0);
    // The position is written straight into the transform without telling the hover system, which
    // has to notice the change by itself.
    place.localPosition = {0, 0, 0};
    hover.Update(&pointer);
    EXPECT_EQ(movingCount->enters, 1) << "moved under the pointer";
    hover.Update(&pointer);
    EXPECT_EQ(movingCount->exits, 0) << "an unchanged stroke keeps its hover";

    DrawableLine* appearing = NewLine({{0, 0}, {4, 0}});
    appearing->Init(10, {0, 0, 0, 1}, 0, 0, std::nullopt, nullptr);
    appearing->SetColliderPoints({{0, 0}, {4, 0}});
    auto* appearingCount = appearing->Object().AddComponent<HoverCounter>();
    appearing->SetHoverActive(false);
    // This update runs while the line is switched off, so the pointer has already settled when the
    // line appears.
    hover.Update(&pointer);
    appearing->SetHoverActive(true);
    hover.Update(&pointer);
    EXPECT_EQ(appearingCount->enters, 1) << "appeared under the pointer";

    // The object stays where it is and only its shape moves, to 2.95 above the pointer, so
    // watching the transform alone would miss this.
    moving->SetColliderPoints({{0, 3}, {4, 3}});
    hover.Update(&pointer);
    EXPECT_EQ(movingCount->exits, 1) << "its shape left the pointer";
    moving->SetColliderPoints({{0, 0}, {4, 0}});
    hover.Update(&pointer);
    EXPECT_EQ(movingCount->enters, 2) << "its shape came back under the pointer";
}

TEST_F(DrawableElementTest, ACollidersHoverSystemMayGoFirstEvenWhileTheColliderIsDisabled) {
    // The system is held by a pointer of its own so that the test can end it before the colliders.
    auto hover = std::make_unique<ElementHover>();
    auto* enabled = platform::SceneObject::Create(rig.runtime, "on")->AddComponent<HoverCollider>();
    auto* disabled = platform::SceneObject::Create(rig.runtime, "off")->AddComponent<HoverCollider>();
    enabled->SetHoverSystem(hover.get());
    disabled->SetHoverSystem(hover.get());
    disabled->SetEnabled(false);  // a hidden layer's stroke
    // Only the enabled collider is counted, but the disabled one still refers to the system. Its
    // destructor therefore has to reach more than the counted ones, or the disabled collider would
    // keep a dangling pointer.
    EXPECT_EQ(hover->ColliderCount(), 1u);
    hover.reset();
    // Neither reaches the freed system when it goes (the sanitizer build would report it).
    platform::SceneObject::DestroyImmediate(&disabled->Object());
    platform::SceneObject::DestroyImmediate(&enabled->Object());
}

// A stroke spawned under a hidden parent (a watcher's canvas behind the moderation cover)
// never runs, so it hears no OnDestroyed; destroyed so, it must still leave the system.
TEST_F(DrawableElementTest, AColliderThatNeverRanLeavesItsHoverSystemWhenDestroyed) {
    auto hover = std::make_unique<ElementHover>();
    auto* hidden = platform::SceneObject::Create(rig.runtime, "hidden");
    hidden->SetActive(false);
    auto* child = platform::SceneObject::Create(rig.runtime, "stroke");
    // The child is put under the inactive parent before it gets its collider, so the collider is
    // never active. In the other order it would have started first and taken the usual way out.
    child->SetParent(hidden);
    auto* collider = child->AddComponent<HoverCollider>();
    collider->SetHoverSystem(hover.get());
    // The collider goes first this time, so it has to sign itself off while the system still
    // exists.
    platform::SceneObject::DestroyImmediate(child);
    hover.reset();  // the sanitizer build would report a freed collider here
}

TEST_F(DrawableElementTest, HoverDriverFollowsTheMouseThroughTheMainCamera) {
    auto* camera = platform::SceneObject::Create(rig.runtime, "Camera")->AddComponent<platform::Camera2D>();
    camera->SetOrthographicSize(5);
    camera->SyncView(200, 100);  // 10 px per unit, the origin at (100, 50)
    DrawableLine* line = NewLine({{0, 0}, {4, 0}});
    line->Init(10, {0, 0, 0, 1}, 0, 0, std::nullopt, nullptr);
    line->SetColliderPoints({{0, 0}, {4, 0}});
    auto* counter = line->Object().AddComponent<HoverCounter>();
    // The driver does the updating from here on: the test sets the mouse and lets frames run,
    // without calling the hover system itself.
    platform::SceneObject::Create(rig.runtime, "Hover")->AddComponent<ElementHoverDriver>(rig.drawing);
    // At 10 pixels per unit, (120, 50) is the world point (2, 0), which lies on the line.
    rig.devices.state.mouse = DrawMouse{{120, 50}};
    rig.Frame();
    EXPECT_EQ(counter->enters, 1);
    // 30 pixels higher is the world point (2, 3), well away from the line, so the next frame has
    // to end the hover.
    rig.devices.state.mouse = DrawMouse{{120, 80}};
    rig.Frame();
    EXPECT_EQ(counter->exits, 1);
}

}  // namespace
}  // namespace scrivora
