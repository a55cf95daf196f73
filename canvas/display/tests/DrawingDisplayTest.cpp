// Finished drawings shown in screen containers: the tilt of the ending screens, pixel
// drawings as PNGs at the last grid size, and the export configurations.
#include <gtest/gtest.h>

#include "core/scene/GraphicExtensions.h"
#include "canvas/display/VectorDrawingContainerExtensions.h"
#include "drawing/elements/DrawableElement.h"
#include "drawing/tests/CanvasTestRig.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {
namespace {

using UseCase = VectorDrawingContainerExtensions::UseCase;

// Makes a drawing with a single element: a horizontal stroke from (-1, 0) to (1, 0), or one green
// pixel-art cell.
VectorDrawingContainer Drawing(bool pixel) {
    VectorDrawingContainer drawing;
    drawing.IsPixelArt = pixel;
    LineInformation line = pixel ? LineInformation{} : testing::Record(DrawElementT::Line, {{-1, 0}, {1, 0}});
    if (pixel) {
        line.DrawElementType = DrawElementT::PixelArt;
        // For pixel art the point is a grid cell, column 2 and row 3, which the pixel test reads
        // back from the image.
        line.Points = {{2, 3}};
        line.Color = 0x00FF00;
    }
    drawing.SetLines({line});
    return drawing;
}

// A canvas with a container and a separate picture to show drawings in. `c` must stay the first
// member, because the other two are initialised from its rig.
struct DisplayRig {
    testing::CanvasRig c;
    platform::SceneObject& container = c.rig.Container({16, 9});
    platform::RawImage* picture =
        platform::SceneObject::Create(c.rig.runtime, "Picture")->AddComponent<platform::RawImage>();
    // Makes the rig's canvas the current one; without it spawning would only log an error.
    DisplayRig() { c.rig.drawing.SetDrawModuleInstance(c.canvas); }
    float Tilt() const { return platform::RectTransform::Of(container).LocalEulerAngles().z; }
};

// The second showing is the real check: adding the angle instead of setting it would give 5
// degrees, and keeping the old children would give two elements.
TEST(DrawingDisplay, EndingDrawingShownTwiceStaysAtTheSameTilt) {
    DisplayRig r;
    const VectorDrawingContainer drawing = Drawing(false);
    for (int shown = 0; shown < 2; ++shown) {
        VectorDrawingContainerExtensions::DrawOntoContainer(r.c.rig.drawing, drawing, &r.container, *r.picture,
                                                            UseCase::ChainEnding, false);
        r.c.rig.Frame();
        EXPECT_FLOAT_EQ(r.Tilt(), 2.5f);
    }
    EXPECT_EQ(r.container.GetComponentsInChildren<DrawableElement>().size(), 1u);  // the first set is gone
    // The container path must also have hidden the picture.
    EXPECT_FALSE(r.picture->Object().ActiveSelf());

    // A fresh rig is needed because an untilted use case does not reset the rotation, so the first
    // container would still read 2.5.
    DisplayRig curate;
    VectorDrawingContainerExtensions::DrawOntoContainer(curate.c.rig.drawing, drawing, &curate.container,
                                                        *curate.picture, UseCase::ChainCurate, false);
    EXPECT_FLOAT_EQ(curate.Tilt(), 0.0f);
}

// Goes through three states on one rig: refused without a pixel grid, forced with the default
// grid, and forced with a remembered grid.
TEST(DrawingDisplay, PixelDrawingUsesTheLastGridOrTheDefaultOne) {
    DisplayRig r;
    const VectorDrawingContainer drawing = Drawing(true);
    // The current canvas has no pixel grid: only a forced call shows it.
    VectorDrawingContainerExtensions::DrawOntoContainer(r.c.rig.drawing, drawing, &r.container, *r.picture,
                                                        UseCase::SyncEnding, false);
    // The refused call returns before loading, so the picture still has no texture.
    EXPECT_EQ(r.picture->texture, nullptr);

    VectorDrawingContainerExtensions::DrawOntoContainer(r.c.rig.drawing, drawing, &r.container, *r.picture,
                                                        UseCase::SyncEnding, true);
    // An assertion that stops the test, since the next lines dereference the texture.
    ASSERT_NE(r.picture->texture, nullptr);
    // No grid size has been remembered yet, so this is the fallback for granularity 1: 44 columns
    // by 22 rows.
    EXPECT_EQ(r.picture->texture->Width(), 44);
    EXPECT_EQ(r.picture->texture->Height(), 22);
    EXPECT_FALSE(r.container.ActiveSelf());
    const auto* pixels = dynamic_cast<const PixelTexture*>(r.picture->texture.get());
    ASSERT_NE(pixels, nullptr);
    // Channel 1 is green, which is 255 for the colour 0x00FF00 at the cell that was drawn.
    EXPECT_EQ(pixels->Image().Pixel(2, 3)[1], 255);

    // Once a size is remembered it replaces the fallback, so the same drawing now comes out 77
    // pixels wide.
    r.c.rig.drawing.PixelGrid().Remember({77, 38});
    VectorDrawingContainerExtensions::DrawOntoContainer(r.c.rig.drawing, drawing, &r.container, *r.picture,
                                                        UseCase::SyncEnding, true);
    EXPECT_EQ(r.picture->texture->Width(), 77);
}

// With a null container the drawing is exported, so the texture must have the narrow resolution
// belonging to SyncEnding_M.
TEST(DrawingDisplay, VectorDrawingWithoutContainerBecomesAPicture) {
    DisplayRig r;
    VectorDrawingContainerExtensions::DrawOntoContainer(r.c.rig.drawing, Drawing(false), nullptr, *r.picture,
                                                        UseCase::SyncEnding_M, false);
    ASSERT_NE(r.picture->texture, nullptr);
    EXPECT_EQ(r.picture->texture->Width(), 370);
    EXPECT_EQ(r.picture->texture->Height(), 350);
    // The wide configuration is checked directly, without drawing; an empty Validate result means
    // it reports no problems.
    const auto wide = VectorDrawingContainerExtensions::GetExportConfigByUseCase(UseCase::MLEnding);
    EXPECT_EQ(wide.PngResolution, (std::pair<int, int>{636, 352}));
    EXPECT_TRUE(wide.Transparent);
    EXPECT_TRUE(wide.Validate().empty());

    // This container has had no drawing in this test, so an empty result shows that the call
    // spawned nothing.
    r.c.rig.drawing.SetDrawModuleInstance(nullptr);  // no canvas: nothing is spawned
    VectorDrawingContainerExtensions::CreateNormalImage(r.c.rig.drawing, r.container, Drawing(false).GetLines(),
                                                        UseCase::MLEnding);
    EXPECT_TRUE(r.container.GetComponentsInChildren<DrawableElement>().empty());
}

// The lobby's canvas goes with the lobby scene before a match canvas opens: a destroyed
// canvas is no current canvas, so the screens log and show nothing instead of reaching it.
TEST(DrawingDisplay, ADestroyedCanvasIsNoLongerTheCurrentOne) {
    DisplayRig r;
    // Destroyed immediately, so the next line can expect the context to report no canvas, although
    // the rig had registered this one.
    platform::SceneObject::DestroyImmediate(&r.c.canvas->Object());
    EXPECT_EQ(r.c.rig.drawing.DrawModuleInstance(), nullptr);
    VectorDrawingContainerExtensions::CreateNormalImage(r.c.rig.drawing, r.container, Drawing(false).GetLines(),
                                                        UseCase::ChainCurate);
    // Reaching this line also shows that the call returned normally instead of using the destroyed
    // canvas.
    EXPECT_TRUE(r.container.GetComponentsInChildren<DrawableElement>().empty());
}

}  // namespace
}  // namespace scrivora
