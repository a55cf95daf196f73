// Interstitial ads between matches on phones: one ad kept loaded, and the scheduler freed again
// whether a show succeeds or fails.
#include "cosmetics/ads/InterstitialAds.h"

#include <chrono>
#include <cstdio>

#include "core/GlobalVars.h"
#include "core/log/LogHelper.h"
#include "platform/runtime/StepAwaitables.h"

namespace scrivora {
namespace {

// Starts the ad SDK, keeps one interstitial and decides when it may show. AdServiceHandler creates
// the ad once initialisation succeeds and passes its callbacks on as events;
// InterstitialAdsHandler subscribes to them and holds showingAd_ from the request until a
// displayed, failed or closed event clears it. After construction only a successful display moves
// lastAdTime_, so a failure does not start a new interval. Times are ticks, ten million to the
// second, and the moment of the last pause is saved as text for the next start to read.
constexpr std::int64_t kTicksPerSecond = 10000000LL;
constexpr std::int64_t kEpochTicks = 621355968000000000LL;  // 1970-01-01 in ticks
constexpr const char* kInterstitial = "interstitial";

// Local ticks in the round-trip form of a local time without offset,
// "yyyy-MM-ddTHH:mm:ss.fffffff".
std::string RoundTrip(std::int64_t ticks) {
    const std::int64_t sinceEpoch = ticks - kEpochTicks;
    std::int64_t seconds = sinceEpoch / kTicksPerSecond, fraction = sinceEpoch % kTicksPerSecond;
    // Division rounds towards zero, so a time before 1970 leaves a negative remainder: one tick
    // before the epoch gives 0 seconds and -1, which becomes -1 second and 9999999 ticks.
    if (fraction < 0) {
        fraction += kTicksPerSecond;
        --seconds;
    }
    // The day must round down too: second -1 gives (-1 - 86399) / 86400 = -1, the last day of
    // 1969, and leaves 86399 seconds, 23:59:59.
    const std::chrono::sys_days day{std::chrono::days{seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400}};
    const std::int64_t rest = seconds - std::int64_t{day.time_since_epoch().count()} * 86400;
    const std::chrono::year_month_day date{day};
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%07lld", int(date.year()), unsigned(date.month()),
                  unsigned(date.day()), int(rest / 3600), int(rest / 60 % 60), int(rest % 60),
                  static_cast<long long>(fraction));
    return text;
}

// Inverse of RoundTrip: all seven fields must be read and the date must exist, or nothing is
// returned. The last field counts as ticks because RoundTrip pads it to seven digits:
// 1970-01-01T00:00:01.0000005 gives kEpochTicks + 10000005.
std::optional<std::int64_t> ParseRoundTrip(const std::string& text) {
    int y = 0, h = 0, mi = 0, s = 0;
    unsigned mo = 0, d = 0;
    long long fraction = 0;
    if (std::sscanf(text.c_str(), "%4d-%2u-%2uT%2d:%2d:%2d.%7lld", &y, &mo, &d, &h, &mi, &s, &fraction) != 7)
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year(y), std::chrono::month(mo), std::chrono::day(d)};
    if (!date.ok()) return std::nullopt;
    const std::int64_t days = std::chrono::sys_days(date).time_since_epoch().count();
    return kEpochTicks + (days * 86400 + h * 3600 + mi * 60 + s) * kTicksPerSecond + fraction;
}

}  // namespace

// The name goes into the analytics events and is also the placement passed to the SDK. A value
// outside the enum falls back to InMenu.
const char* AdTriggerName(AdTriggerType trigger) {
    switch (trigger) {
        case AdTriggerType::InMenu: return "InMenu";
        case AdTriggerType::InLobby: return "InLobby";
        case AdTriggerType::InEnding: return "InEnding";
    }
    return "InMenu";
}

// ---- the SDK's side

AdServiceHandler::AdServiceHandler(std::unique_ptr<AdMediationSdk> sdk, std::string adUnitId, std::string appKey,
                                   AdAnalytics analytics)
    : sdk_(std::move(sdk)),
      adUnitId_(std::move(adUnitId)),
      appKey_(std::move(appKey)),
      analytics_(std::move(analytics)) {}

void AdServiceHandler::OnStarted() {
    if (!sdk_) return;
    // Both hooks are set before Initialise, since an SDK may answer inside that call.
    sdk_->onInitialised = [this] { OnInitialised(); };
    sdk_->onInitFailed = [](int code, const std::string& message) {
        LogHelper::Error("[AdService] SDK init failed: [" + std::to_string(code) + "] " + message);
    };
    sdk_->SetAdapterDebug(false);
    sdk_->Initialise(appKey_);
}

