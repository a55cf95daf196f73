// Checks that a control over the canvas pauses the fill preview.
#include <gtest/gtest.h>

#include "drawing/tests/ToolTestRig.h"
#include "ui/helpers/ForceBlockerOfSelectiveFillableLineForUI.h"

namespace scrivora {
namespace {

// Draws a square, previews a fill inside it and checks that a pointer over a control with the
// blocker pauses the preview and that leaving resumes it. The state is read off the renderer's
// colour: paused, it equals the fill's own RGBColor; resumed, it is the chosen blue at alpha 0.5.
TEST(FillPreviewBlockerTest, ControlOverTheCanvasPausesTheFillPreview) {
    testing::ToolRig t;
    // The fifth point repeats the first, which closes the outline around the later click at the
    // origin.
    t.Stroke({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1}});
    t.canvas->ActivateTool(DrawTool::Fill, false, true);
    t.Wait(0.25);
    t.Click({0, 0});
    DrawableElement* fill = t.canvas->GetMyDrawnElements().back();
    ASSERT_EQ(fill->MyDrawType, DrawElementT::Fill);
    t.canvas->SetRGBColor({0, 0, 1, 1}, true, false, false, false);
    ASSERT_FLOAT_EQ(fill->GetGenericRenderer()->color.a, 0.5f);  // previewing

    auto* control = platform::SceneObject::Create(t.rig.runtime, "Button");
    auto* blocker = control->AddComponent<ForceBlockerOfSelectiveFillableLineForUI>(t.rig.drawing.Fillables());
    platform::PointerEventData e;
    blocker->OnPointerEnter(e);
    EXPECT_EQ(fill->GetGenericRenderer()->color, fill->RGBColor);
    blocker->OnPointerExit(e);
    EXPECT_EQ(fill->GetGenericRenderer()->color, (platform::Color{0, 0, 1, 0.5f}));
}

}  // namespace
}  // namespace scrivora
