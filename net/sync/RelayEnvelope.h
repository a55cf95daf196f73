#pragma once
// Size of a party-message payload inside the relay's game-data records, as the relay
// client writes them and the relay forwards them: the sender id, for a selective send the
// receiver count and ids, then the payload with its packed length.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace scrivora {

struct RelayEnvelope {
    // Bytes of a packed (7 bits per byte) unsigned length.
    static std::size_t PackedLengthBytes(std::size_t value);
    // Bytes of a length-prefixed text.
    static std::size_t TextBytes(std::string_view text) { return PackedLengthBytes(text.size()) + text.size(); }

    // The broadcast record (tag 3).
    static std::size_t BroadcastRecordBytes(std::string_view senderId, std::size_t payloadBytes);
    // The selective record (tag 4) with its receiver list.
    static std::size_t SelectiveRecordBytes(std::string_view senderId, const std::vector<std::string>& receiverIds,
                                            std::size_t payloadBytes);
};

}  // namespace scrivora
