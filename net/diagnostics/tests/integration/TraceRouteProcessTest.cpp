// Traceroutes as real processes: canned output printed by a program standing in for
// traceroute, a real traceroute to 127.0.0.1 when the program is installed, stopping a
// running command at quit, and a repeated address ending the run.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "net/diagnostics/TraceRouteTest.h"
#include "platform/runtime/ManualClock.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "testsupport/BoundedWait.h"
#include "testsupport/TempDir.h"
#include "testsupport/core/LogCapture.h"

namespace scrivora {
namespace {

using namespace std::chrono_literals;

// Drives the trace registry and its component with child processes while the test thread plays the
// main loop. A test first picks the command with UseCommand, since Start hands the registry on by
// reference, then starts a run and pumps frames until a condition holds. Results end up in the
// registry, which the tests query by address or as a summary. Members are declared in dependency
// order: the runtime takes the clock, the registry takes the runtime's queue, and destruction runs
// the other way round.
class TraceRouteProcessTest : public ::testing::Test {
protected:
    void UseCommand(TraceCommandFactory factory) {
        registry = std::make_unique<TraceRouteRegistry>(runtime.Queue(), std::move(factory));
    }
    TraceRouteTest* Start(std::vector<std::string> ips) {
        TraceRouteSettings settings;
        settings.IpsToTrace = std::move(ips);
        return platform::SceneObject::Create(runtime, "traces")->AddComponent<TraceRouteTest>(*registry, settings);
    }
    // Each round moves the manual clock by 0.05 and runs one frame, so 20 rounds make 1.0 on that
    // clock however little real time has passed. The yield gives other threads a chance to run
    // between frames.
    bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = testsupport::kWaitLimit) {
        return testsupport::PumpUntil(
            done,
            [&] {
                clock->Advance(0.05);
                runtime.RunFrame();
                std::this_thread::yield();
            },
            limit);
    }
    // A stand-in for traceroute that prints the lines of a file.
    TraceCommandFactory Printing(const std::vector<std::string>& lines) {
        // The file name is fixed, so a second call within one test overwrites the first output.
        // The stream closes when this function returns, which means the complete text is on disk
        // before the factory can be used.
        const std::string path = (dir / "output.txt").string();
        std::ofstream file(path);
        for (const std::string& line : lines) file << line << "\n";
        // The path is captured by value because the factory outlives this function. The address is
        // ignored, so the same lines come back whichever IP is traced.
        return [path](const platform::IpAddress&) {
            return std::optional<platform::ProcessSpec>(platform::ProcessSpec{"/bin/cat", {path}});
        };
    }

