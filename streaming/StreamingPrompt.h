#pragma once
// The sign-in panel of one streaming platform in the streamer options: the signed-in name,
// the save-login toggle and the login, logout, connect and disconnect buttons, shown and
// clickable by the sign-in and connection state. The platform panels below fill the
// virtual operations from their sign-in logic (TwitchPrompt, YouTubePrompt, kept by
// StreamingSignIns); the composition root fills Hooks (sounds, the wait box). Main thread
// only.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/RequiredHook.h"
#include "core/GameClock.h"
#include "net/sync/SyncEnums.h"
#include "platform/runtime/Callback.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/TimedStep.h"
#include "streaming/TwitchPrompt.h"
#include "streaming/YouTubePrompt.h"

namespace scrivora {

namespace platform {
class Button;
class Label;
class Scene;
class Toggle;
}  // namespace platform

class StreamingPrompt : public platform::Component {
public:
    // Scene-bound parts; any may be absent.
    platform::Label* NameText = nullptr;  // the signed-in name, " - " when there is none
    platform::Toggle* SaveLoginToggle = nullptr;
    platform::Button* ButtonLogin = nullptr;
    platform::Button* ButtonLogout = nullptr;
    platform::Button* ButtonConnect = nullptr;
    platform::Button* ButtonDisconnect = nullptr;
    // The name label, the toggle and its label are read-only while connected.
    bool NameReadOnly = false;
    // Closes the wait box shown during a connect or disconnect.
    Callback<void()> CancelWait;

    struct Hooks {
        // Optional: a client without interface sounds (the streaming root fills them when
        // it has them) connects silently.
        OptionalHook<void()> clickSound;
        OptionalHook<void()> backSound;
        // Shows the low-priority wait box without a cancel button; returns its close.
        // Required: the box keeps the player from pressing twice while a sign-in runs.
        RequiredHook<std::function<void()>()> showWaitBox{"StreamingPrompt::Hooks", "showWaitBox"};
    };
    Hooks hooks;

    static constexpr double kDisconnectDelaySeconds = 0.05;

    virtual void ConnectStreamingService() = 0;
    virtual void DisconnectStreamingService() = 0;
    virtual bool IsLoggedInAndCanConnect() const = 0;
    virtual void HandleLoginToggleClick(bool value) = 0;
    virtual void ClearCachedLoginData() = 0;
    virtual void StartOauthLogin() = 0;
    virtual Platform Type() const = 0;
    virtual bool StreamingServiceConnected() const = 0;
    virtual std::string CachedName() const = 0;
    virtual bool CachedSaveLogin() const = 0;
    // The hub of the sign-in shown; none once the sign-ins went.
    virtual StreamingBridge* LiveHub() const = 0;

    // The shown name: CachedName, or " - " when it is empty or blank.
    void ShowCachedName();
    void RefreshButtons();
    // The connect button: the wait box, then the platform's connection attempt.
    void TryConnect();
    // The disconnect button: the wait box, and 0.05 s later the disconnect.
    void TryDisconnect();
    // The end of a connection attempt: the wait box closes (once), the buttons refresh.
    void FinishConnectionAttempt();

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnStarted() override;

private:
    platform::TimedStep DisconnectSoon();
    void CloseWait();

    platform::Event<bool>::Scoped statusSubscription_;
};

// Where a platform's sign-in reaches the panel shown at the moment (none while the options
// window is closed): its refreshes and the end of a connection attempt go there.
struct StreamingPromptSlot {
    StreamingPrompt* panel = nullptr;
    bool signInsAlive = true;  // false once the sign-ins went: a panel left over does nothing
};

// The panel of one platform over its sign-in and chat connection (TwitchPrompt or
// YouTubePrompt), which outlive it.
template <class Logic, Platform kPlatform>
class StreamingPromptOver final : public StreamingPrompt {
public:
    // Shows `logic` and takes the slot; a client that is signed out runs the saved-login
    // check. Once, right after the panel is added.
    void Bind(Logic& logic, std::shared_ptr<StreamingPromptSlot> slot) {
        logic_ = &logic;
        slot_ = std::move(slot);
        slot_->panel = this;
        if (!logic.IsLoggedInAndCanConnect() && !logic.StreamingServiceConnected()) logic.CheckSavedLogin();
    }

