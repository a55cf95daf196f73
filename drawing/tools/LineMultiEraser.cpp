// The cut eraser: a dragged line marks every own stroke it crosses, where the stroke now lies, and
// the release erases them.
#include "drawing/tools/LineMultiEraser.h"

#include <algorithm>
#include <cmath>

#include "drawing/canvas/DrawModule.h"
#include "drawing/context/DrawingContext.h"
#include "drawing/elements/DrawableElement.h"
#include "drawing/tools/AbstractLineSelect.h"
#include "platform/render/Transform2D.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepAwaitables.h"

namespace scrivora {
namespace {

using platform::Vector2;

// Where a stroke now lies after falling: its points turned and moved by its object.
std::vector<Vector2> Shifted(const DrawableElement& e, std::vector<Vector2> points) {
    // The stored points are relative to the stroke's object, while the cut line is in world units,
    // so they must be converted before the two are compared.
    const platform::Affine3 world = platform::ObjectToWorld(e.Object());
    for (Vector2& p : points) p = world.Apply(platform::Vector3(p)).XY();
    return points;
}

void SetHighlight(DrawableElement* e, bool on) {
    if (e == nullptr) return;
    if (auto* h = e->Object().GetComponent<ShapeHighlight>()) h->SetHighlight(on);
}

}  // namespace

// Sign of the cross product of ab and ac. Points on one straight line give false, as the
// comparison is strict.
bool LineMultiEraser::CounterClockWise(Vector2 a, Vector2 b, Vector2 c) {
    return (b.x - a.x) * (c.y - a.y) > (b.y - a.y) * (c.x - a.x);
}

// The segments cross when the ends of each lie on different sides of the other. For (0,0)-(2,2)
// and (0,2)-(2,0) both pairs differ, so they hit; overlapping segments on one straight line give
// four times false and do not.
bool LineMultiEraser::FastIntersect(Vector2 a1, Vector2 a2, Vector2 b1, Vector2 b2) {
    return CounterClockWise(a1, b1, b2) != CounterClockWise(a2, b1, b2) &&
           CounterClockWise(a1, a2, b2) != CounterClockWise(a1, a2, b1);
}

bool LineMultiEraser::CheckDiscIntersectLine(Vector2 p1, Vector2 p2, Vector2 centre, float r) {
    auto within = [&](Vector2 p) {
        const Vector2 d = p - centre;
        return d.x * d.x + d.y * d.y < r * r;
    };
    if (within(p1) || within(p2)) return true;
    const Vector2 d = p2 - p1;
    const float lengthSq = d.x * d.x + d.y * d.y;
    // A cut without length is a point, which the end checks above have already decided; going on
    // would divide by zero.
    if (lengthSq <= 0) return false;
    const float cross = (centre.x - p1.x) * d.y - (centre.y - p1.y) * d.x;
    // Squared distance from the centre to the infinite line, compared without a square root. From
    // (-2,0.5) to (2,0.5) with the centre at the origin and r = 1, cross is 2 and 4 / 16 = 0.25,
    // so the line is near enough.
    if (cross * cross / lengthSq > r * r) return false;
    // Position of the nearest point along the segment, 0.5 in that example. A segment from (2,0)
    // to (4,0) gives t = -1: its line meets the disc, but the segment does not.
    const float t = ((centre.x - p1.x) * d.x + (centre.y - p1.y) * d.y) / lengthSq;
    return t >= 0 && t <= 1;
}

void LineMultiEraser::OnCreated() {
    SetEnabled(false);
    ShowLine(false);
}

// Takes a snapshot of the strokes and their points. Strokes drawn or moved afterwards are not seen
// as such until the next activation.
void LineMultiEraser::Activate() {
    waiting_ = true;
    SetEnabled(true);
    startSet_ = endSet_ = false;
    currentLines_.clear();
    currentlyMarked_.clear();
    if (hostModule_ != nullptr) {
        const bool weight = hostModule_->SpecialMode() == GameSpecialMode::Weight;
        for (DrawableElement* e : hostModule_->GetMyDrawnElements()) {
            std::vector<Vector2> points = e->GetRawPoints();
            if (weight && e->MyDrawType != DrawElementT::Disc) points = Shifted(*e, std::move(points));
            currentLines_.push_back({e, std::move(points)});
        }
    }
    if (Object().ActiveInHierarchy()) {
        // The component is passed as a parameter because the coroutine keeps its parameters,
        // whereas captures would die with this temporary lambda at the first wait.
        StartStep([](LineMultiEraser* self) -> platform::TimedStep {
            co_await platform::WaitFrames(WAIT_FRAMES);
            self->waiting_ = false;
        }(this));
    } else {
        // No step runs in this case, so the flag must be cleared here or OnUpdate would go on
        // ignoring the mouse.
        waiting_ = false;
    }
}

// Drops a cut in progress without erasing: the marks are only unhighlighted.
void LineMultiEraser::Deactivate() {
    Unmark();
    currentLines_.clear();
    startSet_ = endSet_ = false;
    SetEnabled(false);
    ShowLine(false);
}

void LineMultiEraser::ShowLine(bool visible) {
    auto* line = lineRenderer.Get();
    if (line == nullptr) return;
    line->SetEnabled(visible);
    if (visible) line->SetPoints({startPoint_, endPoint_});
}

void LineMultiEraser::Unmark() {
    for (const auto& h : currentlyMarked_) SetHighlight(h.Get(), false);
    currentlyMarked_.clear();
}

void LineMultiEraser::OnUpdate() {
    if (waiting_ || blocked_ || hostModule_ == nullptr) return;
    DrawingContext* context = hostModule_->ContextPtr();
    if (context == nullptr) return;
    DrawInput& input = context->Input();
    Vector2 p;
    if (!startSet_ && input.GetPrimaryDown()) {
        if (hostModule_->PointerOverSurface(p)) {
            startPoint_ = p;
            startSet_ = true;
        }
        // The press frame only sets the start, and a press off the surface starts nothing. The
        // line and its marks begin with the next frame.
        return;
    }
    // The release takes no new pointer position, so what gets erased is what the last drag frame
    // on the surface marked.
    if (input.GetPrimaryUp()) {
        Release();
        return;
    }
    if (!startSet_) return;
    endSet_ = hostModule_->PointerOverSurface(p);
    if (endSet_) endPoint_ = p;
    ShowLine(startSet_ && endSet_);
    if (endSet_) RecomputeMarks();
}

void LineMultiEraser::RecomputeMarks() {
    // Marks are rebuilt from nothing each time, so a stroke the line no longer crosses loses its
    // highlight.
    Unmark();
    for (const Candidate& c : currentLines_) {
        DrawableElement* e = c.element.Get();
        // Erased by an earlier cut of this activation: not again.
        if (e == nullptr || e->IsMarkedAsDeleted || c.points.empty()) continue;
        bool hit = false;
        if (e->MyDrawType == DrawElementT::Disc) {
            // The brush size is a diameter in hundredths of a unit: size 35 gives a radius of
            // 0.175.
            const float radius = static_cast<float>(e->BrushSize) / 100.0f / 2.0f;
            hit = CheckDiscIntersectLine(startPoint_, endPoint_, c.points[0], radius);
        } else {
            // Tests pairs of neighbouring points, so a stroke of a single point that is not a disc
            // is never hit.
            for (std::size_t i = 1; i < c.points.size() && !hit; ++i)
                hit = FastIntersect(c.points[i - 1], c.points[i], startPoint_, endPoint_);
        }
        if (!hit) continue;
        currentlyMarked_.emplace_back(e);
        SetHighlight(e, true);
    }
}

void LineMultiEraser::Release() {
    startSet_ = endSet_ = false;
    for (const Candidate& c : currentLines_) SetHighlight(c.element.Get(), false);
    ShowLine(false);
    // The marks move to a local list, so the member is already empty while the canvas deletes. The
    // clear is needed because a moved-from vector has no guaranteed content.
    const auto marked = std::move(currentlyMarked_);
    currentlyMarked_.clear();
    if (hostModule_ == nullptr) return;
    // Each handle is checked at its own turn, so a stroke destroyed or marked as deleted in the
    // meantime is skipped. The candidates stay, ready for another cut in the same activation.
    for (const auto& h : marked)
        if (DrawableElement* e = h.Get(); e != nullptr && !e->IsMarkedAsDeleted) hostModule_->DeletedPrecise(*e);
}

}  // namespace scrivora
