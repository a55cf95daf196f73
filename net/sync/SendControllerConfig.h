#pragma once
// Tunables of the send controllers.
#include <cstddef>
#include <string>

namespace scrivora {

struct SendControllerConfig {
    // Bytes of one relay transport writer. The relay forwards a selective record with its
    // whole receiver list to every receiver, so sender id, receiver ids and payload must
    // fit one writer together; a larger envelope would be cut by the transport.
    std::size_t maxRelayWriterBytes = 64000;
    // The reliable packet header (option byte and 16-bit id) and the relay message header
    // (16-bit length and tag) in front of the record.
    std::size_t relayHeaderBytes = 6;

    // Empty when usable, else what is wrong (platform/runtime/ConfigCheck.h).
    std::string Validate() const {
        if (maxRelayWriterBytes <= relayHeaderBytes) return "maxRelayWriterBytes must exceed relayHeaderBytes";
        return {};
    }
};

}  // namespace scrivora
