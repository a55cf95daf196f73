// Connects the reconnection sequence to this client: access checks against the last relay, its
// services, and the host giving up on missing players.
#include "client/ReconnectionRoot.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "app/ClientApp.h"
#include "client/LobbyFlow.h"
#include "core/GlobalVars.h"
#include "cosmetics/badges/BadgeSelectorState.h"
#include "core/log/LogHelper.h"
#include "lobby/connect/LobbyConnectionHandler.h"
#include "lobby/connect/PartyJoinContext.h"
#include "lobby/state/LobbyManager.h"
#include "match/MatchContext.h"
#include "match/round/RoundManager.h"
#include "net/sync/CommonMessages.h"
#include "net/sync/MatchSyncController.h"
#include "platform/runtime/SceneObject.h"
#include "ui/reconnect/ForceSocketDisconnect.h"

namespace scrivora {
namespace {

// Reads the running controller afresh at each call and keeps no copy, since controllers come and
// go with matches. The result may be null, so callers test it: commands are then dropped and
// queries return a neutral answer.
MatchSyncController* Controller(MatchContext& match) { return match.ClientMatch().running; }

}  // namespace

// The sequence's view of this client.
class ReconnectionRoot::Services final : public ReconnectionServices {
public:
    // Takes a reference to the root's own d_, so the root must have filled d_ before it builds
    // this object.
    explicit Services(ReconnectionRoot& root) : root_(root), d_(root.d_) {}

    // A missing checker, as before Install or once its object is destroyed, counts as not
    // connected.
    bool NetworkConnected() override {
        NetworkAccessChecker* checker = root_.Checker();
        return checker != nullptr && checker->IsConnected();
    }
    bool RelayConnected() override { return d_.lobby.Match().Handler().IsConnected(); }
    void LeaveRelayMatch(DCReason reason) override { d_.lobby.Match().TryLeaveNetwork(reason); }

    bool InMainMenu() override { return d_.app.Scenes().IsInMainMenuScene(); }
    std::string ActiveSceneName() override { return d_.app.Scenes().CurrentSceneName(); }
    bool IsInP2PGameScene() override { return d_.app.Scenes().IsInP2PGameScene(); }
    bool IsInMatchScene() override { return d_.app.Scenes().IsInMatchScene(); }
    std::string ModeSceneName(const GameSpec& spec) override { return spec.SceneName(); }
    std::string LobbySceneName() override { return GlobalVars::SCENE_ACTIVE_PLATFORM_LOBBY(); }
    void LoadForSpec(const GameSpec& spec) override { d_.app.Scenes().LoadForSpec(spec); }
    void LoadLobbyScene() override { d_.app.Scenes().LoadLobby(); }

    // The context asks for no join of its own and only carries the callback, which must be set
    // before the handler receives it. The last argument lets the handler fall back to leaving the
    // lobby with DCReason::System.
    void RejoinLastLobby(std::int32_t matchId, std::function<void()> joined) override {
        auto context = PartyJoinContext::DontJoinAnything();
        context->JoinedCallback = std::move(joined);
        LobbyConnectionHandler& handler = d_.lobby.Handler();
        handler.RejoinLastLobby(matchId, context, [&handler] { handler.LeaveLobby(true, DCReason::System); });
    }
    void CloseLobbyWaitBox() override { d_.lobby.Handler().CloseWaitBox(); }
    void LeaveLobbyToMainMenu(DCReason reason) override { d_.lobby.Handler().LeaveLobby(true, reason); }

