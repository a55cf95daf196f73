#pragma once
// Between the transport's endpoints (numeric text and port) and the platform's socket
// endpoints. Only for .cpp files that use the sockets.
#include <optional>

#include "platform/netio/IpAddress.h"
#include "transport/ConnectionTypes.h"

namespace scrivora {

inline IPEndPoint FromPlatform(const platform::IpEndpoint& endPoint) {
    return IPEndPoint{endPoint.address.Unmapped().ToString(), endPoint.port};
}

inline std::optional<platform::IpEndpoint> ToPlatform(const IPEndPoint& endPoint) {
    auto address = platform::IpAddress::Parse(endPoint.Address);
    if (!address) return std::nullopt;
    return platform::IpEndpoint{*address, endPoint.Port};
}

}  // namespace scrivora
