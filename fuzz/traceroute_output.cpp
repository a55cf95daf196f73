// Outside text as a traceroute's output (what the program prints depends on every router
// on the path): the input's lines are parsed for two target addresses, and the probe
// columns averaged.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "net/diagnostics/TraceRouteLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace scrivora;
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < size && lines.size() < 256; ++i) {
        if (data[i] == '\n') {
            lines.emplace_back();
        } else {
            lines.back().push_back(static_cast<char>(data[i]));
        }
    }
    for (const char* ip : {"192.0.2.1", "127.0.0.1"}) {
        const RouteResult result = TraceRouteLog::ParseLog(ip, lines);
        if (result.Success && (result.NrOfHops < 0 || result.NrOfHops > 99)) std::abort();
        if (!result.Success && (result.NrOfHops != 0 || result.AvgTimeMs != 0)) std::abort();
    }
    TraceRouteLog::GetAvgTime(lines);
    return 0;
}
