#pragma once
// What the lobby's connection handler and lobby controller call above the lobby: the
// dialog boxes, the scene loads, the reconnection, the match-lifetime resets, streaming and
// analytics. The composition root fills them from the application frame; every hook left
// empty does nothing (a query reads false), so headless clients and tests run without
// screens. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "net/relay/RelayEnums.h"
#include "net/sync/CommonMessages.h"

namespace scrivora::platform {
class SceneLoadOperation;
}

namespace scrivora {

class PartyJoinContext;

// Closes a box; empty when there is none to close.
using CloseBox = std::function<void()>;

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
    std::function<std::shared_ptr<platform::SceneLoadOperation>()> loadLobbyScene;
    // The main menu's load and whether it is the active scene.
    std::function<void()> loadMainMenu;
    std::function<bool()> inMainMenu;
    // Whether the lobby scene is the active one.
    std::function<bool()> inLobbyScene;
    // The reason the menu shows after a disconnect (DisconnectInfo).
    std::function<void(DCReason)> setDisconnectReason;

    // The reconnection sequence: whether one runs, ending it, its rejoin context, and
    // whether the match scene's controller already exists.
    std::function<bool()> isReconnecting;
    std::function<void()> clearReconnectSequence;
    std::function<std::shared_ptr<PartyJoinContext>()> rejoinContext;
    std::function<bool()> matchControllerExists;

    // Resets of a lobby or match left: match-lifetime data, the cached lobby drawing, the
    // chat log and the last used lobby name.
    std::function<void()> resetMatchData;
    // The chat log alone (at every match start and every leave).
    std::function<void()> clearChatLog;
    // Streaming chats: whether one is connected, and disconnecting them all.
    std::function<bool()> streamingConnected;
    std::function<void()> disconnectStreaming;

    // An analytics design event ("Connection:KickedByHost:Lobby").
    std::function<void(const std::string&)> designEvent;

    // The start message the next match scene loads (MatchSyncController's
    // StartMessageToLoadOnStart); empty: the match state bound on this thread takes it.
    std::function<void(std::shared_ptr<CommonMessages::StartMatchMsg>)> storeStartMessage;
    // Loads the match scene named by the settings record (ModeScenes::LoadForSpec).
    std::function<void(const GameSpec&)> loadMatchScene;
    // A start in the battle-royale mode: the lobby scene's join card joins the service's
    // match (AIBattleRoyalMenuJoin.JoinMatch) and, once joined, runs `leaveLobbyNetwork`,
    // which dismantles the lobby's network side. Empty: the start is ignored with a warning.
    std::function<void(std::function<void()> leaveLobbyNetwork)> joinBattleRoyale;
};

}  // namespace scrivora
