#pragma once
// Test fixture standing in for an Internet gateway device on the LAN (no such device
// exists here): an SSDP responder on a loopback-reachable UDP port that answers each search
// with scripted answers, and an HTTP server on 127.0.0.1 serving the device description
// and the SOAP control URL. It is not a gateway; it answers only what the tests script.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "platform/netio/IoService.h"
#include "platform/netio/UdpSocket.h"
#include "platform/web/FakeHttpServer.h"

namespace scrivora::fixtures {

class FakeUpnpGateway {
public:
    enum class Services { Both, PppOnly, None };

    static constexpr const char* kDescriptionPath = "/rootDesc.xml";
    static constexpr const char* kControlPath = "/ctl/Conn";

    FakeUpnpGateway() {
        socket_.Open(platform::AddressFamily::V4, false);
        socket_.SetBroadcast(true);
        socket_.Bind(platform::IpEndpoint{platform::IpAddress::Any(platform::AddressFamily::V4), 0});
        socket_.StartReceiving([this](const platform::IpEndpoint& from, std::span<const std::uint8_t> data) {
            std::vector<std::string> answers;
            {
                std::lock_guard lock(mutex_);
                searches_.emplace_back(reinterpret_cast<const char*>(data.data()), data.size());
                answers = answers_;
            }
            for (const std::string& answer : answers)
                socket_.SendTo(std::span(reinterpret_cast<const std::uint8_t*>(answer.data()), answer.size()), from);
        });
        http_.On("POST", kControlPath, platform::FakeHttpReply::Text(ExternalIpAnswer("203.0.113.7")));
    }

    ~FakeUpnpGateway() { socket_.Close(); }  // before the state its callback uses goes
    FakeUpnpGateway(const FakeUpnpGateway&) = delete;
    FakeUpnpGateway& operator=(const FakeUpnpGateway&) = delete;

    // The SSDP port the helper sends its search to.
    std::uint16_t SsdpPort() const { return socket_.LocalPort(); }
    platform::FakeHttpServer& Http() { return http_; }
    std::string DescriptionUrl() const { return http_.BaseUrl() + kDescriptionPath; }

    // The answers sent back for each search, in order (none: the gateway stays silent).
    void AnswerWith(std::vector<std::string> answers) {
        std::lock_guard lock(mutex_);
        answers_ = std::move(answers);
    }
    // A root device's answer naming `location`.
    static std::string Answer(const std::string& location) {
        return "HTTP/1.1 200 OK\r\nCACHE-CONTROL: max-age=120\r\nST: upnp:rootdevice\r\n"
               "USN: uuid:fixture::upnp:rootdevice\r\nLOCATION:" +
               location + "\r\nSERVER: fixture UPnP/1.0\r\n\r\n";
    }
    void ServeDescription(const std::string& path, const std::string& xml) {
        http_.On("GET", path, platform::FakeHttpReply::Bytes(xml, "text/xml"));
    }
    static std::string Description(Services services, const std::string& controlUrl = kControlPath) {
        auto service = [&](const char* name) {
            return std::string("<service><serviceType>urn:schemas-upnp-org:service:") + name +
                   ":1</serviceType><serviceId>urn:upnp-org:serviceId:" + name + "</serviceId><controlURL>" +
                   controlUrl + "</controlURL></service>";
        };
        std::string list;
        if (services == Services::Both) list = service("WANPPPConnection") + service("WANIPConnection");
        if (services == Services::PppOnly) list = service("WANPPPConnection");
        return "<?xml version=\"1.0\"?><root xmlns=\"urn:schemas-upnp-org:device-1-0\"><device>"
               "<deviceType>urn:schemas-upnp-org:device:InternetGatewayDevice:1</deviceType><deviceList>"
               "<device><deviceType>urn:schemas-upnp-org:device:WANConnectionDevice:1</deviceType><serviceList>" +
               list + "</serviceList></device></deviceList></device></root>";
    }
    static std::string ExternalIpAnswer(const std::string& address) {
        return "<?xml version=\"1.0\"?><s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
               "<u:GetExternalIPAddressResponse xmlns:u=\"urn:schemas-upnp-org:service:WANIPConnection:1\">"
               "<NewExternalIPAddress>" +
               address + "</NewExternalIPAddress></u:GetExternalIPAddressResponse></s:Body></s:Envelope>";
    }

    std::vector<std::string> Searches() const {
        std::lock_guard lock(mutex_);
        return searches_;
    }

private:
    platform::IoService io_;
    platform::UdpSocket socket_{io_};
    platform::FakeHttpServer http_;
    mutable std::mutex mutex_;
    std::vector<std::string> answers_;
    std::vector<std::string> searches_;
};

}  // namespace scrivora::fixtures
