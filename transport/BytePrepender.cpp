// Builds the 8-byte datagram prefix from the clock's millisecond.
#include "transport/BytePrepender.h"

#include <cstring>

namespace scrivora {

std::array<std::uint8_t, BytePrepender::RANDOM_BYTES_AT_START> BytePrepender::Prefix(std::int64_t clockMs) {
    std::array<std::uint8_t, RANDOM_BYTES_AT_START> prefix{};
    // The remainder is taken twice because % keeps the sign: a clock of -1 gives -1, then 999, so
    // the result stays within 0 to 999.
    const auto millisecond = static_cast<std::uint32_t>(((clockMs % 1000) + 1000) % 1000);
    for (int copy = 0; copy < 2; ++copy) {
        // Lowest byte first: 999 is 0x3E7 and becomes E7 03 00 00 in both halves.
        for (int i = 0; i < 4; ++i) prefix[copy * 4 + i] = static_cast<std::uint8_t>(millisecond >> (8 * i));
    }
    return prefix;
}

std::vector<std::uint8_t> BytePrepender::PrependRandomData(std::span<const std::uint8_t> packet, std::int64_t clockMs) {
    std::vector<std::uint8_t> datagram(packet.size() + RANDOM_BYTES_AT_START);
    const auto prefix = Prefix(clockMs);
    std::memcpy(datagram.data(), prefix.data(), prefix.size());
    // An empty packet may have a null data pointer, which memcpy must not be given even for zero
    // bytes; the datagram is then the prefix alone.
    if (!packet.empty()) std::memcpy(datagram.data() + RANDOM_BYTES_AT_START, packet.data(), packet.size());
    return datagram;
}

}  // namespace scrivora
