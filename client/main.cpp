// The game executable: the composition root (app/Bootstrap) builds the process's log and
// the client of the chosen profile, then the window (or headless mode), the client's
// online services (client/OnlineServices: login, lobby services) and the start scene. With --headless, or when no
// display can be opened, it runs the frame loop without drawing. It quits after --frames N frames or on SIGINT/SIGTERM,
// with exit code 0 (both, and closing the window, run the client's quit routine once); a bad command line exits with 2.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>
#include <string_view>

#include "app/Bootstrap.h"
#include "client/AccountScreensRoot.h"
#include "client/OnlineServices.h"
#include "core/GlobalVars.h"
#include "lobby/RoomCodeGenerator.h"
#include "lobby/sync/LobbyReadyMessages.h"
#include "net/client/PingService.h"
#include "platform/netio/IoService.h"
#include "drawing/factory/DrawingSortingLayers.h"
#include "net/party/MessageDispatcher.h"
#include "net/party/PartyMessageCatalog.h"
#include "net/sync/SyncMessageCatalog.h"
#include "platform/text/CaseMapping.h"
#include "platform/audio/SdlMixerBackend.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SdlWindow.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Input.h"
#include "platform/ui/TextMeasurer.h"
#include "scrivora/BuildVersion.h"

namespace {

volatile std::sig_atomic_t g_stopSignal = 0;
void OnSignal(int) { g_stopSignal = 1; }

// SCRIVORA_ASSETS, else assets/ beside or above the executable, else the source tree's.
std::string FindAssetFolder(const char* argv0) {
    if (const char* env = std::getenv("SCRIVORA_ASSETS"); env && *env) return env;
    std::error_code ec;
    auto exe = std::filesystem::weakly_canonical(std::filesystem::path(argv0), ec).parent_path();
    for (int up = 0; up < 4 && !exe.empty(); ++up, exe = exe.parent_path()) {
        if (std::filesystem::exists(exe / "assets" / "fonts" / "Latin.ttf", ec)) return (exe / "assets").string();
    }
    return std::string(SCRIVORA_SOURCE_DIR) + "/assets";
}

}  // namespace

