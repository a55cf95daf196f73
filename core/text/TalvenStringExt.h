#pragma once
// Sanitising of every text one player types and others see (nicknames, chat lines,
// guesses and words): no rich-text tags, one kind of blank, no invisible or
// direction-changing characters, trimmed; nicknames also cut to GlobalVars::NICK_MAX_LENGTH
// (12) UTF-16 code units.
//
// The sanitisers fold white space and remove control characters before they strip tags,
// so a tag split by a line break or hidden by an invisible character cannot survive, and
// after tag stripping no "<" is followed by a ">": peers' text never reaches the rich-text
// renderer with live markup.
#include <string>
#include <string_view>
#include <vector>

namespace scrivora {

class TalvenStringExt {
public:
    // Removes every "<", the shortest run of characters other than a line feed, and the
    // next ">". A "<" without a later ">" on its line stays.
    static std::string RemoveHTMLTags(std::string_view source);
    // Removes zero-width characters, then turns each run of white space (U+0009 to U+000D,
    // U+0085 and the separator categories) into one blank, then each odd space into one
    // blank.
    static std::string ReplaceSpaces(std::string_view text);
    // Removes U+0000-0008, U+000B, U+000C, U+000E, U+000F, U+007F-009F, U+061C,
    // U+200E, U+200F, U+202A-202E, U+2061 and U+2066-206F. U+0010-001F pass through.
    static std::string RemoveControlChars(std::string_view source);

    static std::string SanitizeNick(std::string_view nickname);
    static std::string SanitizeChat(std::string_view chat);
    static std::string SanitizeWord(std::string_view word);

    // Splits at every line feed, carriage return and vertical tab; empty parts are kept.
    static std::vector<std::string> SplitOnLinebreak(std::string_view value);
};

}  // namespace scrivora
