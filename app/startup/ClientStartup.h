#pragma once
// Start-up and quit of one client, over its application: the start-up state (initialised,
// the invitation from the command line, test client, shutting down), the version gate
// and its driver kept across scene loads, the scenes of the start ("Splashscreen" with
// the start-up component, the gate's first check and the splash; "ExtraDDOL"; a "Menu"
// placeholder until the menus register theirs) and the one quit routine, which the
// runtime's quit request and the root's stop both run.
//
//   ClientStartup startup(runtime, app, config);
//   runtime.Scenes().LoadScene(startup.SplashSceneName());
//   ... frames ...   // SIGTERM -> runtime.RequestQuit() -> HandleAppQuitRequest()
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/startup/StartupState.h"
#include "app/startup/VersionCheckHandler.h"
#include "platform/runtime/Event.h"

namespace scrivora {

class ClientApp;
class PingHelper;
class PingService;

namespace platform {
class Runtime;
class SceneObject;
}  // namespace platform

struct ClientStartupConfig {
    bool isTestClient = false;
    // A room code from "+connect_lobby", already checked.
    std::optional<std::string> inviteRoomCode;
    VersionCheckServices version;
    // Builds the gate's services over the application (its HTTP client); replaces `version`.
    std::function<VersionCheckServices(ClientApp&)> versionFor;
    // Phones: the content check has finished.
    std::function<bool()> contentInitialized;
    // The ping facility of the client's ping service (PingHelper); none: no ping service,
    // and the quit skips its step.
    PingService* pingFacility = nullptr;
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

    // The quit routine: runs once; every later call returns true at once.
    bool HandleAppQuitRequest();

    StartupState& State() { return state_; }
    VersionCheckHandler& Version() { return *version_; }
    // Null without a ping facility.
    PingHelper* Pings() { return pings_.get(); }

private:
    void RegisterScenes();
    void BuildSplash();

    platform::Runtime& runtime_;
    ClientApp& app_;
    ClientStartupConfig config_;
    StartupState state_;
    std::shared_ptr<VersionCheckHandler> version_;
    std::shared_ptr<PingHelper> pings_;
    platform::SceneObject* driver_ = nullptr;
    std::uint64_t quitHandler_ = 0;
    std::uint64_t onEnterMenu_ = 0;
    bool firstCheckStarted_ = false;
};

}  // namespace scrivora
