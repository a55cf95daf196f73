// The poll manager and the feature vote with the real dialog manager on a manual clock:
// a new prefix starts a fresh poll, an answer beyond the event ids is neither sent nor
// preselected, a missing id keeps the answer unsent; the feature vote closes at its
// deadline second, never opens again after a skip or a vote, stays closed with an
// invitation pending, waits its real-time delay, and shuffles with the strong random source.
#include <gtest/gtest.h>

#include "app/dialogs/PollNotificationInfoBox.h"
#include "app/scenes/SceneAction.h"
#include "app/tests/DialogTestRig.h"
#include "core/persistence/PersistentStore.h"
#include "core/StrongRandom.h"
#include "cosmetics/polls/FeatureVotingPanel.h"
#include "cosmetics/polls/PollManager.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "testsupport/core/LogCapture.h"
#include "testsupport/core/SharedInterfaceFakes.h"
#include "ui/buttons/ZoButtonInactive.h"

namespace scrivora {
namespace {

using namespace std::chrono;

struct PollsRig : ::testing::Test {
    std::shared_ptr<platform::MemoryKeyValueStore> preferences = std::make_shared<platform::MemoryKeyValueStore>();
    SceneAction scenes;  // outlives the scene, as the client's announcer does
    testing::DialogRig rig;
    std::vector<std::string> events;
    testsupport::RecordingDesignEvents designSink{events};
    bool invitePending = false;
    system_clock::time_point now = sys_days{2026y / December / 28} + hours(12);

    void SetUp() override { PersistentStore::Install(preferences); }
    void TearDown() override { PersistentStore::Install(nullptr); }

    PollManager& Poll(const std::string& prefix, std::vector<std::string> ids, bool collecting = false) {
        auto* object = platform::SceneObject::Create(rig.scene.runtime, "Poll");
        auto* poll = object->AddComponent<PollManager>(PollManagerServices{rig.manager, &scenes, &designSink});
        poll->PollEventPrefix = prefix;
        poll->PollDesignEventIds = std::move(ids);
        poll->CollectingPollData = collecting;
        rig.manager->Services().poll = poll;
        rig.Frame();
        return *poll;
    }
    PollNotificationInfoBox* PollBox() {
        for (auto* box : rig.VariableBoxes())
            if (auto* poll = box->GetComponent<PollNotificationInfoBox>(); poll != nullptr && box->ActiveSelf())
                return poll;
        return nullptr;
    }
    void EnterMenu() {
        scenes.TriggerSceneAction(SceneTriggerType::EnterMenu);
        rig.Frames(3);
    }

