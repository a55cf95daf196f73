#pragma once
// The system's network interfaces with their unicast addresses, masks and hardware address.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/netio/IpAddress.h"

namespace scrivora::platform {

struct InterfaceAddress {
    IpAddress address;
    IpAddress netmask;                   // same family as address
    int prefixLength = 0;                // bits set in netmask
    std::optional<IpAddress> broadcast;  // IPv4 with broadcast support only
};

enum class InterfaceKind { Unknown, Loopback, Ethernet, Wireless, Tunnel, Other };

struct NetworkInterfaceInfo {
    std::string name;  // also its description: Linux has no separate one
    InterfaceKind kind = InterfaceKind::Unknown;
    std::uint32_t index = 0;
    bool isUp = false;
    bool isLoopback = false;
    bool supportsBroadcast = false;
    bool supportsMulticast = false;
    int mtu = 0;                  // 0 when unknown
    std::string hardwareAddress;  // "aa:bb:cc:dd:ee:ff"; empty when the interface has none
    std::vector<InterfaceAddress> addresses;

    bool SupportsV4() const;
    bool SupportsV6() const;
};

// In the system's order; an empty list when the system cannot list them.
std::vector<NetworkInterfaceInfo> ListNetworkInterfaces();

// Each byte of the address OR the inverted mask byte; none unless both are IPv4.
std::optional<IpAddress> BroadcastAddressOf(const IpAddress& address, const IpAddress& netmask);

}  // namespace scrivora::platform
