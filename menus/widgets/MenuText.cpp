// The menus' stored-value text rules: integers read as they were written, splitting and joining.
#include "menus/widgets/MenuText.h"

#include <charconv>

#include "core/persistence/PersistentSettings.h"

namespace scrivora {

// Turns stored text into values and back, with one shared trimming rule behind both the blank test
// and the integer reader.
std::string Trimmed(const std::string& text) { return PersistentString::Trim(text); }

bool IsBlank(std::string_view text) { return Trimmed(std::string(text)).empty(); }

// std::from_chars takes a minus but no plus, so a leading plus is removed first. The whole rest
// must be digits: " +12 " gives 12, while "12a" stops early and "2147483648" overflows, and both
// give nothing.
std::optional<std::int32_t> TryParseInt(std::string_view text) {
    const std::string trimmed = Trimmed(std::string(text));
    std::string_view digits = trimmed;
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    if (digits.empty()) return std::nullopt;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

// Empty parts are kept: "1,,2" gives "1", "" and "2", and an empty text gives one empty part, not
// an empty list.
std::vector<std::string> SplitOn(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.emplace_back(text.substr(start));
            return parts;
        }
        parts.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::string JoinInts(const std::vector<std::int32_t>& values, std::string_view separator) {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) text += separator;
        text += std::to_string(values[i]);
    }
    return text;
}

}  // namespace scrivora
