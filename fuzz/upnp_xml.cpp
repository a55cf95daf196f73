// Outside bytes as the XML a LAN peer serves: a device description and a SOAP answer.
// Both must be refused or read without crashing, entity expansion or network access.
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "transport/upnp/UpnpXml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace scrivora;
    const std::string_view xml(reinterpret_cast<const char*>(data), size);
    try {
        const GatewayDescription description = UpnpXml::ReadDescription(xml);
        if (!description.controlUrl.empty() && !description.isGateway) std::abort();
    } catch (const std::runtime_error&) {}
    try {
        UpnpXml::ReadExternalIpAddress(xml);
    } catch (const std::runtime_error&) {}
    return 0;
}
