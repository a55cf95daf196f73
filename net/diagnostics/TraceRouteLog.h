#pragma once
// Reading a traceroute's output. Two hop-line forms are known: the Windows command's
// ("  3    12 ms    15 ms     *     192.0.2.1") and the macOS one ("  3  name (192.0.2.1)
// 12.345 ms * 15.1 ms"), which Linux's traceroute prints too. The final hop is the last
// line that names the traced address; without a parsable one the result is unsuccessful.
#include <regex>
#include <string>
#include <vector>

#include "net/diagnostics/RouteResult.h"

namespace scrivora {

struct TraceRouteLog {
    static constexpr std::int32_t NO_AVG_PING_VALUE = 99999;
    // Lines longer than this are never matched: no hop line comes near it, and the
    // expressions' backtracking stays bounded on whatever a command prints.
    static constexpr std::size_t kMaxHopLineBytes = 512;

    static const char* const kExtractOnWin;
    static const char* const kExtractOnOSX;
    static const std::regex& ExtractOnWin();
    static const std::regex& ExtractOnOSX();

    static RouteResult ParseLog(const std::string& ip, const std::vector<std::string>& lines);
    // The average of the texts that read as 32-bit integers (the sum wraps, the division
    // truncates); NO_AVG_PING_VALUE when none does.
    static std::int32_t GetAvgTime(const std::vector<std::string>& pings);
};

}  // namespace scrivora
