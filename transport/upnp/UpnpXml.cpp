// Reads gateway XML and writes SOAP requests with libxml2; documents with a type declaration are
// refused.
#include "transport/upnp/UpnpXml.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace scrivora {

namespace {

// Parses XML from the network into a libxml2 tree, pulls single texts out by XPath, and builds
// request bodies by joining strings. The readers all go through ParseUntrusted, which applies the
// size and document type checks, and ReadDescription and ReadExternalIpAddress then query the tree
// with FirstText. The body builders put Element texts inside an Action, and Envelope wraps the
// finished body. Trees and XPath objects are held by owning pointers, so they are freed on a throw
// too, and results are returned as copies that outlive them.
struct DocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
struct ContextFree {
    void operator()(xmlXPathContext* context) const { xmlXPathFreeContext(context); }
};
struct ObjectFree {
    void operator()(xmlXPathObject* object) const { xmlXPathFreeObject(object); }
};
using DocPtr = std::unique_ptr<xmlDoc, DocFree>;

// Only `text` is folded to upper case, so `needle` must be given in upper case or it cannot match
// its letters.
bool ContainsNoCase(std::string_view text, std::string_view needle) {
    return std::search(text.begin(), text.end(), needle.begin(), needle.end(), [](char a, char b) {
               return std::toupper(static_cast<unsigned char>(a)) == static_cast<unsigned char>(b);
           }) != text.end();
}

DocPtr ParseUntrusted(std::string_view xml, const UpnpXmlLimits& limits) {
    // Descriptions and SOAP answers may be parsed on different threads; call_once makes later
    // callers wait until libxml2's global setup is done.
    static std::once_flag init;
    std::call_once(init, [] { xmlInitParser(); });
    if (xml.size() > limits.maxDocumentBytes)
        throw std::runtime_error("the document is larger than " + std::to_string(limits.maxDocumentBytes) + " bytes");
    // A document type declaration is where entities and external subsets come from; no
    // answer of a gateway needs one.
    if (ContainsNoCase(xml, "<!DOCTYPE") || ContainsNoCase(xml, "<!ENTITY"))
        throw std::runtime_error("the document declares a document type, which is refused");
    // XML_PARSE_RECOVER is left out, so malformed input yields a null document, not a partial
    // tree. NOERROR and NOWARNING keep libxml2 from printing about bad input, and NOCDATA delivers
    // CDATA sections as plain text nodes.
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOCDATA;
    DocPtr doc(xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "untrusted.xml", nullptr, options));
    if (!doc) throw std::runtime_error("the document is not well-formed XML");
    // The byte search above misses a declaration in an encoding such as UTF-16; the parsed tree
    // shows it whatever the encoding.
    if (doc->intSubset || doc->extSubset)
        throw std::runtime_error("the document declares a document type, which is refused");
    return doc;
}

// The text of the first node the query finds; none when it finds nothing.
std::optional<std::string> FirstText(xmlDoc* doc, const std::string& query) {
    std::unique_ptr<xmlXPathContext, ContextFree> context(xmlXPathNewContext(doc));
    if (!context) throw std::runtime_error("out of memory");
    // XPath 1.0 has no default namespace: an unprefixed name matches only elements in no
    // namespace, so queries on a description need this prefix.
    xmlXPathRegisterNs(context.get(), BAD_CAST "tns", BAD_CAST UpnpXml::kDeviceNamespace);
    std::unique_ptr<xmlXPathObject, ObjectFree> found(
        xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(query.c_str()), context.get()));
    // An element with no content has no text node, so a query ending in text() treats it like a
    // missing element.
    if (!found || !found->nodesetval || found->nodesetval->nodeNr <= 0) return std::nullopt;
    xmlChar* content = xmlNodeGetContent(found->nodesetval->nodeTab[0]);
    if (!content) return std::string();
    std::string text(reinterpret_cast<const char*>(content));
    xmlFree(content);
    return text;
}

// Puts `value` in as it is; free text must go through Escape first, while numbers and constants
// need not.
std::string Element(std::string_view name, std::string_view value) {
    std::string text;
    text.append("<").append(name).append(">").append(value).append("</").append(name).append(">");
    return text;
}

std::string Action(std::string_view function, std::string_view serviceName, std::string_view children) {
    std::string text;
    text.append("<u:").append(function).append(" xmlns:u=\"").append(UpnpXml::ServiceType(serviceName)).append("\">");
    text.append(children);
    text.append("</u:").append(function).append(">");
    return text;
}

}  // namespace

