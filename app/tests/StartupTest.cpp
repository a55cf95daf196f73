// Start-up and quit of one whole client: the command line, the version gate on scripted
// answers, the ping service on a scripted ping, the splash on stepped time and the quit
// routine. Time is stepped; nothing waits for real time.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Bootstrap.h"
#include "app/ClientApp.h"
#include "app/ClientContext.h"
#include "app/startup/ClientStartup.h"
#include "app/startup/PingHelper.h"
#include "app/startup/TalvenSplashScreen.h"
#include "app/startup/VersionCheckHandler.h"
#include "core/GlobalVars.h"
#include "drawing/factory/DrawingSortingLayers.h"
#include "platform/runtime/ManualClock.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Input.h"
#include "app/tests/StartedClient.h"
#include "testsupport/TempDir.h"
#include "testsupport/core/LogCapture.h"

namespace scrivora {
namespace {

// ---- command line ----------------------------------------------------------------------

// The lobby's rule stands above this layer; this one keeps four characters without blanks.
bool FourCharacterCode(std::string_view code) { return code.size() == 4 && code.find(' ') == std::string_view::npos; }

std::optional<BootOptions> Parse(std::vector<const char*> args) {
    // The parser expects the program name first, as in argv, so the callers can list the bare
    // arguments.
    args.insert(args.begin(), "scrivora");
    std::string error;
    return ParseBootOptions(int(args.size()), args.data(), error, FourCharacterCode);
}

// An invitation that breaks the rule is ignored and is not an error: parsing succeeds in each
// case, and what differs is whether a code is kept.
TEST(StartupCommandLine, InvitationsPassTheRoomCodeRuleAndTheLastValidOneWins) {
    struct Case {
        std::vector<const char*> args;
        std::optional<std::string> code;
    };
    // ABCDE has five characters, and AB D has four but one is a blank. In the sixth case the bad
    // second code does not erase WXYZ; in the seventh the valid QRST replaces it.
    const std::vector<Case> cases{
        {{"+connect_lobby", "ABCD"}, "ABCD"},
        {{"+connect_lobby", "ABCDE"}, std::nullopt},
        {{"+connect_lobby", "AB D"}, std::nullopt},
        {{"+connect_lobby", "    "}, std::nullopt},
        {{"+connect_lobby"}, std::nullopt},
        {{"+connect_lobby", "WXYZ", "+connect_lobby", "AB D"}, "WXYZ"},
        {{"+connect_lobby", "WXYZ", "+connect_lobby", "QRST"}, "QRST"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.size() > 1 ? c.args[1] : "(last)");
        const auto options = Parse(c.args);
        ASSERT_TRUE(options);
        EXPECT_EQ(options->inviteRoomCode, c.code);
    }
    const auto testClient = Parse({"--test-client", "--headless"});
    ASSERT_TRUE(testClient);
    EXPECT_TRUE(testClient->testClient);
    EXPECT_FALSE(Parse({"--headless"})->testClient);
}

TEST(StartupCommandLine, TestSwitchesAreOffUnlessGivenAndNeedTheirValue) {
    const auto none = Parse({"--headless"});
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->inputScript.empty());
    EXPECT_TRUE(none->screenshots.empty());
    const auto both = Parse({"--input-script", "steps.txt", "--screenshots", "shots", "+connect_lobby", "ABCD"});
    ASSERT_TRUE(both);
    EXPECT_EQ(both->inputScript, "steps.txt");
    EXPECT_EQ(both->screenshots, "shots");
    EXPECT_EQ(both->inviteRoomCode, "ABCD");
    // Unlike an invitation without its code, these switches make parsing fail when the value is
    // missing or empty, and for a missing value the error must name the switch. The call also
    // shows that the room code rule may be left out.
    for (const char* option : {"--input-script", "--screenshots"}) {
        std::string error;
        std::vector<const char*> args{"scrivora", option};
        EXPECT_FALSE(ParseBootOptions(int(args.size()), args.data(), error));
        EXPECT_NE(error.find(option), std::string::npos) << error;
        args.push_back("");
        EXPECT_FALSE(ParseBootOptions(int(args.size()), args.data(), error));
    }
    const std::string usage = BootUsage();
    EXPECT_NE(usage.find("--input-script FILE"), std::string::npos);
    EXPECT_NE(usage.find("--screenshots DIR"), std::string::npos);
}

// ---- version gate ----------------------------------------------------------------------

// A lobby service that answers from a script; an empty script answers nothing.
struct ScriptedLobby {
    std::deque<std::optional<std::string>> answers;
    int requests = 0;
    // The services keep a pointer to this object, so it must stay in place and outlive the gate
    // that uses them. The address count decides how many retries the gate has.
    VersionCheckServices Services(int addresses) {
        VersionCheckServices services;
        services.lobbyAddressCount = addresses;
        services.getVersion = [this](std::string_view endpoint, VersionCheckServices::VersionCallback done) {
            // Checked on each request, so every gate test also covers the endpoint name that is
            // passed on.
            EXPECT_EQ(endpoint, "GooglePlay");
            ++requests;
            std::optional<std::string> answer;
            if (!answers.empty()) {
                answer = answers.front();
                answers.pop_front();
            }
            // Answers within the call, so tests without a retry can read the gate's flags without
            // stepping time.
            done(answer);
        };
        return services;
    }
};

struct GateRig {
    // The gate is built from the lobby, so lobby has to be declared before it. The other members
    // have their initial values before the constructor body subscribes, and the subscription then
    // counts each change event.
    explicit GateRig(int addresses = 4, VersionData client = {2, 1022}) : gate(lobby.Services(addresses), client) {
        gate.OnVersionCheckChange.Subscribe([this] { ++changes; });
    }
    // Steps game and unscaled time together.
    void Advance(double seconds, double step = 0.1) {
        // The small tolerance absorbs rounding. Ten additions of 0.1 give slightly less than 1, so
        // without it Advance(1) would take an eleventh step.
        for (double t = 0; t < seconds - 1e-9; t += step) {
            // Time carries on from one call to the next: Advance(10) followed by Advance(21) ends
            // at 31 s.
            now += step;
            gate.Update(now, now);
        }
    }
    ScriptedLobby lobby;
    VersionCheckHandler gate;
    int changes = 0;
    double now = 0;
};

TEST(VersionGate, AnswersDecideTheFlags) {
    struct Case {
        std::string answer;
        bool newVersion;
        bool hasMin;
    };
    // The client is 2.1022. The same version in quotation marks and the older 2.1021 meet the
    // minimum; 3.0 and 2.1030 are newer, by major and by minor number, and so announce an update.
    for (const Case& c : {Case{"\"2.1022\"", false, true}, Case{"3.0", true, false}, Case{"2.1021", false, true},
                          Case{"2.1030", true, false}}) {
        SCOPED_TRACE(c.answer);
        GateRig rig;
        rig.lobby.answers = {c.answer};
        rig.gate.StartCheckForUpdate();
        EXPECT_FALSE(rig.gate.VersionCheckInProgress());
        EXPECT_FALSE(rig.gate.UpdateCheckFailed());
        EXPECT_EQ(rig.gate.NewVersionAvailable(), c.newVersion);
        EXPECT_EQ(rig.gate.ClientHasMinVersion(), c.hasMin);
        // One finished check raises one event, whatever the answer was.
        EXPECT_EQ(rig.changes, 1);
    }
}

TEST(VersionGate, StoreUpdateEndsTheCheckWithoutTheLobby) {
    ScriptedLobby lobby;
    VersionCheckServices services = lobby.Services(4);
    // The store answers at once with an available update, and the gate stops there. It caches no
    // lobby version, so the minimum counts as not met, and the change event is not raised.
    services.storeCheck = [](auto answer) { answer(StoreUpdateAnswer{true, true, 2000, 0}); };
    VersionCheckHandler gate(services);
    int changes = 0;
    gate.OnVersionCheckChange.Subscribe([&] { ++changes; });
    gate.StartCheckForUpdate();
    EXPECT_TRUE(gate.NewVersionAvailable());
    EXPECT_FALSE(gate.VersionCheckInProgress());
    EXPECT_FALSE(gate.HasVersionDataCached());
    EXPECT_FALSE(gate.ClientHasMinVersion());
    EXPECT_EQ(lobby.requests, 0);
    EXPECT_EQ(changes, 0);
}

// Four addresses allow three retries, 2 s apart. The three bad answers and then the empty script
// use them up, and all kinds of bad answer count against the same budget.
TEST(VersionGate, EmptyAndMalformedAnswersShareOneRetryBudgetForTheRun) {
    testsupport::ScopedLogCapture log;
    GateRig rig(4);
    rig.lobby.answers = {std::nullopt, "", "not a version"};
    rig.gate.StartCheckForUpdate();
    EXPECT_EQ(rig.lobby.requests, 1);
    rig.Advance(1.9);
    EXPECT_EQ(rig.lobby.requests, 1) << "retries wait 2 s";
    // The clock stands at 2.1 s, just past the first retry. The next step takes it to 6.3 s, past
    // the retries at about 4 s and 6 s, which makes four requests in all.
    rig.Advance(0.2);
    EXPECT_EQ(rig.lobby.requests, 2);
    rig.Advance(4.2);
    EXPECT_EQ(rig.lobby.requests, 4);
    EXPECT_TRUE(rig.gate.UpdateCheckFailed());
    EXPECT_FALSE(rig.gate.VersionCheckInProgress());
    // The retries in between raise no event; listeners hear once, when the check has finally
    // failed.
    EXPECT_EQ(rig.changes, 1);
    EXPECT_NE(log.Text().find("Retrying (3/3)"), std::string::npos);

    // A later menu entry: an empty answer fails at once, an answer succeeds.
    rig.gate.CheckVersionInfoFromLobbyServer();
    EXPECT_EQ(rig.lobby.requests, 5);
    EXPECT_EQ(rig.changes, 2);
    rig.Advance(3);
    EXPECT_EQ(rig.lobby.requests, 5) << "no retry left";
    // The used-up budget limits retries, not new checks, so a good answer still clears the
    // failure.
    rig.lobby.answers = {"2.1022"};
    rig.gate.CheckVersionInfoFromLobbyServer();
    EXPECT_FALSE(rig.gate.UpdateCheckFailed());
    EXPECT_TRUE(rig.gate.ClientHasMinVersion());
    EXPECT_EQ(rig.changes, 3);
}

// The first answer is cached for 30 s. The second call comes at 10 s and is served from the cache,
// the third at 31 s and has to ask the lobby again.
TEST(VersionGate, TwoMenuEntriesWithinThirtySecondsMakeOneRequest) {
    GateRig rig;
    rig.lobby.answers = {"2.1022", "2.1022"};
    rig.gate.CheckVersionInfoFromLobbyServer();
    rig.Advance(10);
    rig.gate.CheckVersionInfoFromLobbyServer();
    EXPECT_EQ(rig.lobby.requests, 1);
    // A cached answer raises the change event too, so a listener can rely on it after each of
    // these calls.
    EXPECT_EQ(rig.changes, 2);
    rig.Advance(21);
    rig.gate.CheckVersionInfoFromLobbyServer();
    EXPECT_EQ(rig.lobby.requests, 2);
}

TEST(VersionGate, TriggerUpdateOnlyWhenNeeded) {
    GateRig rig;
    int started = 0;
    // This test needs a store hook, so it builds its own gate on the rig's lobby and leaves the
    // rig's gate unused. The hook is set before the gate is constructed from the services.
    VersionCheckServices services = rig.lobby.Services(1);
    services.startStoreUpdate = [&] { ++started; };
    VersionCheckHandler gate(services);
    // No check has run yet, so no update is known and the store must not be opened.
    gate.TriggerUpdate();
    EXPECT_EQ(started, 0);
    rig.lobby.answers = {"9.0"};
    gate.CheckVersionInfoFromLobbyServer();
    gate.TriggerUpdate();
    EXPECT_EQ(started, 1);
}

// ---- ping service ----------------------------------------------------------------------

struct ScriptedPing final : PendingPing {
    bool done = false;
    int time = 0;
    bool IsDone() const override { return done; }
    int TimeMs() const override { return time; }
};

struct ScriptedPings final : PingService {
    std::vector<std::pair<std::string, std::shared_ptr<ScriptedPing>>> started;
    std::shared_ptr<PendingPing> Start(const std::string& address) override {
        // The test and the helper share ownership of the ping, so the test can still fill in the
        // result later through its own pointer.
        started.emplace_back(address, std::make_shared<ScriptedPing>());
        return started.back().second;
    }
    // The index follows the order in which the pings were started. Setting the result does not
    // tell anyone; the helper notices it at its next Update.
    void Answer(std::size_t index, int time) {
        started[index].second->time = time;
        started[index].second->done = true;
    }
};

TEST(PingService, ConcurrentCallsShareOnePingAndTheCacheAnswersAtOnce) {
    ScriptedPings pings;
    PingHelper helper(pings);
    std::vector<int> got;
    helper.Ping("10.0.0.1", [&](int r) { got.push_back(r); });
    // Asks for the same address while the first ping is still running. Adding 1000 shows in the
    // results that both callbacks ran, in the order of the calls: 42, then 1042.
    helper.Ping("10.0.0.1", [&](int r) { got.push_back(r + 1000); });
    ASSERT_EQ(pings.started.size(), 1u);
    pings.Answer(0, 42);
    helper.Update(1.0);
    EXPECT_EQ(got, (std::vector<int>{42, 1042}));

    helper.Update(11.0);
    // Ten seconds after the reply the cached value is passed to the callback inside this call,
    // with no Update needed.
    helper.Ping("10.0.0.1", [&](int r) { got.push_back(r); });
    EXPECT_EQ(got.back(), 42);
    EXPECT_EQ(pings.started.size(), 1u) << "served from the cache";
    helper.Ping(
        "10.0.0.1", [&](int r) { got.push_back(r); }, true);
    EXPECT_EQ(pings.started.size(), 2u) << "forced";

    // A zero reply and a time-out are failures.
    pings.Answer(1, 0);
    // A finished ping with 0 ms is turned into the time-out value before the callback sees it.
    helper.Update(12.0);
    EXPECT_EQ(got.back(), PingHelper::PING_TIMEOUT);
    helper.Ping(
        "10.0.0.2", [&](int r) { got.push_back(r); }, false, 5.0);
    // The ping was started at 12.0 with a limit of 5 s. At 16.9 it has run for 4.9 s and is still
    // waiting; at 17.1 it is over the limit.
    helper.Update(16.9);
    EXPECT_EQ(helper.RunningPings(), 1u);
    helper.Update(17.1);
    EXPECT_EQ(got.back(), PingHelper::PING_TIMEOUT);
    // A failed ping also leaves a latest value, so the lookup succeeds and gives the time-out
    // value. It fails for an address that has not been pinged.
    int latest = 0;
    EXPECT_TRUE(helper.TryGetLatestPingByIP("10.0.0.2", latest));
    EXPECT_EQ(latest, PingHelper::PING_TIMEOUT);
    EXPECT_FALSE(helper.TryGetLatestPingByIP("10.0.0.9", latest));

    // An empty address fails at once and needs no Update. The last entry is already the time-out
    // value, so the added 1 shows that this callback ran.
    helper.Ping("", [&](int r) { got.push_back(r + 1); });
    EXPECT_EQ(got.back(), PingHelper::PING_TIMEOUT + 1);
}

TEST(PingService, LevelsAndAverages) {
    using L = LatencyLevel;
    // The values sit on both sides of each limit: 1 to 99 is low, 100 to 299 medium, 300 to 5000
    // high. Zero, negative values and anything above 5000 count as a time-out.
    const std::vector<std::pair<int, L>> levels{{0, L::Timeout},  {1, L::Low},        {99, L::Low},
                                                {100, L::Medium}, {299, L::Medium},   {300, L::High},
                                                {5000, L::High},  {5001, L::Timeout}, {-9999, L::Timeout}};
    for (const auto& [ping, level] : levels) EXPECT_EQ(PingHelper::MapPingToLatencyLevel(ping), level) << ping;

    ScriptedPings pings;
    PingHelper helper(pings);
    // Address a averages (40 + 60 + 61) / 3, about 54, which is low. One failed ping out of three
    // makes b a time-out, and c has two results, too few to be listed.
    const std::map<std::string, std::vector<int>> script{{"a", {40, 60, 61}}, {"b", {100, 100, 0}}, {"c", {50, 50}}};
    double now = 0;
    for (const auto& [address, results] : script) {
        for (int r : results) {
            // Forced, because a cached result would otherwise answer the repeated calls and no new
            // ping would start. The callback may be left empty.
            helper.Ping(address, {}, true);
            pings.Answer(pings.started.size() - 1, r);
            helper.Update(now += 1);
        }
    }
    const auto averages = helper.GetAverageLatencyPerIp();
    EXPECT_EQ(averages, (std::map<std::string, LatencyLevel>{{"a", L::Low}, {"b", L::Timeout}}));
}

TEST(PingService, PingMultipleWaitsForLoginExceptWithNothingToPing) {
    ScriptedPings pings;
    bool loggedIn = false;
    PingHelper helper(pings, [&] { return loggedIn; });
    std::optional<std::map<std::string, int>> empty;
    // With nothing but empty addresses there is nothing to wait for, so the empty result arrives
    // at once even without a login.
    helper.PingMultiple({"", ""}, [&](const auto& r) { empty = r; });
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());

