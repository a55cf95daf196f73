// The traceroute component's run on a manual clock where no traceroute can run: the start
// and end lines, the unsupported-platform warning per address, refused addresses, and a
// registry that stays empty.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/diagnostics/TraceRouteTest.h"
#include "platform/runtime/ManualClock.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "testsupport/core/LogCapture.h"

namespace scrivora {
namespace {

// Drives the component frame by frame on a manual clock that Frames advances. Start adds a
// TraceRouteTest with the given addresses, and the captured log shows what its run did. Since the
// factory yields no command, each task completes inside RunTraceroute, and the end line waits only
// for the first poll.
class TraceRouteRunTest : public ::testing::Test {
protected:
    TraceRouteTest* Start(std::vector<std::string> ips) {
        TraceRouteSettings settings;
        settings.IpsToTrace = std::move(ips);
        return platform::SceneObject::Create(runtime, "traces")->AddComponent<TraceRouteTest>(registry, settings);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            // Moved before the frame, so that frame already sees the new time. Two steps of 0.05 s
            // make up the default poll interval of 0.1 s.
            clock->Advance(0.05);
            runtime.RunFrame();
        }
    }
    std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        for (const auto& [level, text] : log.Lines()) texts.push_back(text);
        return texts;
    }

    // Declared first, so it is destroyed last and is in place while the members below are built
    // and torn down.
    testsupport::ScopedLogCapture log;
    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>(0.0);
    platform::Runtime runtime{platform::RuntimeConfig{}, clock};
    // This platform cannot trace: the factory has no command.
    TraceRouteRegistry registry{runtime.Queue(), [](const platform::IpAddress&) { return std::nullopt; }};
};

TEST_F(TraceRouteRunTest, EmptyListLogsStartAndEndAfterAPoll) {
    TraceRouteTest* test = Start({});
    Frames(1);
    // The run waits for one poll even with nothing to trace, and one frame of 0.05 s is short of
    // that 0.1 s.
    EXPECT_FALSE(test->RunFinished());
    Frames(4);
    EXPECT_TRUE(test->RunFinished());
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "====== [Starting TraceRoutes to 0 hosts] ======");
    // rfind at position 0 is a starts-with test; the digits after "0." are left open, as they
    // depend on the frame the wait ends in.
    EXPECT_EQ(texts[1].rfind("====== [All TraceRoutes done in 0.", 0), 0u) << texts[1];
    EXPECT_EQ(texts[1].substr(texts[1].size() - 12), " sec] ======");
}

TEST_F(TraceRouteRunTest, UnsupportedPlatformWarnsPerAddressAndStoresNothing) {
    // The first two are literals and reach the factory; the host name and the literal with shell
    // text behind it stop at IpAddress::Parse.
    TraceRouteTest* test = Start({"192.0.2.1", "2001:db8::1", "example.org", "1.2.3.4; rm -rf /"});
    Frames(5);
    EXPECT_TRUE(test->RunFinished());
    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0].second, "====== [Starting TraceRoutes to 4 hosts] ======");
    EXPECT_EQ(lines[1],
              std::make_pair(LogLevel::Warning, std::string("[RUNCMD] Unsupported platform for a traceroute!")));
    EXPECT_EQ(lines[2], lines[1]);
    // Addresses come from settings; what is not an IP literal never reaches a command.
    EXPECT_EQ(lines[3],
              std::make_pair(LogLevel::Error, std::string("[RUNCMD] Not tracing 'example.org': not an IP address")));
    EXPECT_EQ(lines[4].second, "[RUNCMD] Not tracing '1.2.3.4; rm -rf /': not an IP address");
    EXPECT_EQ(lines[5].second.rfind("====== [All TraceRoutes done in ", 0), 0u);
    EXPECT_FALSE(registry.HasResultForIP("192.0.2.1"));
    EXPECT_THROW(registry.GetResultForIP("192.0.2.1"), std::out_of_range);
    EXPECT_EQ(registry.GetSummary(), "");
    // All four were entered, the refused ones too, because AddRunningTrace comes before the
    // address is parsed; the end of the run cleared them.
    EXPECT_EQ(registry.RunningTraceCount(), 0u);

    log.Clear();
    registry.TryStopAll();  // nothing running: nothing done, nothing logged
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(TraceRouteRunTest, TraceExecText) {
    TraceExec exec;
    EXPECT_EQ(exec.ToString(), "Task available: False / Token available: False");
    // The token stays empty until RunTraceroute has a command to start.
    exec.TraceTask = std::make_shared<TraceTaskState>();
    EXPECT_EQ(exec.ToString(), "Task available: True / Token available: False");
}

}  // namespace
}  // namespace scrivora
