// Parses status and header lines of answers, and refuses outgoing header values that would add
// lines.
#include "platform/web/HttpHeaderParsing.h"

#include <charconv>

namespace scrivora::platform {
namespace {

// Checks header text on its way in and out of the program by plain ASCII rules, independent of the
// locale. An incoming line is read as a status line or split at its first colon, and a malformed
// one gives nullopt rather than a partial value. Outgoing headers go through IsValidHeader, which
// applies the same name rule and the same ban on NUL, CR and LF as ParseHeaderLine. None of the
// functions keeps state.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsTokenChar(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    switch (c) {
        case '!':
        case '#':
        case '$':
        case '%':
        case '&':
        case '\'':
        case '*':
        case '+':
        case '-':
        case '.':
        case '^':
        case '_':
        case '`':
        case '|':
        case '~': return true;
        default: return false;
    }
}

// Line ends are cut at the back only; a CR or LF left inside the value makes ParseHeaderLine
// refuse the line.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) {
        s.remove_suffix(1);
    }
    return s;
}

}  // namespace

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) return false;
    }
    return true;
}

std::optional<int> ParseStatusLine(std::string_view line) {
    if (line.substr(0, 5) != "HTTP/") return std::nullopt;
    const auto space = line.find(' ');
    // In "HTTP/1.1 404 Not Found" the blank is at 8, so the code sits at 9 to 11 and the line
    // needs at least 12 characters.
    if (space == std::string_view::npos || space + 4 > line.size()) return std::nullopt;
    const auto code = line.substr(space + 1, 3);
    int value = 0;
    auto [ptr, ec] = std::from_chars(code.data(), code.data() + code.size(), value);
    // The pointer check refuses a code that stops early, such as "20 "; the range check refuses
    // "-12", which from_chars does read as a number.
    if (ec != std::errc() || ptr != code.data() + 3 || value < 100 || value > 999) return std::nullopt;
    // Refuses a fourth digit, as in "HTTP/1.1 2000", while a line that ends right after the code
    // passes.
    if (space + 4 < line.size() && line[space + 4] != ' ' && line[space + 4] != '\r' && line[space + 4] != '\n') {
        return std::nullopt;
    }
    return value;
}

std::optional<HttpHeader> ParseHeaderLine(std::string_view line) {
    const auto colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0) return std::nullopt;
    const auto name = line.substr(0, colon);
    for (char c : name) {
        if (!IsTokenChar(c)) return std::nullopt;
    }
    const auto value = Trim(line.substr(colon + 1));
    for (char c : value) {
        if (c == '\0' || c == '\r' || c == '\n') return std::nullopt;
    }
    return HttpHeader{std::string(name), std::string(value)};
}

bool IsValidHeader(const HttpHeader& header) {
    if (header.name.empty()) return false;
    for (char c : header.name) {
        if (!IsTokenChar(c)) return false;
    }
    for (char c : header.value) {
        if (c == '\0' || c == '\r' || c == '\n') return false;
    }
    return true;
}

}  // namespace scrivora::platform
