// Builds the platform's audience, desks on desktop and the grid on phones.
#include "modes/sync/stage/Audience_Abstract.h"

#include "core/GlobalVars.h"
#include "modes/sync/stage/Audience.h"
#include "modes/sync/stage/Audience_M.h"
#include "modes/sync/stage/StagePublished.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {


// Picks the audience for the device and hands out the running one. Build makes the phone grid or
// the desktop desks, and the component publishes itself on creation and withdraws on destruction,
// so Instance needs no registration by the builder.
Audience_Abstract* Audience_Abstract::Instance() { return StagePublished<Audience_Abstract>::Get(); }

Audience_Abstract& Audience_Abstract::Build(platform::SceneObject& parent, const SyncStageServices& services) {
    if (GlobalVars::IsMobile()) return Audience_M::Build(parent, services);
    return Audience::Build(parent, services);
}

// An override of either hook has to call the base one too, as Audience_M::OnDestroyed does.
void Audience_Abstract::OnCreated() { StagePublished<Audience_Abstract>::Publish(GetRuntime(), this); }
void Audience_Abstract::OnDestroyed() { StagePublished<Audience_Abstract>::Withdraw(GetRuntime(), this); }

}  // namespace scrivora
