#pragma once
// Handling of secrets in memory: comparisons that take the same time whatever the content,
// and wiping that the compiler cannot optimise away.
#include <cstdint>
#include <span>

namespace scrivora::platform {

// True when both have the same length and content; the time depends only on the length.
bool ConstantTimeEqual(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b);

void SecureZero(std::span<std::uint8_t> secret);

}  // namespace scrivora::platform
