#pragma once
// Picks the network interfaces that LAN discovery and port mapping use, and computes
// IPv4 broadcast addresses. The interface list comes from an injectable source, so tests
// hand it a list that holds only 127.0.0.1 and the loopback broadcast address.
#include <functional>
#include <optional>
#include <vector>

#include "platform/netio/IpAddress.h"
#include "platform/netio/NetworkInterfaces.h"
#include "platform/runtime/Callback.h"

namespace scrivora {

// One unicast address of an interface, with its mask (the system's unicast entry).
struct UnicastAddressEntry {
    std::optional<platform::IpAddress> address;
    std::optional<platform::IpAddress> mask;
};

class NetUtility {
public:
    using InterfaceSource = Callback<std::vector<platform::NetworkInterfaceInfo>()>;

    // Without a source the system's interfaces are listed.
    explicit NetUtility(InterfaceSource source = {});

    // Up interfaces with an address, skipping loopback and unidentified ones and those
    // without IPv4 or IPv6; the first remaining interface alone when none is up.
    std::vector<platform::NetworkInterfaceInfo> GetValidNetworkInterfaces() const;
    // At most one entry per valid interface: its first address of that family.
    std::vector<UnicastAddressEntry> GetAddressesFromNetworkInterfaces(platform::AddressFamily family) const;
    // The first IPv4 address of the first valid interface and its mask.
    std::optional<platform::IpAddress> GetMyAddress(std::optional<platform::IpAddress>& mask) const;
    // The first broadcast address of the first valid interface, else 255.255.255.255.
    platform::IpAddress GetBroadcastAddress() const;
    // Address OR inverted mask, for an IPv4 entry; none otherwise. Throws
    // std::invalid_argument when address and mask differ in length.
    static std::optional<platform::IpAddress> GetBroadcastAddress(const UnicastAddressEntry& entry);

    // A source that lists one up Ethernet-like interface holding 127.0.0.1/8, so that every
    // broadcast goes to 127.255.255.255 and never leaves the machine.
    static InterfaceSource LoopbackOnlySource();

private:
    InterfaceSource source_;
};

}  // namespace scrivora
