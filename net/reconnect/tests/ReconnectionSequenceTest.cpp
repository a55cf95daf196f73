// The reconnecting client's sequence as a state machine, with fakes for the lobby, the
// scenes and the match, on a runtime whose clock the test steps (frames of 0.1 s).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "net/reconnect/ReconnectionSequence.h"
#include "platform/runtime/SceneObject.h"
#include "testsupport/core/LogCapture.h"
#include "testsupport/platform/SteppedRuntime.h"

namespace scrivora {
namespace {

// Every call is recorded as "name@seconds" (real time since the test started).
class FakeServices final : public ReconnectionServices {
public:
    // With InMatch set and the active scene equal to the mode's scene, a test that changes nothing
    // gets the SameScene path.
    explicit FakeServices(platform::Runtime& runtime) : runtime_(runtime) { startSpec->InMatch = true; }

    // Down until a test raises it, so a started sequence stays in its network wait and no rejoin
    // is asked for.
    bool network = false;
    bool mainMenu = false;
    std::string activeScene = "ChainMatch";
    bool p2pScene = true;
    std::string modeScene = "ChainMatch";
    bool controller = true;
    std::shared_ptr<GameSpec> startSpec = std::make_shared<GameSpec>();
    std::shared_ptr<GameSpec> controllerSpec;
    // Shared between both sides: the sequence writes the awaited syncs through SetOpenTasks, and a
    // test erases entries to play the host's data arriving.
    std::set<RestorationTasks> tasks;
    bool promptShown = false;
    // Empty until the rejoin is asked for. Calling it plays the lobby letting the client in, so a
    // test decides when the set-up begins.
    std::function<void()> joined;
    std::vector<std::string> calls;

    bool Called(const std::string& name) const {
        for (const std::string& call : calls)
            if (call.rfind(name + "@", 0) == 0) return true;
        return false;
    }
    // Keeps call order and time stamps, so one comparison can check count, order and timing
    // together.
    std::vector<std::string> CallsOf(const std::string& name) const {
        std::vector<std::string> found;
        for (const std::string& call : calls)
            if (call.rfind(name + "@", 0) == 0) found.push_back(call);
        return found;
    }

