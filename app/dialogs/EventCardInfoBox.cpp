// Fills the event card's fixed rows with the event's quests and hides the rows the event leaves
// empty.
#include "app/dialogs/EventCardInfoBox.h"

#include "app/dialogs/BoxManager.h"
#include "app/text/Localisation.h"
#include "core/log/LogHelper.h"

namespace scrivora {

// Binds quest rows to a source of progress and sums them up in the card's header. A row takes a
// quest, a counter or a completion check, and each kind ends in Compute, which sets isCompleted_,
// followed by Redraw, which only reads it. The card's Show works out the time left and calls
// UpdateEventInfo, which hides unbound rows, refreshes the bound ones and counts them.
// RememberScale has to run while the row is still at full size, before the first Redraw, because
// Redraw scales from the stored value.
void EventCardQuestBlock::RememberScale() {
    if (scaleTransform) originalScale_ = scaleTransform->LocalScale();
}

void EventCardQuestBlock::InitializeQuest(std::shared_ptr<DialogQuest> quest) {
    quest_ = std::move(quest);
    if (!quest_) return;
    // The lambda borrows the quest by raw pointer and quest_ holds the ownership, so the quest has
    // to stay in quest_ for as long as progressFunc_ may be called.
    const DialogQuest* q = quest_.get();
    progressFunc_ = [q] { return q->GetCurrentProgress(); };
    goal_ = quest_->GetRequiredProgress();
    // A quest already stored as completed stays completed whatever its counter says: the constant
    // check wins in Compute, so a progress of 0 out of 5 still shows as done.
    if (quest_->IsCompleted()) {
        useCustomCompletedFunc_ = true;
        customCompletedFunc_ = [] { return true; };
    }
    if (QuestTitleText) QuestTitleText->SetText(quest_->GetLocalizedTitle());
    if (QuestDescpText) QuestDescpText->SetText(quest_->GetLocalizedDescription());
    if (RewardText) RewardText->SetText(quest_->GetFormattedLocalizedRewardText());
    if (rewardIcon)
        if (auto icon = quest_->RewardIcon()) rewardIcon->SetSprite(icon);
    Compute(quest_.get());
    Redraw();
}

void EventCardQuestBlock::InitializeQuest(int goal, std::function<int()> progress) {
    goal_ = goal;
    progressFunc_ = std::move(progress);
    Compute(nullptr);
    Redraw();
}

void EventCardQuestBlock::InitializeQuest(std::function<bool()> completed) {
    customCompletedFunc_ = std::move(completed);
    useCustomCompletedFunc_ = true;
    Compute(nullptr);
    Redraw();
}

// A completion check takes precedence over the counter and leaves progress_ untouched. With
// neither source the row keeps its former state and logs an error.
void EventCardQuestBlock::Compute(const DialogQuest* quest) {
    if (useCustomCompletedFunc_ && customCompletedFunc_) {
        isCompleted_ = customCompletedFunc_();
        return;
    }
    if (!progressFunc_) {
        LogHelper::Error("[" + (quest_ ? quest_->Id() : std::string()) +
                         "] Cannot get quest progress! Check why it is not set");
        return;
    }
    progress_ = progressFunc_();
    // With a goal of 5, a progress of 3 is open and 5 or more is done. A quest's own condition can
    // complete the row earlier; rows without a quest pass null and go by the number alone.
    isCompleted_ = progress_ >= goal_ || (quest && quest->ConditionCompleted());
}

void EventCardQuestBlock::Redraw() {
    // Scaling starts from the remembered size, not the current one, so repeated refreshes of a
    // completed row stay at 0.87 instead of shrinking to 0.76 and below.
    if (scaleTransform) scaleTransform->SetLocalScale(isCompleted_ ? originalScale_ * 0.87f : originalScale_);
    if (QuestBlockCanvasGroup) QuestBlockCanvasGroup->alpha = isCompleted_ ? 0.5f : 1.0f;
    if (QuestProgressObject) QuestProgressObject->SetActive(!isCompleted_);
    if (QuestCompletedMark) QuestCompletedMark->SetActive(isCompleted_);
    if (!isCompleted_ && QuestProgressText) {
        // A completion check yields no number, so an open row of that kind reads 0 out of 1.
        if (useCustomCompletedFunc_) QuestProgressText->SetText("<size=+7>0</size>/1");
        else
            QuestProgressText->SetText("<size=+7>" + std::to_string(progress_) + "</size>/" + std::to_string(goal_));
    }
}

void EventCardQuestBlock::Refresh() {
    Compute(quest_.get());
    Redraw();
}

void EventCardInfoBox::Show(std::chrono::system_clock::time_point end) {
    const auto now = manager_.Services().now ? manager_.Services().now() : std::chrono::system_clock::now();
    timeToExpiration_ = std::chrono::duration_cast<std::chrono::milliseconds>(end - now);
    UpdateEventInfo();
}

// Rereads the rows but not the clock: the time left is the one Show measured, and zero or less
// reads as ended.
void EventCardInfoBox::UpdateEventInfo() {
    if (expirationText) {
        if (timeToExpiration_.count() <= 0) expirationText->SetText("Event has ended");
        else
            expirationText->SetText(
                manager_.Loc().GetLoc(SmartTLKey::EventExpirationText,
                                      {{"time", manager_.Loc().FormatRemainingTimespanTrimmed(timeToExpiration_)}}));
    }
    // The card has a fixed number of rows: those the event does not fill are hidden, and the
    // header counts the shown ones.
    headerGoal_ = 0;
    headerProgress_ = 0;
    // With five rows, three of them bound and one of those completed, the header gets progress 1
    // and goal 3. Refresh has to come before IsCompleted, which returns the stored result.
    for (EventCardQuestBlock* row : questBlocks) {
        if (row == nullptr) continue;
        row->Object().SetActive(row->Bound());
        if (!row->Bound()) continue;
        row->Refresh();
        ++headerGoal_;
        if (row->IsCompleted()) ++headerProgress_;
    }
    if (QuestAreaHeader)
        QuestAreaHeader->SetText(manager_.Loc().GetLoc(
            QuestAreaHeaderTextKey,
            {{"progress", std::to_string(headerProgress_)}, {"goal", std::to_string(headerGoal_)}}));
}

void EventCardInfoBox::ShowEventNotificationInfoBox() { manager_.ShowEventNotification(); }

void EventCardInfoBox::CancelClick() {
    ClickSound();
    DestroyBox();
}

}  // namespace scrivora
