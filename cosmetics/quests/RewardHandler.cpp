// Shows the client's queued reward boxes one at a time in the main menu or the lobby.
#include "cosmetics/quests/RewardHandler.h"

#include <algorithm>

#include "platform/runtime/KeyValueStore.h"
#include "platform/runtime/StepAwaitables.h"

namespace scrivora {

// Queues reward boxes by name and shows them in order through one running step that waits for each
// box to end. Adding a task only queues it; a trigger starts the showing, which ends once the
// queue is empty. The quest-updates flag sits in the preference store, apart from the queue.
bool QuestFlags::UserHasSeenQuestUpdates(const platform::KeyValueStore& store) {
    return store.GetInt(kUserHasSeenQuestUpdates, 0) != 0;
}

void QuestFlags::SetUserHasSeenQuestUpdates(platform::KeyValueStore& store, bool seen) {
    store.SetInt(kUserHasSeenQuestUpdates, seen ? 1 : 0);
}

void RewardHandler::AddNewTask(const std::string& rewardName, const std::string& rewardDescription,
                               const std::string& rewardIcon, RewardType rewardType,
                               const std::string& rewardDescriptionTitle) {
    // Only waiting tasks are compared, so a name can be queued again while its box is on screen.
    const bool queued = std::any_of(tasks_.begin(), tasks_.end(),
                                    [&](const RewardInfoTask& task) { return task.rewardName == rewardName; });
    if (queued) return;
    tasks_.push_back({rewardName, rewardIcon, rewardDescriptionTitle, rewardDescription, rewardType});
}

void RewardHandler::TriggerTasks() {
    if (current_.IsRunning() || tasks_.empty()) return;
    current_ = StartStep(ShowQueue());
}

void RewardHandler::TriggerTasksInMainMenuOrLobby() {
    if (inMainMenuOrLobby && inMainMenuOrLobby()) TriggerTasks();
}

void RewardHandler::StopCurrentRunningCorrountine() {
    if (current_.IsRunning()) StopStep(current_);
    current_.Reset();
}

platform::TimedStep RewardHandler::ShowQueue() {
    while (!tasks_.empty()) {
        const RewardInfoTask task = tasks_.front();
        // Removed before the box is shown, so stopping the step here leaves the remaining tasks
        // for the next trigger.
        tasks_.pop_front();
        if (!showBox) continue;
        const platform::StepHandle box = showBox(task);
        if (box.IsRunning()) co_await box;
    }
}

}  // namespace scrivora
