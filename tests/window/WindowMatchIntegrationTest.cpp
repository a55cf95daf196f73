// The game window plays against bots: Xvfb, the local relay, the services, three bots (one
// hosting with chain length 1, writing the room code) and the game executable with
// "+connect_lobby CODE", --input-script and --screenshots, each a program of its own on
// 127.0.0.1. The window's account is made as a bot makes its own: a fresh data folder and a
// mail sign-up on the account panel, here driven by the script. The window readies in the
// bots' lobby; the whole-match run then plays every phase through its screens (word choice,
// drawing, guessing, presentation and vote, the ending and back to the lobby) while the
// bots play theirs, and every client reaches the ending. The screenshots stay in
// window-match-shots/ of this test's build folder. A headless Sync run does the same with
// two bots: the game's drawing turn, the others' turns and the ending ceremony.
//
// The window run plays the whole match (kPlayWholeMatch; not under ThreadSanitizer): it
// plays the match to its end and checks a shot of each phase from the word choice to
// MatchEnding; otherwise, and in the headless run, it stops once the match scene has loaded
// on every client (the window ready in the lobby, its shot of that).
// SCRIVORA_WINDOW_TEST_WHOLE_MATCH=1 or =0 overrides both for one run. Without an X server the test skips; every wait
// is bounded and whatever is left running is stopped by its process id.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/render/tests/screen/XvfbDisplay.h"
#include "testsupport/ChildProcess.h"
#include "testsupport/LocalServiceProcesses.h"
#include "testsupport/TempDir.h"
#include "testsupport/WiringLogCheck.h"

namespace scrivora {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using std::chrono::seconds;

// The whole match runs on the match's own clocks for minutes; under ThreadSanitizer's
// slowdown it would pass the test time-out, so that build stops once the match scene has
// loaded on every client.
#if defined(__SANITIZE_THREAD__)
constexpr bool kPlayWholeMatch = false;
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
constexpr bool kPlayWholeMatch = false;
#else
constexpr bool kPlayWholeMatch = true;
#endif
#else
constexpr bool kPlayWholeMatch = true;
#endif

// `byDefault` is the run's choice when the environment does not override it.
bool PlayWholeMatch(bool byDefault) {
    if (const char* env = std::getenv("SCRIVORA_WINDOW_TEST_WHOLE_MATCH"); env && *env) return *env == '1';
    return byDefault && kPlayWholeMatch;
}

using testsupport::WaitForOutput;

std::string Read(const fs::path& file) { return testsupport::ReadFileText(file); }

std::string RandomHex(int bytes) {
    std::random_device device;
    std::string text;
    for (int i = 0; i < bytes; ++i) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", static_cast<unsigned>(device() & 0xff));
        text += pair;
    }
    return text;
}

// The shot files whose name (after "NN-") starts with `phase`.
std::vector<fs::path> ShotsOf(const fs::path& folder, const std::string& phase) {
    std::vector<fs::path> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        const auto dash = name.find('-');
        if (dash != std::string::npos && name.compare(dash + 1, phase.size(), phase) == 0 &&
            entry.path().extension() == ".png" && entry.file_size() > 0)
            found.push_back(entry.path());
    }
    return found;
}

// What differs between the modes a run plays: the host bot's settings, who joins, the
// window's steps through the match, and the phases it must have a shot of.
struct MatchPlan {
    std::vector<std::string> hostSettings;
    int players = 0;
    int joiningBots = 0;
    std::string matchSteps;
    std::vector<std::string> matchPhases;  // besides "Lobby-ready"
    std::string scene;
    std::vector<std::string> botEndSteps;  // in each bot's log after a whole match
};

// Chain, chain length 1: the host and two bots join, with the window four players. The
// window plays every phase through its screens: a word, a drawing, a guess (more turns
// where the chain has them), the vote boxes of the presentation and the ending.
MatchPlan ChainPlan() {
    return {{"--chain-length", "1"},
            4,
            2,
            "# the match: a word, a drawing, a guess; more turns where the chain has them\n"
            "click 120s ChooseWord.Option0\n"
            "drag 60s ChainDraw.Canvas 0.2,0.2 0.8,0.8 0.2,0.8 0.8,0.2\n"
            "click 10s ChainDraw.Submit\n"
            "type 60s ChainGuess.Input a house\n"
            "click 10s ChainGuess.Submit\n"
            "maybe drag 30s ChainDraw.Canvas 0.1,0.5 0.9,0.5\n"
            "maybe click 10s ChainDraw.Submit\n"
            "# the presentation: the vote box of each chain shown to this player\n"
            "wait 180s Vote.Match\n"
            "shot RoundEnding-vote\n"
            "click 10s Vote.Match\n"
            "maybe click 60s Vote.Match\n"
            "maybe click 60s Vote.Match\n"
            "maybe click 60s Vote.Match\n",
            // No WaitForConnect: when the window is the last to register, the host starts the
            // game at once and the window's first state is already the word choice.
            {"ChoosingWord", "Drawing", "Guessing", "RoundEnding.PresentAndVote", "RoundEnding-vote", "MatchEnding",
             "Back-in-lobby"},
            "ChainMode",
            {"phase MatchEnding", "back in the lobby after the match"}};
}

