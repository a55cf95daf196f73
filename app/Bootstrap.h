#pragma once
// The composition root of the executable. It builds, in order, what the process has once
// (the runtime's log sink into LogHelper, the log file "Player.log") and then the one
// client the executable runs, in its profile's folder; once the audio backend is installed
// StartApp builds that client's application (app/ClientApp). It tears them down in
// reverse: the application first, after the automatic log upload at quit, then the client,
// so the log file closes last, after everything has logged its goodbye. The window, fonts
// and audio device are the executable's main's (app/main.cpp), also once per process.
//
// Tests and bots that run several clients build ClientContexts themselves and share the
// process's log.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/ClientApp.h"
#include "app/ClientContext.h"
#include "app/startup/ClientStartup.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"  // completes the runtime's members

namespace scrivora {

struct BootOptions {
    std::string profile;                 // empty: the default profile (no --profile)
    bool headless = false;               // no window, no sound
    std::optional<std::int64_t> frames;  // quit after this many frames; none: until asked
    bool help = false;
    bool testClient = false;                    // --test-client: tests and bots, no upload at quit
    std::optional<std::string> inviteRoomCode;  // "+connect_lobby CODE" with a code the rule accepts
    // Test switches, off when empty: the steps the scripted input plays
    // (app/testswitches/InputScript.h) and the folder of the screenshots of each new step.
    std::string inputScript;
    std::string screenshots;
    // --wiring-report: build the client headless, print the required seams that are not
    // connected and exit (0 when there is none, else 1).
    bool wiringReport = false;
};

// The command line: --profile NAME, --headless, --frames N, --test-client, --help, --wiring-report,
// --input-script FILE, --screenshots DIR and
// "+connect_lobby CODE" (the invitation a link starts the game with; a code that
// `isValidRoomCode`, the lobby's room-code rule, refuses is ignored, as is a
// "+connect_lobby" without a code or without a rule; a later valid one wins). Nothing,
// with the reason in `error`, for an unknown switch, a missing value or a bad profile name.
using RoomCodeRule = bool (*)(std::string_view code);
std::optional<BootOptions> ParseBootOptions(int argc, const char* const* argv, std::string& error,
                                            RoomCodeRule isValidRoomCode = nullptr);
const char* BootUsage();

// Per process: the runtime's log lines go to LogHelper and every line to the log file
// "Player.log" in the folder (rotated to "Player_prev.log" at start), with its per-frame
// header and pause handling. The destructor closes the file and gives logging back to
// the console.
class ProcessLog {
public:
    ProcessLog(platform::Runtime& runtime, const std::filesystem::path& folder);
    ~ProcessLog();
    ProcessLog(const ProcessLog&) = delete;
    ProcessLog& operator=(const ProcessLog&) = delete;
};

class Bootstrap {
public:
    // The profile's folder becomes the process's app data folder too, so every file of
    // this run (log, preferences, exports) lands in it.
    explicit Bootstrap(const BootOptions& options);
    ~Bootstrap();
    Bootstrap(const Bootstrap&) = delete;
    Bootstrap& operator=(const Bootstrap&) = delete;

    // "$XDG_DATA_HOME/scrivora" or "$XDG_DATA_HOME/scrivora/profiles/NAME".
    static std::filesystem::path FolderFor(const BootOptions& options);

    const std::filesystem::path& Folder() const { return folder_; }
    platform::Runtime& Runtime() { return runtime_; }
    ClientContext& Client() { return client_; }

    // Builds the client's application and its start-up (the scenes of the start, the
    // version gate, the quit routine); call once, after the audio backend is installed.
    ClientApp& StartApp(ClientAppConfig config, ClientStartupConfig startup = {});
    // Runs the quit routine (once: the upload at quit, unless a test client) and tears the
    // application down; nothing when it is not running. The destructor calls it too.
    void StopApp();
    ClientApp* App() { return app_.get(); }
    // Hands over what the layers above the application build for this client (the root in
    // client/): kept until StopApp, which destroys it after the quit routine and before
    // the application it uses.
    void KeepAboveApp(std::shared_ptr<void> aboveApp) { aboveApp_ = std::move(aboveApp); }
    ClientStartup* Startup() { return startup_.get(); }

private:
    const std::filesystem::path folder_;
    platform::Runtime runtime_;
    ProcessLog log_;
    ClientContext client_;
    std::unique_ptr<ClientApp> app_;
    std::unique_ptr<ClientStartup> startup_;
    std::shared_ptr<void> aboveApp_;
};

}  // namespace scrivora
