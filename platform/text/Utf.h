#pragma once
// UTF-8 <-> UTF-16 conversion, code-unit lengths and truncation that never splits a
// character. Invalid input becomes U+FFFD, never an error, so text from peers always
// converts.
#include <cstddef>
#include <string>
#include <string_view>

namespace scrivora::platform {

std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

// Number of UTF-16 code units the UTF-8 text takes.
std::size_t Utf16Length(std::string_view utf8);

// True for the first and the second half of a surrogate pair.
constexpr bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
constexpr bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The longest prefix of at most maxUnits code units that does not end between the two
// halves of a surrogate pair (a cut that would split one is made one unit earlier).
std::u16string_view TruncateUtf16(std::u16string_view text, std::size_t maxUnits);

// The same rule on UTF-8 text: keeps whole characters whose UTF-16 length adds up to at
// most maxUnits. Invalid bytes count as one unit each (they become U+FFFD).
std::string TruncateUtf8ToUtf16Units(std::string_view utf8, std::size_t maxUnits);

}  // namespace scrivora::platform
