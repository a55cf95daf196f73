#pragma once
// Building the payload of a party message for the network: [header byte][body], refused at
// 63900 bytes or more. The send controllers call TryGetMsgAsBytes for every network send
// and send one payload to every recipient; the send controller tells its listeners of a
// refused one (SyncController::OnMessageTooLarge).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "net/party/PartyMessage.h"

namespace scrivora {

class PartyPayload {
public:
    // A payload (header and body) of this many bytes or more is never sent: the relay's
    // writers hold 64000 bytes, and the relay envelope needs the rest.
    static constexpr std::size_t MaxMessageSize = 63900;

    // The analytics error text and the automatic log-upload reason of a refused payload.
    static constexpr std::string_view kTooLargeReason = "Message was larger than buffer size";

    // Builds the payload and returns whether it may be sent. A refused payload stays filled,
    // but no caller sends it. The class must have a registered header (std::logic_error).
    static bool TryGetMsgAsBytes(const PartyMessage& message, Bytes& payload);
};

}  // namespace scrivora
