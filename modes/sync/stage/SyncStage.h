#pragma once
// The whole Sync stage of one client's scene, in drawing order: the audience (desks, or
// the phone grid), the curtain over the canvas (desktop; phones use the phone curtain),
// the word sign and the turn-order strip (desktop). Each piece publishes itself.
#include "modes/sync/stage/Audience_Abstract.h"
#include "modes/sync/stage/BigCurtain.h"
#include "modes/sync/stage/NeonSign.h"
#include "modes/sync/stage/PhoneCurtain.h"
#include "modes/sync/stage/PlayerCellManager.h"

namespace scrivora {

struct SyncStagePieces {
    Audience_Abstract* audience = nullptr;
    BigCurtain* curtain = nullptr;  // none on phones
    // Phones only, when the services build one.
    PhoneCurtain* phoneCurtain = nullptr;
    NeonSign* sign = nullptr;
    PlayerCellManager* strip = nullptr;  // none on phones
};

// Builds the stage under `parent` (a 1280 x 720 screen); `services` outlives it.
SyncStagePieces BuildSyncStage(platform::SceneObject& parent, const SyncStageServices& services);

}  // namespace scrivora
