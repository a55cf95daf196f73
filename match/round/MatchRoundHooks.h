#pragma once
// What the round manager, the player object and the leave helper ask of the services
// outside the match framework (boxes, analytics, scenes, the lobby, the review prompt,
// reconnection, streaming, characters). The composition root fills them per client. The
// required ones (RequiredHook) are what a player cannot do without: leaving a match back to
// the lobby, its boxes, the reconnection, streaming; the optional ones say what empty means.
// Main thread only.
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
#include "platform/runtime/Callback.h"

namespace scrivora {

// Closes a box; empty when there is none to close.
using CloseMatchBox = Callback<void()>;

// The mode value passed to the leave boxes (Chain 0, Sync 1, ML 2).
enum class MatchGameMode : std::int32_t { Chain = 0, Sync = 1, ML = 2 };

struct MatchBoxHooks {
    // BoxManager.ShowWaitBox without a cancel action (the wait-for-players box).
    RequiredHook<CloseMatchBox()> showWaitBox{"MatchBoxHooks", "showWaitBox"};
    // BoxManager.ShowLeaveBox: leave and cancel buttons.
    RequiredHook<CloseMatchBox(MatchGameMode, std::function<void()> onLeave, std::function<void()> onCancel)>
        showLeaveBox{"MatchBoxHooks", "showLeaveBox"};
    // BoxManager.ShowLeaveReturnLobbyBox: the host's leave, cancel and return-to-lobby buttons.
    RequiredHook<CloseMatchBox(MatchGameMode, std::function<void()> onLeave, std::function<void()> onCancel,
                               std::function<void()> onReturnToLobby)>
        showLeaveReturnLobbyBox{"MatchBoxHooks", "showLeaveReturnLobbyBox"};
    // BoxManager.ShowPromptBox (client) / ShowConfirmLeaveBox (host): a UI text key with
    // accept and decline.
    RequiredHook<CloseMatchBox(std::string_view uiKey, std::function<void()> onAccept, std::function<void()> onDecline)>
        showPromptBox{"MatchBoxHooks", "showPromptBox"};
    RequiredHook<CloseMatchBox(std::string_view uiKey, std::function<void()> onAccept, std::function<void()> onDecline)>
        showConfirmLeaveBox{"MatchBoxHooks", "showConfirmLeaveBox"};
    // An information box with a UI text key.
    RequiredHook<void(std::string_view uiKey)> showInfoBox{"MatchBoxHooks", "showInfoBox"};
};

struct MatchRoundHooks {
    MatchBoxHooks boxes;

    // The client's analytics (none: nothing is sent); LoggingClient.LogCurrentNetworkType.
    DesignEvents* design = nullptr;
    RequiredHook<void()> logCurrentNetworkType{"MatchRoundHooks", "logCurrentNetworkType"};

    // ModeScenes: whether a scene load runs (stand-in: never), and loading the lobby.
    RequiredHook<bool()> isChangingScene{"MatchRoundHooks", "isChangingScene"};
    RequiredHook<void()> loadLobbyScene{"MatchRoundHooks", "loadLobbyScene"};

    // The lobby: the settings the lobby scene loads with (LobbyManager.SetGameSpecToLoadOnLoad),
    // the low-player override (LobbyManager.LowPlayerStartAllowed, stand-in: false),
    // "LastLobbyId" (LobbyConnectionHandler) and LeaveLobby.
    RequiredHook<void(std::shared_ptr<GameSpec>)> setGameSpecToLoadOnLoad{"MatchRoundHooks", "setGameSpecToLoadOnLoad"};
    RequiredHook<bool()> lowPlayerStartAllowed{"MatchRoundHooks", "lowPlayerStartAllowed"};
    RequiredHook<void(std::int32_t matchId)> setLastLobbyId{"MatchRoundHooks", "setLastLobbyId"};
    RequiredHook<void(bool goBackToMenu, DCReason reason)> leaveLobby{"MatchRoundHooks", "leaveLobby"};
    // The relay match id (SkiffMatch.MatchId; stand-in: 0).
    RequiredHook<std::int32_t()> relayMatchId{"MatchRoundHooks", "relayMatchId"};

    // Clearing what lives beside the match: the lobby drawing cache and the chat log.
    RequiredHook<void()> clearLobbyDrawingCache{"MatchRoundHooks", "clearLobbyDrawingCache"};
    RequiredHook<void()> clearChatLog{"MatchRoundHooks", "clearChatLog"};
    // Streaming: whether a chat is connected, its disconnection, and the host's synced flag.
    RequiredHook<bool()> streamingConnected{"MatchRoundHooks", "streamingConnected"};
    RequiredHook<void()> disconnectStreaming{"MatchRoundHooks", "disconnectStreaming"};
    RequiredHook<bool()> hostIsStreaming{"MatchRoundHooks", "hostIsStreaming"};

    // The review prompt's flag that the player quit by choice (RatingManager). Optional: phones
    // only; empty, no review prompt to tell.
    OptionalHook<void()> setManuallyDisconnected;
    OptionalHook<bool()> isPhone;

    // The reconnection sequence (ReconnectionSequence.TryStart) and its prompt
    // (ReconnectionUI): the host's wait prompt with the players awaited, its refresh, and
    // closing it (StopTimerAndCloseWaitPrompt).
    RequiredHook<void(std::int32_t matchId)> startReconnection{"MatchRoundHooks", "startReconnection"};
    RequiredHook<void(const ModeState&)> hostStartWaitForOthersReconnect{"MatchRoundHooks",
                                                                         "hostStartWaitForOthersReconnect"};
    RequiredHook<void(const ModeState&)> updateReconnectPrompt{"MatchRoundHooks", "updateReconnectPrompt"};
    RequiredHook<void()> closeReconnectPrompt{"MatchRoundHooks", "closeReconnectPrompt"};
    // The prompt as the mode routers' partner (the host's timer reset); null: none.
    IReconnectPrompt* reconnectPrompt = nullptr;
    // StreamingBridge.NotifyHostPromo: the local player became host.
    RequiredHook<void()> notifyHostPromo{"MatchRoundHooks", "notifyHostPromo"};

    // The client's match-wide counters back to their start (the drawing element ids).
    RequiredHook<void()> resetGlobals{"MatchRoundHooks", "resetGlobals"};

    // The Escape key's listener for the leave prompt (KeyEventDistributor); returns its
    // removal. Desktop players have no other key out of a match.
    RequiredHook<std::function<void()>(std::function<void()> onEscape)> addEscapeListener{"MatchRoundHooks",
                                                                                          "addEscapeListener"};

    // CharacterDictionary.SafeRetrieve(avatarId).CombinedName.
    RequiredHook<std::string(const std::string& avatarId)> characterName{"MatchRoundHooks", "characterName"};
    // Bootstrap.IsTestClient or the editor.
    RequiredHook<bool()> isTestClient{"MatchRoundHooks", "isTestClient"};
};

}  // namespace scrivora
