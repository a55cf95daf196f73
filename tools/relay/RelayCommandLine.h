#pragma once
// The relay executable's command line and its console commands.
#include <optional>
#include <string>
#include <vector>

#include "net/relay/RelayEnums.h"
#include "tools/relay/RelayServerConfig.h"

namespace scrivora {

struct RelayCommandLine {
    RelayServerConfig config;
    bool verbose = false;  // the transport's trace lines too
    bool help = false;
};

// Parses the arguments after the program name; on failure returns none and sets error.
std::optional<RelayCommandLine> ParseRelayCommandLine(const std::vector<std::string>& args, std::string& error);
std::string RelayUsage();

// A console line: "system <all|matchId> <MaintenanceNow|Maintenance5m|Maintenance15m>",
// "matches", "stats" or "quit".
struct RelayConsoleCommand {
    enum class Kind { System, Matches, Stats, Quit, Invalid } kind = Kind::Invalid;
    std::optional<std::int32_t> matchId;  // System: none for every match
    SystemMessages message = SystemMessages::MaintenanceNow;
    std::string error;  // Invalid: why
};
RelayConsoleCommand ParseRelayConsoleCommand(const std::string& line);

}  // namespace scrivora
