// Port mapping against the loopback fake gateway: discovery by broadcast to
// 127.255.255.255, the description fetch, the SOAP requests, refusals of untrusted answers
// and the discovery deadline on a stepped clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "transport/ILogger.h"
#include "transport/upnp/UPnPHelper.h"
#include "transport/upnp/tests/integration/FakeUpnpGateway.h"

namespace scrivora {
namespace {

using fixtures::FakeUpnpGateway;
using namespace std::chrono_literals;

// Each test puts one UPnPHelper through its requests and judges it by three records: the returned
// values and status, the traffic the fake gateway saw, and the lines kept here. What a test wants
// answered is scripted first, because the fake copies its answer list when a search arrives; Start
// then points a helper at the fake's search port. The log is locked on both sides and handed out
// as a copy, so a test can walk it even if the helper logs from another thread.
class RecordingLogger final : public ILogger {
public:
    void WriteTrace(std::string_view text) override { Add("T", text); }
    void WriteVerbose(std::string_view text) override { Add("V", text); }
    void WriteError(std::string_view text) override { Add("E", text); }
    void WriteWarning(std::string_view text) override { Add("W", text); }
    void WriteInfo(std::string_view text) override { Add("I", text); }
    std::vector<std::string> Lines() {
        std::lock_guard lock(mutex_);
        return lines_;
    }

private:
    // The one-letter level goes in front of the text, so a single string comparison checks both:
    // an info line "x" is stored as "I:x".
    void Add(const char* level, std::string_view text) {
        std::lock_guard lock(mutex_);
        lines_.push_back(std::string(level) + ":" + std::string(text));
    }
    std::mutex mutex_;
    std::vector<std::string> lines_;
};

// Holds what a test shares with its helper. The helper itself is a local of the test body, so it
// is destroyed before the gateway and the clock it works with.
class UPnPHelperTest : public ::testing::Test {
protected:
    // `realWait` bounds how long one wait step waits for the loopback answer.
    std::unique_ptr<UPnPHelper> Start(std::chrono::milliseconds realWait = 5000ms) {
        // A fresh clock for each helper, kept in the fixture as well so that the test can read the
        // elapsed time and step count the helper caused.
        clock = std::make_shared<SteppedDiscoveryClock>(realWait);
        UPnPConfig config;
        // The fake binds port 0 and gets whatever port is free, so the number has to be asked for
        // at run time.
        config.ssdpPort = gateway.SsdpPort();
        return std::make_unique<UPnPHelper>(logger, config, NetUtility(NetUtility::LoopbackOnlySource()), clock);
    }
    // Only requests to the control path come back, so the description fetch never counts towards
    // the sizes the tests expect.
    std::vector<platform::RecordedHttpRequest> Soap() {
        return gateway.Http().RequestsTo(FakeUpnpGateway::kControlPath);
    }

    FakeUpnpGateway gateway;
    std::shared_ptr<RecordingLogger> logger = std::make_shared<RecordingLogger>();
    std::shared_ptr<SteppedDiscoveryClock> clock;
};

TEST_F(UPnPHelperTest, GatewayOfferingBothServicesIsUsedThroughWanIpAndGetsTheMapping) {
    gateway.ServeDescription(FakeUpnpGateway::kDescriptionPath,
                             FakeUpnpGateway::Description(FakeUpnpGateway::Services::Both));
    gateway.AnswerWith({FakeUpnpGateway::Answer(gateway.DescriptionUrl())});
    auto helper = Start();

    ASSERT_TRUE(helper->ForwardPort(27002, "Scrivora <host>", 0, 3600));
    EXPECT_EQ(helper->Status(), UPnPStatus::Available);
    // The fake lists WANPPPConnection ahead of WANIPConnection, so this name shows a real
    // preference and not just the first entry found.
    EXPECT_EQ(helper->ServiceName(), "WANIPConnection");
    // The bare control path is put after the description's host and port.
    EXPECT_EQ(helper->ServiceUrl(), gateway.Http().BaseUrl() + FakeUpnpGateway::kControlPath);

    const auto searches = gateway.Searches();
    // Exactly one search: the mapping request used the result of the same discovery and did not
    // send a second one.
    ASSERT_EQ(searches.size(), 1u);
    EXPECT_EQ(searches[0],
              "M-SEARCH * HTTP/1.1\r\nHOST: 239.255.255.250:1900\r\nST:upnp:rootdevice\r\n"
              "MAN:\"ssdp:discover\"\r\nMX:3\r\n\r\n");

    const auto soap = Soap();
    ASSERT_EQ(soap.size(), 1u);
    EXPECT_EQ(soap[0].FindHeader("SOAPACTION").value_or(""),
              "\"urn:schemas-upnp-org:service:WANIPConnection:1#AddPortMapping\"");
    EXPECT_EQ(soap[0].FindHeader("Content-Type").value_or(""), "text/xml; charset=\"utf-8\"");
    // Internal port 0 maps to the external port; the description text is escaped.
    EXPECT_EQ(soap[0].body,
              "<?xml version=\"1.0\"?><s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\" "
              "s:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\"><s:Body>"
              "<u:AddPortMapping xmlns:u=\"urn:schemas-upnp-org:service:WANIPConnection:1\">"
              "<NewRemoteHost></NewRemoteHost><NewExternalPort>27002</NewExternalPort><NewProtocol>UDP</NewProtocol>"
              "<NewInternalPort>27002</NewInternalPort><NewInternalClient>127.0.0.1</NewInternalClient>"
              "<NewEnabled>1</NewEnabled><NewPortMappingDescription>Scrivora &lt;host&gt;</NewPortMappingDescription>"
              "<NewLeaseDuration>3600</NewLeaseDuration></u:AddPortMapping></s:Body></s:Envelope>");
    // Discovery must log first and the sent request last. The ready line is only searched for,
    // which leaves room for other lines around it.
    const auto lines = logger->Lines();
    EXPECT_EQ(lines.front(), "I:Attempting UPnP discovery");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "I:UPnP service ready"), lines.end());
    EXPECT_EQ(lines.back(), "I:Sent UPnP port forward request.");
}

