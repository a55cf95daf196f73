// Tests when the review prompt shows and how launch failures are reported.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GlobalVars.h"
#include "cosmetics/rating/RatingManager.h"
#include "platform/runtime/ManualClock.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "testsupport/core/SharedInterfaceFakes.h"

namespace scrivora {
namespace {

// Runs the rating manager on a memory store, with a clock, a pair of scene names and a scripted
// store client that the tests control. RatingRig wires the hooks, counts the boxes and records the
// design events. Tests set flags through the manager's static setters, move time on with Play,
// then ask for the prompt or the launch and check the counts. Phone or desktop is a global
// setting, so the rig sets it on construction and puts it back to desktop at the end.
constexpr std::int64_t kMinute = 60LL * 10000000LL;

struct RatingRig {
    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    platform::Runtime runtime{platform::RuntimeConfig{}, clock};
    platform::MemoryKeyValueStore store;
    // Only differences from this start matter, since the manager takes it as the beginning of the
    // first stretch.
    std::int64_t now = 1000 * kMinute;
    // The default pair, coming back to the menu from a chain match, is one that prompts; tests
    // about time and flags needn't set scenes.
    std::string current = "Menu_M", previous = "ChainMode_M";
    int boxes = 0;
    std::vector<std::string> events;
    testsupport::RecordingDesignEvents designSink{events};
    // Borrowed: the manager owns the client. It stays null until makeReviewClient runs, which on
    // desktop doesn't happen.
    ScriptedStoreReview* review = nullptr;
    RatingManager* manager = nullptr;

