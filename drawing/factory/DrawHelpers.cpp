// Turns drawing records into elements in a screen container, undistorted whatever screen shape they
// were drawn on.
#include "drawing/factory/DrawHelpers.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/log/LogHelper.h"
#include "drawing/DouglasPeucker.h"
#include "drawing/LineMinMaxHelper.h"
#include "drawing/context/DrawingContext.h"
#include "drawing/elements/DrawCanvas.h"
#include "drawing/elements/DrawableShapes.h"
#include "drawing/factory/DrawingSortingLayers.h"
#include "platform/render/Camera2D.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/Transform2D.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenSettings.h"
#include "platform/ui/UiRaycaster.h"

namespace scrivora {
namespace {

using platform::Vector2;
using platform::Vector3;

// Size of the screen that world-coordinate records were drawn for when the canvas's
// surface gives none.
constexpr Vector2 kReferenceScreen{1920, 1080};

std::vector<Vector2> RawPoints(const LineInformation& line) {
    std::vector<Vector2> points;
    points.reserve(line.Points.size());
    for (const SerializableV2& p : line.Points) points.push_back(p.ToVector2());
    return points;
}

// Round half to even, as the engine's rounding does.
float RoundHalfEven(float v) { return std::nearbyint(v); }

}  // namespace

// The templates are made once here, and each spawn instantiates one of them.
DrawHelpers::DrawHelpers(DrawingContext& context) : context_(&context), templates_(ElementTemplates::Make(context)) {}

std::vector<DrawableElement*> DrawHelpers::SpawnDrawElements(DrawCanvas* canvas, std::vector<LineInformation>& lines,
                                                             SceneObject& container, int sortOrderOffset,
                                                             bool superSortingLayer, bool ignoreDiscs,
                                                             bool removeOutOfBounds) {
    std::vector<DrawableElement*> result;
    // Read before trimming, which may erase the first record or empty the list. The first record
    // decides for the whole batch.
    const bool normalised = !lines.empty() && lines.front().IsNormalized;
    if (removeOutOfBounds) TrimNormalisedToBounds(lines);
    result.reserve(lines.size());
    for (const LineInformation& line : lines) {
        if (ignoreDiscs && line.DrawElementType == DrawElementT::Disc) continue;
        DrawableElement* element = nullptr;
        // Records with too few points are skipped, so the result can be shorter than the input and
        // its indexes need not match those of the lines. Past this check the element is set.
        if (!SpawnDrawElement(element, canvas, line, container, sortOrderOffset, superSortingLayer)) continue;
        if (canvas != nullptr && canvas->SpecialMode() != GameSpecialMode::Weight)
            element->InitGravityEnabled(false, false);
        result.push_back(element);
    }
    if (!normalised) ForceLinesInBoundsForPreNormalised(container, result);
    return result;
}

bool DrawHelpers::SpawnDrawElement(DrawableElement*& element, DrawCanvas* canvas, const LineInformation& line,
                                   SceneObject& container, int sortOrderOffset, bool superSortingLayer) {
    // A negative layer in a record is treated as layer 0.
    const int layer = GetSortingLayer(line.Layer < 0 ? 0 : line.Layer, line.IsFill(), superSortingLayer);
    // Set again for each record, so one spawned without a canvas does not keep the surface of the
    // one before it.
    drawSurface_ = canvas ? canvas->Surface() : nullptr;
    switch (line.DrawElementType) {
        case DrawElementT::Shape:
        case DrawElementT::Fill: return SpawnShape(element, canvas, line, container, sortOrderOffset, layer);
        case DrawElementT::Disc: return SpawnDisc(element, canvas, line, container, sortOrderOffset, layer);
        // Any type not handled above is drawn as a line, so it needs at least two points.
        default: return SpawnLine(element, canvas, line, container, sortOrderOffset, layer);
    }
}

void DrawHelpers::InitElement(DrawableElement& element, DrawCanvas* canvas, const LineInformation& line,
                              SceneObject& container, int sortOrderOffset, int sortingLayer) {
    // The record's own order is added to the caller's offset, which keeps the order within a
    // drawing while moving it as a whole. The brush size set afterwards is the one converted for
    // this container.
    element.Init(line, sortOrderOffset + line.SortingOrder, sortingLayer, canvas);
    element.SetBrushSize(GetBrushsizeToUse(line, container));
}

bool DrawHelpers::SpawnDisc(DrawableElement*& element, DrawCanvas* canvas, const LineInformation& line,
                            SceneObject& container, int sortOrderOffset, int sortingLayer) {
    element = nullptr;
    if (line.Points.empty()) {
        LogHelper::Debug("Spawned disc had insufficient points.");
        return false;
    }
    SceneObject* object = SceneObject::Instantiate(templates_.Disc, &container);
    auto* disc = object->GetComponent<DrawableDisc>();
    InitElement(*disc, canvas, line, container, sortOrderOffset, sortingLayer);
    // The point check above guarantees that there is a first point, which is the disc's centre.
    const Vector2 centre = GetPointsFromLine(line, container).front();
    // Placed before SetParentAndPosition, which reads this world position and restores it after
    // rescaling. For a record that is not normalised it is replaced by a local position there.
    platform::Transform2D::Of(*object).SetWorldPosition({centre.x, centre.y, 0});
    SetParentAndPosition(*disc, line, container);
    element = disc;
    return true;
}

bool DrawHelpers::SpawnShape(DrawableElement*& element, DrawCanvas* canvas, const LineInformation& line,
                             SceneObject& container, int sortOrderOffset, int sortingLayer) {
    element = nullptr;
    // Fewer than three points enclose no area. The check comes before instantiating, so a refused
    // record leaves no object behind.
    if (line.Points.size() < 3) {
        LogHelper::Debug("Spawned shape had insufficient points.");
        return false;
    }
    SceneObject* object = SceneObject::Instantiate(templates_.FilledShape, &container);
    platform::Transform2D::Of(*object).SetWorldPosition({0, 0, 0});  // points are world positions
    auto* shape = object->GetComponent<DrawableShape>();
    // Shapes and fills share one template, and this call makes the difference.
    if (line.IsFill()) shape->SetTypeToFill();
    InitElement(*shape, canvas, line, container, sortOrderOffset, sortingLayer);
    SetParentAndPosition(*shape, line, container);
    std::vector<Vector2> points = GetPointsFromLine(line, container);
    shape->SetColliderPoints(points);
    if (line.IsFill()) {
        // Only a fill passes its points to the outline, together with the polygon's sorting order
        // and layer so that both sort alike. This has to come before the points are moved into the
        // polygon.
        if (auto* outline = shape->OutlinePolyLine.Get()) {
            outline->sortingOrder = shape->Polygon->sortingOrder;
            outline->sortingLayerID = shape->Polygon->sortingLayerID;
            outline->SetPoints(points);
        }
    }
    shape->Polygon->SetPoints(std::move(points));
    shape->IsFinished = true;
    element = shape;
    return true;
}

bool DrawHelpers::SpawnLine(DrawableElement*& element, DrawCanvas* canvas, const LineInformation& line,
                            SceneObject& container, int sortOrderOffset, int sortingLayer) {
    element = nullptr;
    if (line.Points.size() < 2) {
        LogHelper::Debug("Spawned line had insufficient points.");
        return false;
    }
    SceneObject* object = SceneObject::Instantiate(templates_.Line, &container);
    platform::Transform2D::Of(*object).SetWorldPosition({0, 0, 0});  // points are world positions
    auto* drawable = object->GetComponent<DrawableLine>();
    InitElement(*drawable, canvas, line, container, sortOrderOffset, sortingLayer);
    SetParentAndPosition(*drawable, line, container);
    std::vector<Vector2> points = GetPointsFromLine(line, container);
    // Only the hover shape is simplified, which leaves fewer segments to test; the visible line
    // keeps all its points. Without a canvas there is no tolerance to use, so the hover shape gets
    // the full list.
    const std::vector<Vector2> colliderPoints =
        canvas ? RamerDouglasPeucker(points, canvas->LineRenderSimplify()) : points;
    drawable->SetColliderPoints(colliderPoints);
    // Moves the points away, so the collider points must have been derived before this.
    drawable->MyPolyLine->SetPoints(std::move(points));
    element = drawable;
    return true;
}

void DrawHelpers::TrimNormalisedToBounds(std::vector<LineInformation>& lines) {
    if (lines.empty() || !lines.front().IsNormalized) return;
    // The first record's ratio sets the margin for all of them. A 4:3 drawing (1.33) keeps x from
    // -0.1 to 1.1, while a 16:9 one (1.78) keeps only 0 to 1.
    RemoveOutOfBounds(lines, lines.front().AspectRatio < 1.4f ? 0.1f : 0.0f);
}

void DrawHelpers::RemoveOutOfBounds(std::vector<LineInformation>& lines, float buffer) {
    // Only the lines the trim shortened below a drawable polyline go; dots and two-point
    // lines that lay inside the bounds stay.
    std::erase_if(lines, [buffer](LineInformation& line) {
        // Only x is checked; a point above or below the area stays.
        const auto outside = [buffer](const SerializableV2& p) { return p.x < -buffer || p.x > 1 + buffer; };
        if (std::none_of(line.Points.begin(), line.Points.end(), outside)) return false;
        std::erase_if(line.Points, outside);
        // With a margin of 0, a line with x values -0.2, 0.1, 0.5, 0.9 and 1.3 keeps three points
        // and stays. With one more point outside it would go.
        return line.Points.size() < 3;
    });
}

void DrawHelpers::ForceLinesInBoundsForPreNormalised(SceneObject& container,
                                                     std::span<DrawableElement* const> elements) {
    // The first element is read below, so an empty batch has to end here.
    if (elements.empty()) return;
    const platform::RectTransform& rect = platform::RectTransform::Of(container);
    const Vector3 lossy = rect.LossyScale();
    const Vector3 first = platform::Transform2D::Of(elements.front()->Object()).localScale;
    // Turns world distances from the container's position into the elements' own units by dividing
    // out both scales. The first element's scale stands for all, so the batch is expected to share
    // one.
    const Vector2 s{1.0f / lossy.x / first.x, 1.0f / lossy.y / first.y};
    const auto corners = rect.WorldCorners();
    const Vector3 position = rect.Position();
    const float left = (corners[0].x - position.x) * s.x;
    const float bottom = (corners[0].y - position.y) * s.y;
    const float width = (corners[2].x - position.x) * s.x - left;
    const float height = (corners[2].y - position.y) * s.y - bottom;
    const LineMinMaxHelper::MinMaxValues box = LineMinMaxHelper::GetMinMax(elements);
    // The comparisons are strict, so a drawing that just touches an edge is rescaled too.
    if (box.MinX > left && box.MaxX < left + width && box.MinY > bottom && box.MaxY < bottom + height) return;
    // The tighter direction decides, plus a tenth as margin. A box 2200 wide in a width of 2000,
    // with height to spare, gives 1.1 times 1.1, or 1.21. One factor for all elements keeps their
    // proportions to each other.
    const float f = std::max(box.Width() / width, box.Height() / height) * 1.1f;
    for (DrawableElement* element : elements) {
        auto& t = platform::Transform2D::Of(element->Object());
        t.localScale = {t.localScale.x / f, t.localScale.y / f, t.localScale.z};
        // A disc's place is in its local position, so that has to shrink along with the scale.
        // Lines and shapes hold their places in their points, which the scale already covers.
        if (element->MyDrawType == DrawElementT::Disc)
            t.localPosition = {t.localPosition.x / f, t.localPosition.y / f, t.localPosition.z / f};
    }
}

int DrawHelpers::GetSortingLayer(int layer, bool isFill, bool super) {
    const int id = platform::SortingLayers::NameToID(DrawingSortingLayers::Name(layer, isFill, super));
    // An unknown name is only logged; the 0 is still returned and the element is spawned with it.
    if (id == 0)
        LogHelper::Warn("GetSortingLayer returned ZERO which very likely means the pssed sortingLayer was not valid!");
    return id;
}

// A record that is not normalised keeps its size as it is, even 0, since SetParentAndPosition
// scales the whole object instead. A normalised size is a share of the area's width and is
// converted, with 1 as the minimum.
std::uint8_t DrawHelpers::GetBrushsizeToUse(const LineInformation& line, SceneObject& container) {
    if (!line.IsNormalized) return line.BrushSize;
    if (line.BrushSize == 0) return 1;
    const ARArea area = GetARcorrectedArea(container, line.AspectRatio);
    return GetBrushsizeToUse(line, std::fabs(area.xMinMax.y - area.xMinMax.x));
}

std::uint8_t DrawHelpers::GetBrushsizeToUse(const LineInformation& line, float widthInWorldCoords) {
    // A factor of 0.005, a width of 1000 and a brush size of 6 give 30. Halves go to the even
    // number, so 2.5 becomes 2.
    const float size = RoundHalfEven(line.ScaleFactorWidth * widthInWorldCoords * static_cast<float>(line.BrushSize));
    if (!(size >= 1.0f)) return 1;  // NaN too
    // Capped before the cast, because a larger float does not fit the byte and converting it would
    // be undefined.
    return static_cast<std::uint8_t>(std::min(size, 255.0f));
}

void DrawHelpers::SetParentAndPosition(DrawableElement& element, const LineInformation& line, SceneObject& container) {
    SceneObject& object = element.Object();
    auto& t = platform::Transform2D::Of(object);
    // Taken before the parent and scale change, since both can move the object in the world.
    const Vector3 world = t.WorldPosition();
    if (object.Parent() != &container) object.SetParent(&container);
    // Keep the world placement: undo the container's scale, then sit at local z -10.
    const Vector3 lossy = platform::RectTransform::Of(container).LossyScale();
    // Cancels the container's scale, so points given in world units are drawn at their true size.
    t.localScale = {1.0f / lossy.x, 1.0f / lossy.y, 1.0f / lossy.z};
    t.localRotationDegrees = 0;
    t.SetWorldPosition(world);
    t.localPosition.z = -10;
    // Normalised points are mapped into the container's world area by GetPointsFromLine, so they
    // need no further scaling.
    if (line.IsNormalized) return;
    Vector2 reference = kReferenceScreen;
    if (DrawableSurface* surface = DrawSurface())
        if (auto* surfaceRect = surface->Object().GetComponent<platform::RectTransform>())
            reference = surfaceRect->Size();
    const Vector2 size = platform::RectTransform::Of(container).Size();
    // The larger quotient makes both directions fit, with 5 percent to spare. A 1920 by 1080
    // reference in a 960 by 540 container gives 2 times 1.05, or 2.1, and everything shrinks by
    // that.
    const float f = std::max(reference.x / size.x, reference.y / size.y) * 1.05f;
    t.localScale = {t.localScale.x / f, t.localScale.y / f, 1};
    // A disc's only use of its point is as its centre, so the point is scaled like the object and
    // becomes the local position. Other elements sit at the origin, because their points already
    // hold the offsets.
    if (element.MyDrawType == DrawElementT::Disc && !line.Points.empty())
        t.localPosition = {t.localScale.x * line.Points.front().x, t.localScale.y * line.Points.front().y, 0};
    else
        t.localPosition = {0, 0, -10};
}

std::vector<Vector2> DrawHelpers::GetPointsFromLine(const LineInformation& line, SceneObject& container) {
    std::vector<Vector2> points = RawPoints(line);
    if (!line.IsNormalized) return points;
    const ARArea area = GetARcorrectedArea(container, line.AspectRatio);
    const float w = area.xMinMax.y - area.xMinMax.x, h = area.yMinMax.y - area.yMinMax.x;
    // Maps 0 to 1 onto the corrected area rather than the whole container, which keeps the drawing
    // undistorted. With x from -4 to 4, a point at 0.25 lands at 8 * 0.25 - 4 = -2.
    for (Vector2& p : points) p = {w * p.x + area.xMinMax.x, h * p.y + area.yMinMax.x};
    return points;
}

ARArea DrawHelpers::GetARcorrectedArea(SceneObject& container, float aspectRatio) {
    return GetARcorrectedArea(platform::RectTransform::Of(container).WorldCorners(), aspectRatio);
}

ARArea DrawHelpers::GetARcorrectedArea(const AspectAreaCache::Corners& corners, float aspectRatio) {
    // The cache belongs to the context, so the point and brush size conversions of a record with
    // the same corners and ratio share one entry.
    return context_->AspectCache().GetARcorrectedArea(corners, aspectRatio);
}

Vector2 DrawHelpers::PointerPosition(bool& error, bool global) const {
    error = false;
    const auto& mouse = context_->Devices().State().mouse;
    // A mouse is required even when a pointer override is set. Without one the result is minus
    // infinity, which lies outside any screen.
    if (!mouse) {
        LogHelper::Warn("No pointer available!");
        error = true;
        const float inf = std::numeric_limits<float>::infinity();
        return {-inf, -inf};
    }
    Vector2 point = context_->Input().PointerOverride().value_or(mouse->position);
    if (global) {
        const platform::Camera2D* camera = platform::Camera2D::Main();
        if (camera == nullptr) {
            LogHelper::Warn("No main camera to place the pointer in the world");
            error = true;
            // The point is still in screen pixels here although world coordinates were asked for,
            // so callers must check the error flag before using it.
            return point;
        }
        point = camera->View().ScreenToWorldPoint({point.x, point.y, 0}).XY();
    }
    return point;
}

bool DrawHelpers::IsLineBlocked() const {
    Vector2 screen;
    // Without a pointer position nothing can be in the way, so the line is not blocked.
    if (!context_->Input().PointerPositionScreen(screen)) return false;
    std::vector<platform::RaycastResult> hits;
    platform::UiRaycaster::RaycastAll(screen, hits);
    // Any tagged object under the pointer blocks, wherever it comes in the list of hits. Hits
    // whose object is gone are ignored.
    return std::any_of(hits.begin(), hits.end(), [](const platform::RaycastResult& hit) {
        const SceneObject* o = hit.object.Get();
        return o != nullptr && (o->HasTag("DrawingTool") || o->HasTag("RaycastBlock"));
    });
}

bool DrawHelpers::IsDirectlyOverDrawSurface() const {
    Vector2 screen;
    if (!context_->Input().PointerPositionScreen(screen)) return false;
    std::vector<platform::RaycastResult> hits;
    platform::UiRaycaster::RaycastAll(screen, hits);
    // A first pass over all hits lets a drawing tool win, even when it is listed after the
    // surface.
    for (const platform::RaycastResult& hit : hits)
        if (const SceneObject* o = hit.object.Get(); o != nullptr && o->HasTag("DrawingTool")) return false;
    for (const platform::RaycastResult& hit : hits) {
        const SceneObject* o = hit.object.Get();
        if (o == nullptr) continue;
        // Checked before the image test, so a surface that is itself an image still counts. Any
        // other image that takes raycasts and is listed earlier hides the surface.
        if (o->GetComponent<DrawableSurface>() != nullptr) return true;
        if (const auto* image = dynamic_cast<const platform::Image*>(hit.graphic.Get()); image && image->raycastTarget)
            return false;
    }
    return false;
}

bool DrawHelpers::IsMouseOnScreen() const {
    bool error = false;
    const Vector2 p = PointerPosition(error, false);
    if (error) return false;
    const Vector2 screen = platform::ScreenSettings::Main().SizePixels();
    // The outermost pixels count as off screen. At a width of 1920, whole positions from 1 to 1918
    // pass, so a pointer held at the border at 0 or 1919 does not.
    return p.x > 0 && p.y > 0 && p.x < screen.x - 1 && p.y < screen.y - 1;
}

}  // namespace scrivora
