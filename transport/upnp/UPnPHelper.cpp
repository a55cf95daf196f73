// Finds the LAN gateway by SSDP and asks it over SOAP to forward a port, with blocking requests
// only.
#include "transport/upnp/UPnPHelper.h"

#include <stdexcept>

#include "platform/netio/IoService.h"
#include "platform/netio/UdpSocket.h"
#include "platform/runtime/ConfigCheck.h"
#include "platform/web/HttpClient.h"
#include "transport/upnp/SsdpMessages.h"
#include "transport/upnp/UpnpUrl.h"

namespace scrivora {

using platform::AddressFamily;
using platform::HttpRequest;
using platform::IpAddress;
using platform::IpEndpoint;

// Whether answers are still taken; the socket's callback holds it, so it outlives a
// callback that runs while the helper is disposed.
struct UPnPHelper::Listening {
    // Atomic because the receive callback reads it while Dispose() may clear it from another
    // thread.
    std::atomic<bool> on{true};
};

namespace {

platform::HttpClientConfig HttpConfigFor(const UPnPConfig& config) {
    platform::HttpClientConfig http;
    http.defaultTimeout = config.httpTimeout;
    // The same limit the XML reader is configured with, so a larger body is stopped at the
    // download.
    http.maxResponseBytes = config.xml.maxDocumentBytes;
    http.maxRedirects = 0;  // a redirect could lead to another host
    return http;
}

}  // namespace

// Discovery starts here, and the constructor returns without waiting for an answer; the first
// request does the waiting. It throws on a null logger, an invalid config, a socket that cannot be
// set up or a search request that cannot be sent. A null clock means the system clock.
UPnPHelper::UPnPHelper(std::shared_ptr<ILogger> logger, UPnPConfig config, NetUtility interfaces,
                       std::shared_ptr<DiscoveryClock> clock)
    : logger_(logger ? std::move(logger) : throw std::invalid_argument("UPnPHelper needs a logger")),
      config_(platform::RequireValid(config, "UPnPConfig")),
      interfaces_(std::move(interfaces)),
      clock_(clock ? std::move(clock) : std::make_shared<SystemDiscoveryClock>()),
      listening_(std::make_shared<Listening>()) {
    // Blocking requests only: nothing is ever posted to a main thread.
    http_ = std::make_unique<platform::HttpClient>([](platform::MainThreadQueue::Action) {}, HttpConfigFor(config_));
    io_ = std::make_unique<platform::IoService>();
    platform::UdpSocketConfig socketConfig;
    socketConfig.receiveBufferBytes = config_.answerBufferBytes;
    socket_ = std::make_unique<platform::UdpSocket>(*io_, socketConfig);
    platform::NetStatus status = socket_->Open(AddressFamily::V4, false);
    // Each step runs only if the one before succeeded, so the error thrown is that of the first
    // failure.
    if (status) status = socket_->SetReuseAddress(true);
    // The search request goes to a broadcast address, which a socket may not send to without this
    // option.
    if (status) status = socket_->SetBroadcast(true);
    if (status) status = socket_->Bind(IpEndpoint{IpAddress::Any(AddressFamily::V4), 0});
    if (!status) throw std::runtime_error(status.Error());

    std::weak_ptr<Listening> weak = listening_;
    const platform::NetStatus receiving = socket_->StartReceiving(
        [this, weak](const IpEndpoint& from, std::span<const std::uint8_t> data) {
            const auto listening = weak.lock();
            // Drops answers that come after a gateway was accepted or after disposal.
            if (!listening || !listening->on) return;
            HandleMessage(from, std::string(reinterpret_cast<const char*>(data.data()), data.size()));
        },
        [weak](const std::string&) {
            if (const auto listening = weak.lock()) listening->on = false;  // ends silently
        });
    // Not fatal: the helper is still built, but no answer can reach it, so CheckAvailability()
    // gives false once the deadline passes.
    if (!receiving) {
        logger_->WriteInfo("Exception listening for UPnP: " + receiving.Error());
        listening_->on = false;
    }
    Discover();
}

UPnPHelper::~UPnPHelper() { Dispose(); }

void UPnPHelper::Discover() {
    // Deadline and status are set before the send. An answer can be handled on another thread
    // right after it, and a later write of Discovering would overwrite its Available.
    discoveryResponseDeadline_ = clock_->Now() + config_.discoveryDeadline;
    status_ = UPnPStatus::Discovering;
    logger_->WriteInfo("Attempting UPnP discovery");
    const std::string request = SsdpMessages::SearchRequest();
    const IpEndpoint target{interfaces_.GetBroadcastAddress(), config_.ssdpPort};
    const platform::NetStatus sent =
        socket_->SendTo(std::span(reinterpret_cast<const std::uint8_t*>(request.data()), request.size()), target);
    if (!sent) throw std::runtime_error(sent.Error());
}

void UPnPHelper::HandleMessage(const IpEndpoint& from, std::string text) {
    const auto url = SsdpMessages::FindLocation(text);
    if (!url) return;  // not a root device's answer, or no usable location: keep listening
    // Any peer on the network can answer, so the URL is checked against the sender's address
    // before anything is fetched from it.
    if (const std::string refusal = CheckGatewayUrl(*url, from.address); !refusal.empty()) {
        logger_->WriteWarning("Ignoring UPnP answer: " + refusal);
        return;
    }
    // Only a usable gateway ends the listening. After a failed or unsuitable description, another
    // device's answer can still be taken.
    if (ExtractServiceUrl(*url, from.address.Unmapped())) listening_->on = false;
}

// Runs inside the receive callback, so the blocking fetch holds that thread until it finishes or
// reaches httpTimeout. Failures are logged and returned as false, and do not leave the callback as
// exceptions.
bool UPnPHelper::ExtractServiceUrl(const std::string& url, const IpAddress& sender) {
    try {
        const platform::HttpResponse response =
            http_->SendBlocking(HttpRequest::Get(url).WithTimeout(config_.httpTimeout));
        if (!response.Succeeded())
            throw std::runtime_error(response.error.empty() ? "the description could not be fetched" : response.error);
        const GatewayDescription description = UpnpXml::ReadDescription(response.body, config_.xml);
        if (!description.isGateway || description.controlUrl.empty()) return false;
        const std::string control = CombineUrls(url, description.controlUrl);
        // The control URL comes from the fetched description and may differ from the URL already
        // checked, so it gets its own check.
        if (const std::string refusal = CheckGatewayUrl(control, sender); !refusal.empty())
            throw std::runtime_error("control URL refused: " + refusal);
        {
            // The URL and name are stored before the status changes and the event is set, so a
            // thread that sees Available also finds them filled in.
            std::lock_guard lock(mutex_);
            serviceUrl_ = control;
            serviceName_ = description.serviceName;
        }
        logger_->WriteInfo("UPnP service ready");
        status_ = UPnPStatus::Available;
        discoveryComplete_.Set();
        return true;
    } catch (const std::exception& error) {
        logger_->WriteError(std::string("Exception while parsing UPnP Service URL: ") + error.what());
        return false;
    }
}

// Blocks until a gateway is found or the deadline passes. DiscoveryTimeOutMs is the length of one
// wait step, not the whole wait. With a stepped clock, a 3000 ms deadline and 1000 ms steps, the
// fourth step ends it, because 3000 is not yet greater than 3000. NotAvailable makes later calls
// return false at once, though a late answer can still turn it into Available.
bool UPnPHelper::CheckAvailability() {
    for (;;) {
        const UPnPStatus status = status_.load();
        if (status == UPnPStatus::Available) return true;
        if (status == UPnPStatus::NotAvailable) return false;
        if (clock_->WaitStep(discoveryComplete_, config_.DiscoveryTimeOutMs)) return true;
        if (clock_->Now() > discoveryResponseDeadline_) {
            UPnPStatus expected = UPnPStatus::Discovering;
            // Changes the status only if it is still Discovering. An answer may have set Available
            // since the wait ended, and the load below then returns true.
            status_.compare_exchange_strong(expected, UPnPStatus::NotAvailable);
            return status_.load() == UPnPStatus::Available;
        }
    }
}

std::string UPnPHelper::SOAPRequest(const std::string& body, const std::string& function) {
    std::string url, name;
    {
        // Copies both values so that the mutex is not held during the blocking request.
        std::lock_guard lock(mutex_);
        url = serviceUrl_;
        name = serviceName_;
    }
    HttpRequest request = HttpRequest::Post(url, UpnpXml::Envelope(body), "text/xml; charset=\"utf-8\"");
    // The header value is the service type and the function joined by "#", all within double
    // quotes.
    request.WithHeader("SOAPACTION", "\"" + UpnpXml::ServiceType(name) + "#" + function + "\"")
        .WithTimeout(config_.httpTimeout);
    const platform::HttpResponse response = http_->SendBlocking(request);
    if (!response.Succeeded()) {
        std::string why = response.error.empty() ? "the request failed" : response.error;
        // A status code of 0 is left out of the message.
        if (response.statusCode != 0) why += " (status " + std::to_string(response.statusCode) + ")";
        throw std::runtime_error(why);
    }
    UpnpXml::CheckDocument(response.body, config_.xml);
    return response.body;
}

// Waits for discovery if it is still running. False means no gateway, no local address or a failed
// request; only the last is logged here.
bool UPnPHelper::ForwardPort(int externalPort, const std::string& description, int internalPort, int durationSeconds) {
    if (!CheckAvailability()) return false;
    std::optional<IpAddress> mask;
    const std::optional<IpAddress> me = interfaces_.GetMyAddress(mask);
    if (!me) return false;
    try {
        // The gateway is told to forward to this machine's own LAN address, so without one there
        // is nothing to ask for.
        SOAPRequest(UpnpXml::AddPortMappingBody(ServiceName(), externalPort, internalPort, me->ToString(), description,
                                                durationSeconds),
                    "AddPortMapping");
        logger_->WriteInfo("Sent UPnP port forward request.");
        return true;
    } catch (const std::exception& error) {
        logger_->WriteError(std::string("UPnP port forward failed: ") + error.what());
        return false;
    }
}

// A failed request is not logged, unlike in ForwardPort; the caller sees only false.
bool UPnPHelper::DeleteForwardingRule(int externalPort) {
    if (!CheckAvailability()) return false;
    try {
        SOAPRequest(UpnpXml::DeletePortMappingBody(ServiceName(), externalPort), "DeletePortMapping");
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

std::optional<IpAddress> UPnPHelper::GetExternalIP() {
    if (!CheckAvailability()) return std::nullopt;
    try {
        const std::string answer =
            SOAPRequest(UpnpXml::GetExternalIpAddressBody(ServiceName()), "GetExternalIPAddress");
        // An address that does not parse gives an empty result, just like a failed request.
        return IpAddress::Parse(UpnpXml::ReadExternalIpAddress(answer, config_.xml));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Answers are switched off before the socket closes, so a callback that starts meanwhile returns
// at its first check.
void UPnPHelper::Dispose() {
    if (listening_) listening_->on = false;
    if (socket_) socket_->Close();
    if (io_) io_->Stop();
}

// Returns a copy taken under the lock, since the receive callback may be writing the value. It is
// empty until a gateway has been accepted.
std::string UPnPHelper::ServiceUrl() const {
    std::lock_guard lock(mutex_);
    return serviceUrl_;
}

std::string UPnPHelper::ServiceName() const {
    std::lock_guard lock(mutex_);
    return serviceName_;
}

}  // namespace scrivora
