// The event card filled by the quest manager and the reward boxes the reward handler shows
// one after another, built by the real box manager and drawn by the software renderer,
// compared with reference screenshots (cosmetics/quests/tests/data).
// SCRIVORA_UPDATE_SCREENSHOTS=1 rewrites the references; look at them before committing.
#include <gtest/gtest.h>

#include "app/dialogs/EventCardInfoBox.h"
#include "app/dialogs/RewardInfoBox.h"
#include "app/tests/DialogTestRig.h"
#include "cosmetics/quests/QuestData.h"
#include "cosmetics/quests/QuestManager.h"
#include "cosmetics/quests/RewardHandler.h"
#include "platform/render/Camera2D.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SoftwareRasterizer.h"
#include "platform/render/tests/RenderTestSupport.h"

namespace scrivora {
namespace {

// Builds a game setup around the dialog rig, without a login and with a clock fixed at noon on 20
// February 2026, and compares what it draws with stored screenshots. The rig hands its preference
// store and texts to the reward and quest services, and the reward handler's showBox hook opens
// boxes through the rig's box manager. A test queues its quests or reward tasks, runs frames until
// the boxes have moved into place, then calls Render and ExpectScreen. The hooks capture `this`,
// so a rig has to stay where it was built.
struct QuestScreenRig {
    QuestScreenRig() {
        auto* camera = platform::SceneObject::Create(rig.scene.runtime, "Camera")->AddComponent<platform::Camera2D>();
        camera->backgroundColor = {0.22f, 0.30f, 0.36f, 1};
        rewards.preferences = &rig.store;
        rewards.texts = rig.loc.get();
        rewards.loggedIn = [] { return false; };
        quests.preferences = &rig.store;
        quests.texts = rig.loc.get();
        quests.localNowTicks = [this] { return now; };
        handler = platform::SceneObject::Create(rig.scene.runtime, "Rewards")->AddComponent<RewardHandler>();
        handler->showBox = [this](const RewardInfoTask& task) {
            return rig.manager->ShowRewardInfoBox()->StartShow(task.rewardDescription, nullptr, task.rewardName,
                                                               task.rewardType);
        };
        quests.rewardHandler = handler;
        rig.Frames(2);
    }
    platform::RgbaImage Render() {
        // A new rasterizer per call means nothing drawn for an earlier screenshot can show through
        // in the next one.
        platform::SoftwareRasterizer screen(1280, 720);
        platform::SceneRenderer renderer(platform::testing::LoadTestFonts());
        renderer.Render(screen);
        return screen.Image();
    }
    // A quest counting Chain games to `goal`, with one badge reward.
    std::unique_ptr<Quest> ChainQuest(const std::string& id, RewardsLocKey title, RewardsLocKey description, int goal,
                                      BadgeType badge) {
        auto quest = std::make_unique<Quest>(quests);
        quest->QuestId = id;
        quest->TitleLocKey = title;
        quest->DescriptionLocKey = description;
        auto condition = std::make_unique<GamePlayedQuestCondition>(rig.store, games);
        condition->gamePlayedQuestType = GamePlayedQuestType::Whisper;
        condition->requiredAmount = goal;
        quest->Condition = std::move(condition);
        auto reward = std::make_unique<BadgeReward>(rewards);
        // The reward's ID derives from the quest's: "Whisper" gives "WhisperBadge" and "Stage"
        // gives "StageBadge", so the two rewards stay distinct.
        reward->RewardId = id + "Badge";
        reward->rewardNameLocKey = "UIKey.Badge_" + EnumToString(badge);
        reward->rewardBadge = badge;
        quest->Rewards.push_back(std::move(reward));
        return quest;
    }

    // Declared first because `games` takes rig.store while it is being initialised, and members
    // are built in declaration order.
    testing::DialogRig rig;
    GamesPlayedTracker games{rig.store};
    RewardServices rewards;
    QuestServices quests;
    RewardHandler* handler = nullptr;
    // The fixed time lies inside the event of the first test, 10 February to 3 March, with 11
    // days, 11:59:59 left, so the picture doesn't depend on the day the test runs.
    std::int64_t now = *QuestData::ParseLocalTime("2026-02-20T12:00:00");
};

// One helper keeps the directory and the comparison arguments the same for all three screenshots.
void ExpectScreen(const platform::RgbaImage& actual, const std::string& name) {
    platform::testing::ExpectMatchesReferenceIn("cosmetics/quests/tests/data", actual, name, 24, 0.01);
}

TEST(QuestScreens, TheEventCardListsTheRunningEventsQuests) {
    QuestScreenRig s;
    QuestManagerHooks hooks;
    hooks.instantiateEventCard = [&] { return s.rig.manager->InstantiateEventCardInfoBox(); };
    hooks.menuUnlocked = [] { return true; };
    auto* manager =
        platform::SceneObject::Create(s.rig.scene.runtime, "Quests")->AddComponent<QuestManager>(s.quests, hooks);
    auto event = std::make_unique<QuestEvent>(s.quests);
    event->EventId = "LNY2026";
    event->StartTime = *QuestData::ParseLocalTime("2026-02-10T00:00:00");
    event->EndTime = *QuestData::ParseLocalTime("2026-03-03T23:59:59");
    event->Quests.push_back(s.ChainQuest("Whisper", RewardsLocKey::LNY2026_WhisperTitle,
                                         RewardsLocKey::LNY2026_WhisperDescp, 5, BadgeType::Event_2026_SpringFestival));
    event->Quests.push_back(s.ChainQuest("Stage", RewardsLocKey::LNY2026_StageTitle, RewardsLocKey::LNY2026_StageDescp,
                                         2, BadgeType::Launch_Party));
    // The manager's content takes ownership here; the local `event` is empty afterwards.
    manager->Content().questEvents.push_back(std::move(event));
    manager->InitializeQuests();
    // The first quest asks for 5, so with a count of 2 the card has one open and one met goal to
    // draw.
    s.games.Set(GamesPlayedTracker::GamesFinished_Chain, 2);  // the second quest's goal is met
    manager->CheckQuestsProgress();
    manager->ShowEventInfoBox();
    s.rig.Frames(30);
    ExpectScreen(s.Render(), "event_card.png");
}

TEST(QuestScreens, RewardBoxesShowOneAfterAnother) {
    QuestScreenRig s;
    // Both tasks are queued before TriggerTasks, so the second has to wait for the first box.
    s.handler->AddNewTask("<b>Reward</b> Spring Festival 2026 badge", "Finish 5 Chain games during the festival.", "",
                          RewardType::Quest, "Lunar New Year");
    s.handler->AddNewTask("<b>Reward</b> Zoey", "Finish 5 Sync games during the festival.", "", RewardType::Quest,
                          "Lunar New Year");
    s.handler->TriggerTasks();
    s.rig.Frames(60);  // slid in
    ExpectScreen(s.Render(), "reward_box_first.png");
    // One waiting task means the first box still has its turn. The loop ends once the queue
    // changes, or after 300 frames, so a box that stays up fails the next check instead of hanging
    // the test.
    for (int i = 0; i < 60 * 5 && s.handler->Tasks().size() == 1; ++i) s.rig.Frame();
    EXPECT_TRUE(s.handler->Tasks().empty());
    // The second box gets the same 60 frames to slide in as the first.
    s.rig.Frames(60);
    ExpectScreen(s.Render(), "reward_box_second.png");
}

}  // namespace
}  // namespace scrivora
