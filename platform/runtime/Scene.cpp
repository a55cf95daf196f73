// A loaded scene's root objects in order, and lookups among them.
#include "platform/runtime/Scene.h"

#include "platform/runtime/SceneObject.h"

namespace scrivora::platform {

Scene::~Scene() = default;

std::vector<SceneObject*> Scene::RootObjects() const {
    std::vector<SceneObject*> all;
    all.reserve(roots_.size());
    for (const auto& r : roots_) all.push_back(r.get());
    return all;
}

SceneObject* Scene::FindRoot(std::string_view name) const {
    for (const auto& r : roots_) {
        if (r->Name() == name) return r.get();
    }
    return nullptr;
}

}  // namespace scrivora::platform
