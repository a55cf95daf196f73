// Starts the process: reads the command line, sets up what the process has once (the runtime's log
// sink, the process log) and then builds the client.
#include "app/Bootstrap.h"

#include <charconv>
#include <cstring>
#include <stdexcept>

#include "app/ClientProfile.h"
#include "core/log/LogHelper.h"
#include "core/log/TalvenFileLogger.h"
#include "core/log/TalvenFileLoggerCompanion.h"
#include "platform/runtime/AppFolders.h"
#include "platform/runtime/RuntimeLog.h"

namespace scrivora {

// Walks the arguments once, skipping the program name in argv[0]. A switch that takes a value
// advances i past it, so the value is not read again as a switch. The first bad argument ends the
// parse and discards the options gathered so far; error is written only then.
std::optional<BootOptions> ParseBootOptions(int argc, const char* const* argv, std::string& error,
                                            RoomCodeRule isValidRoomCode) {
    BootOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--wiring-report") {
            options.wiringReport = true;
            // The report implies headless, and since no switch turns headless off again, the order
            // of the arguments does not matter.
            options.headless = true;
        } else if (arg == "--test-client") {
            options.testClient = true;
        } else if (arg == "+connect_lobby") {
            if (!hasValue) continue;  // nothing to join
            // The code is consumed before it is checked, so a refused one is skipped instead of
            // being reported as an unknown argument. An earlier accepted code then stays in place.
            const std::string code = argv[++i];
            if (isValidRoomCode && isValidRoomCode(code)) options.inviteRoomCode = code;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--profile") {
            if (!hasValue || !ClientProfile::IsValidName(argv[i + 1])) {
                error = "--profile needs a name of 1 to 32 letters, digits, '-' or '_'";
                return std::nullopt;
            }
            options.profile = argv[++i];
        } else if (arg == "--input-script" || arg == "--screenshots") {
            if (!hasValue || *argv[i + 1] == '\0') {
                error = std::string(arg) + (arg == "--screenshots" ? " needs a folder" : " needs a file");
                return std::nullopt;
            }
            (arg == "--screenshots" ? options.screenshots : options.inputScript) = argv[++i];
        } else if (arg == "--frames") {
            std::int64_t frames = -1;
            const char* text = hasValue ? argv[i + 1] : "";
            const char* end = text + std::strlen(text);
            const auto [rest, code] = std::from_chars(text, end, frames);
            // from_chars has to use up the whole text: "12x" parses as 12 but leaves rest at the
            // x, so it is refused. "0" and "-5" parse fully and fail the range check, while an
            // empty text or a number too large for 64 bits sets code.
            if (!hasValue || code != std::errc() || rest != end || frames < 1) {
                error = "--frames needs a whole number of at least 1";
                return std::nullopt;
            }
            options.frames = frames;
            ++i;
        } else {
            error = "unknown argument '" + std::string(arg) + "'";
            return std::nullopt;
        }
    }
    return options;
}

const char* BootUsage() {
    return "usage: scrivora [--profile NAME] [--headless] [--frames N] [--test-client] [--input-script FILE]\n"
           "                [--screenshots DIR] [+connect_lobby CODE]\n"
           "  --profile NAME  keep this player's files in $XDG_DATA_HOME/scrivora/profiles/NAME\n"
           "  --headless      run without a window or sound\n"
           "  --frames N      quit after N frames\n"
           "  --test-client   a test or bot client: no log upload at quit\n"
           "  --wiring-report print the required seams that are not connected; exit 1 when any\n"
           "  --input-script FILE  play these input steps (wait, click, drag, type, key, shot, pause);\n"
           "                  a step that fails ends the run with exit code 3\n"
           "  --screenshots DIR  write the window to DIR/NN-PHASE.png at each new step of a match\n"
           "  +connect_lobby CODE  join the lobby of this room code once ready\n"
           "SIGINT or SIGTERM quits cleanly (exit code 0).\n";
}

ProcessLog::ProcessLog(platform::Runtime& runtime, const std::filesystem::path& folder) {
    // The sink is set before the log file is opened, so runtime messages from that point already
    // pass through LogHelper. The lambda captures nothing and so does not depend on this object's
    // lifetime.
    platform::RuntimeLog::SetSink([](platform::RuntimeLogLevel level, std::string_view text) {
        switch (level) {
            case platform::RuntimeLogLevel::Debug: LogHelper::Debug(text); break;
            case platform::RuntimeLogLevel::Warning: LogHelper::Warn(text); break;
            case platform::RuntimeLogLevel::Error: LogHelper::Error(text); break;
        }
    });
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);  // a failure shows when the file is opened
    // A failure here is not fatal: construction continues, and the warning goes out through
    // LogHelper.
    if (!TalvenFileLogger::Init(folder, "Player", "log")) {
        LogHelper::Warn("Log file could not be opened; logging to the console only");
    }
    BindLoggingToRuntime(runtime);
}

ProcessLog::~ProcessLog() {
    // The runtime is detached first, so its messages no longer go to LogHelper by this sink when
    // the file logger is disabled.
    platform::RuntimeLog::SetSink({});
    TalvenFileLogger::Disable();
}

std::filesystem::path Bootstrap::FolderFor(const BootOptions& options) {
    const std::filesystem::path appData = platform::AppFolders::AppDataFolder();
    if (options.profile.empty()) return appData;
    // Falls back to the default folder when no folder comes back for the name. ParseBootOptions
    // refuses invalid names itself, but BootOptions can also be filled in directly.
    return ClientProfile::FolderFor(appData, options.profile).value_or(appData);
}

namespace {

// Returns its argument so that the process-wide setting can be made inside the constructor's
// initialiser list, ahead of the members that follow folder_.
std::filesystem::path UseAsAppDataFolder(std::filesystem::path folder) {
    platform::AppFolders::SetAppDataFolder(folder);
    return folder;
}

ClientContextConfig ClientConfig(const BootOptions& options, const std::filesystem::path& folder) {
    ClientContextConfig config;
    config.name = options.profile;
    config.appDataFolder = folder;
    return config;
}

}  // namespace

// Members are built in the order the class declares them: folder_, runtime_, log_, client_. Keep
// that order, because log_ needs both the runtime and the folder, and client_ comes after it so
// that its construction can already be logged.
Bootstrap::Bootstrap(const BootOptions& options)
    : folder_(UseAsAppDataFolder(FolderFor(options))),
      log_(runtime_, folder_),
      client_(ClientConfig(options, folder_)) {
    LogHelper::Debug("Client started in " + folder_.string());
}

// The destructor body runs before any member is destroyed, so the quit routine still has the
// runtime, the log and the client to work with.
Bootstrap::~Bootstrap() { StopApp(); }

ClientApp& Bootstrap::StartApp(ClientAppConfig config, ClientStartupConfig startup) {
    // Checked before anything is built, so a refused second call leaves the running application
    // untouched. StopApp clears app_, after which this check passes again.
    if (app_) throw std::logic_error("Bootstrap::StartApp: the application runs already");
    app_ = std::make_unique<ClientApp>(runtime_, client_, std::move(config));
    startup_ = std::make_unique<ClientStartup>(runtime_, *app_, std::move(startup));
    return *app_;
}

void Bootstrap::StopApp() {
    // Makes a repeated call harmless, such as an explicit StopApp followed by the destructor's.
    if (!app_) return;
    startup_->HandleAppQuitRequest();  // nothing more when the runtime's quit ran it
    // Released from the top down: startup_ was built on a reference to *app_, so app_ has to go
    // last.
    aboveApp_.reset();
    startup_.reset();
    app_.reset();
}

}  // namespace scrivora
