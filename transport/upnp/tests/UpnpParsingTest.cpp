// The untrusted texts of port mapping, without a network: the location of an SSDP answer,
// URL checks and combining, the description and SOAP answers, and the request bodies.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "transport/upnp/SsdpMessages.h"
#include "transport/upnp/UpnpUrl.h"
#include "transport/upnp/UpnpXml.h"

namespace scrivora {
namespace {

// Feeds fixed strings to the parsing and checking functions and compares the results, mostly
// through tables of cases whose input is printed on failure. The description tests build their XML
// with Description and Service, so one small template serves both the accepted documents and
// several of the refused ones. The tests share no state and can run in any order.
TEST(UpnpParsingTest, LocationOfAnAnswer) {
    struct Case {
        const char* answer;
        std::optional<std::string> location;
    };
    // The second answer has no ST line and is still expected to be accepted; its SERVER line names
    // UPnP/1.0. The rows also pin that the header name matches in any letter case and that blanks
    // around the value are dropped.
    const Case cases[] = {
        {"HTTP/1.1 200 OK\r\nST:upnp:rootdevice\r\nLOCATION:http://10.0.0.1:5000/d.xml\r\n\r\n",
         "http://10.0.0.1:5000/d.xml"},  // no blank after the colon keeps the "h"
        {"HTTP/1.1 200 OK\r\nSERVER: x UPnP/1.0\r\nLocation: \t http://10.0.0.1/d.xml \r\n", "http://10.0.0.1/d.xml"},
        {"HTTP/1.1 200 OK\r\nST:upnp:rootdevice\r\nlocation: http://10.0.0.1/d.xml", std::nullopt},  // no CR
        {"HTTP/1.1 200 OK\r\nST:urn:other\r\nLOCATION: http://10.0.0.1/d.xml\r\n", std::nullopt},  // not a root device
        {"HTTP/1.1 200 OK\r\nST:upnp:rootdevice\r\n\r\n", std::nullopt},
        {"HTTP/1.1 200 OK\r\nST:upnp:rootdevice\r\nLOCATION:   \r\n", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(SsdpMessages::FindLocation(c.answer), c.location) << c.answer;
}

TEST(UpnpParsingTest, CombiningAControlUrl) {
    struct Case {
        const char* gateway;
        const char* control;
        const char* combined;
    };
    // The fourth row keeps its own port 6000, because an absolute control URL replaces the
    // gateway's authority. The last has no path to cut off, and its scheme comes out in lower case
    // because CombineUrls writes its own.
    const Case cases[] = {
        {"http://10.0.0.1:5000/rootDesc.xml", "/ctl/IPConn", "http://10.0.0.1:5000/ctl/IPConn"},
        {"http://10.0.0.1:5000/rootDesc.xml", "/ctl/IPConn.xml", "http://10.0.0.1:5000/ctl/IPConn.xml"},
        {"http://10.0.0.1:5000/rootDesc.xml", "ctl/IPConn", "http://10.0.0.1:5000/ctl/IPConn"},
        {"http://10.0.0.1:5000/rootDesc.xml", "http://10.0.0.1:6000/ctl", "http://10.0.0.1:6000/ctl"},
        {"HTTP://10.0.0.1", "/ctl", "http://10.0.0.1/ctl"},
    };
    for (const Case& c : cases) EXPECT_EQ(CombineUrls(c.gateway, c.control), c.combined) << c.control;
}

TEST(UpnpParsingTest, OnlyPlainHttpOnTheSendersOwnPrivateAddressIsFetched) {
    struct Case {
        const char* url;
        const char* sender;
        bool allowed;
    };
    // In the last two rows the host equals the sender, so only the address range can refuse them:
    // 172.32 lies just past the end of 172.16/12.
    const Case cases[] = {
        {"http://192.168.1.1:5000/d.xml", "192.168.1.1", true},
        {"HTTP://192.168.1.1/d.xml", "192.168.1.1", true},
        {"http://127.0.0.1:80/d.xml", "127.0.0.1", true},
        {"http://10.1.2.3/d.xml", "10.1.2.3", true},
        {"http://172.20.0.1/d.xml", "172.20.0.1", true},
        {"http://192.168.1.2/d.xml", "192.168.1.1", false},  // another host
        {"http://router.lan/d.xml", "192.168.1.1", false},
        {"https://192.168.1.1/d.xml", "192.168.1.1", false},
        {"file:///etc/passwd", "192.168.1.1", false},
        {"http://user@192.168.1.1/d.xml", "192.168.1.1", false},
        {"http://192.168.1.1:0/d.xml", "192.168.1.1", false},
        {"http://192.168.1.1:70000/d.xml", "192.168.1.1", false},
        {"http://198.51.100.1/d.xml", "198.51.100.1", false},  // not a local network address
        {"http://172.32.0.1/d.xml", "172.32.0.1", false},
    };
    for (const Case& c : cases) {
        const auto from = platform::IpAddress::Parse(c.sender);
        // ASSERT ends the test here, since the next line dereferences the optional.
        ASSERT_TRUE(from);
        // Only emptiness is compared, so the wording of a refusal can change without breaking this
        // test.
        EXPECT_EQ(CheckGatewayUrl(c.url, *from).empty(), c.allowed) << c.url << " from " << c.sender;
    }
}

// The default namespace on the root is what lets the prefixed queries of ReadDescription match.
// The XML declaration at the start is 21 characters long, and RefusedDocuments cuts it off by that
// number.
std::string Description(const std::string& services, const std::string& type = "InternetGatewayDevice") {
    return "<?xml version=\"1.0\"?><root xmlns=\"urn:schemas-upnp-org:device-1-0\"><device><deviceType>"
           "urn:schemas-upnp-org:device:" +
           type + ":1</deviceType><serviceList>" + services + "</serviceList></device></root>";
}
// Both arguments go in unescaped, so they must already be valid XML content.
std::string Service(const std::string& name, const std::string& control) {
    return "<service><serviceType>urn:schemas-upnp-org:service:" + name + ":1</serviceType><controlURL>" + control +
           "</controlURL></service>";
}

TEST(UpnpParsingTest, ServiceOfADescription) {
    // PPP comes first in the document on purpose: the result must follow the reader's preference,
    // not document order.
    auto both =
        UpnpXml::ReadDescription(Description(Service("WANPPPConnection", "/ppp") + Service("WANIPConnection", "/ip")));
    EXPECT_TRUE(both.isGateway);
    EXPECT_EQ(both.serviceName, "WANIPConnection");
    EXPECT_EQ(both.controlUrl, "/ip");
    auto ppp = UpnpXml::ReadDescription(Description(Service("WANPPPConnection", "/ppp")));
    EXPECT_EQ(ppp.serviceName, "WANPPPConnection");
    EXPECT_EQ(ppp.controlUrl, "/ppp");
    // A gateway offering neither service is not an error; it is reported by an empty control URL.
    auto none = UpnpXml::ReadDescription(Description(Service("Layer3Forwarding", "/l3")));
    EXPECT_TRUE(none.isGateway);
    EXPECT_EQ(none.controlUrl, "");
    // The service is one that would match, so the device type alone makes the result false.
    EXPECT_FALSE(UpnpXml::ReadDescription(Description(Service("WANIPConnection", "/ip"), "MediaServer")).isGateway);
}

TEST(UpnpParsingTest, RefusedDocuments) {
    const std::string igd = Description(Service("WANIPConnection", "/ip"));
    // substr(21) drops the XML declaration of igd so that the document type can stand between a
    // new declaration and the root. If the declaration in Description changes length, 21 must
    // change with it. The padded document has at least 71680 bytes, over the default limit of
    // 65536.
    const std::string cases[] = {
        "<?xml version=\"1.0\"?><!DOCTYPE root [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>" + igd.substr(21),
        "<?xml version=\"1.0\"?><!doctype root SYSTEM \"http://192.0.2.1/x.dtd\">" + igd.substr(21),
        "<!DOCTYPE lol [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]><root>&b;</root>",
        igd.substr(0, igd.size() - 3),                                       // cut short
        "<root xmlns=\"urn:schemas-upnp-org:device-1-0\"><device/></root>",  // no device type
        std::string(70 * 1024, ' ') + igd,                                   // over the size limit
        "",
    };
    // Each refusal throws the same type, so this does not tell which check fired. The output is
    // cut to 80 characters because one input is over 70 KiB.
    for (const std::string& xml : cases)
        EXPECT_THROW(UpnpXml::ReadDescription(xml), std::runtime_error) << xml.substr(0, 80);
}

TEST(UpnpParsingTest, ExternalAddressOfAnAnswer) {
    // The address element has no prefix although its parent does, which matches the unprefixed
    // query in ReadExternalIpAddress.
    EXPECT_EQ(UpnpXml::ReadExternalIpAddress(
                  "<?xml version=\"1.0\"?><s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
                  "<u:GetExternalIPAddressResponse xmlns:u=\"urn:schemas-upnp-org:service:WANIPConnection:1\">"
                  "<NewExternalIPAddress>203.0.113.9</NewExternalIPAddress></u:GetExternalIPAddressResponse>"
                  "</s:Body></s:Envelope>"),
              "203.0.113.9");
    // This input is well-formed, so the throw comes from the missing address and not from the
    // parser.
    EXPECT_THROW(UpnpXml::ReadExternalIpAddress("<s:Envelope xmlns:s=\"x\"/>"), std::runtime_error);
}

}  // namespace
}  // namespace scrivora