    void PauseLocallyForReconnect() override {
        d_.match.Pause().SetPauseLocally(true, false, PauseReason::Reconnect, false, false);
    }
    void EndPause() override { d_.match.Pause().HandleLeavingGame(); }
    void MarkLocalPlayerDisconnected() override { d_.match.Round().isDisconnected = true; }
    // Returns a copy, so changing the result does not change the round. The sequence has to write
    // its edited set back through SetOpenTasks, which replaces the whole set.
    std::set<RestorationTasks> OpenTasks() override { return d_.match.Round().restorationTasks; }
    void SetOpenTasks(const std::set<RestorationTasks>& tasks) override { d_.match.Round().restorationTasks = tasks; }
    // Null when there is no start message, or when the message holds no spec.
    std::shared_ptr<GameSpec> StartMessageSpec() override {
        const auto& start = d_.match.ClientMatch().startMessageToLoadOnStart;
        return start ? start->Spec : nullptr;
    }
    // Sends the complete list of current players rather than a difference, so the ids are
    // collected anew at each call.
    void UpdateRegisteredUsers() override {
        std::vector<std::string> ids;
        for (const SkiffPresence& presence : d_.lobby.Match().CurrentAllPlayers())
            ids.push_back(presence.PlayfabUserId);
        d_.lobby.Colours().UpdateRegisteredUsers(ids);
    }
    void MaybeRequestWordlist(const GameSpec& spec) override {
        d_.match.Words().MaybeRequestWordlist(spec.WordListAssetId);
    }
    bool MatchControllerExists() override { return Controller(d_.match) != nullptr; }
    // The spec is shared with the controller, not copied. Without a controller it is dropped,
    // which MatchControllerExists lets the sequence check first.
    void SetControllerSpec(std::shared_ptr<GameSpec> spec) override {
        if (MatchSyncController* controller = Controller(d_.match)) controller->GameSpec = std::move(spec);
    }
    std::shared_ptr<GameSpec> ControllerSpec() override {
        MatchSyncController* controller = Controller(d_.match);
        return controller ? controller->GameSpec : nullptr;
    }
    // The word "none" stands in for a missing host, so the text is never empty for that reason.
    std::string HostPresenceText() override {
        const auto host = d_.lobby.Match().GetHostPresence();
        return host ? host->ToStringShort() : std::string("none");
    }
    void RequestGameSpec() override {
        if (MatchSyncController* controller = Controller(d_.match)) controller->RequestGameSpec();
    }
    void RequestDrawingContainerLookupSync(bool includeOwn) override {
        if (MatchSyncController* controller = Controller(d_.match))
            controller->RequestDrawingContainerLookupSync(includeOwn);
    }
    void RequestGameChainSync() override {
        if (MatchSyncController* controller = Controller(d_.match)) controller->RequestGameChainSync();
    }
    void AskForReintegration() override {
        if (MatchSyncController* controller = Controller(d_.match)) controller->AskForReintegration();
    }
    // Sends the host the character and the badge as they stand in the preferences, in two separate
    // messages. With no controller there is nobody to send through, so it returns before reading
    // either.
    void SendCharacterAndBadge() override {
        MatchSyncController* controller = Controller(d_.match);
        if (controller == nullptr) return;
        auto character = std::make_shared<CommonMessages::SelectedCharacterMsg>();
        character->CharacterId = LobbyManager::LastUsedCharacterId(d_.preferences);
        controller->SendToHost(character);
        auto badge = std::make_shared<CommonMessages::BadgeChangeMsg>();
        badge->Badge = BadgeSelectorState::ReadSelectedBadge(d_.preferences);
        controller->SendToHost(badge);
    }

