#pragma once
// What the round manager, the player object and the leave helper ask of the services
// outside the match framework (boxes, analytics, scenes, the lobby, the review prompt,
// reconnection, streaming, characters). The composition root fills them per client. The
// required ones (RequiredHook) are what a player cannot do without: leaving a match back to
// the lobby, its info box, the reconnection; every other hook left empty does nothing and
// every query answers its stand-in value, so headless peers and tests run without screens. Main thread only.
#include "core/DesignEvents.h"
#include "core/RequiredHook.h"
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "net/party/GameSpecRecord.h"
#include "net/party/ModeState.h"
#include "net/relay/RelayEnums.h"
#include "net/sync/MatchRouterPartners.h"

namespace scrivora {

// Closes a box; empty when there is none to close.
using CloseMatchBox = std::function<void()>;

// The mode value passed to the leave boxes (Chain 0, Sync 1, ML 2).
enum class MatchGameMode : std::int32_t { Chain = 0, Sync = 1, ML = 2 };

struct MatchBoxHooks {
    // BoxManager.ShowWaitBox without a cancel action (the wait-for-players box).
    std::function<CloseMatchBox()> showWaitBox;
    // BoxManager.ShowLeaveBox: leave and cancel buttons.
    std::function<CloseMatchBox(MatchGameMode, std::function<void()> onLeave, std::function<void()> onCancel)>
        showLeaveBox;
    // BoxManager.ShowLeaveReturnLobbyBox: the host's leave, cancel and return-to-lobby buttons.
    std::function<CloseMatchBox(MatchGameMode, std::function<void()> onLeave, std::function<void()> onCancel,
                                std::function<void()> onReturnToLobby)>
        showLeaveReturnLobbyBox;
    // BoxManager.ShowPromptBox (client) / ShowConfirmLeaveBox (host): a UI text key with
    // accept and decline.
    std::function<CloseMatchBox(std::string_view uiKey, std::function<void()> onAccept,
                                std::function<void()> onDecline)>
        showPromptBox;
    std::function<CloseMatchBox(std::string_view uiKey, std::function<void()> onAccept,
                                std::function<void()> onDecline)>
        showConfirmLeaveBox;
    // An information box with a UI text key.
    RequiredHook<void(std::string_view uiKey)> showInfoBox{"MatchBoxHooks", "showInfoBox"};
};

struct MatchRoundHooks {
    MatchBoxHooks boxes;

    // The client's analytics (none: nothing is sent); LoggingClient.LogCurrentNetworkType.
    DesignEvents* design = nullptr;
    std::function<void()> logCurrentNetworkType;

    // ModeScenes: whether a scene load runs (stand-in: never), and loading the lobby.
    std::function<bool()> isChangingScene;
    RequiredHook<void()> loadLobbyScene{"MatchRoundHooks", "loadLobbyScene"};

    // The lobby: the settings the lobby scene loads with (LobbyManager.SetGameSpecToLoadOnLoad),
    // the low-player override (LobbyManager.LowPlayerStartAllowed, stand-in: false),
    // "LastLobbyId" (LobbyConnectionHandler) and LeaveLobby.
    RequiredHook<void(std::shared_ptr<GameSpec>)> setGameSpecToLoadOnLoad{"MatchRoundHooks", "setGameSpecToLoadOnLoad"};
    std::function<bool()> lowPlayerStartAllowed;
    std::function<void(std::int32_t matchId)> setLastLobbyId;
    std::function<void(bool goBackToMenu, DCReason reason)> leaveLobby;
    // The relay match id (SkiffMatch.MatchId; stand-in: 0).
    std::function<std::int32_t()> relayMatchId;

    // Clearing what lives beside the match: the lobby drawing cache and the chat log.
    std::function<void()> clearLobbyDrawingCache;
    std::function<void()> clearChatLog;
    // Streaming (stand-in: no stream).
    std::function<bool()> streamingConnected;
    std::function<void()> disconnectStreaming;
    std::function<bool()> hostIsStreaming;

    // The review prompt's flag that the player quit by choice (RatingManager, phones).
    std::function<void()> setManuallyDisconnected;
    std::function<bool()> isPhone;

    // The reconnection sequence (ReconnectionSequence.TryStart) and its prompt
    // (ReconnectionUI): the host's wait prompt with the players awaited, its refresh, and
    // closing it (StopTimerAndCloseWaitPrompt).
    RequiredHook<void(std::int32_t matchId)> startReconnection{"MatchRoundHooks", "startReconnection"};
    std::function<void(const ModeState&)> hostStartWaitForOthersReconnect;
    std::function<void(const ModeState&)> updateReconnectPrompt;
    std::function<void()> closeReconnectPrompt;
    // The prompt as the mode routers' partner (the host's timer reset); null: none.
    IReconnectPrompt* reconnectPrompt = nullptr;
    // StreamingBridge.NotifyHostPromo: the local player became host.
    std::function<void()> notifyHostPromo;

    // GlobalVars.Reset.
    std::function<void()> resetGlobals;

    // The Escape key's listener for the leave prompt (KeyEventDistributor); returns its
    // removal. Desktop players have no other key out of a match.
    RequiredHook<std::function<void()>(std::function<void()> onEscape)> addEscapeListener{"MatchRoundHooks",
                                                                                          "addEscapeListener"};

    // CharacterDictionary.SafeRetrieve(avatarId).CombinedName (stand-in: the default character).
    std::function<std::string(const std::string& avatarId)> characterName;
    // Bootstrap.IsTestClient or the editor (stand-in: false).
    std::function<bool()> isTestClient;
};

}  // namespace scrivora
