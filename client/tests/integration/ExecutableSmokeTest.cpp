// The built executable, started as a player would start it: headless, in a profile of a
// temporary data home. A bounded run quits by itself after its frames; an unbounded run
// quits cleanly on SIGTERM. Both exit with 0 and leave the log and the preference file in
// the profile's folder. Every wait polls the child against a deadline.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "testsupport/ChildProcess.h"
#include "testsupport/TempDir.h"

namespace scrivora {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr auto kDeadline = std::chrono::seconds(20);

class ExecutableSmokeTest : public ::testing::Test {
protected:
    // Starts the executable with XDG_DATA_HOME pointing into the temporary folder.
    testsupport::ChildProcess& Start(std::vector<std::string> args) {
        auto& child = *started.emplace_back(std::make_unique<testsupport::ChildProcess>());
        EXPECT_TRUE(child.Start(SCRIVORA_EXECUTABLE, std::move(args),
                                {"XDG_DATA_HOME=" + dataHome.Path().string(), "SDL_AUDIODRIVER=dummy"}));
        return child;
    }
    // The exit code, or nothing when the child did not exit normally within the deadline.
    static std::optional<int> WaitForExit(testsupport::ChildProcess& child) { return child.WaitForExit(kDeadline); }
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
    fs::path Profile(const std::string& name) const { return dataHome.Path() / "scrivora" / "profiles" / name; }
    static fs::path PreferenceFile(const fs::path& profile) { return profile / "Scrivora" / "preferences.sqlite"; }

    testsupport::TempDir dataHome;
    std::vector<std::unique_ptr<testsupport::ChildProcess>> started;  // killed if left running
};

TEST_F(ExecutableSmokeTest, BoundedRunThenSigtermRunBothExitCleanlyInTheirProfile) {
    const fs::path profile = Profile("smoke");
    EXPECT_EQ(WaitForExit(Start({"--headless", "--frames", "3", "--profile", "smoke"})), 0);
    EXPECT_TRUE(fs::exists(profile / "Player.log"));
    EXPECT_TRUE(fs::exists(PreferenceFile(profile)));
    EXPECT_NE(Read(profile / "Player.log").find("Client started in " + profile.string()), std::string::npos);

    // Unbounded: it runs until told to stop. The log file exists once start-up is done.
    fs::remove(profile / "Player.log");
    auto& child = Start({"--headless", "--profile", "smoke"});
    ASSERT_TRUE(WaitForFile(profile / "Player.log"));
    // It starts into the splash scene, which hands over to the menu.
    EXPECT_TRUE(WaitForText(profile / "Player.log", "Today is "));
    EXPECT_TRUE(WaitForText(profile / "Player.log", "Loaded the main menu"));
    ASSERT_TRUE(child.Signal(SIGTERM));
    EXPECT_EQ(WaitForExit(child), 0);
    EXPECT_TRUE(fs::exists(profile / "Player.log"));
    EXPECT_TRUE(fs::exists(PreferenceFile(profile)));
    // Nothing outside the profile but the profiles folder itself.
    EXPECT_FALSE(fs::exists(dataHome.Path() / "scrivora" / "Player.log"));
    EXPECT_FALSE(fs::exists(dataHome.Path() / "scrivora" / "Scrivora"));
}

TEST_F(ExecutableSmokeTest, TestClientWithAnInvitationQuitsCleanlyOnSigint) {
    const fs::path profile = Profile("bot");
    auto& child =
        Start({"--headless", "--test-client", "+connect_lobby", "AB CD", "+connect_lobby", "WXYZ", "--profile", "bot"});
    ASSERT_TRUE(WaitForFile(profile / "Player.log"));
    EXPECT_TRUE(WaitForText(profile / "Player.log", "Today is "));
    ASSERT_TRUE(child.Signal(SIGINT));
    EXPECT_EQ(WaitForExit(child), 0);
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