void AdServiceHandler::OnInitialised() {
    isSdkInitialized_ = true;
    sdk_->SetPauseGameDuringAds(false);
    interstitialAd_ = sdk_->CreateInterstitial(adUnitId_);
    if (!interstitialAd_) return;
    InterstitialAd& ad = *interstitialAd_;
    // Copied into the callbacks below, which run long after this method has returned.
    const auto adEvent = [this](const char* action, const std::string& network, const std::string& placement) {
        if (analytics_.adEvent) analytics_.adEvent(action, kInterstitial, network, placement);
    };
    // Kept because the later failure and click callbacks do not name the network.
    ad.onLoaded = [this](const std::string& network) { currentLoadedAdNetwork_ = network; };
    ad.onLoadFailed = [this](int code, const std::string& message) {
        LogHelper::Error("[AdService] Failed to load ad: [" + std::to_string(code) + "] " + message);
        currentLoadedAdNetwork_.clear();
    };
    ad.onDisplayed = [this](const std::string&) { OnAdShownSuccessfullyEvent.Invoke(); };
    ad.onDisplayFailed = [this, adEvent](int code, const std::string& message, const std::string& placement) {
        LogHelper::Error("[AdService] Ad displaying failed: [" + std::to_string(code) + "] " + message);
        adEvent("FailedShow", currentLoadedAdNetwork_, placement);
        OnAdShownFailedEvent.Invoke();
    };
    ad.onClicked = [this, adEvent](const std::string& placement) {
        adEvent("Clicked", currentLoadedAdNetwork_.empty() ? "AdNotLoaded" : currentLoadedAdNetwork_, placement);
        OnAdClickedEvent.Invoke();
    };
    // A shown ad is used up, so the next one is loaded as soon as this one closes, after the
    // listeners have heard of the close.
    ad.onClosed = [this](const std::string&) {
        OnAdClosedEvent.Invoke();
        LoadAd();
    };
    // The first load comes after the callbacks are set; an answer given inside Load would
    // otherwise be lost.
    LoadAd();
}

void AdServiceHandler::LoadAd() {
    if (interstitialAd_) interstitialAd_->Load();
    else
        LogHelper::Error("[AdService] Interstitial Ad does not exists");
}

// A show that cannot reach an ad raises the failed event, so the scheduler may try again
// later (without it, the scheduler would wait for an end that never comes, for the run).
void AdServiceHandler::ShowInterstitial(const std::string& placementName) {
    const auto failed = [&](const char* network) {
        if (analytics_.adEvent) analytics_.adEvent("FailedShow", kInterstitial, network, placementName);
        OnAdShownFailedEvent.Invoke();
    };
    if (!isSdkInitialized_) {
        LogHelper::Error("[AdService] SDK not initialized");
        failed("SDKNotInitialized");
        return;
    }
    if (!interstitialAd_) {
        LogHelper::Error("[AdService] Interstitial Ad does not exists");
        failed("AdNotLoaded");
        return;
    }
    // One more load is tried here. It helps this show only if the SDK answers inside Load; an ad
    // that arrives later serves a later trigger.
    if (!interstitialAd_->IsReady()) {
        LogHelper::Warn("[AdService] Interstitial ad is not ready. Loading new ad...");
        LoadAd();
        if (!interstitialAd_->IsReady()) {
            LogHelper::Error("[AdService] Interstitial ad is still not ready after loading attempt.");
            SendDesignEvent(analytics_.design, "AdService:StartShowingAd:Failed");
            failed("AdNotLoaded");
            return;
        }
    }
    SendDesignEvent(analytics_.design, "AdService:StartShowingAd:Success");
    // Sent before the display is known, so it counts attempts; a display that then fails adds a
    // FailedShow event.
    if (analytics_.adEvent) analytics_.adEvent("Show", kInterstitial, currentLoadedAdNetwork_, placementName);
    interstitialAd_->Show(placementName);
}

// ---- the scheduler

InterstitialAdsHandler::InterstitialAdsHandler(AdServiceHandler* service, InterstitialAdsHooks hooks)
    : service_(service), hooks_(std::move(hooks)) {
    // The start counts as an ad, so the first real one waits a full interval.
    lastAdTime_ = Now();
    // Without a draw the value is 1.0, which selects the standard mode.
    const double r = hooks_.random01 ? hooks_.random01() : 1.0;
    endingAdMode_ = r < 0.5;
    LogHelper::Debug(std::string("[AdService] A/B Test: User assigned to ") +
                     (endingAdMode_ ? "1. Ending Ad Mode" : "2. Standard Ad Mode"));
}

void InterstitialAdsHandler::OnStarted() { StartStep(StartUp()); }