// Sync, one round: the host and one bot, with the window three players. Whose turn comes
// first is the host's draw, so the window's drawing turn is waited for through the bots'
// turns; after it, it guesses where a later turn lets it.
MatchPlan SyncPlan() {
    return {{"--mode", "sync"},
            3,
            1,
            "# the match: this player's turn (a word, strokes), then a guess in a later turn\n"
            "click 300s ChooseWord.Option0\n"
            "shot 5s Sync-choose\n"
            "drag 30s SyncDraw.Canvas 0.2,0.2 0.8,0.8 0.2,0.8 0.8,0.2\n"
            "shot 5s Sync-drawn\n"
            "maybe type 45s Chat.Input a house\n",
            {"Sync-choose", "Sync-drawn", "MatchEnding-ending", "Back-in-lobby"},
            "SyncMode",
            {"press Ending.BackToLobby", "back in the lobby after the match"}};
}

// The nickname the window's new account chooses when the game asks for one.
constexpr const char* kWindowNickname = "Windowed";

// The window's script: the account panel's mail sign-up, then the login with the same
// address and password (which links the device), the nickname the game asks for, the lobby's Ready (as soon as it can
// be pressed; the lobby screen tests draw on the lobby canvas), and with the whole match every phase through its
// screens. Boxes that some runs show are "maybe" steps.
std::string WindowScript(const std::string& mail, const std::string& password, bool wholeMatch,
                         const std::string& matchSteps) {
    // Pages slide in: a pause after each change lets the next page take its input.
    std::string script =
        "# the account panel of a new data folder: a mail sign-up\n"
        "click 90s ButtonSignupViaMail\n"
        "pause 45\n"
        "type 10s Year 1995\n"
        "click 10s Month\n"
        "click 10s \"Item 3: April\"\n"
        "click 10s SubmitButton\n"
        "pause 45\n"
        "click 20s AcceptToSToggle\n"
        "pause 20\n"
        "click 10s AcceptPPToggle\n"
        "click 10s ButtonAccept\n"
        "pause 45\n"
        "type 20s InputFieldRegistrationMail " +
        mail +
        "\n"
        "type 10s InputFieldRegistrationPassword " +
        password +
        "\n"
        "click 10s ButtonSendSignupRequest\n"
        "maybe click 10s HangingPaperCloseButton\n"
        "pause 45\n"
        "# then the login with the same address and password, which links the device\n"
        "type 30s InputFieldLoginMail " +
        mail +
        "\n"
        "type 10s InputFieldLoginPassword " +
        password +
        "\n"
        "click 10s ButtonSendLoginRequest\n"
        "# a new account: the game asks for its nickname (the box takes a moment to take input)\n"
        "wait 60s NickInputField\n"
        "pause 20\n"
        "type 10s NickInputField " +
        std::string(kWindowNickname) +
        "\n"
        "click 10s ActionButton\n"
        "# the invitation's lobby: the mail reminder boxes a player closes, then Ready\n"
        "maybe click 20s CloseButton\n"
        "maybe click 5s CloseButton\n"
        "maybe click 5s CloseButton\n"
        "click 90s Ready\n"
        "shot 5s Lobby-ready\n";
    if (!wholeMatch) return script;
    script += matchSteps;
    script +=
        "# the ending, and back to the lobby\n"
        "wait 180s Ending.BackToLobby\n"
        "shot MatchEnding-ending\n"
        "click 10s Ending.BackToLobby\n"
        "wait 60s Ready\n"
        "shot 5s Back-in-lobby\n";
    return script;
}

class WindowMatchTest : public ::testing::Test {
protected:
    void StartServices() {
        std::string why;
        ASSERT_TRUE(services.Start(dir.Path(), SCRIVORA_RELAY_EXE, SCRIVORA_SERVICES_EXE,
                                   std::string(SCRIVORA_SOURCE_DIR) + "/assets/characters/catalogue.json", why))
            << why;
        servicesUrl = services.Url();
    }
    testsupport::ChildProcess& Bot(const std::string& name, std::vector<std::string> args) {
        args.insert(args.end(), {"--services", servicesUrl, "--name", name, "--data", (dir / "bots").string(), "--log",
                                 Log(name).string(), "--think-ms", "50", "--timeout", "240"});
        auto& bot = *bots.emplace_back(std::make_unique<testsupport::ChildProcess>());
        EXPECT_TRUE(bot.Start(SCRIVORA_BOT_EXE, std::move(args), {}, (dir / (name + ".out")).string()));
        return bot;
    }
    fs::path Log(const std::string& name) const { return dir / (name + ".log"); }
    void TearDown() override {
        // Everything by its process id: the window and the bots first, then the services.
        if (window.Running()) {
            window.Signal(SIGTERM);
            window.WaitForExit(seconds(15));
        }
        for (auto& bot : bots) {
            bot->Signal(SIGTERM);
            bot->WaitForExit(seconds(15));
        }
        bots.clear();
        window.Signal(SIGTERM);
        window.WaitForExit(seconds(5));
        window.Kill();
        services.Stop();
        xvfb.Stop();
    }

