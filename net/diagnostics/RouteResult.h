#pragma once
// The outcome of one traceroute: the traced address, whether the final hop was found,
// its hop number, the average probe time and the command's whole output.
#include <cstdint>
#include <string>

namespace scrivora {

struct RouteResult {
    std::string IP;
    bool Success = false;
    std::int32_t NrOfHops = 0;
    std::int32_t AvgTimeMs = 0;
    std::string LogText;  // the output lines joined with "\n"

    // "[ip] Success: false!", or "[ip] Success: true! NrOfHops: n, AvgTime: tms".
    std::string GetRouteSummary() const;
    // The summary, a blank line, then the output.
    std::string ToString() const;
};

}  // namespace scrivora