    std::optional<std::map<std::string, int>> all;
    // The repeated x and the empty entry are dropped, so two pings are started for four entries.
    helper.PingMultiple({"x", "y", "x", ""}, [&](const auto& r) { all = r; });
    helper.Update(1);
    EXPECT_TRUE(pings.started.empty()) << "waits for the login";
    loggedIn = true;
    // The helper asks for the login state again when it is updated, and the waiting pings start
    // then.
    helper.Update(2);
    ASSERT_EQ(pings.started.size(), 2u);
    pings.Answer(0, 20);
    pings.Answer(1, 30);
    helper.Update(3);
    // A second update gives the helper time to pass on the combined result after the single pings
    // have ended.
    helper.Update(4);
    ASSERT_TRUE(all);
    EXPECT_EQ(*all, (std::map<std::string, int>{{"x", 20}, {"y", 30}}));
}

// ---- the whole client: splash, menu, quit ------------------------------------------------

class StartupFlow : public ::testing::Test {
protected:
    testsupport::ScopedLogCapture log;
    testsupport::TempDir root;
};

TEST_F(StartupFlow, TheSplashHandsOverToTheMenuPlaceholderAfterItsFades) {
    ScriptedLobby lobby;
    // One answer is enough for the whole flow: the check at the splash uses it, and the menu is
    // served from the cache.
    lobby.answers = {"2.1022"};
    ClientStartupConfig config;
    // The services point back to the lobby, so it is declared before the client.
    config.version = lobby.Services(1);
    StartedClient client(root / "ann", std::move(config));
    client.runtime.Scenes().LoadScene(ClientStartup::SplashSceneName());
    EXPECT_NE(log.Text().find("Today is "), std::string::npos);
    EXPECT_EQ(lobby.requests, 1) << "the gate's first check starts with the splash";

    client.Frames(1);  // first frame: initialised
    EXPECT_TRUE(client.startup->State().Initialised);
    client.Frames(18);  // 1.9 s: still fading
    EXPECT_EQ(client.Active(), ClientStartup::kSplashScene);
    // This makes 2.5 s in all. The logo fade, the hold and the cover fade take 0.5 + 1 + 0.5 = 2
    // s, so the menu is reached with some room to spare.
    client.Frames(6);
    EXPECT_EQ(client.Active(), ClientStartup::kMenuScene);
    EXPECT_NE(log.Text().find("Loaded the main menu placeholder"), std::string::npos);
    EXPECT_TRUE(client.runtime.Scenes().IsRegistered(ClientStartup::kExtraScene));
    // Entering the menu re-checks the minimum, which is still cached.
    EXPECT_EQ(lobby.requests, 1);
    EXPECT_TRUE(client.startup->Version().ClientHasMinVersion());
}

