#pragma once
// What the lobby's connection handler and lobby controller call above the lobby: the
// dialog boxes, the scene loads, the reconnection, the match-lifetime resets, streaming and
// analytics. The composition root fills them from the application frame; a required hook
// left empty logs its gap once and does nothing (a query reads false). Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/DesignEvents.h"
#include "core/RequiredHook.h"
#include "net/relay/RelayEnums.h"
#include "net/sync/CommonMessages.h"
#include "platform/runtime/Callback.h"

namespace scrivora::platform {
class SceneLoadOperation;
}

namespace scrivora {

class PartyJoinContext;

// Closes a box; empty when there is none to close.
using CloseBox = Callback<void()>;

// The boxes, all of low priority. Texts are UI keys ("InvalidRoomCode"), looked up by the
// implementation. The defaults show nothing.
class ILobbyDialogs {
public:
    virtual ~ILobbyDialogs() = default;
    // forced: shown even when a box with the same text is already open.
    virtual void ShowInfoBox(std::string_view /*uiKey*/, bool /*forced*/) {}
    // A smart text with its named arguments.
    virtual void ShowSmartInfoBox(std::string_view /*smartKey*/, const std::map<std::string, std::string>& /*args*/) {}
    // A wait box; with onCancel it has a cancel button that calls it.
    virtual CloseBox ShowWaitBox(std::function<void()> /*onCancel*/) { return {}; }
    // A prompt; onAccept runs when the player confirms.
    virtual CloseBox ShowPromptBox(std::string_view /*uiKey*/, std::function<void()> /*onAccept*/) { return {}; }
};

struct LobbyFlowHooks {
    // The lobby scene's asynchronous load (ModeScenes::LoadLobbyAsync).
    RequiredHook<std::shared_ptr<platform::SceneLoadOperation>()> loadLobbyScene{"LobbyFlowHooks", "loadLobbyScene"};
    // The main menu's load and whether it is the active scene.
    RequiredHook<void()> loadMainMenu{"LobbyFlowHooks", "loadMainMenu"};
    RequiredHook<bool()> inMainMenu{"LobbyFlowHooks", "inMainMenu"};
    // Whether the lobby scene is the active one.
    RequiredHook<bool()> inLobbyScene{"LobbyFlowHooks", "inLobbyScene"};
    // The reason the menu shows after a disconnect (DisconnectInfo).
    RequiredHook<void(DCReason)> setDisconnectReason{"LobbyFlowHooks", "setDisconnectReason"};

    // The reconnection sequence: whether one runs, ending it, its rejoin context, and
    // whether the match scene's controller already exists.
    RequiredHook<bool()> isReconnecting{"LobbyFlowHooks", "isReconnecting"};
    RequiredHook<void()> clearReconnectSequence{"LobbyFlowHooks", "clearReconnectSequence"};
    RequiredHook<std::shared_ptr<PartyJoinContext>()> rejoinContext{"LobbyFlowHooks", "rejoinContext"};
    RequiredHook<bool()> matchControllerExists{"LobbyFlowHooks", "matchControllerExists"};

    // Resets of a lobby or match left: match-lifetime data, the cached lobby drawing, the
    // chat log and the last used lobby name.
    RequiredHook<void()> resetMatchData{"LobbyFlowHooks", "resetMatchData"};
    // The chat log alone (at every match start and every leave).
    RequiredHook<void()> clearChatLog{"LobbyFlowHooks", "clearChatLog"};
    // Optional: a streaming chat exists only once the player links one; empty: none.
    OptionalHook<bool()> streamingConnected;
    OptionalHook<void()> disconnectStreaming;

    // The client's analytics ("Connection:KickedByHost:Lobby"); none: nothing is sent.
    DesignEvents* design = nullptr;

    // Optional: the start message the next match scene loads (the client's
    // ClientMatchState); empty: a lobby without match scenes keeps none.
    OptionalHook<void(std::shared_ptr<CommonMessages::StartMatchMsg>)> storeStartMessage;
    // Loads the match scene named by the settings record (ModeScenes::LoadForSpec).
    RequiredHook<void(const GameSpec&)> loadMatchScene{"LobbyFlowHooks", "loadMatchScene"};
    // Optional: the battle-royale service may not be configured on this machine. A start in
    // that mode: the lobby scene's join card joins the service's match
    // (AIBattleRoyalMenuJoin.JoinMatch) and, once joined, runs `leaveLobbyNetwork`, which
    // dismantles the lobby's network side. Empty: the start is ignored with a warning.
    OptionalHook<void(std::function<void()> leaveLobbyNetwork)> joinBattleRoyale;
};

}  // namespace scrivora
