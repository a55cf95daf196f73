// Slides a reward in, keeps it for a few seconds of real time or until skipped, and slides it out.
#include "app/dialogs/RewardInfoBox.h"

#include "app/dialogs/BoxManager.h"
#include "app/text/Localisation.h"
#include "core/log/LogHelper.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/StepAwaitables.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {

// Plays a reward box as one coroutine: slide in, fade up, hold, slide out, hide. SlideMover moves
// the rectangle in a step of its own, so the show waits out RequiredTime() before the next stage.
// SkipCurrentBox only raises a flag that the holding loop reads, while StopShowingBox ends the
// box's own steps and hides it at once. BuildIcons fills the map the title picture comes from, so
// it has to run before a show.
void SlideMover::MoveToTarget() {
    StopAllSteps();
    StartStep(Slide(target));
}

void SlideMover::MoveToOrigin() {
    StopAllSteps();
    StartStep(Slide(origin));
}

platform::TimedStep SlideMover::Slide(platform::Vector2 to) {
    platform::RectTransform& rt = platform::RectTransform::Of(Object());
    // Starts from where the rectangle is now, not from the opposite end, so a slide that replaces
    // a half-finished one goes on without a jump.
    const platform::Vector2 from = rt.AnchoredPosition();
    double t = 0;
    while (t < seconds) {
        co_await platform::NextFrame();
        t += GetRuntime().Frame().deltaTime;
        // With 0.4 seconds, 0.1 elapsed gives a quarter of the way; a long last frame is capped at
        // 1 so it cannot overshoot.
        const float k = float(std::min(1.0, t / seconds));
        rt.SetAnchoredPosition(from + (to - from) * k);
    }
}

void RewardInfoBox::OnCreated() {
    // The callback captures this, so the scoped subscription is kept in a member and goes away
    // with the box.
    if (auto* event = manager_.Services().beforeSceneChange)
        sceneChange_.emplace(event->SubscribeScoped([this] { StopShowingBox(); }));
}

void RewardInfoBox::BuildIcons() {
    icons_.clear();
    for (const RewardTypeDictEntry& e : RewardTypeIconsList) icons_.emplace(e.type, e.sprite);
}

platform::StepHandle RewardInfoBox::StartShow(std::string description, std::shared_ptr<const platform::Sprite> itemIcon,
                                              std::string itemName, RewardType type) {
    return StartStep(ShowBoxWithAnimation(std::move(description), std::move(itemIcon), std::move(itemName), type));
}

platform::TimedStep RewardInfoBox::ShowBoxWithAnimation(std::string descriptionTitle, std::string description,
                                                        std::shared_ptr<const platform::Sprite> itemIcon,
                                                        std::string itemName, RewardType type) {
    if (DescriptionTitleText) DescriptionTitleText->SetText(descriptionTitle);
    // The inner show is built in a statement of its own, so the temporaries for its arguments are
    // gone before the wait starts.
    platform::TimedStep show =
        ShowBoxWithAnimation(std::move(description), std::move(itemIcon), std::move(itemName), type, true);
    co_await std::move(show);
}

platform::TimedStep RewardInfoBox::FadeIn(double seconds) {
    double t = 0;
    while (t < seconds) {
        co_await platform::NextFrame();
        t += GetRuntime().Frame().deltaTime;
        if (CG) CG->alpha = float(std::min(1.0, t / seconds));
    }
}

platform::TimedStep RewardInfoBox::ShowBoxWithAnimation(std::string description,
                                                        std::shared_ptr<const platform::Sprite> itemIcon,
                                                        std::string itemName, RewardType type,
                                                        bool hasDescriptionTitle) {
    // The holder stays off while the labels and pictures change, so the previous reward's content
    // is not seen changing.
    if (CG) CG->alpha = 0;
    if (DescriptionTitleText) DescriptionTitleText->Object().SetActive(hasDescriptionTitle);
    if (ParentHolder) ParentHolder->SetActive(false);

    // Quest is also the fallback: MLBR_TOP matches neither test below and gets the quest title.
    RewardsLocKey title = RewardsLocKey::CardTitleQuest;
    if (type == RewardType::Referral) title = RewardsLocKey::CardTitleReferral;
    if (type == RewardType::Event) title = RewardsLocKey::CardTitleEvent;
    if (RewardTitleText) RewardTitleText->SetText(manager_.Loc().GetLoc(title));
    if (RewardTitleIcon) {
        // A type without an entry, or with a null sprite, hides the picture instead of leaving the
        // last reward's icon up.
        auto it = icons_.find(type);
        const bool has = it != icons_.end() && it->second;
        if (has) RewardTitleIcon->SetSprite(it->second);
        RewardTitleIcon->Object().SetActive(has);
    }
    if (RewardDescriptionText) RewardDescriptionText->SetText(description);
    if (RewardItemName) RewardItemName->SetText(itemName);
    if (RewardItemIcon && itemIcon) RewardItemIcon->SetSprite(itemIcon);

    if (ParentHolder) ParentHolder->SetActive(true);
    if (InfoBoxAnimator) {
        InfoBoxAnimator->MoveToTarget();
        co_await platform::WaitSeconds(InfoBoxAnimator->RequiredTime());
    }
    if (!RewardClip.empty() && manager_.Services().sounds.oneShot) manager_.Services().sounds.oneShot(RewardClip);
    // The fade runs beside this coroutine, so the wait below must match its length for the display
    // time to start at full alpha.
    StartStep(FadeIn(0.5));
    co_await platform::WaitSeconds(0.5);

    // Shown for real time: a paused match does not keep a reward on screen.
    double elapsed = 0;
    // A skip raised during the slide or fade is seen on the first pass; clearing the flag makes
    // one skip end one box.
    while (elapsed < InfoBoxDisplayTime) {
        if (currentBoxSkipped_) {
            currentBoxSkipped_ = false;
            LogHelper::Debug("[Reward Info Box]: Current box skipped by user.");
            break;
        }
        co_await platform::NextFrame();
        elapsed += GetRuntime().Frame().unscaledDeltaTime;
    }
    LogHelper::Debug("[Reward Info Box]: Hiding reward info box...");
    if (InfoBoxAnimator) {
        InfoBoxAnimator->MoveToOrigin();
        co_await platform::WaitSeconds(InfoBoxAnimator->RequiredTime());
    }
    if (ParentHolder) ParentHolder->SetActive(false);
}

void RewardInfoBox::SkipCurrentBox() {
    LogHelper::Debug("[Reward Info Box]: Skipping current reward info box.");
    currentBoxSkipped_ = true;
}

void RewardInfoBox::StopShowingBox() {
    // A stopped show never reaches its own hiding at the end, so the holder is switched off here.
    StopAllSteps();
    if (ParentHolder) ParentHolder->SetActive(false);
}

}  // namespace scrivora
