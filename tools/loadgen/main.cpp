// scrivora-loadgen: replays the start-up of N clients against running local services and
// prints each route's p50/p99/max, the failures and, given the services' process id, their
// CPU time and resident memory.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "tools/loadgen/StartupReplay.h"

namespace {

using namespace scrivora::loadgen;

struct ProcessUse {
    double cpuSeconds = 0;
    long rssKb = 0;
    long peakRssKb = 0;
};

ProcessUse ReadProcess(long pid) {
    ProcessUse use;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (std::getline(stat, line)) {
        // The fields after the command (which may hold blanks) start behind the last ')'.
        std::istringstream rest(line.substr(line.rfind(')') + 2));
        std::string field;
        unsigned long long utime = 0, stime = 0;
        for (int i = 3; i <= 15 && rest >> field; ++i) {
            if (i == 14) utime = std::stoull(field);
            if (i == 15) stime = std::stoull(field);
        }
        use.cpuSeconds = static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
    }
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) use.rssKb = std::atol(line.c_str() + 6);
        if (line.rfind("VmHWM:", 0) == 0) use.peakRssKb = std::atol(line.c_str() + 6);
    }
    return use;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: scrivora-loadgen --port PORT [--clients N] [--window-ms MS] [--heartbeats K]\n"
                 "                        [--heartbeat-ms MS] [--services-pid PID]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    ReplayOptions options;
    long servicesPid = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help") {
            Usage();
            return 0;
        }
        if (i + 1 >= argc) return Usage();
        const std::string value = argv[++i];
        char* end = nullptr;
        const long number = std::strtol(value.c_str(), &end, 10);
        if (end == value.c_str() || *end != '\0' || number < 0) return Usage();
        if (arg == "--port") options.port = static_cast<int>(number);
        else if (arg == "--clients")
            options.clients = static_cast<int>(number);
        else if (arg == "--window-ms")
            options.arrivalWindow = std::chrono::milliseconds(number);
        else if (arg == "--heartbeats")
            options.heartbeats = static_cast<int>(number);
        else if (arg == "--heartbeat-ms")
            options.heartbeatInterval = std::chrono::milliseconds(number);
        else if (arg == "--services-pid")
            servicesPid = number;
        else
            return Usage();
    }
    if (options.port <= 0 || options.port > 65535 || options.clients <= 0) return Usage();

    std::string error;
    const auto accounts = PrepareAccounts(options, &error);
    if (accounts.empty()) {
        std::fprintf(stderr, "could not prepare the accounts: %s\n", error.c_str());
        return 1;
    }
    const ProcessUse before = servicesPid > 0 ? ReadProcess(servicesPid) : ProcessUse{};
    const ReplayResult result = RunStartupReplay(options, accounts);
    const ProcessUse after = servicesPid > 0 ? ReadProcess(servicesPid) : ProcessUse{};

    std::printf("%d clients within %lld ms: %d started fully, wall %.0f ms\n", options.clients,
                static_cast<long long>(options.arrivalWindow.count()), result.clientsDone, result.wallMs);
    std::printf("%-42s %7s %9s %9s %9s %8s\n", "route", "count", "p50 ms", "p99 ms", "max ms", "failed");
    for (const auto& [route, times] : result.routes) {
        std::printf("%-42s %7zu %9.1f %9.1f %9.1f %8d\n", route.c_str(), times.ms.size(), Quantile(times.ms, 0.5),
                    Quantile(times.ms, 0.99), Quantile(times.ms, 1.0), times.failures);
    }
    for (const auto& line : result.errors) std::printf("failed: %s\n", line.c_str());
    if (servicesPid > 0) {
        std::printf("services: %.2f s CPU during the run, RSS %ld kB (peak %ld kB)\n",
                    after.cpuSeconds - before.cpuSeconds, after.rssKb, after.peakRssKb);
    }
    return result.clientsDone == options.clients ? 0 : 1;
}
