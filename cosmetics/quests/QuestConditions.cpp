// Quest conditions: counted games or wins from a baseline (a lower counter shows 0), and all-of
// lists.
#include "cosmetics/quests/QuestConditions.h"

#include <algorithm>
#include <climits>

namespace scrivora {

// Measures quest progress as the distance of a running counter from a stored baseline, or as the
// number of finished conditions in a list. FirstInitialize opens the stored values and takes the
// baseline once per event, quest and player; Initialize records the ids and opens the baseline if
// that has not happened yet. Resetting or completing a counted condition moves its baseline and
// leaves the games tracker untouched.
void QuestCondition::Initialize(const std::string& eventId, const std::string& questId, const std::string&) {
    EventId = eventId;
    QuestId = questId;
}

void CountedQuestCondition::FirstInitialize(const std::string& eventId, const std::string& questId,
                                            const std::string& playerId) {
    firstInitialized_.Open(store_, Key(eventId, questId, "IsInitialized", playerId));
    baseline_.Open(store_, Key(eventId, questId, baselineName_, playerId));
    if (!firstInitialized_.Get()) {
        // The baseline is written before the flag, so a stop between the two takes it afresh next
        // time instead of leaving a marked quest without one.
        baseline_.Set(static_cast<std::int32_t>(std::clamp<std::int64_t>(Total(), INT32_MIN, INT32_MAX)));
        firstInitialized_.Set(true);
    }
}

void CountedQuestCondition::Initialize(const std::string& eventId, const std::string& questId,
                                       const std::string& playerId) {
    QuestCondition::Initialize(eventId, questId, playerId);
    if (!baseline_.IsOpen()) baseline_.Open(store_, Key(eventId, questId, baselineName_, playerId));
}

std::int32_t CountedQuestCondition::GetCurrentProgress() const {
    // A counter below the baseline (preferences restored from an older copy) shows 0.
    const std::int64_t progress = Total() - baseline_.Get();
    // With baseline 12 and a goal of 5, a total of 15 gives 3 and a total of 20 gives 5. The max
    // keeps the upper bound from falling below 0, which std::clamp does not allow.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(progress, 0, std::max(requiredAmount, 0)));
}

void CountedQuestCondition::ResetProgress() {
    if (baseline_.IsOpen()) baseline_.Set(static_cast<std::int32_t>(Total()));
}

void CountedQuestCondition::SetConditionDone() {
    // Puts the baseline one full goal behind the counter: total 15 and goal 5 store 10, so
    // progress reads 5.
    if (baseline_.IsOpen()) baseline_.Set(static_cast<std::int32_t>(Total() - requiredAmount));
}

std::int64_t GamePlayedQuestCondition::Total() const {
    switch (gamePlayedQuestType) {
        case GamePlayedQuestType::Whisper: return games_.Get(GamesPlayedTracker::GamesFinished_Chain);
        case GamePlayedQuestType::Stage: return games_.Get(GamesPlayedTracker::GamesFinished_Sync);
        case GamePlayedQuestType::Robot: return games_.Get(GamesPlayedTracker::GamesFinished_ML);
        case GamePlayedQuestType::BRML: return games_.Get(GamesPlayedTracker::GamesFinished_BRML);
        case GamePlayedQuestType::All: break;
    }
    // All, and any value outside the enum, ends up here. The first operand is widened so that the
    // sum is made in 64 bits.
    return std::int64_t{games_.Get(GamesPlayedTracker::GamesFinished_Chain)} +
           games_.Get(GamesPlayedTracker::GamesFinished_Sync) + games_.Get(GamesPlayedTracker::GamesFinished_ML) +
           games_.Get(GamesPlayedTracker::GamesFinished_BRML);
}

void AllConditionMatchQuestCondition::FirstInitialize(const std::string& eventId, const std::string& questId,
                                                      const std::string& playerId) {
    firstInitialized_.Open(store_, Key(eventId, questId, "IsInitialized", playerId));
    if (!firstInitialized_.Get()) firstInitialized_.Set(true);
}

std::int32_t AllConditionMatchQuestCondition::GetCurrentProgress() const {
    // A null entry still counts in the required number but never as completed. An empty list is
    // complete at once, as 0 meets 0.
    return static_cast<std::int32_t>(std::count_if(RequiredConditions.begin(), RequiredConditions.end(),
                                                   [](const QuestCondition* c) { return c && c->IsCompleted(); }));
}

void AllConditionMatchQuestCondition::ResetProgress() {
    // The listed conditions are shared with their own quests, so a reset here sets those quests
    // back as well.
    for (QuestCondition* c : RequiredConditions)
        if (c) c->ResetProgress();
}

void AllConditionMatchQuestCondition::SetConditionDone() {
    for (QuestCondition* c : RequiredConditions)
        if (c) c->SetConditionDone();
}

}  // namespace scrivora
