// The referral progress widget, asking the service at most once per refresh interval.
#include "menus/profile/ReferralRewardPage.h"

#include <algorithm>

#include "app/text/Localisation.h"
#include "core/log/LogHelper.h"
#include "ui/progress/ComplexProgressBar.h"

namespace scrivora {

// Turns two cached referral counts into a label and a progress bar. A fetch needs a finished
// login; it then either answers from the cache through the caller's callback or sends a request
// whose reply stores the counts, redraws and raises OnFetchInfoSuccess. Counts of -1 mean nothing
// has been fetched and are drawn as zero.
void ReferralRewardPage::Init() {
    if (isInitialized_) return;
    isInitialized_ = true;
    if (auto* text = amountText.Get()) text->SetText("0");
    if (auto* bar = progressBar.Get()) bar->SetProgress(0, true);
}

void ReferralRewardPage::FetchReferralInfo(std::function<void()> onCachedDataAvailable) {
    if (!services_.account || !services_.account->LoginFinished()) {
        LogHelper::Error("Unable to fetch own referral reward progress from the server: Not logged in yet!");
        return;
    }
    const auto now = services_.Now();
    // The callback runs on a cache hit only; after a request, listeners learn of new counts
    // through the event.
    if (CachedReferralAmount >= 0 && CachedReferralAmount_FinishedEnoughGame >= 0 && lastUpdateTime &&
        now - *lastUpdateTime < std::chrono::seconds(RefreshIntervalInSeconds)) {
        if (onCachedDataAvailable) onCachedDataAvailable();
        return;
    }
    if (!services_.referral) {
        LogHelper::Warn("Failed to fetch referral information from the server.");
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    services_.referral->RetrieveReferrals(
        services_.account->TitleUserId(),
        [this, alive](const ReferralClient::Counts& counts) {
            // The reply may arrive after the widget is gone, so the shared flag is checked before
            // any member is touched.
            if (alive.expired() || !*alive.lock()) return;
            // Only a success moves the time, so a failed request does not hold back the next
            // attempt.
            lastUpdateTime = services_.Now();
            CachedReferralAmount = counts.ReferredCount;
            CachedReferralAmount_FinishedEnoughGame = counts.ReferredWithEnoughGames;
            // Redrawing first sets the next requirement that listeners may read.
            UpdateUI();
            OnFetchInfoSuccess.Invoke();
        },
        [] { LogHelper::Warn("Failed to fetch referral information from the server."); });
}

void ReferralRewardPage::UpdateUI() {
    const std::int32_t amount = std::max(CachedReferralAmount, 0);
    const std::int32_t completed = std::max(CachedReferralAmount_FinishedEnoughGame, 0);
    if (!RewardRequirements.empty()) {
        // The comparison is strict: with requirements 3 and 10, three completed referrals already
        // aim at 10, and ten stay at 10 with a full bar.
        const auto next = std::find_if(RewardRequirements.begin(), RewardRequirements.end(),
                                       [completed](std::int32_t requirement) { return requirement > completed; });
        NextRewardRequirementAmount = next != RewardRequirements.end() ? *next : RewardRequirements.back();
    }
    if (auto* text = amountText.Get()) {
        // Pending excludes the completed ones: 5 referred with 2 completed gives 3 pending.
        SmartArgs args{{"completed", std::to_string(completed)},
                       {"pending", std::to_string(std::max(amount - completed, 0))}};
        text->SetText(services_.loc ? services_.loc->GetLoc(SmartTLKey::CompleteReferrals, args)
                                    : std::to_string(completed) + "/" + std::to_string(amount - completed));
    }
    // The bar runs towards the next reward; no requirement shows no progress.
    if (auto* bar = progressBar.Get())
        bar->SetProgress(NextRewardRequirementAmount > 0 ? float(completed) / float(NextRewardRequirementAmount) : 0.0f,
                         false);
}

}  // namespace scrivora
