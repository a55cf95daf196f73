// Shows finished drawings in screen containers, as live elements or images, tilted by use case.
#include "canvas/display/VectorDrawingContainerExtensions.h"

#include <string>

#include "core/scene/GraphicExtensions.h"
#include "core/log/LogHelper.h"
#include "drawing/canvas/DrawModule.h"
#include "drawing/context/DrawingContext.h"
#include "drawing/elements/DrawableShapes.h"
#include "drawing/factory/DrawHelpers.h"
#include "drawing/pixel/PixelGridSize.h"
#include "platform/render/VectorShapes.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {
namespace {

using UseCase = VectorDrawingContainerExtensions::UseCase;

constexpr int kSortOffsetMl = 100;
constexpr int kSortOffsetOthers = 32767;

// Only these three endings tilt; their _M counterparts do not.
bool Tilted(UseCase useCase) {
    return useCase == UseCase::ChainEnding || useCase == UseCase::SyncEnding || useCase == UseCase::MLEnding;
}

// MLEnding alone gets the lower offset; MLEnding_M takes the same one as the rest.
int SortOffset(UseCase useCase) { return useCase == UseCase::MLEnding ? kSortOffsetMl : kSortOffsetOthers; }
bool OnSuperLayer(UseCase useCase) { return useCase == UseCase::LargeMobileViewer; }

// Shown shapes get a thin outline whatever the canvas gave them.
void ThinOutline(DrawableElement& element) {
    // Elements that are not shapes, and shapes without an outline, pass through unchanged.
    if (auto* shape = dynamic_cast<DrawableShape*>(&element))
        if (platform::PolylineShape* outline = shape->OutlinePolyLine.Get())
            outline->SetThickness(VectorDrawingContainerExtensions::kShapeOutlineThickness);
}

// Logs an error and returns null when there is no current canvas, so callers must check the result
// before spawning.
DrawCanvas* CurrentCanvas(DrawingContext& context) {
    DrawCanvas* canvas = context.DrawModuleInstance();
    if (canvas == nullptr) LogHelper::Error("No active draw module when trying to spawn image");
    return canvas;
}

}  // namespace

// Takes one of three paths: pixel art becomes a PNG in the raw image, a vector drawing with a
// container becomes live elements, and one without a container is exported to a PNG. The lines are
// returned on every path, even when nothing could be shown.
std::vector<LineInformation> VectorDrawingContainerExtensions::DrawOntoContainer(DrawingContext& context,
                                                                                 const VectorDrawingContainer& drawing,
                                                                                 platform::SceneObject* lineContainer,
                                                                                 platform::RawImage& pixelArtContainer,
                                                                                 UseCase useCase, bool force) {
    std::vector<LineInformation> lines = drawing.GetLines();
    if (drawing.IsPixelArt) {
        auto* canvas = dynamic_cast<DrawModule*>(context.DrawModuleInstance());
        // The canvas serves only for this check, which is why a forced call works without one.
        // Returning here leaves the container and the picture as they were.
        if (!force && (canvas == nullptr || canvas->PixelDrawModule == nullptr)) {
            LogHelper::Error("Unable to spawn pixel drawing: No PixelArtDrawModule found!");
            return lines;
        }
        PixelGridSize size = context.PixelGrid().LastGridSize;
        if (size.columns <= 0 || size.rows <= 0) {
            // No grid was configured yet: the size every match starts from.
            size = PixelGranularity::GetCanvasPixelWidthAndHeightWithGranularity(1);
            LogHelper::Warn("Failed to read previous grid size: Using (" + std::to_string(size.columns) + ", " +
                            std::to_string(size.rows) + ")!");
        }
        // The same columns and rows go into encoding and loading, one pixel per grid cell. Point
        // filtering keeps the cell edges sharp when the small image is enlarged.
        const std::vector<std::uint8_t> png = VectorDrawingContainer::AsPixelPngBytes(lines, size.columns, size.rows);
        GraphicExtensions::LoadPNG(pixelArtContainer, png, size.columns, size.rows, platform::FilterMode::Point);
        // Picture and container are switched as a pair, here and in the container path, so a
        // drawing shown earlier in the other form does not stay visible.
        pixelArtContainer.Object().SetActive(true);
        if (lineContainer != nullptr) lineContainer->SetActive(false);
        return lines;
    }
    if (lineContainer != nullptr) {
        pixelArtContainer.Object().SetActive(false);
        lineContainer->SetActive(true);
        // The lines are passed by value, so the list returned below is unaffected by the spawning.
        CreateNormalImage(context, *lineContainer, lines, useCase);
        return lines;
    }
    pixelArtContainer.Object().SetActive(true);
    const PNGExport::ZoPNGExportConfig config = GetExportConfigByUseCase(useCase);
    // The export may yield no bytes, in which case nothing is loaded. The loaded size comes from
    // the same configuration that drove the export.
    if (auto png = PNGExport::CreateByteArray(lines, config))
        GraphicExtensions::LoadPNG(pixelArtContainer, *png, config.PngResolution.first, config.PngResolution.second,
                                   platform::FilterMode::Bilinear);
    return lines;
}

