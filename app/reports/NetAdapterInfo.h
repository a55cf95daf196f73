#pragma once
// Network diagnostics written into the log before it goes up with a report: the kind of
// internet reachability and one entry per network adapter (loopback adapters left out).
// Values Linux does not keep per adapter read "<failed to retrieve>".
#include <functional>
#include <string>
#include <vector>

#include "platform/netio/NetworkInterfaces.h"
#include "platform/runtime/Callback.h"

namespace scrivora {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };
const char* NetworkReachabilityName(NetworkReachability reachability);

class NetAdapterInfo {
public:
    using Lister = Callback<std::vector<platform::NetworkInterfaceInfo>()>;
    static constexpr const char* kFailedToRetrieve = "<failed to retrieve>";

    // Lists the system's adapters unless a lister is given (tests).
    explicit NetAdapterInfo(Lister lister = {});

    // "*** Begin Networking Dump", the host line, one entry per adapter (or "No network
    // interfaces found!"), "*** End dump". A failure logs it and ends the dump.
    void DumpAdaptersToConsole() const;
    // The lines of one adapter; empty for a loopback adapter.
    static std::string AdapterDetails(const platform::NetworkInterfaceInfo& adapter);
    static std::string GetIPVersionString(const platform::NetworkInterfaceInfo& adapter);

    // Reachable through a local network when any adapter besides loopback is up with an
    // address; the desktop has no carrier data network.
    NetworkReachability Reachability() const;
    // "Network type: {name}"
    void LogCurrentNetworkType() const;

private:
    std::vector<platform::NetworkInterfaceInfo> List() const;
    Lister lister_;
};

}  // namespace scrivora