    // Only the current instance shows the attempt count, while closing and the shown test below
    // cover all registered instances.
    void ShowRCPromptAndUpdateReconnectAttemptText(std::int32_t attempts) override {
        if (ReconnectionUI* prompt = root_.prompts_.Instance())
            prompt->ShowRCPromptAndUpdateReconnectAttemptText(attempts);
    }
    bool ReconnectPromptShown() override { return root_.AnyPromptShown(); }
    void StopTimerAndCloseWaitPrompt() override { root_.ClosePrompts(); }

private:
    ReconnectionRoot& root_;
    ReconnectionRootDependencies& d_;
};

// d_ holds references, so copying the dependencies copies no service; everything they refer to
// must outlive this root.
ReconnectionRoot::ReconnectionRoot(ReconnectionRootDependencies dependencies)
    : d_(dependencies), checkerRelays_(dependencies.preferences) {
    // The services come first because the sequence is constructed with a reference to them.
    services_ = std::make_unique<Services>(*this);
    reconnection_ = std::make_unique<Reconnection>(d_.runtime, *services_);
}

// Works from the outside in: first the round's hooks, which capture this root, then the sequence,
// then the scene objects. Clearing the hooks first keeps the round from calling into a root that
// is half torn down.
ReconnectionRoot::~ReconnectionRoot() {
    MatchRoundHooks& round = d_.match.Round().hooks;
    round.startReconnection = {};
    round.hostStartWaitForOthersReconnect = {};
    round.updateReconnectPrompt = {};
    round.closeReconnectPrompt = {};
    // This hook is a plain pointer to prompts_, a member, so it has to be cleared before the
    // members go.
    round.reconnectPrompt = nullptr;
    // Reset by hand while the services and prompts it works with still exist.
    reconnection_.reset();
    // The handles give null for prompts that already went with their scene, so only the survivors
    // are destroyed here.
    for (const auto& scenePrompt : scenePrompts_)
        if (platform::SceneObject* prompt = scenePrompt.Get()) platform::SceneObject::DestroyImmediate(prompt);
    if (platform::SceneObject* prompt = promptRoot_.Get()) platform::SceneObject::DestroyImmediate(prompt);
    // Unbound before the checker is destroyed, so the relay match is not left holding a pointer to
    // it.
    if (checker_ != nullptr) d_.lobby.Match().BindAccessChecker(nullptr);
    if (platform::SceneObject* checker = checkerObject_.Get()) platform::SceneObject::DestroyImmediate(checker);
}

// Creates the checker, fills the round's and the lobby handler's hooks, then builds the kept
// prompt. Run it once: a second call would create a second checker and prompt object and overwrite
// the handles through which the destructor removes the first ones.
void ReconnectionRoot::Install() {
    // The checker pings the relay last connected to; the facility is the application's.
    std::shared_ptr<PingService> pings(std::shared_ptr<PingService>(), &d_.pings);
    LobbyFlow& lobby = d_.lobby;
    auto* object = platform::SceneObject::Create(d_.runtime, "NetworkAccessChecker");
    // The checker has to go on working while scenes change, so its object is exempt from scene
    // unloading.
    object->KeepAcrossSceneLoads();
    checkerObject_ = object;
    // `pings` shares ownership with an empty pointer, so it points at the application's service
    // but never deletes it. The lambda reads the last relay at each call, so a change of relay
    // needs no rebinding; before the first connection it gives an empty address.
    checker_ = object->AddComponent<NetworkAccessChecker>(pings, checkerRelays_, [&lobby] {
        const auto& relay = lobby.Handler().LastConnectedRelayServer;
        return relay ? relay->Ip : std::string();
    });
    lobby.Match().BindAccessChecker(checker_);

    MatchRoundHooks& round = d_.match.Round().hooks;
    round.startReconnection = [this](std::int32_t matchId) { reconnection_->TryStart(matchId); };
    // The prompt is looked up at call time, because the current instance changes with the scene;
    // with no instance the call does nothing.
    round.hostStartWaitForOthersReconnect = [this](const ModeState& state) {
        if (ReconnectionUI* prompt = prompts_.Instance()) prompt->HostStartWaitForOthersReconnectLocally(state);
    };
    round.updateReconnectPrompt = [this](const ModeState& state) {
        if (ReconnectionUI* prompt = prompts_.Instance()) prompt->UpdateOnState(state);
    };
    // The round receives the registry and not one prompt, so it also reaches instances registered
    // later.
    round.reconnectPrompt = &prompts_;
    round.closeReconnectPrompt = [this] { ClosePrompts(); };

    // The host stopped waiting: its reconnect controller gives up on the missing players.
    prompts_.OnWaitCancelledByHost.Subscribe([this] {
        // The round manager may be gone by the time the host cancels, and then there is nothing
        // left to cancel.
        if (RoundManager* manager = d_.match.Round().activeRoundManager)
            manager->Reconnects().CancelWaitingForReconnectsOnHost();
    });

    LobbyFlowHooks& hooks = lobby.Handler().Hooks();
    // Only records the reason. The box itself appears when ShowDisconnectReason runs for the main
    // menu.
    hooks.setDisconnectReason = [this](DCReason reason) { notice_.RequestInfoBoxOnMainMenu(reason); };
    hooks.isReconnecting = [this] { return reconnection_->IsReconnecting(); };
    hooks.clearReconnectSequence = [this] { reconnection_->ClearReconnectSequence(); };
    // Makes a new context for each rejoin, carrying the sequence's own callback so that a rejoin
    // started by the lobby handler continues the same sequence.
    hooks.rejoinContext = [this] {
        auto context = PartyJoinContext::DontJoinAnything();
        context->JoinedCallback = reconnection_->RejoinJoinedCallback();
        return context;
    };
    hooks.matchControllerExists = [&match = d_.match] { return Controller(match) != nullptr; };

    auto* promptRoot = platform::SceneObject::Create(d_.runtime, "ReconnectionPrompts");
    promptRoot->KeepAcrossSceneLoads();
    promptRoot_ = promptRoot;
    // PromptHooks copies the sequence's pointer, so the sequence must exist by now; the
    // constructor has seen to that.
    BuildReconnectionPrompt(*promptRoot, d_.kit, prompts_, PromptHooks(), false);
}

ReconnectionUI* ReconnectionRoot::BuildScenePrompt(platform::SceneObject& parent) {
    // Drops the handles of prompts whose scenes are gone, so the list does not grow with each
    // match.
    std::erase_if(scenePrompts_, [](const auto& prompt) { return prompt.Get() == nullptr; });
    ReconnectionUI* prompt = BuildReconnectionPrompt(parent, d_.kit, prompts_, PromptHooks(), false);
    scenePrompts_.emplace_back(&prompt->Object());
    if (DebugDisconnectPanelWanted()) {
        ForceSocketDisconnectHooks hooks;
        // The checker is null here if Install has not run.
        hooks.checker = Checker();
        hooks.reconnection = reconnection_.get();
        hooks.leaveRelayMatch = [&lobby = d_.lobby](DCReason reason) { lobby.Match().TryLeaveNetwork(reason); };
        // The panel is recorded like a prompt, so the destructor removes it too if its scene
        // outlives this root.
        scenePrompts_.emplace_back(&BuildForceSocketDisconnect(parent, std::move(hooks), true)->Object());
    }
    return prompt;
}

bool DebugDisconnectPanelWanted(const std::function<const char*(const char*)>& lookup) {
    const char* value = lookup ? lookup("SCRIVORA_DEBUG_DISCONNECT") : std::getenv("SCRIVORA_DEBUG_DISCONNECT");
    // Only the exact text "1" switches the panel on: an unset variable, "true" or "01" all give
    // false.
    return value != nullptr && std::string_view(value) == "1";
}

// Closes the other instances only where they are showing, then the current one last and without
// that test, so its timer is stopped even when it is not visible.
void ReconnectionRoot::ClosePrompts() {
    ReconnectionUI* current = prompts_.Instance();
    for (ReconnectionUI* prompt : prompts_.All())
        if (prompt != current && prompt->Showing()) prompt->StopTimerAndCloseWaitPrompt();
    if (current != nullptr) current->StopTimerAndCloseWaitPrompt();
}

// False when no prompt is registered.
bool ReconnectionRoot::AnyPromptShown() const {
    const auto all = prompts_.All();
    return std::any_of(all.begin(), all.end(), [](const ReconnectionUI* prompt) { return prompt->Showing(); });
}

void ReconnectionRoot::SetPreferredRelay(const RelayServer& relay) {
    checkerRelays_.SetPreferredRelayForNewGame(relay.ToRelayClientRecord());
}

void ReconnectionRoot::ShowDisconnectReason() {
    ClientApp& app = d_.app;
    // The notice passes a bare key, and the prefix is added here. The key is turned into a
    // std::string first, since a string_view can't be joined to a literal with plus.
    notice_.CheckReasonAndTryShow([&app](std::string_view key) {
        app.Boxes().ShowInfoBox(app.Loc().GetLoc("UIKey." + std::string(key)), false, std::nullopt,
                                MsgPriority::LowPriority);
    });
}

// Checks a fresh set from PromptHooks, the same function that supplies the real prompts, so a hook
// added there is reported only if it is also listed here.
void ReconnectionRoot::ListWiring(WiringGaps& gaps) {
    const ReconnectionUIHooks hooks = PromptHooks();
    gaps.Check(hooks.smartText, hooks.localPlayerMissing, hooks.isHost, hooks.displayNameOf,
               hooks.sendResetReconnectTimer, hooks.relayConnected, hooks.leaveRelayMatch, hooks.leaveLobbyToMainMenu);
}

// The lambdas capture the app, lobby and match rather than this root, and look up players and the
// controller when called. Prompts can therefore be built before a match runs.
ReconnectionUIHooks ReconnectionRoot::PromptHooks() {
    ReconnectionUIHooks hooks;
    ClientApp& app = d_.app;
    LobbyFlow& lobby = d_.lobby;
    hooks.smartText = [&app](SmartTLKey key, const SmartArgs& args) { return app.Loc().GetLoc(key, args); };
    // No local player counts as not missing.
    hooks.localPlayerMissing = [&lobby] {
        const auto& local = lobby.Match().LocalPlayer();
        return local && local->IsMissing;
    };
    hooks.isHost = [&match = d_.match] {
        MatchSyncController* controller = Controller(match);
        return controller != nullptr && controller->IsHost();
    };
    // An empty result means that no player with this id is known, which is different from a player
    // with an empty name.
    hooks.displayNameOf = [&lobby](const std::string& id) -> std::optional<std::string> {
        const auto presence = lobby.Match().PresenceFromId(id);
        return presence ? std::optional<std::string>(presence->Username) : std::nullopt;
    };
    hooks.sendResetReconnectTimer = [&match = d_.match] {
        if (MatchSyncController* controller = Controller(match)) controller->ResetReconnectTimer();
    };
    hooks.relayConnected = [&lobby] { return lobby.Match().Handler().IsConnected(); };
    hooks.leaveRelayMatch = [&lobby](DCReason reason) { lobby.Match().TryLeaveNetwork(reason); };
    hooks.leaveLobbyToMainMenu = [&lobby](DCReason reason) { lobby.Handler().LeaveLobby(true, reason); };
    // A plain pointer to the sequence this root owns; the prompts must not use it after the root
    // is gone.
    hooks.reconnection = reconnection_.get();
    return hooks;
}

}  // namespace scrivora
