// Classifies code points by Unicode general category; lone surrogates are surrogates.
#include "platform/text/CharClass.h"

#include <unicode/uchar.h>

namespace scrivora::platform {

// Classifies single code points by ICU's character data, either as one value of GeneralCategory or
// through yes/no tests. The switch translates ICU's category constants one to one, so callers need
// no ICU headers. The functions share no state and call one another nowhere. None of them joins
// surrogate pairs, so a caller walking UTF-16 must combine a pair first: 0xD83D alone is a
// Surrogate, while the joined U+1F600 is an OtherSymbol.
GeneralCategory CategoryOf(char32_t cp) {
    switch (u_charType(static_cast<UChar32>(cp))) {
        case U_UPPERCASE_LETTER: return GeneralCategory::UppercaseLetter;
        case U_LOWERCASE_LETTER: return GeneralCategory::LowercaseLetter;
        case U_TITLECASE_LETTER: return GeneralCategory::TitlecaseLetter;
        case U_MODIFIER_LETTER: return GeneralCategory::ModifierLetter;
        case U_OTHER_LETTER: return GeneralCategory::OtherLetter;
        case U_NON_SPACING_MARK: return GeneralCategory::NonSpacingMark;
        case U_COMBINING_SPACING_MARK: return GeneralCategory::SpacingMark;
        case U_ENCLOSING_MARK: return GeneralCategory::EnclosingMark;
        case U_DECIMAL_DIGIT_NUMBER: return GeneralCategory::DecimalDigit;
        case U_LETTER_NUMBER: return GeneralCategory::LetterNumber;
        case U_OTHER_NUMBER: return GeneralCategory::OtherNumber;
        case U_SPACE_SEPARATOR: return GeneralCategory::SpaceSeparator;
        case U_LINE_SEPARATOR: return GeneralCategory::LineSeparator;
        case U_PARAGRAPH_SEPARATOR: return GeneralCategory::ParagraphSeparator;
        case U_CONTROL_CHAR: return GeneralCategory::Control;
        case U_FORMAT_CHAR: return GeneralCategory::Format;
        case U_PRIVATE_USE_CHAR: return GeneralCategory::PrivateUse;
        case U_SURROGATE: return GeneralCategory::Surrogate;
        case U_DASH_PUNCTUATION: return GeneralCategory::DashPunctuation;
        case U_START_PUNCTUATION: return GeneralCategory::OpenPunctuation;
        case U_END_PUNCTUATION: return GeneralCategory::ClosePunctuation;
        case U_CONNECTOR_PUNCTUATION: return GeneralCategory::ConnectorPunctuation;
        case U_INITIAL_PUNCTUATION: return GeneralCategory::InitialPunctuation;
        case U_FINAL_PUNCTUATION: return GeneralCategory::FinalPunctuation;
        case U_OTHER_PUNCTUATION: return GeneralCategory::OtherPunctuation;
        case U_MATH_SYMBOL: return GeneralCategory::MathSymbol;
        case U_CURRENCY_SYMBOL: return GeneralCategory::CurrencySymbol;
        case U_MODIFIER_SYMBOL: return GeneralCategory::ModifierSymbol;
        case U_OTHER_SYMBOL: return GeneralCategory::OtherSymbol;
        // U_UNASSIGNED has no case of its own and lands here.
        default: return GeneralCategory::Unassigned;
    }
}

// Wider than the two case tests below together: U+4E2D (Lo) and the titlecase U+01C5 (Lt) are
// letters but neither upper nor lower case.
bool IsLetter(char32_t cp) { return u_isalpha(static_cast<UChar32>(cp)) != 0; }
// Tests the category, not the Uppercase property, so the Roman numeral U+2160 (Nl) is no
// upper-case letter here.
bool IsUpperCaseLetter(char32_t cp) { return u_charType(static_cast<UChar32>(cp)) == U_UPPERCASE_LETTER; }
bool IsLowerCaseLetter(char32_t cp) { return u_charType(static_cast<UChar32>(cp)) == U_LOWERCASE_LETTER; }
// U+0663, an Arabic-Indic three, passes; superscript two, U+00B2 (No), does not.
bool IsDecimalDigit(char32_t cp) { return u_charType(static_cast<UChar32>(cp)) == U_DECIMAL_DIGIT_NUMBER; }
// A property that cuts across the categories: tab is also a control character, and the no-break
// space U+00A0 counts, but the zero-width space U+200B (Cf) does not.
bool IsWhiteSpace(char32_t cp) { return u_isUWhiteSpace(static_cast<UChar32>(cp)) != 0; }
bool IsControl(char32_t cp) { return u_charType(static_cast<UChar32>(cp)) == U_CONTROL_CHAR; }
bool IsFormat(char32_t cp) { return u_charType(static_cast<UChar32>(cp)) == U_FORMAT_CHAR; }
// A plain range test that needs no ICU lookup and agrees with CategoryOf.
bool IsSurrogate(char32_t cp) { return cp >= 0xD800 && cp <= 0xDFFF; }
// Spacing marks (Mc) and enclosing marks (Me) are not included.
bool IsNonSpacingMark(char32_t cp) { return u_charType(static_cast<UChar32>(cp)) == U_NON_SPACING_MARK; }

}  // namespace scrivora::platform