    explicit RatingRig(bool mobile = true) {
        GlobalVars::SetIsMobile(mobile);
        RatingHooks hooks;
        hooks.preferences = &store;
        hooks.localNowTicks = [this] { return now; };
        hooks.currentSceneName = [this] { return current; };
        hooks.previousSceneName = [this] { return previous; };
        hooks.showRatingBox = [this] {
            ++boxes;
            return true;
        };
        hooks.design = &designSink;
        hooks.makeReviewClient = [this] {
            auto client = std::make_unique<ScriptedStoreReview>();
            review = client.get();
            return client;
        };
        manager = platform::SceneObject::Create(runtime, "rating")->AddComponent<RatingManager>(hooks);
        // The first frame lets the component start, and OnStarted is where the phone rig gets its
        // store client.
        runtime.RunFrame();
    }
    ~RatingRig() { GlobalVars::SetIsMobile(false); }
    // Plays `minutes` and pauses the application once at the end.
    void Play(int minutes) {
        // The time moves before the pause, so the pause stores exactly these minutes.
        now += minutes * kMinute;
        manager->OnApplicationPause(true);
    }
};

TEST(RatingManager, PromptsOnceAfterThirtyMinutesAndAFinishedGame) {
    RatingRig rig;
    RatingManager::SetPlayedOneGame(rig.store);
    rig.Play(29);
    rig.manager->ShowReviewPromptIfEligible();
    EXPECT_EQ(rig.boxes, 0) << "29 minutes are not enough";
    // Two pauses add up: 29 and 1 make the 30 minutes that pass the check.
    rig.Play(1);
    rig.manager->ShowReviewPromptIfEligible();
    EXPECT_EQ(rig.boxes, 1);
    // Nothing but the flag set by the first box has changed, so this shows that the flag alone
    // holds the second one back.
    rig.manager->ShowReviewPromptIfEligible();
    EXPECT_EQ(rig.boxes, 1) << "once only";
}

TEST(RatingManager, OnlyComingBackFromAMatchTheLobbyOrTheSketchbookPrompts) {
    struct Case {
        const char* current;
        const char* previous;
        bool prompts;
    };
    // Both ends of the move count: the word editor is no accepted origin, and a chain match is no
    // accepted destination even from the lobby.
    for (const Case c : {Case{"Menu_M", "WordEditor_M", false}, Case{"Menu_M", "Sketchbook_M", true},
                         Case{"Menu_M", "Lobby_M", true}, Case{"Lobby_M", "SyncMode_M", true},
                         Case{"Lobby_M", "BattleRoyale_M", true}, Case{"ChainMode_M", "Lobby_M", false}}) {
        SCOPED_TRACE(std::string(c.previous) + " -> " + c.current);
        // Each case needs its own rig, because a shown box sets the requested flag and would
        // silence the cases after it.
        RatingRig rig;
        RatingManager::SetPlayedOneGame(rig.store);
        rig.Play(45);
        rig.current = c.current;
        rig.previous = c.previous;
        rig.manager->ShowReviewPromptIfEligible();
        EXPECT_EQ(rig.boxes, c.prompts ? 1 : 0);
    }
}

TEST(RatingManager, NeverAfterALeaveByHandWithoutAGameOrOnDesktop) {
    {
        RatingRig rig;
        RatingManager::SetPlayedOneGame(rig.store);
        RatingManager::SetManuallyDisconnected(rig.store);
        rig.Play(60);
        rig.manager->ShowReviewPromptIfEligible();
        EXPECT_EQ(rig.boxes, 0);
        EXPECT_FALSE(rig.manager->ShouldInitGoogleReviewFlow());
    }
    {
        RatingRig rig;
        rig.Play(60);
        rig.manager->ShowReviewPromptIfEligible();
        EXPECT_EQ(rig.boxes, 0) << "no finished game";
    }
    RatingRig desktop(false);
    RatingManager::SetPlayedOneGame(desktop.store);
    // The clock is moved directly, as a pause stores nothing on desktop. The 600 minutes show that
    // play time is not what holds the box back.
    desktop.now += 600 * kMinute;
    desktop.manager->ShowReviewPromptIfEligible();
    desktop.manager->LaunchReviewFlow();
    EXPECT_EQ(desktop.boxes, 0);
    EXPECT_EQ(desktop.review, nullptr) << "no store client on desktop";
    EXPECT_EQ(desktop.store.GetInt(RatingManager::kPlayedOneGame, 0), 1) << "the setters store on every platform";
}

TEST(RatingManager, PlayTimeAccumulatesAcrossRunsOnlyAtPauses) {
    platform::MemoryKeyValueStore shared;
    {
        RatingRig first;
        first.now += 20 * kMinute;  // ends without a pause: adds nothing
        // No pause wrote the key, so the default "0" is what gets copied.
        shared.SetString(RatingManager::kTimePlaying, first.store.GetString(RatingManager::kTimePlaying, "0"));
    }
    EXPECT_EQ(shared.GetString(RatingManager::kTimePlaying, "0"), "0");
    RatingRig second;
    second.Play(20);
    second.Play(15);
    // After the last pause the current stretch is zero, so the total equals the stored 20 + 15
    // minutes.
    EXPECT_EQ(second.manager->TotalPlayTicks(), 35 * kMinute);
    EXPECT_EQ(second.store.GetString(RatingManager::kTimePlaying, ""), std::to_string(35 * kMinute));
}

TEST(RatingManager, TheReviewButtonLaunchesTheStoreFlowEvenAfterTheBoxSetTheFlag) {
    RatingRig rig;
    RatingManager::SetPlayedOneGame(rig.store);
    rig.Play(30);
    // This has to come before the prompt: the shown box sets the requested flag, and the answer
    // would then be false.
    ASSERT_TRUE(rig.manager->ShouldInitGoogleReviewFlow());
    rig.manager->InitGoogleReviewFlow();  // the end ceremony prepares it
    EXPECT_TRUE(rig.manager->ReviewInfoPrepared());
    rig.manager->ShowReviewPromptIfEligible();
    ASSERT_EQ(rig.boxes, 1);
    rig.manager->LaunchReviewFlow();
    EXPECT_EQ(rig.review->launches, 1);
    // Comparing the whole list also proves that the launch sent one event and no other.
    EXPECT_EQ(rig.events, std::vector<std::string>{"InAppReview:GooglePlay:LaunchSuccessful"});
    EXPECT_FALSE(rig.manager->ReviewInfoPrepared());

    // Without prepared info the launch prepares it first; a failed launch is reported.
    rig.review->launchResult = ReviewErrorCode::NetworkError;
    // The first launch used up the info, so this press makes request 2 and then launch 2, which
    // fails as scripted.
    rig.manager->LaunchReviewFlow();
    EXPECT_EQ(rig.review->requests, 2);
    EXPECT_EQ(rig.review->launches, 2);
    EXPECT_EQ(rig.events.back(), "InAppReview:GooglePlay:LaunchFailed");
    // A failed preparation stops there.
    rig.review->requestResult = ReviewErrorCode::InternalError;
    rig.manager->LaunchReviewFlow();
    // The failed launch had used up its info too, so this press requests again, fails, and the
    // launch count stays at 2.
    EXPECT_EQ(rig.review->launches, 2);
}

}  // namespace
}  // namespace scrivora
