// A start-up whose first version check fails on a slow lobby service: the bot (the real
// client) is told the lobby service is a small front on 127.0.0.1 that refuses the first
// "/liveVersion/" request and every backend-address request with 503 and passes every
// other GET on to the local services.
// The login stops at the version gate, and once the main menu's check passes it starts
// again: the bot signs up and logs in instead of staying logged out for the whole run.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "testsupport/ChildProcess.h"
#include "testsupport/LocalServiceProcesses.h"
#include "testsupport/TempDir.h"

namespace scrivora {
namespace {

namespace fs = std::filesystem;
using SlowStartClock = std::chrono::steady_clock;

// The lobby service as seen through a slow network: one refused version check.
class RefusingFirstVersionFront {
public:
    explicit RefusingFirstVersionFront(const std::string& servicesUrl) : services_(servicesUrl) {
        server_.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            if (request.path.rfind("/liveVersion/", 0) == 0 && versionChecks_++ == 0) {
                response.status = 503;
                return;
            }
            // No backend addresses either (the client then keeps its default), so the
            // login reaches the version gate as soon as the failed check has ended.
            if (request.path == "/playfab/ips") {
                response.status = 503;
                return;
            }
            std::string target = request.path;
            if (!request.params.empty()) target += "?" + httplib::detail::params_to_query_str(request.params);
            httplib::Headers headers;
            if (request.has_header("SessionTicket"))
                headers.emplace("SessionTicket", request.get_header_value("SessionTicket"));
            if (auto answer = services_.Get(target, headers)) {
                response.status = answer->status;
                response.set_content(answer->body, answer->get_header_value("Content-Type"));
            } else {
                response.status = 502;
            }
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~RefusingFirstVersionFront() {
        server_.stop();
        thread_.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    int VersionChecks() const { return versionChecks_; }

private:
    httplib::Client services_;
    httplib::Server server_;
    std::atomic<int> versionChecks_{0};
    int port_ = 0;
    std::thread thread_;
};

TEST(BotSlowStartLoopbackTest, ALoginStoppedByAFailedVersionCheckStartsAgainOnceACheckPasses) {
    testsupport::TempDir dir;
    testsupport::LocalServiceProcesses local;
    std::string why;
    ASSERT_TRUE(local.Start(dir.Path(), SCRIVORA_RELAY_EXE, SCRIVORA_SERVICES_EXE,
                            std::string(SCRIVORA_SOURCE_DIR) + "/assets/characters/catalogue.json", why))
        << why;
    RefusingFirstVersionFront front(local.Url());

    const fs::path log = dir.Path() / "Slow.log";
    testsupport::ChildProcess bot;
    ASSERT_TRUE(bot.Start(
        SCRIVORA_BOT_EXE,
        {"--services", local.Url(), "--host", "--room-code-file", (dir.Path() / "code").string(), "--name", "Slow",
         "--data", (dir.Path() / "data").string(), "--log", log.string(), "--think-ms", "50", "--timeout", "60"},
        {"SCRIVORA_LOBBY_SERVICE=" + front.Url()}, (dir.Path() / "Slow.out").string()));
    const auto until = SlowStartClock::now() + std::chrono::seconds(45);
    while (testsupport::ReadFileText(log).find("logged in") == std::string::npos && bot.Running() &&
           SlowStartClock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    bot.Signal(SIGTERM);
    EXPECT_TRUE(bot.WaitForExit(std::chrono::seconds(20)).has_value());

    const std::string played =
        testsupport::ReadFileText(dir.Path() / "data" / "scrivora" / "profiles" / "bot-Slow" / "Player.log");
    EXPECT_NE(testsupport::ReadFileText(log).find("logged in"), std::string::npos)
        << testsupport::ReadFileText(log) << "\n"
        << played;
    EXPECT_GE(front.VersionChecks(), 2);
    // The first check failed and stopped the login; a later one passed and started it again.
    const auto stopped = played.find("Not trying to log in: User has an outdated version!");
    const auto again = played.find("The version check passed after the login stopped at it: logging in again");
    ASSERT_NE(stopped, std::string::npos) << played;
    EXPECT_NE(again, std::string::npos) << played;
    EXPECT_LT(stopped, again);
}

}  // namespace
}  // namespace scrivora