// Builds the splash from bare objects, so that each fade and stall limit can be checked with steps
// of 0.25 s, which add up without rounding.
TEST_F(StartupFlow, FadesAndStallPanelsFollowSteppedTime) {
    StartedClient client(root / "ann");
    // Set by hand, because this test does not load the splash scene through the start-up.
    client.startup->State().Initialised = true;
    auto* scene = platform::SceneObject::Create(client.runtime, "splash");
    SplashParts parts;
    parts.logo = platform::SceneObject::Create(client.runtime, "logo", scene)->AddComponent<platform::CanvasGroup>();
    parts.scene = platform::SceneObject::Create(client.runtime, "cover", scene)->AddComponent<platform::CanvasGroup>();
    // The cover starts transparent and fades in over the logo at the end, so its alpha rises from
    // 0 to 1.
    parts.scene->alpha = 0;
    auto panel = [&](const char* name) {
        auto* object = platform::SceneObject::Create(client.runtime, name, scene);
        // The panels start hidden, so one that is active later was switched on by the splash's
        // stall timer.
        object->SetActive(false);
        return object;
    };
    parts.loadingPanel = panel("loading");
    parts.issueReportText = panel("hint");
    parts.issueReportButton = panel("button");
    parts.issueSubmittedText = panel("submitted");
    SplashServices services;
    services.startup = &client.startup->State();
    services.logs = &client.app->Logs();
    services.timedSteps = &client.app->TimedSteps();
    auto* splash = scene->AddComponent<TalvenSplashScreen>(services, parts);

    client.Frames(1, 0.25);  // the first frame fades already
    // A fade lasts 0.5 s, so one step of 0.25 s gives half the alpha.
    EXPECT_FLOAT_EQ(parts.logo->alpha, 0.5f);
    client.Frames(1, 0.25);
    EXPECT_FLOAT_EQ(parts.logo->alpha, 1.0f);
    client.Frames(4, 0.25);  // the 1 s hold
    client.Frames(1, 0.25);
    EXPECT_FLOAT_EQ(parts.scene->alpha, 0.5f);
    EXPECT_TRUE(splash->AnimOngoing());
    client.Frames(1, 0.25);
    EXPECT_FLOAT_EQ(parts.scene->alpha, 1.0f);
    EXPECT_FALSE(splash->AnimOngoing());
    // The menu load starts one frame after the animation has ended. The stall times below are
    // counted from here.
    client.Frames(1, 0.25);
    ASSERT_TRUE(splash->MenuLoadStarted());  // no scene loader here: the splash stays

    client.Frames(11, 0.25);  // 2.75 s of stall
    EXPECT_FALSE(parts.loadingPanel->ActiveSelf());
    // The twelfth step reaches 3 s, the limit for the loading panel.
    client.Frames(1, 0.25);
    EXPECT_TRUE(parts.loadingPanel->ActiveSelf());
    EXPECT_FALSE(parts.issueReportButton->ActiveSelf());
    // Twelve more steps make 6 s, when the report hint and its button appear.
    client.Frames(12, 0.25);
    EXPECT_TRUE(parts.issueReportText->ActiveSelf());
    EXPECT_TRUE(parts.issueReportButton->ActiveSelf());
    client.Frames(59, 0.25);  // 20.75 s
    EXPECT_EQ(log.Text().find(TalvenSplashScreen::kAutoReportReason), std::string::npos);
    EXPECT_FALSE(parts.issueSubmittedText->ActiveSelf());
    // At 21 s the splash files a report by itself. The button gives way to the submitted text, so
    // the player is not asked for a report that has already been made.
    client.Frames(1, 0.25);
    EXPECT_TRUE(parts.issueSubmittedText->ActiveSelf());
    EXPECT_FALSE(parts.issueReportButton->ActiveSelf());
    const auto reasons = client.app->Logs().DistinctReasons();
    EXPECT_FALSE(reasons.empty());
}

