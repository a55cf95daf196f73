// Builds the system traceroute as a program and argument vector for a parsed IP address, never a
// shell line.
#include "net/diagnostics/TraceRouteCommand.h"

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace scrivora {

namespace {

std::optional<std::string> FindProgram(const std::string& name) {
    std::vector<std::string> folders;
    if (const char* path = std::getenv("PATH")) {
        std::string all(path);
        for (std::size_t start = 0; start <= all.size();) {
            const std::size_t end = all.find(':', start);
            const std::string folder = all.substr(start, end == std::string::npos ? std::string::npos : end - start);
            if (!folder.empty() && folder.front() == '/') folders.push_back(folder);
            if (end == std::string::npos) break;
            start = end + 1;
        }
    }
    // traceroute lives in sbin, which an ordinary user's PATH may leave out.
    for (const char* folder : {"/usr/sbin", "/usr/bin", "/sbin", "/bin"}) folders.emplace_back(folder);
    for (const std::string& folder : folders) {
        const std::string candidate = folder + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return std::nullopt;
}

}  // namespace

std::optional<platform::ProcessSpec> SystemTracerouteCommand(const platform::IpAddress& target) {
    const auto program = FindProgram("traceroute");
    if (!program) return std::nullopt;
    platform::ProcessSpec spec;
    spec.program = *program;
    // Three probes a hop, at most 3 s for an answer, at most 30 hops.
    spec.arguments = {target.IsV6() ? "-6" : "-4", "-q", "3", "-w", "3", "-m", "30", target.ToString()};
    // 30 hops of 3 s each in the worst case, with room for the name lookups.
    spec.timeLimit = std::chrono::milliseconds(180000);
    return spec;
}

}  // namespace scrivora
