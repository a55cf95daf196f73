// Tests the ad schedule: intervals, menu entries, the ending and SDKs that fail or never start.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/GlobalVars.h"
#include "cosmetics/ads/InterstitialAds.h"
#include "platform/runtime/ManualClock.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "testsupport/core/SharedInterfaceFakes.h"

namespace scrivora {
namespace {

// Runs the real ad service and scheduler against the scripted SDK, an in-memory store and a time
// that moves only when a test changes it. Each test builds an AdRig, which starts both components,
// then advances now, fires triggers and checks the number of shows and the recorded analytics.
// Since the SDK answers inside the call, results can be checked straight after a trigger.
constexpr std::int64_t kMinute = 60LL * 10000000LL;

// Wires the service and the scheduler together and records their events as text. The sdk pointer
// looks into the object that the service owns, so it is valid only while the service lives.
struct AdRig {
    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    platform::Runtime runtime{platform::RuntimeConfig{}, clock};
    platform::MemoryKeyValueStore store;
    // The scheduler's local time in ticks, separate from the clock that drives the runtime.
    std::int64_t now = 638000000000000000LL;
    std::string previous = "ChainMode_M";
    std::vector<std::string> design, adEvents;
    testsupport::RecordingDesignEvents designSink{design};
    ScriptedAdSdk* sdk = nullptr;
    AdServiceHandler* service = nullptr;
    InterstitialAdsHandler* ads = nullptr;

