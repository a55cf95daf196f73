// The accolade values' number and text forms; non-finite values read as 0 and large ones saturate.
#include "match/accolades/AccoladeMessages.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <sstream>

namespace scrivora::AccoladeMessages {
namespace {

// Reads a whole text as a decimal integer. "+7" gives 7 because the plus, which from_chars does
// not accept, is skipped first; "3.5", "12 ", an empty text and numbers beyond long long give
// nothing.
std::optional<long long> ParseInteger(const std::string& text) {
    long long value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+') ++begin;
    const auto [stop, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || stop != end || begin == end) return std::nullopt;
    return value;
}

// A stream drops trailing zeros, so 0.5 prints as "0.5" where std::to_string would give
// "0.500000".
std::string FloatText(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

}  // namespace

AwardedAccoladeValues::AwardedAccoladeValues(double number) : TypeIsNumeric(true) {
    // Single precision holds 24 significant bits, so 16777217 ends up as "16777216".
    const auto narrowed = static_cast<float>(number);
    // std::rint rounds halves to the even neighbour in the default rounding mode. A value
    // that is not a finite number has no integer form; it reads as 0.
    const float rounded = std::isfinite(narrowed) ? std::rint(narrowed) : 0.0F;
    // A float cannot hold 2^63 - 1, so limit becomes 2^63, one past the largest long long. Hence
    // the test with >=: casting 2^63 itself would be undefined.
    constexpr auto limit = static_cast<float>(std::numeric_limits<long long>::max());
    const long long whole = rounded >= limit    ? std::numeric_limits<long long>::max()
                            : rounded <= -limit ? std::numeric_limits<long long>::min()
                                                : static_cast<long long>(rounded);
    Value = std::to_string(whole);
}

// A result of 0 means either equal or not comparable. Numeric texts compare as numbers, so "9" is
// below "10".
int AwardedAccoladeValues::CompareTo(const AwardedAccoladeValues& other) const {
    if (!TypeIsNumeric || !other.TypeIsNumeric) return 0;
    const auto mine = ParseInteger(Value);
    const auto theirs = ParseInteger(other.Value);
    if (!mine || !theirs) return 0;
    return *mine < *theirs ? -1 : *mine > *theirs ? 1 : 0;
}

std::string ClientAccoladeData::ToString() const {
    // The round numbers do not count: a report with only those set also reads "No data".
    if (IsEmpty()) return "No data";
    std::string text;
    auto section = [&text](const char* title, const auto& map, auto valueText) {
        if (map.empty()) return;
        text += std::string(title) + "\n";
        for (const auto& [key, value] : map) text += "\t" + EnumToString(key) + "\t: " + valueText(value) + "\n";
    };
    section("Bools:", Bools, [](bool v) { return std::string(v ? "True" : "False"); });
    section("Ints:", Ints, [](std::int32_t v) { return std::to_string(v); });
    section("Floats:", Floats, [](float v) { return FloatText(v); });
    section("Strings:", Strings, [](const std::string& v) { return v; });
    return text;
}

}  // namespace scrivora::AccoladeMessages
