#pragma once
// Small text rules the menus' stored values use: integers read the way the stored forms
// were written (optional sign, surrounding white space allowed), comma-joined lists.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace scrivora {

// A whole decimal 32-bit integer, white space around it allowed; nothing otherwise.
std::optional<std::int32_t> TryParseInt(std::string_view text);
bool IsBlank(std::string_view text);
std::string Trimmed(const std::string& text);
std::vector<std::string> SplitOn(std::string_view text, char separator);
std::string JoinInts(const std::vector<std::int32_t>& values, std::string_view separator = ",");

}  // namespace scrivora