    // A draw below 0.5 gives the ending mode. The stamp must be in the store before the frames
    // run, because StartUp reads it there.
    explicit AdRig(double draw, bool sdkStarts = true, const std::string& quitStamp = {}) {
        // OnApplicationPause ignores a platform that is not mobile. The flag is global, so the
        // destructor resets it for the tests that follow.
        GlobalVars::SetIsMobile(true);
        if (!quitStamp.empty()) store.SetString(InterstitialAdsHandler::kQuitTimeStamp, quitStamp);
        AdAnalytics analytics;
        analytics.design = &designSink;
        analytics.adEvent = [this](const std::string& action, const std::string&, const std::string& network,
                                   const std::string& placement) {
            adEvents.push_back(action + "/" + network + "/" + placement);
        };
        auto scripted = std::make_unique<ScriptedAdSdk>();
        sdk = scripted.get();
        sdk->initSucceeds = sdkStarts;
        auto* object = platform::SceneObject::Create(runtime, "ads");
        service = object->AddComponent<AdServiceHandler>(std::move(scripted), "unit", "key", analytics);
        InterstitialAdsHooks hooks;
        hooks.preferences = &store;
        hooks.localNowTicks = [this] { return now; };
        hooks.previousSceneName = [this] { return previous; };
        hooks.random01 = [draw] { return draw; };
        hooks.analytics = analytics;
        ads = object->AddComponent<InterstitialAdsHandler>(service, hooks);
        // StartUp waits for the next frame before it reads the quit stamp, so a single frame would
        // not get that far.
        runtime.RunFrame();
        runtime.RunFrame();
    }
    ~AdRig() { GlobalVars::SetIsMobile(false); }
    int Shows() const { return sdk->shows; }
};

TEST(InterstitialAds, TheIntervalTheFirstMenuEntryAndThePreviousScene) {
    AdRig rig(0.9);  // standard mode
    EXPECT_FALSE(rig.ads->EndingAdMode());
    rig.now += 4 * kMinute;
    rig.ads->CheckAndShowAd(AdTriggerType::InLobby);
    EXPECT_EQ(rig.Shows(), 0) << "within 5 minutes of the start";
    // Now exactly five minutes have passed, which is enough for the interval, so only the
    // first-entry flag can hold back this menu ad.
    rig.now += 1 * kMinute;
    rig.ads->CheckAndShowAdInMenu();  // the run's first menu entry
    rig.ads->OnEnterMenu();
    EXPECT_EQ(rig.Shows(), 0);
    rig.previous = "Menu_M";
    rig.ads->CheckAndShowAd(AdTriggerType::InLobby);
    EXPECT_EQ(rig.Shows(), 0) << "the lobby from the menu never shows one";
    rig.previous = "SyncMode_M";
    rig.ads->CheckAndShowAdInMenu();
    EXPECT_EQ(rig.Shows(), 1);
    EXPECT_EQ(rig.sdk->lastPlacement, "InMenu");
    EXPECT_FALSE(rig.ads->ShowingAd()) << "the scripted ad was displayed at once";
    rig.now += 4 * kMinute;
    rig.ads->CheckAndShowAd(AdTriggerType::InLobby);
    EXPECT_EQ(rig.Shows(), 1) << "within 5 minutes of the last displayed ad";
    rig.ads->ForceCheckAndShowAdInEnding();
    // Six minutes after the ad the interval is over, so the refusal below comes from the mode
    // alone; the lobby trigger at the same moment does show one.
    rig.now += 2 * kMinute;
    rig.ads->ForceCheckAndShowAdInEnding();
    EXPECT_EQ(rig.Shows(), 1) << "the standard mode shows none in the ending";
    rig.ads->CheckAndShowAd(AdTriggerType::InLobby);
    EXPECT_EQ(rig.Shows(), 2);
    EXPECT_NE(std::find(rig.design.begin(), rig.design.end(), "AdService:AdTriggered:InLobby:Standard Ad Mode"),
              rig.design.end());
    EXPECT_NE(std::find(rig.design.begin(), rig.design.end(), "AdService:FinishAd:true:Standard Ad Mode"),
              rig.design.end());
}

TEST(InterstitialAds, TheEndingModeShowsInTheCeremonyAndTheNextEntryWaits) {
    AdRig rig(0.1);
    ASSERT_TRUE(rig.ads->EndingAdMode());
    rig.now += 6 * kMinute;
    rig.ads->ForceCheckAndShowAdInEnding();
    EXPECT_EQ(rig.Shows(), 1);
    EXPECT_EQ(rig.sdk->lastPlacement, "InEnding");
    // One minute after the ceremony's ad the shared interval still blocks the lobby.
    rig.now += 1 * kMinute;
    rig.ads->CheckAndShowAd(AdTriggerType::InLobby);
    EXPECT_EQ(rig.Shows(), 1);
    // Closed one minute after the request, hence 60 seconds in the event.
    rig.sdk->ad->Close();
    EXPECT_EQ(rig.design.back(), "AdService:CloseAdAfterXSeconds:60Seconds:Ending Ad Mode");
    // The first load was made at initialisation.
    EXPECT_EQ(rig.sdk->loads, 2) << "closing loads the next ad";
}

TEST(InterstitialAds, AFailedDisplayOrAMissingAdLetsTheNextTriggerTry) {
    AdRig rig(0.9);
    rig.now += 6 * kMinute;
    rig.sdk->displaySucceeds = false;
    rig.ads->CheckAndShowAd(AdTriggerType::InLobby);
    EXPECT_EQ(rig.Shows(), 1);
    EXPECT_FALSE(rig.ads->ShowingAd());
    rig.sdk->displaySucceeds = true;
    // The failed display used up the loaded ad, so this show succeeds through the reload inside
    // ShowInterstitial.
    rig.ads->CheckAndShowAd(AdTriggerType::InLobby);
    EXPECT_EQ(rig.Shows(), 2) << "at once: a failure leaves the interval as it was";

    // No fill: the show fails without reaching the SDK, and the scheduler is free again.
    rig.now += 6 * kMinute;
    rig.sdk->loadsSucceed = false;
    rig.sdk->ad->Load();
    // ShowInterstitial tries one more load itself; it fails as well, so the count of shows stays
    // at 2.
    rig.ads->CheckAndShowAd(AdTriggerType::InLobby);
    EXPECT_EQ(rig.Shows(), 2);
    EXPECT_FALSE(rig.ads->ShowingAd());
    EXPECT_EQ(rig.adEvents.back(), "FailedShow/AdNotLoaded/InLobby");

    // An SDK that never initialised: the failed event too (it used to leave the scheduler
    // waiting for an end that never came, for the rest of the run).
    AdRig broken(0.9, false);
    broken.now += 6 * kMinute;
    // Initialisation failed, so no interstitial exists and the service refuses before it looks for
    // one.
    broken.ads->CheckAndShowAd(AdTriggerType::InLobby);
    EXPECT_FALSE(broken.ads->ShowingAd());
    EXPECT_EQ(broken.adEvents.back(), "FailedShow/SDKNotInitialized/InLobby");
    EXPECT_EQ(broken.design.back(), "AdService:FinishAd:false:Standard Ad Mode");
}

TEST(InterstitialAds, TheQuitTimeStampIsReadOnceAtTheNextStart) {
    std::string stamp;
    {
        // The first rig is gone before the second starts, as in a restart; only the stamp is
        // carried over.
        AdRig rig(0.9);
        rig.ads->OnApplicationPause(true);
        stamp = rig.store.GetString(InterstitialAdsHandler::kQuitTimeStamp, "");
    }
    // Ten characters of date, the T, eight of time, the point and seven digits make 27.
    ASSERT_EQ(stamp.size(), 27u) << stamp;  // "yyyy-MM-ddTHH:mm:ss.fffffff"
    EXPECT_EQ(stamp[10], 'T');
    AdRig next(0.9, true, stamp);  // started at the same instant: a short exit
    EXPECT_NE(std::find(next.design.begin(), next.design.end(),
                        "AdService:CloseGameInEnding:ShortExitWithin60Sec:Standard Ad Mode"),
              next.design.end());
    // The default "x" tells a cleared stamp from a missing key.
    EXPECT_EQ(next.store.GetString(InterstitialAdsHandler::kQuitTimeStamp, "x"), "");
}

}  // namespace
}  // namespace scrivora
