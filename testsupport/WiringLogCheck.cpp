// Reads the pending wiring list and the wiring gaps a whole-client run logged.
#include "testsupport/WiringLogCheck.h"

#include <fstream>

namespace scrivora::testsupport {

// A list file that cannot be opened gives an empty set, because the first getline fails, and then
// each gap in the log counts as a mismatch.
std::set<std::string> PendingWiringSeams(const std::filesystem::path& sourceDir) {
    std::ifstream listed(sourceDir / "client" / "wiring-pending.txt");
    std::set<std::string> pending;
    // The name ends at the first space or tab, so "Hud.chat later" yields "Hud.chat".
    for (std::string line; std::getline(listed, line);)
        if (!line.empty() && line[0] != '#') pending.insert(line.substr(0, line.find_first_of(" \t")));
    return pending;
}

std::set<std::string> WiringGapsInLog(const std::filesystem::path& playerLog) {
    std::ifstream lines(playerLog);
    std::set<std::string> seen;
    for (std::string line; std::getline(lines, line);) {
        const auto at = line.find("[Wiring] ");
        const auto end = line.find(" is not connected");
        if (at == std::string::npos || end == std::string::npos || end < at) continue;
        // The 9 is the length of "[Wiring] ": in "[Wiring] Hud.chat is not connected", at is 0 and
        // end is 17, so 8 characters from position 9 are kept.
        seen.insert(line.substr(at + 9, end - at - 9));
    }
    return seen;
}

std::string WiringLogMismatch(const std::filesystem::path& playerLog, const std::filesystem::path& sourceDir) {
    std::error_code error;
    // Without this check a missing log would read as a run with no gaps, and would match an empty
    // list.
    if (!std::filesystem::is_regular_file(playerLog, error)) return "no log at " + playerLog.string();
    const std::set<std::string> pending = PendingWiringSeams(sourceDir);
    const std::set<std::string> logged = WiringGapsInLog(playerLog);
    std::string mismatch;
    for (const std::string& name : logged)
        if (!pending.contains(name)) mismatch += name + " is not connected and not on client/wiring-pending.txt\n";
    for (const std::string& name : pending)
        if (!logged.contains(name)) mismatch += name + " is listed as pending but the census did not name it\n";
    return mismatch;
}

}  // namespace scrivora::testsupport
