// Picks the interfaces LAN discovery and port mapping use and computes IPv4 broadcast addresses.
#include "transport/lan/NetUtility.h"

#include <stdexcept>

namespace scrivora {

using platform::AddressFamily;
using platform::InterfaceKind;
using platform::IpAddress;
using platform::NetworkInterfaceInfo;

// Narrows the interface list to usable candidates and derives addresses from them. The instance
// lookups start from GetValidNetworkInterfaces, which calls the source anew each time, so two
// lookups can see different lists. GetMyAddress and the GetBroadcastAddress without arguments look
// only at the front interface, while GetAddressesFromNetworkInterfaces takes one address from
// each. An empty source is replaced here, so later calls to source_ need no check.
NetUtility::NetUtility(InterfaceSource source) : source_(std::move(source)) {
    if (!source_) source_ = &platform::ListNetworkInterfaces;
}

std::vector<NetworkInterfaceInfo> NetUtility::GetValidNetworkInterfaces() const {
    std::vector<NetworkInterfaceInfo> kept;
    std::optional<NetworkInterfaceInfo> fallback;
    for (const NetworkInterfaceInfo& info : source_()) {
        if (info.isLoopback || info.kind == InterfaceKind::Loopback || info.kind == InterfaceKind::Unknown) continue;
        if (!info.SupportsV4() && !info.SupportsV6()) continue;
        // Remembered before the up test, so the fallback may be an interface that is down.
        if (!fallback) fallback = info;
        if (info.isUp && !info.addresses.empty()) kept.push_back(info);
    }
    if (kept.empty() && fallback) kept.push_back(*fallback);
    return kept;
}

std::vector<UnicastAddressEntry> NetUtility::GetAddressesFromNetworkInterfaces(AddressFamily family) const {
    std::vector<UnicastAddressEntry> entries;
    for (const NetworkInterfaceInfo& info : GetValidNetworkInterfaces()) {
        for (const auto& address : info.addresses) {
            if (address.address.Family() != family) continue;
            entries.push_back({address.address, address.netmask});
            break;
        }
    }
    return entries;
}

std::optional<IpAddress> NetUtility::GetMyAddress(std::optional<IpAddress>& mask) const {
    mask.reset();
    const auto interfaces = GetValidNetworkInterfaces();
    if (interfaces.empty()) return std::nullopt;
    for (const auto& address : interfaces.front().addresses) {
        if (!address.address.IsV4()) continue;
        // The mask stays empty when the netmask is not IPv4, so a returned address does not
        // guarantee a mask.
        if (address.netmask.IsV4()) mask = address.netmask;
        return address.address;
    }
    return std::nullopt;
}

IpAddress NetUtility::GetBroadcastAddress() const {
    const auto interfaces = GetValidNetworkInterfaces();
    if (!interfaces.empty()) {
        for (const auto& address : interfaces.front().addresses) {
            if (auto broadcast = GetBroadcastAddress({address.address, address.netmask})) return *broadcast;
        }
    }
    return IpAddress::LimitedBroadcast();
}

std::optional<IpAddress> NetUtility::GetBroadcastAddress(const UnicastAddressEntry& entry) {
    if (!entry.address || !entry.address->IsV4()) return std::nullopt;
    if (!entry.mask || entry.mask->Bytes().size() != entry.address->Bytes().size())
        throw std::invalid_argument("Lengths of IP address and subnet mask do not match.");
    const auto address = entry.address->Bytes();
    const auto mask = entry.mask->Bytes();
    std::array<std::uint8_t, 4> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(address[i] | static_cast<std::uint8_t>(~mask[i]));
    return IpAddress::FromV4(bytes);
}

NetUtility::InterfaceSource NetUtility::LoopbackOnlySource() {
    return [] {
        NetworkInterfaceInfo info;
        info.name = "loopback-as-lan";
        // The Loopback kind would be dropped by GetValidNetworkInterfaces, and broadcasts would
        // then fall back to 255.255.255.255.
        info.kind = InterfaceKind::Ethernet;
        info.isUp = true;
        info.supportsBroadcast = true;
        platform::InterfaceAddress address;
        address.address = IpAddress::Loopback(AddressFamily::V4);
        address.netmask = IpAddress::FromV4(255, 0, 0, 0);
        address.prefixLength = 8;
        address.broadcast = IpAddress::FromV4(127, 255, 255, 255);
        info.addresses.push_back(address);
        return std::vector<NetworkInterfaceInfo>{info};
    };
}

}  // namespace scrivora
