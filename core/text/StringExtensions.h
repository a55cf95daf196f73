#pragma once
// Small text operations that screens and game logic share: rich-text wrappers, truncation,
// substring positions, character-class tests, mail-address check, and the tolerant
// comparison of a guess with a word (LiberalEqual.cpp).
//
// Texts are UTF-8. Wherever a rule counts characters it counts UTF-16 code units, as the
// renderer and the peers do; cuts never split a surrogate pair.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/UiMath.h"

namespace scrivora {

// The rich-text renderer's font style.
enum class FontStyle : int { Normal = 0, Bold = 1, Italic = 2, BoldItalic = 3 };

class StringExtensions {
public:
    // Tag openings that count as rich-text styling, in this order.
    static constexpr std::array<std::string_view, 7> SupportedMarkup = {"<mark", "<color", "<b>",  "<i>",
                                                                        "<s>",   "<alpha", "<size"};

    // A local part (dotted word groups, one letter, or two or more word characters, plus
    // signs or hyphens), "@", and a dotted IPv4 address or dotted word groups ending in a
    // top-level name of 2 to 4 ASCII letters. \w is a letter, non-spacing mark, decimal
    // digit or connector punctuation.
    static constexpr std::string_view EmailPattern =
        "^(([\\w-]+\\.)+[\\w-]+|([a-zA-Z]{1}|[\\w+-]{2,}))@((([0-1]?[0-9]{1,2}|25[0-5]|2[0-4][0-9])\\.([0-1]?"
        "[0-9]{1,2}|25[0-5]|2[0-4][0-9])\\.([0-1]?[0-9]{1,2}|25[0-5]|2[0-4][0-9])\\.([0-1]?[0-9]{1,2}|25[0-5]|"
        "2[0-4][0-9])){1}|([\\w-]+\\.)+[a-zA-Z]{2,4})$";

    // Rich-text wrappers.
    static std::string Bold(std::string_view text);
    static std::string Italic(std::string_view text);
    static std::string StruckThrough(std::string_view text);
    static std::string NoBreak(std::string_view text);
    static std::string Invisible(std::string_view text);  // closes with "<alpha>", no slash
    static std::string Sized(std::string_view text, int size);
    // Without a colour the text itself.
    static std::string Colored(std::string_view text, std::optional<platform::Color> color = std::nullopt);
    static std::string Marked(std::string_view text, std::optional<platform::Color> color = std::nullopt);
    // Bold and italic put the italic tags around the bold ones. A value outside the
    // enumeration is a caller's mistake and throws std::out_of_range.
    static std::string Styled(std::string_view text, FontStyle style);
    // "RRGGBBAA": each channel times 255, rounded half to even, kept within 0..255.
    static std::string ColorToHex(platform::Color color);

    // Whether the text holds any SupportedMarkup entry (ordinal, case-sensitive).
    static bool IsTextStyled(std::string_view text);

    // The first maxLength UTF-16 code units; one fewer when the cut would split a surrogate
    // pair. A negative maxLength is a caller's mistake and throws std::invalid_argument.
    static std::string Truncate(std::string_view value, int maxLength);

    // Every start position (in UTF-16 code units) of value in str, ascending, without
    // overlaps, by the current locale's culture-sensitive, case-sensitive search. An empty
    // value throws std::invalid_argument.
    static std::vector<int> AllIndexesOf(std::string_view str, std::string_view value);

    static std::string GetValueOrDefault(std::string_view str, std::string_view defaultValue);
    // The character repeated rep times; a negative rep throws std::invalid_argument.
    static std::string GenerateCharString(char32_t elem, int rep);

    // Whether the text needs smart formatting: a tab, a line feed, "{" or "}", or a
    // backslash followed by "n" or "t".
    static bool ShouldBeSmart(std::string_view text);

    static bool IsSingleASCIIChar(std::string_view str);
    static bool IsSingleASCIICharOrDigit(std::string_view str);
    // Every code unit an upper-case letter of any script (true for the empty text).
    static bool IsOnlyUppercaseRomanLetters(std::string_view str);
    // Every code unit a decimal digit of any script (true for the empty text).
    static bool IsOnlyNumber(std::string_view str);
    static bool IsMailAddress(std::string_view str);

    // Tolerant comparison of a guess with a word (absent texts allowed): equal as typed,
    // else after locale lower-casing and trimming, else after FoldToASCII, else after
    // KatakanaToHiragana, else after HiraganaToRomaji. Symmetric.
    static bool LiberalEqual(std::optional<std::string_view> a, std::optional<std::string_view> b);
    // As LiberalEqual, or the final form of a contains that of b.
    static bool LiberalEqualOrContains(std::optional<std::string_view> a, std::optional<std::string_view> b);
    // As LiberalEqual, or either final form contains the other.
    static bool LiberalEqualOrReciprocContains(std::optional<std::string_view> a, std::optional<std::string_view> b);

    // Each code unit of the folding table replaced by its ASCII text, unit by unit (nothing
    // decomposed). With a length only that many leading units are folded and copied; a
    // length below 1 gives the empty text, one above the text's length throws
    // std::out_of_range.
    static std::u16string FoldToASCII(std::u16string_view input, std::optional<int> length = std::nullopt);
    static std::u16string KatakanaToHiragana(std::u16string_view s);
    static std::u16string HiraganaToRomaji(std::u16string_view s);
};

// Tests of a single UTF-16 code unit.
class CharExtensions {
public:
    static constexpr bool IsASCIIChar(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
    static constexpr bool IsASCIICharOrDigit(char16_t c) { return IsASCIIChar(c) || IsDigit(c); }
    static constexpr bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
};

}  // namespace scrivora