TEST_F(StartupFlow, TheQuitRoutineRunsOnceAndATestClientUploadsNothing) {
    ClientStartupConfig config;
    config.isTestClient = true;
    config.inviteRoomCode = "ABCD";
    StartedClient client(root / "ann", std::move(config));
    EXPECT_TRUE(client.startup->State().InvitePending);
    EXPECT_EQ(client.startup->State().RoomCodeToJoinOnInvite, "ABCD");
    // Gives the quit routine something it could upload, so the last check can show that a test
    // client keeps it.
    client.app->Logs().MarkShouldSendLogs("something odd");
    EXPECT_TRUE(client.runtime.RequestQuit());
    EXPECT_TRUE(client.startup->State().IsShuttingDown);
    // Counts the log lines that contain either word. The number itself does not matter; it is
    // compared before and after the second quit call to show that nothing was written again.
    const auto summaries = [&] {
        std::size_t n = 0;
        for (const auto& [level, line] : log.Lines())
            if (line.find("Skiff") != std::string::npos || line.find("stat") != std::string::npos) ++n;
        return n;
    };
    const std::size_t once = summaries();
    // A repeated quit request still answers true, so the caller may go on closing, but the routine
    // does not run a second time.
    EXPECT_TRUE(client.startup->HandleAppQuitRequest());
    EXPECT_EQ(summaries(), once);
    EXPECT_TRUE(client.app->Logs().ShouldSendLogs()) << "a test client keeps its reasons unsent";
}

}  // namespace
}  // namespace scrivora