platform::TimedStep InterstitialAdsHandler::StartUp() {
    if (service_ == nullptr) {
        LogHelper::Error("[AdService] AdServiceHandler instance is null. Interstitial ads will not work.");
        co_return;
    }
    // The interval runs from the display, not from the close. From here on the interval, not
    // showingAd_, holds back the next ad.
    shown_.emplace(service_->OnAdShownSuccessfullyEvent, [this] {
        lastAdTime_ = Now();
        showingAd_ = false;
        Design("AdService:FinishAd:true:" + CurrentAdMode());
    });
    // lastAdTime_ stays as it was, so the next trigger may try again at once.
    failed_.emplace(service_->OnAdShownFailedEvent, [this] {
        showingAd_ = false;
        Design("AdService:FinishAd:false:" + CurrentAdMode());
    });
    // The seconds count from the request in ShowAd to the close.
    closed_.emplace(service_->OnAdClosedEvent, [this] {
        showingAd_ = false;
        Design("AdService:CloseAdAfterXSeconds:" + std::to_string((Now() - adStartTime_) / kTicksPerSecond) +
               "Seconds:" + CurrentAdMode());
    });
    co_await platform::NextFrame();
    if (hooks_.preferences == nullptr) co_return;
    const std::string stamp = hooks_.preferences->GetString(kQuitTimeStamp, "");
    if (stamp.empty()) co_return;
    if (const auto quit = ParseRoundTrip(stamp)) {
        // Whole seconds only: an absence of 60.9 seconds counts as 60 and is still a short exit;
        // 61 is a long one.
        const std::int64_t seconds = (Now() - *quit) / kTicksPerSecond;
        Design(std::string("AdService:CloseGameInEnding:") + (seconds > 60 ? "LongExit:" : "ShortExitWithin60Sec:") +
               CurrentAdMode());
    }
    // Cleared even when the text could not be parsed, so each stamp is evaluated at one start
    // only.
    hooks_.preferences->SetString(kQuitTimeStamp, "");
}

// Each pause overwrites the stamp and a resume leaves it, so the next start finds the time of the
// last pause.
void InterstitialAdsHandler::OnApplicationPause(bool paused) {
    if (!GlobalVars::IsMobile() || !paused || hooks_.preferences == nullptr) return;
    hooks_.preferences->SetString(kQuitTimeStamp, RoundTrip(Now()));
}

// Exactly the interval is enough. Five minutes are 3,000,000,000 ticks, more than 32 bits hold,
// hence the 64-bit product.
bool InterstitialAdsHandler::IntervalPassed() const {
    return Now() - lastAdTime_ >= std::int64_t{adIntervalInMinutes} * 60 * kTicksPerSecond;
}

// Relies on OnEnterMenu being called after this on each entry, since that clears the flag.
void InterstitialAdsHandler::CheckAndShowAdInMenu() {
    if (!isFirstTimeEnterMenu_) CheckAndShowAd(AdTriggerType::InMenu);
}

// Shows an ad only when the scene just left was one of the four match scenes, in either mode.
void InterstitialAdsHandler::CheckAndShowAd(AdTriggerType trigger) {
    if (showingAd_) return;
    const std::string previous = hooks_.previousSceneName ? hooks_.previousSceneName() : std::string();
    bool afterMatch = false;
    for (const std::string& match :
         {GlobalVars::SCENE_ACTIVE_PLATFORM_SYNC(), GlobalVars::SCENE_ACTIVE_PLATFORM_CHAIN(),
          GlobalVars::SCENE_ACTIVE_PLATFORM_ML(), GlobalVars::SCENE_ACTIVE_PLATFORM_BATTLEROYALE()})
        afterMatch |= previous == match;
    if (!afterMatch) return;
    if (IntervalPassed()) ShowAd(trigger);
}

// Needs no look at the previous scene. It shares lastAdTime_ with the other triggers, so an ad
// displayed here also holds back the one at the next menu or lobby entry.
void InterstitialAdsHandler::ForceCheckAndShowAdInEnding() {
    if (!endingAdMode_ || showingAd_) return;
    if (IntervalPassed()) ShowAd(AdTriggerType::InEnding);
}

void InterstitialAdsHandler::ShowAd(AdTriggerType trigger) {
    if (service_ == nullptr) return;
    // Marked first: the scripted SDK (and a real one that fails at once) answers inside the call.
    showingAd_ = true;
    adStartTime_ = Now();
    Design(std::string("AdService:AdTriggered:") + AdTriggerName(trigger) + ":" + CurrentAdMode());
    service_->ShowInterstitial(AdTriggerName(trigger));
}

}  // namespace scrivora
