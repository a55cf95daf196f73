#pragma once
// Shows a finished drawing inside a screen container on the ending screens and viewers:
// vector drawings as live elements spawned into the container, pixel drawings (and
// vector drawings without a container) as a PNG in a raw image.
#include <vector>

#include "drawing/LineInformation.h"
#include "drawing/PNGExport.h"
#include "drawing/VectorDrawingContainer.h"

namespace scrivora::platform {
class RawImage;
class SceneObject;
}  // namespace scrivora::platform

namespace scrivora {

class DrawableElement;
class DrawingContext;

// Where a finished drawing is shown.
struct CurateablePic_Abstract {
    enum class UseCase : int {
        ChainCurate = 0,
        ChainEnding = 1,
        SyncEnding = 2,
        MLEnding = 3,
        LargeMobileViewer = 4,
        ChainEnding_M = 5,
        SyncEnding_M = 6,
        MLEnding_M = 7
    };
};

class VectorDrawingContainerExtensions {
public:
    using UseCase = CurateablePic_Abstract::UseCase;
    static constexpr float kEndingRotationDegrees = 2.5f;
    static constexpr float kShapeOutlineThickness = 0.02f;

    // The drawing's lines. `lineContainer` may be null; `force` shows a pixel drawing
    // even when the current canvas has no pixel grid.
    static std::vector<LineInformation> DrawOntoContainer(DrawingContext& context,
                                                          const VectorDrawingContainer& drawing,
                                                          platform::SceneObject* lineContainer,
                                                          platform::RawImage& pixelArtContainer, UseCase useCase,
                                                          bool force);
    // Spawns the lines into the container (its old children destroyed). The ending
    // screens tilt the container to 2.5 degrees; showing again keeps that angle.
    static void CreateNormalImage(DrawingContext& context, platform::SceneObject& lineContainer,
                                  std::vector<LineInformation> lines, UseCase useCase);
    // One stroke of a drawing shown stroke by stroke (the round-end replay), spawned as
    // CreateNormalImage spawns each of its strokes, so the replayed drawing ends looking
    // like the still picture. Trim the list first (DrawHelpers::TrimNormalisedToBounds).
    // Null without a current canvas or for a stroke with too few points.
    static DrawableElement* SpawnShownLine(DrawingContext& context, platform::SceneObject& lineContainer,
                                           const LineInformation& line, UseCase useCase);
    static PNGExport::ZoPNGExportConfig GetExportConfigByUseCase(UseCase useCase);
};

}  // namespace scrivora
