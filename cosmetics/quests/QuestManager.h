#pragma once
// This client's quest events: initialised once login and the post-login fetches are done,
// re-checked after every match, and shown on the main menu's event button (lit while
// there is news the player has not opened) and in the event card.
//
//   QuestManager& quests = *object->AddComponent<QuestManager>(services);
//   QuestData::Load(text, quests.Content(), ...);   // events and the special quest
//   endingHooks.checkQuestsProgress = [&] { quests.CheckQuestsProgress(); };
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/RequiredHook.h"
#include "cosmetics/quests/Quests.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/TimedStep.h"

namespace scrivora {

class EventCardInfoBox;

struct QuestManagerHooks {
    RequiredHook<bool()> dataInitDone{"QuestManagerHooks", "dataInitDone"};  // NetworkInit.DataInitDone
    RequiredHook<bool()> loggedIn{"QuestManagerHooks", "loggedIn"};          // NetworkInit.Initialized
    // PlayfabTitleUserId; empty text: no identity record.
    RequiredHook<std::string()> playerId{"QuestManagerHooks", "playerId"};
    RequiredHook<bool()> menuUnlocked{"QuestManagerHooks", "menuUnlocked"};  // MainMenu.RequirementsMetToUnlock
    // Optional: the event button of the current menu scene (the highlight, new icon set and
    // shaker, and whether it is usable); empty while no menu scene linked one.
    OptionalHook<void(bool highlight, bool interactable)> configureEventButton;
    // The click of the event button that opens the event card.
    RequiredHook<void()> clickSound{"QuestManagerHooks", "clickSound"};
    // BoxManager.InstantiateEventCardInfoBox
    RequiredHook<EventCardInfoBox*()> instantiateEventCard{"QuestManagerHooks", "instantiateEventCard"};
};

// The configured content: events in order, the special quest, the skins of its trigger.
struct QuestContent {
    std::vector<std::unique_ptr<QuestEvent>> questEvents;
    std::unique_ptr<SpecialQuest> TemporarySpecialQuest;
    std::vector<std::string> LNYSkinIds;
};

class QuestManager final : public platform::Component {
public:
    QuestManager(QuestServices& services, QuestManagerHooks hooks);
    // The hooks it was built with, for the composed client's census.
    const QuestManagerHooks& WiringHooks() const { return hooks_; }

    QuestContent& Content() { return content_; }
    const QuestContent& Content() const { return content_; }

    void InitializeQuests();
    void CheckQuestsProgress();
    void ShowEventInfoBox();
    void ConfigureEventButtonIcon(bool highlight);
    // A menu scene linked its event button: configure it for the news state.
    void LinkSerializedFieldsOnSceneChange(std::function<void(bool, bool)> configureEventButton);

    bool NoQuestEventActive() const { return noQuestEventActive_; }
    bool UserHasSeenQuestUpdates() const;
    bool Initialised() const { return initialised_; }

protected:
    void OnStarted() override;

private:
    platform::TimedStep StartUp();
    QuestServices& services_;
    QuestManagerHooks hooks_;
    QuestContent content_;
    bool noQuestEventActive_ = false;
    bool initialised_ = false;
};

}  // namespace scrivora
