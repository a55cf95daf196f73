#pragma once
// Small components that look after an object's life: a time-to-live that destroys its
// object after a delay, one that keeps its object across scene loads, one that hides its
// object on phones. Main thread only.
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

class SceneObjectTTL final : public platform::Component {
public:
    float TimeToLive = 0;
    platform::Event<> OnExpired;
    // The delay runs in real time (true) or scaled game time (false).
    bool RealTime = true;

    // Adds a time-to-live of `ttl` seconds to the target's object.
    static SceneObjectTTL* Apply(platform::SceneObject& target, float ttl);
    static SceneObjectTTL* Apply(platform::Component& target, float ttl) { return Apply(target.Object(), ttl); }
    // Destroys the first time-to-live found on obj or its children, if any.
    static void UnApply(platform::SceneObject& obj);

protected:
    void OnStarted() override;
};

// Keeps its (root) object alive across scene loads.
class DDOL final : public platform::Component {
protected:
    void OnCreated() override { Object().KeepAcrossSceneLoads(); }
};

// Deactivates its object when created on a phone.
class HideIfMobile final : public platform::Component {
protected:
    void OnCreated() override;
};

}  // namespace scrivora
