#pragma once
// The two log files a report attaches.
#include <cstdint>

namespace scrivora {

enum class ReportLogType : std::int32_t {
    PlayerLog = 0,      // the log file of this run
    PlayerPrevLog = 1,  // the log file of the previous run
};

}  // namespace scrivora
