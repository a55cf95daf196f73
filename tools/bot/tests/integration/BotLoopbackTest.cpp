// The bot executable against the local relay and services, every one a program of its own
// on 127.0.0.1: --help, and five bots (one hosting, chain length 1) that meet in a lobby
// by the room code the host writes, ready, and load the Chain match scene on all. Each
// bot leaves on reaching the match and exits 0 with its steps in its log, and its own
// device id in none of its logs. Five bots play a one-round match to the ending and back
// to the lobby, also with one of them leaving during a drawing turn. Every wait is
// bounded; whatever is still running at the end is killed by its process id. A group
// started by one command does the same, and a bot whose relay goes away exits with 4.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "account/PlatformData.h"
#include "platform/runtime/SqliteKeyValueStore.h"
#include "testsupport/ChildProcess.h"
#include "testsupport/LocalServiceProcesses.h"
#include "testsupport/TempDir.h"


namespace scrivora {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string Read(const fs::path& file) { return testsupport::ReadFileText(file); }

using Program = testsupport::ChildProcess;

class BotLoopbackTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        ASSERT_TRUE(local.Start(dir.Path(), SCRIVORA_RELAY_EXE, SCRIVORA_SERVICES_EXE,
                                std::string(SCRIVORA_SOURCE_DIR) + "/assets/characters/catalogue.json", why,
                                ServicesArgs()))
            << why;
        servicesUrl = local.Url();
    }
    void TearDown() override {
        bots.clear();
        local.Stop();
    }
    virtual std::vector<std::string> ServicesArgs() const { return {}; }

    Program& Bot(const std::string& name, std::vector<std::string> args, int timeoutSeconds = 150) {
        args.insert(args.end(), {"--services", servicesUrl, "--name", name, "--data", (dir / "data").string(), "--log",
                                 Log(name).string(), "--think-ms", "50", "--timeout", std::to_string(timeoutSeconds)});
        auto& bot = *bots.emplace_back(std::make_unique<Program>());
        EXPECT_TRUE(bot.Start(SCRIVORA_BOT_EXE, std::move(args), {}, (dir / (name + ".out")).string()));
        return bot;
    }
    fs::path Log(const std::string& name) const { return dir / (name + ".log"); }

    // The room code the hosting bot writes, within a minute; empty when none came.
    std::string WaitForRoomCode(const fs::path& codeFile) const {
        std::string code;
        const auto until = Clock::now() + std::chrono::seconds(60);
        while (code.empty() && Clock::now() < until) {
            std::ifstream in(codeFile);
            in >> code;
            if (code.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return code;
    }

    // Five bots (one hosting, chain length 1, one round) in a Chain match; the joiner
    // `leaver` (when given) leaves in `leaveAt`, everybody else plays to the end and
    // back to the lobby. Returns the names, host first.
    std::vector<std::string> PlayFiveBotMatch(const std::string& leaver = {}, const std::string& leaveAt = {}) {
        const fs::path codeFile = dir / "room-code";
        Bot("Host",
            {"--host", "--room-code-file", codeFile.string(), "--players", "5", "--rounds", "1", "--chain-length", "1",
             "--exit-after-match", "--seed", "1"},
            kMatchTimeout);
        const std::string code = WaitForRoomCode(codeFile);
        EXPECT_FALSE(code.empty()) << Read(Log("Host"));
        if (code.empty()) return {};
        std::vector<std::string> names{"Host"};
        for (int i = 1; i <= 4; ++i) {
            names.push_back("Joiner" + std::to_string(i));
            std::vector<std::string> args{"--join", code, "--seed", std::to_string(i + 1)};
            if (names.back() == leaver) args.insert(args.end(), {"--leave-at", leaveAt});
            else
                args.push_back("--exit-after-match");
            Bot(names.back(), std::move(args), kMatchTimeout);
        }
        for (std::size_t i = 0; i < bots.size(); ++i)
            EXPECT_EQ(bots[i]->WaitForExit(std::chrono::seconds(kMatchTimeout + 20)), 0)
                << names[i] << ":\n"
                << Read(Log(names[i])) << "\noutput:\n"
                << Read(dir / (names[i] + ".out"));
        return names;
    }
    void ExpectPlayedToTheLobby(const std::string& name, bool drew) {
        const std::string log = Read(Log(name));
        std::vector<const char*> steps{"match scene loaded",
                                       "phase ChoosingWord",
                                       "phase RoundEnding",
                                       "phase MatchEnding",
                                       "press Ending.BackToLobby",
                                       "back in the lobby after the match",
                                       "exit 0: the match ended; back in the lobby"};
        if (drew) steps.insert(steps.end(), {"phase Drawing", "strokes", "press ChainDraw.Submit"});
        for (const char* step : steps)
            EXPECT_NE(log.find(step), std::string::npos) << name << " lacks '" << step << "':\n" << log;
    }

    fs::path Profile(const std::string& name) const { return dir / "data" / "scrivora" / "profiles" / ("bot-" + name); }
    // A games-played counter in the bot's saved preferences (0 when unset).
    int Counter(const std::string& name, const char* key) const {
        return platform::SqliteKeyValueStore(Profile(name) / "Scrivora" /
                                             platform::SqliteKeyValueStore::kDefaultFileName)
            .GetInt(key)
            .value_or(0);
    }
    // Every "[Wiring] Owner.member is not connected" line of the bots' game logs names a
    // seam of client/wiring-pending.txt.
    void ExpectOnlyPendingWiringGaps(const std::vector<std::string>& names) const {
        std::istringstream listed(Read(fs::path(SCRIVORA_SOURCE_DIR) / "client" / "wiring-pending.txt"));
        std::set<std::string> pending;
        for (std::string line; std::getline(listed, line);)
            if (!line.empty() && line[0] != '#') pending.insert(line.substr(0, line.find_first_of(" \t")));
        for (const std::string& name : names) {
            std::istringstream lines(Read(Profile(name) / "Player.log"));
            std::set<std::string> seen;
            for (std::string line; std::getline(lines, line);) {
                const auto at = line.find("[Wiring] ");
                const auto end = line.find(" is not connected");
                if (at == std::string::npos || end == std::string::npos || end < at) continue;
                const std::string seam = line.substr(at + 9, end - at - 9);
                EXPECT_TRUE(pending.count(seam)) << name << " called " << seam << ", which is not on the pending list";
                seen.insert(seam);
            }
            // The start-up census logs every pending seam: the log read is the game's.
            EXPECT_EQ(seen, pending) << name;
        }
    }

    static constexpr int kMatchTimeout = 240;

    testsupport::TempDir dir;
    testsupport::LocalServiceProcesses local;
    std::string servicesUrl;
    std::vector<std::unique_ptr<Program>> bots;
};

TEST(BotCommandLine, HelpPrintsTheOptionsAndABadLineExitsWithTwo) {
    testsupport::TempDir dir;
    Program help;
    ASSERT_TRUE(help.Start(SCRIVORA_BOT_EXE, {"--help"}, {}, (dir / "help.out").string()));
    EXPECT_EQ(help.WaitForExit(std::chrono::seconds(10)), 0);
    const std::string text = Read(dir / "help.out");
    for (const char* option :
         {"--services", "--join", "--host", "--room-code-file", "--players", "--rounds", "--name", "--count", "--seed",
          "--vote", "--think-ms", "--leave-at", "--exit-after-match", "--log", "--help"})
        EXPECT_NE(text.find(option), std::string::npos) << option;
    Program bad;
    ASSERT_TRUE(
        bad.Start(SCRIVORA_BOT_EXE, {"--services", "http://127.0.0.1:1", "--host"}, {}, (dir / "bad.out").string()));
    EXPECT_EQ(bad.WaitForExit(std::chrono::seconds(10)), 2);
    EXPECT_NE(Read(dir / "bad.out").find("--room-code-file"), std::string::npos);
}

TEST_F(BotLoopbackTest, FiveBotsMeetByRoomCodeAndTheHostStartsTheChainMatchOnAll) {
    const fs::path codeFile = dir / "room-code";
    Program& host = Bot("Host", {"--host", "--room-code-file", codeFile.string(), "--players", "5", "--rounds", "1",
                                 "--chain-length", "1", "--leave-at", "Match", "--seed", "1"});
    const std::string code = WaitForRoomCode(codeFile);
    ASSERT_FALSE(code.empty()) << Read(Log("Host"));
    std::vector<std::string> names{"Host"};
    for (int i = 1; i <= 4; ++i) {
        names.push_back("Joiner" + std::to_string(i));
        Bot(names.back(), {"--join", code, "--leave-at", "Match", "--seed", std::to_string(i + 1)});
    }
    for (std::size_t i = 0; i < bots.size(); ++i)
        EXPECT_EQ(bots[i]->WaitForExit(std::chrono::seconds(170)), 0) << names[i] << ":\n" << Read(Log(names[i]));
    for (const std::string& name : names) {
        const std::string log = Read(Log(name));
        for (const char* step : {"logged in", "in the lobby", "press Ready", "match scene loaded",
                                 "left the match in phase Match as asked"})
            EXPECT_NE(log.find(step), std::string::npos) << name << " lacks '" << step << "':\n" << log;
    }
    // Each bot has its own device id, and it is in none of its logs or outputs.
    std::set<std::string> devices;
    for (const std::string& name : names) {
        const fs::path profile = dir / "data" / "scrivora" / "profiles" / ("bot-" + name);
        const auto device =
            platform::SqliteKeyValueStore(profile / "Scrivora" / platform::SqliteKeyValueStore::kDefaultFileName)
                .GetString(PlatformHandler::kDeviceIdKey);
        ASSERT_TRUE(device && !device->empty()) << name;
        devices.insert(*device);
        for (const fs::path& file : {Log(name), dir / (name + ".out"), profile / "Player.log"})
            EXPECT_EQ(Read(file).find(*device), std::string::npos) << file;
    }
    EXPECT_EQ(devices.size(), names.size());
    const std::string hostLog = Read(Log("Host"));
    EXPECT_NE(hostLog.find("room code " + code + " written"), std::string::npos);
    EXPECT_NE(hostLog.find("chain length 1"), std::string::npos);
    (void)host;
}

// A whole match runs on the match's own clocks for minutes; ThreadSanitizer's slowdown of
// five clients would push it past the test time-out, so those runs are the dev build's.
#if defined(__SANITIZE_THREAD__)
#define SCRIVORA_UNDER_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define SCRIVORA_UNDER_TSAN 1
#endif
#endif
#ifdef SCRIVORA_UNDER_TSAN
#define SKIP_WHOLE_MATCH_UNDER_TSAN() GTEST_SKIP() << "whole-match bot runs are left to the dev build"
#else
#define SKIP_WHOLE_MATCH_UNDER_TSAN() (void)0
#endif

TEST_F(BotLoopbackTest, FiveBotsPlayAOneRoundChainMatchToTheEndingAndBackToTheLobby) {
    SKIP_WHOLE_MATCH_UNDER_TSAN();
    const std::vector<std::string> names = PlayFiveBotMatch();
    ASSERT_EQ(names.size(), 5u);
    for (const std::string& name : names) {
        ExpectPlayedToTheLobby(name, true);
        // Every bot picked swatches of at least two colours for its strokes.
        const std::string log = Read(Log(name));
        const std::size_t at = log.find(" strokes in ");
        ASSERT_NE(at, std::string::npos) << log;
        EXPECT_GE(std::stoi(log.substr(at + 12)), 2) << log;
    }
    // Somebody guessed, and at chain length 1 with five players the starters curate.
    std::string all;
    for (const std::string& name : names) all += Read(Log(name));
    EXPECT_NE(all.find("phase Guessing"), std::string::npos) << all;
    EXPECT_NE(all.find("curate Curation.Picture"), std::string::npos) << all;
    ExpectOnlyPendingWiringGaps(names);
    for (const std::string& name : names) EXPECT_EQ(Counter(name, "GamesFinished_Chain"), 1) << name;
    // Bots run as test clients, which archive no matches: no match file in any profile.
    for (const auto& entry : fs::recursive_directory_iterator(dir / "data"))
        EXPECT_NE(entry.path().extension(), ".zom") << entry.path();
}

TEST_F(BotLoopbackTest, ABotLeavingDuringADrawingTurnLeavesTheOthersToFinishTheMatch) {
    SKIP_WHOLE_MATCH_UNDER_TSAN();
    const std::vector<std::string> names = PlayFiveBotMatch("Joiner4", "Drawing");
    ASSERT_EQ(names.size(), 5u);
    const std::string leaverLog = Read(Log("Joiner4"));
    EXPECT_NE(leaverLog.find("left the match in phase Drawing as asked"), std::string::npos) << leaverLog;
    for (const std::string& name : names)
        if (name != "Joiner4") ExpectPlayedToTheLobby(name, false);
    ExpectOnlyPendingWiringGaps(names);
}

TEST_F(BotLoopbackTest, ThreeBotsPlayAThreeRoundMLMatchToTheEndingAndBackToTheLobby) {
    SKIP_WHOLE_MATCH_UNDER_TSAN();
    const fs::path codeFile = dir / "room-code";
    Bot("Host",
        {"--host", "--mode", "ml", "--room-code-file", codeFile.string(), "--players", "3", "--rounds", "3",
         "--exit-after-match", "--seed", "1"},
        kMatchTimeout);
    const std::string code = WaitForRoomCode(codeFile);
    ASSERT_FALSE(code.empty()) << Read(Log("Host"));
    const std::vector<std::string> names{"Host", "Joiner1", "Joiner2"};
    for (int i = 1; i <= 2; ++i)
        Bot(names[static_cast<std::size_t>(i)], {"--join", code, "--seed", std::to_string(i + 1), "--exit-after-match"},
            kMatchTimeout);
    for (std::size_t i = 0; i < bots.size(); ++i)
        EXPECT_EQ(bots[i]->WaitForExit(std::chrono::seconds(kMatchTimeout + 20)), 0) << names[i] << ":\n"
                                                                                     << Read(Log(names[i]));
    EXPECT_NE(Read(Log("Host")).find("hosting a ML lobby: 3 round(s)"), std::string::npos) << Read(Log("Host"));
    for (const std::string& name : names) {
        const std::string log = Read(Log(name));
        for (const char* step : {"match scene loaded", "phase ChoosingWord", "pick MLChooseWord.Option",
                                 "phase Drawing", "draw '", "submit the drawing", "phase RoundEnding",
                                 "phase MatchEnding", "press Ending.BackToLobby", "back in the lobby after the match"})
            EXPECT_NE(log.find(step), std::string::npos) << name << " lacks '" << step << "':\n" << log;
        // Three rounds: three pictures drawn and submitted.
        std::size_t submits = 0;
        for (std::size_t at = log.find("submit the drawing"); at != std::string::npos;
             at = log.find("submit the drawing", at + 1))
            ++submits;
        EXPECT_EQ(submits, 3u) << name << ":\n" << log;
        // The bots draw the sketcher's pictures through the canvas: the judge names them.
        std::size_t verdicts = 0, right = 0;
        for (std::size_t at = log.find("verdict '"); at != std::string::npos; at = log.find("verdict '", at + 1)) {
            ++verdicts;
            right += log.compare(log.find("stars '", at), 9, "stars 'X'") != 0 ? 1 : 0;
        }
        EXPECT_GE(verdicts, 6u) << name << ":\n" << log;
        EXPECT_GE(right * 6, verdicts * 5) << name << ": " << right << " of " << verdicts << " judged right";
        EXPECT_EQ(Counter(name, "GamesFinished_ML"), 1) << name;
    }
    ExpectOnlyPendingWiringGaps(names);
}

TEST_F(BotLoopbackTest, OneCommandRunsAGroupWhoseFirstHostsAndTheOthersJoin) {
    Program& group = Bot("Crew", {"--count", "4", "--host", "--room-code-file", (dir / "code").string(), "--players",
                                  "4", "--leave-at", "Match"});
    EXPECT_EQ(group.WaitForExit(std::chrono::seconds(170)), 0) << Read(dir / "Crew.out");
    for (int i = 1; i <= 4; ++i) {
        const std::string log = Read(dir / ("Crew.log." + std::to_string(i)));
        const std::string name = "[Crew" + std::to_string(i) + "]";
        EXPECT_NE(log.find(name + " match scene loaded"), std::string::npos) << log;
        EXPECT_NE(log.find(i == 1 ? "hosting a Chain lobby" : "joining the lobby"), std::string::npos) << log;
    }
}

TEST_F(BotLoopbackTest, TheRelayGoingAwayEndsTheBotWithConnectionLost) {
    const fs::path codeFile = dir / "room-code";
    Program& host = Bot("Alone", {"--host", "--room-code-file", codeFile.string(), "--players", "4"});
    const auto until = Clock::now() + std::chrono::seconds(60);
    while (!fs::exists(codeFile) && Clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(fs::exists(codeFile)) << Read(Log("Alone"));
    local.StopRelay();
    EXPECT_EQ(host.WaitForExit(std::chrono::seconds(60)), 4) << Read(Log("Alone"));
    EXPECT_NE(Read(Log("Alone")).find("exit 4: connection lost"), std::string::npos) << Read(Log("Alone"));
}

TEST_F(BotLoopbackTest, AStoppedBotLeavesItsLobbyByTheLeaveButtonAndExitsCleanly) {
    const fs::path codeFile = dir / "room-code";
    Program& host = Bot("Quitter", {"--host", "--room-code-file", codeFile.string(), "--players", "4"});
    const auto until = Clock::now() + std::chrono::seconds(60);
    while (!fs::exists(codeFile) && Clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(fs::exists(codeFile)) << Read(Log("Quitter"));
    host.Signal(SIGTERM);
    EXPECT_EQ(host.WaitForExit(std::chrono::seconds(60)), 0) << Read(dir / "Quitter.out");
    const std::string log = Read(Log("Quitter"));
    EXPECT_NE(log.find("exit 0: stopped by a signal"), std::string::npos) << log;
    EXPECT_NE(log.find("press Leave (leaving the lobby)"), std::string::npos) << log;
    EXPECT_NE(log.find("press OkButton (leaving the lobby)"), std::string::npos) << log;
}

// Nicknames are unique at the services. A new account is asked for its nickname by the
// game and answers its dialog; a second run of a bot of the same name (another data
// folder: another account) finds the name taken and takes the next. Each hosts a lobby
// whose slot shows its nickname.
TEST_F(BotLoopbackTest, ANewAccountAndASecondBotOfTheSameNameEachShowANicknameInTheLobby) {
    for (const char* run : {"first", "second"}) {
        const fs::path codeFile = dir / (std::string(run) + "-code");
        const fs::path log = dir / (std::string(run) + ".log");
        auto& bot = *bots.emplace_back(std::make_unique<Program>());
        ASSERT_TRUE(bot.Start(
            SCRIVORA_BOT_EXE,
            {"--services", servicesUrl, "--name", "Painter", "--data", (dir / run).string(), "--log", log.string(),
             "--think-ms", "50", "--timeout", "150", "--host", "--room-code-file", codeFile.string(), "--players", "4"},
            {}, (dir / (std::string(run) + ".out")).string()));
        const std::string shown = std::string(run) == "first" ? "Painter" : "Painter2";
        const bool named =
            !testsupport::WaitForOutput(log, "the lobby shows the players '" + shown + "'", std::chrono::seconds(120))
                 .empty();
        bot.Signal(SIGTERM);
        EXPECT_EQ(bot.WaitForExit(std::chrono::seconds(30)), 0) << Read(log);
        EXPECT_TRUE(named) << Read(log);
        const std::string text = Read(log);
        EXPECT_NE(text.find("nickname registered as '" + shown + "' (on the game's nickname dialog)"),
                  std::string::npos)
            << text;
        if (shown == "Painter2") {
            EXPECT_NE(text.find("the nickname dialog refused 'Painter'"), std::string::npos) << text;
        }
    }
}

// A logged-in player's preference file is damaged between two starts (a broken page past
// the device id). The next start sets it aside, starts a fresh file with what it could read,
// logs in by device as before (no sign-up) and tells the player once; the start after that
// tells nothing.
TEST_F(BotLoopbackTest, ADamagedPreferenceFileIsSetAsideTheDeviceLoginSurvivesAndThePlayerIsToldOnce) {
    const fs::path profile = dir / "data" / "scrivora" / "profiles" / "bot-Keeper";
    const fs::path file = profile / "Scrivora" / platform::SqliteKeyValueStore::kDefaultFileName;
    const auto start = [&](const std::string& run) {
        const fs::path log = dir / ("keeper-" + run + ".log");
        auto& bot = *bots.emplace_back(std::make_unique<Program>());
        EXPECT_TRUE(bot.Start(SCRIVORA_BOT_EXE,
                              {"--services", servicesUrl, "--name", "Keeper", "--data", (dir / "data").string(),
                               "--log", log.string(), "--think-ms", "50", "--timeout", "150", "--host",
                               "--room-code-file", (dir / ("code-" + run)).string(), "--players", "4"},
                              {}, (dir / ("keeper-" + run + ".out")).string()));
        const bool hosting =
            !testsupport::WaitForOutput(log, "room code [A-Z]{4} written", std::chrono::seconds(120)).empty();
        bot.Signal(SIGTERM);
        EXPECT_EQ(bot.WaitForExit(std::chrono::seconds(30)), 0) << Read(log);
        EXPECT_TRUE(hosting) << Read(log);
        return Read(log);
    };
    const auto count = [](const std::string& text, const std::string& what) {
        std::size_t n = 0;
        for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    };
    const std::string told = "close the box 'Your settings file could not be read";
    const std::string toldInLog = "Told the player that the preference file was set aside";
    const auto playerLog = [&] { return Read(profile / "Player.log"); };

    const std::string first = start("first");
    ASSERT_NE(first.find("no account for this device"), std::string::npos) << first;
    std::optional<std::string> device;
    {
        platform::SqliteKeyValueStore store(file);
        device = store.GetString(PlatformHandler::kDeviceIdKey);
        for (int i = 0; i < 200; ++i) store.SetString("zz-filler-" + std::to_string(1000 + i), std::string(200, 'f'));
    }
    ASSERT_TRUE(device && !device->empty());
    {
        const auto size = fs::file_size(file);
        ASSERT_GT(size, 8u * 4096u);
        std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
        out.seekp(static_cast<std::streamoff>(size - 4096));
        const std::string noise(4096, '\x5a');
        out.write(noise.data(), static_cast<std::streamsize>(noise.size()));
    }

    const std::string second = start("second");
    EXPECT_EQ(second.find("no account for this device"), std::string::npos) << "logged out:\n" << second;
    EXPECT_NE(second.find("logged in"), std::string::npos) << second;
    EXPECT_NE(second.find(told), std::string::npos) << second;
    EXPECT_EQ(count(playerLog(), toldInLog), 1u) << playerLog();
    std::vector<fs::path> aside;
    for (const auto& entry : fs::directory_iterator(file.parent_path()))
        if (entry.path().filename().string().find("preferences.sqlite.damaged-corrupt-") == 0)
            aside.push_back(entry.path());
    EXPECT_FALSE(aside.empty()) << "the damaged file is kept for the report";
    EXPECT_EQ(platform::SqliteKeyValueStore(file).GetString(PlatformHandler::kDeviceIdKey), device);

    const std::string third = start("third");
    EXPECT_EQ(third.find("no account for this device"), std::string::npos) << third;
    EXPECT_EQ(third.find(told), std::string::npos) << third;
    EXPECT_EQ(count(playerLog(), toldInLog), 0u) << playerLog();
}

// The services forget a lobby 15 s after its host's last post (the heartbeat posts every
// 10 s), so a Sync match of one round outlasts a host that stops posting while it plays.
class BotRoomCodeLoopbackTest : public BotLoopbackTest {
protected:
    std::vector<std::string> ServicesArgs() const override { return {"--lobby-expiry", "15"}; }
};

// The host keeps its lobby registered through the match: a friend who gets the room code
// after the first match joins by it, and the host's heartbeat never met a forgotten lobby.
TEST_F(BotRoomCodeLoopbackTest, AFriendJoinsByTheRoomCodeAfterTheFirstMatch) {
    SKIP_WHOLE_MATCH_UNDER_TSAN();
    const fs::path codeFile = dir / "room-code";
    Program& host = Bot("Host",
                        {"--host", "--mode", "sync", "--room-code-file", codeFile.string(), "--players", "2",
                         "--rounds", "1", "--seed", "1"},
                        kMatchTimeout);
    const std::string code = WaitForRoomCode(codeFile);
    ASSERT_FALSE(code.empty()) << Read(Log("Host"));
    Program& first = Bot("Joiner1", {"--join", code, "--exit-after-match", "--seed", "2"}, kMatchTimeout);
    ASSERT_EQ(first.WaitForExit(std::chrono::seconds(kMatchTimeout + 20)), 0) << Read(Log("Joiner1"));
    ASSERT_FALSE(
        testsupport::WaitForOutput(Log("Host"), "back in the lobby after the match", std::chrono::seconds(30)).empty())
        << Read(Log("Host"));

    Program& friendBot = Bot("Friend", {"--join", code, "--seed", "3"}, kMatchTimeout);
    const bool joined =
        !testsupport::WaitForOutput(Log("Friend"), "\\] in the lobby", std::chrono::seconds(90)).empty();
    friendBot.Signal(SIGTERM);
    host.Signal(SIGTERM);
    EXPECT_EQ(friendBot.WaitForExit(std::chrono::seconds(30)), 0) << Read(Log("Friend"));
    EXPECT_EQ(host.WaitForExit(std::chrono::seconds(30)), 0) << Read(Log("Host"));
    EXPECT_TRUE(joined) << Read(Log("Friend"));
    const fs::path hostPlayerLog = dir / "data" / "scrivora" / "profiles" / "bot-Host" / "Player.log";
    const std::string played = Read(hostPlayerLog);
    ASSERT_FALSE(played.empty()) << hostPlayerLog;
    EXPECT_EQ(played.find("Unable to create or update lobby"), std::string::npos) << played;
}

}  // namespace
}  // namespace scrivora