    testsupport::TempDir dir;
    platform::testing::XvfbDisplay xvfb;
    testsupport::LocalServiceProcesses services;
    testsupport::ChildProcess window;
    std::vector<std::unique_ptr<testsupport::ChildProcess>> bots;
    std::string servicesUrl;

    // The whole run; `headless` plays the same game without a window (shots drawn by the
    // software renderer), which needs no X server. `wholeMatch` asks for the match to its end
    // (see PlayWholeMatch) rather than until its scene has loaded everywhere.
    void Play(bool headless, bool wholeMatch, const MatchPlan& plan = ChainPlan());
};

void WindowMatchTest::Play(bool headless, bool wholeMatchByDefault, const MatchPlan& plan) {
    const bool wholeMatch = PlayWholeMatch(wholeMatchByDefault);
    std::string why;
    if (!headless && !xvfb.Start(why, 10000, "1280x720x24"))
        GTEST_SKIP() << "no X server starts, so the window cannot open: " << why;
    ASSERT_NO_FATAL_FAILURE(StartServices());

    // The bots: one hosts (one round, the plan's settings), the others join by the code it writes.
    const fs::path codeFile = dir / "room-code";
    const std::vector<std::string> end =
        wholeMatch ? std::vector<std::string>{"--exit-after-match"} : std::vector<std::string>{"--leave-at", "Match"};
    std::vector<std::string> hostArgs{"--host",
                                      "--room-code-file",
                                      codeFile.string(),
                                      "--players",
                                      std::to_string(plan.players),
                                      "--rounds",
                                      "1",
                                      "--seed",
                                      "1"};
    hostArgs.insert(hostArgs.end(), plan.hostSettings.begin(), plan.hostSettings.end());
    hostArgs.insert(hostArgs.end(), end.begin(), end.end());
    Bot("Host", hostArgs);
    std::string code;
    const auto codeUntil = Clock::now() + seconds(90);
    while (code.empty() && Clock::now() < codeUntil) {
        std::ifstream in(codeFile);
        in >> code;
        if (code.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_FALSE(code.empty()) << Read(Log("Host"));
    std::vector<std::string> names{"Host"};
    for (int i = 1; i <= plan.joiningBots; ++i) names.push_back("Joiner" + std::to_string(i));
    for (int i = 1; i <= plan.joiningBots; ++i) {
        std::vector<std::string> args{"--join", code, "--seed", std::to_string(i + 1)};
        args.insert(args.end(), end.begin(), end.end());
        Bot(names[i], args);
    }
    // The window joins last: the joining bots are in the lobby first. (A window that came
    // first, as a slow ThreadSanitizer run let it, could press Ready while the others'
    // players were still arriving, and the press was lost.)
    const auto inLobbyUntil = Clock::now() + seconds(120);
    const auto botsInLobby = [&] {
        for (int i = 1; i <= plan.joiningBots; ++i)
            if (Read(Log(names[i])).find("in the lobby") == std::string::npos) return false;
        return true;
    };
    while (!botsInLobby() && Clock::now() < inLobbyUntil) std::this_thread::sleep_for(std::chrono::milliseconds(100));

    // The window: a fresh data folder, its script, its screenshots under the build folder.
    const std::string kind =
        std::string(headless ? "headless" : "window") + (plan.scene == "ChainMode" ? "" : "-" + plan.scene);
    const fs::path shots = fs::path(SCRIVORA_BINARY_DIR) / (kind + "-match-shots");
    std::error_code ec;
    fs::remove_all(shots, ec);
    const fs::path script = dir / "window-script.txt";
    std::ofstream(script) << WindowScript("window." + RandomHex(6) + "@bots.scrivora.test", RandomHex(16), wholeMatch,
                                          plan.matchSteps);
    const fs::path windowOut = fs::path(SCRIVORA_BINARY_DIR) / (kind + "-match.out");
    std::vector<std::string> args{"--test-client",  "--profile",      "window",
                                  "--input-script", script.string(),  "--screenshots",
                                  shots.string(),   "+connect_lobby", code};
    std::vector<std::string> env{"XDG_DATA_HOME=" + (dir / "window-data").string(),
                                 "SCRIVORA_SERVICES_URL=" + servicesUrl, "SDL_AUDIODRIVER=dummy"};
    if (headless) {
        args.push_back("--headless");
    } else {
        // The window's system libraries (D-Bus, the GL driver SDL probes) keep blocks until
        // the process ends, partly in modules unloaded by then, which no suppression can
        // name: leaks are checked in the headless run.
        // Under ThreadSanitizer the same libraries, not built with it, are left out too.
        const char* tsan = std::getenv("TSAN_OPTIONS");
        env.insert(env.end(),
                   {"DISPLAY=" + xvfb.Display(), "LSAN_OPTIONS=detect_leaks=0",
                    std::string("TSAN_OPTIONS=") + (tsan ? tsan : "") + " ignore_noninstrumented_modules=1"});
    }
    ASSERT_TRUE(window.Start(SCRIVORA_EXECUTABLE, args, env, windowOut.string()));
    const fs::path windowLog = dir / "window-data" / "scrivora" / "profiles" / "window" / "Player.log";
    const auto windowReport = [&] {
        const std::string log = Read(windowLog);
        std::string lines;
        std::istringstream in(log);
        for (std::string line; std::getline(in, line);)
            if (line.find("[Script]") != std::string::npos || line.find("[Screenshots]") != std::string::npos)
                lines += line + "\n";
        return Read(windowOut) + "\n" + lines;
    };

    // Every bot ends as asked with 0: after the match back in the lobby, or on the match scene.
    for (std::size_t i = 0; i < bots.size(); ++i)
        EXPECT_EQ(bots[i]->WaitForExit(seconds(wholeMatch ? 260 : 200)), 0) << names[i] << ":\n"
                                                                            << Read(Log(names[i])) << "\nwindow:\n"
                                                                            << windowReport();
    for (const std::string& name : names) {
        const std::string log = Read(Log(name));
        EXPECT_NE(log.find("match scene loaded"), std::string::npos) << name << ":\n" << log;
        if (wholeMatch) {
            for (const std::string& step : plan.botEndSteps)
                EXPECT_NE(log.find(step), std::string::npos) << name << " lacks '" << step << "':\n" << log;
        }
    }

    // The window: its script played without a failed step, the match scene loaded, and its
    // shots of each phase.
    const auto until = Clock::now() + seconds(wholeMatch ? 120 : 60);
    const auto done = [&] {
        return wholeMatch ? !ShotsOf(shots, "Back-in-lobby").empty()
                          : Read(windowLog).find("Finished loading scene '" + plan.scene + "'") != std::string::npos;
    };
    while (!done() && window.Running() && Clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(window.Running()) << "the window ended early:\n" << windowReport();
    EXPECT_TRUE(done()) << windowReport();
    // The window's player has a name: the host's lobby shows it on the window's slot.
    EXPECT_NE(Read(Log("Host")).find(std::string("'") + kWindowNickname + "'"), std::string::npos) << Read(Log("Host"));
    std::vector<std::string> phases{"Lobby-ready"};
    if (wholeMatch) phases.insert(phases.end(), plan.matchPhases.begin(), plan.matchPhases.end());
    for (const std::string& phase : phases)
        EXPECT_FALSE(ShotsOf(shots, phase).empty()) << "no screenshot of " << phase << "\n" << windowReport();
    window.Signal(SIGTERM);
    EXPECT_EQ(window.WaitForExit(seconds(20)), 0) << windowReport();

    // The game and the bots run the real root: each log names exactly the pending seams
    // (the census at start-up), and no call reached a seam off the list.
    EXPECT_EQ(testsupport::WiringLogMismatch(windowLog, SCRIVORA_SOURCE_DIR), "") << "window";
    for (const std::string& name : names)
        EXPECT_EQ(testsupport::WiringLogMismatch(
                      dir / "bots" / "scrivora" / "profiles" / ("bot-" + name) / "Player.log", SCRIVORA_SOURCE_DIR),
                  "")
            << name;
}

TEST_F(WindowMatchTest, TheWindowSignsUpJoinsTheBotsLobbyAndPlaysTheMatchToItsEnd) { Play(false, true); }

// The same game headless: a new device's start-up invitation waits for the sign-up's login.
// It stops once the match scene has loaded: the match itself plays as in the window run,
// which already spends minutes of real time on it.
TEST_F(WindowMatchTest, HeadlessTheGameSignsUpThenJoinsByItsStartUpInvitation) { Play(true, false); }

// A Sync match headless: the game and two bots (one hosting), one round in which every
// player draws once and the others guess, to the ending ceremony and back to the lobby.
TEST_F(WindowMatchTest, HeadlessTheGamePlaysASyncMatchWithTwoBotsToTheCeremony) { Play(true, true, SyncPlan()); }

}  // namespace
}  // namespace scrivora
