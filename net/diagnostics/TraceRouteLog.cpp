// Parses traceroute output in its known hop-line forms, matching the address as a whole word.
#include "net/diagnostics/TraceRouteLog.h"

#include <cctype>
#include <charconv>

namespace scrivora {

// Turns the captured lines of one traceroute into a RouteResult. ParseLog joins the lines into the
// log text, then walks them from the bottom to the first one NamesAddress accepts; that line alone
// decides the outcome. It is tried against two expressions that number their groups alike: 1 is
// the hop, and 2/3, 4/5 and 6/7 hold a time or a star for each probe. GetAvgTime then reduces the
// collected texts to one number.
const char* const TraceRouteLog::kExtractOnWin =
    R"(^\s*(\d{1,2})\s+(?:(\d{1,5}) ms|(\*))\s+(?:(\d{1,5}) ms|(\*))\s+(?:(\d{1,5}) ms|(\*))\s+\w.*)";
// The fraction of a time stays outside the group, so 20.456 ms is captured as 20 and 0.018 ms as
// 0.
const char* const TraceRouteLog::kExtractOnOSX =
    R"(^\s+(\d{1,2})\s+\*?\s?\S+\s+\([\d,.]+\)\s+(?:(\d{1,5})\.\d{1,3}\s+ms|(\*))\s*(?:(\d{1,5})\.\d{1,3}\s+ms|(\*))*\s*(?:(\d{1,5})\.\d{1,3}\s+ms|(\*))*$)";

// Compiled once, on the first call; a local static is initialised thread-safely, which matters as
// ParseLog runs on the runners' threads.
const std::regex& TraceRouteLog::ExtractOnWin() {
    static const std::regex expression(kExtractOnWin);
    return expression;
}

const std::regex& TraceRouteLog::ExtractOnOSX() {
    static const std::regex expression(kExtractOnOSX);
    return expression;
}

namespace {

bool IsAddressChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == ':'; }

// Whether the line names the address as a whole word ("10.0.0.1" is not in "10.0.0.12").
bool NamesAddress(const std::string& line, const std::string& ip) {
    for (std::size_t at = line.find(ip); at != std::string::npos; at = line.find(ip, at + 1)) {
        const bool before = at > 0 && IsAddressChar(line[at - 1]);
        const std::size_t end = at + ip.size();
        const bool after = end < line.size() && IsAddressChar(line[end]);
        if (!before && !after) return true;
    }
    return false;
}

}  // namespace

RouteResult TraceRouteLog::ParseLog(const std::string& ip, const std::vector<std::string>& lines) {
    RouteResult result;
    result.IP = ip;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) result.LogText += '\n';
        result.LogText += lines[i];
    }
    // An empty text would be found in any line. The joined log is already in the result, as it is
    // for the failures below.
    if (ip.empty()) return result;
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        if (!NamesAddress(*line, ip)) continue;
        if (line->size() > kMaxHopLineBytes) return result;
        std::smatch match;
        // Hop numbers are printed two wide, so from hop 10 on a macOS or Linux line has no
        // leading blank; one is put in front for the macOS form.
        const std::string padded = " " + *line;
        // The groups point into the matched string, so padded has to live until match is read for
        // the last time.
        const bool parsed =
            std::regex_match(*line, match, ExtractOnWin()) || std::regex_match(padded, match, ExtractOnOSX());
        if (!parsed) return result;
        std::vector<std::string> pings;
        for (int probe = 0; probe < 3; ++probe) {
            const auto& time = match[2 + probe * 2];
            const auto& star = match[3 + probe * 2];
            if (time.matched) {
                pings.push_back(time.str());
            } else if (star.matched) {
                // A star is no number, so GetAvgTime leaves it out of the divisor: 20, 22 and *
                // give 42 / 2 = 21.
                pings.push_back(star.str());
            }
        }
        result.Success = true;
        result.NrOfHops = std::stoi(match[1].str());
        result.AvgTimeMs = GetAvgTime(pings);
        return result;
    }
    return result;
}

std::int32_t TraceRouteLog::GetAvgTime(const std::vector<std::string>& pings) {
    std::uint32_t sum = 0;
    std::int32_t count = 0;
    for (const std::string& text : pings) {
        std::size_t begin = 0, end = text.size();
        while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
        while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
        // from_chars takes no plus sign; it is stripped only before a digit, so "+5" reads as 5
        // while "+-5" is rejected.
        if (end - begin > 1 && text[begin] == '+' && std::isdigit(static_cast<unsigned char>(text[begin + 1]))) ++begin;
        std::int32_t value = 0;
        const char* first = text.data() + begin;
        const char* last = text.data() + end;
        const auto [stop, error] = std::from_chars(first, last, value);
        if (first == last || error != std::errc() || stop != last) continue;
        sum += static_cast<std::uint32_t>(value);
        ++count;
    }
    if (count == 0) return NO_AVG_PING_VALUE;
    return static_cast<std::int32_t>(sum) / count;
}

}  // namespace scrivora
