#pragma once
// Code-point helpers of the UI model (labels lay out and inputs edit whole code points).
// Invalid UTF-8 becomes U+FFFD, never an error.
#include <string>
#include <string_view>

namespace scrivora::platform {

std::u32string DecodeUtf8(std::string_view utf8);
std::string EncodeUtf8(std::u32string_view codePoints);
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace scrivora::platform