    bool NetworkConnected() override { return network; }
    bool RelayConnected() override { return true; }
    // The reason is noted as its number: RegisterTimeout gives "leave:2".
    void LeaveRelayMatch(DCReason reason) override { Note("leave:" + std::to_string(static_cast<int>(reason))); }
    bool InMainMenu() override { return mainMenu; }
    std::string ActiveSceneName() override { return activeScene; }
    bool IsInP2PGameScene() override { return p2pScene; }
    bool IsInMatchScene() override { return p2pScene; }
    std::string ModeSceneName(const GameSpec&) override { return modeScene; }
    // The load is finished when this returns: the scene name and the match-scene flag change at
    // once, so a sequence that checks them next already finds the match scene.
    void LoadForSpec(const GameSpec&) override {
        Note("loadMode");
        activeScene = modeScene;
        p2pScene = true;
    }
    void LoadLobbyScene() override { Note("loadLobby"); }
    void RejoinLastLobby(std::int32_t matchId, std::function<void()> onJoined) override {
        Note("rejoin:" + std::to_string(matchId));
        joined = std::move(onJoined);
    }
    void CloseLobbyWaitBox() override { Note("closeWaitBox"); }
    void PauseLocallyForReconnect() override { Note("pause"); }
    void EndPause() override { Note("endPause"); }
    void MarkLocalPlayerDisconnected() override { Note("markDisconnected"); }
    std::set<RestorationTasks> OpenTasks() override { return tasks; }
    void SetOpenTasks(const std::set<RestorationTasks>& open) override { tasks = open; }
    std::shared_ptr<GameSpec> StartMessageSpec() override { return startSpec; }
    void UpdateRegisteredUsers() override { Note("colours"); }
    void MaybeRequestWordlist(const GameSpec&) override { Note("wordlist"); }
    bool MatchControllerExists() override { return controller; }
    void SetControllerSpec(std::shared_ptr<GameSpec> spec) override { controllerSpec = std::move(spec); }
    std::shared_ptr<GameSpec> ControllerSpec() override { return controllerSpec; }
    std::string HostPresenceText() override { return "host-1"; }
    void RequestGameSpec() override { Note("reqSpec"); }
    // Two names for one request, so that a plain list comparison also checks whether the player's
    // own drawings were asked for.
    void RequestDrawingContainerLookupSync(bool includeOwn) override {
        Note(includeOwn ? "reqDrawingsOwn" : "reqDrawings");
    }
    void RequestGameChainSync() override { Note("reqChain"); }
    void AskForReintegration() override { Note("reintegrate"); }
    void SendCharacterAndBadge() override { Note("characterBadge"); }
    void ShowRCPromptAndUpdateReconnectAttemptText(std::int32_t attempts) override {
        promptShown = true;
        Note("prompt:" + std::to_string(attempts));
    }
    bool ReconnectPromptShown() override { return promptShown; }
    void StopTimerAndCloseWaitPrompt() override {
        promptShown = false;
        Note("closePrompt");
    }

private:
    // Uses unscaled time because the match is paused during a reconnect. Adding up frames of 0.1 s
    // is inexact, so the time is rounded to whole tenths first: 8.5999 becomes 86 and prints as
    // "8.6", where cutting off would give "8.5".
    void Note(const std::string& name) {
        const long tenths = std::lround(runtime_.UnscaledTime() * 10);
        calls.push_back(name + "@" + std::to_string(tenths / 10) + "." + std::to_string(tenths % 10));
    }
    platform::Runtime& runtime_;
};

class ReconnectionSequenceTest : public ::testing::Test {
protected:
    // Starts a reconnect with the network up and runs until the rejoin was asked for.
    void StartAndRejoin(std::int32_t matchId = 7) {
        services.network = true;
        reconnection.TryStart(matchId);
        // Six frames are 0.6 s, one frame more than the default settle time of 0.5 s. A test that
        // goes on from here therefore joins at 0.6.
        stepped.Frames(6);
        // A failed ASSERT leaves only this helper, not the calling test.
        ASSERT_TRUE(services.joined) << "no rejoin";
    }
    bool Logged(const std::string& text) { return log.Text().find(text) != std::string::npos; }

