#pragma once
// The referral progress widget: how many invited players completed enough games. It asks
// the referral service at most once per RefreshIntervalInSeconds (the last success is
// cached as long as the widget lives) and tells the profile page when new counts arrived.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "menus/profile/ProfileServices.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace scrivora {

class ComplexProgressBar;

class ReferralRewardPage final : public platform::Component {
public:
    explicit ReferralRewardPage(ProfileServices services) : services_(std::move(services)) {}

    platform::Handle<ComplexProgressBar> progressBar;
    platform::Handle<platform::Label> amountText;
    int RefreshIntervalInSeconds = 300;
    platform::Event<> OnFetchInfoSuccess;
    std::int32_t CachedReferralAmount = -1;
    std::int32_t CachedReferralAmount_FinishedEnoughGame = -1;
    std::optional<AccountView::TimePoint> lastUpdateTime;  // none: never fetched
    // The next reward's requirement and icon (the reward slots of the scene). With
    // RewardRequirements (rising), the next requirement follows the completed referrals:
    // the first one above them, the last once all are reached.
    std::vector<std::int32_t> RewardRequirements;
    std::int32_t NextRewardRequirementAmount = 0;
    std::shared_ptr<const platform::Sprite> NextRewardIcon;

    void Init();
    void FetchReferralInfo(std::function<void()> onCachedDataAvailable);
    void UpdateUI();

protected:
    void OnCreated() override { Init(); }
    void OnEnabled() override { UpdateUI(); }

private:
    ProfileServices services_;
    bool isInitialized_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

public:
    ~ReferralRewardPage() override { *alive_ = false; }
};

}  // namespace scrivora
