// The tolerant comparison of a guess with a word, and its folding and kana conversions.
// Both sides go through the same stages (lower-case and trim, ASCII folding, katakana to
// hiragana, hiragana to romaji); the texts are compared after each stage so that the
// common cases stop early. Stages that cannot change a text are skipped.
#include "core/text/FoldingTables.h"
#include "core/text/StringExtensions.h"

#include "platform/text/CaseMapping.h"
#include "platform/text/CharClass.h"
#include "platform/text/Utf.h"

#include <algorithm>
#include <stdexcept>

namespace scrivora {
namespace {

using text_tables::kAsciiFolding;
using text_tables::kHiraganaToRomaji;
using text_tables::kKatakanaToHiragana;

constexpr char16_t kFirstFoldedUnit = 0x00AB;  // the smallest key of the folding table

const char* FoldedAscii(char16_t unit) {
    const auto* end = kAsciiFolding + text_tables::kAsciiFoldingSize;
    const auto* found = std::lower_bound(kAsciiFolding, end, unit,
                                         [](const text_tables::AsciiFoldEntry& e, char16_t u) { return e.unit < u; });
    return found != end && found->unit == unit ? found->ascii : nullptr;
}

// Both kana tables cover one consecutive run of code units.
const char16_t* HiraganaFor(char16_t unit) {
    const char16_t first = kKatakanaToHiragana[0].katakana;
    if (unit < first || unit >= first + text_tables::kKatakanaToHiraganaSize) return nullptr;
    return &kKatakanaToHiragana[unit - first].hiragana;
}

const char* RomajiFor(char16_t unit) {
    const char16_t first = kHiraganaToRomaji[0].unit;
    if (unit < first || unit >= first + text_tables::kHiraganaToRomajiSize) return nullptr;
    return kHiraganaToRomaji[unit - first].romaji;
}

bool HasUnitAtOrAbove(std::u16string_view text, char16_t limit) {
    return std::any_of(text.begin(), text.end(), [limit](char16_t unit) { return unit >= limit; });
}

bool HasKana(std::u16string_view text) {
    return std::any_of(text.begin(), text.end(), [](char16_t unit) { return unit >= 0x3041 && unit <= 0x30F3; });
}

// White space by Unicode's property; all of it lies in the basic plane.
std::u16string_view TrimWhiteSpace(std::u16string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && platform::IsWhiteSpace(text[begin])) ++begin;
    while (end > begin && platform::IsWhiteSpace(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

std::u16string LowerAndTrim(std::string_view text, const std::string& locale) {
    return std::u16string(TrimWhiteSpace(platform::ToLower(platform::Utf8ToUtf16(text), locale)));
}

enum class FinalRule { Equal, FirstContainsSecond, EitherContainsOther };

bool CompareFinalForms(std::u16string_view a, std::u16string_view b, FinalRule rule) {
    if (a == b) return true;
    switch (rule) {
        case FinalRule::Equal: return false;
        case FinalRule::FirstContainsSecond: return a.find(b) != std::u16string_view::npos;
        case FinalRule::EitherContainsOther:
            return a.find(b) != std::u16string_view::npos || b.find(a) != std::u16string_view::npos;
    }
    return false;
}

bool Compare(std::optional<std::string_view> a, std::optional<std::string_view> b, FinalRule rule) {
    // Equal bytes are equal code units; unequal bytes may still convert alike (malformed
    // bytes become U+FFFD), which the next stage catches.
    if (!a && !b) return true;
    if (!a || !b) return false;
    if (*a == *b) return true;

    const std::string locale = platform::CurrentLocale();
    std::u16string left = LowerAndTrim(*a, locale);
    std::u16string right = LowerAndTrim(*b, locale);
    if (left == right) return true;

    if (HasUnitAtOrAbove(left, kFirstFoldedUnit) || HasUnitAtOrAbove(right, kFirstFoldedUnit)) {
        left = StringExtensions::FoldToASCII(left);
        right = StringExtensions::FoldToASCII(right);
        if (left == right) return true;
    }

    if (HasKana(left) || HasKana(right)) {
        left = StringExtensions::KatakanaToHiragana(left);
        right = StringExtensions::KatakanaToHiragana(right);
        if (left == right) return true;
        left = StringExtensions::HiraganaToRomaji(left);
        right = StringExtensions::HiraganaToRomaji(right);
    }
    return CompareFinalForms(left, right, rule);
}

}  // namespace

bool StringExtensions::LiberalEqual(std::optional<std::string_view> a, std::optional<std::string_view> b) {
    return Compare(a, b, FinalRule::Equal);
}

bool StringExtensions::LiberalEqualOrContains(std::optional<std::string_view> a, std::optional<std::string_view> b) {
    return Compare(a, b, FinalRule::FirstContainsSecond);
}

bool StringExtensions::LiberalEqualOrReciprocContains(std::optional<std::string_view> a,
                                                      std::optional<std::string_view> b) {
    return Compare(a, b, FinalRule::EitherContainsOther);
}

std::u16string StringExtensions::FoldToASCII(std::u16string_view input, std::optional<int> length) {
    const int count = length.value_or(static_cast<int>(input.size()));
    if (count < 1) return {};
    if (static_cast<std::size_t>(count) > input.size()) throw std::out_of_range("length exceeds the input");
    std::u16string out;
    out.reserve(static_cast<std::size_t>(count));
    for (const char16_t unit : input.substr(0, static_cast<std::size_t>(count))) {
        const char* ascii = unit >= kFirstFoldedUnit ? FoldedAscii(unit) : nullptr;
        if (ascii == nullptr) {
            out += unit;
            continue;
        }
        for (; *ascii != '\0'; ++ascii) out += static_cast<char16_t>(*ascii);
    }
    return out;
}

std::u16string StringExtensions::KatakanaToHiragana(std::u16string_view s) {
    std::u16string out(s);
    for (char16_t& unit : out) {
        if (const char16_t* hiragana = HiraganaFor(unit)) unit = *hiragana;
    }
    return out;
}

std::u16string StringExtensions::HiraganaToRomaji(std::u16string_view s) {
    std::u16string out;
    out.reserve(s.size() * 2);
    for (const char16_t unit : s) {
        const char* romaji = RomajiFor(unit);
        if (romaji == nullptr) {
            out += unit;
            continue;
        }
        for (; *romaji != '\0'; ++romaji) out += static_cast<char16_t>(*romaji);
    }
    return out;
}

}  // namespace scrivora