void VectorDrawingContainerExtensions::CreateNormalImage(DrawingContext& context, platform::SceneObject& lineContainer,
                                                         std::vector<LineInformation> lines, UseCase useCase) {
    // Checked before the children are destroyed, so without a canvas the container keeps what it
    // showed.
    DrawCanvas* canvas = CurrentCanvas(context);
    if (canvas == nullptr) return;
    // Clears the previous drawing; otherwise a second showing would stack its strokes on the
    // first.
    lineContainer.DestroyAllChildren();
    const std::vector<DrawableElement*> elements = context.Helpers().SpawnDrawElements(
        canvas, lines, lineContainer, SortOffset(useCase), OnSuperLayer(useCase), false, true);
    for (DrawableElement* e : elements) ThinOutline(*e);
    // Set, not added: a drawing shown twice in one container keeps the same tilt.
    if (Tilted(useCase)) {
        // Only z is replaced; x and y keep their values. Use cases without a tilt leave the
        // rotation alone instead of resetting it to 0, so a container tilted earlier stays tilted.
        auto& rect = platform::RectTransform::Of(lineContainer);
        platform::Vector3 euler = rect.LocalEulerAngles();
        euler.z = kEndingRotationDegrees;
        rect.SetLocalEulerAngles(euler);
    }
}

// Adds a single stroke and leaves the existing children in place, so successive calls build up the
// drawing. Clearing and tilting the container are not done here.
DrawableElement* VectorDrawingContainerExtensions::SpawnShownLine(DrawingContext& context,
                                                                  platform::SceneObject& lineContainer,
                                                                  const LineInformation& line, UseCase useCase) {
    DrawCanvas* canvas = CurrentCanvas(context);
    if (canvas == nullptr) return nullptr;
    DrawableElement* element = nullptr;
    // A false result and a null element both count as no stroke, so the code below can rely on the
    // pointer.
    if (!context.Helpers().SpawnDrawElement(element, canvas, line, lineContainer, SortOffset(useCase),
                                            OnSuperLayer(useCase)) ||
        element == nullptr)
        return nullptr;
    // As SpawnDrawElements: shown strokes only fall in the falling-stroke mode.
    if (canvas->SpecialMode() != GameSpecialMode::Weight) element->InitGravityEnabled(false, false);
    ThinOutline(*element);
    return element;
}

// Only SyncEnding_M gets the narrow frame, 10 x 10.3 world units on 370 x 350 pixels. Every other
// use case, the remaining _M ones included, gets 18 x 10.3 units on 636 x 352 pixels.
PNGExport::ZoPNGExportConfig VectorDrawingContainerExtensions::GetExportConfigByUseCase(UseCase useCase) {
    if (useCase == UseCase::SyncEnding_M) return {{-5, -5.15f}, {5, 5.15f}, {370, 350}, 0.5f, 0.2f, true};
    return {{-9, -5.15f}, {9, 5.15f}, {636, 352}, 0.3f, 0.15f, true};
}

}  // namespace scrivora
