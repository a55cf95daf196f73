#pragma once
// Start-up and quit of one client, over its application: the start-up state (initialised,
// the invitation from the command line, test client, shutting down), the version gate
// and its driver kept across scene loads, the scenes of the start ("Splashscreen" with
// the start-up component, the gate's first check, the splash, its update panel and its
// content error panel; "ExtraDDOL"; a "Menu" placeholder until the menus register
// theirs), the desktop language and server region settled at the first frame, the time
// scale reset after every scene load, and the one quit routine, which the runtime's quit
// request and the root's stop both run. Steps that belong to higher subsystems (leaving
// the lobby and the relay match, stopping trace routes, the region table) are hooks in
// the config.
//
//   ClientStartup startup(runtime, app, config);
//   runtime.Scenes().LoadScene(startup.SplashSceneName());
//   ... frames ...   // SIGTERM -> runtime.RequestQuit() -> HandleAppQuitRequest()
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/RequiredHook.h"
#include "app/startup/AssetBundleManager.h"
#include "app/startup/SplashScreenErrorMessage.h"
#include "app/startup/StartupState.h"
#include "app/startup/TalvenSplashScreen.h"
#include "app/startup/VersionCheckHandler.h"
#include "app/text/Language.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneManager.h"

namespace scrivora {

class ClientApp;
class PingHelper;
class PingService;

namespace platform {
class Label;
class Runtime;
class SceneObject;
}  // namespace platform

// The quit routine's steps that higher subsystems fill, run in this order once. Required:
// the composed client always has a lobby connection, a relay client and the trace-routes.
struct StartupQuitHooks {
    // The lobby connection's LeaveLobby without going back to the menu, reason UserCancelled.
    RequiredHook<void()> leaveLobby{"StartupQuitHooks", "leaveLobby"};
    // The relay match's TryLeaveNetwork, reason UserCancelled.
    RequiredHook<void()> leaveRelayMatch{"StartupQuitHooks", "leaveRelayMatch"};
    // Stops every running trace-route test (after the log upload).
    RequiredHook<void()> stopTraceRoutes{"StartupQuitHooks", "stopTraceRoutes"};
};

struct ClientStartupConfig {
    bool isTestClient = false;
    // A room code from "+connect_lobby", already checked.
    std::optional<std::string> inviteRoomCode;
    VersionCheckServices version;
    // Builds the gate's services over the application (its HTTP client); replaces `version`.
    // Optional: tests and tools hand `version` ready made instead.
    OptionalHook<VersionCheckServices(ClientApp&)> versionFor;
    // Optional: only phones run the content check; none: it has finished.
    OptionalHook<bool()> contentInitialized;
    // The ping facility of the client's ping service (PingHelper); none: no ping service,
    // and the quit skips its step.
    PingService* pingFacility = nullptr;
    // The preferred server region for a UI language, by its enumeration name ("EMEA");
    // none: no preferred region is stored (the setting keeps its default).
    RequiredHook<std::string(Language)> serverRegionForLanguage{"ClientStartupConfig", "serverRegionForLanguage"};
    // Phones: the system's storage permissions, for the content check's access request;
    // none: nothing is missing.
    StoragePermissions* storagePermissions = nullptr;
    // Phones: the content check's SkipCharacterDownload (the error panel's skip button).
    // Optional: a phone-only step, and with `content` the check's own skip replaces it.
    OptionalHook<void()> skipCharacterDownload;
    // The platform's downloadable content: with one, the splash runs the content check
    // (AssetBundleStartup) and the splash waits for it on phones, in place of
    // `contentInitialized` and `skipCharacterDownload`.
    ContentService* content = nullptr;
    // Optional: one frame of the content's running downloads; only the local stand-in needs
    // one (a platform's downloads run on their own).
    OptionalHook<void()> contentFrame;
    // Optional, a phone-only step: a first run's language picker; none: the language start-up
    // settled stays.
    OptionalHook<void(std::function<void()> done)> chooseLanguage;
    // The quit steps of subsystems above the application; an empty one is skipped, as for
    // a client that has no lobby connection, relay match or trace-route test.
    StartupQuitHooks quit;
};

class ClientStartup {
public:
    static constexpr const char* kSplashScene = "Splashscreen";
    static constexpr const char* kExtraScene = "ExtraDDOL";
    static constexpr const char* kMenuScene = "Menu";
    static constexpr const char* kMenuPlaceholderText =
        "Main menu placeholder: the menus register the real menu scene here.";

    ClientStartup(platform::Runtime& runtime, ClientApp& app, ClientStartupConfig config);
    ~ClientStartup();
    ClientStartup(const ClientStartup&) = delete;
    ClientStartup& operator=(const ClientStartup&) = delete;

    // "Splashscreen", "Splashscreen_M" on phones.
    static std::string SplashSceneName();

    // The required seams of the start-up's configuration and of its content check's panels,
    // for the client's census.
    void ListWiring(WiringGaps& gaps) const;

    // The quit routine: runs once; every later call returns true at once.
    bool HandleAppQuitRequest();

    // Desktop, at the start-up component's first frame: the stored UI language, or English
    // with LanguageNeedRefresh when none is stored; then the preferred server region.
    void SettleDesktopLanguage();
    // Stores the region of the stored UI language (else English) under
    // "serverRegionLimiterNew" unless a region is stored already. The phone language
    // picker calls it too, once a language is set.
    void SetServerRegionForInitialisation();
    // After every scene load: the game's time runs at normal speed again.
    void CheckSceneTimescale();

    // Phones: the content check's panels on the current splash (its error panel, access
    // request and report); calls after the splash is gone do nothing. The rest of the
    // check's panels are the root's.
    AssetBundleUi ContentCheckUi() const;

    StartupState& State() { return state_; }
    VersionCheckHandler& Version() { return *version_; }
    // Null without a ping facility.
    PingHelper* Pings() { return pings_.get(); }

private:
    void RegisterScenes();
    void BuildSplash();
    void BuildUpdatePanel(platform::SceneObject& root, TalvenSplashScreen* splash);
    void BuildErrorPanel(platform::SceneObject& root, platform::SceneObject& startupPanel, TalvenSplashScreen* splash);
    void BuildContentCheck(platform::SceneObject& root, TalvenSplashScreen* splash);
    // The content check's confirm panel (its skip button and text) and downloading panel
    // (its size and speed texts).
    struct ContentPanels {
        platform::Handle<platform::SceneObject> confirm, skip, downloading;
        platform::Handle<platform::Label> description, size, speed;
    };
    void ConnectContentPanels(AssetBundleUi& ui, const ContentPanels& panels) const;

    platform::Runtime& runtime_;
    ClientApp& app_;
    ClientStartupConfig config_;
    StartupState state_;
    std::shared_ptr<VersionCheckHandler> version_;
    std::shared_ptr<PingHelper> pings_;
    platform::SceneObject* driver_ = nullptr;
    platform::Handle<TalvenSplashScreen> splash_;
    platform::Handle<SplashScreenErrorMessage> errors_;
    std::shared_ptr<AssetBundleManager> content_;  // with config_.content
    std::uint64_t quitHandler_ = 0;
    std::uint64_t onEnterMenu_ = 0;
    platform::Event<platform::Scene&, platform::LoadSceneMode>::Scoped timescaleAfterLoad_;
    bool firstCheckStarted_ = false;
};

}  // namespace scrivora
