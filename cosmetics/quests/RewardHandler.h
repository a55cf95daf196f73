#pragma once
// This client's queue of reward boxes, shown one at a time when the player reaches the
// main menu or the lobby (and at the end of a match). A box whose reward text is already
// queued is dropped; a scene change stops the showing, losing only the box on screen. A
// trigger while a showing runs is ignored, so one box is never animated by two showings.
// Also the persisted "seen the quest updates" flag of the event button.
#include <deque>
#include <functional>
#include <string>

#include "core/RequiredHook.h"
#include "app/dialogs/RewardInfoBox.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/StepHandle.h"
#include "platform/runtime/TimedStep.h"

namespace scrivora {

namespace platform {
class KeyValueStore;
}

struct QuestFlags {
    static constexpr const char* kUserHasSeenQuestUpdates = "Zo_QuestRefreshedChecked";
    static bool UserHasSeenQuestUpdates(const platform::KeyValueStore& store);
    static void SetUserHasSeenQuestUpdates(platform::KeyValueStore& store, bool seen);
};

struct RewardInfoTask {
    std::string rewardName;
    std::string rewardIcon;  // asset path
    std::string rewardDescriptionTitle;
    std::string rewardDescription;
    RewardType rewardType = RewardType::Quest;
};

class RewardHandler final : public platform::Component {
public:
    // Shows one box (BoxManager.ShowRewardInfoBox and its animation) and gives the step
    // that ends with it; empty or a finished handle: the box is skipped.
    RequiredHook<platform::StepHandle(const RewardInfoTask&)> showBox{"RewardHandler", "showBox"};
    // ModeScenes: the main menu or the lobby is the current scene.
    RequiredHook<bool()> inMainMenuOrLobby{"RewardHandler", "inMainMenuOrLobby"};

    void AddNewTask(const std::string& rewardName, const std::string& rewardDescription, const std::string& rewardIcon,
                    RewardType rewardType, const std::string& rewardDescriptionTitle);
    void TriggerTasks();
    void TriggerTasksInMainMenuOrLobby();
    void StopCurrentRunningCorrountine();

    const std::deque<RewardInfoTask>& Tasks() const { return tasks_; }
    bool Showing() const { return current_.IsRunning(); }

private:
    platform::TimedStep ShowQueue();
    std::deque<RewardInfoTask> tasks_;
    platform::StepHandle current_;
};

}  // namespace scrivora
