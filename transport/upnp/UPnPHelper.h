#pragma once
// Finds an Internet gateway device on the local network (SSDP search sent to the
// broadcast address) and asks it over SOAP to forward a UDP port to this machine, to
// remove such a forwarding, or to tell the external address. The game client never
// creates one.
//
// Threads: answers are handled on the helper's own I/O thread (a description fetch there
// blocks no other socket); the three requests run on the caller's thread and first wait
// for discovery, up to about 6 s after construction.
//
// Every answer is untrusted: a description URL is fetched only when it is plain http on
// the answering sender's own private or loopback address, its XML is read without DTDs or
// entities, and SOAP goes only to a control URL on that same host.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/netio/IpAddress.h"
#include "transport/ILogger.h"
#include "transport/lan/NetUtility.h"
#include "transport/upnp/DiscoveryClock.h"
#include "transport/upnp/UpnpXml.h"

namespace scrivora {

namespace platform {
class IoService;
class UdpSocket;
class HttpClient;
}  // namespace platform

enum class UPnPStatus { Discovering = 0, NotAvailable = 1, Available = 2 };

struct UPnPConfig {
    // One wait step while discovery is pending.
    std::chrono::milliseconds DiscoveryTimeOutMs{1000};
    // How long after the search request a request still waits for an answer.
    std::chrono::milliseconds discoveryDeadline{6000};
    // The SSDP port of the standard; tests point it at their loopback gateway.
    std::uint16_t ssdpPort = 1900;
    // Per HTTP request (description and SOAP); a gateway that hangs must not hold a caller.
    std::chrono::milliseconds httpTimeout{3000};
    std::size_t answerBufferBytes = 65535;
    UpnpXmlLimits xml;
    std::string Validate() const {
        if (DiscoveryTimeOutMs.count() <= 0) return "DiscoveryTimeOutMs must be above 0";
        if (discoveryDeadline.count() < 0) return "discoveryDeadline must not be negative";
        if (ssdpPort == 0) return "ssdpPort must be above 0";
        if (httpTimeout.count() <= 0) return "httpTimeout must be above 0";
        if (answerBufferBytes == 0) return "answerBufferBytes must be above 0";
        if (xml.maxDocumentBytes == 0) return "xml.maxDocumentBytes must be above 0";
        return {};
    }
};

class UPnPHelper {
public:
    // Starts listening and sends the search request; returns at once. A failed send throws
    // std::runtime_error. Without a clock the system's is used.
    UPnPHelper(std::shared_ptr<ILogger> logger, UPnPConfig config = {}, NetUtility interfaces = NetUtility(),
               std::shared_ptr<DiscoveryClock> clock = nullptr);
    ~UPnPHelper();
    UPnPHelper(const UPnPHelper&) = delete;
    UPnPHelper& operator=(const UPnPHelper&) = delete;

    UPnPStatus Status() const { return status_.load(); }

    // internalPort 0 maps to the same port as externalPort.
    bool ForwardPort(int externalPort, const std::string& description, int internalPort = 0, int durationSeconds = 0);
    bool DeleteForwardingRule(int externalPort);
    std::optional<platform::IpAddress> GetExternalIP();
    void Dispose();

    // The gateway's control URL and service, once found (empty before).
    std::string ServiceUrl() const;
    std::string ServiceName() const;

private:
    struct Listening;

    void Discover();
    void HandleMessage(const platform::IpEndpoint& from, std::string text);
    bool ExtractServiceUrl(const std::string& url, const platform::IpAddress& sender);
    bool CheckAvailability();
    // The parsed answer's body; throws std::runtime_error on any failure.
    std::string SOAPRequest(const std::string& body, const std::string& function);

    std::shared_ptr<ILogger> logger_;
    UPnPConfig config_;
    NetUtility interfaces_;
    std::shared_ptr<DiscoveryClock> clock_;

    mutable std::mutex mutex_;  // guards serviceUrl_ and serviceName_
    std::string serviceUrl_;
    std::string serviceName_;
    DiscoveryEvent discoveryComplete_;
    std::atomic<UPnPStatus> status_{UPnPStatus::Discovering};
    DiscoveryClock::TimePoint discoveryResponseDeadline_{};
    std::shared_ptr<Listening> listening_;

    std::unique_ptr<platform::HttpClient> http_;
    std::unique_ptr<platform::IoService> io_;
    std::unique_ptr<platform::UdpSocket> socket_;
};

}  // namespace scrivora
