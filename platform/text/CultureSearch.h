#pragma once
// Culture-sensitive substring search and ordering. The search: matches by the collation rules of a locale (at
// full strength, so case and accents count) rather than code unit by code unit. Ignorable
// characters such as a soft hyphen or a zero-width joiner do not stop a match, and a match
// never splits a base letter from its combining marks.
#include <cstddef>
#include <string_view>
#include <optional>

namespace scrivora::platform {

struct CultureMatch {
    std::size_t start = 0;   // UTF-16 code units
    std::size_t length = 0;  // UTF-16 code units of the matched text
};

// The first match of pattern in text at or after the code unit `from`, or nothing. An empty
// locale id means the current locale. Falls back to an ordinal search if the locale's
// collation data cannot be loaded.
std::optional<CultureMatch> CultureFindFirst(std::u16string_view text, std::u16string_view pattern, std::size_t from,
                                             std::string_view localeId = {});

// Orders two UTF-8 texts by the locale's collation (negative, 0, positive); an empty locale
// id means the current locale. Falls back to a byte compare without collation data.
int CultureCompare(std::string_view a, std::string_view b, std::string_view localeId = {});

}  // namespace scrivora::platform
