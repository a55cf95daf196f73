#pragma once
// Turns drawing records into drawable elements inside a screen container, so that a
// drawing made on one screen shape shows undistorted in a container of another:
// normalised records map into the largest area of the container with the drawing's
// aspect ratio (brush sizes scaled with it), old records in world coordinates are
// scaled down to fit. Also the sorting-layer naming, the pointer in screen or world
// coordinates, and whether the pointer is over a control that blocks drawing.
// One per client (owned by its DrawingContext). Main thread only.
#include <cstdint>
#include <span>
#include <vector>

#include "drawing/LineInformation.h"
#include "drawing/factory/AspectArea.h"
#include "drawing/elements/DrawableSurface.h"
#include "drawing/factory/ElementTemplates.h"
#include "platform/runtime/Handle.h"

namespace scrivora::platform {
class SceneObject;
}

namespace scrivora {

class DrawCanvas;
class DrawableElement;
class DrawingContext;

class DrawHelpers {
public:
    using SceneObject = platform::SceneObject;

    explicit DrawHelpers(DrawingContext& context);

    const ElementTemplates& Templates() const { return templates_; }

    // `lines` may be trimmed in place (removeOutOfBounds): callers pass lists they own.
    std::vector<DrawableElement*> SpawnDrawElements(DrawCanvas* canvas, std::vector<LineInformation>& lines,
                                                    SceneObject& container, int sortOrderOffset, bool superSortingLayer,
                                                    bool ignoreDiscs, bool removeOutOfBounds);
    bool SpawnDrawElement(DrawableElement*& element, DrawCanvas* canvas, const LineInformation& line,
                          SceneObject& container, int sortOrderOffset, bool superSortingLayer);
    bool SpawnDisc(DrawableElement*& element, DrawCanvas* canvas, const LineInformation& line, SceneObject& container,
                   int sortOrderOffset, int sortingLayer);
    bool SpawnShape(DrawableElement*& element, DrawCanvas* canvas, const LineInformation& line, SceneObject& container,
                    int sortOrderOffset, int sortingLayer);
    bool SpawnLine(DrawableElement*& element, DrawCanvas* canvas, const LineInformation& line, SceneObject& container,
                   int sortOrderOffset, int sortingLayer);

    // Trims normalised records to -buffer <= x <= 1 + buffer and drops the trimmed ones
    // left with fewer than 3 points. Only x is tested.
    static void RemoveOutOfBounds(std::vector<LineInformation>& lines, float buffer);
    // The trimming of a shown drawing: normalised lists only, with a margin of 0.1 for
    // drawings narrower than 1.4 : 1 (their strokes may reach past the sides).
    static void TrimNormalisedToBounds(std::vector<LineInformation>& lines);
    // Scales world-coordinate elements down when their box does not lie strictly inside
    // the container.
    void ForceLinesInBoundsForPreNormalised(SceneObject& container, std::span<DrawableElement* const> elements);

    static int GetSortingLayer(int layer, bool isFill, bool super);
    std::uint8_t GetBrushsizeToUse(const LineInformation& line, SceneObject& container);
    static std::uint8_t GetBrushsizeToUse(const LineInformation& line, float widthInWorldCoords);
    void SetParentAndPosition(DrawableElement& element, const LineInformation& line, SceneObject& container);
    std::vector<platform::Vector2> GetPointsFromLine(const LineInformation& line, SceneObject& container);
    ARArea GetARcorrectedArea(SceneObject& container, float aspectRatio);
    ARArea GetARcorrectedArea(const AspectAreaCache::Corners& corners, float aspectRatio);

    // The surface of the canvas of the element spawned last (none without a canvas).
    DrawableSurface* DrawSurface() const { return drawSurface_.Get(); }

    // The pointer (mouse) in screen pixels, or with `global` in world units through the
    // main camera at depth 0. Without a pointer: a warning, `error` set, (-inf, -inf).
    platform::Vector2 PointerPosition(bool& error, bool global) const;
    // A control tagged "DrawingTool" or "RaycastBlock" lies under the pointer.
    bool IsLineBlocked() const;
    // The topmost decisive control under the pointer is a drawing surface (a "DrawingTool"
    // hit anywhere says no; an image that takes pointer hits above the surface says no).
    bool IsDirectlyOverDrawSurface() const;
    // The pointer lies inside the screen with a one-pixel margin.
    bool IsMouseOnScreen() const;

private:
    void InitElement(DrawableElement& element, DrawCanvas* canvas, const LineInformation& line, SceneObject& container,
                     int sortOrderOffset, int sortingLayer);

    DrawingContext* context_;
    ElementTemplates templates_;
    platform::Handle<DrawableSurface> drawSurface_;
};

}  // namespace scrivora
