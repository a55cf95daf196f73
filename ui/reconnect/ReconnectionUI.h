#pragma once
// The reconnect prompt, on both sides of a dropped player. On the reconnecting client it
// counts down 50 s and offers to give up; on the host and the other players it names the
// players being waited for with a 45 s countdown, and the host may restart the wait or stop
// waiting. One instance per layout (landscape and portrait) registers with the client's
// ReconnectionPrompts, which picks the one in use.
//
// The scene supplies the dialog object and the widgets (BuildReconnectionPrompt makes a
// plain set). Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/text/SmartFormatter.h"
#include "app/text/SmartTLKey.h"
#include "core/RequiredHook.h"
#include "net/party/ModeState.h"
#include "net/relay/RelayEnums.h"
#include "net/sync/MatchRouterPartners.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"

namespace scrivora {

namespace platform {
class Button;
class Label;
class SceneObject;
}  // namespace platform

class ProgressButton;
class RebuildUILayoutHelper;
class Reconnection;
class ReconnectionUI;
class Timer;
struct UiKitContext;

// What the prompt reaches above the UI kit. Every hook is required: the prompt cannot name
// the waited-for players, tell the host from the others or give up without them
// (client/ReconnectionRoot fills them and lists them in the census).
struct ReconnectionUIHooks {
    // The text lookup's smart texts ("Smart." + key with named arguments).
    RequiredHook<std::string(SmartTLKey, const SmartArgs&)> smartText{"ReconnectionUIHooks", "smartText"};
    // The local player's relay presence is marked missing.
    RequiredHook<bool()> localPlayerMissing{"ReconnectionUIHooks", "localPlayerMissing"};
    // A match controller exists and the local player is its host.
    RequiredHook<bool()> isHost{"ReconnectionUIHooks", "isHost"};
    // The (safety-hashed) display name of a player id, for the waiting list.
    RequiredHook<std::optional<std::string>(const std::string& playerId)> displayNameOf{"ReconnectionUIHooks",
                                                                                        "displayNameOf"};
    // MatchSyncController.ResetReconnectTimer: tells the others the wait restarted.
    RequiredHook<void()> sendResetReconnectTimer{"ReconnectionUIHooks", "sendResetReconnectTimer"};
    // SkiffConnectionHandler.IsConnected; SkiffMatch.TryLeaveNetwork; LeaveLobby to the menu.
    RequiredHook<bool()> relayConnected{"ReconnectionUIHooks", "relayConnected"};
    RequiredHook<void(DCReason)> leaveRelayMatch{"ReconnectionUIHooks", "leaveRelayMatch"};
    RequiredHook<void(DCReason)> leaveLobbyToMainMenu{"ReconnectionUIHooks", "leaveLobbyToMainMenu"};
    // The client's reconnection, ended on give-up; null: none.
    Reconnection* reconnection = nullptr;
};

// The client's two prompt instances and the prompt's events (the program's statics, per
// client). It is also the router's view of the prompt.
class ReconnectionPrompts final : public IReconnectPrompt {
public:
    ReconnectionUI* Instance_Landscape = nullptr;
    ReconnectionUI* Instance_Portrait = nullptr;
    // Whether the portrait instance is the one in use (a phone held upright).
    // Optional: only a phone is held upright; a desktop always uses the landscape prompt.
    OptionalHook<bool()> usePortrait;

    platform::Event<> OnWaitCancelledByHost;
    platform::Event<bool> OnPromptStatusChange;

    ReconnectionUI* Instance() const;
    bool DisconnectPromptDisplayed() const;
    // Every live instance, oldest first (closing the prompt closes them all: one shown in
    // the previous scene must not count down on).
    std::vector<ReconnectionUI*> All() const;

    // The instances of each layout in the order they were created: the newest live one
    // is the layout's instance.
    void Register(ReconnectionUI& prompt);
    void Unregister(ReconnectionUI& prompt);

    // The host stopped waiting for the disconnected players.
    void HostCancelWaitingForOthers();

    // IReconnectPrompt
    bool IsShown() override { return DisconnectPromptDisplayed(); }
    void HandleTimerReset(std::int32_t resetAt) override;

private:
    std::vector<ReconnectionUI*> landscape_;
    std::vector<ReconnectionUI*> portrait_;
};

class ReconnectionUI final : public platform::Component {
public:
    static constexpr int kOwnReconnectSeconds = 50;
    static constexpr int RECONNECT_WAIT_TIMEOUT = 45;

    ReconnectionUI(ReconnectionPrompts& prompts, ReconnectionUIHooks hooks, bool isPortraitLayout);
    ~ReconnectionUI() override;

    // Supplied by the scene.
    platform::SceneObject* PlayerDisconnectedDialog = nullptr;
    ProgressButton* CancelProgressButton = nullptr;
    platform::Button* ResetTimerButton = nullptr;
    platform::Label* DisconnectText = nullptr;
    Timer* WaitReconnectTimer = nullptr;
    std::vector<RebuildUILayoutHelper*> RefreshLayoutHelpers;
    const bool isPortraitLayout;

    bool Showing() const;

    void ShowRCPromptAndUpdateReconnectAttemptText(std::int32_t ownRCAttempts);
    void HostStartWaitForOthersReconnectLocally(const ModeState& state);
    void UpdateOnState(const ModeState& state);
    // Restarts the wait so that it ends 45 s after resetAt (epoch seconds), clamped to
    // 0..45 s from now; the end action stays.
    void HandleTimerReset(std::int32_t resetAt);
    void StopTimerAndCloseWaitPrompt();
    void CancelReconnect();
    void OwnReconnectTimeouted();
    void ResetTimerAsHost();

    bool CancelShown() const;
    bool ResetShown() const;

protected:
    void OnCreated() override;

private:
    void GiveUp(DCReason reason);
    void ConfigurePrompt(bool show);
    void SetCancelAction(std::function<void()> action);
    void SetResetAction(std::function<void()> action);
    void RefreshLayout();
    std::string Smart(SmartTLKey key, const SmartArgs& args) const;

    ReconnectionPrompts& prompts_;
    ReconnectionUIHooks hooks_;
    platform::SubscriptionId cancelId_ = 0;
};

// A plain prompt under `parent`: the dialog "ReconnectionPrompt" with the text, the
// countdown, "Reconnection.Cancel" (hold to confirm) and "Reconnection.Reset"; hidden.
ReconnectionUI* BuildReconnectionPrompt(platform::SceneObject& parent, const UiKitContext& kit,
                                        ReconnectionPrompts& prompts, ReconnectionUIHooks hooks, bool isPortraitLayout);

}  // namespace scrivora
