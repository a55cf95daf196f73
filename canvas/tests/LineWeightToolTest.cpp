// The brush-size slider's tool: range per device, the shown value, the preview scale and
// the shared brush size; and the re-parenting switch of drawing screens.
#include <gtest/gtest.h>

#include "drawing/tests/CanvasTestRig.h"
#include "canvas/tools/LineWeightTool.h"
#include "canvas/tools/MoveToNewParent.h"

namespace scrivora {
namespace {

// Checks the brush-size slider in the desktop and phone ranges, and the switch that moves items
// between parents. The slider test fills the tool's fields, binds it and then moves the slider,
// reading the canvas, the label and the preview. Both passes build a fresh rig, so no size carries
// over from one to the other.
TEST(LineWeightTool, TheSliderSetsTheBrushSizeTheNumberAndThePreviewScale) {
    for (const bool phone : {false, true}) {
        testing::CanvasRig t;
        PreviousColorStorage colors;
        DrawingToolHub hub(*t.canvas, t.services, colors, phone);
        platform::SceneObject* object = platform::SceneObject::Create(t.rig.runtime, "Slider");
        auto* slider = object->AddComponent<platform::Slider>();
        auto* label = platform::SceneObject::Create(t.rig.runtime, "Number")->AddComponent<platform::Label>();
        platform::RectTransform& preview =
            platform::RectTransform::Of(*platform::SceneObject::Create(t.rig.runtime, "Dot"));
        auto* tool = object->AddComponent<LineWeightTool>();
        // All fields are filled before Bind, which gives the slider its range: the maximum is read
        // straight after it.
        tool->Hub = &hub;
        tool->Slider = slider;
        tool->ScaleValue = label;
        tool->ScaleTargets.emplace_back(&preview);
        tool->MinScale = 0.5f;
        tool->MaxScale = 1.5f;
        tool->Bind();
        EXPECT_EQ(slider->MaxValue(), phone ? 28 : 35);
        slider->SetValue(slider->MaxValue());
        EXPECT_EQ(static_cast<int>(t.canvas->BrushSize), phone ? 28 : 35);
        EXPECT_EQ(label->Text(), phone ? "28" : "35");
        // The scale follows the slider's position in its range: the maximum gives MaxScale, 1.5,
        // and the lowest size, 2, gives MinScale, 0.5.
        EXPECT_FLOAT_EQ(preview.LocalScale().x, 1.5f);
        slider->SetValue(2);
        EXPECT_FLOAT_EQ(preview.LocalScale().y, 0.5f);
        EXPECT_EQ(static_cast<int>(t.canvas->BrushSize), 2);
    }
}

TEST(MoveToNewParent, EachItemGoesToItsTargetOrBackByItsMarkKeepingItsPlacement) {
    testing::CanvasRig t;
    auto make = [&t](const char* name) { return platform::SceneObject::Create(t.rig.runtime, name); };
    platform::SceneObject *home = make("Home"), *away = make("Away");
    platform::SceneObject* a = platform::SceneObject::Create(t.rig.runtime, "A", home);
    platform::SceneObject* b = platform::SceneObject::Create(t.rig.runtime, "B", away);
    // A's anchored position is set before the move, so the check afterwards shows that the new
    // parent did not change it.
    platform::RectTransform::Of(*a).SetAnchoredPosition({12, 34});
    auto* move = make("Switch")->AddComponent<MoveToNewParent>();
    // The last field picks the direction: false sends A to the first parent listed, away, and true
    // sends B to the second, home.
    move->moveData.push_back({a, away, home, false});
    move->moveData.push_back({b, away, home, true});
    move->ToggleMoving();
    EXPECT_EQ(a->Parent(), away);
    EXPECT_EQ(b->Parent(), home);
    EXPECT_EQ(platform::RectTransform::Of(*a).AnchoredPosition(), (platform::Vector2{12, 34}));
    // The marks stay: a second toggle puts the items in the same places.
    move->ToggleMoving();
    EXPECT_EQ(a->Parent(), away);
    EXPECT_EQ(b->Parent(), home);
}

}  // namespace
}  // namespace scrivora
