// Quest events within their local time windows, their quests and progress; an owned reward makes a
// quest done.
#include "cosmetics/quests/Quests.h"

#include "app/text/Localisation.h"
#include "core/EnumNames.h"
#include "core/log/LogHelper.h"
#include "cosmetics/quests/RewardHandler.h"

namespace scrivora {
namespace {

// Drives quests through persisted flags for first initialisation and completion, under keys built
// from the ids and the player id. Initialize has to run first because it opens the flags; an
// unopened flag reads false and drops writes. An event passes initialisation and progress checks
// down to its quests, and each quest asks its condition first and its rewards after that.
// Completion is stored once, while rewards not yet registered are granted again on later checks.
// The special quest has no condition and completes when it is triggered.
std::string RewardsText(const QuestServices& services, RewardsLocKey key) {
    return services.texts ? services.texts->GetLoc(key) : EnumToString(key);
}

// Both bounds are inside: with a window of 100 to 200, 99 and 201 are outside. Without a clock the
// time is 0, which is before any window that starts later than 0.
bool OutsideWindow(const QuestServices& services, std::int64_t start, std::int64_t end) {
    const std::int64_t now = services.localNowTicks ? services.localNowTicks() : 0;
    return now > end || now < start;
}

}  // namespace

// ---- quests

std::string Quest::GetLocalizedTitle() const { return RewardsText(services_, TitleLocKey); }
std::string Quest::GetLocalizedDescription() const { return RewardsText(services_, DescriptionLocKey); }

void Quest::Initialize(const std::string& eventId, const std::string& playerId) {
    if (services_.preferences == nullptr) return;
    platform::KeyValueStore& store = *services_.preferences;
    const std::string key = "Zo_Quest_" + eventId + "_" + QuestId;
    initialized_.Open(store, key + "_Initialized_" + playerId);
    if (!initialized_.Get()) {
        // Runs before the flag is stored, so a run that ends between the two steps repeats it next
        // time instead of skipping it.
        if (Condition) Condition->FirstInitialize(eventId, QuestId, playerId);
        initialized_.Set(true);
    }
    completed_.Open(store, key + "_Completed_" + playerId);
    if (Condition) Condition->Initialize(eventId, QuestId, playerId);
    for (auto& reward : Rewards) reward->Initialize(eventId, QuestId, playerId);
    // Comes last because it needs the flag, condition and rewards set up above. A quest can
    // therefore complete during its own initialisation, for example with a required amount of 0.
    CheckProgress();
}

void Quest::CheckProgress() {
    if (completed_.Get()) {
        LogHelper::Debug(LogPrefix() + "Quest is tracked as completed!");
        for (auto& reward : Rewards) {
            if (reward->IsRegisteredOnServer()) {
                LogHelper::Debug(LogPrefix() + "Reward '" + reward->RewardId + "' was already granted");
            } else {
                LogHelper::Debug(LogPrefix() + "Reward '" + reward->RewardId +
                                 "' was not registered on server, trying to register now ...");
                // The result is not used, so a retry queues no second box.
                reward->Grant(false);
            }
        }
        return;
    }
    if (Condition && Condition->IsCompleted()) {
        // Stored before the grants, so a reward that fails to register is retried by the completed
        // branch at the next check, and this branch does not run twice.
        completed_.Set(true);
        for (auto& reward : Rewards) {
            // Grant stands first in the test so that the reward is given even when there is no
            // handler to show a box.
            if (reward->Grant(false) && services_.rewardHandler != nullptr)
                services_.rewardHandler->AddNewTask(reward->GetFormattedLocalizedRewardText(),
                                                    GetLocalizedDescription(), reward->RewardIcon, RewardType::Quest,
                                                    GetLocalizedTitle());
        }
        if (services_.preferences != nullptr) QuestFlags::SetUserHasSeenQuestUpdates(*services_.preferences, false);
        return;
    }
    if (SkipCheckRewardForProgress) return;
    // A reward the player already owns makes the quest done, without a box.
    for (auto& reward : Rewards) {
        // One owned reward is enough. Nothing is granted here, but the next check takes the
        // completed branch and grants each reward not yet registered.
        if (!reward->CheckIfGranted()) continue;
        // Brings the condition's progress into line with the completion, which no games may have
        // earned.
        if (Condition) Condition->SetConditionDone();
        completed_.Set(true);
        return;
    }
}

// ---- events

bool QuestEvent::IsExpired() const { return OutsideWindow(services_, StartTime, EndTime); }

bool QuestEvent::Initialize(const std::string& playerId) {
    if (services_.preferences == nullptr) return false;
    initialized_.Open(*services_.preferences, "Zo_QuestEvent_" + EventId + "_Initialized_" + playerId);
    // Read before the flag is set below, because the caller is told how things stood before this
    // call.
    const bool first = !initialized_.Get();
    if (first) {
        OnFirstInitialize();
        initialized_.Set(true);
    }
    // Runs on repeated initialisations too, since each new run has to open the quests' flags
    // again.
    for (auto& quest : Quests) quest->Initialize(EventId, playerId);
    return first;
}

bool QuestEvent::CheckIfInitialized(bool loggedIn, const std::string& playerId) {
    if (!loggedIn) LogHelper::Error("Unable to check quest init: Not logged in!");
    if (!initialized_.IsOpen()) {
        if (playerId.empty() || services_.preferences == nullptr) return false;
        initialized_.Open(*services_.preferences, "Zo_QuestEvent_" + EventId + "_Initialized_" + playerId);
    }
    return initialized_.Get();
}

// Outside the window, before the start as well as after the end, quests neither complete nor retry
// their rewards.
void QuestEvent::CheckQuestsProgress() {
    if (IsExpired()) return;
    for (auto& quest : Quests) quest->CheckProgress();
}

// ---- the special quest

bool SpecialQuest::IsExpired() const { return OutsideWindow(services_, StartTime, EndTime); }
std::string SpecialQuest::GetLocalizedTitle() const { return RewardsText(services_, TitleLocKey); }
std::string SpecialQuest::GetLocalizedDescription() const { return RewardsText(services_, DescriptionLocKey); }

void SpecialQuest::Initialize(const std::string& playerId) {
    if (IsExpired() || services_.preferences == nullptr) return;
    platform::KeyValueStore& store = *services_.preferences;
    initialized_.Open(store, "Zo_Special_Quest_" + QuestId + "_Initialized_" + playerId);
    if (!initialized_.Get()) initialized_.Set(true);
    completed_.Open(store, "Zo_Special_Quest_" + QuestId + "_Completed_" + playerId);
    // Set only inside the window and once both flags are open; TriggerComplete does nothing
    // without it.
    initializedThisRun_ = true;
    for (auto& reward : Rewards) reward->Initialize("Special", QuestId, playerId);
    if (!completed_.Get()) return;
    for (auto& reward : Rewards) {
        if (reward->IsRegisteredOnServer()) {
            LogHelper::Debug(LogPrefix() + "Quest is tracked as completed and reward '" + reward->RewardId +
                             "' is registered on server!");
        } else {
            LogHelper::Debug(LogPrefix() + "Quest is tracked as completed but reward '" + reward->RewardId +
                             "' is not registered on server last time! Trying to grant reward again...");
            reward->Grant(false);
        }
    }
}

void SpecialQuest::TriggerComplete() {
    if (IsExpired() || !initializedThisRun_) return;
    if (completed_.Get()) {
        LogHelper::Debug(LogPrefix() + "Triggering complete: Quest is already completed, ignore this trigger");
        return;
    }
    LogHelper::Debug(LogPrefix() + "Triggering complete: Marking quest as completed and granting rewards!");
    for (auto& reward : Rewards) {
        if (reward->Grant(false) && services_.rewardHandler != nullptr)
            services_.rewardHandler->AddNewTask(reward->GetFormattedLocalizedRewardText(), GetLocalizedDescription(),
                                                reward->RewardIcon, RewardType::Quest, GetLocalizedTitle());
    }
    SendDesignEvent(services_.design, "SpecialQuest:Completed:" + QuestId);
    // From here on a further trigger stops at the completed check, so boxes and the design event
    // are not repeated.
    completed_.Set(true);
}

}  // namespace scrivora
