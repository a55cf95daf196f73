#pragma once
// The event card: the quests of a running event as rows with their progress, a header
// counting the rows done and the time left.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/dialogs/CanceableBox.h"
#include "app/text/SmartTLKey.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/runtime/Callback.h"

namespace scrivora {

// A quest of the quests subsystem, as a row shows it.
class DialogQuest {
public:
    virtual ~DialogQuest() = default;
    virtual std::string Id() const = 0;
    virtual int GetCurrentProgress() const = 0;
    virtual int GetRequiredProgress() const = 0;
    virtual bool IsCompleted() const = 0;         // the persisted flag
    virtual bool ConditionCompleted() const = 0;  // the quest's condition reports completion
    virtual std::string GetLocalizedTitle() const = 0;
    virtual std::string GetLocalizedDescription() const = 0;
    virtual std::string GetFormattedLocalizedRewardText() const = 0;  // of its first reward
    virtual std::shared_ptr<const platform::Sprite> RewardIcon() const = 0;
};

class EventCardQuestBlock final : public platform::Component {
public:
    platform::RectTransform* scaleTransform = nullptr;
    platform::Image* rewardIcon = nullptr;
    platform::Label *QuestTitleText = nullptr, *QuestDescpText = nullptr, *RewardText = nullptr,
                    *QuestProgressText = nullptr;
    platform::CanvasGroup* QuestBlockCanvasGroup = nullptr;
    platform::SceneObject* QuestProgressObject = nullptr;
    platform::SceneObject* QuestCompletedMark = nullptr;

    void InitializeQuest(std::shared_ptr<DialogQuest> quest);
    void InitializeQuest(int goal, std::function<int()> progress);
    void InitializeQuest(std::function<bool()> completed);
    void Refresh();
    bool IsCompleted() const { return isCompleted_; }
    bool IsProgressCompleted() const { return progress_ >= goal_; }
    // A quest, a counter or a completion check was given to the row.
    bool Bound() const { return quest_ != nullptr || static_cast<bool>(progressFunc_) || useCustomCompletedFunc_; }
    // Remembers the row's scale (when the template has set it up).
    void RememberScale();

private:
    void Compute(const DialogQuest* quest);
    void Redraw();
    std::shared_ptr<DialogQuest> quest_;
    platform::Vector3 originalScale_{1, 1, 1};
    int progress_ = 0, goal_ = 0;
    Callback<int()> progressFunc_;
    bool useCustomCompletedFunc_ = false;
    Callback<bool()> customCompletedFunc_;
    bool isCompleted_ = false;
};

class EventCardInfoBox final : public CanceableBox {
public:
    using CanceableBox::CanceableBox;

    platform::Label* expirationText = nullptr;
    platform::Label* QuestAreaHeader = nullptr;
    SmartTLKey QuestAreaHeaderTextKey = SmartTLKey::SpringFestival2026QuestHeader;
    std::vector<EventCardQuestBlock*> questBlocks;

    void Show(std::chrono::system_clock::time_point end);
    void UpdateEventInfo();
    void ShowEventNotificationInfoBox();
    void CancelClick() override;
    int HeaderProgress() const { return headerProgress_; }
    int HeaderGoal() const { return headerGoal_; }

private:
    std::chrono::milliseconds timeToExpiration_{0};
    int headerProgress_ = 0, headerGoal_ = 0;
};

}  // namespace scrivora
