// The enlarged preview draws a drawing's strokes into its container above everything and
// clears them when it closes.
#include <gtest/gtest.h>

#include "drawing/tests/DrawingTestRig.h"
#include "platform/ui/RectTransform.h"
#include "ui/forms/rows/BigPreview.h"

namespace scrivora {
namespace {

LineInformation Normalised(DrawElementT type, std::vector<SerializableV2> points) {
    LineInformation line = testing::Record(type, std::move(points), 10);
    line.IsNormalized = true;
    line.AspectRatio = 4.0f / 3.0f;
    line.ScaleFactorWidth = 1.0f / 18.0f;
    return line;
}

TEST(BigPreview, OpensWithTheStrokesAndClosesEmpty) {
    FormsContext context;
    testing::DrawingRig rig;
    int clicks = 0, backs = 0;
    context.hooks.buttonClick = [&] { ++clicks; };
    context.hooks.buttonBack = [&] { ++backs; };
    platform::SceneObject* object = platform::SceneObject::Create(rig.runtime, "Preview");
    object->SetActive(false);
    auto* preview = object->AddComponent<BigPreview>(context, rig.drawing.Helpers());
    auto& lines = rig.Container({12, 9});
    lines.SetParent(object);
    preview->LineParent = &platform::RectTransform::Of(lines);

    preview->Open({Normalised(DrawElementT::Line, {{0.1f, 0.1f}, {0.2f, 0.9f}}),
                   Normalised(DrawElementT::Disc, {{0.4f, 0.4f}}),
                   Normalised(DrawElementT::Disc, {{3.0f, 3.0f}})});  // outside the drawing area
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(lines.ChildCount(), 2u);  // the disc is kept, the stroke outside is not

    preview->Close();
    EXPECT_EQ(lines.ChildCount(), 0u);
    EXPECT_EQ(backs, 1);
    EXPECT_FALSE(object->ActiveSelf());
}

}  // namespace
}  // namespace scrivora
