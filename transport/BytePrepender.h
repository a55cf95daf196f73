#pragma once
// The 8-byte datagram prefix: the sender's clock millisecond (0 to 999) as a 32-bit
// little-endian integer, written twice. Receivers skip it without looking at it.
#include <cstdint>
#include <span>
#include <vector>

namespace scrivora {

struct BytePrepender {
    static constexpr int RANDOM_BYTES_AT_START = 8;

    // A new datagram: the prefix for clockMs, then the packet.
    static std::vector<std::uint8_t> PrependRandomData(std::span<const std::uint8_t> packet, std::int64_t clockMs);
};

}  // namespace scrivora
