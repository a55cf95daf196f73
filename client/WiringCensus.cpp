// Lists the required seams a composed client left unconnected and parses the pending list they are
// compared with.
#include "client/WiringCensus.h"

#include <algorithm>
#include <array>
#include <sstream>

#include "client/ClientComposition.h"
#include "core/log/LogHelper.h"
#include "core/RequiredHook.h"
#include "core/WiringLog.h"

namespace scrivora::client {
namespace {

// Areas are compared exactly, including case, so a new one must be added here before the pending
// list can use it.
constexpr std::array<std::string_view, 4> kAreas = {"match flow", "drawing tools", "menus", "characters"};

// Stripping the carriage return lets files with Windows line ends parse the same way.
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

std::vector<std::string> WiringCensus(ClientComposition& composition) {
    WiringGaps gaps;
    composition.ListWiring(gaps);
    std::vector<std::string> names = gaps.Names();
    for (std::string& name : composition.InterfacesLeftNull()) names.push_back(std::move(name));
    // Sorting comes first because unique removes only neighbouring duplicates, and a seam may be
    // reported by both sources.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

void LogWiringCensus(const std::vector<std::string>& gaps) {
    for (const std::string& name : gaps) LogHelper::Error(wiring::NotConnectedLine(name));
}

// Stops at the first bad line and returns an empty list, dropping the seams already read. An empty
// list is also valid, so callers must check error, which is written only on failure.
std::vector<PendingSeam> ParseWiringPending(const std::string& text, std::string& error) {
    std::vector<PendingSeam> seams;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        line = Trimmed(line.substr(0, line.find('#')));
        if (line.empty()) continue;
        const auto space = line.find_first_of(" \t");
        // Splits at the first blank: "Owner.member  drawing tools # later" gives the name
        // "Owner.member" and the area "drawing tools". With no blank the area is empty, which
        // matches no known area.
        const std::string area = space == std::string::npos ? std::string() : Trimmed(line.substr(space));
        if (std::find(kAreas.begin(), kAreas.end(), area) == kAreas.end()) {
            error = "line " + std::to_string(number) + ": '" + line + "' names no known area";
            return {};
        }
        seams.push_back({line.substr(0, space), area});
    }
    return seams;
}

}  // namespace scrivora::client