namespace scrivora {
namespace {

// Takes three results for two addresses and one for a third, then quits twice and reads what
// reached the analytics sink.
TEST_F(StartupFlow, TheQuitReportsPingLevelsOnceForAddressesWithThreePings) {
    ScriptedPings facility;
    ClientStartupConfig config;
    config.isTestClient = true;
    config.pingFacility = &facility;
    StartedClient client(root / "ann", std::move(config));
    PingHelper& pings = *client.startup->Pings();
    // Each round starts two pings, so the last two entries in the list are the current pair, in
    // the order of the calls. The frame at the end lets the helper take in both results before the
    // next round.
    for (int i = 0; i < 3; ++i) {
        pings.Ping("10.0.0.1", {}, true);
        pings.Ping("10.0.0.2", {}, true);
        facility.Answer(facility.started.size() - 2, 40);
        facility.Answer(facility.started.size() - 1, 50);
        client.Frames(1);
    }
    pings.Ping("10.0.0.3", {}, true);  // one result only: left out
    facility.Answer(facility.started.size() - 1, 40);
    client.Frames(1);
    // The test works with either setting: if collection is allowed it expects the events, and if
    // not it expects none.
    const bool allowed = client.app->Settings().AllowDataCollection();
    const auto pingEvents = [&] {
        std::vector<std::string> names;
        // Matching at position 0 keeps the events whose name begins with the prefix, so other
        // analytics sent at the quit do not disturb the comparison.
        for (const auto& event : client.app->AnalyticsSink().Sent())
            if (event.name.rfind("PingLevels:", 0) == 0) names.push_back(event.name);
        return names;
    };
    EXPECT_TRUE(client.runtime.RequestQuit());
    const auto first = pingEvents();
    // The averages are 40 and 50 ms, both under 100 and so low. The address with a single result
    // is missing from the list.
    if (allowed) EXPECT_EQ(first, (std::vector<std::string>{"PingLevels:10.0.0.1:Low", "PingLevels:10.0.0.2:Low"}));
    else
        EXPECT_TRUE(first.empty()) << "sent only while data collection is allowed";
    EXPECT_TRUE(client.startup->HandleAppQuitRequest());
    // The second call must add no event, so the list is the same as after the first quit.
    EXPECT_EQ(pingEvents(), first);
}

}  // namespace
}  // namespace scrivora
