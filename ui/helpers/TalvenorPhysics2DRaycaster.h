#pragma once
// Pointer enter and exit for the drawing's 2D colliders: every frame while enabled, the
// collider under the pointer's world point is found, and the components on its object
// that handle pointer enters and exits hear about a change of collider. The query runs
// only when the pointer moved by more than 0.0001 world units.
#include <functional>

#include "core/RequiredHook.h"
#include "drawing/elements/HoverCollider.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "ui/kit/UiKitContext.h"

namespace scrivora {

class TalvenorPhysics2DRaycaster final : public platform::Component {
public:
    explicit TalvenorPhysics2DRaycaster(UiKitContext& kit) : kit_(&kit) {}

    // The collider at a world point (the 2D physics' point overlap). Optional: empty
    // searches the enabled colliders of the loaded scenes, topmost (last in hierarchy
    // order) first, which is the game's own lookup.
    OptionalHook<HoverCollider*(platform::Vector2 world)> findCollider;

    HoverCollider* LastCollider() const { return lastColl_.Get(); }
    std::size_t QueryCount() const { return queries_; }

    static HoverCollider* ColliderInScenes(platform::Runtime& runtime, platform::Vector2 world);

protected:
    void OnCreated() override { kit_->raycaster2D = this; }
    void OnDestroyed() override {
        if (kit_->raycaster2D == this) kit_->raycaster2D = nullptr;
    }
    void OnUpdate() override;

private:
    UiKitContext* kit_;
    std::optional<platform::Vector2> lastPos_;
    platform::Handle<HoverCollider> lastColl_;
    std::size_t queries_ = 0;
};

}  // namespace scrivora
