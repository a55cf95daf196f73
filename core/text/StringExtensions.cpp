// Text helpers: rich-text wrappers, cuts that never split a character, searches, colour digits and
// the tolerant word comparison.
#include "core/text/StringExtensions.h"

#include "platform/text/CaseMapping.h"
#include "platform/text/CharClass.h"
#include "platform/text/CultureSearch.h"
#include "platform/text/UnicodeRegex.h"
#include "platform/text/Utf.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace scrivora {
namespace {

std::string Wrap(std::string_view open, std::string_view text, std::string_view close) {
    std::string out;
    out.reserve(open.size() + text.size() + close.size());
    out.append(open).append(text).append(close);
    return out;
}

// The renderer's colour-to-text rule for one channel: float multiply, round half to even.
int ChannelByte(float channel) {
    const float scaled = channel * 255.0f;
    if (!(scaled == scaled)) return 0;  // NaN
    const float rounded = std::nearbyint(std::clamp(scaled, 0.0f, 255.0f));
    return static_cast<int>(rounded);
}

}  // namespace

std::string StringExtensions::Bold(std::string_view text) { return Wrap("<b>", text, "</b>"); }
std::string StringExtensions::Italic(std::string_view text) { return Wrap("<i>", text, "</i>"); }
std::string StringExtensions::StruckThrough(std::string_view text) { return Wrap("<s>", text, "</s>"); }
std::string StringExtensions::NoBreak(std::string_view text) { return Wrap("<nobr>", text, "</nobr>"); }
std::string StringExtensions::Invisible(std::string_view text) { return Wrap("<alpha=#00>", text, "<alpha>"); }

std::string StringExtensions::Sized(std::string_view text, int size) {
    return Wrap("<size=" + std::to_string(size) + ">", text, "</size>");
}

std::string StringExtensions::ColorToHex(platform::Color color) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    for (const float channel : {color.r, color.g, color.b, color.a}) {
        const int value = ChannelByte(channel);
        hex += kDigits[value >> 4];
        hex += kDigits[value & 0xF];
    }
    return hex;
}

std::string StringExtensions::Colored(std::string_view text, std::optional<platform::Color> color) {
    if (!color) return std::string(text);
    return Wrap("<color=#" + ColorToHex(*color) + ">", text, "</color>");
}

std::string StringExtensions::Marked(std::string_view text, std::optional<platform::Color> color) {
    if (!color) return std::string(text);
    return Wrap("<mark=#" + ColorToHex(*color) + ">", text, "</mark>");
}

std::string StringExtensions::Styled(std::string_view text, FontStyle style) {
    switch (style) {
        case FontStyle::Normal: return std::string(text);
        case FontStyle::Bold: return Bold(text);
        case FontStyle::Italic: return Italic(text);
        case FontStyle::BoldItalic: return Italic(Bold(text));
    }
    throw std::out_of_range("Unsupported style enum used! (parameter 'style', value " +
                            std::to_string(static_cast<int>(style)) + ")");
}

bool StringExtensions::IsTextStyled(std::string_view text) {
    return std::any_of(SupportedMarkup.begin(), SupportedMarkup.end(),
                       [text](std::string_view tag) { return text.find(tag) != std::string_view::npos; });
}

std::string StringExtensions::Truncate(std::string_view value, int maxLength) {
    if (value.empty()) return std::string(value);
    if (maxLength < 0) throw std::invalid_argument("maxLength may not be negative");
    const auto max = static_cast<std::size_t>(maxLength);
    // Byte count bounds the unit count from above, so short texts skip the walk.
    if (value.size() <= max || platform::Utf16Length(value) <= max) return std::string(value);
    return platform::TruncateUtf8ToUtf16Units(value, max);
}

std::vector<int> StringExtensions::AllIndexesOf(std::string_view str, std::string_view value) {
    if (value.empty()) throw std::invalid_argument("the string to find may not be empty (parameter 'value')");
    const std::u16string haystack = platform::Utf8ToUtf16(str);
    const std::u16string needle = platform::Utf8ToUtf16(value);
    const std::string locale = platform::CurrentLocale();
    std::vector<int> positions;
    std::size_t from = 0;
    // Each search goes on after the value's own length, not the matched length, and the
    // text is finite, so the loop ends.
    while (const auto match = platform::CultureFindFirst(haystack, needle, from, locale)) {
        positions.push_back(static_cast<int>(match->start));
        from = match->start + needle.size();
    }
    return positions;
}

std::string StringExtensions::GetValueOrDefault(std::string_view str, std::string_view defaultValue) {
    return std::string(str.empty() ? defaultValue : str);
}

std::string StringExtensions::GenerateCharString(char32_t elem, int rep) {
    if (rep < 0) throw std::invalid_argument("rep may not be negative");
    const std::string one = platform::Utf16ToUtf8(
        elem >= 0x10000 ? std::u16string{static_cast<char16_t>(0xD800 + ((elem - 0x10000) >> 10)),
                                         static_cast<char16_t>(0xDC00 + ((elem - 0x10000) & 0x3FF))}
                        : std::u16string(1, static_cast<char16_t>(elem)));
    std::string out;
    out.reserve(one.size() * static_cast<std::size_t>(rep));
    for (int i = 0; i < rep; ++i) out += one;
    return out;
}

bool StringExtensions::ShouldBeSmart(std::string_view text) {
    // Only ASCII units matter, and UTF-8 never uses ASCII bytes inside other characters.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\t' || c == '\n' || c == '{' || c == '}') return true;
        if (c == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == 't')) return true;
    }
    return false;
}

bool StringExtensions::IsSingleASCIIChar(std::string_view str) {
    return str.size() == 1 && CharExtensions::IsASCIIChar(static_cast<char16_t>(str[0]));
}

bool StringExtensions::IsSingleASCIICharOrDigit(std::string_view str) {
    return str.size() == 1 && CharExtensions::IsASCIICharOrDigit(static_cast<char16_t>(str[0]));
}

bool StringExtensions::IsOnlyUppercaseRomanLetters(std::string_view str) {
    const std::u16string units = platform::Utf8ToUtf16(str);
    return std::all_of(units.begin(), units.end(), [](char16_t unit) { return platform::IsUpperCaseLetter(unit); });
}

bool StringExtensions::IsOnlyNumber(std::string_view str) {
    const std::u16string units = platform::Utf8ToUtf16(str);
    return std::all_of(units.begin(), units.end(), [](char16_t unit) { return platform::IsDecimalDigit(unit); });
}

bool StringExtensions::IsMailAddress(std::string_view str) {
    if (str.empty()) return false;
    static const std::optional<platform::UnicodeRegex> pattern = [] {
        platform::RegexOptions options;
        options.letterMarkDigitWordClass = true;
        return platform::UnicodeRegex::Compile(EmailPattern, options);
    }();
    return pattern && pattern->FullMatch(str);
}

}  // namespace scrivora