GatewayDescription UpnpXml::ReadDescription(std::string_view xml, const UpnpXmlLimits& limits) {
    const DocPtr doc = ParseUntrusted(xml, limits);
    // The first device type found decides, and a substring test follows, so the version number
    // after the name does not matter.
    const auto deviceType = FirstText(doc.get(), "//tns:device/tns:deviceType/text()");
    if (!deviceType) throw std::runtime_error("the description names no device type");
    GatewayDescription description;
    description.isGateway = deviceType->find("InternetGatewayDevice") != std::string::npos;
    if (!description.isGateway) return description;
    // The order is the preference: WANIPConnection wins even if the document lists
    // WANPPPConnection first. The query searches at any depth, since gateways usually nest these
    // services in embedded devices. An empty controlURL moves on to the next name.
    for (const char* name : {kIpService, kPppService}) {
        description.serviceName = name;
        const std::string query = "//tns:service[tns:serviceType=\"" + ServiceType(name) + "\"]/tns:controlURL/text()";
        if (auto control = FirstText(doc.get(), query)) {
            description.controlUrl = *control;
            break;
        }
    }
    // With no match serviceName still holds the last name tried, so callers must test controlUrl,
    // not serviceName.
    return description;
}

std::string UpnpXml::ReadExternalIpAddress(std::string_view xml, const UpnpXmlLimits& limits) {
    const DocPtr doc = ParseUntrusted(xml, limits);
    auto text = FirstText(doc.get(), "//NewExternalIPAddress/text()");
    if (!text) throw std::runtime_error("the answer holds no NewExternalIPAddress");
    // This is the raw text; nothing here checks that it is an IP address.
    return *text;
}

// The tree is freed at once. A well-formed SOAP fault passes, so this does not prove that the
// action succeeded.
void UpnpXml::CheckDocument(std::string_view xml, const UpnpXmlLimits& limits) { ParseUntrusted(xml, limits); }

// Used both to find the service in a description and as the namespace of the action, so the two
// stay in step.
std::string UpnpXml::ServiceType(std::string_view serviceName) {
    return "urn:schemas-upnp-org:service:" + std::string(serviceName) + ":1";
}

std::string UpnpXml::Envelope(std::string_view body) {
    std::string text =
        "<?xml version=\"1.0\"?>"
        "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\" "
        "s:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\"><s:Body>";
    text.append(body);
    text.append("</s:Body></s:Envelope>");
    return text;
}

std::string UpnpXml::AddPortMappingBody(std::string_view serviceName, int externalPort, int internalPort,
                                        std::string_view internalClient, std::string_view description,
                                        int durationSeconds) {
    // UPnP control expects the arguments in the order the service declares them, so keep this
    // sequence. An empty remote host stands for any remote host.
    std::string children = Element("NewRemoteHost", "");
    children += Element("NewExternalPort", std::to_string(externalPort));
    children += Element("NewProtocol", "UDP");
    // With externalPort 7777 and internalPort 0 both elements carry 7777.
    children += Element("NewInternalPort", std::to_string(internalPort == 0 ? externalPort : internalPort));
    children += Element("NewInternalClient", Escape(internalClient));
    children += Element("NewEnabled", "1");
    children += Element("NewPortMappingDescription", Escape(description));
    children += Element("NewLeaseDuration", std::to_string(durationSeconds));
    return Action("AddPortMapping", serviceName, children);
}

std::string UpnpXml::DeletePortMappingBody(std::string_view serviceName, int externalPort) {
    // Remote host, external port and protocol together identify a mapping, so these values must
    // match the ones AddPortMappingBody sends.
    std::string children = Element("NewRemoteHost", "");
    children += Element("NewExternalPort", std::to_string(externalPort));
    children += Element("NewProtocol", "UDP");
    return Action("DeletePortMapping", serviceName, children);
}

std::string UpnpXml::GetExternalIpAddressBody(std::string_view serviceName) {
    return Action("GetExternalIPAddress", serviceName, "");
}

std::string UpnpXml::Escape(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    // Each input character is looked at once, so the ampersand of a replacement is not escaped
    // again: "a&b" grows from 3 to 7 characters. Bytes from 0x80 up pass unchanged, which keeps
    // UTF-8 text intact.
    for (char c : text) {
        switch (c) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '"': escaped += "&quot;"; break;
            case '\'': escaped += "&apos;"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

}  // namespace scrivora
