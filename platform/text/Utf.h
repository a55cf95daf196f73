#pragma once
// UTF-8 <-> UTF-16 conversion. Invalid input becomes U+FFFD, never an error, so text
// from peers always converts.
#include <string>
#include <string_view>

namespace scrivora::platform {

std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

// Number of UTF-16 code units the UTF-8 text takes.
std::size_t Utf16Length(std::string_view utf8);

}  // namespace scrivora::platform
