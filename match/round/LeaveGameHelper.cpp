// The ways out of a match: leave, return to the lobby, and the resets every registered store runs.
#include "match/round/LeaveGameHelper.h"

#include "core/log/LogHelper.h"
#include "match/MatchContext.h"
#include "match/round/RoundManager.h"
#include "net/sync/MatchSyncController.h"

namespace scrivora {

void LeaveGameHelper::LeaveGame(MatchContext& match, bool returnToMainMenu) {
    MatchRoundHooks& hooks = match.Round().hooks;
    hooks.clearLobbyDrawingCache();
    hooks.clearChatLog();
    MatchSyncController* controller = match.ClientMatch().running;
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

void LeaveGameHelper::ReturnLobby(MatchContext& match) {
    if (RoundManager* rm = match.Round().activeRoundManager) rm->ForwardGameSpecToLobby();
    MatchRoundHooks& hooks = match.Round().hooks;
    if (hooks.loadLobbyScene) hooks.loadLobbyScene();
}

void LeaveGameHelper::ReturnLobbyByHost(MatchContext& match) {
    if (RoundManager* rm = match.Round().activeRoundManager) rm->HideWaitForConnect();
    ReturnLobby(match);
}

void LeaveGameHelper::ResetData(MatchContext& match) {
    LogHelper::Debug("Clearing temporary data ...");
    RoundSession& session = match.Round();
    MatchRoundHooks& hooks = session.hooks;
    hooks.resetGlobals();
    match.Pause().HandleLeavingGame();
    hooks.closeReconnectPrompt();
    match.ClientMatch().drawings.Clear();
    match.Chains().Clear();
    session.isDisconnected = false;
    session.restorationTasks.clear();
    match.ResetTrackers();
    // The modes' accolade parsers, the drawing counters, moderation: whatever registered.
    session.RunResetHooks();
}

}  // namespace scrivora