    FeatureVotingPrompt& Vote(float delay = 0, bool start = true, RandomByteSource* random = nullptr) {
        FeatureVotingServices s;
        s.random = random;
        s.design = &designSink;
        s.preferences = preferences.get();
        s.invitePending = [this] { return invitePending; };
        s.utcNow = [this] { return now; };
        auto* canvas = platform::SceneObject::Create(rig.scene.runtime, "Canvas");
        canvas->AddComponent<platform::Canvas>();
        auto* prompt = BuildFeatureVotingPanel(*canvas, s, "What next?",
                                               {{"Pets", "Vote:Pets"}, {"Hats", "Vote:Hats"}, {"Maps", " "}}, *rig.loc);
        prompt->DeadlineYearMonthDate = {2026, 12, 31};
        prompt->DeadlineHourMinSec = {23, 59, 59};
        prompt->_prefKeyHasVoted = "Zo_FeatureVote_2026";
        prompt->_analyticsIdentifierForSkip = "Vote:Skip";
        prompt->_startDelay = delay;
        if (start) rig.Frames(2);
        return *prompt;
    }
};

TEST_F(PollsRig, ANewPrefixStartsAFreshPoll) {
    auto& first = Poll("Poll2026A", {"Pets", "Hats"});
    EnterMenu();
    ASSERT_NE(PollBox(), nullptr);
    EXPECT_EQ(PollBox()->CurrentSelection(), -1);
    PollBox()->Select(1);
    PollBox()->SendVote();
    EXPECT_EQ(events, std::vector<std::string>{"Poll2026A:Hats"});
    EXPECT_TRUE(first.HasSentPollData());
    EXPECT_TRUE(preferences->GetInt("Zo_CurrentPollShown_Poll2026A").value_or(0));
    platform::SceneObject::DestroyImmediate(&PollBox()->Object());  // the player closes it
    rig.Frames(3);

    // Entering the menu again shows nothing; the same poll in the next run neither.
    EnterMenu();
    EXPECT_EQ(PollBox(), nullptr);
    platform::SceneObject::DestroyImmediate(&first.Object());
    auto& again = Poll("Poll2026A", {"Pets", "Hats"}, true);
    EnterMenu();
    EXPECT_EQ(PollBox(), nullptr);
    EXPECT_EQ(events.size(), 1u);  // sent once only

    // A new prefix: new keys, the dialogue again, nothing chosen yet.
    platform::SceneObject::DestroyImmediate(&again.Object());
    auto& fresh = Poll("Poll2026B", {"Red", "Blue"});
    int index = 7;
    EXPECT_FALSE(fresh.TryGetCurrentPoll(index));
    EXPECT_EQ(index, -1);
    EXPECT_FALSE(fresh.HasSentPollData());
    EnterMenu();
    EXPECT_NE(PollBox(), nullptr);
}

TEST_F(PollsRig, AnIndexBeyondTheIdsIsNeitherSentNorPreselected) {
    preferences->SetInt("Zo_CurrentPoll_PollX", 2);
    auto& poll = Poll("PollX", {"A", "B"}, true);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(poll.HasSentPollData());
    int index = -1;
    EXPECT_FALSE(poll.TryGetCurrentPoll(index));
    EXPECT_EQ(index, 2);
    EnterMenu();
    ASSERT_NE(PollBox(), nullptr);
    EXPECT_EQ(PollBox()->CurrentSelection(), -1);

    // A stored answer whose id is empty is logged and stays unsent; a collecting start
    // sends a stored answer that was never sent.
    testsupport::ScopedLogCapture capture;
    poll.PollDesignEventIds = {"A", ""};
    poll.SetCurrentPoll(1);
    poll.SendPoll();
    EXPECT_NE(capture.Text().find("PollDesignEventIds for poll 1 is not set! Please set it in the inspector."),
              std::string::npos);
    EXPECT_FALSE(poll.HasSentPollData());
    poll.SetCurrentPoll(0);
    platform::SceneObject::DestroyImmediate(&poll.Object());
    auto& next = Poll("PollX", {"A", "B"}, true);
    EXPECT_EQ(events, std::vector<std::string>{"PollX:A"});
    EXPECT_TRUE(next.HasSentPollData());
}

TEST_F(PollsRig, FeatureVoteClosesAtTheDeadlineSecond) {
    now = sys_days{2026y / December / 31} + hours(23) + minutes(59) + seconds(58);
    auto& open = Vote();
    EXPECT_TRUE(open.IsShown());
    EXPECT_TRUE(open.RaycastBlock->ActiveSelf());
    now += seconds(1);  // 23:59:59 exactly
    EXPECT_FALSE(open.CanShow());
    open.Hide();
    open.Show();
    EXPECT_FALSE(open.IsShown());
    auto& late = Vote();
    EXPECT_FALSE(late.IsShown());
}

TEST_F(PollsRig, SkipNeverReopensAndSendsNoOptionEvent) {
    auto& prompt = Vote();
    ASSERT_TRUE(prompt.IsShown());
    EXPECT_TRUE(prompt._voteButton->InteractableState() == false);
    prompt._featureVotingOptions[0]->OnClicked();
    prompt._skipButton->Press();
    EXPECT_FALSE(prompt.IsShown());
    EXPECT_EQ(events, std::vector<std::string>{"Vote:Skip"});
    EXPECT_EQ(preferences->GetInt("Zo_FeatureVote_2026"), 1);
    prompt.Show();
    EXPECT_FALSE(prompt.IsShown());
    auto& next = Vote();
    EXPECT_FALSE(next.IsShown());
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(PollsRig, VoteSendsTheSelectedOptionOnly) {
    auto& prompt = Vote();
    auto& options = prompt._featureVotingOptions;
    options[0]->OnClicked();
    options[1]->OnClicked();
    EXPECT_FALSE(options[0]->IsSelected);
    EXPECT_TRUE(options[1]->IsSelected);
    EXPECT_FALSE(options[1]->Shadow->ActiveSelf());
    EXPECT_TRUE(options[0]->Shadow->ActiveSelf());
    EXPECT_EQ(options[1]->BGImage->color, options[1]->BGColorSelected);
    EXPECT_TRUE(prompt._voteButton->InteractableState() == true);
    prompt.OnVoteClicked();
    EXPECT_EQ(events, std::vector<std::string>{"Vote:Hats"});
    EXPECT_FALSE(prompt.IsShown());

    // An option without an identifier sends nothing, but the vote is recorded.
    preferences->DeleteKey("Zo_FeatureVote_2026");
    auto& blank = Vote();
    blank._featureVotingOptions[2]->OnClicked();
    blank.OnVoteClicked();
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(preferences->GetInt("Zo_FeatureVote_2026"), 1);
}

TEST_F(PollsRig, AnInvitationPendingKeepsItClosedAndTheDelayIsRealTime) {
    invitePending = true;
    auto& invited = Vote();
    rig.Frames(10);
    EXPECT_FALSE(invited.IsShown());
    EXPECT_TRUE(invited.CanShow());

    invitePending = false;
    auto& delayed = Vote(2.0f);
    rig.Frame(1.0);
    EXPECT_FALSE(delayed.IsShown());
    rig.Frame(1.1);
    EXPECT_TRUE(delayed.IsShown());
}

// Fixed random bytes (a stand-in for the cryptographic source): every draw is 0.
class ZeroSource final : public RandomByteSource {
public:
    bool Fill(std::span<std::uint8_t> bytes, std::string&) override {
        for (auto& b : bytes) b = 0;
        ++draws;
        return true;
    }
    int draws = 0;
};

TEST_F(PollsRig, ShuffleDrawsFromTheStrongSourceAndReordersTheRows) {
    ZeroSource source;
    auto& prompt = Vote(0, false, &source);
    prompt._shuffleOptionsOnShow = true;
    std::vector<FeatureVotingOption*> before = prompt._featureVotingOptions;
    rig.Frames(2);
    ASSERT_TRUE(prompt.IsShown());
    EXPECT_EQ(source.draws, 2);
    // Draws of 0: [a b c] -> swap(0,2) [c b a] -> swap(0,1) [b c a].
    const std::vector<FeatureVotingOption*> expected{before[1], before[2], before[0]};
    EXPECT_EQ(prompt._featureVotingOptions, expected);
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(expected[i]->Object().SiblingIndex(), i);
}

}  // namespace
}  // namespace scrivora
