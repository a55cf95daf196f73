#pragma once
// The ad-mediation SDK: initialisation with an application key, and one interstitial ad
// object per ad unit with load, readiness, show and its events. Its answers arrive on
// the main thread.
#include <functional>
#include <memory>
#include <string>

#include "core/RequiredHook.h"

namespace scrivora {

class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    virtual void Load() = 0;
    virtual bool IsReady() const = 0;
    virtual void Show(const std::string& placement) = 0;  // empty: no placement

    // Optional: the ad's events; the ad service listens, an ad used alone has no listener.
    OptionalHook<void(const std::string& network)> onLoaded;
    OptionalHook<void(int code, const std::string& message)> onLoadFailed;
    OptionalHook<void(const std::string& placement)> onDisplayed;
    OptionalHook<void(int code, const std::string& message, const std::string& placement)> onDisplayFailed;
    OptionalHook<void(const std::string& placement)> onClicked;
    OptionalHook<void(const std::string& placement)> onClosed;
};

class AdMediationSdk {
public:
    virtual ~AdMediationSdk() = default;
    // Optional: the SDK's start-up events; the ad service listens, an SDK alone has none.
    OptionalHook<void()> onInitialised;
    OptionalHook<void(int code, const std::string& message)> onInitFailed;
    virtual void SetAdapterDebug(bool on) = 0;
    virtual void SetPauseGameDuringAds(bool pause) = 0;
    virtual void Initialise(const std::string& appKey) = 0;
    virtual std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) = 0;
};

// A fake that stands for the ad-mediation SDK (no ads on this platform): scripted
// initialisation, loads and displays, answered at once; a test raises clicks and closes.
class ScriptedAdSdk final : public AdMediationSdk {
public:
    bool initSucceeds = true;
    bool loadsSucceed = true;
    bool displaySucceeds = true;
    std::string network = "ScriptedNetwork";
    int shows = 0, loads = 0;
    std::string lastPlacement;
    class Ad;
    Ad* ad = nullptr;

    void SetAdapterDebug(bool) override {}
    void SetPauseGameDuringAds(bool) override {}
    void Initialise(const std::string&) override;
    std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) override;
};

class ScriptedAdSdk::Ad final : public InterstitialAd {
public:
    explicit Ad(ScriptedAdSdk& sdk) : sdk_(sdk) {}
    ~Ad() override {
        if (sdk_.ad == this) sdk_.ad = nullptr;
    }
    void Load() override;
    bool IsReady() const override { return ready_; }
    void Show(const std::string& placement) override;
    void Close() {
        if (onClosed) onClosed(sdk_.lastPlacement);
    }
    void Click() {
        if (onClicked) onClicked(sdk_.lastPlacement);
    }

private:
    ScriptedAdSdk& sdk_;
    bool ready_ = false;
};

}  // namespace scrivora
