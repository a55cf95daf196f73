// Outside bytes as an SSDP answer from any LAN peer: the location found in it, the check
// that it may be fetched, and the control URL combined with it.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "transport/upnp/SsdpMessages.h"
#include "transport/upnp/UpnpUrl.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace scrivora;
    const std::string_view answer(reinterpret_cast<const char*>(data), size);
    const auto sender = platform::IpAddress::FromV4(192, 168, 1, 1);
    if (const auto location = SsdpMessages::FindLocation(answer)) {
        if (location->empty() || location->find('\r') != std::string::npos) std::abort();
        const bool allowed = CheckGatewayUrl(*location, sender).empty();
        if (allowed && !ParseHttpUrl(*location)) std::abort();
    }
    // The same bytes as a control URL from a description.
    const std::string combined = CombineUrls("http://192.168.1.1:5000/rootDesc.xml", answer);
    if (combined.size() < 7) std::abort();  // always a scheme and something after it
    CheckGatewayUrl(combined, sender);
    return 0;
}