int main(int argc, char** argv) {
    using namespace scrivora::platform;
    std::string error;
    const auto options = scrivora::ParseBootOptions(argc, argv, error, &scrivora::RoomCodeGenerator::IsValidRoomCode);
    if (!options) {
        std::fprintf(stderr, "scrivora: %s\n%s", error.c_str(), scrivora::BootUsage());
        return 2;
    }
    if (options->help) {
        std::fputs(scrivora::BootUsage(), stdout);
        return 0;
    }
    const bool headless = options->headless;
    const std::string systemLocale = CurrentLocale();  // before a language sets it
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::printf("Scrivora %s%s\n", scrivora::build::kVersionText, headless ? " (headless)" : "");
    std::fflush(stdout);

    scrivora::Bootstrap root(*options);
    Runtime& runtime = root.Runtime();
    std::unique_ptr<SdlWindow> window;
    if (!headless) {
        std::string why;
        window = SdlWindow::Open(WindowConfig{}, &why);
        if (!window) std::fprintf(stderr, "No window (%s); running headless.\n", why.c_str());
        // Sound with the window; headless runs keep the null backend (time, no sound).
        if (auto audio = SdlMixerBackend::Open()) AudioDevice::Install(std::move(audio));
    }
    const std::filesystem::path assets = FindAssetFolder(argv[0]);
    FontLibraryConfig fontConfig;
    fontConfig.fontFolder = (assets / "fonts").string();
    auto fonts = FontLibrary::Load(fontConfig);
    if (fonts) TextMeasurement::Install(std::make_shared<FontTextMeasurer>(fonts));
    SceneRenderer renderer(window ? fonts : nullptr);

    scrivora::DrawingSortingLayers::RegisterAll();  // once per process
    // Every library declares its party messages, then the dispatcher reads them, once.
    scrivora::DeclareNetPartyMessages();
    scrivora::DeclareSyncPartyMessages();
    scrivora::DeclareLobbyPartyMessages();
    scrivora::MessageDispatcher::InitTypes();
    scrivora::ClientAppConfig appConfig;
    appConfig.assetFolder = assets;
    appConfig.headless = !window;
    appConfig.systemLocale = systemLocale;
    IoService io;  // the ping service's ICMP socket
    scrivora::IcmpPingService pingFacility(io);
    scrivora::ClientStartupConfig startupConfig;
    startupConfig.pingFacility = &pingFacility;
    startupConfig.isTestClient = options->testClient;
    startupConfig.inviteRoomCode = options->inviteRoomCode;
    // The gate asks the lobby service client, which exists once the application does;
    // nothing asks before the first frame.
    scrivora::OnlineServices* online = nullptr;  // owned by the root from StartApp on
    startupConfig.versionFor = [&online](scrivora::ClientApp&) {
        scrivora::VersionCheckServices services;
        services.getVersion = [&online](std::string_view endpoint,
                                        scrivora::VersionCheckServices::VersionCallback done) {
            if (online) return online->VersionServices().getVersion(endpoint, std::move(done));
            done(std::nullopt);
        };
        services.lobbyAddressCount =
            std::max<int>(1, static_cast<int>(scrivora::OnlineSettings::FromEnvironment().lobby.addresses.size()));
        return services;
    };
    scrivora::ClientApp& app =
        root.StartApp(std::move(appConfig), std::move(startupConfig));  // after the audio backend
    scrivora::ClientStartup& startup = *root.Startup();
    auto ownedOnline = std::make_shared<scrivora::OnlineServices>(
        scrivora::OnlineDependencies{app.Http(),
                                     root.Client().Preferences(),
                                     app.TimedSteps(),
                                     pingFacility,
                                     *startup.Pings(),
                                     [&runtime] { return runtime.RealtimeSinceStartup(); },
                                     [&startup] { return startup.Version().VersionCheckInProgress(); },
                                     [&startup] { return startup.Version().ClientHasMinVersion(); },
                                     {},
                                     [&app](const std::string& event) { app.Analytics().NewDesignEvent(event); },
                                     scrivora::GlobalVars::IsMobile()},
        scrivora::OnlineSettings::FromEnvironment());
    online = ownedOnline.get();
    // Above the application: the online services, and the account screens over them (torn
    // down first). A device without an account meets the sign-up panel when login ends.
    struct AboveApp {
        std::shared_ptr<scrivora::OnlineServices> online;
        std::unique_ptr<scrivora::AccountScreensRoot> accounts;
        ~AboveApp() { accounts.reset(); }
    };
    auto above = std::make_shared<AboveApp>();
    above->online = std::move(ownedOnline);
    const char* servicesUrl = std::getenv("SCRIVORA_SERVICES_URL");
    above->accounts = std::make_unique<scrivora::AccountScreensRoot>(
        *online, app.Boxes(), app.Settings(), app.TimedSteps(),
        scrivora::AccountScreensSettings{assets.string(), {}, servicesUrl ? servicesUrl : ""});
    root.KeepAboveApp(std::move(above));
    online->Start();

    runtime.Scenes().LoadScene(scrivora::ClientStartup::SplashSceneName());

    const auto framePeriod = std::chrono::microseconds(1000000 / std::max(runtime.Config().targetFrameRate, 1));
    while (!runtime.QuitAccepted()) {
        const auto frameStart = std::chrono::steady_clock::now();
        if (options->frames && runtime.FrameCount() >= *options->frames) break;
        if (g_stopSignal) {
            runtime.RequestQuit();
            if (!runtime.QuitAccepted()) g_stopSignal = 0;  // a handler refused; keep running
        }
        if (window && !window->PumpEvents(&runtime)) break;
        if (window) Input::Main().Update(window->Input());  // the frame's input, which the drawing reads
        runtime.RunFrame();
        if (window) renderer.Render(window->Backend());
        std::this_thread::sleep_until(frameStart + framePeriod);
    }
    root.StopApp();  // the upload at quit, then the online services and the application
    online = nullptr;
    AudioDevice::Install(nullptr);
    TextMeasurement::Install(nullptr);
    return 0;  // the root tears the client down, then closes the log file
}
