// The reward box on stepped time and the event card's rows and header.
#include <gtest/gtest.h>

#include "app/dialogs/EventCardInfoBox.h"
#include "app/dialogs/RewardInfoBox.h"
#include "app/tests/DialogTestRig.h"

namespace scrivora {
namespace {

using testing::DialogRig;
using testing::DialogRigOptions;

// A dialog rig with the reward box already opened. The options hold this object's address, so it
// must not be copied or moved once built.
struct RewardRig {
    // Declared before the rig so that it is constructed first and destroyed last; the rig's
    // services keep a pointer to it.
    platform::Event<> beforeSceneChange;
    // Options() runs while this object is still being constructed, which works because it touches
    // only the event above.
    DialogRig rig{Options()};
    RewardInfoBox* box = nullptr;

    DialogRigOptions Options() {
        DialogRigOptions o;
        o.extend = [this](DialogServices& s) { s.beforeSceneChange = &beforeSceneChange; };
        return o;
    }
    RewardRig() { box = rig.manager->ShowRewardInfoBox(); }
    // Steps 0.1 s frames until the show ends; the seconds it took.
    double RunToEnd(platform::StepHandle show, double limit = 20) {
        double t = 0;
        // The limit ends the loop for a show that hangs, so the test fails on the time instead of
        // running forever.
        while (show.IsRunning() && t < limit) {
            rig.Frame(0.1);
            t += 0.1;
        }
        return t;
    }
};

TEST(RewardInfoBox, StaysThreeSecondsThenSlidesOut) {
    RewardRig r;
    ASSERT_NE(r.box, nullptr);
    platform::StepHandle show = r.box->StartShow("Ten rounds played", nullptr, "Golden pen", RewardType::Quest);
    r.rig.Frame(0.1);
    EXPECT_TRUE(r.box->ParentHolder->ActiveSelf());
    EXPECT_EQ(r.box->RewardTitleText->Text(), "Quest");
    EXPECT_FALSE(r.box->RewardTitleIcon->Object().ActiveSelf());  // no picture for the type
    EXPECT_FALSE(r.box->DescriptionTitleText->Object().ActiveSelf());
    // slide 0.4 + fade 0.5 + shown 3 + slide 0.4, in 0.1 s frames
    const double took = r.RunToEnd(show);
    // The phases add up to 4.3 s. They end on whole frames, and one frame ran before the count
    // began, so the check allows 0.35 s around 4.4.
    EXPECT_NEAR(took, 4.4, 0.35);
    EXPECT_FALSE(r.box->ParentHolder->ActiveSelf());
    // The box is hidden through its active state; its alpha ends at 1, not at 0.
    EXPECT_FLOAT_EQ(r.box->CG->alpha, 1.0f);
    // One sound for the whole show, with none added by the slide out.
    EXPECT_EQ(r.rig.sounds, std::vector<std::string>{"oneShot:reward"});
}

TEST(RewardInfoBox, SkipDuringSlideEndsTheDisplayAfterTheFade) {
    RewardRig r;
    platform::StepHandle show = r.box->StartShow("Referral", nullptr, "Hat", RewardType::Referral);
    r.rig.Frame(0.1);
    // The skip comes 0.1 s into the 0.4 s slide. It cuts neither the slide nor the fade, only the
    // three seconds on display: 0.4 + 0.5 + 0.4 gives 1.3 s.
    r.box->SkipCurrentBox();
    const double took = r.RunToEnd(show);
    EXPECT_NEAR(took, 1.4, 0.35);  // slide in, fade, slide out
    EXPECT_EQ(r.box->RewardTitleText->Text(), "Referral");
}

TEST(RewardInfoBox, SceneChangeHidesAtOnce) {
    RewardRig r;
    platform::StepHandle show = r.box->StartShow("Event", nullptr, "Lantern", RewardType::Event);
    r.rig.Frames(20);
    EXPECT_TRUE(r.box->ParentHolder->ActiveSelf());
    // The holder is hidden inside this call, before another frame runs. The show's step itself
    // ends only with the next frame.
    r.beforeSceneChange.Invoke();
    EXPECT_FALSE(r.box->ParentHolder->ActiveSelf());
    r.rig.Frame();
    EXPECT_FALSE(show.IsRunning());
}

// A quest with settable state. ConditionCompleted stays false, so a row can count as done only
// through the persisted mark or through progress reaching the goal.
struct Quest final : DialogQuest {
    int progress = 0, goal = 3;
    bool persisted = false;
    std::string Id() const override { return "q1"; }
    int GetCurrentProgress() const override { return progress; }
    int GetRequiredProgress() const override { return goal; }
    bool IsCompleted() const override { return persisted; }
    bool ConditionCompleted() const override { return false; }
    std::string GetLocalizedTitle() const override { return "Draw a cat"; }
    std::string GetLocalizedDescription() const override { return "Any cat"; }
    std::string GetFormattedLocalizedRewardText() const override { return "A hat"; }
    std::shared_ptr<const platform::Sprite> RewardIcon() const override { return nullptr; }
};

TEST(EventCardInfoBox, HeaderRowsAndTimeLeft) {
    // A fixed moment keeps the remaining time at exactly 26 hours, however long the test takes.
    const auto now = std::chrono::system_clock::time_point(std::chrono::hours(500000));
    DialogRigOptions o;
    o.extend = [now](DialogServices& s) { s.now = [now] { return now; }; };
    DialogRig rig(o);
    EventCardInfoBox* card = rig.manager->InstantiateEventCardInfoBox();
    // The rows are indexed up to 3 below, so a different count has to stop the test.
    ASSERT_EQ(card->questBlocks.size(), 4u);
    auto done = std::make_shared<Quest>();
    done->persisted = true;  // marked done although the counter is below the goal
    auto open = std::make_shared<Quest>();
    open->progress = 1;
    card->questBlocks[0]->InitializeQuest(done);
    card->questBlocks[1]->InitializeQuest(open);
    // A bare condition has no counter, so its row reads as 0 of 1.
    card->questBlocks[2]->InitializeQuest([] { return false; });
    int counter = 0;
    // The counter is captured by reference, so the row sees its later change when the card is
    // updated.
    card->questBlocks[3]->InitializeQuest(5, [&] { return counter; });
    card->Show(now + std::chrono::hours(26));
    // The header counts finished rows, not quest steps: only the first of four is done, and the 1
    // of 3 in the second adds nothing.
    EXPECT_EQ(card->HeaderProgress(), 1);
    EXPECT_EQ(card->HeaderGoal(), 4);
    EXPECT_EQ(card->expirationText->Text(),
              rig.loc->GetLoc(SmartTLKey::EventExpirationText,
                              {{"time", rig.loc->FormatRemainingTimespanTrimmed(std::chrono::hours(26))}}));

    EventCardQuestBlock* row = card->questBlocks[0];
    // A finished row swaps its progress for the mark, shrinks to 0.87 and fades to half.
    EXPECT_TRUE(row->QuestCompletedMark->ActiveSelf());
    EXPECT_FALSE(row->QuestProgressObject->ActiveSelf());
    EXPECT_FLOAT_EQ(row->scaleTransform->LocalScale().x, 0.87f);
    EXPECT_FLOAT_EQ(row->QuestBlockCanvasGroup->alpha, 0.5f);
    EXPECT_EQ(row->QuestTitleText->Text(), "Draw a cat");
    // The size tag enlarges the current count only; the slash and the goal stay at the normal
    // size.
    EXPECT_EQ(card->questBlocks[1]->QuestProgressText->Text(), "<size=+7>1</size>/3");
    EXPECT_EQ(card->questBlocks[2]->QuestProgressText->Text(), "<size=+7>0</size>/1");

    counter = 5;
    open->progress = 3;
    // Reads the quests and the counter again. The second row is now at 3 of 3 and the fourth at 5
    // of 5, which with the first makes three; the condition of the third is still false.
    card->UpdateEventInfo();
    EXPECT_EQ(card->HeaderProgress(), 3);
    EXPECT_FLOAT_EQ(card->questBlocks[1]->scaleTransform->LocalScale().x, 0.87f);

    // Past the end, a fixed text replaces the remaining time, which would be negative.
    card->Show(now - std::chrono::minutes(1));
    EXPECT_EQ(card->expirationText->Text(), "Event has ended");
    rig.Escape();  // the card listens to Escape
    rig.Frame();
    EXPECT_TRUE(rig.VariableBoxes().empty());
}

TEST(EventCardInfoBox, CardWithoutRowsCountsNothing) {
    DialogRig rig;
    EventCardInfoBox* card = rig.manager->InstantiateEventCardInfoBox();
    // Emptied after creation, so the header has to cope with a list of no rows and give 0 of 0.
    card->questBlocks.clear();
    card->Show(std::chrono::system_clock::now() + std::chrono::hours(1));
    EXPECT_EQ(card->HeaderProgress(), 0);
    EXPECT_EQ(card->HeaderGoal(), 0);
}

}  // namespace
}  // namespace scrivora
