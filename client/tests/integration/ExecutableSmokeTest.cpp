// The built executable, started as a player would start it: headless, in a profile of a
// temporary data home. A bounded run quits by itself after its frames; an unbounded run
// quits cleanly on SIGTERM. Both exit with 0 and leave the log and the preference file in
// the profile's folder. Every wait polls the child against a deadline.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "testsupport/TempDir.h"

extern char** environ;

namespace scrivora {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr auto kDeadline = std::chrono::seconds(20);

class ExecutableSmokeTest : public ::testing::Test {
protected:
    // Starts the executable with XDG_DATA_HOME pointing into the temporary folder.
    pid_t Start(std::vector<std::string> args) {
        args.insert(args.begin(), SCRIVORA_EXECUTABLE);
        std::vector<std::string> env{"XDG_DATA_HOME=" + dataHome.Path().string(), "SDL_AUDIODRIVER=dummy"};
        for (char** e = environ; *e != nullptr; ++e) {
            if (std::string_view(*e).rfind("XDG_DATA_HOME=", 0) != 0) env.emplace_back(*e);
        }
        std::vector<char*> argv, envp;
        for (auto& a : args) argv.push_back(a.data());
        for (auto& e : env) envp.push_back(e.data());
        argv.push_back(nullptr);
        envp.push_back(nullptr);
        pid_t pid = 0;
        EXPECT_EQ(posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()), 0);
        started.push_back(pid);
        return pid;
    }
    // The exit code, or nothing when the child did not exit normally within the deadline.
    std::optional<int> WaitForExit(pid_t pid) {
        const auto until = Clock::now() + kDeadline;
        while (Clock::now() < until) {
            int status = 0;
            const pid_t done = waitpid(pid, &status, WNOHANG);
            if (done == pid) {
                std::erase(started, pid);
                if (WIFEXITED(status)) return WEXITSTATUS(status);
                return std::nullopt;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return std::nullopt;
    }
    bool WaitForFile(const fs::path& file) {
        const auto until = Clock::now() + kDeadline;
        while (Clock::now() < until) {
            if (fs::exists(file)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    // Polls the file until it holds the text.
    bool WaitForText(const fs::path& file, const std::string& text) {
        const auto until = Clock::now() + kDeadline;
        while (Clock::now() < until) {
            if (Read(file).find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    static std::string Read(const fs::path& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void TearDown() override {
        for (pid_t pid : started) {  // a child left behind by a failed expectation
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }

    fs::path Profile(const std::string& name) const { return dataHome.Path() / "scrivora" / "profiles" / name; }
    static fs::path PreferenceFile(const fs::path& profile) { return profile / "Scrivora" / "preferences.sqlite"; }

    testsupport::TempDir dataHome;
    std::vector<pid_t> started;
};

TEST_F(ExecutableSmokeTest, BoundedRunThenSigtermRunBothExitCleanlyInTheirProfile) {
    const fs::path profile = Profile("smoke");
    EXPECT_EQ(WaitForExit(Start({"--headless", "--frames", "3", "--profile", "smoke"})), 0);
    EXPECT_TRUE(fs::exists(profile / "Player.log"));
    EXPECT_TRUE(fs::exists(PreferenceFile(profile)));
    EXPECT_NE(Read(profile / "Player.log").find("Client started in " + profile.string()), std::string::npos);

    // Unbounded: it runs until told to stop. The log file exists once start-up is done.
    fs::remove(profile / "Player.log");
    const pid_t pid = Start({"--headless", "--profile", "smoke"});
    ASSERT_TRUE(WaitForFile(profile / "Player.log"));
    // It starts into the splash scene, which hands over to the menu.
    EXPECT_TRUE(WaitForText(profile / "Player.log", "Today is "));
    EXPECT_TRUE(WaitForText(profile / "Player.log", "Loaded the main menu placeholder"));
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    EXPECT_EQ(WaitForExit(pid), 0);
    EXPECT_TRUE(fs::exists(profile / "Player.log"));
    EXPECT_TRUE(fs::exists(PreferenceFile(profile)));
    // Nothing outside the profile but the profiles folder itself.
    EXPECT_FALSE(fs::exists(dataHome.Path() / "scrivora" / "Player.log"));
    EXPECT_FALSE(fs::exists(dataHome.Path() / "scrivora" / "Scrivora"));
}

TEST_F(ExecutableSmokeTest, TestClientWithAnInvitationQuitsCleanlyOnSigint) {
    const fs::path profile = Profile("bot");
    const pid_t pid =
        Start({"--headless", "--test-client", "+connect_lobby", "AB CD", "+connect_lobby", "WXYZ", "--profile", "bot"});
    ASSERT_TRUE(WaitForFile(profile / "Player.log"));
    EXPECT_TRUE(WaitForText(profile / "Player.log", "Today is "));
    ASSERT_EQ(kill(pid, SIGINT), 0);
    EXPECT_EQ(WaitForExit(pid), 0);
}

TEST_F(ExecutableSmokeTest, BadCommandLinesExitWithTwoAndMakeNoFiles) {
    const std::vector<std::vector<std::string>> cases{
        {"--profile", "../escape"}, {"--profile", ".hidden"}, {"--profile"},
        {"--frames", "0"},          {"--frames", "3x"},       {"--bogus"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args.front() + (args.size() > 1 ? " " + args[1] : ""));
        EXPECT_EQ(WaitForExit(Start(args)), 2);
    }
    EXPECT_FALSE(fs::exists(dataHome.Path() / "scrivora"));
}

}  // namespace
}  // namespace scrivora
