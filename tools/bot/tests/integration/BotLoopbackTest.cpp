// The bot executable against the local relay and services, every one a program of its own
// on 127.0.0.1: --help, and five bots (one hosting, chain length 1) that meet in a lobby
// by the room code the host writes, ready, and load the Chain match scene on all. Each
// bot leaves on reaching the match and exits 0 with its steps in its log, and its own
// device id in none of its logs. Five bots play a one-round match to the ending and back
// to the lobby (the drawings of the two who consented to data collection, and only those,
// reach the services' image archive), also with one of them leaving during a drawing turn; clients follow the
// host's list of the word-list hub and roll its words. No game log of a whole Chain, Sync
// or ML match holds a "No loc found" warning (a text missing from the English table). Every wait is
// bounded; whatever is still running at the end is killed by its process id. A group
// started by one command does the same, and a bot whose relay goes away exits with 4.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "account/PlatformData.h"
#include "lobby/LobbyModels.h"
#include "platform/codec/JsonText.h"
#include "tools/services/ArchiveStore.h"
#include "tools/services/WordlistHubStore.h"
#include "platform/runtime/SqliteKeyValueStore.h"
#include "testsupport/ChildProcess.h"
#include "testsupport/LocalServiceProcesses.h"
#include "testsupport/TempDir.h"
#include "testsupport/WiringLogCheck.h"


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

    // Bots (one hosting, chain length 1, one round; five unless `players`) in a Chain match;
    // a joiner named in `asked` runs with those arguments (leaving), everybody else plays
    // to the end and back to the lobby. Returns the names, host first.
    std::vector<std::string> PlayBotMatch(const std::map<std::string, std::vector<std::string>>& asked = {},
                                          const std::vector<std::string>& hostArgs = {}, int players = 5) {
        const fs::path codeFile = dir / "room-code";
        std::vector<std::string> host{"--host",
                                      "--room-code-file",
                                      codeFile.string(),
                                      "--players",
                                      std::to_string(players),
                                      "--rounds",
                                      "1",
                                      "--chain-length",
                                      "1",
                                      "--exit-after-match",
                                      "--seed",
                                      "1"};
        host.insert(host.end(), hostArgs.begin(), hostArgs.end());
        Bot("Host", std::move(host), kMatchTimeout);
        const std::string code = WaitForRoomCode(codeFile);
        EXPECT_FALSE(code.empty()) << Read(Log("Host"));
        if (code.empty()) return {};
        std::vector<std::string> names{"Host"};
        for (int i = 1; i < players; ++i) {
            names.push_back("Joiner" + std::to_string(i));
            std::vector<std::string> args{"--join", code, "--seed", std::to_string(i + 1)};
            if (const auto own = asked.find(names.back()); own != asked.end())
                args.insert(args.end(), own->second.begin(), own->second.end());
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
    // The seconds between two lines of a bot's log (its own clock); -1 when one is missing.
    double SecondsBetween(const std::string& name, const std::string& first, const std::string& then) const {
        const std::string log = Read(Log(name));
        const auto a = log.find(first);
        const auto b = a == std::string::npos ? a : log.find(then, a);
        if (b == std::string::npos) return -1;
        const auto stamp = [&log](std::size_t at) { return std::stod(log.substr(log.rfind('\n', at) + 1, 8)); };
        return stamp(b) - stamp(a);
    }
    // Each lobby start clears what the last match kept: the first one and the one after it.
    void ExpectMatchDataClearedOnLobbyStarts(const std::string& name) const {
        const std::string played = Read(Profile(name) / "Player.log");
        std::size_t clears = 0;
        for (auto at = played.find("Clearing temporary data ..."); at != std::string::npos;
             at = played.find("Clearing temporary data ...", at + 1))
            ++clears;
        EXPECT_GE(clears, 2u) << name;
    }
    void ExpectPlayedToTheLobby(const std::string& name, bool drew) {
        const std::string log = Read(Log(name));
        std::vector<const char*> steps{"match scene loaded",
                                       "phase ChoosingWord",
                                       "phase RoundEnding",
                                       "phase MatchEnding",
                                       "press Ending.BackToLobby",
                                       "back in the lobby after the match",
                                       "the lobby loaded with 0 ready, in match no",
                                       "exit 0: the match ended; back in the lobby"};
        if (drew) steps.insert(steps.end(), {"phase Drawing", "strokes", "press ChainDraw.Submit"});
        for (const char* step : steps)
            EXPECT_NE(log.find(step), std::string::npos) << name << " lacks '" << step << "':\n" << log;
        ExpectMatchDataClearedOnLobbyStarts(name);
    }

    fs::path Profile(const std::string& name) const { return dir / "data" / "scrivora" / "profiles" / ("bot-" + name); }
    // The drawings the local services' image archive ("/submitp") holds.
    std::vector<ArchivedImage> Archived() const { return ArchiveStore((dir / "services.sqlite").string()).All(); }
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
        for (const std::string& name : names)
            EXPECT_EQ(testsupport::WiringLogMismatch(Profile(name) / "Player.log", SCRIVORA_SOURCE_DIR), "") << name;
    }

    // No "No loc found" warning in the bots' game logs: every text a whole match shows is
    // in the English table. The lines found are listed.
    void ExpectNoMissingTexts(const std::vector<std::string>& names) const {
        for (const std::string& name : names) {
            std::istringstream played(Read(Profile(name) / "Player.log"));
            std::string missing;
            for (std::string line; std::getline(played, line);)
                if (line.find("No loc found") != std::string::npos) missing += line + "\n";
            EXPECT_TRUE(missing.empty()) << name << ":\n" << missing;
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
    for (const char* option : {"--services", "--join", "--host", "--room-code-file", "--players", "--rounds", "--name",
                               "--count", "--seed", "--vote", "--think-ms", "--leave-at", "--leave-by-box",
                               "--return-lobby-at", "--exit-after-match", "--log", "--help"})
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
    const std::vector<std::string> names =
        PlayBotMatch({{"Joiner1", {"--share-data", "--exit-after-match"}}}, {"--share-data"});
    ASSERT_EQ(names.size(), 5u);
    for (const std::string& name : names) {
        ExpectPlayedToTheLobby(name, true);
        // Every bot picked swatches of at least two colours for its strokes.
        const std::string log = Read(Log(name));
        const std::size_t at = log.find(" strokes in ");
        ASSERT_NE(at, std::string::npos) << log;
        EXPECT_GE(std::stoi(log.substr(at + 12)), 2) << log;
        // The ending's slides show the match's drawings from their strokes.
        const std::size_t shows = log.find("the ending shows ");
        ASSERT_NE(shows, std::string::npos) << log;
        EXPECT_GE(std::stoi(log.substr(shows + 17)), 1) << log;
        const std::size_t with = log.find(" drawings with ", shows);
        ASSERT_NE(with, std::string::npos) << log;
        EXPECT_GE(std::stoi(log.substr(with + 15)), 1) << log;
    }
    // Somebody guessed, and at chain length 1 with five players the starters curate.
    std::string all;
    for (const std::string& name : names) all += Read(Log(name));
    EXPECT_NE(all.find("phase Guessing"), std::string::npos) << all;
    EXPECT_NE(all.find("curate Curation.Picture"), std::string::npos) << all;
    ExpectOnlyPendingWiringGaps(names);
    ExpectNoMissingTexts(names);
    for (const std::string& name : names) EXPECT_EQ(Counter(name, "GamesFinished_Chain"), 1) << name;
    // The drawings of the two who consented to data collection at sign-up reached the
    // services' image archive with their words, as Chain drawings; the others' did not.
    std::multiset<std::string> shared, archivedWords;
    for (const std::string name : {"Host", "Joiner1"}) {
        const std::string log = Read(Log(name));
        for (auto at = log.find("colours of '"); at != std::string::npos; at = log.find("colours of '", at + 1)) {
            const std::size_t word = at + 12;
            shared.insert(log.substr(word, log.find('\'', word) - word));
        }
    }
    for (const ArchivedImage& image : Archived()) {
        archivedWords.insert(image.word);
        EXPECT_EQ(image.gameMode, 0) << "Chain";
        EXPECT_GT(image.strokes, 0);
    }
    EXPECT_FALSE(shared.empty());
    EXPECT_EQ(archivedWords, shared);
    // Bots run as test clients, which archive no matches: no match file in any profile.
    for (const auto& entry : fs::recursive_directory_iterator(dir / "data"))
        EXPECT_NE(entry.path().extension(), ".zom") << entry.path();
}

// The leaver presses Escape and leaves by the box: announced, so the host boots it at once
// (no reconnect wait) and the four left finish the match.
TEST_F(BotLoopbackTest, ABotLeavingByTheBoxDuringADrawingTurnIsAnnouncedAndTheOthersFinishTheMatch) {
    SKIP_WHOLE_MATCH_UNDER_TSAN();
    const std::vector<std::string> names = PlayBotMatch({{"Joiner4", {"--leave-at", "Drawing", "--leave-by-box"}}});
    ASSERT_EQ(names.size(), 5u);
    const std::string leaverLog = Read(Log("Joiner4"));
    for (const char* step : {"press Escape", "press MainMenuButton (leave prompt)", "press OkButton (leave prompt)",
                             "left the match by the leave box in phase Drawing as asked"})
        EXPECT_NE(leaverLog.find(step), std::string::npos) << step << ":\n" << leaverLog;
    const std::string hostLog = Read(Profile("Host") / "Player.log");
    EXPECT_NE(hostLog.find("They announced their disconnect - We dont wait for that!"), std::string::npos);
    EXPECT_EQ(hostLog.find("player(s) to reconnect"), std::string::npos) << "no reconnect wait";
    for (const std::string& name : names) {
        if (name == "Joiner4") continue;
        ExpectPlayedToTheLobby(name, false);
        EXPECT_NE(Read(Profile(name) / "Player.log").find("announced their disconnect! It's no network problem!"),
                  std::string::npos)
            << name;
    }
    ExpectOnlyPendingWiringGaps(names);
}

// Two of five leave by the box in a drawing turn: too few players, so the three left are
// told and back in the lobby, nobody ready and no match running.
TEST_F(BotLoopbackTest, TwoBotsLeavingDuringADrawingTurnSendTheThreeLeftBackToTheLobby) {
    SKIP_WHOLE_MATCH_UNDER_TSAN();
    const std::vector<std::string> leave{"--leave-at", "Drawing", "--leave-by-box"};
    const std::vector<std::string> names = PlayBotMatch({{"Joiner3", leave}, {"Joiner4", leave}});
    ASSERT_EQ(names.size(), 5u);
    for (const std::string name : {"Host", "Joiner1", "Joiner2"}) {
        const std::string log = Read(Log(name));
        for (const char* step : {"phase Drawing", "close the box 'Not enough players.'",
                                 "back in the lobby after the match", "the lobby loaded with 0 ready, in match no"})
            EXPECT_NE(log.find(step), std::string::npos) << name << " lacks '" << step << "':\n" << log;
        const double seconds = SecondsBetween(name, "phase Drawing", "back in the lobby after the match");
        EXPECT_GE(seconds, 0) << name;
        EXPECT_LT(seconds, 60) << name;
        EXPECT_NE(
            Read(Profile(name) / "Player.log").find("Host said we're not enough players, going back to the lobby"),
            std::string::npos)
            << name;
        ExpectMatchDataClearedOnLobbyStarts(name);
    }
}

// Of four, one quits in the round end without a word: the host waits for it, gives up after
// the wait and boots it; too few are left, but the round end goes on to the match end.
TEST_F(BotLoopbackTest, ADropOutGivenUpInTheRoundEndLetsTheMatchReachItsEnd) {
    SKIP_WHOLE_MATCH_UNDER_TSAN();
    const std::vector<std::string> names = PlayBotMatch({{"Joiner3", {"--leave-at", "RoundEnding"}}}, {}, 4);
    ASSERT_EQ(names.size(), 4u);
    const std::string hostLog = Read(Profile("Host") / "Player.log");
    EXPECT_NE(hostLog.find("Waiting for 1 player(s) to reconnect"), std::string::npos) << "an unannounced drop-out";
    EXPECT_NE(hostLog.find("Too few players are left; the match ends at its next round check"), std::string::npos);
    for (const std::string& name : names)
        if (name != "Joiner3") ExpectPlayedToTheLobby(name, false);
}

// The host opens the leave box in a drawing turn and takes everybody back to the lobby.
TEST_F(BotLoopbackTest, TheHostTakesEverybodyBackToTheLobbyFromTheMatch) {
    SKIP_WHOLE_MATCH_UNDER_TSAN();
    const std::vector<std::string> names = PlayBotMatch({}, {"--return-lobby-at", "Drawing"}, 4);
    ASSERT_EQ(names.size(), 4u);
    EXPECT_NE(Read(Log("Host")).find("press ReturnLobbyButton (leave prompt)"), std::string::npos) << Read(Log("Host"));
    for (const std::string& name : names) {
        const std::string log = Read(Log(name));
        for (const char* step :
             {"phase Drawing", "back in the lobby after the match", "the lobby loaded with 0 ready, in match no"})
            EXPECT_NE(log.find(step), std::string::npos) << name << " lacks '" << step << "':\n" << log;
        EXPECT_EQ(log.find("phase MatchEnding"), std::string::npos) << name;
    }
}

// The host's profile has finished nine ML matches: the tenth unlocks Zoey, which the menu
// reports to the backend once the bot is back there.
TEST_F(BotLoopbackTest, ThreeBotsPlayAThreeRoundMLMatchToTheEndingAndBackToTheLobby) {
    SKIP_WHOLE_MATCH_UNDER_TSAN();
    const fs::path codeFile = dir / "room-code";
    {
        fs::create_directories(Profile("Host") / "Scrivora");
        platform::SqliteKeyValueStore(Profile("Host") / "Scrivora" / platform::SqliteKeyValueStore::kDefaultFileName)
            .SetInt("GamesFinished_ML", 9);
    }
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
        for (const char* step :
             {"match scene loaded", "phase ChoosingWord", "pick MLChooseWord.Option", "phase Drawing", "draw '",
              "submit the drawing", "phase RoundEnding", "phase MatchEnding", "the ending shows ",
              "press Ending.BackToLobby", "back in the lobby after the match"})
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
        EXPECT_EQ(Counter(name, "GamesFinished_ML"), name == "Host" ? 10 : 1) << name;
        ExpectMatchDataClearedOnLobbyStarts(name);
    }
    ExpectOnlyPendingWiringGaps(names);
    ExpectNoMissingTexts(names);
    EXPECT_NE(Read(Log("Host")).find("unlocked characters reported"), std::string::npos) << Read(Log("Host"));
    EXPECT_EQ(Counter("Host", "Zo_HasRegisteredLocalUnlock_Zoey"), 1);
    const std::string played = Read(Profile("Host") / "Player.log");
    std::size_t reports = 0;
    for (auto at = played.find("Trying to report unlocked chars to server:"); at != std::string::npos;
         at = played.find("Trying to report unlocked chars to server:", at + 1))
        ++reports;
    EXPECT_EQ(reports, 1u) << "one trackCharacterUnlocks call";
    EXPECT_NE(played.find("Registering locally unlocked character(s) was successful: True"), std::string::npos);
    for (const char* joiner : {"Joiner1", "Joiner2"})
        EXPECT_EQ(Counter(joiner, "Zo_HasRegisteredLocalUnlock_Zoey"), 0) << joiner;
}

// The host picks a list of the word-list hub that no client holds: each client follows it
// from the hub, and the dice of the own-word prompt gives the list's words on every client.
TEST_F(BotLoopbackTest, ClientsFollowTheHostsHubListAndTheWordDiceGivesItsWords) {
    SKIP_WHOLE_MATCH_UNDER_TSAN();
    ZoWordlist list;
    list.Name = "Loopback words";
    list.Description = "Made-up words no built-in list holds";
    list.CreatedById = "tester";
    list.CreatedByNick = "Tester";
    std::set<std::string> words;
    for (int i = 0; i < 90; ++i) words.insert(list.Words.emplace_back("zyloquent" + std::to_string(i)));
    {
        WordlistHubStore hub((dir / "services.sqlite").string());
        ASSERT_TRUE(hub.Insert(list, false));
    }
    const fs::path codeFile = dir / "room-code";
    Program& host = Bot("Host", {"--host", "--room-code-file", codeFile.string(), "--players", "4", "--rounds", "1",
                                 "--chain-length", "1", "--own-words", "--wordlist", list.Id, "--seed", "1"});
    const std::string code = WaitForRoomCode(codeFile);
    ASSERT_FALSE(code.empty()) << Read(Log("Host"));
    const std::vector<std::string> names{"Host", "Joiner1", "Joiner2", "Joiner3"};
    for (int i = 1; i <= 3; ++i)
        Bot(names[static_cast<std::size_t>(i)],
            {"--join", code, "--leave-at", "Drawing", "--seed", std::to_string(i + 1)});
    for (std::size_t i = 1; i < bots.size(); ++i)
        EXPECT_EQ(bots[i]->WaitForExit(std::chrono::seconds(170)), 0) << names[i] << ":\n" << Read(Log(names[i]));
    host.Signal(SIGTERM);
    EXPECT_EQ(host.WaitForExit(std::chrono::seconds(30)), 0) << Read(Log("Host"));
    EXPECT_NE(Read(Log("Host")).find("the lobby plays the word list '" + list.Id + "'"), std::string::npos)
        << Read(Log("Host"));
    for (const std::string& name : names) {
        const std::string log = Read(Log(name));
        const std::string sent = "send the dice's word '";
        const auto at = log.find(sent);
        ASSERT_NE(at, std::string::npos) << name << ":\n" << log;
        const std::string word = log.substr(at + sent.size(), log.find('\'', at + sent.size()) - at - sent.size());
        EXPECT_TRUE(words.count(word)) << name << " rolled '" << word << "'";
    }
    for (const char* joiner : {"Joiner1", "Joiner2", "Joiner3"})
        EXPECT_NE(Read(Profile(joiner) / "Player.log").find("Current wordlist is set to '" + list.Id + "'"),
                  std::string::npos)
            << joiner;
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

// A new player signs up by mail. The main menu keeps play locked while the address is not
// confirmed; the player opens the confirmation link the services print (as the mail's link
// would be opened), and on the next start the main menu's own button hosts a public lobby.
TEST_F(BotLoopbackTest, ANewPlayerConfirmsTheMailByItsLinkAndHostsAPublicLobbyFromTheMainMenu) {
    const fs::path codeFile = dir / "room-code";
    const std::vector<std::string> args{"--host-from-menu", "--room-code-file", codeFile.string(), "--players", "4"};
    Program& first = Bot("Mailer", args);
    const std::string link = testsupport::WaitForOutput(
        dir / "services.out", "open (http://127\\.0\\.0\\.1:[0-9]+/confirm-mail/[0-9a-f]+)", std::chrono::seconds(120));
    const bool locked =
        !testsupport::WaitForOutput(Profile("Mailer") / "Player.log",
                                    "Unable to play: Email address is not verified yet!", std::chrono::seconds(60))
             .empty();
    first.Signal(SIGTERM);
    EXPECT_EQ(first.WaitForExit(std::chrono::seconds(30)), 0) << Read(Log("Mailer"));
    ASSERT_FALSE(link.empty()) << Read(dir / "services.out");
    EXPECT_TRUE(locked) << Read(Profile("Mailer") / "Player.log");
    EXPECT_FALSE(fs::exists(codeFile)) << "hosted before the mail was confirmed";

    const auto path = link.find("/confirm-mail/");
    httplib::Client browser(servicesUrl);
    const auto opened = browser.Get(link.substr(path));
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->status, 200);

    Program& second = Bot("Mailer", args);
    const std::string code = WaitForRoomCode(codeFile);
    const bool inLobby = !testsupport::WaitForOutput(Log("Mailer"), "in the lobby", std::chrono::seconds(60)).empty();
    second.Signal(SIGTERM);
    EXPECT_EQ(second.WaitForExit(std::chrono::seconds(30)), 0) << Read(Log("Mailer"));
    EXPECT_FALSE(code.empty()) << Read(Log("Mailer"));
    EXPECT_TRUE(inLobby) << Read(Log("Mailer"));
    const std::string log = Read(Log("Mailer"));
    EXPECT_NE(log.find("press HostPublic (the main menu's public match)"), std::string::npos) << log;
    EXPECT_EQ(log.find("signing up"), std::string::npos) << "the second start logs in by device";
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
    for (const char* name : {"Host", "Joiner1"}) EXPECT_EQ(Counter(name, "GamesFinished_Sync"), 1) << name;
    // The Sync ending's slides show the match's drawings too.
    EXPECT_NE(Read(Log("Joiner1")).find("the ending shows "), std::string::npos) << Read(Log("Joiner1"));
    ExpectNoMissingTexts({"Host", "Joiner1", "Friend"});
    ExpectOnlyPendingWiringGaps({"Host", "Joiner1", "Friend"});
}

// Services that confirm a mail sign-up at once, as scripts/play.sh starts them: the new
// player's first start signs up and hosts a public lobby by the main menu's button, whose
// record at the lobby service asks for trust rank 2 (the host's default minimum).
class BotAutoConfirmLoopbackTest : public BotLoopbackTest {
protected:
    std::vector<std::string> ServicesArgs() const override { return {"--auto-confirm-mail"}; }
};

TEST_F(BotAutoConfirmLoopbackTest, ANewPlayerSignsUpByMailAndHostsAPublicLobbyFromTheMainMenuAtOnce) {
    const fs::path codeFile = dir / "room-code";
    Program& bot = Bot("Newcomer", {"--host-from-menu", "--room-code-file", codeFile.string(), "--players", "4"});
    const std::string code = WaitForRoomCode(codeFile);
    const bool inLobby = !testsupport::WaitForOutput(Log("Newcomer"), "in the lobby", std::chrono::seconds(60)).empty();
    // Another account reads the record as a browser would.
    httplib::Client http(servicesUrl);
    const auto signedUp =
        http.Post("/Client/RegisterPlayFabUser", R"({"Email":"observer@example.org","Password":"observer-password"})",
                  "application/json");
    ASSERT_TRUE(signedUp);
    const auto ticket = platform::JsonGet<std::string>(
        platform::ParseJson(signedUp->body).value_or(platform::Json::object())["data"], "SessionTicket");
    ASSERT_TRUE(ticket) << signedUp->body;
    std::optional<TrackedLobby> record;
    for (const auto until = Clock::now() + std::chrono::seconds(20); !code.empty() && Clock::now() < until;) {
        const auto answer = http.Get("/lobbies/v2/roomcode/" + code, {{"SessionTicket", *ticket}});
        if (answer && answer->status == 200) record = DecodeTrackedLobby(*platform::ParseJson(answer->body));
        if (record && record->MinTrust == 2) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    bot.Signal(SIGTERM);
    EXPECT_EQ(bot.WaitForExit(std::chrono::seconds(30)), 0) << Read(Log("Newcomer"));
    const std::string log = Read(Log("Newcomer"));
    EXPECT_FALSE(code.empty()) << log;
    EXPECT_TRUE(inLobby) << log;
    EXPECT_NE(log.find("signing up by mail"), std::string::npos) << log;
    EXPECT_NE(log.find("press HostPublic (the main menu's public match)"), std::string::npos) << log;
    EXPECT_NE(Read(dir / "services.out").find("is confirmed at once"), std::string::npos);
    EXPECT_EQ(Read(Profile("Newcomer") / "Player.log").find("Email address is not verified yet"), std::string::npos);
    ASSERT_TRUE(record.has_value());
    EXPECT_TRUE(record->IsPublic);
    EXPECT_EQ(record->MinTrust, 2);
}

// The battle royale through the local battle-royale service: its matches open 50 s before
// they start (the lobby's bots must be ready 15 s before it, with room for a loaded CI
// machine's slower sign-ups) and need three entrants; a normal round is drawn for 10 s (the client learns
// of its start up to a few seconds late).
class BotRoyaleLoopbackTest : public BotLoopbackTest {
protected:
    std::vector<std::string> ServicesArgs() const override {
        return {"--auto-confirm-mail", "--br-lobby-wait", "50", "--br-min-players", "3", "--br-round-seconds", "10"};
    }
    static constexpr int kRoyaleTimeout = 130;
};

// Two bots enter from a lobby whose host chose the battle royale on its settings page, a
// third from the main menu's lobby browser: all three land in one service match, draw the
// round's label and press OK (the service takes three drawings), and each sees the round's
// evaluation board, where it leaves.
TEST_F(BotRoyaleLoopbackTest, ALobbyAndTheBrowserEnterOneMatchAndEveryoneDrawsItsFirstRound) {
    SKIP_WHOLE_MATCH_UNDER_TSAN();
    const fs::path codeFile = dir / "room-code";
    const std::vector<std::string> leave{"--leave-at", "RoundEnding", "--seed", "3"};
    std::vector<std::string> host{"--host", "--mode", "br", "--room-code-file", codeFile.string(), "--players", "2"};
    host.insert(host.end(), leave.begin(), leave.end());
    Bot("Host", std::move(host), kRoyaleTimeout);
    std::vector<std::string> browser{"--br-from-browser"};
    browser.insert(browser.end(), leave.begin(), leave.end());
    Bot("Visitor", std::move(browser), kRoyaleTimeout);
    const std::string code = WaitForRoomCode(codeFile);
    ASSERT_FALSE(code.empty()) << Read(Log("Host"));
    std::vector<std::string> joiner{"--join", code};
    joiner.insert(joiner.end(), leave.begin(), leave.end());
    Bot("Joiner1", std::move(joiner), kRoyaleTimeout);

    const std::vector<std::string> names{"Host", "Visitor", "Joiner1"};
    for (std::size_t i = 0; i < bots.size(); ++i)
        EXPECT_EQ(bots[i]->WaitForExit(std::chrono::seconds(kRoyaleTimeout + 20)), 0)
            << names[i] << ":\n"
            << Read(Log(names[i])) << "\noutput:\n"
            << Read(dir / (names[i] + ".out"));
    EXPECT_NE(Read(Log("Host")).find("(the battle royale's mode)"), std::string::npos) << Read(Log("Host"));
    EXPECT_NE(Read(Log("Visitor")).find("press JoinMatchButton (the browser's battle royale)"), std::string::npos)
        << Read(Log("Visitor"));
    std::set<std::string> matches;
    for (const std::string& name : names) {
        const std::string log = Read(Log(name));
        for (const char* step : {"match scene loaded", "in the battle royale's match ", "phase Drawing", "draw '",
                                 "press BRDraw.Submit", "phase RoundEnding", "left the match in phase RoundEnding"})
            EXPECT_NE(log.find(step), std::string::npos) << name << " lacks '" << step << "':\n" << log;
        const auto at = log.rfind("in the battle royale's match ");  // the browser's may join again
        if (at != std::string::npos) matches.insert(log.substr(at + 29, log.find('\n', at) - at - 29));
    }
    ASSERT_EQ(matches.size(), 1u) << "one service match for all";
    const std::string services = Read(dir / "services.out");
    const std::string took = "Battle royale: match " + *matches.begin() + " took a drawing of ";
    std::size_t taken = 0;
    for (auto at = services.find(took); at != std::string::npos; at = services.find(took, at + 1))
        if (services.compare(at + took.size(), 2, "0 ") != 0) ++taken;
    EXPECT_EQ(taken, 3u) << "three drawings with strokes:\n"
                         << services << Read(Log("Host")) << Read(Log("Visitor")) << Read(Log("Joiner1"));
    ExpectOnlyPendingWiringGaps(names);
}

}  // namespace
}  // namespace scrivora
