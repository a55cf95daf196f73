// The way out of a match: leave and early-end boxes, the Escape prompt, and the resets on every
// lobby start and leave.
#include "client/MatchFlowWiring.h"

#include <string>

#include "app/ClientApp.h"
#include "app/audio/MenuSounds.h"
#include "app/dialogs/BoxManager.h"
#include "client/LobbyFlow.h"
#include "match/MatchContext.h"
#include "match/round/LeaveGameHelper.h"
#include "match/widgets/SmallWidgets.h"
#include "modes/chain/ChainMatchScene.h"
#include "modes/chain/ChainRoundManager.h"
#include "platform/runtime/SceneObject.h"
#include "streaming/StreamingBridge.h"

namespace scrivora {

namespace {

void ConnectMatchBoxes(ClientApp& app, MatchBoxHooks& boxes) {
    // Turns a bare key into the localised text: "Leave" is looked up as "UIKey.Leave", so callers
    // must pass keys without the prefix. The hooks below capture this lambda by value, because it
    // is a local that ends with this function.
    const auto text = [&app](std::string_view key) { return app.Loc().GetLoc("UIKey." + std::string(key)); };
    boxes.showInfoBox = [&app, text](std::string_view key) {
        app.Boxes().ShowInfoBox(text(key), false, std::nullopt, MsgPriority::LowPriority);
    };
    boxes.showWaitBox = [&app] { return app.Boxes().ShowWaitBox(); };
    boxes.showLeaveBox = [&app](MatchGameMode mode, std::function<void()> onLeave, std::function<void()> onCancel) {
        // The cast carries the number over unchanged, so MatchGameMode and GameMode must give the
        // same value to the same mode. Reordering one enum alone would open the box for the wrong
        // mode.
        return app.Boxes().ShowLeaveBox(std::move(onLeave), std::move(onCancel), static_cast<GameMode>(mode));
    };
    // The three callbacks have the same type, so swapping two of them would still compile. The
    // order is leave, cancel, return to lobby, both here and in the call.
    boxes.showLeaveReturnLobbyBox = [&app](MatchGameMode mode, std::function<void()> onLeave,
                                           std::function<void()> onCancel, std::function<void()> onReturnToLobby) {
        return app.Boxes().ShowLeaveReturnLobbyBox(std::move(onLeave), std::move(onCancel), std::move(onReturnToLobby),
                                                   static_cast<GameMode>(mode));
    };
    boxes.showPromptBox = [&app, text](std::string_view key, std::function<void()> onAccept,
                                       std::function<void()> onDecline) {
        return app.Boxes().ShowPromptBox(text(key), std::move(onAccept), std::move(onDecline));
    };
    boxes.showConfirmLeaveBox = [&app, text](std::string_view key, std::function<void()> onAccept,
                                             std::function<void()> onDecline) {
        return app.Boxes().ShowConfirmLeaveBox(text(key), std::move(onAccept), std::move(onDecline));
    };
}

}  // namespace

// Only `match` and `lobby` are kept as members, since the destructor needs them to reach the hooks
// again. `app` and `streaming` live on just as references inside the lambdas, and must stay valid
// while the hooks are set.
MatchFlowWiring::MatchFlowWiring(ClientApp& app, MatchContext& match, LobbyFlow& lobby, StreamingBridge& streaming)
    : match_(match), lobby_(lobby) {
    MatchRoundHooks& round = match.Round().hooks;
    ConnectMatchBoxes(app, round.boxes);
    // A borrowed pointer, not a copy: the round reads the client's own design object until the
    // destructor nulls this.
    round.design = &app.Client().Design();
    round.logCurrentNetworkType = [&app] { app.Logs().LogCurrentNetworkType(); };
    round.isChangingScene = [&app] { return app.Scenes().IsChangingScene(); };

    // The lambdas below capture this reference by reference, which binds them to the handler
    // itself and not to the local name. They stay valid after the constructor returns, but only
    // while the lobby flow lives.
    LobbyConnectionHandler& handler = lobby.Handler();
    round.loadLobbyScene = [&handler] { handler.GoToLobbySceneAsync(); };
    round.setGameSpecToLoadOnLoad = [&handler](std::shared_ptr<GameSpec> spec) {
        handler.SetGameSpecToLoadOnLoad(std::move(spec));
    };
    // Read at each call, so a change of the handler's flag during the session counts at once.
    round.lowPlayerStartAllowed = [&handler] { return handler.allowLessThanFour; };
    round.setLastLobbyId = [&handler](std::int32_t matchId) { handler.SetLastLobbyId(matchId); };
    round.leaveLobby = [&handler](bool goBackToMenu, DCReason reason) { handler.LeaveLobby(goBackToMenu, reason); };
    round.relayMatchId = [&lobby] { return lobby.Match().MatchId(); };
    round.clearLobbyDrawingCache = [&app] { app.Drawing().LobbyCache().Clear(); };
    round.notifyHostPromo = [&streaming] { streaming.NotifyHostPromo(); };
    // This client's drawing element ids (the time scale goes back to 1 with the pause's
    // reset right after).
    round.resetGlobals = [&app] { app.Drawing().StrokeIds().ResetLastIdentifier(); };
    // Returns the function that removes the listener again. Whoever adds one has to keep that
    // function and call it, otherwise onEscape stays registered.
    round.addEscapeListener = [&app](std::function<void()> onEscape) -> std::function<void()> {
        const auto id = app.Boxes().Keys().AddListener(platform::KeyCode::Escape, std::move(onEscape));
        // The id is captured by value, so each remover takes out its own listener and leaves
        // others on the Escape key alone.
        return [&app, id] { app.Boxes().Keys().RemoveListener(platform::KeyCode::Escape, id); };
    };

    // Every lobby start and every lobby left clears what the last match kept.
    handler.Hooks().resetMatchData = [&match] { LeaveGameHelper::ResetData(match); };
}

// Undoes the constructor's assignments one by one. A hook added there needs its line here too, or
// it would keep a lambda with references to objects that may already be gone. Both `match_` and
// `lobby_` must still exist when this runs.
MatchFlowWiring::~MatchFlowWiring() {
    MatchRoundHooks& round = match_.Round().hooks;
    // Assigning a fresh struct drops all the box callbacks together, so a box hook added to
    // ConnectMatchBoxes needs no line of its own here.
    round.boxes = MatchBoxHooks{};
    round.design = nullptr;
    round.logCurrentNetworkType = {};
    round.isChangingScene = {};
    round.loadLobbyScene = nullptr;
    round.setGameSpecToLoadOnLoad = nullptr;
    round.lowPlayerStartAllowed = {};
    round.setLastLobbyId = {};
    round.leaveLobby = {};
    round.relayMatchId = {};
    round.clearLobbyDrawingCache = {};
    round.notifyHostPromo = {};
    round.resetGlobals = {};
    round.addEscapeListener = nullptr;
    // This hook sits on the lobby's handler and captured the match, so it has to be replaced as
    // well. It gets a NullSeam with a reason instead of a plain null.
    lobby_.Handler().Hooks().resetMatchData = NullSeam{"shutting down: the match data goes with the client"};
}

// Each of the three callbacks is wrapped, not replaced: `previous` copies the present one before
// the assignment overwrites it. Calling this twice on one config therefore stacks the wrappers,
// and a built match would get two SessionLogScene components.
void ConnectChainMatchFlow(ClientApp& app, MatchContext& match, SessionStatsLog& stats, ChainMatchSceneConfig& chain) {
    chain.onBuilt = [&stats, previous = chain.onBuilt](ChainRoundManager& rm) {
        // The component is added before the earlier callback runs, so that callback already finds
        // it on the round manager's object.
        rm.Object().AddComponent<SessionLogScene>(stats);
        if (previous) previous(rm);
    };
    chain.hooks = [&app, previous = chain.hooks] {
        // Starts from what the earlier callback gives, or from defaults when there is none, and
        // then sets one field. Fields filled by others survive; an earlier markShouldSendLogs is
        // overridden.
        ChainModeHooks hooks = previous ? previous() : ChainModeHooks{};
        hooks.markShouldSendLogs = [&app](const std::string& reason) { app.Logs().MarkShouldSendLogs(reason); };
        return hooks;
    };
    chain.playerHooks = [&app, &match, previous = chain.playerHooks] {
        // The same layering for the player's hooks: the songs that ConnectChainPlayerAudio may
        // have set through an earlier callback stay, while randomWord and buttonClickSound are
        // taken over here.
        ChainPlayerHooks hooks = previous ? previous() : ChainPlayerHooks{};
        hooks.randomWord = [&match] { return match.Words().GetRandomWord(); };
        hooks.buttonClickSound = [&app] {
            // Menu sounds are looked up per click and may be null, in which case the click is
            // silent.
            if (const MenuSounds* menu = app.Audio().Menu()) menu->ButtonClickSound();
        };
        return hooks;
    };
}

}  // namespace scrivora
