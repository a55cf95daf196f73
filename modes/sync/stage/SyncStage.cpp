// Builds the Sync stage pieces in drawing order.
#include "modes/sync/stage/SyncStage.h"

#include "core/GlobalVars.h"

namespace scrivora {

// Each piece is added after the ones it has to cover, so swapping two calls changes what lies on
// top.
SyncStagePieces BuildSyncStage(platform::SceneObject& parent, const SyncStageServices& services) {
    SyncStagePieces pieces;
    pieces.audience = &Audience_Abstract::Build(parent, services);
    // Read once, so curtain, sign position and strip agree on one layout.
    const bool phone = GlobalVars::IsMobile();
    if (!phone) pieces.curtain = &BigCurtain::Build(parent, services);
    // Assigned as a pointer because the result may be null: without the builder hook there is no
    // phone curtain.
    if (phone) pieces.phoneCurtain = PhoneCurtain::Build(parent, services);
    pieces.sign = &NeonSign::Build(parent, services, phone ? NeonSign::kPhoneCentre : NeonSign::kStageCentre);
    if (!phone) pieces.strip = &PlayerCellManager::Build(parent, {-628, 352}, services);
    return pieces;
}

}  // namespace scrivora
