// The elements' hover shapes and the hover system; callbacks run over a copy since companions may
// switch colliders off.
#include "drawing/elements/HoverCollider.h"

#include <algorithm>

#include "drawing/elements/ElementCompanions.h"
#include "platform/render/Transform2D.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {
namespace {

using platform::Vector2;

// Projects p onto the segment and clamps to its ends. When a equals b the length is 0 and t stays
// 0, so the result is the distance to that point, which the single-point edge relies on.
float DistanceSquaredToSegment(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float lengthSquared = ab.x * ab.x + ab.y * ab.y;
    float t = 0;
    if (lengthSquared > 0) t = std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / lengthSquared, 0.0f, 1.0f);
    const Vector2 d = p - (a + ab * t);
    return d.x * d.x + d.y * d.y;
}

// Even-odd test: each edge crossed to the right of p flips the answer. Starting j at the last
// point includes the closing edge. The first condition skips horizontal edges, so the division
// never sees equal y values. In the unit square, p (0.5, 0.5) crosses only the edge at x 1 and is
// inside.
bool InsidePolygon(Vector2 p, const std::vector<Vector2>& poly) {
    bool inside = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Vector2 a = poly[i], b = poly[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

}  // namespace

bool HoverCollider::OverlapsLocalPoint(Vector2 p) const {
    const float r2 = radius * radius;
    switch (shape) {
        case Shape::Circle: return p.x * p.x + p.y * p.y <= r2;
        case Shape::Edge:
            // A one-point chain has no segment for the loop below, so it is tested as a dot with
            // the edge radius. An empty chain falls through to false.
            if (points_.size() == 1) return DistanceSquaredToSegment(p, points_[0], points_[0]) <= r2;
            for (std::size_t i = 1; i < points_.size(); ++i)
                if (DistanceSquaredToSegment(p, points_[i - 1], points_[i]) <= r2) return true;
            return false;
        case Shape::Polygon: return points_.size() >= 3 && InsidePolygon(p, points_);
    }
    return false;
}

bool HoverCollider::OverlapsPoint(Vector2 world) const {
    platform::Affine3 toLocal;
    // A placement that cannot be inverted, such as one with zero scale, has no local point to test
    // and counts as a miss.
    if (!platform::ObjectToWorld(Object()).Inverse(toLocal)) return false;
    return OverlapsLocalPoint(toLocal.Apply(platform::Vector3(world)).XY());
}

// Compares exactly, without tolerance, so the smallest move forces a new test. The points are not
// compared here; SetPoints drops the record instead.
bool HoverCollider::TestedAsNow(const platform::Affine3& toWorld) const {
    if (!tested_ || tested_->shape != shape || tested_->radius != radius || tested_->toWorld.t != toWorld.t)
        return false;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            if (tested_->toWorld.m[row][col] != toWorld.m[row][col]) return false;
    return true;
}

bool HoverCollider::OverlapsPointPlaced(Vector2 world, const platform::Affine3& toWorld) {
    platform::Affine3 toLocal;
    const bool over = toWorld.Inverse(toLocal) && OverlapsLocalPoint(toLocal.Apply(platform::Vector3(world)).XY());
    // The answer is stored with the inputs it came from, including a miss caused by a placement
    // without an inverse.
    tested_ = Tested{toWorld, shape, radius, over};
    return over;
}

// Leaves the old system completely before joining the new one. A disabled collider is only
// attached, and OnEnabled registers it later. Passing null just leaves, and repeating it does
// nothing, so OnDestroyed and the destructor can both call it.
void HoverCollider::SetHoverSystem(ElementHover* hover) {
    if (hover_ == hover) return;
    if (hover_) {
        hover_->Unregister(*this);
        hover_->Detach(*this);
    }
    hover_ = hover;
    if (!hover_) return;
    hover_->Attach(*this);
    if (IsActiveAndEnabled()) hover_->Register(*this);
}

void HoverCollider::SetHovered(bool hovered) {
    if (hovered_ == hovered) return;
    // Stored before the companions are told, so a companion that disables this collider on
    // entering leads through OnDisabled to a matching exit call.
    hovered_ = hovered;
    for (ElementCompanion* companion : Object().GetComponents<ElementCompanion>()) {
        if (hovered) companion->OnHoverEnter();
        else
            companion->OnHoverExit();
    }
}

void HoverCollider::OnEnabled() {
    tested_.reset();
    if (hover_) hover_->Register(*this);
}

void HoverCollider::OnDisabled() {
    tested_.reset();
    if (hover_) hover_->Unregister(*this);
    // Update no longer visits an unregistered collider, so the hover has to be ended here or the
    // companions would not hear the exit.
    SetHovered(false);
}

void HoverCollider::OnDestroyed() { SetHoverSystem(nullptr); }

HoverCollider::~HoverCollider() { SetHoverSystem(nullptr); }

// A collider that was disabled (a hidden layer, a cleared stroke) still points here, so
// every attached one forgets this system, not only the enabled ones.
ElementHover::~ElementHover() {
    // Clears the pointer directly, because SetHoverSystem would call Detach and erase from the
    // list being walked.
    for (HoverCollider* collider : attached_) collider->hover_ = nullptr;
}

void ElementHover::Attach(HoverCollider& collider) {
    if (std::find(attached_.begin(), attached_.end(), &collider) == attached_.end()) attached_.push_back(&collider);
}

void ElementHover::Detach(HoverCollider& collider) { std::erase(attached_, &collider); }

void ElementHover::Register(HoverCollider& collider) {
    if (std::find(colliders_.begin(), colliders_.end(), &collider) == colliders_.end()) colliders_.push_back(&collider);
}

void ElementHover::Unregister(HoverCollider& collider) {
    // Counts only real removals, since Update takes a changed count as the sign that its copy may
    // hold colliders that have left.
    if (std::erase(colliders_, &collider) > 0) ++removals_;
}

void ElementHover::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // An update without a pointer tests nothing and sets each registered collider to not hovered.
    if (!enabled_) Update(nullptr);
}

