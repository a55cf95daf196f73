#pragma once
// What a quest asks for: a number of finished games of a mode, a number of battle-royale
// wins, or every one of a list of other conditions. Game counts are read from the games
// tracker and measured from a baseline taken when the quest is first initialised for the
// player, so games before that never count; progress stays within 0 and the goal.
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>
#include <string>
#include <vector>

#include "app/services/GamesPlayedTracker.h"
#include "core/EnumNames.h"
#include "cosmetics/quests/QuestStore.h"

namespace scrivora {

enum class GamePlayedQuestType : std::int32_t { All = 0, Whisper = 1, Stage = 2, Robot = 3, BRML = 4 };

template <>
struct EnumNames<GamePlayedQuestType> {
    static constexpr std::array<std::pair<GamePlayedQuestType, std::string_view>, 5> kValues{{
        {GamePlayedQuestType::All, "All"},
        {GamePlayedQuestType::Whisper, "Whisper"},
        {GamePlayedQuestType::Stage, "Stage"},
        {GamePlayedQuestType::Robot, "Robot"},
        {GamePlayedQuestType::BRML, "BRML"},
    }};
};


class QuestCondition {
public:
    virtual ~QuestCondition() = default;
    std::string EventId, QuestId;

    virtual void Initialize(const std::string& eventId, const std::string& questId, const std::string& playerId);
    virtual void FirstInitialize(const std::string& eventId, const std::string& questId,
                                 const std::string& playerId) = 0;
    virtual std::int32_t GetCurrentProgress() const = 0;
    virtual std::int32_t GetRequiredProgress() const = 0;
    virtual bool IsCompleted() const { return GetCurrentProgress() >= GetRequiredProgress(); }
    virtual void ResetProgress() = 0;
    virtual void SetConditionDone() = 0;

protected:
    static std::string Key(const std::string& eventId, const std::string& questId, const char* what,
                           const std::string& playerId) {
        return "Zo_" + eventId + "_" + questId + "_" + what + "_" + playerId;
    }
};

// A counter of the games tracker measured from a persisted baseline.
class CountedQuestCondition : public QuestCondition {
public:
    CountedQuestCondition(platform::KeyValueStore& store, const GamesPlayedTracker& games, const char* baselineName)
        : store_(store), games_(games), baselineName_(baselineName) {}
    std::int32_t requiredAmount = 1;

    void Initialize(const std::string& eventId, const std::string& questId, const std::string& playerId) override;
    void FirstInitialize(const std::string& eventId, const std::string& questId, const std::string& playerId) override;
    std::int32_t GetCurrentProgress() const override;
    std::int32_t GetRequiredProgress() const override { return requiredAmount; }
    void ResetProgress() override;
    void SetConditionDone() override;

protected:
    virtual std::int64_t Total() const = 0;
    platform::KeyValueStore& store_;
    const GamesPlayedTracker& games_;

private:
    const char* baselineName_;
    PersistedFlag firstInitialized_;
    PersistedCount baseline_;
};

class GamePlayedQuestCondition final : public CountedQuestCondition {
public:
    GamePlayedQuestCondition(platform::KeyValueStore& store, const GamesPlayedTracker& games)
        : CountedQuestCondition(store, games, "StartGameAmount") {}
    GamePlayedQuestType gamePlayedQuestType = GamePlayedQuestType::All;

private:
    std::int64_t Total() const override;
};

class GameWonQuestCondition final : public CountedQuestCondition {
public:
    GameWonQuestCondition(platform::KeyValueStore& store, const GamesPlayedTracker& games)
        : CountedQuestCondition(store, games, "InitialAmount") {}

private:
    std::int64_t Total() const override { return games_.Get(GamesPlayedTracker::GamesWon_BRML); }
};

// Completed once every listed condition is; the conditions belong to other quests, which
// initialise them.
class AllConditionMatchQuestCondition final : public QuestCondition {
public:
    explicit AllConditionMatchQuestCondition(platform::KeyValueStore& store) : store_(store) {}
    std::vector<QuestCondition*> RequiredConditions;

    void FirstInitialize(const std::string& eventId, const std::string& questId, const std::string& playerId) override;
    std::int32_t GetCurrentProgress() const override;
    std::int32_t GetRequiredProgress() const override { return static_cast<std::int32_t>(RequiredConditions.size()); }
    void ResetProgress() override;
    void SetConditionDone() override;

private:
    platform::KeyValueStore& store_;
    PersistedFlag firstInitialized_;
};

}  // namespace scrivora
