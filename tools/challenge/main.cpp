// scrivora-challenge-server: the local connectivity test server. Runs until SIGINT or
// SIGTERM.
//   scrivora-challenge-server [--bind ADDRESS] [--port PORT] [--challenges N]
#include <charconv>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/log/LogHelper.h"
#include "net/LogHelperLogger.h"
#include "platform/netio/IoService.h"
#include "tools/challenge/ChallengeServer.h"
#include "tools/common/StopSignals.h"

using namespace scrivora;

namespace {

constexpr std::string_view kUsage =
    "usage: scrivora-challenge-server [--bind ADDRESS] [--port PORT] [--challenges N]\n"
    "  --bind ADDRESS   IPv4 address to listen on (default 127.0.0.1)\n"
    "  --port PORT      UDP port (default 0: chosen by the system, printed at start)\n"
    "  --challenges N   challenges per test, 1 to 64 (default 2)\n";

bool ParseInt(std::string_view text, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

int main(int argc, char** argv) {
    ChallengeServerConfig config;
    const std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help") {
            std::cout << kUsage;
            return 0;
        }
        if (i + 1 >= args.size()) {
            std::cerr << "scrivora-challenge-server: " << arg << " needs a value\n" << kUsage;
            return 2;
        }
        const std::string& value = args[++i];
        int number = 0;
        if (arg == "--bind") {
            config.bindAddress = value;
        } else if (arg == "--port" && ParseInt(value, number) && number >= 0 && number <= 65535) {
            config.port = static_cast<std::uint16_t>(number);
        } else if (arg == "--challenges" && ParseInt(value, number)) {
            config.challengesPerTest = number;
        } else {
            std::cerr << "scrivora-challenge-server: bad option " << arg << " " << value << "\n" << kUsage;
            return 2;
        }
    }

    const tools::StopSignals stopSignals;
    platform::IoService io;
    auto runtime = std::make_shared<SystemTransportRuntime>(io);
    auto server = ChallengeServer::Create(config, runtime, std::make_shared<LogHelperLogger>("[ChallengeTransport] "));
    try {
        server->Start();
    } catch (const std::exception& failure) {
        LogHelper::Error(std::string("[ChallengeServer] Cannot start: ") + failure.what());
        return 1;
    }
    std::cout << "listening on " << config.bindAddress << ":" << server->LocalPort() << std::endl;
    const int signal = stopSignals.Wait();
    LogHelper::Debug("[ChallengeServer] Stopping on signal " + std::to_string(signal));
    server->Stop();
    io.Stop();
    return 0;
}