void ElementHover::Update(const Vector2* worldPointer) {
    const bool pointing = enabled_ && worldPointer != nullptr;
    // A still pointer tests again only the colliders that moved or changed shape.
    const bool still = pointing && lastPointer_ && *lastPointer_ == *worldPointer;
    // Cleared first, so that after the pointer was gone or hovering was off, the next position
    // counts as moved even if it is the same one.
    lastPointer_.reset();
    if (pointing) lastPointer_ = *worldPointer;
    // A companion may switch colliders off while hearing of a hover: work on a copy.
    const std::vector<HoverCollider*> colliders = colliders_;
    const std::uint64_t removalsBefore = removals_;
    for (HoverCollider* collider : colliders) {
        // A collider that left during this pass may already be destroyed, so it is looked up by
        // address before being touched. The search runs only once something has been removed.
        if (removals_ != removalsBefore &&
            std::find(colliders_.begin(), colliders_.end(), collider) == colliders_.end())
            continue;
        bool over = false;
        if (pointing) {
            const platform::Affine3 toWorld = platform::ObjectToWorld(collider->Object());
            if (!still) {
                // A moving pointer keeps no answer: the first still frame records them.
                collider->tested_.reset();
                platform::Affine3 toLocal;
                over = toWorld.Inverse(toLocal) &&
                       collider->OverlapsLocalPoint(toLocal.Apply(platform::Vector3(*worldPointer)).XY());
            } else {
                // When the pointer stops, the first frame at its old position tests and records,
                // and later frames reuse that answer until the collider's placement, shape, radius
                // or points change.
                over = collider->TestedAsNow(toWorld) ? collider->tested_->over
                                                      : collider->OverlapsPointPlaced(*worldPointer, toWorld);
            }
        }
        collider->SetHovered(over);
    }
}

}  // namespace scrivora
