// Tests the process runner: verbatim arguments, exit codes, a missing program and the time limit.
#include "platform/netio/ProcessRunner.h"

#include <gtest/gtest.h>

#include <atomic>

namespace scrivora::platform {
namespace {

using namespace std::chrono_literals;

TEST(ProcessRunnerTest, PassesArgumentsVerbatimWithoutAShell) {
    ProcessSpec spec;
    spec.program = "printf";
    // The doubled backslash hands printf the two characters \n, which it turns into line ends
    // itself, giving one output line per argument. A shell would instead split at the semicolon
    // and run id.
    spec.arguments = {"%s\\n%s\\n", "a; echo injected", "$(id) `id` | cat"};
    spec.timeLimit = 10s;
    const auto out = RunProcess(spec);
    ASSERT_TRUE(out.exit.exited) << out.exit.error;
    EXPECT_EQ(out.exit.exitCode, 0);
    ASSERT_EQ(out.lines.size(), 2u);
    EXPECT_EQ(out.lines[0], "a; echo injected");
    EXPECT_EQ(out.lines[1], "$(id) `id` | cat");
}

TEST(ProcessRunnerTest, ReportsExitCodeAndLastLineWithoutNewline) {
    ProcessSpec spec;
    spec.program = "sh";  // a test-only script; the product never passes a shell string
    // No line end follows "two", so the runner has to deliver the unfinished rest when the output
    // ends.
    spec.arguments = {"-c", "echo one; printf two; exit 3"};
    const auto out = RunProcess(spec);
    ASSERT_TRUE(out.exit.exited);
    EXPECT_EQ(out.exit.exitCode, 3);
    EXPECT_EQ(out.lines, (std::vector<std::string>{"one", "two"}));
}

TEST(ProcessRunnerTest, MissingProgramFailsToStart) {
    ProcessSpec spec;
    spec.program = "/no/such/program-scrivora";
    const auto out = RunProcess(spec);
    // A program that cannot be found counts as not started, with the reason in the error text,
    // rather than as a run with a failing exit code.
    EXPECT_FALSE(out.exit.started);
    EXPECT_NE(out.exit.error.find("could not start"), std::string::npos) << out.exit.error;
}

TEST(ProcessRunnerTest, TimeLimitKillsTheProcessGroup) {
    ProcessSpec spec;
    spec.program = "sleep";
    spec.arguments = {"30"};
    spec.timeLimit = 200ms;
    const auto begin = std::chrono::steady_clock::now();
    const auto out = RunProcess(spec);
    EXPECT_TRUE(out.exit.timedOut);
    EXPECT_FALSE(out.exit.exited);
    // The bound lies well above the 200 ms limit, to allow for a slow machine, and well below the
    // 30 s sleep, so passing shows that the sleep was cut short.
    EXPECT_LT(std::chrono::steady_clock::now() - begin, 10s);
}

TEST(ProcessRunnerTest, StopEndsARunningProcessAndStillReportsItsExit) {
    ProcessRunner runner;
    std::atomic<bool> reported{false};
    ProcessExit seen;
    ProcessSpec spec;
    spec.program = "sleep";
    spec.arguments = {"30"};
    ASSERT_TRUE(runner.Start(spec, {}, [&](const ProcessExit& e) {
        // Filled in before the flag is set. The checks after WaitForExit need this handler to have
        // finished by the time the wait returns true.
        seen = e;
        reported = true;
    }));
    EXPECT_FALSE(runner.Start(spec, {}, {}));  // one process per runner at a time
    runner.Stop();
    ASSERT_TRUE(runner.WaitForExit(10s));
    EXPECT_TRUE(reported);
    EXPECT_TRUE(seen.stopped);
}

TEST(ProcessRunnerTest, SilentStopCallsNoHandlerAndTheRunnerCanStartAgain) {
    ProcessRunner runner;
    std::atomic<int> calls{0};
    ProcessSpec spec;
    spec.program = "sleep";
    spec.arguments = {"30"};
    ASSERT_TRUE(runner.Start(
        spec, [&](const std::string&) { ++calls; }, [&](const ProcessExit&) { ++calls; }));
    // With false the exit handler stays silent as well as the line handler, yet WaitForExit below
    // must still see the process end.
    runner.Stop(false);
    ASSERT_TRUE(runner.WaitForExit(10s));
    EXPECT_EQ(calls.load(), 0);

    ProcessSpec echo;
    echo.program = "echo";
    echo.arguments = {"again"};
    std::string line;
    // The same runner takes a new process once the stopped one has been waited for, and the
    // earlier silence must not carry over to this line handler.
    ASSERT_TRUE(runner.Start(echo, [&](const std::string& l) { line = l; }, {}));
    ASSERT_TRUE(runner.WaitForExit(10s));
    EXPECT_EQ(line, "again");
}

}  // namespace
}  // namespace scrivora::platform
