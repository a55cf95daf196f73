#pragma once
// Between the transport's endpoints (numeric text and port) and the platform's socket
// endpoints. Only for .cpp files that use the sockets.
#include <array>
#include <functional>
#include <optional>

#include "platform/netio/IpAddress.h"
#include "transport/ConnectionTypes.h"

namespace scrivora {

inline IPEndPoint FromPlatform(const platform::IpEndpoint& endPoint) {
    return IPEndPoint{endPoint.address.Unmapped().ToString(), endPoint.port};
}

// FromPlatform for a received datagram's sender. Each receiving thread keeps the text of
// the senders it saw last: a listener hears from a handful of peers again and again, and
// turning an address into text cost more than the rest of the datagram's way in.
inline IPEndPoint SenderEndPoint(const platform::IpEndpoint& from) {
    struct Seen {
        platform::IpEndpoint from;
        IPEndPoint text;
        bool filled = false;
    };
    thread_local std::array<Seen, 32> seen;
    Seen& slot = seen[std::hash<platform::IpEndpoint>()(from) % seen.size()];
    if (!slot.filled || slot.from != from) {
        slot.text = FromPlatform(from);
        slot.from = from;
        slot.filled = true;
    }
    return slot.text;
}

inline std::optional<platform::IpEndpoint> ToPlatform(const IPEndPoint& endPoint) {
    auto address = platform::IpAddress::Parse(endPoint.Address);
    if (!address) return std::nullopt;
    return platform::IpEndpoint{*address, endPoint.Port};
}

}  // namespace scrivora
