#pragma once
// Interstitial ads between matches (phones). AdServiceHandler keeps one interstitial
// loaded through the ad-mediation SDK and reports it through four events;
// InterstitialAdsHandler decides when one may show: after a match, on coming back to the
// main menu (never on a run's first entry) or the lobby, and — in one of two modes drawn
// at random at each start — at the end of the match ceremony; never while one shows and
// never within the interval since the last displayed ad. Every analytics event carries
// the mode's name.
#include <cstdint>
#include <functional>
#include <optional>
#include <memory>
#include <string>

#include "core/RequiredHook.h"
#include "core/DesignEvents.h"
#include "cosmetics/ads/AdMediationSdk.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/KeyValueStore.h"
#include "platform/runtime/TimedStep.h"

namespace scrivora {

struct AdAnalytics {
    DesignEvents* design = nullptr;
    // GameAnalyticsHandler.NewAdEvent(action, ad type, SDK or network, placement).
    RequiredHook<void(const std::string&, const std::string&, const std::string&, const std::string&)> adEvent{
        "AdAnalytics", "adEvent"};
};

class AdServiceHandler final : public platform::Component {
public:
    AdServiceHandler(std::unique_ptr<AdMediationSdk> sdk, std::string adUnitId, std::string appKey,
                     AdAnalytics analytics);

    platform::Event<> OnAdShownSuccessfullyEvent, OnAdShownFailedEvent, OnAdClickedEvent, OnAdClosedEvent;

    void ShowInterstitial(const std::string& placementName);
    void LoadAd();
    bool SdkInitialised() const { return isSdkInitialized_; }
    const std::string& CurrentLoadedAdNetwork() const { return currentLoadedAdNetwork_; }

protected:
    void OnStarted() override;

private:
    void OnInitialised();
    std::unique_ptr<AdMediationSdk> sdk_;
    std::unique_ptr<InterstitialAd> interstitialAd_;
    std::string adUnitId_, appKey_;
    AdAnalytics analytics_;
    bool isSdkInitialized_ = false;
    std::string currentLoadedAdNetwork_;
};

enum class AdTriggerType : std::int32_t { InMenu = 0, InLobby = 1, InEnding = 2 };
const char* AdTriggerName(AdTriggerType trigger);

struct InterstitialAdsHooks {
    platform::KeyValueStore* preferences = nullptr;
    RequiredHook<std::int64_t()> localNowTicks{"InterstitialAdsHooks", "localNowTicks"};
    RequiredHook<std::string()> previousSceneName{"InterstitialAdsHooks", "previousSceneName"};  // ModeScenes
    RequiredHook<double()> random01{"InterstitialAdsHooks", "random01"};  // the experiment's draw
    AdAnalytics analytics;
};

class InterstitialAdsHandler final : public platform::Component {
public:
    static constexpr const char* kQuitTimeStamp = "LastApplicationQuitTimeStamp";

    InterstitialAdsHandler(AdServiceHandler* service, InterstitialAdsHooks hooks);
    // The hooks it was built with, for the composed client's census.
    const InterstitialAdsHooks& WiringHooks() const { return hooks_; }

    int adIntervalInMinutes = 5;

    // The scene entries (ModeScenes.OnEnterMenu: CheckAndShowAdInMenu then OnEnterMenu;
    // OnEnterLobby: CheckAndShowAd(InLobby)).
    void CheckAndShowAdInMenu();
    void OnEnterMenu() { isFirstTimeEnterMenu_ = false; }
    void CheckAndShowAd(AdTriggerType trigger);
    void ForceCheckAndShowAdInEnding();
    void OnApplicationPause(bool paused);

    bool EndingAdMode() const { return endingAdMode_; }
    bool ShowingAd() const { return showingAd_; }
    std::string CurrentAdMode() const { return endingAdMode_ ? "Ending Ad Mode" : "Standard Ad Mode"; }

protected:
    void OnStarted() override;

private:
    platform::TimedStep StartUp();
    bool IntervalPassed() const;
    void ShowAd(AdTriggerType trigger);
    void Design(const std::string& name) const { SendDesignEvent(hooks_.analytics.design, name); }
    std::int64_t Now() const { return hooks_.localNowTicks ? hooks_.localNowTicks() : 0; }

    AdServiceHandler* service_;
    InterstitialAdsHooks hooks_;
    bool isFirstTimeEnterMenu_ = true;
    bool showingAd_ = false;
    bool endingAdMode_ = false;
    std::int64_t lastAdTime_ = 0, adStartTime_ = 0;
    std::optional<platform::Event<>::Scoped> shown_, failed_, closed_;
};

}  // namespace scrivora
