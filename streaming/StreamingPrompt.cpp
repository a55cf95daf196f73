// One platform's sign-in panel in the streamer options: name, save-login toggle and the login
// buttons.
#include "streaming/StreamingPrompt.h"

#include <algorithm>

#include "app/scenes/ModeScenes.h"
#include "core/log/LogHelper.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepAwaitables.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Toggle.h"
#include "streaming/StreamingBridge.h"

namespace scrivora {

namespace {

// Drives one platform's sign-in panel and keeps both platforms' sign-ins alive behind it. Button
// presses go through the panel's virtual operations to the sign-in logic; refreshes and the end of
// an attempt come back through callbacks that look the panel up in a shared slot, so the logic can
// run with no panel shown. RefreshButtons works the buttons out afresh from the signed-in and
// connected states, so it has to run after either changes. CancelWait holds the close function of
// the open wait box between TryConnect or TryDisconnect and CloseWait.
bool Blank(const std::string& text) {
    // Empty text counts as blank too, because all_of holds on an empty range.
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

std::string PlatformName(Platform platform) {
    switch (platform) {
        case Platform::None: return "None";
        case Platform::Twitch: return "Twitch";
        case Platform::YouTube: return "YouTube";
    }
    // A value outside the named ones is logged as its number.
    return std::to_string(static_cast<std::int32_t>(platform));
}

void Show(platform::Button* button, bool shown, bool clickable = true) {
    if (button == nullptr) return;
    button->Object().SetActive(shown);
    button->SetInteractable(clickable);
}

}  // namespace

void StreamingPrompt::OnEnabled() {
    ShowCachedName();
    RefreshButtons();
    // Set without notifying, so showing the saved choice does not run HandleLoginToggleClick as if
    // the player had clicked.
    if (SaveLoginToggle != nullptr) SaveLoginToggle->SetIsOnWithoutNotify(CachedSaveLogin());
    // The status value itself is ignored, since RefreshButtons asks for the state again. LiveHub
    // is null once the sign-ins are gone, and then nothing is subscribed.
    if (StreamingBridge* hub = LiveHub())
        statusSubscription_ =
            hub->OnStreamingConnectionStatusChange().SubscribeScoped([this](bool) { RefreshButtons(); });
}

void StreamingPrompt::OnDisabled() { statusSubscription_.Reset(); }

void StreamingPrompt::OnStarted() {
    if (SaveLoginToggle != nullptr)
        SaveLoginToggle->onValueChanged.Subscribe([this](bool value) { HandleLoginToggleClick(value); });
    if (ButtonLogout != nullptr) ButtonLogout->SetOnlyListener([this] { ClearCachedLoginData(); });
    if (ButtonLogin != nullptr) ButtonLogin->SetOnlyListener([this] { StartOauthLogin(); });
    if (ButtonConnect != nullptr) ButtonConnect->SetOnlyListener([this] { TryConnect(); });
    if (ButtonDisconnect != nullptr) ButtonDisconnect->SetOnlyListener([this] { TryDisconnect(); });
}

void StreamingPrompt::ShowCachedName() {
    const std::string name = CachedName();
    if (NameText != nullptr) NameText->SetText(Blank(name) ? " - " : name);
}

// Signed out and disconnected, the panel shows login and a connect button that cannot be clicked.
// Signed in and connected, it shows disconnect and a logout that cannot be clicked, so the login
// data cannot be cleared from here under a running chat.
void StreamingPrompt::RefreshButtons() {
    const bool signedIn = IsLoggedInAndCanConnect();
    const bool connected = StreamingServiceConnected();
    Show(ButtonLogin, !signedIn);
    Show(ButtonLogout, signedIn, !connected);
    NameReadOnly = connected;
    if (SaveLoginToggle != nullptr) SaveLoginToggle->SetInteractable(!connected);
    Show(ButtonConnect, !connected, signedIn);
    Show(ButtonDisconnect, connected);
}

void StreamingPrompt::TryConnect() {
    // The connection may have come up since the buttons were last drawn; then they are only
    // brought up to date and no wait box opens.
    if (StreamingServiceConnected()) {
        RefreshButtons();
        return;
    }
    if (hooks.clickSound) hooks.clickSound();
    LogHelper::Debug("Trying to establish a connection to " + PlatformName(Type()) + " ...");
    // Any earlier box is closed before CancelWait is overwritten, or its close function would be
    // lost. The new box is stored before the attempt starts, so an attempt that ends within the
    // call still finds it to close.
    CloseWait();
    CancelWait = hooks.showWaitBox();
    ConnectStreamingService();
}

void StreamingPrompt::TryDisconnect() {
    if (!StreamingServiceConnected()) return;
    if (hooks.backSound) hooks.backSound();
    CloseWait();
    CancelWait = hooks.showWaitBox();
    StartStep(DisconnectSoon());
}

// Runs on after TryDisconnect has put up the wait box. The buttons refresh after the disconnect,
// so they read the new state.
platform::TimedStep StreamingPrompt::DisconnectSoon() {
    co_await platform::WaitSeconds(kDisconnectDelaySeconds);
    DisconnectStreamingService();
    RefreshButtons();
    CloseWait();
}

void StreamingPrompt::FinishConnectionAttempt() {
    CloseWait();
    RefreshButtons();
}

// Leaves CancelWait empty, so a second call, or one with no box open, does nothing.
void StreamingPrompt::CloseWait() {
    // Taken out first: closing may call back into the panel.
    if (auto close = std::exchange(CancelWait, nullptr)) close();
}

namespace {

// The sign-in's refreshes and the end of its connection attempts reach the slot's panel.
template <class Deps>
Deps ThroughSlot(Deps deps, const std::shared_ptr<StreamingPromptSlot>& slot) {
    // The callbacks hold the slot, not the panel, and read the pointer when called: a panel opened
    // after Init is reached, and a closed one is skipped.
    deps.refresh = [slot] {
        if (slot->panel == nullptr) return;
        slot->panel->ShowCachedName();
        slot->panel->RefreshButtons();
    };
    deps.finishConnectionAttempt = [slot] {
        if (slot->panel != nullptr) slot->panel->FinishConnectionAttempt();
    };
    return deps;
}

}  // namespace

void StreamingSignIns::Init(StreamingBridge& hub, Deps deps) {
    hub_ = &hub;
    TwitchPrompt::Deps twitch;
    twitch.preferences = deps.preferences;
    twitch.http = deps.http;
    twitch.mainThread = deps.mainThread;
    // The logic keeps this address; validationPoll_ is declared before twitch_ and so is destroyed
    // after it.
    twitch.validationPoll = &validationPoll_;
    twitch.settings = deps.twitch;
    twitch.openBrowser = deps.openBrowser;
    twitch.showInfo = deps.showInfo;
    twitch.clock = deps.clock;
    twitch_ = std::make_unique<TwitchPrompt>(hub, ThroughSlot(std::move(twitch), twitchSlot_));

    YouTubePrompt::Deps youtube;
    youtube.preferences = deps.preferences;
    youtube.http = deps.http;
    youtube.mainThread = deps.mainThread;
    youtube.settings = deps.youtube;
    youtube.tokenFile = deps.youtubeTokenFile;
    youtube.openBrowser = deps.openBrowser;
    youtube.showInfo = deps.showInfo;
    youtube.clock = deps.clock;
    youtube_ = std::make_unique<YouTubePrompt>(hub, ThroughSlot(std::move(youtube), youtubeSlot_));
    sceneSubscription_ = GetRuntime().Scenes().ActiveSceneChanged.Subscribe(
        [this](platform::Scene*, platform::Scene* active) { OnActiveSceneChanged(active); });
}

// Checks the dependencies the logic holds rather than those passed to Init, so the two callbacks
// set by ThroughSlot are covered as well. Before Init there is nothing to check.
void StreamingSignIns::ListWiring(WiringGaps& gaps) const {
    if (twitch_) {
        const TwitchPrompt::Deps& d = twitch_->Dependencies();
        gaps.Check(d.openBrowser, d.showInfo, d.refresh, d.finishConnectionAttempt);
    }
    if (youtube_) {
        const YouTubePrompt::Deps& d = youtube_->Dependencies();
        gaps.Check(d.openBrowser, d.showInfo, d.refresh, d.finishConnectionAttempt);
    }
}

void StreamingSignIns::OnActiveSceneChanged(const platform::Scene* scene) {
    if (scene == nullptr || !ModeScenes::IsMainMenuScene(scene->Name())) return;
    // With only a Twitch chat connected, the return to the main menu leaves it running.
    if (hub_ != nullptr && hub_->YouTubeConnected()) hub_->Disconnect();
}

void StreamingSignIns::OnUpdate() {
    if (twitch_) twitch_->Update();
    if (youtube_) youtube_->Update();
}

// The order matters: the streams disconnect while the logic still exists, then the slots are
// marked dead, and only then is the logic freed. A panel that outlives this object gets null from
// Current() and never touches the freed logic.
void StreamingSignIns::OnDestroyed() {
    // The handler captured this object's bare pointer, so it must not stay subscribed.
    if (sceneSubscription_) GetRuntime().Scenes().ActiveSceneChanged.Unsubscribe(*sceneSubscription_);
    sceneSubscription_.reset();
    if (twitch_ && twitch_->StreamingServiceConnected()) twitch_->DisconnectStreamingService();
    if (youtube_ && youtube_->StreamingServiceConnected()) youtube_->DisconnectStreamingService();
    twitchSlot_->signInsAlive = false;
    youtubeSlot_->signInsAlive = false;
    twitchSlot_->panel = nullptr;
    youtubeSlot_->panel = nullptr;
    twitch_.reset();
    youtube_.reset();
}

}  // namespace scrivora
