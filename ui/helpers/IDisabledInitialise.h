#pragma once
// Set-up of components whose objects start inactive: an inactive object's components do
// not run their creation step until the object is first activated, so an
// InitialiseDisabled component calls InitialiseDisabled() on them at its start.
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

class IDisabledInitialise {
public:
    virtual ~IDisabledInitialise() = default;
    virtual void InitialiseDisabled() = 0;
};

class InitialiseDisabled final : public platform::Component {
public:
    std::vector<platform::Handle<platform::SceneObject>> ToInitialise;
    bool DestroyAfterwards = true;

protected:
    void OnStarted() override {
        for (auto& handle : ToInitialise) {
            auto* object = handle.Get();
            if (object == nullptr) continue;
            for (auto* component : object->Components())
                if (auto* target = dynamic_cast<IDisabledInitialise*>(component)) target->InitialiseDisabled();
        }
        if (DestroyAfterwards) Destroy(this);
    }
};

}  // namespace scrivora
