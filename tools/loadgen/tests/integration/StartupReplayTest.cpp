// Many clients' start-ups against the in-process services, alone and while other
// connections stall mid-request.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testsupport/TempDir.h"
#include "tools/loadgen/StartupReplay.h"
#include "tools/services/ServicesServer.h"

namespace scrivora::loadgen {
namespace {

class StartupReplayTest : public ::testing::Test {
protected:
    // On a database file, as the services run for play: the stores' connections share it.
    void Start(ServicesConfig config = {}) {
        config.databasePath = (data_.Path() / "services.db").string();
        services_ = std::make_unique<ServicesServer>(std::move(config));
        std::string error;
        ASSERT_TRUE(services_->Start(&error)) << error;
        options_.port = services_->Port();
        options_.clients = 16;
        options_.heartbeats = 2;
        accounts_ = PrepareAccounts(options_, &error);
        ASSERT_EQ(accounts_.size(), 16u) << error;
    }

    void ExpectAllServedWithinASecond(const ReplayResult& result) {
        EXPECT_EQ(result.clientsDone, options_.clients);
        for (const auto& line : result.errors) ADD_FAILURE() << line;
        for (const auto& [route, times] : result.routes) {
            EXPECT_EQ(times.failures, 0) << route;
            EXPECT_LT(Quantile(times.ms, 1.0), 1000.0) << route << " waited a second or more";
        }
        EXPECT_EQ(result.routes.size(), 9u) << "every start-up route was asked";
    }

    testsupport::TempDir data_;
    std::unique_ptr<ServicesServer> services_;
    ReplayOptions options_;
    std::vector<ReplayAccount> accounts_;
};

// A connection that sends part of a request and then nothing more.
int StalledConnection(int port, const std::string& sent) {
    const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(sock, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(sock);
        return -1;
    }
    ::send(sock, sent.data(), sent.size(), MSG_NOSIGNAL);
    return sock;
}

// True when the services gave up on the connection within the time (an error answer or the close).
bool GivenUpWithin(int sock, int milliseconds) {
    pollfd entry{sock, POLLIN, 0};
    return ::poll(&entry, 1, milliseconds) > 0;
}

TEST_F(StartupReplayTest, SixteenClientsArrivingWithinASecondAllStartUp) {
    Start();
    ExpectAllServedWithinASecond(RunStartupReplay(options_, accounts_));
}

TEST_F(StartupReplayTest, FortyStalledConnectionsHoldNobodyUpAndAreClosed) {
    ServicesConfig config;
    config.readTimeoutMs = 500;  // short here, so the test sees them closed quickly
    Start(config);
    std::vector<int> stalled;
    for (int i = 0; i < 40; ++i) {
        // Half stop inside the header, half after a header that announces a body.
        const std::string sent = i % 2 == 0 ? "GET /relays HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Sl"
                                            : "POST /Client/GetTitleData HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                              "Content-Type: application/json\r\nContent-Length: 4000\r\n\r\n{\"Ke";
        const int sock = StalledConnection(options_.port, sent);
        ASSERT_GE(sock, 0);
        stalled.push_back(sock);
    }
    ExpectAllServedWithinASecond(RunStartupReplay(options_, accounts_));
    int closed = 0;
    for (const int sock : stalled) {
        closed += GivenUpWithin(sock, 3000) ? 1 : 0;
        ::close(sock);
    }
    EXPECT_EQ(closed, 40) << "a stalled sender loses its connection after the read time-out";
}

}  // namespace
}  // namespace scrivora::loadgen
