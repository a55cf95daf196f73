// Fills the round manager's stage hooks from the running scene's stage; a missing piece is skipped.
#include "modes/sync/stage/SyncStageHooks.h"

#include "modes/sync/SyncRoundManager.h"
#include "modes/sync/stage/Audience_Abstract.h"
#include "modes/sync/stage/PlayerCellManager.h"

namespace scrivora {

void InstallStageHooks(SyncModeHooks& hooks) {
    hooks.maxDeskCountWhenStreaming = [] {
        auto* stage = Audience_Abstract::Instance();
        return stage ? stage->MaxDeskCountWhenStreaming() : SyncRoundManager::kDefaultDeskCountWhenStreaming;
    };
    hooks.markPlayerDisconnected = [](const std::string& playerId) {
        if (auto* stage = Audience_Abstract::Instance()) stage->SetPlayerDisconnected(playerId);
        if (auto* strip = PlayerCellManager::Instance()) strip->RemovePlayer(playerId);
    };
}

}  // namespace scrivora
