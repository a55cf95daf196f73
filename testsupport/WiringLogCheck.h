#pragma once
// Reads what a whole-client run logged of its wiring: the seams client/wiring-pending.txt
// names, and the seams a game's Player.log reports as "[Wiring] Owner.member is not
// connected". A run of the real root logs every pending seam once at start-up (the census),
// so a log that names a seam off the list shows a connection that was lost.
#include <filesystem>
#include <set>
#include <string>

namespace scrivora::testsupport {

std::set<std::string> PendingWiringSeams(const std::filesystem::path& sourceDir);
std::set<std::string> WiringGapsInLog(const std::filesystem::path& playerLog);

// Empty when `playerLog` names exactly the pending seams as not connected; otherwise what
// differs (a seam off the list, a listed seam the census did not name, no log at all).
std::string WiringLogMismatch(const std::filesystem::path& playerLog, const std::filesystem::path& sourceDir);

}  // namespace scrivora::testsupport