TEST_F(UPnPHelperTest, GatewayOfferingOnlyPppIsUsedThroughIt) {
    gateway.ServeDescription(FakeUpnpGateway::kDescriptionPath,
                             FakeUpnpGateway::Description(FakeUpnpGateway::Services::PppOnly));
    gateway.AnswerWith({FakeUpnpGateway::Answer(gateway.DescriptionUrl())});
    auto helper = Start();

    // The canned reply names WANIPConnection in its namespace although WANPPPConnection was asked,
    // so the address must be read without matching the service.
    const auto external = helper->GetExternalIP();
    ASSERT_TRUE(external.has_value());
    EXPECT_EQ(external->ToString(), "203.0.113.7");
    // The fake gives this POST the same external address reply; a success status is enough for a
    // deletion to count as done.
    EXPECT_TRUE(helper->DeleteForwardingRule(27002));
    EXPECT_EQ(helper->ServiceName(), "WANPPPConnection");
    const auto soap = Soap();
    // The requests are recorded in call order: index 0 is the address query, index 1 the deletion.
    // This copy was taken before the error reply is set below, so the later calls do not change
    // it.
    ASSERT_EQ(soap.size(), 2u);
    EXPECT_EQ(soap[0].FindHeader("SOAPACTION").value_or(""),
              "\"urn:schemas-upnp-org:service:WANPPPConnection:1#GetExternalIPAddress\"");
    EXPECT_NE(soap[0].body.find("<u:GetExternalIPAddress xmlns:u=\"urn:schemas-upnp-org:service:WANPPPConnection:1\">"
                                "</u:GetExternalIPAddress>"),
              std::string::npos);
    EXPECT_EQ(soap[1].FindHeader("SOAPACTION").value_or(""),
              "\"urn:schemas-upnp-org:service:WANPPPConnection:1#DeletePortMapping\"");
    EXPECT_NE(soap[1].body.find("<NewRemoteHost></NewRemoteHost><NewExternalPort>27002</NewExternalPort>"
                                "<NewProtocol>UDP</NewProtocol></u:DeletePortMapping>"),
              std::string::npos);

    // A gateway error status is a failure of the request.
    gateway.Http().On("POST", FakeUpnpGateway::kControlPath, platform::FakeHttpReply::Status(500, "<fault/>"));
    // Discovery has already succeeded here, so these three calls fail on the control request
    // itself and not for want of a gateway.
    EXPECT_FALSE(helper->ForwardPort(27002, "x"));
    EXPECT_FALSE(helper->DeleteForwardingRule(27002));
    EXPECT_FALSE(helper->GetExternalIP().has_value());
    // Searching backwards from position 0 can match only at the start of the line, so a result of
    // 0 means "has this prefix"; the reason after it is left open.
    EXPECT_EQ(logger->Lines().back().rfind("E:UPnP port forward failed: ", 0), 0u);
}

