// The ways out of a match: leave, return to the lobby, and the resets every registered store runs.
#include "match/round/LeaveGameHelper.h"

#include "core/log/LogHelper.h"
#include "match/MatchContext.h"
#include "match/round/RoundManager.h"
#include "net/sync/MatchSyncController.h"

namespace scrivora {

void LeaveGameHelper::LeaveGame(bool returnToMainMenu) {
    MatchRoundHooks& hooks = MatchContext::Current().Round().hooks;
    hooks.clearLobbyDrawingCache();
    hooks.clearChatLog();
    MatchSyncController* controller = MatchSyncController::Instance();
    std::optional<SkiffPresence> local;
    if (controller != nullptr) local = controller->Match().GetPlayerFromUserId(controller->Match().LocalPlayerId());
    if (!local || local->IsMissing) {
        hooks.leaveLobby(returnToMainMenu, DCReason::UserCancelled);
    } else {
        // The send controller leaves the lobby when the relay confirms.
        controller->Match().TryLeaveNetwork(DCReason::UserCancelled);
    }
    if (hooks.streamingConnected()) hooks.disconnectStreaming();
}

void LeaveGameHelper::ReturnLobby() {
    if (RoundManager* rm = RoundManager::ActiveRM()) rm->ForwardGameSpecToLobby();
    MatchRoundHooks& hooks = MatchContext::Current().Round().hooks;
    if (hooks.loadLobbyScene) hooks.loadLobbyScene();
}

void LeaveGameHelper::ReturnLobbyByHost() {
    if (RoundManager* rm = RoundManager::ActiveRM()) rm->HideWaitForConnect();
    ReturnLobby();
}

void LeaveGameHelper::ResetData() {
    LogHelper::Debug("Clearing temporary data ...");
    MatchContext& match = MatchContext::Current();
    RoundSession& session = match.Round();
    MatchRoundHooks& hooks = session.hooks;
    hooks.resetGlobals();
    match.Pause().HandleLeavingGame();
    hooks.closeReconnectPrompt();
    if (ClientMatchState* client = ClientMatchState::Current()) client->drawings.Clear();
    match.Chains().Clear();
    session.isDisconnected = false;
    session.restorationTasks.clear();
    match.ResetTrackers();
    // The modes' accolade parsers, the drawing counters, moderation: whatever registered.
    session.RunResetHooks();
}

}  // namespace scrivora
