// Fills the bar up to the last reward slot reached and on towards the next in proportion; slots
// show their claimed state.
#include "ui/progress/RewardProgressBar.h"

#include <algorithm>
#include <string>

#include "platform/runtime/SceneObject.h"

namespace scrivora {

// Shows progress along a row of reward slots by sizing a fill rectangle and switching the slots
// between claimed and unclaimed looks. The bar sorts its slots and records their x positions once;
// the update and the next-reward queries both run that setup first, so they also work before the
// component has started. An update finds the last slot met, takes the fill width from the recorded
// positions and remembers the slot's index, from which the queries pick the slot after it.
void RewardSlot::OnStarted() {
    if (auto* text = rewardRequirementText.Get()) text->SetText(std::to_string(requirementAmount));
    if (auto* icon = rewardIcon.Get()) icon->SetSprite(RewardIconSprite);
}

void RewardSlot::ChangeState(bool isClaimed) {
    claimed_ = isClaimed;
    const platform::Color color = isClaimed ? claimedTextColor : unclaimedTextColor;
    if (auto* t = rewardRequirementText.Get()) t->color = color;
    if (auto* t = rewardNameText.Get()) t->color = color;
    if (auto* bg = rewardBG.Get()) bg->SetSprite(isClaimed ? claimedRewardSlotSprite : unclaimedRewardSlotSprite);
    if (auto* bubble = rewardBubbleBG.Get())
        bubble->SetSprite(isClaimed ? claimedRewardBubbleSprite : unclaimedRewardBubbleSprite);
}

void RewardProgressBar::Initialise() {
    // Runs once: slots put into the list after the first call are neither sorted nor measured.
    if (isInitialized_) return;
    isInitialized_ = true;
    // Empty handles must go first, because the sort and the loop below dereference every entry.
    std::erase_if(rewardSlots, [](const auto& slot) { return slot.Get() == nullptr; });
    std::stable_sort(rewardSlots.begin(), rewardSlots.end(),
                     [](const auto& a, const auto& b) { return a->rewardIndex < b->rewardIndex; });
    rewardSlotXPositions_.clear();
    for (auto& slot : rewardSlots) {
        const float x = platform::RectTransform::Of(slot->Object()).AnchoredPosition().x;
        rewardSlotXPositions_.push_back(x);
        // The first x seeds the maximum, so positions of -50 and -20 give -20 instead of the
        // initial 0.
        maxLength_ = rewardSlotXPositions_.size() == 1 ? x : std::max(maxLength_, x);
        maxRequirement_ = std::max(maxRequirement_, slot->requirementAmount);
    }
}

void RewardProgressBar::UpdateProgressBar(std::int32_t currentProgress) {
    Initialise();
    // Still 0 when there are no slots or no requirement is above 0; fill and slots then stay as
    // they are.
    if (maxRequirement_ == 0) return;
    int k = -1;
    for (std::size_t i = 0; i < rewardSlots.size(); ++i) {
        auto* slot = rewardSlots[i].Get();
        if (slot == nullptr) continue;
        const bool claimed = currentProgress >= slot->requirementAmount;
        slot->ChangeState(claimed);
        if (claimed) k = static_cast<int>(i);
    }
    auto* fill = fillRectTransform.Get();
    auto setWidth = [fill](float width) {
        if (fill != nullptr) fill->SetSizeDelta({width, fill->SizeDelta().y});
    };
    if (k < 0) {
        setWidth(0);
        return;
    }
    const auto ku = static_cast<std::size_t>(k);
    if (ku + 1 == rewardSlots.size()) {
        setWidth(maxLength_);
    } else {
        const float x0 = rewardSlotXPositions_[ku], x1 = rewardSlotXPositions_[ku + 1];
        const auto r0 = static_cast<float>(rewardSlots[ku]->requirementAmount);
        const auto r1 = static_cast<float>(rewardSlots[ku + 1]->requirementAmount);
        // Slots at x 100 and 200 with requirements 10 and 30 give, at progress 15, 100 + 100 * 5 /
        // 20 = 125. The strict rise of requirements keeps the divisor above 0.
        setWidth(x0 + (x1 - x0) * (static_cast<float>(currentProgress) - r0) / (r1 - r0));
    }
    latestClaimedIndex_ = k;
}

RewardSlot* RewardProgressBar::NextSlot() {
    Initialise();
    if (rewardSlots.empty()) return nullptr;
    // Index -1 gives the first slot; with three slots and index 2, min(3, 2) stays on the last.
    // The empty check above keeps size() - 1 from wrapping.
    const auto n = std::min<std::size_t>(static_cast<std::size_t>(latestClaimedIndex_ + 1), rewardSlots.size() - 1);
    return rewardSlots[n].Get();
}

std::int32_t RewardProgressBar::GetNextRewardRequirement() {
    auto* slot = NextSlot();
    return slot != nullptr ? slot->requirementAmount : 0;
}

RewardSlot::SpritePtr RewardProgressBar::GetNextRewardSprite() {
    auto* slot = NextSlot();
    return slot != nullptr ? slot->RewardIconSprite : nullptr;
}

}  // namespace scrivora
