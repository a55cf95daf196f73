// Computes a party message's size inside the relay's game-data records.
#include "net/sync/RelayEnvelope.h"

namespace scrivora {

std::size_t RelayEnvelope::PackedLengthBytes(std::size_t value) {
    std::size_t bytes = 1;
    while (value >= 0x80) {
        value >>= 7;
        ++bytes;
    }
    return bytes;
}

std::size_t RelayEnvelope::BroadcastRecordBytes(std::string_view senderId, std::size_t payloadBytes) {
    return TextBytes(senderId) + PackedLengthBytes(payloadBytes) + payloadBytes;
}

std::size_t RelayEnvelope::SelectiveRecordBytes(std::string_view senderId, const std::vector<std::string>& receiverIds,
                                                std::size_t payloadBytes) {
    std::size_t bytes = TextBytes(senderId) + 4;  // the receiver count is a 32-bit integer
    for (const std::string& id : receiverIds) bytes += TextBytes(id);
    return bytes + PackedLengthBytes(payloadBytes) + payloadBytes;
}

}  // namespace scrivora
