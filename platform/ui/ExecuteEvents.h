#pragma once
// Delivers events to handler interfaces on scene objects.
#include <functional>
#include <utility>
#include <vector>

#include "platform/runtime/SceneObject.h"

namespace scrivora::platform {

class ExecuteEvents {
public:
    // Calls `call` on every enabled component of `object` implementing T; true if any.
    template <typename T>
    static bool Execute(SceneObject* object, const std::function<void(T&)>& call) {
        if (object == nullptr || !object->ActiveInHierarchy()) return false;
        // Handlers may destroy components or the object itself: each target is checked
        // through a handle just before its call.
        Handle<SceneObject> alive(object);
        std::vector<std::pair<T*, Handle<Component>>> targets;
        for (T* handler : object->GetComponents<T>())
            targets.emplace_back(handler, Handle<Component>(dynamic_cast<Component*>(handler)));
        bool any = false;
        for (auto& [handler, component] : targets) {
            if (!alive) break;
            Component* c = component.Get();
            if (!c || !c->IsActiveAndEnabled()) continue;
            call(*handler);
            any = true;
        }
        return any;
    }

    // The nearest object from `object` upwards with an enabled handler of T.
    template <typename T>
    static SceneObject* GetEventHandler(SceneObject* object) {
        for (SceneObject* o = object; o != nullptr; o = o->Parent()) {
            if (!o->ActiveInHierarchy()) continue;
            for (T* handler : o->GetComponents<T>()) {
                auto* component = dynamic_cast<Component*>(handler);
                if (!component || component->IsActiveAndEnabled()) return o;
            }
        }
        return nullptr;
    }

    // Executes on the nearest handler object upwards; returns it (null if none, or if a
    // handler destroyed it).
    template <typename T>
    static SceneObject* ExecuteHierarchy(SceneObject* object, const std::function<void(T&)>& call) {
        SceneObject* target = GetEventHandler<T>(object);
        if (!target) return nullptr;
        Handle<SceneObject> alive(target);
        Execute<T>(target, call);
        return alive.Get();
    }
};

}  // namespace scrivora::platform