TEST_F(UPnPHelperTest, NoAnswerGivesFalseAfterTheDeadlineAndThenAtOnce) {
    // With a real wait of 0 ms the stepped clock can pass the deadline without the test sitting
    // through those seconds.
    auto helper = Start(0ms);  // the gateway stays silent

    EXPECT_FALSE(helper->ForwardPort(27002, "x"));
    EXPECT_EQ(helper->Status(), UPnPStatus::NotAvailable);
    // Tested only after whole wait steps: between 6 and 7 s after the search.
    EXPECT_GT(clock->Elapsed(), 6000ms);
    EXPECT_LE(clock->Elapsed(), 7000ms);
    // Taken after the failed discovery; an equal count further down proves that the next two
    // requests added no wait step.
    const int steps = clock->Steps();
    EXPECT_FALSE(helper->DeleteForwardingRule(27002));
    EXPECT_FALSE(helper->GetExternalIP().has_value());
    EXPECT_EQ(clock->Steps(), steps);  // later requests do not wait
    // Without a discovered service there is no control URL, so nothing may have been posted.
    EXPECT_TRUE(Soap().empty());
}

TEST_F(UPnPHelperTest, UntrustedAnswersAreRefusedBeforeTheGoodOne) {
    // Answers are handled in order, so once the good one made the helper available the
    // bad ones before it have been judged.
    const std::string port = std::to_string(gateway.Http().Port());
    // A valid description is served here on purpose: had either bad address been followed, it
    // would have worked, so the zero request count below proves a refusal before the fetch.
    gateway.ServeDescription("/other-host.xml",
                             FakeUpnpGateway::Description(FakeUpnpGateway::Services::Both, "/ctl/Other"));
    // The first 21 characters of the description are its XML declaration. They are cut off because
    // the declaration must stand once, ahead of the DOCTYPE.
    gateway.ServeDescription(
        "/entity.xml", "<?xml version=\"1.0\"?><!DOCTYPE root [<!ENTITY x SYSTEM \"file:///etc/hostname\">]>" +
                           FakeUpnpGateway::Description(FakeUpnpGateway::Services::Both, "/ctl/Entity&x;").substr(21));
    // The port equals the fake's own, so the host is the only part of this control URL that
    // differs from an acceptable one.
    gateway.ServeDescription("/foreign-control.xml", FakeUpnpGateway::Description(FakeUpnpGateway::Services::Both,
                                                                                  "http://192.0.2.1:" + port + "/ctl"));
    gateway.ServeDescription(FakeUpnpGateway::kDescriptionPath,
                             FakeUpnpGateway::Description(FakeUpnpGateway::Services::Both));
    gateway.AnswerWith({
        FakeUpnpGateway::Answer("http://localhost:" + port + "/other-host.xml"),   // not the sender's address
        FakeUpnpGateway::Answer("https://127.0.0.1:" + port + "/other-host.xml"),  // not plain http
        FakeUpnpGateway::Answer(gateway.Http().BaseUrl() + "/entity.xml"),         // declares an entity
        FakeUpnpGateway::Answer(gateway.Http().BaseUrl() + "/foreign-control.xml"),
        "HTTP/1.1 200 OK\r\nST: upnp:rootdevice\r\nLOCATION: " + gateway.DescriptionUrl(),  // no CR after the URL
        FakeUpnpGateway::Answer(gateway.DescriptionUrl()),
    });
    auto helper = Start();

    ASSERT_TRUE(helper->ForwardPort(27002, "x"));
    // Each bad document names a different control URL, so this match shows that the plain
    // description won.
    EXPECT_EQ(helper->ServiceUrl(), gateway.Http().BaseUrl() + FakeUpnpGateway::kControlPath);
    EXPECT_EQ(gateway.Http().RequestCount("/other-host.xml"), 0u);
    EXPECT_EQ(gateway.Http().RequestCount("/entity.xml"), 1u);
    EXPECT_EQ(gateway.Http().RequestCount("/foreign-control.xml"), 1u);
    // The answer without a CR names this same path as the good one; a count of 1 means only one of
    // the two led to a fetch.
    EXPECT_EQ(gateway.Http().RequestCount(FakeUpnpGateway::kDescriptionPath), 1u);
    EXPECT_EQ(Soap().size(), 1u);
    int refusedAnswers = 0, refusedDocuments = 0;
    for (const std::string& line : logger->Lines()) {
        // The comparison adds 1 for a line with the prefix and 0 otherwise.
        refusedAnswers += line.rfind("W:Ignoring UPnP answer: ", 0) == 0;
        refusedDocuments += line.rfind("E:Exception while parsing UPnP Service URL: ", 0) == 0;
    }
    // The two totals cover four of the six answers. Of the other two, one is accepted and one
    // leaves no line with either prefix.
    EXPECT_EQ(refusedAnswers, 2);
    EXPECT_EQ(refusedDocuments, 2);
}

}  // namespace
}  // namespace scrivora
