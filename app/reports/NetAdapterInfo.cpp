// Lists the reachability and the non-loopback network adapters for the log that goes up with a
// report.
#include "app/reports/NetAdapterInfo.h"

#include <unistd.h>

#include <exception>

#include "core/log/LogHelper.h"

namespace scrivora {

namespace {

// Turns interface records into log text and into a reachability verdict. The dump and the
// reachability check each fetch their own list through the same private step, so a lister given at
// construction feeds both and nothing is cached between calls. The formatter returns an empty
// string for an adapter to skip, and the dump relies on that to leave it out.
const char* KindName(platform::InterfaceKind kind) {
    switch (kind) {
        case platform::InterfaceKind::Loopback: return "Loopback";
        case platform::InterfaceKind::Ethernet: return "Ethernet";
        case platform::InterfaceKind::Wireless: return "Wireless80211";
        case platform::InterfaceKind::Tunnel: return "Tunnel";
        case platform::InterfaceKind::Other: return "Other";
        // Shares the final return with values outside the enum. With no default label, compilers
        // can still warn when a new kind lacks a case.
        case platform::InterfaceKind::Unknown: break;
    }
    return "Unknown";
}

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

std::string HostProperties() {
    // Zero-filled and passed as one byte shorter, because POSIX does not promise a terminator when
    // the name is cut; the last byte stays zero either way.
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) != 0) return "Host name: " + std::string(NetAdapterInfo::kFailedToRetrieve);
    return "Host name: " + std::string(host);
}

}  // namespace

const char* NetworkReachabilityName(NetworkReachability reachability) {
    switch (reachability) {
        case NetworkReachability::ReachableViaCarrierDataNetwork: return "ReachableViaCarrierDataNetwork";
        case NetworkReachability::ReachableViaLocalAreaNetwork: return "ReachableViaLocalAreaNetwork";
        case NetworkReachability::NotReachable: break;
    }
    return "NotReachable";
}

NetAdapterInfo::NetAdapterInfo(Lister lister) : lister_(std::move(lister)) {}

std::vector<platform::NetworkInterfaceInfo> NetAdapterInfo::List() const {
    return lister_ ? lister_() : platform::ListNetworkInterfaces();
}

std::string NetAdapterInfo::GetIPVersionString(const platform::NetworkInterfaceInfo& adapter) {
    std::string versions;
    if (adapter.SupportsV4()) versions = "IPv4";
    // The space is added only after "IPv4": both give "IPv4 IPv6", v6 alone gives "IPv6", neither
    // gives an empty string.
    if (adapter.SupportsV6()) versions += versions.empty() ? "IPv6" : " IPv6";
    return versions;
}

std::string NetAdapterInfo::AdapterDetails(const platform::NetworkInterfaceInfo& adapter) {
    // Either mark is enough to skip the adapter, so the flag and the kind need not agree.
    if (adapter.isLoopback || adapter.kind == platform::InterfaceKind::Loopback) return {};
    std::string lines;
    lines += "Adapter Description: " + adapter.name + "\n";
    lines += std::string("Interface Type: ") + KindName(adapter.kind) + "\n";
    lines += "Physical Address: " + adapter.hardwareAddress + "\n";
    lines += std::string("Operational Status: ") + (adapter.isUp ? "Up" : "Down") + "\n";
    lines += "IP versions: " + GetIPVersionString(adapter) + "\n";
    lines += "DNS Suffix: " + std::string(kFailedToRetrieve) + "\n";
    if (adapter.SupportsV4()) {
        // An MTU that is not positive counts as unknown: 1500 prints "IPv4 MTU: 1500", 0 prints
        // the failure text.
        lines += "IPv4 MTU: " + (adapter.mtu > 0 ? std::to_string(adapter.mtu) : std::string(kFailedToRetrieve)) + "\n";
    }
    lines += "DNS enabled: " + std::string(kFailedToRetrieve) + "\n";
    lines += "Dynamically configured DNS: " + std::string(kFailedToRetrieve) + "\n";
    lines += "Receive Only: False\n";
    // No newline after the last line, since the whole entry is logged as one message.
    lines += std::string("Multicast: ") + TrueFalse(adapter.supportsMulticast);
    return lines;
}

void NetAdapterInfo::DumpAdaptersToConsole() const {
    try {
        LogHelper::Debug("*** Begin Networking Dump");
        LogHelper::Debug(HostProperties());
        const auto adapters = List();
        if (adapters.empty()) LogHelper::Debug("No network interfaces found!");
        for (const auto& adapter : adapters) {
            const std::string entry = AdapterDetails(adapter);
            if (!entry.empty()) LogHelper::Debug(entry);
        }
        LogHelper::Debug("*** End dump");
    } catch (const std::exception& e) {
        // Entries logged before the exception stay in the log, but the closing line is not
        // written.
        LogHelper::Error(std::string("Got exception ") + e.what() + " while trying to log network information");
    }
}

NetworkReachability NetAdapterInfo::Reachability() const {
    for (const auto& adapter : List()) {
        // All three conditions must hold for the same adapter; one that is up but has no address
        // does not count. The first match ends the search.
        if (adapter.isUp && !adapter.isLoopback && !adapter.addresses.empty())
            return NetworkReachability::ReachableViaLocalAreaNetwork;
    }
    return NetworkReachability::NotReachable;
}

void NetAdapterInfo::LogCurrentNetworkType() const {
    LogHelper::Debug(std::string("Network type: ") + NetworkReachabilityName(Reachability()));
}

}  // namespace scrivora
