#pragma once
// One headless client's way into lobbies for the end-to-end tests, as the game wires it:
// the lobby services against the local services, the lobby connection handler on an object
// kept across scenes, the host's heartbeat, and the lobby scene ("Lobby") whose controller
// runs with the empty screen. A "Menu" scene is what leaving loads; the match scenes are
// the lobby's stand-in. Boxes, design events, start messages and countdown lines are
// recorded for the tests.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/services/RuntimeGameClock.h"
#include "lobby/LobbyServices.h"
#include "lobby/connect/LobbyConnectionHandler.h"
#include "lobby/state/LobbyManager.h"
#include "lobby/state/MatchStandInScene.h"
#include "lobby/sync/LobbyHeartbeat.h"
#include "lobby/sync/LobbyPartyContext.h"
#include "platform/web/HttpClient.h"
#include "app/startup/PingHelper.h"
#include "testsupport/account/PlayerLogin.h"
#include "testsupport/core/SharedInterfaceFakes.h"
#include "testsupport/net/HeadlessClient.h"

namespace scrivora::e2e {

// The boxes a client opened, in order.
struct RecordedDialogs final : ILobbyDialogs {
    std::vector<std::string> infos;  // UI keys; a forced one ends in "!"
    int waitBoxesOpen = 0;
    std::function<void()> cancel;  // the cancel button of the open wait box
    std::vector<std::string> prompts;
    std::function<void()> accept;  // the open prompt's confirm

    void ShowInfoBox(std::string_view key, bool forced) override {
        infos.push_back(std::string(key) + (forced ? "!" : ""));
    }
    void ShowSmartInfoBox(std::string_view key, const std::map<std::string, std::string>&) override {
        infos.emplace_back(key);
    }
    CloseBox ShowWaitBox(std::function<void()> onCancel) override {
        ++waitBoxesOpen;
        cancel = std::move(onCancel);
        return [this] {
            --waitBoxesOpen;
            cancel = {};
        };
    }
    CloseBox ShowPromptBox(std::string_view key, std::function<void()> onAccept) override {
        prompts.emplace_back(key);
        accept = std::move(onAccept);
        return [this] { accept = {}; };
    }
};

struct CountdownChat final : ILobbyChat {
    std::vector<std::string> countdown;
    void ReceiveSystemChat(const LobbySystemLine& line) override {
        if (line.textKey == "UIGameStartingIn") countdown.push_back(line.argument);
    }
};

class LobbyFlowPeer {
public:
    LobbyFlowPeer(testsupport::HeadlessClient& client, const std::string& servicesBaseUrl, int hostPlayerLimit = 8);
    ~LobbyFlowPeer();

    testsupport::HeadlessClient& client;
    platform::HttpClient http;
    RuntimeGameClock gameClock{client.runtime};
    RecordedDialogs dialogs;
    CountdownChat chat;
    LobbyPartyContext party;
    std::unique_ptr<testsupport::PlayerLogin> login;  // the lobby service's session ticket
    std::unique_ptr<PingService> pingService;
    std::unique_ptr<PingHelper> pings;
    std::unique_ptr<LobbyServices> services;
    LobbyConnectionHandler* handler = nullptr;
    std::unique_ptr<LobbyHeartbeat> heartbeat;

    std::vector<std::string> designEvents;
    testsupport::RecordingDesignEvents designSink{designEvents};
    std::vector<std::shared_ptr<CommonMessages::StartMatchMsg>> startMessages;
    std::vector<std::string> matchScenes;
    int menuLoads = 0;
    int leaves = 0;      // runs of the leave operation
    int chatClears = 0;  // the chat log emptied (a match start or a leave)
    int hostPlayerLimit;
    bool debugKeysHeld = false;  // M, K and J held on this client
    // The lobby canvas's router partner, and what else the test builds with each lobby scene.
    ILobbyCanvasLink* canvas = nullptr;
    std::function<void(platform::Scene&)> onLobbyScene;
    // Builders that replace the headless lobby scene and the empty menu (the lobby screen,
    // the menu stand-in); read whenever the scene loads.
    std::function<void(platform::Scene&)> buildLobby;
    std::function<void(platform::Scene&)> buildMenu;
    // A start in the battle-royale mode (LobbyFlowHooks::joinBattleRoyale); empty: ignored.
    std::function<void(std::function<void()>)> joinBattleRoyale;
    // The host's trust check of joiners (LobbyManagerHooks::joinerTrustRank); empty: none.
    std::function<void(const std::string&, std::function<void(std::optional<int>)>)> joinerTrustRank;

    // The lobby scene's controller while the lobby is the active scene.
    LobbyManager* Lobby() const;
    LobbySyncController* Sync() const { return Lobby() ? Lobby()->SyncController() : nullptr; }
    std::shared_ptr<GameSpecPlayer> Entry(const std::string& id) const {
        return Sync() ? Sync()->GetPlayerFromGameSpec(id) : nullptr;
    }
    std::string ActiveScene() const;
    // The match stand-in while its scene is the active one.
    MatchStandIn* StandIn() const;
    bool Ready() const { return login->LoggedIn().value_or(false) && services->relays.HasRelaysCached(); }

private:
    platform::Component* owner_ = nullptr;
};

}  // namespace scrivora::e2e
