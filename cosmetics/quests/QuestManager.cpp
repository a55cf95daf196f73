// This client's quest events: started after login, re-checked after every match, shown on the event
// card.
#include "cosmetics/quests/QuestManager.h"

#include "app/dialogs/EventCardInfoBox.h"
#include "core/log/LogHelper.h"
#include "cosmetics/quests/RewardHandler.h"
#include "platform/runtime/StepAwaitables.h"

namespace scrivora {
namespace {

// A quest as a row of the event card shows it.
class CardQuest final : public DialogQuest {
public:
    // Keeps a reference, not a copy, so the row shows progress as it is when asked. The quest must
    // outlive the row.
    explicit CardQuest(const Quest& quest) : quest_(quest) {}
    std::string Id() const override { return quest_.QuestId; }
    int GetCurrentProgress() const override { return quest_.GetCurrentProgress(); }
    int GetRequiredProgress() const override { return quest_.GetRequiredProgress(); }
    bool IsCompleted() const override { return quest_.IsCompleted(); }
    // Looks at the condition alone, whereas IsCompleted asks the quest as a whole. A quest without
    // a condition counts as not met.
    bool ConditionCompleted() const override { return quest_.Condition && quest_.Condition->IsCompleted(); }
    std::string GetLocalizedTitle() const override { return quest_.GetLocalizedTitle(); }
    std::string GetLocalizedDescription() const override { return quest_.GetLocalizedDescription(); }
    std::string GetFormattedLocalizedRewardText() const override {
        // A row has room for one reward text, so only the first reward in the list is shown.
        return quest_.Rewards.empty() ? std::string() : quest_.Rewards.front()->GetFormattedLocalizedRewardText();
    }
    std::shared_ptr<const platform::Sprite> RewardIcon() const override { return nullptr; }

private:
    const Quest& quest_;
};

}  // namespace

// The services are kept by reference and must outlive the manager; the hooks become its own.
QuestManager::QuestManager(QuestServices& services, QuestManagerHooks hooks)
    : services_(services), hooks_(std::move(hooks)) {}

// Without a preference store the answer is false, which the callers turn into a lit button.
bool QuestManager::UserHasSeenQuestUpdates() const {
    return services_.preferences != nullptr && QuestFlags::UserHasSeenQuestUpdates(*services_.preferences);
}

void QuestManager::OnStarted() { StartStep(StartUp()); }

// The button stays unlit until the login data is there. InitializeQuests must run before the
// second configure call, because it sets both the seen flag and noQuestEventActive_, which decide
// how the button looks and whether it can be used.
platform::TimedStep QuestManager::StartUp() {
    ConfigureEventButtonIcon(false);
    co_await platform::WaitUntil([this] { return hooks_.dataInitDone && hooks_.dataInitDone(); });
    InitializeQuests();
    ConfigureEventButtonIcon(!UserHasSeenQuestUpdates());
}

// The player id is read here, after the wait in StartUp, because it becomes part of the reward
// keys.
void QuestManager::InitializeQuests() {
    const std::string pid = hooks_.playerId ? hooks_.playerId() : std::string();
    int active = 0;
    bool anyFirst = false;
    for (auto& event : content_.questEvents) {
        if (event->IsExpired()) continue;
        // The |= calls Initialize for each running event even once anyFirst is true; a
        // short-circuiting || would leave later events uninitialised.
        anyFirst |= event->Initialize(pid);
        event->CheckQuestsProgress();
        ++active;
    }
    if (content_.TemporarySpecialQuest) content_.TemporarySpecialQuest->Initialize(pid);
    if (services_.preferences != nullptr) {
        if (active == 0) {
            // Marking the news as seen keeps the button unlit when there is nothing to show.
            // Nothing sets this member back to false. If events run but none is new, neither
            // branch applies and the stored flag keeps its value.
            noQuestEventActive_ = true;
            QuestFlags::SetUserHasSeenQuestUpdates(*services_.preferences, true);
        } else if (anyFirst) {
            QuestFlags::SetUserHasSeenQuestUpdates(*services_.preferences, false);  // a new event lights it up
        }
    }
    initialised_ = true;
}

// Expired events are skipped, and so is an event that CheckIfInitialized does not confirm for the
// current login state and player.
void QuestManager::CheckQuestsProgress() {
    const bool loggedIn = hooks_.loggedIn && hooks_.loggedIn();
    const std::string pid = hooks_.playerId ? hooks_.playerId() : std::string();
    for (auto& event : content_.questEvents)
        if (!event->IsExpired() && event->CheckIfInitialized(loggedIn, pid)) event->CheckQuestsProgress();
}

void QuestManager::ConfigureEventButtonIcon(bool highlight) {
    const bool interactable = hooks_.menuUnlocked && hooks_.menuUnlocked() && !noQuestEventActive_;
    if (hooks_.configureEventButton) hooks_.configureEventButton(highlight, interactable);
}

// Replaces the previous scene's callback and calls the new one at once, because the new button has
// not been told the current state.
void QuestManager::LinkSerializedFieldsOnSceneChange(std::function<void(bool, bool)> configureEventButton) {
    hooks_.configureEventButton = std::move(configureEventButton);
    ConfigureEventButtonIcon(!UserHasSeenQuestUpdates());
}

void QuestManager::ShowEventInfoBox() {
    if (noQuestEventActive_) return;
    if (hooks_.clickSound) hooks_.clickSound();
    EventCardInfoBox* card = hooks_.instantiateEventCard ? hooks_.instantiateEventCard() : nullptr;
    auto end = std::chrono::system_clock::now();
    // Shows only the first event that has not expired, since the loop ends after it. If all have
    // expired since the start, `end` stays at the current time.
    for (auto& event : content_.questEvents) {
        if (event->IsExpired()) continue;
        for (std::size_t i = 0; i < event->Quests.size(); ++i) {
            if (card == nullptr || i >= card->questBlocks.size()) {
                LogHelper::Error("[QuestManager] Not enough quest blocks in the info box to display all quests!");
                break;
            }
            card->questBlocks[i]->InitializeQuest(std::make_shared<CardQuest>(*event->Quests[i]));
        }
        // The event's end on the local clock, as a point in time of the system clock.
        const std::int64_t nowTicks = services_.localNowTicks ? services_.localNowTicks() : 0;
        // Both tick counts are local, so the zone offset cancels out and only the remaining time
        // is added. Ten ticks make a microsecond: a difference of 36,000,000,000 ticks gives
        // 3,600,000,000 microseconds, one hour from now.
        end += std::chrono::microseconds((event->EndTime - nowTicks) / 10);
        break;
    }
    // Storing the flag keeps the button unlit in the next menu scene and after a restart, until a
    // new event clears it.
    if (services_.preferences != nullptr) QuestFlags::SetUserHasSeenQuestUpdates(*services_.preferences, true);
    ConfigureEventButtonIcon(false);
    if (card != nullptr) card->Show(end);
}

}  // namespace scrivora
