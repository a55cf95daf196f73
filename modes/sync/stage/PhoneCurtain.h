#pragma once
// The phone layout's curtain over the canvas, as the Sync stage publishes it: the curtain
// itself (CurtainMover_M) lives in a layer above the modes, so the composition root builds
// it through SyncStageServices::buildPhoneCurtain and this piece passes the stage's calls
// on. Published like the other stage pieces (a weak handle per runtime); callers skip a
// missing one. Main thread only.
#include "modes/sync/stage/SyncStageServices.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

class PhoneCurtain final : public platform::Component {
public:
    static PhoneCurtain* Instance();
    // Builds the curtain under `parent`; none when the services cannot make one.
    static PhoneCurtain* Build(platform::SceneObject& parent, const SyncStageServices& services);

    void Open();
    void Close();
    bool IsOpen() const;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    PhoneCurtainControls controls_;
};

}  // namespace scrivora
