// Sanitises text players type for others: strips tags in one pass, folds odd blanks and removes
// invisible and direction-changing characters.
#include "core/text/TalvenStringExt.h"

#include "core/GlobalVars.h"
#include "platform/text/CharClass.h"
#include "platform/text/Utf.h"

namespace scrivora {
namespace {

bool IsZeroWidth(char16_t unit) {
    return (unit >= 0x200B && unit <= 0x200D) || unit == 0x2060 || (unit >= 0x2062 && unit <= 0x2064);
}

// The sanitiser's white space: tab to carriage return, U+0085 and the separators.
bool IsSanitizerWhiteSpace(char16_t unit) {
    if (unit < 0x80) return (unit >= 0x09 && unit <= 0x0D) || unit == 0x20;
    if (unit == 0x85) return true;
    const platform::GeneralCategory category = platform::CategoryOf(unit);
    return category == platform::GeneralCategory::SpaceSeparator ||
           category == platform::GeneralCategory::LineSeparator ||
           category == platform::GeneralCategory::ParagraphSeparator;
}

bool IsOddSpace(char16_t unit) {
    return unit == 0x09 || (unit >= 0x2000 && unit <= 0x200A) || unit == 0x2028 || unit == 0x2029 || unit == 0x202F ||
           unit == 0x205F;
}

bool IsRemovedControl(char16_t unit) {
    return unit <= 0x08 || unit == 0x0B || unit == 0x0C || unit == 0x0E || unit == 0x0F ||
           (unit >= 0x7F && unit <= 0x9F) || unit == 0x061C || unit == 0x200E || unit == 0x200F ||
           (unit >= 0x202A && unit <= 0x202E) || unit == 0x2061 || (unit >= 0x2066 && unit <= 0x206F);
}

std::u16string ReplaceSpacesUnits(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    bool inRun = false;
    for (const char16_t unit : text) {
        if (IsZeroWidth(unit)) continue;  // removed first, so blanks around it form one run
        if (IsSanitizerWhiteSpace(unit)) {
            if (!inRun) out += u' ';
            inRun = true;
            continue;
        }
        inRun = false;
        out += IsOddSpace(unit) ? u' ' : unit;
    }
    return out;
}

std::u16string RemoveControlUnits(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (const char16_t unit : text) {
        if (!IsRemovedControl(unit)) out += unit;
    }
    return out;
}

std::u16string_view Trim(std::u16string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && platform::IsWhiteSpace(text[begin])) ++begin;
    while (end > begin && platform::IsWhiteSpace(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

// Removes every "<", the shortest run of units other than a line feed, and the next ">".
// Works on UTF-8 bytes as well as on UTF-16 units: the three delimiters are ASCII, which
// UTF-8 never uses inside other characters.
template <typename Char>
std::basic_string<Char> StripTags(std::basic_string_view<Char> source) {
    constexpr std::size_t kNone = std::basic_string_view<Char>::npos;
    const Char delimiters[] = {Char('>'), Char('\n'), Char(0)};
    std::basic_string<Char> out;
    out.reserve(source.size());
    // The next ">" or line feed after the last "<" looked at. Every "<" before it shares
    // it, so a text of many "<" without ">" is scanned once, not once per "<".
    std::size_t stop = 0;
    bool stopKnown = false;
    std::size_t i = 0;
    while (i < source.size()) {
        if (source[i] == Char('<')) {
            if (!stopKnown || (stop != kNone && stop <= i)) {
                stop = source.find_first_of(delimiters, i + 1);
                stopKnown = true;
            }
            if (stop != kNone && source[stop] == Char('>')) {
                i = stop + 1;
                continue;
            }
        }
        out += source[i++];
    }
    return out;
}

std::u16string Sanitize(std::string_view text) {
    std::u16string units = platform::Utf8ToUtf16(text);
    units = RemoveControlUnits(ReplaceSpacesUnits(units));
    // Tags go last: with line feeds folded and invisible characters gone, every tag is on
    // one line and whole.
    units = StripTags(std::u16string_view(units));
    return std::u16string(Trim(units));
}

}  // namespace

std::string TalvenStringExt::RemoveHTMLTags(std::string_view source) { return StripTags(source); }

std::string TalvenStringExt::ReplaceSpaces(std::string_view text) {
    return platform::Utf16ToUtf8(ReplaceSpacesUnits(platform::Utf8ToUtf16(text)));
}

std::string TalvenStringExt::RemoveControlChars(std::string_view source) {
    if (source.empty()) return {};
    return platform::Utf16ToUtf8(RemoveControlUnits(platform::Utf8ToUtf16(source)));
}

std::string TalvenStringExt::SanitizeNick(std::string_view nickname) {
    if (nickname.empty()) return {};
    return platform::Utf16ToUtf8(platform::TruncateUtf16(Sanitize(nickname), GlobalVars::NICK_MAX_LENGTH));
}

std::string TalvenStringExt::SanitizeChat(std::string_view chat) {
    if (chat.empty()) return {};
    return platform::Utf16ToUtf8(Sanitize(chat));
}

std::string TalvenStringExt::SanitizeWord(std::string_view word) {
    if (word.empty()) return {};
    return platform::Utf16ToUtf8(Sanitize(word));
}

std::vector<std::string> TalvenStringExt::SplitOnLinebreak(std::string_view value) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= value.size(); ++i) {
        if (i == value.size() || value[i] == '\n' || value[i] == '\r' || value[i] == '\v') {
            parts.emplace_back(value.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

}  // namespace scrivora
