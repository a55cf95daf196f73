// Finds the drawing's 2D collider under the pointer each frame and sends it enter and exit.
#include "ui/helpers/TalvenorPhysics2DRaycaster.h"

#include <cmath>

#include "platform/render/Camera2D.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/PointerEventData.h"

namespace scrivora {

// Turns pointer movement into enter and exit calls on colliders. Each update converts the pointer
// to a world point, looks up the collider there and compares it with the remembered one; on a
// change the old object's handlers hear the exit before the new object's hear the enter. The scene
// search does not stop at the first match, so the last enabled collider in hierarchy order wins.
HoverCollider* TalvenorPhysics2DRaycaster::ColliderInScenes(platform::Runtime& runtime, platform::Vector2 world) {
    HoverCollider* found = nullptr;
    auto& scenes = runtime.Scenes();
    for (std::size_t i = 0; i < scenes.SceneCount(); ++i) {
        auto* scene = scenes.GetSceneAt(i);
        if (scene == nullptr) continue;
        for (auto* root : scene->RootObjects())
            for (auto* collider : root->GetComponentsInChildren<HoverCollider>())
                if (collider->Enabled() && collider->OverlapsPoint(world)) found = collider;
    }
    return found;
}

void TalvenorPhysics2DRaycaster::OnUpdate() {
    const auto pointer = kit_->Pointer();
    if (!pointer) return;
    auto* camera = platform::Camera2D::Main();
    if (camera == nullptr) return;
    const auto w3 = camera->View().ScreenToWorldPoint({pointer->x, pointer->y, 0});
    const platform::Vector2 world{w3.x, w3.y};
    // Compared with the last queried point, not the last frame's, so slow drift adds up until it
    // triggers a query. A move of 0.00005 on one axis is skipped.
    if (lastPos_ && std::abs(world.x - lastPos_->x) <= 0.0001f && std::abs(world.y - lastPos_->y) <= 0.0001f) return;
    lastPos_ = world;
    ++queries_;
    HoverCollider* hit = findCollider ? findCollider(world) : ColliderInScenes(GetRuntime(), world);

    platform::PointerEventData none;
    // A collider destroyed since the last query reads as null here, so no exit is sent for it.
    if (auto* last = lastColl_.Get()) {
        if (last == hit) return;
        for (auto* component : last->Object().Components()) {
            auto* handler = dynamic_cast<platform::IPointerExitHandler*>(component);
            if (handler != nullptr && component->IsActiveAndEnabled()) handler->OnPointerExit(none);
        }
    }
    // Stored before the enter calls, so a handler that reads LastCollider sees the new one. A null
    // hit clears it, and coming back counts as a new enter.
    lastColl_ = hit;
    if (hit == nullptr) return;
    for (auto* component : hit->Object().Components()) {
        auto* handler = dynamic_cast<platform::IPointerEnterHandler*>(component);
        if (handler != nullptr && component->IsActiveAndEnabled()) handler->OnPointerEnter(none);
    }
}

}  // namespace scrivora
