// Components for an object's life: destroy after a delay, keep across scene loads, hide on phones.
#include "core/scene/LifetimeComponents.h"

#include "core/GlobalVars.h"
#include "core/MiscFunctions.h"
#include "platform/runtime/Handle.h"

namespace scrivora {

// Ties an object's existence or visibility to a timer or the platform. TimeToLive and RealTime are
// read once, when OnStarted schedules the wait, so they must be set before that.
SceneObjectTTL* SceneObjectTTL::Apply(platform::SceneObject& target, float ttl) {
    auto* ttlComponent = target.AddComponent<SceneObjectTTL>();
    ttlComponent->TimeToLive = ttl;
    return ttlComponent;
}

void SceneObjectTTL::UnApply(platform::SceneObject& obj) {
    // Removes only the component; its object lives on.
    if (auto* found = obj.GetComponentInChildren<SceneObjectTTL>(true)) platform::Component::Destroy(found);
}

void SceneObjectTTL::OnStarted() {
    platform::Handle<SceneObjectTTL> self(this);
    StartStep(MiscFunctions::WaitThenDo(
        TimeToLive,
        [self] {
            // Resolves to null when UnApply removed the component during the wait, which turns the
            // expiry into a no-op.
            if (auto* ttl = self.Get()) {
                platform::SceneObject::Destroy(&ttl->Object());
                ttl->OnExpired.Invoke();
            }
        },
        RealTime));
}

void HideIfMobile::OnCreated() {
    if (GlobalVars::IsMobile()) Object().SetActive(false);
}

}  // namespace scrivora