    // Order matters: reconnection holds references to the runtime and the services, so it is
    // declared last and destroyed first. The log capture comes first, so it covers the lifetime of
    // all the others.
    testsupport::ScopedLogCapture log;
    testsupport::SteppedRuntime stepped;
    FakeServices services{stepped.runtime};
    Reconnection reconnection{stepped.runtime, services};
};

TEST_F(ReconnectionSequenceTest, ASecondTryStartChangesNothingAndTheAttemptsGrowPerMatch) {
    reconnection.TryStart(7);
    reconnection.TryStart(7);
    // Another match id is turned away as well while 7 is running, and it leaves no entry in the
    // attempt counts.
    reconnection.TryStart(8);
    EXPECT_TRUE(reconnection.IsReconnecting());
    EXPECT_EQ(services.CallsOf("pause").size(), 1u);
    EXPECT_EQ(services.CallsOf("prompt:0").size(), 1u) << "the first reconnect of a match shows 0";
    ASSERT_NE(reconnection.Current(), nullptr);
    EXPECT_EQ(reconnection.Current()->Object().Name(), "Reconnection[7]");
    EXPECT_EQ(reconnection.MatchIdToReconnectAttempts(), (std::map<std::int32_t, std::int32_t>{{7, 1}}));

    // The counts belong to Reconnection, not to the sequence, so they survive this call and the
    // next start for match 7 shows 1.
    reconnection.ClearReconnectSequence();
    stepped.Frame();
    EXPECT_FALSE(reconnection.IsReconnecting());
    reconnection.TryStart(7);
    EXPECT_TRUE(services.Called("prompt:1"));
}

TEST_F(ReconnectionSequenceTest, WaitsForTheNetworkThenSettlesHalfASecondBeforeTheRejoin) {
    reconnection.TryStart(7);
    // Six seconds without network pass the 5 s log interval, which brings the "Still waiting"
    // line.
    stepped.Frames(60);
    EXPECT_FALSE(services.Called("rejoin:7"));
    EXPECT_TRUE(Logged("Starting to wait for network connection..."));
    EXPECT_TRUE(Logged("Still waiting for network connection ..."));
    services.network = true;
    // The settle time counts from the network's return: 0.4 s is still too early for the 0.5 s
    // wait, and three more frames make 0.7 s.
    stepped.Frames(4);
    EXPECT_FALSE(services.Called("rejoin:7")) << "settle time";
    stepped.Frames(3);
    EXPECT_TRUE(services.Called("rejoin:7"));
    EXPECT_TRUE(reconnection.IsReconnecting());
}

TEST_F(ReconnectionSequenceTest, BackInTheMainMenuWithTheNetworkDownEndsWithinFiveSeconds) {
    services.mainMenu = true;
    reconnection.TryStart(7);
    // 5.1 s, one frame past the 5 s log interval.
    stepped.Frames(51);
    EXPECT_FALSE(reconnection.IsReconnecting());
    EXPECT_TRUE(Logged("Not trying to reconnect: We're back in MainMenu now!"));
    // An ended sequence must not wake up again when the network returns later.
    services.network = true;
    stepped.Frames(10);
    EXPECT_FALSE(services.Called("rejoin:7"));
}

// InMatch and the active scene pick the path. "ChainMatch" equals the mode's scene, so only
// missing data is requested; "Lobby" differs, so the scene is loaded and the chain and own
// drawings are needed too; with InMatch false the lobby is loaded and nothing is awaited.
TEST_F(ReconnectionSequenceTest, EachSceneChangeRequestsItsData) {
    const struct {
        const char* name;
        std::string activeScene;
        bool p2p;
        bool inMatch;
        SceneChangeType change;
        std::vector<std::string> requests;
        std::set<RestorationTasks> tasks;
    } cases[] = {
        {"same scene",
         "ChainMatch",
         true,
         true,
         SceneChangeType::SameScene,
         {"reqSpec", "reqDrawings"},
         {RestorationTasks::GameSpec, RestorationTasks::DrawingLookup, RestorationTasks::ModeState}},
        {"into the match",
         "Lobby",
         false,
         true,
         SceneChangeType::GoToIngame,
         {"colours", "wordlist", "loadMode", "reqSpec", "reqDrawingsOwn", "reqChain"},
         {RestorationTasks::GameSpec, RestorationTasks::DrawingLookup, RestorationTasks::GameChain,
          RestorationTasks::ModeState}},
        {"into the lobby", "MainMenu", false, false, SceneChangeType::GoToLobby, {"loadLobby"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh runtime and fake per case, so neither clock nor recorded calls carry over; the
        // fixture's own objects stay idle.
        testsupport::SteppedRuntime runtime;
        FakeServices fake{runtime.runtime};
        Reconnection own{runtime.runtime, fake};
        fake.network = true;
        fake.activeScene = c.activeScene;
        fake.p2pScene = c.p2p;
        fake.startSpec->InMatch = c.inMatch;
        own.TryStart(3);
        runtime.Frames(6);
        ASSERT_TRUE(fake.joined);
        // Drops the pause, prompt and rejoin calls, leaving only what the set-up does.
        fake.calls.clear();
        fake.joined();
        runtime.Frames(3);
        // Holds exactly when the sequence is gone for GoToLobby and still running, waiting for
        // data, for the other two changes.
        ASSERT_NE(own.Current() == nullptr, c.change != SceneChangeType::GoToLobby);
        std::vector<std::string> requests;
        for (const std::string& call : fake.calls) {
            const std::string name = call.substr(0, call.find('@'));
            if (name != "markDisconnected" && name != "closeWaitBox") requests.push_back(name);
        }
        EXPECT_EQ(requests, c.requests);
        EXPECT_EQ(fake.tasks, c.tasks);
        if (own.Current()) {
            EXPECT_EQ(own.Current()->LastSceneChange(), c.change);
        }
    }
}

// The join happens at 0.6 s. The first request goes out at once, three repeats follow 2 s apart
// (2.6, 4.6, 6.6), and one more interval without an answer ends it at 8.6, eight seconds after the
// join.
TEST_F(ReconnectionSequenceTest, AHostThatNeverAnswersIsAskedFourTimesAndGivenUpAtEightSeconds) {
    StartAndRejoin();
    services.calls.clear();
    services.joined();
    // Ten seconds run past the end, so a fifth request would show up in the comparison.
    stepped.Frames(100);
    EXPECT_EQ(services.CallsOf("reqSpec"),
              (std::vector<std::string>{"reqSpec@0.6", "reqSpec@2.6", "reqSpec@4.6", "reqSpec@6.6"}));
    EXPECT_EQ(services.CallsOf("leave:" + std::to_string(static_cast<int>(DCReason::RegisterTimeout))),
              std::vector<std::string>{"leave:2@8.6"});
    EXPECT_TRUE(
        Logged("We're giving up the reconnect, because the host failed to send us: "
               "GameSpec, DrawingLookup, ModeState"));
    EXPECT_TRUE(Logged("Requesting missing data (3) from Host: host-1"));
    EXPECT_FALSE(services.Called("reintegrate"));
    EXPECT_FALSE(reconnection.IsReconnecting());
}

TEST_F(ReconnectionSequenceTest, EverythingArrivedAsksForReintegrationAndEnds) {
    StartAndRejoin();
    services.joined();
    // 1.2 s after the join, before the first repeat is due at 2 s.
    stepped.Frames(12);
    services.tasks.erase(RestorationTasks::GameSpec);
    services.tasks.erase(RestorationTasks::DrawingLookup);
    stepped.Frames(5);
    // ModeState is still open, and a single open task holds back the reintegration.
    EXPECT_FALSE(services.Called("reintegrate"));
    services.tasks.clear();
    stepped.Frames(2);
    EXPECT_EQ(services.CallsOf("reintegrate").size(), 1u);
    EXPECT_FALSE(services.Called("leave:2"));
    EXPECT_FALSE(reconnection.IsReconnecting());
}

TEST_F(ReconnectionSequenceTest, AMatchOverWhileRestoringInTheSameSceneEndsThePauseAndSendsCharacterAndBadge) {
    StartAndRejoin();
    services.joined();
    stepped.Frames(3);
    ASSERT_TRUE(services.controllerSpec);
    // A new spec replaces the controller's, as a message from the host would; startSpec keeps
    // InMatch true, so the end can only be noticed through ControllerSpec.
    auto over = std::make_shared<GameSpec>();
    over->InMatch = false;
    services.controllerSpec = over;
    stepped.Frames(2);
    EXPECT_TRUE(services.Called("endPause"));
    EXPECT_TRUE(services.Called("closePrompt"));
    EXPECT_TRUE(services.Called("characterBadge"));
    EXPECT_FALSE(services.Called("loadLobby")) << "the player stays in the scene";
    EXPECT_FALSE(services.Called("reintegrate"));
    // The test never clears the tasks here; the sequence itself drops them, since the host will
    // send nothing more.
    EXPECT_TRUE(services.tasks.empty());
    EXPECT_FALSE(reconnection.IsReconnecting());
    EXPECT_TRUE(Logged("We've received a message from host that the match stopped, we cant expect any more data!"));
}

}  // namespace
}  // namespace scrivora
