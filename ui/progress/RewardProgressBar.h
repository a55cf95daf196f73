#pragma once
// A bar over a row of reward slots: the fill reaches the last slot whose requirement the
// progress meets and goes on towards the next one in proportion to the progress between
// their requirements. Requirements must rise strictly with the slots' order.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"

namespace scrivora {

class RewardSlot final : public platform::Component {
public:
    using SpritePtr = std::shared_ptr<const platform::Sprite>;
    std::int32_t rewardIndex = 0;
    std::int32_t requirementAmount = 0;
    SpritePtr RewardIconSprite, unclaimedRewardBubbleSprite, claimedRewardBubbleSprite, unclaimedRewardSlotSprite,
        claimedRewardSlotSprite;
    platform::Color unclaimedTextColor{1, 1, 1, 1};
    platform::Color claimedTextColor{0, 0, 0, 1};
    platform::Handle<platform::Label> rewardRequirementText, rewardNameText;
    platform::Handle<platform::Image> rewardIcon, rewardBG, rewardBubbleBG;

    void ChangeState(bool isClaimed);
    bool IsClaimed() const { return claimed_; }

protected:
    void OnStarted() override;

private:
    bool claimed_ = false;
};

class RewardProgressBar final : public platform::Component {
public:
    std::vector<platform::Handle<RewardSlot>> rewardSlots;
    platform::Handle<platform::RectTransform> fillRectTransform;

    void UpdateProgressBar(std::int32_t currentProgress);
    std::int32_t GetNextRewardRequirement();
    RewardSlot::SpritePtr GetNextRewardSprite();
    std::int32_t LatestClaimedIndex() const { return latestClaimedIndex_; }

protected:
    void OnStarted() override { Initialise(); }

private:
    void Initialise();
    RewardSlot* NextSlot();

    std::vector<float> rewardSlotXPositions_;
    std::int32_t maxRequirement_ = 0;
    float maxLength_ = 0;
    bool isInitialized_ = false;
    std::int32_t latestClaimedIndex_ = -1;
};

}  // namespace scrivora