    void ConnectStreamingService() override {
        if (auto* logic = Current()) logic->ConnectStreamingService();
    }
    void DisconnectStreamingService() override {
        if (auto* logic = Current()) logic->DisconnectStreamingService();
    }
    bool IsLoggedInAndCanConnect() const override { return Current() && Current()->IsLoggedInAndCanConnect(); }
    void HandleLoginToggleClick(bool value) override {
        if (auto* logic = Current()) logic->HandleLoginToggleClick(value);
    }
    void ClearCachedLoginData() override {
        if (auto* logic = Current()) logic->ClearCachedLoginData();
    }
    void StartOauthLogin() override {
        if (auto* logic = Current()) logic->StartOauthLogin();
    }
    Platform Type() const override { return kPlatform; }
    bool StreamingServiceConnected() const override { return Current() && Current()->StreamingServiceConnected(); }
    std::string CachedName() const override { return Current() ? Current()->CachedName() : std::string(); }
    bool CachedSaveLogin() const override { return Current() && Current()->CachedSaveLogin(); }
    StreamingBridge* LiveHub() const override { return Current() ? &Current()->Hub() : nullptr; }

    // A panel destroyed without ever being active (its page never shown) gets no
    // OnDestroyed: it still lets go of the slot, which outlives it.
    ~StreamingPromptOver() override {
        if (slot_ && slot_->panel == this) slot_->panel = nullptr;
    }

protected:
    // A running sign-in stops with the panel.
    void OnDestroyed() override {
        if (!slot_ || slot_->panel != this) return;
        slot_->panel = nullptr;
        if (auto* logic = Current()) logic->StopSignIn();
    }

private:
    Logic* Current() const { return slot_ && slot_->signInsAlive ? logic_ : nullptr; }
    Logic* logic_ = nullptr;
    std::shared_ptr<StreamingPromptSlot> slot_;
};

using TwitchStreamingPrompt = StreamingPromptOver<TwitchPrompt, Platform::Twitch>;
using YouTubeStreamingPrompt = StreamingPromptOver<YouTubePrompt, Platform::YouTube>;

// Both platforms' sign-ins and chat connections for the whole client, on an object kept
// across scenes: a connected chat keeps being polled and its token re-checked while the
// options window is closed. Once a frame it runs their polls. Returning to the main menu
// while a YouTube chat is connected disconnects every chat. When it goes, the hub's streams
// are disconnected first (they use its token-check relay).
class StreamingSignIns : public platform::Component {
public:
    struct Deps {
        platform::KeyValueStore* preferences = nullptr;  // the 0600 preference file
        platform::HttpClient* http = nullptr;
        platform::MainThreadQueue* mainThread = nullptr;
        TwitchSettings twitch;
        YouTubeSettings youtube;
        std::filesystem::path youtubeTokenFile;
        // Required, both: a sign-in opens the platform's page in the browser and tells the
        // player how it went in an information box (the streaming root fills them).
        RequiredHook<bool(const std::string& url)> openBrowser{"StreamingSignIns::Deps", "openBrowser"};
        RequiredHook<void(TranslateKey)> showInfo{"StreamingSignIns::Deps", "showInfo"};
        const GameClock* clock = nullptr;  // the main thread's clock
    };
    // `hub`: the client's hub, which outlives the sign-ins.
    void Init(StreamingBridge& hub, Deps deps);
    // The required hooks it was given, for the census.
    void ListWiring(WiringGaps& gaps) const;

    TwitchPrompt& Twitch() { return *twitch_; }
    YouTubePrompt& YouTube() { return *youtube_; }
    const std::shared_ptr<StreamingPromptSlot>& TwitchSlot() const { return twitchSlot_; }
    const std::shared_ptr<StreamingPromptSlot>& YouTubeSlot() const { return youtubeSlot_; }

protected:
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    void OnActiveSceneChanged(const platform::Scene* scene);

    StreamingBridge* hub_ = nullptr;
    std::optional<platform::SubscriptionId> sceneSubscription_;
    TwitchValidationPoll validationPoll_;
    std::shared_ptr<StreamingPromptSlot> twitchSlot_ = std::make_shared<StreamingPromptSlot>();
    std::shared_ptr<StreamingPromptSlot> youtubeSlot_ = std::make_shared<StreamingPromptSlot>();
    std::unique_ptr<TwitchPrompt> twitch_;
    std::unique_ptr<YouTubePrompt> youtube_;
};

}  // namespace scrivora
