#pragma once
// Unicode character classes of single code points. A UTF-16 code unit may be passed as it
// is: a lone surrogate half is classed as a surrogate.
#include <cstdint>

namespace scrivora::platform {

// The Unicode general categories.
enum class GeneralCategory : std::uint8_t {
    Unassigned,
    UppercaseLetter,
    LowercaseLetter,
    TitlecaseLetter,
    ModifierLetter,
    OtherLetter,
    NonSpacingMark,
    SpacingMark,
    EnclosingMark,
    DecimalDigit,
    LetterNumber,
    OtherNumber,
    SpaceSeparator,
    LineSeparator,
    ParagraphSeparator,
    Control,
    Format,
    PrivateUse,
    Surrogate,
    DashPunctuation,
    OpenPunctuation,
    ClosePunctuation,
    ConnectorPunctuation,
    InitialPunctuation,
    FinalPunctuation,
    OtherPunctuation,
    MathSymbol,
    CurrencySymbol,
    ModifierSymbol,
    OtherSymbol,
};

GeneralCategory CategoryOf(char32_t cp);

// Any letter category (Lu, Ll, Lt, Lm, Lo).
bool IsLetter(char32_t cp);
bool IsUpperCaseLetter(char32_t cp);  // category Lu
bool IsLowerCaseLetter(char32_t cp);  // category Ll
// A decimal digit of any script (category Nd), not only 0-9.
bool IsDecimalDigit(char32_t cp);
// Unicode's White_Space property (tab to carriage return, U+0085, the separators).
bool IsWhiteSpace(char32_t cp);
bool IsControl(char32_t cp);         // category Cc
bool IsFormat(char32_t cp);          // category Cf
bool IsSurrogate(char32_t cp);       // category Cs: U+D800 to U+DFFF
bool IsNonSpacingMark(char32_t cp);  // category Mn

}  // namespace scrivora::platform
