// Tests quests, conditions and rewards against fake services for badges, inventory and unlocks.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "catalogue/CharacterObject.h"
#include "cosmetics/quests/QuestData.h"
#include "cosmetics/quests/QuestManager.h"
#include "cosmetics/quests/RewardHandler.h"
#include "platform/runtime/ManualClock.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepAwaitables.h"
#include "testsupport/core/SharedInterfaceFakes.h"

namespace scrivora {
namespace {

// Runs the quest, reward and queue classes on a rig of fake services, a memory store and a local
// time that tests set by hand. A typical test builds an event, adds quests that count finished
// chain games, initialises it for a player, raises the game counter and checks the progress.
// Grants then show up in the rig's recorded lists and in the handler's queue. Further tests cover
// the manager's event button, the showing of boxes, the special quest, and the loading of quest
// data and times.
constexpr std::int64_t kDay = 86400 * kTicksPerSecond;

// The services a quest reaches, as fakes: the badge picker's cache, the badge service
// (answers as `badgeAnswer` says, and never while logged out), the inventory and the
// backend's unlock report.
struct QuestRig {
    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    // Built with the clock above, so advancing that clock moves the runtime's time. Members are
    // constructed in the order they are declared, so the clock has to come first.
    platform::Runtime runtime{platform::RuntimeConfig{}, clock};
    platform::MemoryKeyValueStore store;
    GamesPlayedTracker games{store};
    // Noon on 15 February lies within the window that Event sets, so events are active unless a
    // test changes this value. It is separate from the manual clock, which does not move it.
    std::int64_t now = *QuestData::ParseLocalTime("2026-02-15T12:00:00");
    bool loggedIn = true;
    bool badgeCacheReady = true;
    bool badgeAnswer = true;
    std::set<BadgeType> badges;
    std::set<const CharacterObject*> owned;
    std::vector<BadgeType> badgeRequests;
    std::vector<std::vector<std::string>> unlockReports, tracked;
    std::vector<std::string> designEvents;
    testsupport::RecordingDesignEvents designSink{designEvents};
    std::string pid = "PLAYER1";

    RewardServices rewards;
    // Quests, events and special quests keep a reference to this struct, so the rig has to outlive
    // them. The tests declare the rig first for that reason.
    QuestServices quests;
    RewardHandler* handler = nullptr;
    CharacterObject base, skin;

    QuestRig() {
        rewards.preferences = &store;
        // The hooks capture the rig itself and read its fields when called, so a test can log in
        // halfway and the next call sees it. A copied or moved rig would leave them pointing at
        // the old object.
        rewards.loggedIn = [this] { return loggedIn; };
        rewards.addBadgeToCache = [this](BadgeType b) { badges.insert(b); };
        rewards.badgeCacheReady = [this] { return badgeCacheReady; };
        rewards.badgeCached = [this](BadgeType b) { return badges.count(b) != 0; };
        rewards.requestBadge = [this](BadgeType b, const std::string&, std::function<void(bool)> done) {
            // Records the request and answers within the same call, so tests can check the
            // registration straight after a grant without running a frame.
            badgeRequests.push_back(b);
            done(badgeAnswer);
        };
        rewards.addCharacter = [this](const CharacterObject* c) { owned.insert(c); };
        rewards.isCharOwned = [this](const CharacterObject* c) { return owned.count(c) != 0; };
        rewards.reportUnlockedChars = [this](const std::vector<std::string>& ids, std::function<void(bool)> done) {
            // Recorded before the answer is given, so refused reports are counted as well as
            // accepted ones.
            unlockReports.push_back(ids);
            done(loggedIn);  // the backend refuses a report without a session
        };
        rewards.trackRegisteredChars = [this](const std::vector<std::string>& ids) { tracked.push_back(ids); };
        quests.preferences = &store;
        quests.localNowTicks = [this] { return now; };
        quests.design = &designSink;
        // The handler is a component and needs a scene object in the runtime, which is what lets
        // its showing step run over frames.
        handler = platform::SceneObject::Create(runtime, "rewards")->AddComponent<RewardHandler>();
        quests.rewardHandler = handler;
        base.PlayfabCatalogID = "base-id";
        base.Name = "Zoey";
        skin.PlayfabCatalogID = "skin-id";
        skin.Name = "Zoey";
        skin.SkinName = "Lantern";
        skin.ObjectType = CharacterObject::Type::Skin;
    }

