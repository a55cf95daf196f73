// scrivora-relay: the local relay server for play and tests on one machine. Runs until
// SIGINT or SIGTERM, or "quit" on its console.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

#include "core/log/LogHelper.h"
#include "platform/netio/IoService.h"
#include "tools/common/StopSignals.h"
#include "tools/relay/RelayCommandLine.h"
#include "tools/relay/RelayServer.h"
#include "net/LogHelperLogger.h"
#include "transport/ILogger.h"

using namespace scrivora;

namespace {

void RunConsole(std::shared_ptr<LocalRelayServer> server) {
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line.empty()) continue;
        const RelayConsoleCommand command = ParseRelayConsoleCommand(line);
        switch (command.kind) {
            case RelayConsoleCommand::Kind::System:
                std::cout << "reached " << server->InjectSystemMessage(command.matchId, command.message) << " player(s)"
                          << std::endl;
                break;
            case RelayConsoleCommand::Kind::Matches:
                for (std::int32_t id : server->MatchIds()) {
                    const auto match = server->Match(id);
                    if (!match) continue;
                    std::cout << "match " << id << " host '" << match->hostId << "' " << EnumToString(match->state)
                              << ":";
                    for (const auto& member : match->members)
                        std::cout << " " << member.titleUserId << (member.IsConnected() ? "" : "(missing)");
                    std::cout << std::endl;
                }
                break;
            case RelayConsoleCommand::Kind::Stats: std::cout << server->Summary() << std::flush; break;
            case RelayConsoleCommand::Kind::Quit: kill(getpid(), SIGTERM); return;
            case RelayConsoleCommand::Kind::Invalid: std::cout << command.error << std::endl; break;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto commandLine = ParseRelayCommandLine(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!commandLine) {
        std::cerr << "scrivora-relay: " << error << "\n" << RelayUsage();
        return 2;
    }
    if (commandLine->help) {
        std::cout << RelayUsage();
        return 0;
    }

    // Signals go to the wait below, not to whichever thread happens to run.
    const tools::StopSignals stopSignals;

    platform::IoService io;
    auto runtime = std::make_shared<SystemTransportRuntime>(io);
    auto transportLogger = std::make_shared<LogHelperLogger>("[RelayTransport] ", commandLine->verbose);
    RelayServerConfig config = commandLine->config;
    // A secret: from the environment, never the command line, which other users can read.
    if (const char* key = std::getenv("SCRIVORA_RELAY_KEY")) config.hostReportKey = key;
    auto server = LocalRelayServer::Create(config, runtime, transportLogger);
    try {
        server->Start();
    } catch (const std::exception& failure) {
        LogHelper::Error(std::string("[Relay] Cannot start: ") + failure.what());
        return 1;
    }
    std::thread(RunConsole, server).detach();

    const int signal = stopSignals.Wait();
    LogHelper::Debug("[Relay] Stopping on signal " + std::to_string(signal));
    server->Stop();
    io.Stop();
    // The console thread may still wait on standard input, holding its stream lock inside
    // the read: flushing every stream would wait on that lock, so only the output ones are
    // flushed, and the process leaves without unwinding the thread.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(0);
}
