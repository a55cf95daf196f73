#pragma once
// The XML of UPnP port mapping: reading a gateway's device description and its SOAP
// answers, and writing the SOAP requests. Both documents come from a LAN peer, so they are
// read with libxml2 with network access off, no DTD loaded and no entity expanded; a
// document that declares a document type at all is refused, and so is one over the size
// limit.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace scrivora {

struct UpnpXmlLimits {
    // Device descriptions of real gateways are a few KiB; anything far larger is refused
    // before the parser sees it.
    std::size_t maxDocumentBytes = 64 * 1024;
};

struct GatewayDescription {
    bool isGateway = false;   // the device type names an InternetGatewayDevice
    std::string serviceName;  // "WANIPConnection", else "WANPPPConnection"
    std::string controlUrl;   // empty when neither service is offered
};

class UpnpXml {
public:
    static constexpr const char* kDeviceNamespace = "urn:schemas-upnp-org:device-1-0";
    static constexpr const char* kIpService = "WANIPConnection";
    static constexpr const char* kPppService = "WANPPPConnection";

    // Throws std::runtime_error when the text is refused, does not parse or names no
    // device type. A description that is not a gateway's gives isGateway false.
    static GatewayDescription ReadDescription(std::string_view xml, const UpnpXmlLimits& limits = {});
    // The text of the first NewExternalIPAddress element of a SOAP answer; throws like
    // ReadDescription when the answer is refused or has none.
    static std::string ReadExternalIpAddress(std::string_view xml, const UpnpXmlLimits& limits = {});
    // Parses the answer only (refusal and well-formedness); throws like ReadDescription.
    static void CheckDocument(std::string_view xml, const UpnpXmlLimits& limits = {});

    // "urn:schemas-upnp-org:service:" + name + ":1".
    static std::string ServiceType(std::string_view serviceName);
    // The SOAP 1.1 envelope around `body`, with the XML declaration, no whitespace between
    // the elements.
    static std::string Envelope(std::string_view body);
    static std::string AddPortMappingBody(std::string_view serviceName, int externalPort, int internalPort,
                                          std::string_view internalClient, std::string_view description,
                                          int durationSeconds);
    static std::string DeletePortMappingBody(std::string_view serviceName, int externalPort);
    static std::string GetExternalIpAddressBody(std::string_view serviceName);
    // &, <, >, " and ' as character references, so a caller's text stays element content.
    static std::string Escape(std::string_view text);
};

}  // namespace scrivora
