// The game executable: the composition root (app/Bootstrap with client/ClientComposition)
// builds the process's log and the client of the chosen profile, then the window (or
// headless mode), the client's match context, online services (login, lobby services) and
// lobby flow, and the start scene. With --headless, or when no display can be opened, it
// runs the frame loop without drawing. It quits after --frames N frames or on SIGINT or
// SIGTERM with exit code 0 (both, and closing the window, run the client's quit routine
// once); a bad command line exits with 2. The test switches --input-script and
// --screenshots are client/TestSwitches; a failed script step exits with 3.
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
#include "client/ClientComposition.h"
#include "app/startup/FrameLoop.h"
#include "client/TestSwitches.h"
#include "client/WiringCensus.h"
#include "core/GlobalVars.h"
#include "lobby/RoomCodeGenerator.h"
#include "net/client/PingService.h"
#include "platform/netio/IoService.h"
#include "drawing/factory/DrawingSortingLayers.h"
#include "net/party/MessageDispatcher.h"
#include "platform/text/CaseMapping.h"
#include "platform/audio/SdlMixerBackend.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SdlDisplaySettings.h"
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

    const std::filesystem::path assets = FindAssetFolder(argv[0]);
    scrivora::DrawingSortingLayers::RegisterAll();  // once per process
    // Every library declares its party messages, then the dispatcher reads them, once.
    scrivora::DeclareAllPartyMessages();
    scrivora::MessageDispatcher::InitTypes();
    // Before the root: what it builds above the application goes first, and the match
    // context stays bound until the client is gone.
    scrivora::ClientComposition composition(assets);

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
    FontLibraryConfig fontConfig;
    fontConfig.fontFolder = (assets / "fonts").string();
    auto fonts = FontLibrary::Load(fontConfig);
    if (fonts) TextMeasurement::Install(std::make_shared<FontTextMeasurer>(fonts));
    SceneRenderer renderer(window ? fonts : nullptr);

    scrivora::ClientAppConfig appConfig;
    appConfig.assetFolder = assets;
    appConfig.headless = !window;
    appConfig.systemLocale = systemLocale;
    IoService io;  // the ping service's ICMP socket and the relay client's UDP sockets
    scrivora::IcmpPingService pingFacility(io);
    scrivora::ClientStartupConfig startupConfig;
    startupConfig.pingFacility = &pingFacility;
    startupConfig.isTestClient = options->testClient;
    startupConfig.inviteRoomCode = options->inviteRoomCode;
    std::unique_ptr<SdlDisplaySettings> display;
    if (window) display = std::make_unique<SdlDisplaySettings>(*window, runtime);
    composition.SetDisplaySettings(display.get());
    composition.PrepareStartup(startupConfig, root.Client());
    root.StartApp(std::move(appConfig), std::move(startupConfig));  // after the audio backend
    composition.Build(root, pingFacility, std::make_shared<scrivora::SystemTransportRuntime>(io),
                      scrivora::OnlineSettings::FromEnvironment(), options->inviteRoomCode);
    if (options->wiringReport) {
        const std::vector<std::string> gaps = scrivora::client::WiringCensus(composition);
        for (const std::string& gap : gaps) std::printf("%s\n", gap.c_str());
        std::fflush(stdout);
        root.StopApp();
        AudioDevice::Install(nullptr);
        TextMeasurement::Install(nullptr);
        return gaps.empty() ? 0 : 1;
    }

    // --input-script and --screenshots; a script that cannot be read ends the run at once.
    std::unique_ptr<scrivora::TestSwitches> switches =
        scrivora::TestSwitches::Make(*options, runtime, composition.Match(), fonts, error);
    if (!switches && !error.empty()) {
        std::fprintf(stderr, "scrivora: %s\n", error.c_str());
        root.StopApp();
        AudioDevice::Install(nullptr);
        TextMeasurement::Install(nullptr);
        return 2;
    }

    runtime.Scenes().LoadScene(scrivora::ClientStartup::SplashSceneName());

    // The start-up applies "mfps" to the loop's pacing; the menu may change it.
    scrivora::FrameLoop loop(runtime, window ? &renderer : nullptr, window ? &window->Backend() : nullptr);
    loop.beforeFrame = [&] {
        if (options->frames && runtime.FrameCount() >= *options->frames) return false;
        if (g_stopSignal) {
            runtime.RequestQuit();
            if (!runtime.QuitAccepted()) g_stopSignal = 0;  // a handler refused; keep running
        }
        if (window && !window->PumpEvents(&runtime)) return false;
        // The frame's input, which the drawing reads: a script's in place of the window's.
        const bool scripted = switches && switches->BeforeFrame(window ? &window->Input() : nullptr);
        if (window && !scripted) Input::Main().Update(window->Input());
        return true;
    };
    if (switches) {
        loop.afterFrame = [&] {
            switches->AfterFrame(window ? &renderer : nullptr, window ? &window->Backend() : nullptr);
            return !switches->ExitCode();
        };
    }
    loop.Run();
    const int exitCode = switches && switches->ExitCode() ? *switches->ExitCode() : 0;
    switches.reset();  // before the match context it listens to
    root.StopApp();    // the quit routine, then the online services and the application
    AudioDevice::Install(nullptr);
    TextMeasurement::Install(nullptr);
    return exitCode;  // the root tears the client down, then closes the log file
}
