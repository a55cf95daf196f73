// Opens a poll's dialogue once at the first main menu and reports the answer once.
#include "cosmetics/polls/PollManager.h"

#include "app/dialogs/BoxManager.h"
#include "app/scenes/SceneAction.h"
#include "core/log/LogHelper.h"
#include "core/persistence/PersistentSettings.h"

namespace scrivora {

// Takes a poll from the first main menu to the reported answer, with its state in three preference
// keys built from the prefix. OnStarted sends an answer left unsent by an earlier run, then
// subscribes to menu entry if the dialogue has not been shown. The menu callback captures this
// manager, so the subscription is dropped here before the manager goes.
void PollManager::OnDestroyed() {
    if (menuSubscription_ && services_.scenes != nullptr) services_.scenes->OnEnterMenu.Unsubscribe(*menuSubscription_);
    menuSubscription_.reset();
}

void PollManager::OnStarted() {
    started_ = true;
    // StoredIndex is read directly, and -1 means no answer was stored.
    if (CollectingPollData && !HasSentPollData() && StoredIndex() >= 0) SendPoll();
    if (!CurrentPollShown() && services_.scenes != nullptr)
        menuSubscription_ = services_.scenes->OnEnterMenu.Subscribe([this] { ShowPollDialogueInMainMenu(); });
}

int PollManager::StoredIndex() const { return PersistentInt(preferences_, CurrentPollKey(), -1).Value(); }

bool PollManager::TryGetCurrentPoll(int& index) const {
    // Before the start the index is -1 whatever is stored, so callers see no answer.
    index = started_ ? StoredIndex() : -1;
    return index >= 0 && index < static_cast<int>(PollDesignEventIds.size());
}

std::optional<int> PollManager::TryGetCurrentPoll() const {
    int index = -1;
    return TryGetCurrentPoll(index) ? std::optional<int>(index) : std::nullopt;
}

void PollManager::SetCurrentPoll(int index) { PersistentInt(preferences_, CurrentPollKey(), -1).SetValue(index); }

bool PollManager::HasSentPollData() const { return PersistentBool(preferences_, HasSentPollDataKey()).Value(); }

bool PollManager::CurrentPollShown() const { return PersistentBool(preferences_, CurrentPollShownKey()).Value(); }

void PollManager::SendPoll() {
    const int index = StoredIndex();
    // An index can outlive its answer list, for example 3 stored with three ids, and is then
    // ignored.
    if (index < 0 || index >= static_cast<int>(PollDesignEventIds.size())) return;
    const std::string& id = PollDesignEventIds[static_cast<std::size_t>(index)];
    if (id.empty()) {
        LogHelper::Error("PollDesignEventIds for poll " + std::to_string(index) +
                         " is not set! Please set it in the inspector.");
        // The poll is not marked as sent here, so a later start can try again.
        return;
    }
    // With prefix "DefaultPoll" and id "Yes" the event is "DefaultPoll:Yes". HasSentPollData is
    // not tested here; OnStarted does that before calling.
    SendDesignEvent(services_.design, PollEventPrefix + ":" + id);
    PersistentBool(preferences_, HasSentPollDataKey()).SetValue(true);
}

void PollManager::ShowPollDialogueInMainMenu() {
    // The subscription outlives the first showing, so this test is what silences later menu
    // entries.
    if (CurrentPollShown() || services_.boxes == nullptr) return;
    services_.boxes->ShowPollNotificationDialogue();
    PersistentBool(preferences_, CurrentPollShownKey()).SetValue(true);
}

}  // namespace scrivora
