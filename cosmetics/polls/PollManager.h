#pragma once
// A poll: its dialogue opens once, the first time the player reaches the main menu, and
// the chosen answer is reported once as the analytics design event prefix + ":" + the
// answer's event id. Nothing else is sent and no result is shown. The prefix names the
// poll and its three preference keys, so a new prefix starts a fresh poll. The analytics
// layer drops events while data collection is off; the poll counts as sent anyway. The
// keys live in the client's preference store. Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/dialogs/DialogServices.h"
#include "app/scenes/CallbackList.h"
#include "core/DesignEvents.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/KeyValueStore.h"

namespace scrivora {

class BoxManager;
class SceneAction;

struct PollManagerServices {
    BoxManager* boxes = nullptr;
    SceneAction* scenes = nullptr;
    DesignEvents* design = nullptr;
};

class PollManager final : public platform::Component, public PollService {
public:
    PollManager(platform::KeyValueStore& preferences, PollManagerServices services)
        : preferences_(preferences), services_(std::move(services)) {}
    ~PollManager() override = default;

    std::string PollEventPrefix = "DefaultPoll";
    std::vector<std::string> PollDesignEventIds;
    bool CollectingPollData = false;

    std::string CurrentPollKey() const { return "Zo_CurrentPoll_" + PollEventPrefix; }
    std::string CurrentPollShownKey() const { return "Zo_CurrentPollShown_" + PollEventPrefix; }
    std::string HasSentPollDataKey() const { return "Zo_HasSentPollData_" + PollEventPrefix; }

    // The stored answer (-1 before the manager started); true when it names an event id.
    bool TryGetCurrentPoll(int& index) const;
    std::optional<int> TryGetCurrentPoll() const override;
    void SetCurrentPoll(int index) override;
    void SendPoll() override;
    bool HasSentPollData() const override;
    bool CurrentPollShown() const;
    void ShowPollDialogueInMainMenu();

protected:
    void OnStarted() override;
    // Leaves the announcer, which outlives the scene.
    void OnDestroyed() override;

private:
    int StoredIndex() const;

    platform::KeyValueStore& preferences_;
    PollManagerServices services_;
    bool started_ = false;
    std::optional<CallbackList::Id> menuSubscription_;
};

}  // namespace scrivora
