#pragma once
// Delivers events to handler interfaces on scene objects.
#include <functional>

#include "platform/runtime/SceneObject.h"

namespace scrivora::platform {

class ExecuteEvents {
public:
    // Calls `call` on every enabled component of `object` implementing T; true if any.
    template <typename T>
    static bool Execute(SceneObject* object, const std::function<void(T&)>& call) {
        if (object == nullptr || !object->ActiveInHierarchy()) return false;
        Handle<SceneObject> alive(object);
        bool any = false;
        for (T* handler : object->GetComponents<T>()) {
            auto* component = dynamic_cast<Component*>(handler);
            if (component && !component->IsActiveAndEnabled()) continue;
            Handle<Component> keep(component);
            call(*handler);
            any = true;
            if (!alive) break;  // a handler destroyed the object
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

    // Executes on the nearest handler object upwards; returns it (null if none).
    template <typename T>
    static SceneObject* ExecuteHierarchy(SceneObject* object, const std::function<void(T&)>& call) {
        SceneObject* target = GetEventHandler<T>(object);
        if (target) Execute<T>(target, call);
        return target;
    }
};

}  // namespace scrivora::platform
