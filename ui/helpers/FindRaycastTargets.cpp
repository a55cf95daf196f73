// Lists and describes the UI elements under the pointer for diagnosis.
#include "ui/helpers/FindRaycastTargets.h"

#include <sstream>

#include "platform/runtime/SceneObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiRaycaster.h"

namespace scrivora {

// Asks the UI raycaster what lies at a screen point and turns the hits into readable text.
// FindRaycastTargetsUnderMouse takes the point from the kit's pointer and passes it to At, which
// can also be called directly with a point. Describe works on any such result list and adds each
// hit's path in the scene.
std::vector<platform::RaycastResult> FindRaycastTargets::At(platform::Vector2 screen) {
    std::vector<platform::RaycastResult> results;
    if (platform::EventSystem::Current() == nullptr) return results;
    platform::UiRaycaster::RaycastAll(screen, results);
    return results;
}

std::vector<platform::RaycastResult> FindRaycastTargets::FindRaycastTargetsUnderMouse(const UiKitContext& kit) {
    if (platform::EventSystem::Current() == nullptr) return {};
    const auto pointer = kit.Pointer();
    if (!pointer) return {};
    return At(*pointer);
}

namespace {
std::string PathOf(const platform::SceneObject* object) {
    std::string path;
    // Climbs from the hit to its root, putting each parent in front: Button, then Panel > Button,
    // then Canvas > Panel > Button. A null object gives an empty path.
    for (; object != nullptr; object = object->Parent())
        path = path.empty() ? object->Name() : object->Name() + " > " + path;
    return path;
}
}  // namespace

std::string FindRaycastTargets::Describe(const std::vector<platform::RaycastResult>& results) {
    std::ostringstream out;
    out << "Raycasttargets at pos: " << results.size();
    for (const auto& r : results) {
        out << "\n["
            << "Depth: " << r.depth << ", "
            << "Index: " << r.index << ", "
            << "DisplayIdx: " << r.displayIndex << ", "
            << "Distance: " << r.distance << " "
            << "] " << PathOf(r.object.Get());
    }
    return out.str();
}

}  // namespace scrivora
