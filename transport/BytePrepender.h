#pragma once
// The 8-byte datagram prefix: the sender's clock millisecond (0 to 999) as a 32-bit
// little-endian integer, written twice. Receivers skip it without looking at it.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace scrivora {

struct BytePrepender {
    static constexpr int RANDOM_BYTES_AT_START = 8;

    // The prefix alone, for senders that put it beside the packet (a gathered send).
    static std::array<std::uint8_t, RANDOM_BYTES_AT_START> Prefix(std::int64_t clockMs);
    // A new datagram: the prefix for clockMs, then the packet.
    static std::vector<std::uint8_t> PrependRandomData(std::span<const std::uint8_t> packet, std::int64_t clockMs);
};

}  // namespace scrivora
