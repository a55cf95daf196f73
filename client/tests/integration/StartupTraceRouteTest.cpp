// The start-up's route diagnostics in a whole client composed by the real root: the splash
// scene traces the addresses of SCRIVORA_TRACE_IPS (127.0.0.1 here) and the client's log
// file gets the run's start and end lines. Frames run on the real clock; the wait is
// bounded.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "client/TraceRouteWiring.h"
#include "client/tests/ComposedClient.h"
#include "net/diagnostics/TraceRouteCommand.h"
#include "platform/netio/IpAddress.h"
#include "testsupport/TempDir.h"

namespace scrivora {
namespace {

// Joins the text of the .log files lying directly in the folder. With the error_code overload, a
// folder that can't be opened yields an empty string instead of throwing, so the test can poll
// from the first frame.
std::string ReadLog(const std::filesystem::path& folder) {
    std::ostringstream text;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".log") text << std::ifstream(entry.path()).rdbuf();
    return text.str();
}

TEST(StartupTraceRouteSettingsTest, AddressesAreCommaSeparatedAndTrimmed) {
    // Builds a fake environment lookup: the one variable gets the given value, any other name gets
    // null, so these cases never touch the real environment.
    const auto lookup = [](const char* value) {
        return [value](const char* name) { return std::string_view(name) == "SCRIVORA_TRACE_IPS" ? value : nullptr; };
    };
    EXPECT_TRUE(TraceRouteSettingsFromEnvironment(lookup(nullptr)).IpsToTrace.empty());
    // Splitting at the comma leaves two blank pieces, and neither may become an address.
    EXPECT_TRUE(TraceRouteSettingsFromEnvironment(lookup(" , ")).IpsToTrace.empty());
    EXPECT_EQ(TraceRouteSettingsFromEnvironment(lookup("127.0.0.1, ::1,10.0.0.1 ")).IpsToTrace,
              (std::vector<std::string>{"127.0.0.1", "::1", "10.0.0.1"}));
}

TEST(StartupTraceRouteTest, TheSplashTracesTheConfiguredAddressesIntoTheLog) {
    testsupport::TempDir home;
    // Must be set before the client is composed. It is unset straight after, so the value can't
    // leak into later tests in this process.
    setenv("SCRIVORA_TRACE_IPS", "127.0.0.1", 1);
    testing::ComposedClient client(home.Path());
    unsetenv("SCRIVORA_TRACE_IPS");
    platform::Runtime& runtime = client.root->Runtime();
    runtime.Scenes().LoadScene(ClientStartup::SplashSceneName());
    const std::filesystem::path folder = client.root->Folder();
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The search stops before the duration, which differs per run. Running out of time only ends
    // the loop; the ASSERT on the same text below turns that into a failure.
    while (ReadLog(folder).find("====== [All TraceRoutes done in") == std::string::npos &&
           std::chrono::steady_clock::now() < giveUp) {
        runtime.RunFrame();
        std::this_thread::yield();  // the traceroute process runs meanwhile
    }
    const std::string log = ReadLog(folder);
    EXPECT_NE(log.find("====== [Starting TraceRoutes to 1 hosts] ======"), std::string::npos) << log;
    ASSERT_NE(log.find("====== [All TraceRoutes done in"), std::string::npos) << log;
    TraceRouteRegistry& traces = *client.composition->TraceRoutes();
    // The expected outcome depends on the machine: with a traceroute command for this address
    // there must be a successful result, without one only the log message.
    if (SystemTracerouteCommand(*platform::IpAddress::Parse("127.0.0.1"))) {
        ASSERT_TRUE(traces.HasResultForIP("127.0.0.1"));
        EXPECT_TRUE(traces.GetResultForIP("127.0.0.1").Success) << traces.GetSummary();
    } else {
        EXPECT_NE(log.find("[RUNCMD] Unsupported platform for a traceroute!"), std::string::npos) << log;
    }
}

}  // namespace
}  // namespace scrivora
