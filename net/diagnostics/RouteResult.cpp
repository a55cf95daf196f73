// Sums up a traceroute result as one line.
#include "net/diagnostics/RouteResult.h"

namespace scrivora {

std::string RouteResult::GetRouteSummary() const {
    if (!Success) return "[" + IP + "] Success: false!";
    return "[" + IP + "] Success: true! NrOfHops: " + std::to_string(NrOfHops) +
           ", AvgTime: " + std::to_string(AvgTimeMs) + "ms";
}

std::string RouteResult::ToString() const { return GetRouteSummary() + "\n\n" + LogText; }

}  // namespace scrivora
