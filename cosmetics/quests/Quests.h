#pragma once
// Quest events, their quests and the special quest. A quest event is a time-boxed set of
// quests on the local wall clock (active at both bounds); each quest counts from the
// moment it was first initialised for the player, and when its condition holds it grants
// its rewards and queues a reward box for each. Every persisted key ends with the
// player's title user id, so accounts on one device keep apart.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/RequiredHook.h"
#include "app/text/RewardsLocKey.h"
#include "core/DesignEvents.h"
#include "cosmetics/quests/QuestConditions.h"
#include "cosmetics/quests/QuestRewards.h"

namespace scrivora {

class RewardHandler;

// What quests need of the rest of the client.
struct QuestServices {
    platform::KeyValueStore* preferences = nullptr;
    const Localisation* texts = nullptr;
    // The device's local wall clock in ticks: the events' windows are local times.
    RequiredHook<std::int64_t()> localNowTicks{"QuestServices", "localNowTicks"};
    RewardHandler* rewardHandler = nullptr;  // null: rewards are granted, no box queued
    DesignEvents* design = nullptr;
};

class Quest {
public:
    explicit Quest(const QuestServices& services) : services_(services) {}
    std::string QuestId;
    RewardsLocKey TitleLocKey{}, DescriptionLocKey{};
    std::unique_ptr<QuestCondition> Condition;
    std::vector<std::unique_ptr<QuestReward>> Rewards;
    bool SkipCheckRewardForProgress = false;

    void Initialize(const std::string& eventId, const std::string& playerId);
    void CheckProgress();
    void ResetProgress() { completed_.Set(false); }
    bool IsCompleted() const { return completed_.Get(); }
    std::int32_t GetCurrentProgress() const { return Condition ? Condition->GetCurrentProgress() : 0; }
    std::int32_t GetRequiredProgress() const { return Condition ? Condition->GetRequiredProgress() : 0; }
    std::string GetLocalizedTitle() const;
    std::string GetLocalizedDescription() const;

private:
    std::string LogPrefix() const { return "[Quest " + QuestId + "] Checking quest progress: "; }
    const QuestServices& services_;
    PersistedFlag initialized_, completed_;
};

class QuestEvent {
public:
    explicit QuestEvent(const QuestServices& services) : services_(services) {}
    virtual ~QuestEvent() = default;
    std::string EventId;
    std::int64_t StartTime = 0, EndTime = 0;  // local wall-clock ticks
    std::vector<std::unique_ptr<Quest>> Quests;

    bool IsExpired() const;
    // True when this call was the event's first initialisation for the player.
    bool Initialize(const std::string& playerId);
    // Whether the event was initialised for the player (opening its flag with `playerId`
    // when this run has not yet); false when `playerId` is empty.
    bool CheckIfInitialized(bool loggedIn, const std::string& playerId);
    void CheckQuestsProgress();

protected:
    virtual void OnFirstInitialize() {}

private:
    const QuestServices& services_;
    PersistedFlag initialized_;
};

class SpecialQuest {
public:
    explicit SpecialQuest(const QuestServices& services) : services_(services) {}
    std::string QuestId;
    std::int64_t StartTime = 0, EndTime = 0;
    RewardsLocKey TitleLocKey{}, DescriptionLocKey{};
    std::vector<std::unique_ptr<QuestReward>> Rewards;

    bool IsExpired() const;
    void Initialize(const std::string& playerId);
    void TriggerComplete();
    bool IsCompleted() const { return completed_.Get(); }
    void ResetProgress() { completed_.Set(false); }
    std::string GetLocalizedTitle() const;
    std::string GetLocalizedDescription() const;

private:
    std::string LogPrefix() const { return "[Special Quest " + QuestId + "] "; }
    const QuestServices& services_;
    bool initializedThisRun_ = false;
    PersistedFlag initialized_, completed_;
};

}  // namespace scrivora
