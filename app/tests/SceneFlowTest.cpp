// Scene loads with their events and callback order, failures, throwing callbacks, the
// phone names, the scene history and the scene triggers.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "app/scenes/ModeScenes.h"
#include "app/scenes/SceneAction.h"
#include "app/scenes/SceneTracker.h"
#include "core/GlobalVars.h"
#include "testsupport/core/LogCapture.h"
#include "testsupport/platform/SteppedRuntime.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {
namespace {

// Scene loading over a stepped runtime. The registered names decide which loads can succeed: a rig
// given only "Lobby" makes LoadMenu fail.
struct SceneRig {
    explicit SceneRig(std::vector<std::string> names = {"Menu", "Lobby", "ChainMode", "Menu_M", "ExtraDDOL"}) {
        // The builder does nothing, so a registered scene loads without objects of its own.
        for (auto& name : names) frames.runtime.Scenes().RegisterScene(name, [](platform::Scene&) {});
        // Without this, the object could go away with the scene that a load replaces.
        frames.object->KeepAcrossSceneLoads();
    }
    // Runs enough frames for a load to complete and for its callbacks to run.
    void Settle() { frames.Frames(4); }

    // Declared before the scenes member, which is built from this runtime and so must also be
    // destroyed before it.
    testsupport::SteppedRuntime frames;
    ModeScenes scenes{frames.runtime.Scenes()};
    std::vector<std::string> order;
};

// Searches plain lines and logged exceptions for a part of the text, so callers need not know
// which of the two lists an entry went to.
bool Logged(const testsupport::RecordingLogHandler& log, const std::string& part) {
    for (const auto& line : log.lines)
        if (line.find(part) != std::string::npos) return true;
    for (const auto& line : log.exceptions)
        if (line.find(part) != std::string::npos) return true;
    return false;
}

TEST(SceneFlow, MenuLoadRunsEventsAndCallbacksInOrder) {
    SceneRig rig;
    rig.scenes.BeforeSceneChange.Subscribe([&] { rig.order.push_back("before"); });
    rig.scenes.AfterSceneChanged.Subscribe([&] { rig.order.push_back("after:" + rig.scenes.CurrentSceneName()); });
    rig.scenes.OnEnterMenu.Subscribe([&] { rig.order.push_back("enterMenu:" + rig.scenes.CurrentSceneName()); });

    rig.scenes.LoadMenu([&](auto&) { rig.order.push_back("failed"); }, [&] { rig.order.push_back("success"); });
    // Subscribed after the load has begun, so it is missing from the order expected for this load.
    rig.scenes.OnEnterMenu.Subscribe([&] { rig.order.push_back("late subscriber"); });
    EXPECT_TRUE(rig.scenes.IsChangingScene());
    EXPECT_EQ(rig.scenes.LoadingSceneName(), "Menu");
    rig.Settle();

    // The enter event and the after event both still see the old name, Splashscreen.
    // CurrentSceneName turns to Menu only once they have run, so a subscriber cannot use it to
    // learn the new scene.
    const std::vector<std::string> expected{"before", "enterMenu:Splashscreen", "success", "after:Splashscreen"};
    EXPECT_EQ(rig.order, expected);
    EXPECT_FALSE(rig.scenes.IsChangingScene());
    EXPECT_EQ(rig.scenes.CurrentSceneName(), "Menu");
    EXPECT_EQ(rig.scenes.PrevSceneName(), "Splashscreen");
    EXPECT_TRUE(rig.scenes.IsInMainMenuScene());
    EXPECT_TRUE(rig.scenes.IsInContentModerationEditScene());
    EXPECT_FALSE(rig.scenes.IsInMatchScene());

    // The subscriber added during the first load is called for the next one.
    rig.order.clear();
    // Loading the scene that is already current is not skipped: the events run again and the
    // previous name becomes Menu too.
    rig.scenes.LoadMenu();
    rig.Settle();
    EXPECT_EQ(rig.order, (std::vector<std::string>{"before", "enterMenu:Menu", "late subscriber", "after:Menu"}));
    EXPECT_EQ(rig.scenes.PrevSceneName(), "Menu");
}

TEST(SceneFlow, FailedLoadKeepsTheSceneAndRunsTheFailureCallback) {
    SceneRig rig({"Lobby"});  // no menu scene
    // A successful load first, so the failure below has a current scene to keep other than the
    // starting one.
    rig.scenes.LoadLobby();
    rig.Settle();
    // Capturing starts after the good load, so the log holds only what the failing one writes.
    testsupport::ScopedLogCapture capture;
    bool failed = false, succeeded = false, afterRan = false;
    rig.scenes.AfterSceneChanged.Subscribe([&] { afterRan = true; });
    rig.scenes.LoadMenu([&](platform::SceneLoadOperation& op) { failed = !op.Succeeded(); }, [&] { succeeded = true; });
    rig.Settle();
    EXPECT_TRUE(failed);
    EXPECT_FALSE(succeeded);
    EXPECT_FALSE(afterRan);
    EXPECT_EQ(rig.scenes.CurrentSceneName(), "Lobby");
    // The previous name moves on even though the load failed: it was Splashscreen after the first
    // load and is now the scene that was to be left.
    EXPECT_EQ(rig.scenes.PrevSceneName(), "Lobby");
    // The loading name keeps the failed target. Only IsChangingScene tells whether a load is under
    // way.
    EXPECT_EQ(rig.scenes.LoadingSceneName(), "Menu");
    EXPECT_FALSE(rig.scenes.IsChangingScene());
    EXPECT_TRUE(rig.scenes.IsInLobbyScene());
    EXPECT_TRUE(Logged(*capture.recorder, "Failed to load scene 'Menu'"));
}

TEST(SceneFlow, ThrowingCallbacksAreLoggedAndNeverLeaveTheFlagSet) {
    SceneRig rig;
    bool afterRan = false;
    // The enter event runs before AfterSceneChanged under the same guard, so this throw also keeps
    // the later subscribers from running.
    rig.scenes.OnEnterLobby.Subscribe([] { throw std::runtime_error("subscriber broke"); });
    rig.scenes.AfterSceneChanged.Subscribe([&] { afterRan = true; });
    testsupport::ScopedLogCapture capture;
    rig.scenes.LoadLobby();
    rig.Settle();
    EXPECT_TRUE(Logged(*capture.recorder, "Exception occurred in onSuccess or AfterSceneChanged callback"));
    EXPECT_FALSE(afterRan);  // the rest of the two is skipped
    EXPECT_FALSE(rig.scenes.IsChangingScene());
    // The new name is still taken over after the throw, so the state matches the scene that was
    // loaded.
    EXPECT_EQ(rig.scenes.CurrentSceneName(), "Lobby");

    // A throwing BeforeSceneChange subscriber does not stop the load either.
    rig.scenes.BeforeSceneChange.Subscribe([] { throw std::runtime_error("before broke"); });
    rig.scenes.LoadMenu();
    rig.Settle();
    EXPECT_FALSE(rig.scenes.IsChangingScene());
    EXPECT_EQ(rig.scenes.CurrentSceneName(), "Menu");
}

TEST(SceneFlow, ThrowingFailureCallbacksAreLogged) {
    SceneRig rig({"Lobby"});
    testsupport::ScopedLogCapture capture;
    // The menu is not registered in this rig, so the load fails and reaches the throwing handler.
    rig.scenes.LoadMenu([](auto&) { throw std::runtime_error("failure handler broke"); }, {});
    rig.Settle();
    EXPECT_FALSE(rig.scenes.IsChangingScene());
    EXPECT_TRUE(Logged(*capture.recorder, "Exception occurred in onFailed callback"));

    // The extra scene is added; names, flag and events stay as they were.
    int before = 0;
    rig.scenes.BeforeSceneChange.Subscribe([&] { ++before; });
    rig.scenes.LoadExtraDDOL([](auto&) { throw std::runtime_error("broke"); });  // not registered here
    // Checked while the request is still open: adding the extra scene does not count as a scene
    // change.
    EXPECT_FALSE(rig.scenes.IsChangingScene());
    rig.Settle();
    EXPECT_EQ(before, 0);
    EXPECT_EQ(rig.scenes.CurrentSceneName(), "Splashscreen");
    // The load failure is logged even though the handler given for it throws.
    EXPECT_TRUE(Logged(*capture.recorder, "Failed to load scene 'ExtraDDOL'"));

    SceneRig full;
    full.scenes.LoadLobby();
    full.Settle();
    full.scenes.LoadExtraDDOL({});
    full.Settle();
    // The extra scene is loaded beside the lobby instead of replacing it, which makes two.
    EXPECT_EQ(full.frames.runtime.Scenes().SceneCount(), 2u);
    EXPECT_EQ(full.scenes.CurrentSceneName(), "Lobby");
}

TEST(SceneFlow, LobbyAsyncNamesTheLobbyBeforeItsSubscribersRun) {
    SceneRig rig;
    std::string seen;
    // This differs from LoadMenu, whose enter subscribers still see the old name.
    rig.scenes.OnEnterLobby.Subscribe([&] { seen = rig.scenes.CurrentSceneName(); });
    // The returned operation is kept so that its result can be read after the load has finished.
    auto operation = rig.scenes.LoadLobbyAsync();
    EXPECT_TRUE(rig.scenes.IsChangingScene());
    rig.Settle();
    EXPECT_TRUE(operation->Succeeded());
    EXPECT_EQ(seen, "Lobby");
    EXPECT_TRUE(rig.scenes.IsInLobbyScene());
}

// Forces the phone rules for one test, and always turns them off again.
struct PhoneBuild {
    PhoneBuild() { GlobalVars::SetIsMobile(true); }
    ~PhoneBuild() { GlobalVars::SetIsMobile(false); }
};

TEST(SceneFlow, PhoneBuildsLoadScenesWithTheSuffix) {
    // Set before the rig is built, because the starting name already takes the suffix. The
    // optional lets the test end the phone rules while the rig lives on, and still resets them if
    // the test stops early.
    std::optional<PhoneBuild> phone(std::in_place);
    SceneRig rig;
    EXPECT_EQ(rig.scenes.CurrentSceneName(), "Splashscreen_M");
    rig.scenes.LoadMenu();
    rig.Settle();
    EXPECT_EQ(rig.frames.runtime.Scenes().ActiveScene()->Name(), "Menu_M");
    EXPECT_TRUE(rig.scenes.IsInMainMenuScene());
    phone.reset();
    // The scene is still Menu_M, but without the phone rules the query no longer accepts the
    // suffixed name. The rules are applied at each query, not stored with the load.
    EXPECT_FALSE(rig.scenes.IsInMainMenuScene());
}

TEST(SceneFlow, HistoryKeepsTheLast50Scenes) {
    SceneRig rig;
    // The history starts empty: the scene that was current before the tracker existed is not
    // entered.
    SceneTracker tracker(rig.frames.runtime.Scenes());
    EXPECT_EQ(tracker.GetLast(), "");
    EXPECT_FALSE(tracker.CameFromMenu());
    rig.scenes.LoadMenu();
    rig.Settle();
    EXPECT_EQ(tracker.GetLast(), "Menu");
    // With a single entry there is no second to last, and the answer is an empty name.
    EXPECT_EQ(tracker.GetSecondToLast(), "");
    EXPECT_TRUE(tracker.CameFromMenu());  // the last name alone decides

    rig.scenes.LoadLobby();
    rig.Settle();
    // The last scene is now the lobby and the one before it the menu, which is enough as well.
    EXPECT_TRUE(tracker.CameFromMenu());
    for (int i = 0; i < 49; ++i) {
        rig.scenes.LoadMenu();  // 51 changes in all
        rig.Settle();
    }
    // Menu, lobby and 49 more menus make 51 entries; the limit of 50 drops the oldest and leaves
    // the lobby at index 0.
    EXPECT_EQ(tracker.TrackedScenes().Count(), 50u);
    EXPECT_EQ(tracker.TrackedScenes()[0], "Lobby");  // the first menu dropped out
}

TEST(SceneFlow, TriggersAnnounceOneFrameAfterStart) {
    testsupport::SteppedRuntime frames;
    SceneAction announcer;
    int menus = 0, lobbies = 0;
    announcer.OnEnterMenu.Subscribe([&] { ++menus; });
    announcer.OnEnterLobby.Subscribe([&] { ++lobbies; });
    frames.object->AddComponent<SceneActionTrigger>(&announcer, SceneTriggerType::EnterMenu);
    frames.object->AddComponent<SceneActionTrigger>(nullptr, SceneTriggerType::EnterLobby);  // no announcer: nothing
    frames.Frame();                                                                          // starts
    EXPECT_EQ(menus, 0);
    // The first frame only starts the components; the announcement comes with this one.
    frames.Frame();
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(lobbies, 0);

    // Called directly, the announcer raises the event at once, without waiting for a frame.
    announcer.TriggerSceneAction(SceneTriggerType::EnterLobby);
    EXPECT_EQ(lobbies, 1);
    // A type the announcer has no event for, here the value 2, throws instead of being ignored.
    EXPECT_THROW(announcer.TriggerSceneAction(static_cast<SceneTriggerType>(2)), std::out_of_range);
}

}  // namespace
}  // namespace scrivora
