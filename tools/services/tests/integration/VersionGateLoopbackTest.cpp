// The client's version gate against the local services' "/liveVersion/" on loopback,
// through the lobby service client the executable's root gives it (its address rotation,
// one request per attempt). Frames are stepped; requests are real.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/startup/VersionCheckHandler.h"
#include "client/LobbyVersionServices.h"
#include "lobby/LobbyServiceClient.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "testsupport/platform/SteppedRuntime.h"
#include "tools/services/tests/integration/ServicesTestSupport.h"

namespace scrivora {
namespace {

class VersionGateLoopbackTest : public ::testing::Test,
                                protected testing::ServicesRig,
                                protected testsupport::SteppedRuntime {
protected:
    platform::HttpClient http{runtime.Queue()};

    // A gate over `count` addresses of the services, counting its requests.
    std::unique_ptr<VersionCheckHandler> Gate(int count = 4) { return Gate(http, count); }
    std::unique_ptr<VersionCheckHandler> Gate(platform::HttpClient& client, int count) {
        auto& addresses = lobbyAddresses.emplace_back(std::make_unique<LobbyServiceAddresses>(
            LobbyServiceSettings{std::vector<std::string>(std::size_t(count), services_url)}, store));
        auto& lobby =
            lobbyClients.emplace_back(std::make_unique<LobbyServiceClient>(client, *addresses, noLogin, *runner));
        VersionCheckServices services = LobbyVersionServices(*lobby, count);
        auto get = services.getVersion;
        services.getVersion = [this, get](std::string_view endpoint, VersionCheckServices::VersionCallback done) {
            ++requests;
            get(endpoint, std::move(done));
        };
        auto gate = std::make_unique<VersionCheckHandler>(services, VersionData{2, 1022});
        gate->OnVersionCheckChange.Subscribe([this] { ++changes; });
        return gate;
    }
    // Frames of 0.25 s of game time, feeding the gate, until `done` (bounded in real time).
    void RunUntil(VersionCheckHandler& gate, const std::function<bool()>& done) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < giveUp) {
            Frame(0.25);
            gate.Update(runtime.Time(), runtime.UnscaledTime());
            std::this_thread::yield();
        }
        ASSERT_TRUE(done()) << "the check did not end";
    }
    void Run(const std::string& minimum) {
        config.minClientVersion = minimum;
        StartServices();
        services_url = services->BaseUrl();
    }

    // The version needs no login.
    struct NoLogin final : SessionTicketSource {
        std::string SessionTicket() const override { return {}; }
    } noLogin;
    platform::MemoryKeyValueStore store;
    std::vector<std::unique_ptr<LobbyServiceAddresses>> lobbyAddresses;
    std::vector<std::unique_ptr<LobbyServiceClient>> lobbyClients;
    std::string services_url;
    int requests = 0;
    int changes = 0;
};

TEST_F(VersionGateLoopbackTest, EqualQuotedAndNewerMinimums) {
    struct Case {
        std::string minimum;
        bool newVersion;
    };
    for (const Case& c : {Case{"2.1022", false}, Case{"\"2.1022\"", false}, Case{"3.0", true}}) {
        SCOPED_TRACE(c.minimum);
        Run(c.minimum);
        // A client per case: its kept-alive connection would hold up the services' Stop().
        auto caseHttp = std::make_unique<platform::HttpClient>(runtime.Queue());
        auto gate = Gate(*caseHttp, 4);
        changes = 0;
        gate->StartCheckForUpdate();
        RunUntil(*gate, [&] { return changes > 0; });
        EXPECT_FALSE(gate->VersionCheckInProgress());
        EXPECT_FALSE(gate->UpdateCheckFailed());
        EXPECT_EQ(gate->NewVersionAvailable(), c.newVersion);
        EXPECT_EQ(gate->ClientHasMinVersion(), !c.newVersion);
        gate.reset();
        caseHttp.reset();
        services->Stop();
        services.reset();
    }
}

TEST_F(VersionGateLoopbackTest, NoAnswerRetriesThenFailsAndALaterAnswerSucceeds) {
    Run("");
    const std::uint16_t port = services->Port();
    services->Stop();
    services.reset();  // nobody answers on the port now

    auto gate = Gate(4);
    gate->StartCheckForUpdate();
    RunUntil(*gate, [&] { return changes > 0; });
    EXPECT_EQ(requests, 4) << "the first try and three retries";
    EXPECT_TRUE(gate->UpdateCheckFailed());
    EXPECT_FALSE(gate->VersionCheckInProgress());

    // A menu entry with still no answer fails at once: the budget is used up.
    gate->CheckVersionInfoFromLobbyServer();
    RunUntil(*gate, [&] { return changes > 1; });
    EXPECT_EQ(requests, 5);

    // The service is back: the next menu entry succeeds, and a second one within 30 s
    // makes no request.
    config.port = port;
    StartServices();
    gate->CheckVersionInfoFromLobbyServer();
    RunUntil(*gate, [&] { return changes > 2; });
    EXPECT_FALSE(gate->UpdateCheckFailed());
    EXPECT_TRUE(gate->ClientHasMinVersion());
    EXPECT_EQ(requests, 6);
    gate->CheckVersionInfoFromLobbyServer();
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(requests, 6);
}

}  // namespace
}  // namespace scrivora
