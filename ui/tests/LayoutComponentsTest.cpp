// The scaling grid's cell counts and positions, the followers and the size snappers.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "platform/runtime/ManualClock.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "testsupport/core/LogCapture.h"
#include "ui/layout/ScalingGridLayout.h"
#include "ui/layout/SizeFollowers.h"
#include "ui/layout/SnapToSize.h"

namespace scrivora {
namespace {

using namespace platform;
using Grid = ScalingGridLayout;

// Checks layout components by setting sizes and positions on bare rect transforms and reading back
// what the components write. Scene owns a manual clock and a runtime, so time moves only when a
// test calls Frame. The grid and the snappers are called directly and act inside the call, while
// the followers do their work during a frame, so their tests change the source, run a frame and
// then look at the target. Expected numbers are worked out from the plain sizes given to Make.
struct Scene {
    // Must stay above runtime, whose initialiser takes the clock; members are built in the order
    // they are declared.
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    Runtime runtime{RuntimeConfig{}, clock};
    RectTransform& Make(const char* name, SceneObject* parent, Vector2 size) {
        RectTransform& rt = RectTransform::Of(*SceneObject::Create(runtime, name, parent));
        rt.SetSizeDelta(size);
        return rt;
    }
    void Frame() {
        // The clock moves first, so the frame that follows sees a step of 1/60 s.
        clock->Advance(1.0 / 60);
        runtime.RunFrame();
    }
};

TEST(ScalingGridLayoutTest, CellCounts) {
    struct Case {
        int columns;
        bool fewer, aspect;
        int maxRows;
        int n;
        // Columns first, then rows: 5 children in 2 columns need 3 rows, hence {2, 3}. No children
        // still give {1, 1}, so neither count is ever zero in this table.
        std::pair<int, int> expected;
    };
    // With the aspect ratio off, a MaxRows of 1 does not hold back the 3 rows of the second case;
    // with it on, 0 sets no limit, as 7 children reach 3 by 3. In the last case 2 by 2 leaves room
    // for 4 of the 9 children.
    const std::vector<Case> cases = {
        {2, false, false, 1, 0, {1, 1}}, {2, false, false, 1, 5, {2, 3}},  // defaults
        {2, false, false, 1, 1, {2, 1}}, {2, true, false, 1, 1, {1, 1}},   // fewer columns allowed
        {4, true, false, 1, 3, {3, 1}},  {4, true, true, 0, 3, {2, 2}},    // aspect growth towards square
        {4, true, true, 0, 5, {2, 3}},   {4, true, true, 0, 7, {3, 3}},
        {4, true, true, 0, 2, {2, 1}},  // up to MinColumnsForFirstBreak: no aspect growth
        {2, true, true, 2, 9, {2, 2}},  // MaxRows and Columns reached: stops adding cells
    };
    for (const auto& c : cases) {
        // Each case gets its own scene, so the grid starts from its default settings.
        Scene s;
        auto* grid = s.Make("grid", nullptr, {100, 100}).Object().AddComponent<Grid>();
        grid->Columns = c.columns;
        grid->AllowFewerColumns = c.fewer;
        grid->UseCustomAspectRatio = c.aspect;
        grid->MaxRows = c.maxRows;
        EXPECT_EQ(grid->GetPreferredCellCount(c.n), c.expected) << "columns " << c.columns << " n " << c.n;
    }
}

struct GridScene : Scene {
    // Declared before grid, which is added to this object. Make belongs to the base, so the clock
    // and runtime already exist here.
    RectTransform& root = Make("grid", nullptr, {400, 200});
    Grid* grid = root.Object().AddComponent<Grid>();
    std::vector<RectTransform*> cells;
    void Cells(int n, Vector2 size = {100, 100}) {
        // Cells are made as children of the grid's object, and the list keeps their creation
        // order, so cells[3] is the fourth child.
        for (int i = 0; i < n; ++i) cells.push_back(&Make("cell", &root.Object(), size));
    }
};

TEST(ScalingGridLayoutTest, PositionsByAlignmentAndSpacing) {
    // Defaults with one child: at most half the width.
    {
        GridScene g;
        g.Cells(1);
        g.grid->SpacingType = Grid::SpacingOption::None;
        g.grid->DoLayout();
        EXPECT_FLOAT_EQ(g.cells[0]->LocalScale().x, 2.0f);  // min(400 / 200, 200 / 100)
        EXPECT_FLOAT_EQ(g.cells[0]->LocalScale().z, 0.0f);
        EXPECT_EQ(g.cells[0]->AnchorMin(), (Vector2{0, 1}));
        // With the anchor at the top left and the pivot at the left edge, halfway up, x is a
        // cell's left edge and y its middle, negative going down. That is why the y values
        // expected below subtract half a cell height.
        EXPECT_EQ(g.cells[0]->Pivot(), (Vector2{0, 0.5f}));
    }
    // Centred last row: 1 of 3 columns sits in the middle.
    {
        GridScene g;
        g.Cells(4);
        // Four children in 3 columns make 2 rows, the second holding cells[3] alone.
        g.grid->Columns = 3;
        g.grid->SpacingType = Grid::SpacingOption::None;
        g.grid->HorizontalAnchor = Grid::HorizontalAlignment::Center;
        g.grid->DoLayout();
        const float s = std::min(400.0f / 3 / 100, 200.0f / 2 / 100);  // 1
        const float cw = 100 * s;
        // (400 - 100) / 2 = 150: the lone cell is centred by itself, not placed under a column.
        EXPECT_FLOAT_EQ(g.cells[3]->AnchoredPosition().x, (400 - cw) / 2);
        EXPECT_FLOAT_EQ(g.cells[3]->AnchoredPosition().y, -(cw)-s * 100 / 2);
        // The full row is 300 wide, so 50 is left free on either side and the second cell starts
        // at 100 + 50 = 150.
        EXPECT_FLOAT_EQ(g.cells[1]->AnchoredPosition().x, cw + (400 - 3 * cw) / 2);
    }
    // Fixed and Min spacing on the left, with the vertical gap.
    {
        GridScene g;
        g.Cells(3);
        g.grid->Columns = 2;
        g.grid->Spacing = {20, 10};
        // The gaps come off before the cells are scaled: 400 - 20 = 380 shared by 2 columns, 200 -
        // 10 = 190 shared by 2 rows. The height is the tighter limit, so it sets the scale for
        // both directions.
        g.grid->DoLayout();  // Fixed: usable 380 x 190 -> s = min(1.9, 0.95) = 0.95
        const float s = 0.95f, cw = 95;
        EXPECT_FLOAT_EQ(g.cells[0]->LocalScale().x, s);
        EXPECT_FLOAT_EQ(g.cells[1]->AnchoredPosition().x, cw + 20);
        // One row and one gap down, then half a cell: -(95 + 10) - 47.5 = -152.5.
        EXPECT_FLOAT_EQ(g.cells[2]->AnchoredPosition().y, -(cw + 10) - s * 50);
        g.grid->SpacingType = Grid::SpacingOption::Min;
        g.grid->Spacing = {5, 0};
        g.grid->DoLayout();  // s = min(2, 1) = 1; second row: 1 in, 1 missing
        EXPECT_FLOAT_EQ(g.cells[1]->AnchoredPosition().x, 100 + 5);
        // The missing cell in the last row does not shift the one that is there; it keeps to the
        // left edge.
        EXPECT_FLOAT_EQ(g.cells[2]->AnchoredPosition().x, 0);
    }
}

TEST(ScalingGridLayoutTest, ZeroSizedFirstChildIsSkippedWithAWarning) {
    // Stands before the layout call so that the warning is caught.
    testsupport::ScopedLogCapture log;
    GridScene g;
    // The scale is found by dividing by the first child's size, so a width of 0 has no usable
    // result. The layout leaves the cells at scale 1 and warns.
    g.Cells(2, {0, 100});
    g.grid->DoLayout();
    EXPECT_EQ(g.cells[0]->LocalScale(), (Vector3{1, 1, 1}));
    EXPECT_NE(log.Single().find("W:ScalingGridLayout on grid: the first child has no size"), std::string::npos);
}

TEST(SizeFollowersTest, ActOnlyOnAChange) {
    Scene s;
    RectTransform& source = s.Make("source", nullptr, {50, 20});
    RectTransform& target = s.Make("target", nullptr, {1, 1});
    auto* size = s.Make("sizer", nullptr, {1, 1}).Object().AddComponent<SetSizeToOthers>();
    size->SourceTransform = Handle<RectTransform>(&source);
    // The empty handle checks that a target that is not set is passed over.
    size->TargetTransforms = {Handle<RectTransform>(&target), Handle<RectTransform>()};
    size->WidthPadding = 10;
    size->MinHeight = 30;
    auto* pos = s.Make("mover", nullptr, {1, 1}).Object().AddComponent<SetPositionToOthers>();
    pos->SourceTransform = Handle<RectTransform>(&source);
    pos->TargetTransforms = {Handle<RectTransform>(&target)};
    // With y switched off, the source's 9 must not reach the target, whose y stays 0.
    pos->Axis.y = false;
    source.SetAnchoredPosition({7, 9});
    s.Frame();
    // Width 50 + 10 padding = 60; height 20 is raised to the minimum of 30.
    EXPECT_EQ(target.SizeDelta(), (Vector2{60, 30}));
    EXPECT_FLOAT_EQ(target.Position().x, 7);
    EXPECT_FLOAT_EQ(target.Position().y, 0);

    // The source stands still: the targets are left alone.
    target.SetSizeDelta({1, 1});
    target.SetAnchoredPosition({0, 0});
    s.Frame();
    EXPECT_EQ(target.SizeDelta(), (Vector2{1, 1}));
    EXPECT_FLOAT_EQ(target.Position().x, 0);
    // The source moves and grows: they follow again.
    source.SetAnchoredPosition({8, 9});
    source.SetSizeDelta({70, 40});
    s.Frame();
    // 70 + 10 = 80, and 40 is already above the minimum height.
    EXPECT_EQ(target.SizeDelta(), (Vector2{80, 40}));
    EXPECT_FLOAT_EQ(target.Position().x, 8);
}

TEST(SizeFollowersTest, SizeCopiesAndPositionSync) {
    Scene s;
    RectTransform& host = s.Make("host", nullptr, {40, 20});
    RectTransform& target = s.Make("target", nullptr, {1, 1});
    auto* copy = s.Make("copier", nullptr, {1, 1}).Object().AddComponent<ApplyTransformToTarget>();
    copy->Host = Handle<RectTransform>(&host);
    copy->Targets = {Handle<RectTransform>(&target)};
    auto* sync = s.Make("sync", nullptr, {1, 1}).Object().AddComponent<SyncPositions>();
    sync->Host = Handle<RectTransform>(&host);
    sync->Target = Handle<RectTransform>(&target);
    sync->offset = {5, 0, 0};
    host.SetAnchoredPosition({10, 10});
    s.Frame();
    EXPECT_EQ(target.SizeDelta(), (Vector2{40, 20}));
    // The host's x of 10 plus the offset of 5.
    EXPECT_FLOAT_EQ(target.Position().x, 15);
    target.SetSizeDelta({3, 3});
    s.Frame();
    EXPECT_EQ(target.SizeDelta(), (Vector2{3, 3}));  // the host did not change

    auto* onDisable = target.Object().AddComponent<ApplySizeToTargetOnDisable>();
    onDisable->Target = Handle<RectTransform>(&target);
    onDisable->SizeOnDisable = {7, 7};
    // Disables the component while its object stays active. The size is written inside this call,
    // so no frame is run before the check.
    onDisable->SetEnabled(false);
    EXPECT_EQ(target.SizeDelta(), (Vector2{7, 7}));
}

TEST(SnapToSizeTest, ClosestStepsAndOffsets) {
    // Value, step, expected. Halves go away from zero on both sides, 25 to 30 and -25 to -30, and
    // a step of 0 hands the value back unchanged.
    const std::vector<std::tuple<float, float, float>> closest = {{25, 10, 30},   {24, 10, 20}, {-26, 10, -30},
                                                                  {-25, 10, -30}, {0, 10, 0},   {7, 0, 7}};
    for (auto [v, step, expected] : closest) {
        EXPECT_FLOAT_EQ(SnapToSize::GetClosestNumber(v, step), expected) << v << " step " << step;
    }
    Scene s;
    RectTransform& rt = s.Make("box", nullptr, {21, 50});
    auto* snap = rt.Object().AddComponent<SnapToSizeOffset>();
    snap->WidthRepeat = 10;
    // The allowed widths are 5, 15, 25 and so on: for 21, the 16 above the start rounds to 20, and
    // 5 + 20 = 25.
    snap->WidthStartVal = 5;
    snap->Axis.y = false;
    for (auto [w, expected] : std::vector<std::pair<float, float>>{{21, 25}, {19, 15}, {14, 15}}) {
        rt.SetSizeDelta({w, 50});
        snap->SnapToClosestSize();
        EXPECT_FLOAT_EQ(rt.SizeDelta().x, expected) << w;
    }
    // The loop ended on a width of 15, so growing gives 25; the two shrinks below then go through
    // 15 to 5, the start value itself.
    snap->GrowToNext();
    EXPECT_EQ(rt.SizeDelta(), (Vector2{25, 50}));
    snap->ShrinkToNext();
    snap->ShrinkToNext();
    EXPECT_EQ(rt.SizeDelta(), (Vector2{5, 50}));
    // A repeat of 0 leaves the size as it is.
    snap->WidthRepeat = 0;
    // The start value of 5 is still set, yet it does not shift the result.
    rt.SetSizeDelta({13, 50});
    snap->SnapToClosestSize();
    EXPECT_EQ(rt.SizeDelta(), (Vector2{13, 50}));
}

}  // namespace
}  // namespace scrivora
