#pragma once
// The pointer-hover shape of an element, in the element's local units: an edge chain
// with a radius (lines), a circle about the object's position (discs) or a polygon
// (shapes). ElementHover tests every enabled collider against the pointer in world
// space once per frame and tells the element's companions when the pointer enters and
// leaves it. Main thread only.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/ui/UiMath.h"

namespace scrivora {

class ElementHover;

class HoverCollider final : public platform::Component {
public:
    enum class Shape { Edge, Circle, Polygon };

    // Leaves its hover system also when it never ran (made under a hidden parent, where
    // OnDestroyed does not come).
    ~HoverCollider() override;

    Shape shape = Shape::Edge;
    float radius = 0.1f;  // edge radius or circle radius

    const std::vector<platform::Vector2>& Points() const { return points_; }
    void SetPoints(std::vector<platform::Vector2> points) {
        points_ = std::move(points);
        tested_.reset();
    }

    // The world point lies on the shape (edges and circles include their rim).
    bool OverlapsPoint(platform::Vector2 world) const;
    bool OverlapsLocalPoint(platform::Vector2 local) const;

    // The hover system that tests this collider (none: never hovered).
    void SetHoverSystem(ElementHover* hover);
    bool IsHovered() const { return hovered_; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    friend class ElementHover;
    void SetHovered(bool hovered);
    // Whether the pointer at `world` (in the collider's `toWorld` placement) lies on it;
    // the answer for an unchanged shape and placement is the last one.
    bool OverlapsPointPlaced(platform::Vector2 world, const platform::Affine3& toWorld);
    bool TestedAsNow(const platform::Affine3& toWorld) const;

    // What the last test saw: a still pointer over an unchanged collider needs no new one.
    struct Tested {
        platform::Affine3 toWorld;
        Shape shape;
        float radius;
        bool over;
    };
    std::optional<Tested> tested_;
    std::vector<platform::Vector2> points_;
    ElementHover* hover_ = nullptr;
    bool hovered_ = false;
};

// One client's pointer hover over its elements; switched on and off as a whole (the
// tools that select strokes switch it on).
class ElementHover {
public:
    ElementHover() = default;
    ElementHover(const ElementHover&) = delete;
    ElementHover& operator=(const ElementHover&) = delete;
    ~ElementHover();

    bool Enabled() const { return enabled_; }
    // Switching off ends every current hover (the companions hear the exit).
    void SetEnabled(bool enabled);
    // Tests the colliders against the pointer's world position; none: the pointer is gone.
    void Update(const platform::Vector2* worldPointer);
    std::size_t ColliderCount() const { return colliders_.size(); }

private:
    friend class HoverCollider;
    // Every collider pointing at this system, enabled or not: each is told when it goes.
    void Attach(HoverCollider& collider);
    void Detach(HoverCollider& collider);
    // The enabled ones, which Update tests.
    void Register(HoverCollider& collider);
    void Unregister(HoverCollider& collider);

    std::vector<HoverCollider*> attached_;
    std::vector<HoverCollider*> colliders_;
    // The pointer of the last update (none: gone or switched off).
    std::optional<platform::Vector2> lastPointer_;
    std::uint64_t removals_ = 0;  // lets Update skip its membership checks while none left
    bool enabled_ = true;
};

}  // namespace scrivora
