// The scripted ad SDK that stands in for the phone ad mediation, which Linux has not.
#include "cosmetics/ads/AdMediationSdk.h"

namespace scrivora {

// Answers each initialise, load and show inside the call itself, as the flags set by a test say,
// and counts the loads and shows; listeners must therefore be set before the call.
void ScriptedAdSdk::Initialise(const std::string&) {
    if (initSucceeds) {
        if (onInitialised) onInitialised();
    } else if (onInitFailed) {
        onInitFailed(508, "scripted failure");
    }
}

std::unique_ptr<InterstitialAd> ScriptedAdSdk::CreateInterstitial(const std::string&) {
    auto created = std::make_unique<Ad>(*this);
    // The caller owns the ad; this plain pointer is cleared by the ad's destructor.
    ad = created.get();
    return created;
}

void ScriptedAdSdk::Ad::Load() {
    ++sdk_.loads;
    ready_ = sdk_.loadsSucceed;
    if (ready_) {
        if (onLoaded) onLoaded(sdk_.network);
    } else if (onLoadFailed) {
        onLoadFailed(509, "no fill");
    }
}

void ScriptedAdSdk::Ad::Show(const std::string& placement) {
    ++sdk_.shows;
    sdk_.lastPlacement = placement;
    // A show uses up the load even when the display fails.
    ready_ = false;
    if (sdk_.displaySucceeds) {
        if (onDisplayed) onDisplayed(placement);
    } else if (onDisplayFailed) {
        onDisplayFailed(510, "scripted display failure", placement);
    }
}

}  // namespace scrivora
