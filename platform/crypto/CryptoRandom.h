#pragma once
// Cryptographic random bytes from the operating system's generator (through OpenSSL).
// Safe from any thread.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace scrivora::platform {

// False, with the reason in `error` when given, if the generator cannot deliver.
bool FillRandomBytes(std::span<std::uint8_t> out, std::string* error = nullptr);

std::optional<std::vector<std::uint8_t>> RandomBytes(std::size_t count, std::string* error = nullptr);

}  // namespace scrivora::platform