    testsupport::ScopedLogCapture log;
    testsupport::TempDir dir;
    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>(0.0);
    platform::Runtime runtime{platform::RuntimeConfig{}, clock};
    std::unique_ptr<TraceRouteRegistry> registry;
};

TEST_F(TraceRouteProcessTest, OutputBecomesTheResultAndTheListenerRunsOnTheMainThread) {
    UseCommand(Printing({"traceroute to 192.0.2.1 (192.0.2.1), 30 hops max, 60 byte packets",
                         " 1  router.lan (10.0.0.1)  1.234 ms  1.101 ms  1.050 ms",
                         " 2  gw.example (192.0.2.1)  12.456 ms  15.789 ms *"}));
    std::vector<RouteResult> heard;
    std::thread::id listenerThread;
    registry->RegisterForResult("192.0.2.1", [&](const RouteResult& r) {
        heard.push_back(r);
        listenerThread = std::this_thread::get_id();
    });
    TraceRouteTest* test = Start({"192.0.2.1"});
    // Waits for the end of the run and for the listener as two conditions, so the checks below
    // don't depend on which comes first.
    ASSERT_TRUE(RunUntil([&] { return test->RunFinished() && !heard.empty(); }));
    ASSERT_TRUE(registry->HasResultForIP("192.0.2.1"));
    const RouteResult result = registry->GetResultForIP("192.0.2.1");
    EXPECT_TRUE(result.Success);
    EXPECT_EQ(result.NrOfHops, 2);
    // The figure fits whole milliseconds of the last hop: 12 and 15 add up to 27, and 27 / 2 is 13
    // in integer arithmetic. The plain mean of 12.456 and 15.789 would be about 14.1.
    EXPECT_EQ(result.AvgTimeMs, 13);
    EXPECT_EQ(heard.size(), 1u);
    // Frames run on the test's own thread inside RunUntil, so equal ids show that the call was
    // made from there.
    EXPECT_EQ(listenerThread, std::this_thread::get_id());
    EXPECT_EQ(registry->GetSummary(), "[192.0.2.1] Success: true! NrOfHops: 2, AvgTime: 13ms");

    // A later run traces only what has no result; the listener was one-shot, and one
    // registered after the result waits for the next one.
    int late = 0;
    registry->RegisterForResult("192.0.2.1", [&](const RouteResult&) { ++late; });
    TraceRouteTest* again = Start({"192.0.2.1"});
    ASSERT_TRUE(RunUntil([&] { return again->RunFinished(); }));
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(late, 0);
    // A new result replaces the old one; the summary names the address once.
    TraceExec exec;
    // Goes to the registry directly, past the component that would leave out an address with a
    // result. The token is already set when the call returns, as the next line waits on it.
    registry->RunTraceroute("192.0.2.1", exec);
    ASSERT_TRUE(exec.Token->WaitForExit(5000ms));
    EXPECT_EQ(registry->GetSummary(), "[192.0.2.1] Success: true! NrOfHops: 2, AvgTime: 13ms");
    // The wait for the exit ran no frames. The late listener is therefore given frames here before
    // its count is expected to reach 1.
    ASSERT_TRUE(RunUntil([&] { return late == 1; }));
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(TraceRouteProcessTest, RealTracerouteToLoopback) {
    // Asks the factory itself whether it can build a command. The skip leaves the test body at
    // once, so nothing below runs without the program.
    if (!SystemTracerouteCommand(platform::IpAddress::Loopback(platform::AddressFamily::V4)))
        GTEST_SKIP() << "traceroute is not installed";
    UseCommand(&SystemTracerouteCommand);
    TraceRouteTest* test = Start({"127.0.0.1"});
    ASSERT_TRUE(RunUntil([&] { return test->RunFinished(); }, 30000ms));
    ASSERT_TRUE(registry->HasResultForIP("127.0.0.1"));
    const RouteResult result = registry->GetResultForIP("127.0.0.1");
    EXPECT_TRUE(result.Success) << result.LogText;
    EXPECT_EQ(result.NrOfHops, 1);
    // Only a loose upper bound, because the real time varies with the load of the machine.
    EXPECT_LT(result.AvgTimeMs, 1000);
}

TEST_F(TraceRouteProcessTest, RepeatedAddressEndsTheRunAndTryStopAllKillsWhatRuns) {
    // Sleeping 30 seconds is far longer than the 5 second waits below, so an exit within them
    // comes from the stop and not from the command ending by itself.
    UseCommand([](const platform::IpAddress&) {
        return std::optional<platform::ProcessSpec>(platform::ProcessSpec{"/bin/sleep", {"30"}});
    });
    TraceRouteTest* test = Start({"192.0.2.1", "192.0.2.2", "192.0.2.1", "192.0.2.3"});
    for (int frame = 0; frame < 3; ++frame) runtime.RunFrame();  // the run starts all at once
    EXPECT_FALSE(test->RunFinished());
    EXPECT_EQ(registry->RunningTraceCount(), 2u);  // the two before the repeat keep running
    EXPECT_TRUE(registry->AnyTraceRunning());
    const std::string text = log.Text();
    EXPECT_NE(text.find("An item with the same key has already been added. Key: 192.0.2.1"), std::string::npos);
    EXPECT_EQ(text.find("All TraceRoutes done"), std::string::npos);

    registry->TryStopAll();
    EXPECT_FALSE(registry->AnyTraceRunning());
    for (const auto& [ip, exec] : registry->RunningTraces()) {
        ASSERT_TRUE(exec->Token);
        EXPECT_TRUE(exec->Token->WaitForExit(5000ms)) << ip;
        EXPECT_FALSE(exec->Token->IsRunning());
    }
    // Gives work queued by the stopped processes a chance to run, so that a result delivered late
    // would show up in the checks below.
    for (int frame = 0; frame < 3; ++frame) runtime.RunFrame();
    EXPECT_FALSE(registry->HasResultForIP("192.0.2.1"));  // a killed command reports nothing
    EXPECT_EQ(registry->GetSummary(), "");
}

}  // namespace
}  // namespace scrivora
