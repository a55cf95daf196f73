// The reconnect prompts on both sides of a dropped player, per client; peers' nicks are shown
// without markup.
#include "ui/reconnect/ReconnectionUI.h"

#include <algorithm>
#include <utility>

#include "core/EnumNames.h"
#include "core/log/LogHelper.h"
#include "core/text/TalvenStringExt.h"
#include "net/party/SyncedTimerState.h"
#include "net/reconnect/ReconnectionSequence.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "ui/buttons/ProgressButton.h"
#include "ui/layout/RebuildUILayoutHelper.h"
#include "ui/timer/Timer.h"

namespace scrivora {

// ---- ReconnectionPrompts ---------------------------------------------------------------

ReconnectionUI* ReconnectionPrompts::Instance() const {
    // An unset hook counts as landscape.
    const bool portrait = usePortrait && usePortrait();
    return portrait ? Instance_Portrait : Instance_Landscape;
}

bool ReconnectionPrompts::DisconnectPromptDisplayed() const {
    const ReconnectionUI* instance = Instance();
    return instance != nullptr && instance->Showing();
}

std::vector<ReconnectionUI*> ReconnectionPrompts::All() const {
    // Landscape prompts come before portrait ones, oldest first within each layout. The result is
    // a copy, so a prompt that registers or unregisters does not disturb a caller's loop.
    std::vector<ReconnectionUI*> all = landscape_;
    all.insert(all.end(), portrait_.begin(), portrait_.end());
    return all;
}

void ReconnectionPrompts::Register(ReconnectionUI& prompt) {
    std::vector<ReconnectionUI*>& stack = prompt.isPortraitLayout ? portrait_ : landscape_;
    // A prompt registered twice keeps its one place in the stack but becomes the layout's instance
    // again.
    if (std::find(stack.begin(), stack.end(), &prompt) == stack.end()) stack.push_back(&prompt);
    (prompt.isPortraitLayout ? Instance_Portrait : Instance_Landscape) = &prompt;
}

void ReconnectionPrompts::Unregister(ReconnectionUI& prompt) {
    std::vector<ReconnectionUI*>& stack = prompt.isPortraitLayout ? portrait_ : landscape_;
    std::erase(stack, &prompt);
    ReconnectionUI*& slot = prompt.isPortraitLayout ? Instance_Portrait : Instance_Landscape;
    // Only the loss of the current instance changes the slot: with A then B registered, destroying
    // B brings A back, while destroying A leaves B in use.
    if (slot == &prompt) slot = stack.empty() ? nullptr : stack.back();
}

void ReconnectionPrompts::HostCancelWaitingForOthers() {
    LogHelper::Warn("Host has cancelled waiting for disconnected players!");
    // This only raises the event; closing the prompt and acting on the players is up to the
    // subscribers.
    OnWaitCancelledByHost.Invoke();
}

void ReconnectionPrompts::HandleTimerReset(std::int32_t resetAt) {
    if (ReconnectionUI* instance = Instance()) instance->HandleTimerReset(resetAt);
}

// ---- ReconnectionUI --------------------------------------------------------------------

ReconnectionUI::ReconnectionUI(ReconnectionPrompts& prompts, ReconnectionUIHooks hooks, bool portrait)
    : isPortraitLayout(portrait), prompts_(prompts), hooks_(std::move(hooks)) {}

// The prompts object keeps raw pointers, so a dying prompt has to take itself out. The prompts
// object must therefore outlive every prompt.
ReconnectionUI::~ReconnectionUI() { prompts_.Unregister(*this); }

void ReconnectionUI::OnCreated() {
    prompts_.Register(*this);
    ConfigurePrompt(false);
}

bool ReconnectionUI::Showing() const {
    // A dialog that is active itself but sits under a hidden parent does not count as showing.
    return PlayerDisconnectedDialog != nullptr && PlayerDisconnectedDialog->ActiveInHierarchy();
}

bool ReconnectionUI::CancelShown() const {
    // Reads the button's own flag, so it can be true while the dialog around it is hidden.
    return CancelProgressButton != nullptr && CancelProgressButton->Object().ActiveSelf();
}

bool ReconnectionUI::ResetShown() const {
    return ResetTimerButton != nullptr && ResetTimerButton->Object().ActiveSelf();
}

std::string ReconnectionUI::Smart(SmartTLKey key, const SmartArgs& args) const { return hooks_.smartText(key, args); }

void ReconnectionUI::SetCancelAction(std::function<void()> action) {
    if (CancelProgressButton == nullptr) return;
    // The old action is dropped first: UpdateOnState sets it again on each host update, and the
    // actions would otherwise pile up and run several times for one hold.
    CancelProgressButton->ThenExecute.Clear();
    if (action) CancelProgressButton->ThenExecute.Subscribe(std::move(action));
    CancelProgressButton->Object().SetActive(true);
}

void ReconnectionUI::SetResetAction(std::function<void()> action) {
    if (ResetTimerButton == nullptr) return;
    ResetTimerButton->onClick.Clear();
    // Read before the move below, after which the state of action is no longer specified. Unlike
    // the cancel button, the reset button is hidden when there is no action.
    const bool shown = static_cast<bool>(action);
    if (shown) ResetTimerButton->onClick.Subscribe(std::move(action));
    ResetTimerButton->Object().SetActive(shown);
}

void ReconnectionUI::RefreshLayout() {
    for (RebuildUILayoutHelper* helper : RefreshLayoutHelpers)
        if (helper != nullptr) helper->RefreshContentFitters();
}

void ReconnectionUI::ConfigurePrompt(bool show) {
    // Raised on every call, even when the dialog is missing or already in the wanted state, so
    // subscribers must accept repeats.
    prompts_.OnPromptStatusChange.Invoke(show);
    if (PlayerDisconnectedDialog == nullptr) return;
    PlayerDisconnectedDialog->SetActive(show);
    // An action left from the last prompt must not run from the next one.
    if (!show && CancelProgressButton != nullptr) CancelProgressButton->ThenExecute.Clear();
}

void ReconnectionUI::ShowRCPromptAndUpdateReconnectAttemptText(std::int32_t ownRCAttempts) {
    if (DisconnectText != nullptr)
        DisconnectText->SetText(Smart(SmartTLKey::TryReconnect, {{"attempt", std::to_string(ownRCAttempts)}}));
    // Each attempt stops the countdown that is running, perhaps one for other players, and starts
    // a fresh 50 s with the give-up action below.
    if (WaitReconnectTimer != nullptr) WaitReconnectTimer->Deactivate();
    SetCancelAction([this] { CancelReconnect(); });
    SetResetAction(nullptr);
    ConfigurePrompt(true);
    if (WaitReconnectTimer != nullptr)
        WaitReconnectTimer->Activate(
            kOwnReconnectSeconds, [this] { OwnReconnectTimeouted(); }, true, 0);
    RefreshLayout();
}

void ReconnectionUI::GiveUp(DCReason reason) {
    // The prompt and its countdown go first, so the timer cannot give up a second time while the
    // match or lobby is being left.
    StopTimerAndCloseWaitPrompt();
    if (hooks_.reconnection != nullptr) hooks_.reconnection->ClearReconnectSequence();
    // With the relay still connected the match is left through it; without it the way out is the
    // lobby, back to the main menu.
    if (hooks_.relayConnected()) hooks_.leaveRelayMatch(reason);
    else
        hooks_.leaveLobbyToMainMenu(reason);
}

void ReconnectionUI::CancelReconnect() {
    LogHelper::Warn("User cancelled reconnect attempt and left on purpose!");
    GiveUp(DCReason::UserCancelled);
}

void ReconnectionUI::OwnReconnectTimeouted() {
    LogHelper::Warn("We failed to reconnect in time. Going back to menu");
    GiveUp(DCReason::RegisterTimeout);
}

void ReconnectionUI::UpdateOnState(const ModeState& state) {
    // While the local player is the missing one, the prompt belongs to its own reconnect, and the
    // state of the others must not overwrite or close it.
    if (hooks_.localPlayerMissing()) return;
    if (!state.IsWaitingForReconnect()) {
        StopTimerAndCloseWaitPrompt();
        return;
    }
    // Nicks come from the peers and the prompt is rich text: their markup is dropped.
    const auto names = [&display = hooks_.displayNameOf](const std::string& id) -> std::optional<std::string> {
        // An id without a name passes through as empty; only a found name is stripped.
        std::optional<std::string> name = display(id);
        if (name) *name = TalvenStringExt::RemoveHTMLTags(*name);
        return name;
    };
    if (DisconnectText != nullptr)
        DisconnectText->SetText(
            Smart(SmartTLKey::PlayersDisconnected, {{"playerString", state.GetCurrentDisconnectedPlayers(names)}}));
    // The countdown starts only when the prompt opens. If a second player drops 20 s later, the
    // names change but the remaining 25 s run on. The end action starts empty and is set by role
    // below.
    if (!Showing()) {
        ConfigurePrompt(true);
        if (WaitReconnectTimer != nullptr) WaitReconnectTimer->Activate(RECONNECT_WAIT_TIMEOUT, nullptr, true, 0);
    }
    // The role is applied on every update, so a client that becomes host during the wait gains
    // both buttons and the end action, and one that stops being host loses them.
    if (hooks_.isHost()) {
        SetCancelAction([this] { prompts_.HostCancelWaitingForOthers(); });
        SetResetAction([this] { ResetTimerAsHost(); });
        if (WaitReconnectTimer != nullptr)
            WaitReconnectTimer->SetPostAction([this] { prompts_.HostCancelWaitingForOthers(); });
    } else {
        // Other players can only watch: no cancel, no reset, and nothing happens on this client
        // when the countdown ends.
        if (CancelProgressButton != nullptr) {
            CancelProgressButton->ThenExecute.Clear();
            CancelProgressButton->Object().SetActive(false);
        }
        SetResetAction(nullptr);
        if (WaitReconnectTimer != nullptr) WaitReconnectTimer->RemoveAction();
    }
    RefreshLayout();
}

void ReconnectionUI::HostStartWaitForOthersReconnectLocally(const ModeState& state) {
    // A field or button still selected would take the host's keys meant for the prompt.
    if (auto* events = platform::EventSystem::Current()) events->SetSelectedGameObject(nullptr);
    // Set ahead of the update, which returns early without touching the buttons when the local
    // player is marked missing.
    SetCancelAction([this] { prompts_.HostCancelWaitingForOthers(); });
    UpdateOnState(state);
}

void ReconnectionUI::ResetTimerAsHost() {
    LogHelper::Debug("Resetting timer as host");
    // The host restarts its own countdown with the full 45 s and the same end action, then tells
    // the others, whose countdowns follow through HandleTimerReset.
    if (WaitReconnectTimer != nullptr)
        WaitReconnectTimer->Activate(
            RECONNECT_WAIT_TIMEOUT, [this] { prompts_.HostCancelWaitingForOthers(); }, true, 0);
    hooks_.sendResetReconnectTimer();
}

void ReconnectionUI::HandleTimerReset(std::int32_t resetAt) {
    if (WaitReconnectTimer == nullptr) return;
    // A reset time far from now (a peer's clock, a forged message) must neither freeze
    // the countdown nor end it before it started: it counts 0 to 45 s from now.
    const std::int64_t passed = static_cast<std::int64_t>(SyncedTimerState::EpochNow()) - resetAt;
    // A reset 10 s ago gives 10, leaving 35 s; one in the future gives 0, the full 45 s; one 100 s
    // ago gives 45, which ends the wait. The difference is taken in 64 bits, so an extreme resetAt
    // cannot overflow before the clamp.
    const int alreadyPassed = static_cast<int>(std::clamp<std::int64_t>(passed, 0, RECONNECT_WAIT_TIMEOUT));
    WaitReconnectTimer->UpdateTimer(RECONNECT_WAIT_TIMEOUT, true, alreadyPassed);
}

void ReconnectionUI::StopTimerAndCloseWaitPrompt() {
    // Read before the dialog is hidden, since Showing() is false afterwards. The timer is stopped
    // only if the prompt was visible.
    const bool wasShown = Showing();
    ConfigurePrompt(false);
    if (wasShown && WaitReconnectTimer != nullptr) WaitReconnectTimer->Deactivate();
}

// ---- a plain prompt ----------------------------------------------------------------------

ReconnectionUI* BuildReconnectionPrompt(platform::SceneObject& parent, const UiKitContext& kit,
                                        ReconnectionPrompts& prompts, ReconnectionUIHooks hooks,
                                        bool isPortraitLayout) {
    platform::Runtime& runtime = parent.GetRuntime();
    auto* root =
        platform::SceneObject::Create(runtime, isPortraitLayout ? "ReconnectionPortrait" : "Reconnection", &parent);
    platform::RectTransform::Of(*root);
    auto* dialog = platform::SceneObject::Create(runtime, "ReconnectionPrompt", root);
    platform::RectTransform::Of(*dialog);
    auto* text = platform::SceneObject::Create(runtime, "Reconnection.Text", dialog);
    platform::RectTransform::Of(*text);
    auto* label = text->AddComponent<platform::Label>();
    auto* timerObject = platform::SceneObject::Create(runtime, "Reconnection.Timer", dialog);
    platform::RectTransform::Of(*timerObject);
    auto* timer = timerObject->AddComponent<Timer>();
    auto* cancel = platform::SceneObject::Create(runtime, "Reconnection.Cancel", dialog);
    platform::RectTransform::Of(*cancel);
    auto* hold = cancel->AddComponent<ProgressButton>(kit);
    auto* reset = platform::SceneObject::Create(runtime, "Reconnection.Reset", dialog);
    platform::RectTransform::Of(*reset);
    auto* resetButton = reset->AddComponent<platform::Button>();
    auto* layout = dialog->AddComponent<RebuildUILayoutHelper>();

    // The component sits on the root and not on the dialog, so hiding the dialog leaves the
    // component's own object active. The hooks are moved in and must not be used here afterwards.
    auto* prompt = root->AddComponent<ReconnectionUI>(prompts, std::move(hooks), isPortraitLayout);
    prompt->PlayerDisconnectedDialog = dialog;
    prompt->CancelProgressButton = hold;
    prompt->ResetTimerButton = resetButton;
    prompt->DisconnectText = label;
    prompt->WaitReconnectTimer = timer;
    // The helper sits on the dialog, and RefreshLayout runs it after each text or button change so
    // that the content is fitted again.
    prompt->RefreshLayoutHelpers = {layout};
    // The widgets are set only now: hide the dialog as a scene-made prompt starts.
    prompt->StopTimerAndCloseWaitPrompt();
    return prompt;
}

}  // namespace scrivora
