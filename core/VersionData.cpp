// Parses, prints and compares the client version as a (major, minor) pair; malformed text gives no
// version.
#include "core/VersionData.h"

#include <charconv>
#include <cstdlib>

namespace scrivora {
namespace {

std::string_view TrimBlanks(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n\v\f";
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

std::optional<std::int32_t> ParseInt(std::string_view text) {
    text = TrimBlanks(text);
    // from_chars accepts a leading minus but no plus, so a plus is dropped by hand.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing text such as "12a". A number too large for 32 bits, such as
    // 2147483648, comes back as an error and is refused as well.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::string VersionData::ToString() const {
    // Appended piece by piece: g++ 12 warns falsely (-Wrestrict) on a chain of + here.
    std::string text = std::to_string(Major);
    text += '.';
    text += std::to_string(Minor);
    return text;
}

double VersionData::ToDouble() const {
    const std::string text = ToString();
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A negative minor number gives text like "2.-5", where reading stops after the point, so the
    // result is 0.
    return error == std::errc() && end == text.data() + text.size() ? value : 0.0;
}

std::optional<VersionData> VersionData::FromString(std::string_view input) {
    const auto point = input.find('.');
    if (point == std::string_view::npos) return std::nullopt;
    // "2.1022.7" yields 2 and 1022, while "2." leaves an empty minor part, which ParseInt refuses.
    std::string_view minorText = input.substr(point + 1);
    if (const auto second = minorText.find('.'); second != std::string_view::npos)
        minorText = minorText.substr(0, second);
    const auto major = ParseInt(input.substr(0, point));
    const auto minor = ParseInt(minorText);
    if (!major || !minor) return std::nullopt;
    return VersionData{*major, *minor};
}

std::string VersionNumberText(const VersionData& version) {
    std::string text = "v";
    text += version.ToString();
    text += 'G';
    return text;
}

}  // namespace scrivora
