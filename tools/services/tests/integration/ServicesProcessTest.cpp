// The services executable: on port 0 it prints the address it serves, answers there, and
// is stopped by its process id.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <regex>

#include "platform/netio/ProcessRunner.h"
#include "platform/web/HttpClient.h"

namespace scrivora {
namespace {

TEST(ServicesProcessTest, PrintsItsAddressAndServesThere) {
    platform::ProcessRunner runner;
    std::mutex mutex;
    std::condition_variable changed;
    std::string baseUrl;
    platform::ProcessSpec spec;
    spec.program = SCRIVORA_SERVICES_EXE;
    spec.arguments = {"--port", "0"};
    spec.timeLimit = std::chrono::seconds(60);
    const auto started = runner.Start(
        spec,
        [&](const std::string& line) {
            std::smatch match;
            if (std::regex_search(line, match, std::regex(R"(listening on (http://127\.0\.0\.1:[0-9]+))"))) {
                std::lock_guard lock(mutex);
                baseUrl = match[1];
                changed.notify_all();
            }
        },
        [](const platform::ProcessExit&) {});
    ASSERT_TRUE(started) << started.Error();
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(10), [&] { return !baseUrl.empty(); }));
    }
    platform::HttpClient http{[](platform::MainThreadQueue::Action) {}};
    auto request = platform::HttpRequest::Post(baseUrl + "/rest/api/2/issue/", "{}", "application/json");
    request.WithTimeout(std::chrono::milliseconds(5000));
    // Started without a credential in its environment, it refuses every tracker request.
    EXPECT_EQ(http.SendBlocking(request).statusCode, 401);
    runner.Stop();
    EXPECT_TRUE(runner.WaitForExit(std::chrono::seconds(10)));
}

}  // namespace
}  // namespace scrivora
