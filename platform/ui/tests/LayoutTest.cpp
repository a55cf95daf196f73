// Tests row, column and grid groups with padding, expansion, fitters and nesting.
#include <gtest/gtest.h>

#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "platform/ui/tests/UiTestScene.h"

namespace scrivora::platform {
namespace {

using testing::RectIn;

// Rects below are in the root's local space: the root is 400 x 300 with its pivot at the
// centre, so its top-left corner is (-200, 150).
class LayoutTest : public ::testing::Test {
protected:
    testing::UiTestScene scene;
    RectTransform& root = scene.Make("root", nullptr, {400, 300});
};

TEST_F(LayoutTest, VerticalGroupWithPaddingSpacingAndExpand) {
    auto* group = root.Object().AddComponent<VerticalLayoutGroup>();
    group->SetPadding({10, 20, 5, 15});
    group->Edit().spacing = 4;
    auto& a = scene.Make("a", root, {0, 0});
    auto& b = scene.Make("b", root, {0, 0});
    a.Object().AddComponent<LayoutElement>()->SetPreferredSize(50, 40);
    auto* be = b.Object().AddComponent<LayoutElement>();
    be->SetPreferredSize(60, 30);
    be->Edit().flexibleHeight = 1;
    group->Edit().childForceExpandHeight = false;

    LayoutRebuilder::ForceRebuildLayoutImmediate(root);
    // Width: controlled and force-expanded to 400 - 10 - 20. Height: a gets 40; b takes the
    // rest: 300 - 5 - 15 - 4 - 40 = 236.
    EXPECT_EQ(RectIn(a, root), (Rect{-190, 150 - 5 - 40, 370, 40}));
    EXPECT_EQ(RectIn(b, root), (Rect{-190, 150 - 5 - 40 - 4 - 236, 370, 236}));
    EXPECT_FLOAT_EQ(group->PreferredHeight(), 5 + 40 + 4 + 30 + 15);
    EXPECT_FLOAT_EQ(group->MinWidth(), 30);
}

TEST_F(LayoutTest, HorizontalGroupAlignmentWithoutControlAndReverse) {
    auto* group = root.Object().AddComponent<HorizontalLayoutGroup>();
    group->SetChildAlignment(TextAnchor::LowerRight);
    auto& s = group->Edit();
    s.childControlWidth = s.childControlHeight = false;
    s.childForceExpandWidth = s.childForceExpandHeight = false;
    s.spacing = 10;
    auto& a = scene.Make("a", root, {50, 20});
    auto& b = scene.Make("b", root, {30, 40});
    LayoutRebuilder::ForceRebuildLayoutImmediate(root);
    // Content is 90 wide, pushed to the right edge; each child sits on the bottom edge.
    EXPECT_EQ(RectIn(a, root), (Rect{200 - 90, -150, 50, 20}));
    EXPECT_EQ(RectIn(b, root), (Rect{200 - 30, -150, 30, 40}));

    group->Edit().reverseArrangement = true;
    LayoutRebuilder::ForceRebuildLayoutImmediate(root);
    EXPECT_EQ(RectIn(b, root), (Rect{200 - 90, -150, 30, 40}));
    EXPECT_EQ(RectIn(a, root), (Rect{200 - 50, -150, 50, 20}));
}

TEST_F(LayoutTest, NestedGroupsWithFitterAndGrid) {
    // A column: a header row of two flexible halves, and a fitted grid of 5 cells.
    auto* column = root.Object().AddComponent<VerticalLayoutGroup>();
    column->Edit().childForceExpandHeight = false;
    column->SetPadding({10, 10, 10, 10});
    auto& header = scene.Make("header", root, {0, 0});
    header.Object().AddComponent<HorizontalLayoutGroup>()->SetSpacing(20);
    auto& headerSizes = header.Object().AddComponent<LayoutElement>()->Edit();
    headerSizes.preferredHeight = 30;
    headerSizes.flexibleHeight = 0;  // the row's own force-expanded children would make it flexible
    auto& left = scene.Make("left", header, {0, 0});
    auto& right = scene.Make("right", header, {0, 0});
    auto& gridObject = scene.Make("grid", root, {0, 0});
    auto* grid = gridObject.Object().AddComponent<GridLayoutGroup>();
    grid->Edit().cellSize = {50, 20};
    grid->Edit().spacing = {5, 5};
    grid->Edit().constraint = GridConstraint::FixedColumnCount;
    grid->Edit().constraintCount = 3;
    grid->SetPadding({1, 1, 1, 1});
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(&scene.Make("cell", gridObject, {0, 0}));

    LayoutRebuilder::MarkLayoutForRebuild(*cells[4]);  // any descendant marks the whole tree
    EXPECT_EQ(LayoutRebuilder::PendingCount(), 1u);
    EXPECT_EQ(LayoutRebuilder::FlushPending(), 1u);
    EXPECT_EQ(LayoutRebuilder::PendingCount(), 0u);

    EXPECT_EQ(RectIn(header, root), (Rect{-190, 110, 380, 30}));
    EXPECT_EQ(RectIn(left, root), (Rect{-190, 110, 180, 30}));
    EXPECT_EQ(RectIn(right, root), (Rect{10, 110, 180, 30}));
    // The grid's preferred height is 2 rows: 1 + 20 + 5 + 20 + 1 = 47.
    EXPECT_EQ(RectIn(gridObject, root), (Rect{-190, 110 - 47, 380, 47}));
    EXPECT_EQ(RectIn(*cells[0], root), (Rect{-189, 110 - 21, 50, 20}));
    EXPECT_EQ(RectIn(*cells[2], root), (Rect{-189 + 110, 110 - 21, 50, 20}));
    EXPECT_EQ(RectIn(*cells[4], root), (Rect{-189 + 55, 110 - 46, 50, 20}));

    // A fitter sizes the column's own object to its preferred height.
    root.Object().AddComponent<ContentSizeFitter>()->SetVerticalFit(FitMode::PreferredSize);
    LayoutRebuilder::FlushPending();
    EXPECT_FLOAT_EQ(root.Height(), 10 + 30 + 47 + 10);

    // Deactivating a child closes its gap at the next flush.
    header.Object().SetActive(false);
    LayoutRebuilder::FlushPending();
    EXPECT_FLOAT_EQ(root.Height(), 10 + 47 + 10);
}

TEST_F(LayoutTest, GridCornersAxesAndFlexibleCount) {
    auto* grid = root.Object().AddComponent<GridLayoutGroup>();
    auto& g = grid->Edit();
    g.cellSize = {100, 100};
    g.startCorner = GridCorner::LowerRight;
    g.startAxis = GridAxis::Vertical;
    grid->SetChildAlignment(TextAnchor::MiddleCenter);
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(&scene.Make("cell", root, {0, 0}));
    LayoutRebuilder::ForceRebuildLayoutImmediate(root);
    // As many as fit: 4 columns x 3 rows; vertical first gives 2 columns of 3 (centred:
    // 200 x 300 inside 400 x 300), filled from the lower right upwards.
    EXPECT_EQ(RectIn(*cells[0], root), (Rect{0, -150, 100, 100}));
    EXPECT_EQ(RectIn(*cells[2], root), (Rect{0, 50, 100, 100}));
    EXPECT_EQ(RectIn(*cells[3], root), (Rect{-100, -150, 100, 100}));
}

TEST_F(LayoutTest, RectTransformAnchorsPivotAndOffsets) {
    auto& child = scene.Make("child", root, {-20, -10});
    child.SetAnchors({0, 0}, {1, 1});
    EXPECT_EQ(child.GetRect(), (Rect{-190, -145, 380, 290}));
    child.SetOffsetMin({5, 5});
    child.SetOffsetMax({-5, -5});
    EXPECT_EQ(RectIn(child, root), (Rect{-195, -145, 390, 290}));
    child.SetAnchors({1, 1}, {1, 1});
    child.SetPivot({1, 1});
    child.SetSizeDelta({40, 30});
    child.SetAnchoredPosition({-10, -10});
    EXPECT_EQ(RectIn(child, root), (Rect{150, 110, 40, 30}));
    child.SetSizeWithCurrentAnchors(RectAxis::Horizontal, 60);
    EXPECT_FLOAT_EQ(child.Width(), 60);

    // Rotation and scale carry into world corners and back through a camera.
    root.SetLocalScale({2, 2, 1});
    root.SetLocalEulerAngles({0, 0, 90});
    const auto corners = child.WorldCorners();  // (130,110) -> rotated 90 deg, scaled 2
    EXPECT_NEAR(corners[0].x, -220, 1e-3);
    EXPECT_NEAR(corners[0].y, 260, 1e-3);
    Vector2 local;
    ASSERT_TRUE(child.ScreenPointToLocalPoint({corners[0].x, corners[0].y}, nullptr, local));
    EXPECT_NEAR(local.x, -60, 1e-3);
    EXPECT_NEAR(local.y, -30, 1e-3);
    UiCamera camera;
    camera.position = {0, 0, -10};
    camera.orthographicSize = 5;
    camera.screenSizePixels = {1000, 1000};
    root.SetLocalScale({0.01f, 0.01f, 1});
    root.SetLocalEulerAngles({});
    // Screen centre is world (0,0): root's centre.
    EXPECT_TRUE(root.ContainsScreenPoint({500, 500}, &camera));
    EXPECT_TRUE(root.ContainsScreenPoint({500 + 199, 500}, &camera));
    EXPECT_FALSE(root.ContainsScreenPoint({500 + 201, 500}, &camera));
}


TEST_F(LayoutTest, IncrementalRebuildMatchesFullRebuild) {
    // A column of rows; each row holds two cells whose preferred widths the test changes.
    auto* column = root.Object().AddComponent<VerticalLayoutGroup>();
    column->Edit().childForceExpandHeight = false;
    root.Object().AddComponent<ContentSizeFitter>()->SetVerticalFit(FitMode::PreferredSize);
    std::vector<RectTransform*> all;
    std::vector<LayoutElement*> cells;
    for (int r = 0; r < 5; ++r) {
        auto& row = scene.Make("row", root, {0, 0});
        row.Object().AddComponent<HorizontalLayoutGroup>()->SetSpacing(2);
        all.push_back(&row);
        for (int c = 0; c < 2; ++c) {
            auto& cell = scene.Make("cell", row, {0, 0});
            auto* e = cell.Object().AddComponent<LayoutElement>();
            e->SetPreferredSize(float(10 + c), float(20 + r));
            all.push_back(&cell);
            cells.push_back(e);
        }
    }
    auto snapshot = [&] {
        std::vector<Rect> rects;
        for (auto* rt : all) rects.push_back(RectIn(*rt, root));
        rects.push_back(root.GetRect());
        return rects;
    };
    LayoutRebuilder::FlushPending();
    // Grow one cell's height: its row, the rows below and the column's height change.
    cells[5]->Edit().preferredHeight = 70;
    cells[2]->Edit().flexibleWidth = 3;
    LayoutRebuilder::FlushPending();
    const auto incremental = snapshot();
    LayoutRebuilder::ForceRebuildLayoutImmediate(root);
    EXPECT_EQ(incremental, snapshot());
    EXPECT_FLOAT_EQ(root.Height(), 20 + 21 + 70 + 23 + 24);
}

TEST_F(LayoutTest, FittedLabelFollowsItsText) {
    // A chat bubble: width fixed, height fitted to the wrapped text (headless metric:
    // 5 units per character, 12 per line at size 10).
    auto& bubble = scene.Make("bubble", root, {100, 0});
    auto* label = bubble.Object().AddComponent<Label>();
    label->SetFontSize(10);
    bubble.Object().AddComponent<ContentSizeFitter>()->SetVerticalFit(FitMode::PreferredSize);
    label->SetText("short");
    LayoutRebuilder::FlushPending();
    EXPECT_FLOAT_EQ(bubble.Height(), 12);
    label->SetText("a line of text that needs three lines here");
    LayoutRebuilder::FlushPending();
    EXPECT_FLOAT_EQ(bubble.Height(), 36);
    EXPECT_EQ(label->LineCount(), 3);
}

}  // namespace
}  // namespace scrivora::platform
