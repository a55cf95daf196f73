// Parses the relay's command line and console commands, with numbers, ports and ranges checked.
#include "tools/relay/RelayCommandLine.h"

#include <charconv>
#include <limits>
#include <sstream>

namespace scrivora {
namespace {

template <typename Number>
bool ParseNumber(const std::string& text, Number& value, long long min, long long max) {
    long long parsed = 0;
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (problem != std::errc() || end != text.data() + text.size() || parsed < min || parsed > max) return false;
    value = static_cast<Number>(parsed);
    return true;
}

bool ParsePortList(const std::string& text, std::vector<std::uint16_t>& ports) {
    ports.clear();
    if (text == "none") return true;
    std::istringstream items(text);
    std::string item;
    while (std::getline(items, item, ',')) {
        std::uint16_t port = 0;
        if (!ParseNumber(item, port, 0, 65535)) return false;
        ports.push_back(port);
    }
    return !ports.empty();
}

bool ParseRange(const std::string& text, std::uint16_t& first, std::uint16_t& last) {
    const auto dash = text.find('-');
    return dash != std::string::npos && ParseNumber(text.substr(0, dash), first, 1, 65535) &&
           ParseNumber(text.substr(dash + 1), last, 1, 65535) && first <= last;
}

}  // namespace

std::string RelayUsage() {
    return "scrivora-relay: the local relay server\n"
           "  --bind ADDRESS              numeric address to listen on (default 127.0.0.1)\n"
           "  --ports P1,P2,...|none      fixed ports (default 27002,27022,27041,27059,27085)\n"
           "  --port-range FIRST-LAST     the advertised port range, listened on as well\n"
           "  --missing-timeout-ms N      how long a lost player stays missing (default 60000)\n"
           "  --max-players N             players per match (default 16)\n"
           "  --first-match-id N          id of the first match (default 1)\n"
           "  --keep-alive-ms N           keep-alive interval of the relay's connections (default 1500)\n"
           "  --disconnect-timeout-ms N   unacknowledged-packet time-out (default 9000)\n"
           "  --tickets FILE              'titleUserId ticket' lines; hellos must match one\n"
           "  --services URL              http://127.0.0.1:PORT: hellos must carry a ticket these\n"
           "                              services issued to their title user id\n"
           "  --services-file FILE        the same address, read from FILE once it is written\n"
           "  --verbose                   also the transport's trace lines\n"
           "Console: system <all|matchId> <MaintenanceNow|Maintenance5m|Maintenance15m>, matches, stats, quit\n";
}

std::optional<RelayCommandLine> ParseRelayCommandLine(const std::vector<std::string>& args, std::string& error) {
    RelayCommandLine result;
    auto& config = result.config;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        if (option == "--help" || option == "-h") {
            result.help = true;
            continue;
        }
        if (option == "--verbose") {
            result.verbose = true;
            continue;
        }

        if (i + 1 >= args.size()) {
            error = "missing value after " + option;
            return std::nullopt;
        }
        const std::string& value = args[++i];
        bool ok = true;
        if (option == "--bind") config.bindAddress = value;
        else if (option == "--ports")
            ok = ParsePortList(value, config.ports);
        else if (option == "--port-range")
            ok = ParseRange(value, config.portRangeFirst, config.portRangeLast);
        else if (option == "--missing-timeout-ms")
            ok = ParseNumber(value, config.missingTimeoutMs, 0, std::numeric_limits<int>::max());
        else if (option == "--max-players")
            ok = ParseNumber(value, config.maxPlayersPerMatch, 1, 1000);
        else if (option == "--first-match-id")
            ok = ParseNumber(value, config.firstMatchId, 0, std::numeric_limits<std::int32_t>::max());
        else if (option == "--keep-alive-ms")
            ok = ParseNumber(value, config.keepAliveIntervalMs, 1, 600000);
        else if (option == "--disconnect-timeout-ms")
            ok = ParseNumber(value, config.disconnectTimeoutMs, 1, 600000);
        else if (option == "--tickets")
            config.ticketTablePath = value;
        else if (option == "--services")
            config.servicesUrl = value;
        else if (option == "--services-file")
            config.servicesUrlFile = value;
        else {
            error = "unknown option " + option;
            return std::nullopt;
        }
        if (!ok) {
            error = "bad value '" + value + "' for " + option;
            return std::nullopt;
        }
    }
    if (const std::string problem = config.Validate(); !problem.empty()) {
        error = problem;
        return std::nullopt;
    }
    return result;
}

RelayConsoleCommand ParseRelayConsoleCommand(const std::string& line) {
    std::istringstream words(line);
    std::string verb, target, name, extra;
    words >> verb >> target >> name >> extra;
    RelayConsoleCommand command;
    if (verb == "matches" && target.empty()) command.kind = RelayConsoleCommand::Kind::Matches;
    else if (verb == "stats" && target.empty())
        command.kind = RelayConsoleCommand::Kind::Stats;
    else if (verb == "quit" && target.empty())
        command.kind = RelayConsoleCommand::Kind::Quit;
    else if (verb == "system" && extra.empty()) {
        const auto message = ParseEnum<SystemMessages>(name);
        std::int32_t id = 0;
        if (!message || !IsDefinedEnumValue(*message)) command.error = "unknown system message '" + name + "'";
        else if (target != "all" && !ParseNumber(target, id, 0, std::numeric_limits<std::int32_t>::max()))
            command.error = "expected 'all' or a match id, not '" + target + "'";
        else {
            command.kind = RelayConsoleCommand::Kind::System;
            command.message = *message;
            if (target != "all") command.matchId = id;
        }
    } else {
        command.error = "unknown command '" + line + "'";
    }
    return command;
}

}  // namespace scrivora