    // Builds an event without quests, active from 10 February to the last second of 3 March. Tests
    // add the quests before calling Initialize, because that call reaches only the quests present
    // at the time.
    std::unique_ptr<QuestEvent> Event(const std::string& id) {
        auto event = std::make_unique<QuestEvent>(quests);
        event->EventId = id;
        event->StartTime = *QuestData::ParseLocalTime("2026-02-10T00:00:00");
        event->EndTime = *QuestData::ParseLocalTime("2026-03-03T23:59:59");
        return event;
    }
    // Makes a quest that is met after `required` finished chain games counted from its first
    // initialisation. With 0 it is met at once, which tests use to complete a quest inside
    // Initialize.
    std::unique_ptr<Quest> ChainQuest(const std::string& id, int required) {
        auto quest = std::make_unique<Quest>(quests);
        quest->QuestId = id;
        auto condition = std::make_unique<GamePlayedQuestCondition>(store, games);
        condition->gamePlayedQuestType = GamePlayedQuestType::Whisper;
        condition->requiredAmount = required;
        quest->Condition = std::move(condition);
        return quest;
    }
    std::unique_ptr<BadgeReward> Badge(const std::string& id, BadgeType type) {
        auto reward = std::make_unique<BadgeReward>(rewards);
        reward->RewardId = id;
        reward->rewardNameLocKey = id;
        reward->rewardBadge = type;
        return reward;
    }
    std::unique_ptr<CharacterReward> Character(const std::string& id, const CharacterObject* c, bool withBase) {
        auto reward = std::make_unique<CharacterReward>(rewards);
        reward->RewardId = id;
        reward->rewardNameLocKey = "Char." + id;
        reward->RewardChar = c;
        // Only the skin gets a base character, so `withBase` matters for the skin alone.
        reward->BaseChar = c == &skin ? &base : nullptr;
        reward->GrantBaseCharacterAsWell = withBase;
        return reward;
    }
    void PlayChain(int games_) {
        for (int i = 0; i < games_; ++i) games.AddOne(GamesPlayedTracker::GamesFinished_Chain);
    }
    bool Seen() const { return QuestFlags::UserHasSeenQuestUpdates(store); }
};

// Progress is the counter less its value at the first initialisation, kept between 0 and the goal.
// That starting value is 12 here: a counter of 13 gives 1, 3 would give -9 and reads 0, and 500
// would give 488 and reads 5.
TEST(Quests, ProgressCountsFromTheFirstInitialisationAndStaysWithinTheGoal) {
    QuestRig rig;
    rig.PlayChain(12);  // before the event: never counts
    auto event = rig.Event("LNY");
    event->Quests.push_back(rig.ChainQuest("Whisper", 5));
    event->Quests[0]->Rewards.push_back(rig.Badge("SpringBadge", BadgeType::Event_2026_SpringFestival));
    Quest& quest = *event->Quests[0];
    EXPECT_TRUE(event->Initialize(rig.pid));
    EXPECT_FALSE(event->Initialize(rig.pid));  // the first initialisation happens once
    EXPECT_EQ(quest.GetCurrentProgress(), 0);
    EXPECT_EQ(quest.GetRequiredProgress(), 5);
    rig.PlayChain(1);
    EXPECT_EQ(quest.GetCurrentProgress(), 1);
    rig.games.Set(GamesPlayedTracker::GamesFinished_Chain, 3);  // restored from an older copy
    EXPECT_EQ(quest.GetCurrentProgress(), 0);
    rig.games.Set(GamesPlayedTracker::GamesFinished_Chain, 500);
    EXPECT_EQ(quest.GetCurrentProgress(), 5);

    // Set to seen beforehand, because an unset flag also reads as unseen and the later check would
    // pass without the quest having cleared it.
    QuestFlags::SetUserHasSeenQuestUpdates(rig.store, true);
    event->CheckQuestsProgress();
    EXPECT_TRUE(quest.IsCompleted());
    EXPECT_TRUE(rig.badges.count(BadgeType::Event_2026_SpringFestival));
    EXPECT_EQ(rig.badgeRequests, std::vector<BadgeType>{BadgeType::Event_2026_SpringFestival});
    // Asserted rather than expected, since the next line indexes the queue and must not run when
    // it is empty.
    ASSERT_EQ(rig.handler->Tasks().size(), 1u);
    EXPECT_EQ(rig.handler->Tasks()[0].rewardType, RewardType::Quest);
    EXPECT_FALSE(rig.Seen()) << "a completed quest lights the event button up";
    // Completed and registered: later checks grant nothing again.
    event->CheckQuestsProgress();
    EXPECT_EQ(rig.badgeRequests.size(), 1u);
    EXPECT_EQ(rig.handler->Tasks().size(), 1u);
}

TEST(Quests, AnOwnedRewardCompletesTheQuestWithoutABoxUnlessItMustBeEarned) {
    for (const bool skip : {false, true}) {
        SCOPED_TRACE(skip ? "SkipCheckRewardForProgress" : "owned reward counts");
        QuestRig rig;
        // Owned before the event starts, so the check at the end of the quest's Initialize already
        // finds it.
        rig.owned.insert(&rig.base);
        auto event = rig.Event("LNY");
        event->Quests.push_back(rig.ChainQuest("Stage", 5));
        event->Quests[0]->SkipCheckRewardForProgress = skip;
        event->Quests[0]->Rewards.push_back(rig.Character("Zoey", &rig.base, false));
        event->Initialize(rig.pid);
        const Quest& quest = *event->Quests[0];
        EXPECT_EQ(quest.IsCompleted(), !skip);
        // No game was played. Completing through an owned reward lifts the progress to the full 5,
        // while the quest that must be earned stays at 0.
        EXPECT_EQ(quest.GetCurrentProgress(), skip ? 0 : 5);
        EXPECT_TRUE(rig.handler->Tasks().empty());
        // The owned-reward path returns without calling Grant, so nothing is reported to the
        // backend either.
        EXPECT_TRUE(rig.unlockReports.empty());
    }
    // A badge while the picker's cache is not ready never counts as owned.
    QuestRig rig;
    rig.badges.insert(BadgeType::Launch_Party);
    rig.badgeCacheReady = false;
    auto event = rig.Event("LNY");
    event->Quests.push_back(rig.ChainQuest("Whisper", 5));
    event->Quests[0]->Rewards.push_back(rig.Badge("B", BadgeType::Launch_Party));
    event->Initialize(rig.pid);
    EXPECT_FALSE(event->Quests[0]->IsCompleted());
}

// With no conditions listed none is left unmet, so the first check takes the ordinary completion
// path. There are no rewards and therefore no box, yet that path still marks the quest updates as
// unseen.
TEST(Quests, AnEmptyAllConditionsQuestCompletesAtOnceWithoutABox) {
    QuestRig rig;
    QuestFlags::SetUserHasSeenQuestUpdates(rig.store, true);
    auto event = rig.Event("LNY");
    auto quest = std::make_unique<Quest>(rig.quests);
    quest->QuestId = "All";
    quest->Condition = std::make_unique<AllConditionMatchQuestCondition>(rig.store);
    event->Quests.push_back(std::move(quest));
    event->Initialize(rig.pid);
    EXPECT_TRUE(event->Quests[0]->IsCompleted());
    EXPECT_TRUE(rig.handler->Tasks().empty());
    EXPECT_FALSE(rig.Seen());
}

// The third quest counts how many of the first two conditions are met. After one game A has 1 of 1
// and B has 1 of 2, so the count is 1 of 2; the second game meets B and completes all three.
TEST(Quests, AllConditionsCountTheOtherQuestsDone) {
    QuestRig rig;
    auto event = rig.Event("LNY");
    event->Quests.push_back(rig.ChainQuest("A", 1));
    event->Quests.push_back(rig.ChainQuest("B", 2));
    auto all = std::make_unique<AllConditionMatchQuestCondition>(rig.store);
    // These are plain pointers to conditions owned by the first two quests. They stay valid when
    // the quest vector grows, because only the owning pointers move, but replacing a quest's
    // condition would leave them dangling.
    all->RequiredConditions = {event->Quests[0]->Condition.get(), event->Quests[1]->Condition.get()};
    auto quest = std::make_unique<Quest>(rig.quests);
    quest->QuestId = "All";
    quest->Condition = std::move(all);
    event->Quests.push_back(std::move(quest));
    event->Initialize(rig.pid);
    rig.PlayChain(1);
    // No progress check has run since the game was played, so the count comes from the conditions
    // themselves and not from the quests' completed flags.
    EXPECT_EQ(event->Quests[2]->GetCurrentProgress(), 1);
    EXPECT_EQ(event->Quests[2]->GetRequiredProgress(), 2);
    rig.PlayChain(1);
    event->CheckQuestsProgress();
    EXPECT_TRUE(event->Quests[2]->IsCompleted());
}

// Both accounts share one store and one game counter, and only the player id in the keys separates
// them. Ann starts at 0 and Bob at 3, so after the fourth game they stand at 4 - 0 = 4 and 4 - 3 =
// 1.
TEST(Quests, TwoAccountsOnOneDeviceKeepTheirOwnProgress) {
    QuestRig rig;
    auto first = rig.Event("LNY");
    first->Quests.push_back(rig.ChainQuest("Whisper", 5));
    first->Initialize("ANN");
    rig.PlayChain(3);
    auto second = rig.Event("LNY");
    second->Quests.push_back(rig.ChainQuest("Whisper", 5));
    second->Initialize("BOB");  // bob's baseline is taken now
    rig.PlayChain(1);
    EXPECT_EQ(first->Quests[0]->GetCurrentProgress(), 4);
    EXPECT_EQ(second->Quests[0]->GetCurrentProgress(), 1);
    // The exact spelling is checked because stored state is found again by its key. A changed key
    // would make players lose their progress and start from a new baseline.
    EXPECT_TRUE(rig.store.HasKey("Zo_LNY_Whisper_StartGameAmount_ANN"));
    EXPECT_TRUE(rig.store.HasKey("Zo_LNY_Whisper_StartGameAmount_BOB"));
    EXPECT_TRUE(rig.store.HasKey("Zo_Quest_LNY_Whisper_Initialized_BOB"));
    EXPECT_TRUE(rig.store.HasKey("Zo_QuestEvent_LNY_Initialized_ANN"));
}

TEST(QuestManager, EventsAreActiveAtBothBoundsAndNoneActiveLeavesTheButtonInactive) {
    struct Case {
        const char* now;
        bool active;
    };
    // Takes the two bounds themselves and the second just outside each one, where an exclusive
    // comparison or a shifted bound would show.
    for (const Case c : {Case{"2026-02-10T00:00:00", true}, Case{"2026-03-03T23:59:59", true},
                         Case{"2026-02-09T23:59:59", false}, Case{"2026-03-04T00:00:00", false}}) {
        SCOPED_TRACE(c.now);
        // A fresh rig for each case gives it an empty store, so a seen flag from one case cannot
        // affect the next.
        QuestRig rig;
        rig.now = *QuestData::ParseLocalTime(c.now);
        bool highlight = false, interactable = false;
        QuestManagerHooks hooks;
        // Every precondition answers yes, which leaves the date as the only thing that differs
        // between the cases.
        hooks.dataInitDone = [] { return true; };
        hooks.loggedIn = [] { return true; };
        hooks.playerId = [&] { return rig.pid; };
        hooks.menuUnlocked = [] { return true; };
        hooks.configureEventButton = [&](bool h, bool i) {
            highlight = h;
            interactable = i;
        };
        auto* manager =
            platform::SceneObject::Create(rig.runtime, "quests")->AddComponent<QuestManager>(rig.quests, hooks);
        // The event is added before the first frame runs, so the manager's start-up finds it in
        // its content.
        manager->Content().questEvents.push_back(rig.Event("LNY"));
        manager->Content().questEvents[0]->Quests.push_back(rig.ChainQuest("Whisper", 5));
        rig.runtime.RunFrame();
        rig.runtime.RunFrame();
        ASSERT_TRUE(manager->Initialised());
        EXPECT_EQ(manager->NoQuestEventActive(), !c.active);
        EXPECT_EQ(interactable, c.active);
        // A new event lights the button up; no event leaves the news marked seen.
        EXPECT_EQ(highlight, c.active);
        EXPECT_EQ(rig.Seen(), !c.active);
        if (c.active) {
            manager->ShowEventInfoBox();  // no card template here: logged, and marked seen
            EXPECT_TRUE(rig.Seen());
            EXPECT_FALSE(highlight);
        }
    }
}

// Follows two rewards through completion without a login and registration after it. Unlocking is
// local and happens at once; registration needs the session and is retried by later checks of the
// completed quest.
TEST(Rewards, GrantedWhileLoggedOutUnlocksAtOnceAndRegistersAtTheNextCheckAfterLogin) {
    QuestRig rig;
    rig.loggedIn = false;
    rig.PlayChain(0);
    auto event = rig.Event("LNY");
    event->Quests.push_back(rig.ChainQuest("Whisper", 1));
    event->Quests[0]->Rewards.push_back(rig.Badge("SpringBadge", BadgeType::Event_2026_SpringFestival));
    event->Quests[0]->Rewards.push_back(rig.Character("Zoey", &rig.base, false));
    event->Initialize(rig.pid);
    rig.PlayChain(1);
    // Completes the quest while logged out. The badge request is held back, whereas the character
    // report is sent and refused, which is why two unlock reports are counted at the end.
    event->CheckQuestsProgress();
    EXPECT_TRUE(rig.badges.count(BadgeType::Event_2026_SpringFestival));
    EXPECT_TRUE(rig.owned.count(&rig.base));
    EXPECT_TRUE(rig.badgeRequests.empty()) << "no badge request without a login";
    EXPECT_FALSE(event->Quests[0]->Rewards[0]->IsRegisteredOnServer());
    EXPECT_FALSE(event->Quests[0]->Rewards[1]->IsRegisteredOnServer());

    rig.loggedIn = true;
    // The quest is already complete, so this check only goes through the rewards that are not
    // registered and grants them again.
    event->CheckQuestsProgress();
    EXPECT_EQ(rig.badgeRequests.size(), 1u);
    EXPECT_TRUE(event->Quests[0]->Rewards[0]->IsRegisteredOnServer());
    EXPECT_TRUE(event->Quests[0]->Rewards[1]->IsRegisteredOnServer());
    // Holds one entry although two reports were made, because the refused report is not tracked.
    EXPECT_EQ(rig.tracked, (std::vector<std::vector<std::string>>{{"base-id"}}));
    // Both rewards are registered by now, so this check makes no further requests and the counts
    // below stay as they were.
    event->CheckQuestsProgress();
    EXPECT_EQ(rig.badgeRequests.size(), 1u);
    EXPECT_EQ(rig.unlockReports.size(), 2u);  // the refused one and the accepted one
    // One box per reward, from the completion (the retries queue none).
    EXPECT_EQ(rig.handler->Tasks().size(), 2u);
}

// The quest requires 0 games, so Initialize alone completes it and grants the skin.
TEST(Rewards, ASkinWithItsBaseIsUnlockedAndRegisteredInOneRequest) {
    QuestRig rig;
    auto event = rig.Event("LNY");
    event->Quests.push_back(rig.ChainQuest("All", 0));
    event->Quests[0]->Rewards.push_back(rig.Character("Lantern", &rig.skin, true));
    event->Initialize(rig.pid);
    EXPECT_TRUE(rig.owned.count(&rig.skin));
    EXPECT_TRUE(rig.owned.count(&rig.base));
    // The single inner list holding both ids shows that one report was made; separate reports
    // would give two lists. The order matters to this comparison, skin first and base second.
    EXPECT_EQ(rig.unlockReports, (std::vector<std::vector<std::string>>{{"skin-id", "base-id"}}));
    EXPECT_TRUE(rig.store.HasKey("CharacterReward_LNY_All_Lantern_IsRegistered_PLAYER1"));
}

TEST(RewardHandler, EqualTextsQueueOnceAndASceneChangeDropsOnlyTheShownBox) {
    QuestRig rig;
    RewardHandler& handler = *rig.handler;
    // The second task differs from the first in description and type but has the same name, so it
    // is dropped and the queue holds A and B.
    handler.AddNewTask("Badge A", "d", "", RewardType::Quest, "t");
    handler.AddNewTask("Badge A", "other", "", RewardType::Event, "t");
    handler.AddNewTask("Badge B", "d", "", RewardType::Quest, "t");
    ASSERT_EQ(handler.Tasks().size(), 2u);

    std::vector<std::string> shown;
    auto* boxes = platform::SceneObject::Create(rig.runtime, "box")->AddComponent<platform::Component>();
    handler.showBox = [&](const RewardInfoTask& task) {
        shown.push_back(task.rewardName);
        // The box lasts three seconds, which keeps the handler's step waiting when the second
        // trigger arrives. The inner lambda captures nothing because it is a temporary, and
        // captured values would be gone when the step resumes.
        return boxes->StartStep([]() -> platform::TimedStep { co_await platform::WaitRealSeconds(3); }());
    };
    handler.TriggerTasks();
    handler.TriggerTasks();  // a second trigger while one runs is ignored
    // No frame has run yet, so this also shows that a trigger runs the step up to its first wait.
    EXPECT_EQ(shown, std::vector<std::string>{"Badge A"});
    handler.StopCurrentRunningCorrountine();  // the scene changes
    // Badge A left the queue before its box was shown, so only Badge B remains after the stop.
    EXPECT_EQ(handler.Tasks().size(), 1u);
    handler.TriggerTasks();  // the next menu entry
    EXPECT_EQ(shown, (std::vector<std::string>{"Badge A", "Badge B"}));
    // The limit of ten rounds turns a showing that never ends into a failed check instead of a
    // hanging test. Each round advances one second, so a three-second box fits well within it.
    for (int i = 0; i < 10 && handler.Showing(); ++i) {
        rig.clock->Advance(1.0);
        rig.runtime.RunFrame();
    }
    EXPECT_FALSE(handler.Showing());
    EXPECT_TRUE(handler.Tasks().empty());
}

// Covers both guards against a second grant: the completed flag within one object, and the same
// flag read back from the store by a new object.
TEST(SpecialQuest, TriggeredTwiceGrantsOnce) {
    QuestRig rig;
    SpecialQuest quest(rig.quests);
    quest.QuestId = "LNY2026Special";
    quest.StartTime = *QuestData::ParseLocalTime("2026-02-10T00:00:00");
    quest.EndTime = *QuestData::ParseLocalTime("2026-03-03T23:59:59");
    quest.Rewards.push_back(rig.Badge("SpecialBadge", BadgeType::Event_2026_SpringFestival));
    quest.TriggerComplete();  // not initialised in this run: nothing
    EXPECT_FALSE(quest.IsCompleted());
    quest.Initialize(rig.pid);
    quest.TriggerComplete();
    quest.TriggerComplete();
    EXPECT_TRUE(quest.IsCompleted());
    EXPECT_EQ(rig.badgeRequests.size(), 1u);
    EXPECT_EQ(rig.handler->Tasks().size(), 1u);
    // One entry after two triggers shows that the second stopped before sending the event.
    EXPECT_EQ(rig.designEvents, std::vector<std::string>{"SpecialQuest:Completed:LNY2026Special"});
    EXPECT_TRUE(rig.store.HasKey("BadgeReward_Special_LNY2026Special_SpecialBadge_IsRegistered_PLAYER1"));
    // In the next match end of another run: still once.
    SpecialQuest again(rig.quests);
    again.QuestId = quest.QuestId;
    again.StartTime = quest.StartTime;
    again.EndTime = quest.EndTime;
    again.Rewards.push_back(rig.Badge("SpecialBadge", BadgeType::Event_2026_SpringFestival));
    // Opens the same keys as the first object and finds the quest completed and the badge
    // registered, so neither this call nor the trigger below makes a request.
    again.Initialize(rig.pid);
    again.TriggerComplete();
    EXPECT_EQ(rig.badgeRequests.size(), 1u);
}

// Loads the quest file from the source tree first, so an edit there that breaks loading or changes
// the expected events fails here. The second half feeds in faulty data.
TEST(QuestData, TheShippedFileLoadsAndBadEntriesAreLeftOut) {
    QuestRig rig;
    std::ifstream in(SCRIVORA_SOURCE_DIR "/assets/quests/quests.json");
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    QuestDataServices services;
    services.quests = &rig.quests;
    services.rewards = &rig.rewards;
    services.games = &rig.games;
    services.findCharacter = [&](std::string_view id) -> const CharacterObject* {
        // Any id that is not empty resolves to the same character, so the file's rewards load
        // without a real catalogue.
        return id.empty() ? nullptr : &rig.base;
    };
    services.baseOf = [](const CharacterObject*) -> const CharacterObject* { return nullptr; };
    QuestContent content;
    ASSERT_TRUE(QuestData::Load(text, content, services));
    ASSERT_EQ(content.questEvents.size(), 2u);
    const QuestEvent& lny = *content.questEvents[0];
    EXPECT_EQ(lny.EventId, "LNY2026");
    ASSERT_EQ(lny.Quests.size(), 5u);
    const auto* all = dynamic_cast<const AllConditionMatchQuestCondition*>(lny.Quests[4]->Condition.get());
    ASSERT_NE(all, nullptr);
    // The fifth quest depends on the four others, so all four references have to be resolved by
    // the loader.
    EXPECT_EQ(all->RequiredConditions.size(), 4u);
    EXPECT_NE(content.TemporarySpecialQuest, nullptr);
    EXPECT_FALSE(content.LNYSkinIds.empty());

    QuestContent bad;
    // Text that is not complete JSON fails the whole load, unlike a faulty event in readable JSON,
    // which is left out by itself.
    EXPECT_FALSE(QuestData::Load("[1,2", bad, services));
    // The load succeeds although three events are dropped: E1 starts on 30 February, E2 has an
    // unknown condition kind and E3 names no usable badge. E4 stays, which also shows that a quest
    // may have no rewards.
    ASSERT_TRUE(QuestData::Load(R"({"events":[
        {"EventId":"E1","StartTime":"2026-02-30T00:00:00","EndTime":"2026-03-01T00:00:00"},
        {"EventId":"E2","StartTime":"2026-02-01T00:00:00","EndTime":"2026-03-01T00:00:00",
         "Quests":[{"QuestId":"Q","Condition":{"Kind":"Teleport"}}]},
        {"EventId":"E3","StartTime":"2026-02-01T00:00:00","EndTime":"2026-03-01T00:00:00",
         "Quests":[{"QuestId":"Q","Condition":{"Kind":"GameWon","Required":2},
                    "Rewards":[{"Kind":"Badge","RewardId":"R","Badge":"None"}]}]},
        {"EventId":"E4","StartTime":"2026-02-01T00:00:00","EndTime":"2026-03-01T00:00:00",
         "Quests":[{"QuestId":"Q","Condition":{"Kind":"GameWon","Required":2}}]}]})",
                                bad, services));
    ASSERT_EQ(bad.questEvents.size(), 1u);
    EXPECT_EQ(bad.questEvents[0]->EventId, "E4");
}

TEST(QuestData, LocalTimes) {
    // Compared without dereferencing, so an empty result fails the check instead of being read.
    // Tick 0 is the first moment of year 1.
    EXPECT_EQ(QuestData::ParseLocalTime("0001-01-01T00:00:00"), 0);
    EXPECT_EQ(*QuestData::ParseLocalTime("1970-01-01T00:00:01"), kUnixEpochTicks + kTicksPerSecond);
    // 2026 is not a leap year, so 1 March follows 28 February by exactly one day.
    EXPECT_EQ(*QuestData::ParseLocalTime("2026-03-01T00:00:00") - *QuestData::ParseLocalTime("2026-02-28T00:00:00"),
              kDay);
    // In order: empty text, a day missing from 2026, a space in place of the T, hour 24, a zone
    // suffix and a one-digit month. The last has the usual 19 characters, so a check of the length
    // alone would let it through.
    for (const char* bad : {"", "2026-02-29T00:00:00", "2026-01-01 00:00:00", "2026-01-01T24:00:00",
                            "2026-01-01T00:00:00Z", "2026-1-01T00:00:000"})
        EXPECT_FALSE(QuestData::ParseLocalTime(bad)) << bad;
}

}  // namespace
}  // namespace scrivora
