// The relay executable as a player or a script starts it: it stops on SIGINT and SIGTERM
// whatever its standard input is (a pipe held open, a terminal), and it still starts when
// another relay holds its ports.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "testsupport/LocalServiceProcesses.h"
#include "testsupport/TempDir.h"

// Runs the built relay binary as a child process and judges it from outside, by its exit code and
// the text it writes. A test opens a standard input, hands its child end to RelayProcess, and
// polls the output file until the listening line shows. Only then does it send a signal or start a
// second relay, so the result does not depend on how fast the first one starts. WaitForExit reaps
// the child within a deadline, and the destructor kills what is still running, so a failed
// assertion leaves no relay behind.
extern char** environ;

namespace scrivora {
namespace {

using testsupport::ReadFileText;
using testsupport::WaitForOutput;

// The relay with its output in a file and standard input on `stdinFd` (kept open by the test).
class RelayProcess {
public:
    RelayProcess(const std::vector<std::string>& args, int stdinFd, const std::string& output) {
        std::vector<std::string> all{SCRIVORA_RELAY_EXE};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        // argv points into the strings of `all`, so it is filled only after the last insert;
        // growing the vector later could move them.
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, stdinFd, 0);
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // File actions run in the order they were added: descriptor 1 already is the output file
        // here, so errors land in the same file. Put before the open, this would copy the test's
        // own standard output.
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        // pid_ is reset on failure because posix_spawn leaves it unspecified then, and Started and
        // the destructor both test it.
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = 0;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~RelayProcess() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    bool Started() const { return pid_ > 0; }
    // Call it only while the child is held: kill with pid 0 signals the test's whole process
    // group.
    void Signal(int signal) const { kill(pid_, signal); }
    // The exit code when it exited within the deadline.
    std::optional<int> WaitForExit(std::chrono::milliseconds deadline) {
        const auto until = std::chrono::steady_clock::now() + deadline;
        while (std::chrono::steady_clock::now() < until) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                // Once reaped, the pid may be reused by another process, so it is forgotten and
                // the destructor sends no SIGKILL to it.
                pid_ = 0;
                // Death by a signal gives nullopt just like a missed deadline, so a relay that
                // lets SIGTERM kill it fails the test.
                return WIFEXITED(status) ? std::optional<int>(WEXITSTATUS(status)) : std::nullopt;
            }
            usleep(5000);
        }
        return std::nullopt;
    }

private:
    pid_t pid_ = 0;
};

// Standard input kinds a relay meets: a pipe whose writer stays open, a terminal.
struct HeldStdin {
    int childEnd = -1;
    int ourEnd = -1;
    HeldStdin() = default;
    HeldStdin(int child, int ours) : childEnd(child), ourEnd(ours) {}
    HeldStdin(HeldStdin&& other) noexcept
        : childEnd(std::exchange(other.childEnd, -1)), ourEnd(std::exchange(other.ourEnd, -1)) {}
    HeldStdin& operator=(HeldStdin&&) = delete;
    ~HeldStdin() {
        if (childEnd >= 0) close(childEnd);
        if (ourEnd >= 0) close(ourEnd);
    }
};

HeldStdin Pipe() {
    int ends[2];
    EXPECT_EQ(pipe(ends), 0);
    // The child reads from ends[0]; the test keeps the write end ends[1] and writes nothing, so a
    // read neither gets data nor sees end of file.
    return {ends[0], ends[1]};
}

HeldStdin Terminal() {
    HeldStdin held;
    held.ourEnd = posix_openpt(O_RDWR | O_NOCTTY);
    EXPECT_GE(held.ourEnd, 0);
    EXPECT_EQ(grantpt(held.ourEnd), 0);
    EXPECT_EQ(unlockpt(held.ourEnd), 0);
    held.childEnd = open(ptsname(held.ourEnd), O_RDWR | O_NOCTTY);
    EXPECT_GE(held.childEnd, 0);
    return held;
}

std::string FreePortArgument() { return std::to_string(testsupport::FreeUdpPort()); }

TEST(RelayProcessTest, StopsWithinTwoSecondsOnSignalWhateverItsStdin) {
    struct Case {
        const char* name;
        HeldStdin (*open)();
        int signal;
    };
    for (const Case& c : {Case{"pipe, SIGTERM", Pipe, SIGTERM}, Case{"terminal, SIGTERM", Terminal, SIGTERM},
                          Case{"terminal, SIGINT", Terminal, SIGINT}}) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        const HeldStdin input = c.open();
        const std::string output = (dir / "relay.out").string();
        RelayProcess relay({"--ports", "0"}, input.childEnd, output);
        ASSERT_TRUE(relay.Started());
        ASSERT_FALSE(WaitForOutput(output, "Listening on", std::chrono::seconds(10)).empty()) << ReadFileText(output);
        relay.Signal(c.signal);
        const auto code = relay.WaitForExit(std::chrono::milliseconds(2000));
        ASSERT_TRUE(code.has_value()) << "still running 2 s after the signal:\n" << ReadFileText(output);
        EXPECT_EQ(*code, 0);
    }
}

TEST(RelayProcessTest, TakesAFreePortWhenAnotherRelayHoldsItsPorts) {
    testsupport::TempDir dir;
    const HeldStdin firstInput = Pipe(), secondInput = Pipe();
    const std::string ports = FreePortArgument() + "," + FreePortArgument();
    const std::string firstOut = (dir / "first.out").string(), secondOut = (dir / "second.out").string();
    RelayProcess first({"--ports", ports}, firstInput.childEnd, firstOut);
    ASSERT_FALSE(WaitForOutput(firstOut, "Listening on", std::chrono::seconds(10)).empty()) << ReadFileText(firstOut);
    RelayProcess second({"--ports", ports}, secondInput.childEnd, secondOut);
    // The match must include the whitespace after the digits, so a port number that is only half
    // written is not taken.
    const std::string taken =
        WaitForOutput(secondOut, R"(Listening on 127\.0\.0\.1 ports ([0-9]+)\s)", std::chrono::seconds(10));
    ASSERT_FALSE(taken.empty()) << ReadFileText(secondOut);
    EXPECT_EQ(ports.find(taken), std::string::npos) << "took " << taken << " of " << ports;
    for (RelayProcess* relay : {&second, &first}) {
        relay->Signal(SIGTERM);
        EXPECT_EQ(relay->WaitForExit(std::chrono::milliseconds(2000)), std::optional<int>(0));
    }
}

}  // namespace
}  // namespace scrivora
