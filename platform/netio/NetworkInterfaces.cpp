// Lists the system's interfaces with addresses, masks, MTU and kind; wireless ones are told apart
// by their kernel folder.
#include "platform/netio/NetworkInterfaces.h"

#include <ifaddrs.h>
#include <net/if_arp.h>
#include <net/if.h>
#include <netinet/in.h>
#include <netpacket/packet.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <bit>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace scrivora::platform {
namespace {

std::optional<IpAddress> FromSockaddr(const sockaddr* sa) {
    if (sa == nullptr) return std::nullopt;
    if (sa->sa_family == AF_INET) {
        sockaddr_in in{};
        std::memcpy(&in, sa, sizeof in);
        std::array<std::uint8_t, 4> b{};
        std::memcpy(b.data(), &in.sin_addr, 4);
        return IpAddress::FromV4(b);
    }
    if (sa->sa_family == AF_INET6) {
        sockaddr_in6 in6{};
        std::memcpy(&in6, sa, sizeof in6);
        std::array<std::uint8_t, 16> b{};
        std::memcpy(b.data(), &in6.sin6_addr, 16);
        return IpAddress::FromV6(b, in6.sin6_scope_id);
    }
    return std::nullopt;
}

int PrefixLength(const IpAddress& mask) {
    int bits = 0;
    for (auto b : mask.Bytes()) bits += std::popcount(b);
    return bits;
}

int ReadMtu(const std::string& name) {
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return 0;
    ifreq request{};
    std::strncpy(request.ifr_name, name.c_str(), IFNAMSIZ - 1);
    const int mtu = ::ioctl(fd, SIOCGIFMTU, &request) == 0 ? request.ifr_mtu : 0;
    ::close(fd);
    return mtu;
}

// From the link-layer type; wireless adapters report Ethernet framing and are told apart by
// the wireless folder the kernel gives them.
InterfaceKind KindOf(unsigned short hardwareType, const std::string& name) {
    switch (hardwareType) {
        case ARPHRD_LOOPBACK: return InterfaceKind::Loopback;
        case ARPHRD_ETHER: {
            std::error_code ec;
            const bool wireless = std::filesystem::exists("/sys/class/net/" + name + "/wireless", ec);
            return wireless ? InterfaceKind::Wireless : InterfaceKind::Ethernet;
        }
        case ARPHRD_IEEE80211:
        case ARPHRD_IEEE80211_RADIOTAP: return InterfaceKind::Wireless;
        case ARPHRD_TUNNEL:
        case ARPHRD_TUNNEL6:
        case ARPHRD_SIT:
        case ARPHRD_IPGRE:
        case ARPHRD_NONE: return InterfaceKind::Tunnel;
        default: return InterfaceKind::Other;
    }
}

NetworkInterfaceInfo& FindOrAdd(std::vector<NetworkInterfaceInfo>& list, const ifaddrs* entry) {
    for (auto& info : list) {
        if (info.name == entry->ifa_name) return info;
    }
    NetworkInterfaceInfo info;
    info.name = entry->ifa_name;
    info.index = if_nametoindex(entry->ifa_name);
    info.isUp = (entry->ifa_flags & IFF_UP) != 0;
    info.isLoopback = (entry->ifa_flags & IFF_LOOPBACK) != 0;
    info.supportsBroadcast = (entry->ifa_flags & IFF_BROADCAST) != 0;
    info.supportsMulticast = (entry->ifa_flags & IFF_MULTICAST) != 0;
    info.mtu = ReadMtu(info.name);
    list.push_back(std::move(info));
    return list.back();
}

}  // namespace

bool NetworkInterfaceInfo::SupportsV4() const {
    for (const auto& a : addresses) {
        if (a.address.IsV4()) return true;
    }
    return false;
}

bool NetworkInterfaceInfo::SupportsV6() const {
    for (const auto& a : addresses) {
        if (a.address.IsV6()) return true;
    }
    return false;
}

std::vector<NetworkInterfaceInfo> ListNetworkInterfaces() {
    std::vector<NetworkInterfaceInfo> result;
    ifaddrs* head = nullptr;
    if (::getifaddrs(&head) != 0) return result;
    for (const ifaddrs* entry = head; entry != nullptr; entry = entry->ifa_next) {
        if (entry->ifa_name == nullptr) continue;
        auto& info = FindOrAdd(result, entry);
        if (entry->ifa_addr == nullptr) continue;
        if (entry->ifa_addr->sa_family == AF_PACKET) {
            sockaddr_ll link{};
            std::memcpy(&link, entry->ifa_addr, sizeof link);
            info.kind = KindOf(link.sll_hatype, info.name);
            std::string text;
            for (int i = 0; i < link.sll_halen && i < 8; ++i) {
                char part[4];
                std::snprintf(part, sizeof part, i == 0 ? "%02x" : ":%02x", link.sll_addr[i]);
                text += part;
            }
            if (text.find_first_not_of("0:") != std::string::npos) info.hardwareAddress = text;
            continue;
        }
        auto address = FromSockaddr(entry->ifa_addr);
        if (!address) continue;
        InterfaceAddress item;
        item.address = *address;
        item.netmask = FromSockaddr(entry->ifa_netmask).value_or(IpAddress::Any(address->Family()));
        item.prefixLength = PrefixLength(item.netmask);
        if (address->IsV4() && info.supportsBroadcast) item.broadcast = BroadcastAddressOf(item.address, item.netmask);
        info.addresses.push_back(item);
    }
    ::freeifaddrs(head);
    for (auto& info : result) {
        if (info.kind == InterfaceKind::Unknown && info.isLoopback) info.kind = InterfaceKind::Loopback;
    }
    return result;
}

std::optional<IpAddress> BroadcastAddressOf(const IpAddress& address, const IpAddress& netmask) {
    if (!address.IsV4() || !netmask.IsV4()) return std::nullopt;
    std::array<std::uint8_t, 4> b{};
    for (int i = 0; i < 4; ++i) {
        b[i] = static_cast<std::uint8_t>(address.Bytes()[i] | static_cast<std::uint8_t>(~netmask.Bytes()[i]));
    }
    return IpAddress::FromV4(b);
}

}  // namespace scrivora::platform
