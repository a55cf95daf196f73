// One client's online services, wired as the executable wires them, against the local
// services on 127.0.0.1: the device login of a returning player gives the session ticket
// that the lobby service then accepts, the relay choice hands on the listed relay, and the
// version gate's request goes through the lobby service client. Frames are stepped;
// requests are real and bounded in time.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "account/PlatformData.h"
#include "app/services/RuntimeGameClock.h"
#include "client/OnlineServices.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "testsupport/account/PlayerLogin.h"
#include "testsupport/platform/SteppedRuntime.h"
#include "tools/services/BackendStore.h"
#include "tools/services/tests/integration/ServicesTestSupport.h"

namespace scrivora {
namespace {

// Every address answers at once in 7 ms (this machine refuses ICMP).
class InstantPings final : public PingService {
public:
    std::shared_ptr<PendingPing> Start(const std::string&) override { return std::make_shared<Answered>(); }

private:
    struct Answered final : PendingPing {
        bool IsDone() const override { return true; }
        int TimeMs() const override { return 7; }
    };
};

class OnlineServicesLoopbackTest : public ::testing::Test,
                                   protected testing::ServicesRig,
                                   protected testsupport::SteppedRuntime {
protected:
    void SetUp() override {
        config.relays = {LocalRelay{"127.0.0.1", 27002, 27085}};
        StartServices();
        // A returning player: the account exists and this device is linked to it (the
        // sign-up screens do this on a first start).
        {
            testsupport::PlayerLogin signUp(http, preferences, *runner, services->BaseUrl());
            signUp.Start();
            RunUntil([&] { return signUp.LoggedIn().has_value(); });
            ASSERT_TRUE(*signUp.LoggedIn());
            RunUntil([&] { return services->Backend().ByDevice(signUp.platformData.UserOrDeviceId).has_value(); });
        }
        Build();
    }
    // The client's online services over this test's preferences (its profile).
    void Build() {
        const std::string base = services->BaseUrl();
        online = std::make_unique<OnlineServices>(
            OnlineDependencies{http,
                               preferences,
                               *runner,
                               facility,
                               pings,
                               &gameClock,
                               {},
                               {},
                               [this](const RelayServer& relay) { preferred.push_back(relay); },
                               nullptr,
                               false},
            OnlineSettings::FromEnvironment([base](const char* name) -> const char* {
                return std::string_view(name) == "SCRIVORA_SERVICES_URL" ? base.c_str() : nullptr;
            }));
    }
    void TearDown() override { online.reset(); }

    void RunUntil(const std::function<bool()>& done) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < giveUp) {
            Frame(0.25);
            pings.Update(runtime.RealtimeSinceStartup());
            std::this_thread::yield();
        }
        ASSERT_TRUE(done()) << "did not happen within 20 s";
    }

    platform::HttpClient http{runtime.Queue()};
    RuntimeGameClock gameClock{runtime};
    platform::MemoryKeyValueStore preferences;
    InstantPings facility;
    PingHelper pings{facility};
    std::vector<RelayServer> preferred;
    std::unique_ptr<OnlineServices> online;
};

TEST_F(OnlineServicesLoopbackTest, TheLoginsTicketOpensTheLobbyServiceAndTheRelayIsChosen) {
    online->Start();
    RunUntil([&] { return online->network.Initialized() && !preferred.empty(); });
    const std::string ticket = online->network.SessionTicket();
    EXPECT_FALSE(ticket.empty());
    EXPECT_EQ(preferred[0].Ip, "127.0.0.1");
    EXPECT_EQ(preferred[0].PortMin, 27002);
    EXPECT_EQ(preferences.GetString(PlatformHandler::kDeviceIdKey)->size(), 32u) << "the device id is kept";

    const RelayLoginIdentity identity = online->RelayIdentity();
    EXPECT_EQ(identity.SessionTicket, ticket);
    EXPECT_FALSE(identity.PlayfabTitleUserId.empty());

    std::optional<bool> listed;
    online->lobby.client.GetLobbies(
        {}, {}, [&](const std::vector<TrackedLobby>&) { listed = true; }, [&](AuthError) { listed = false; });
    RunUntil([&] { return listed.has_value(); });
    EXPECT_TRUE(*listed) << "the lobby service accepts the backend's session ticket";

    std::optional<std::optional<std::string>> version;
    online->VersionServices().getVersion("Steam", [&](std::optional<std::string> v) { version = v; });
    RunUntil([&] { return version.has_value(); });
    EXPECT_EQ(*version, "2.1022");
}

TEST_F(OnlineServicesLoopbackTest, ASecondRunOfTheSameProfileLogsTheSameAccountIn) {
    online->Start();
    RunUntil([&] { return online->network.Initialized(); });
    const std::string first = online->network.PlayfabUser->PlayfabTitleUserId;
    online.reset();
    Build();
    online->Start();
    RunUntil([&] { return online->network.Initialized(); });
    EXPECT_EQ(online->network.PlayfabUser->PlayfabTitleUserId, first);
}

}  // namespace
}  // namespace scrivora
