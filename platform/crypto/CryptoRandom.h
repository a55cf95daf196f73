#pragma once
// Cryptographic random bytes from the operating system's generator (through OpenSSL).
// Safe from any thread.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace scrivora::platform {

// False, with the reason in `error` when given, if the generator cannot deliver.
bool FillRandomBytes(std::span<std::uint8_t> out, std::string* error = nullptr);

std::optional<std::vector<std::uint8_t>> RandomBytes(std::size_t count, std::string* error = nullptr);

// A new version-4 GUID in its text form, 32 lower-case hexadecimal digits in groups
// 8-4-4-4-12; none, with the reason, when the generator fails.
std::optional<std::string> RandomGuidText(std::string* error = nullptr);
// True for exactly that form (lower case), so such an id can name a file.
bool IsGuidText(std::string_view text);

}  // namespace scrivora::platform
