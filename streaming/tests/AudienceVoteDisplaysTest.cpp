// Tests the audience displays with recording bars, ties included.
#include <gtest/gtest.h>

#include <vector>

#include "platform/runtime/SceneObject.h"
#include "streaming/AudienceVoteDisplayViews.h"
#include "streaming/AudienceVoteDisplays.h"
#include "core/scene/SkeletonAnimation.h"
#include "testsupport/platform/SteppedRuntime.h"
#include "ui/tests/AnimTestBed.h"

namespace scrivora::testing {
namespace {

using platform::SceneObject;

// A bar that remembers what it was told.
class RecordingBar final : public ZoProgressBar {
public:
    // Keeps the latest value but the whole history of reset flags, so a test can tell a bar's
    // first fill from a later update and also count the calls.
    void SetProgress(float value, bool reset) override {
        last = value;
        resets.push_back(reset);
    }
    // Starts at -1, outside the 0 to 1 range the tests expect, so a bar that was never told
    // anything cannot pass a check by chance.
    float last = -1;
    std::vector<bool> resets;
};

// The runtime is the first member, so it is constructed before the sounds and services and
// destroyed after them. The services hold a pointer to this fixture's own sounds, which is how a
// test sees what a display played.
struct DisplaysTest : ::testing::Test {
    testsupport::SteppedRuntime rt;
    testsupport::RecordingUiSounds sounds;
    AudienceDisplayServices services{nullptr, &sounds, {}};

    struct Row {
        StreamVoteBoxRow* row;
        RecordingBar* bar;
        platform::CanvasGroup* group;
    };

    // Builds a box with four rows and hands back the parts of each in the same order. The tests
    // address them by index: 0 is Normal, 1 Invisible, 2 Weight and 3 PixelArt, so reordering the
    // mode list changes what every indexed check means.
    StreamVoteBox* MakeBox(std::vector<Row>& rows) {
        auto* box = SceneObject::Create("box")->AddComponent<StreamVoteBox>();
        box->Services = services;
        box->Status = box->Object().AddComponent<platform::Label>();
        box->FinaliseSound = testsupport::MakeUiClip("finalise");
        for (auto mode : {GameSpecialMode::Normal, GameSpecialMode::Invisible, GameSpecialMode::Weight,
                          GameSpecialMode::PixelArt}) {
            auto* object = SceneObject::Create("row", &box->Object());
            auto* row = object->AddComponent<StreamVoteBoxRow>();
            row->Modifier = mode;
            auto* bar = object->AddComponent<RecordingBar>();
            auto* group = object->AddComponent<platform::CanvasGroup>();
            row->ProgressBar = bar;
            row->CanvasGroup = group;
            row->CommandText = object->AddComponent<platform::Label>();
            rows.push_back({row, bar, group});
            box->ModifierRows.push_back(row);
        }
        return box;
    }
};

TEST_F(DisplaysTest, VoteBoxBarsAndTiedWinnersUntilFinalise) {
    std::vector<Row> rows;
    StreamVoteBox* box = MakeBox(rows);
    // MakeBox sets the modifier and the label only after the row was added, so the row is switched
    // off and on again to take them up before its command text is read.
    rows[3].row->SetEnabled(false);
    rows[3].row->SetEnabled(true);
    EXPECT_EQ(rows[3].row->CommandText->Text(), "!pixel");

    // Without votes the four rows share the bar evenly, 1/4 = 0.25 each, and none is winning
    // although all are level. This first display passes reset as true, exactly once per bar.
    box->Display({});
    for (const Row& r : rows) {
        EXPECT_FLOAT_EQ(r.bar->last, 0.25f);
        EXPECT_FALSE(r.row->IsWinning);
        EXPECT_EQ(r.bar->resets, std::vector<bool>{true});
    }
    EXPECT_EQ(box->Status->Text(), "StreamVoteBoxTitle");

    WireOrderedMap<GameSpecialMode, std::int32_t> votes;
    // The total is 3 + 3 + 2 = 8, so Invisible gets 3/8 = 0.375. Weight has no entry in the map
    // and must be shown as 0 rather than keep its earlier 0.25. The two modes with 3 votes are
    // both marked as winning, and Normal with 2 is not.
    votes.insert_or_assign(GameSpecialMode::Invisible, 3);
    votes.insert_or_assign(GameSpecialMode::PixelArt, 3);
    votes.insert_or_assign(GameSpecialMode::Normal, 2);
    box->Display(votes);
    EXPECT_TRUE(rows[1].row->IsWinning);
    EXPECT_TRUE(rows[3].row->IsWinning);
    EXPECT_FALSE(rows[0].row->IsWinning);
    EXPECT_FLOAT_EQ(rows[1].bar->last, 0.375f);
    EXPECT_FLOAT_EQ(rows[2].bar->last, 0.0f);
    // An update of a box already on display passes reset as false.
    EXPECT_FALSE(rows[1].bar->resets.back());

    box->Finalise(GameSpecialMode::PixelArt);
    box->Finalise(GameSpecialMode::PixelArt);
    EXPECT_EQ(sounds.played.size(), 1u);  // the sound once
    EXPECT_FLOAT_EQ(sounds.played[0].volume, 0.5f);
    EXPECT_EQ(box->Status->Text(), "StreamNextMod");
    // Finalising fades a row that was not chosen to 0.1 and leaves the chosen one fully opaque.
    EXPECT_FLOAT_EQ(rows[0].group->alpha, 0.1f);
    EXPECT_FLOAT_EQ(rows[3].group->alpha, 1.0f);
    // The other tied row still counts as winning: Finalise names one, it unmarks none.
    EXPECT_TRUE(rows[1].row->IsWinning);

    box->Hide();
    box->Display(votes);
    EXPECT_TRUE(rows[0].bar->resets.back());  // starts from scratch after Hide
}

TEST_F(DisplaysTest, WordMatchBarAndFinishedState) {
    auto* display = SceneObject::Create("match")->AddComponent<StreamWordMatchVoteDisplay>();
    auto* bar = display->Object().AddComponent<RecordingBar>();
    display->ProgressBar = bar;
    display->Status = display->Object().AddComponent<platform::Label>();
    auto* note = SceneObject::Create("note");
    display->StickyInfoNotes.push_back(note);

    // With no votes there is no share to compute, so the bar rests in the middle and neither side
    // is bold. The third argument decides whether the sticky notes are active, as the next call
    // shows by passing false.
    display->Show(0, 0, true);
    EXPECT_FLOAT_EQ(bar->last, 0.5f);
    EXPECT_FALSE(display->YesBold);
    EXPECT_FALSE(display->NoBold);
    EXPECT_TRUE(note->ActiveSelf());
    EXPECT_EQ(display->Status->Text(), "StreamVoteMatch");

    // The bar shows the share of the first count: 1 / (1 + 3) = 0.25. The larger side is the bold
    // one, here No.
    display->Show(1, 3, false);
    EXPECT_FLOAT_EQ(bar->last, 0.25f);
    EXPECT_TRUE(display->NoBold);
    EXPECT_FALSE(note->ActiveSelf());

    display->Finalise();
    display->Show(5, 0, true);  // nothing once finished
    EXPECT_FLOAT_EQ(bar->last, 0.25f);
    EXPECT_EQ(display->Status->Text(), "");
    // Hide ends the finished state, so the same call that was ignored before now takes effect: 5 /
    // (5 + 0) = 1.0, with the bar reset as on a first display.
    display->Hide();
    display->Show(5, 0, true);
    EXPECT_FLOAT_EQ(bar->last, 1.0f);
    EXPECT_TRUE(display->YesBold);
    EXPECT_EQ(bar->resets.back(), true);
}

TEST_F(DisplaysTest, HatSpeedClassesAndSound) {
    // The bound is the single-precision 0.3 (0.30000001...), so 0.3 itself is still below it.
    const std::vector<std::pair<double, int>> table{{-1.0, 1}, {0.3, 1},  {0.30000002, 2}, {0.99, 2}, {1.0, 3},
                                                    {3.0, 3},  {3.01, 4}, {10.0, 4},       {10.5, 5}};
    // The bounds are not all closed on the same side: 1.0 already belongs to class 3, while 3.0
    // and 10.0 still belong to the class below them. The rate is streamed into the message because
    // the loop runs over many rows.
    for (const auto& [rate, number] : table) EXPECT_EQ(StreamVoteHat::SpeedNumber(rate), number) << rate;

    auto* hat = SceneObject::Create("hat")->AddComponent<StreamVoteHat>();
    hat->Services = services;
    hat->WordsReceivedClip = testsupport::MakeUiClip("words");
    hat->CanvasGroup = hat->Object().AddComponent<platform::CanvasGroup>();
    hat->AnnouncementText = hat->Object().AddComponent<platform::Label>();
    rt.Frame();
    hat->Show(3, true);  // first after Hide: always 1
    EXPECT_EQ(hat->CurrentAnimation(), "speed_1");
    EXPECT_EQ(hat->AnnouncementText->Text(), "YourStreamProvideWord");
    EXPECT_EQ(sounds.played.size(), 1u);
    // The pitch is checked as a range and not as one value, so the test does not depend on which
    // pitch between 0.8 and 1.2 was used.
    EXPECT_GE(sounds.played[0].pitch, 0.8f);
    EXPECT_LE(sounds.played[0].pitch, 1.2f);
    // Ten frames of 0.2 s make two seconds, which both completes the fade and sets the time span
    // for the next rate: (13 - 3) / 2 = 5 words per second, between 3 and 10, hence speed 4.
    rt.Frames(10, 0.2);
    EXPECT_FLOAT_EQ(hat->CanvasGroup->alpha, 1.0f);  // faded in
    hat->Show(13, false);                            // ten new words in two seconds
    EXPECT_EQ(hat->CurrentAnimation(), "speed_4");
    EXPECT_EQ(hat->AnnouncementText->Text(), "StreamProvideWord");
    rt.Frames(10, 0.2);
    hat->Show(13, false);  // nothing new: number 1, no sound
    EXPECT_EQ(hat->CurrentAnimation(), "speed_1");
    // Three calls to Show but two sounds: the first one and the one that brought new words.
    EXPECT_EQ(sounds.played.size(), 2u);
}

TEST_F(DisplaysTest, TheBuiltHatLoopsItsSpeedOnItsSkeleton) {
    SceneObject* parent = SceneObject::Create("screen");
    StreamVoteHat& hat = BuildStreamVoteHat(*parent, services, {0, 0});
    auto* skeleton = hat.Object().FindChild("Hat")->GetComponent<SkeletonView>();
    ASSERT_NE(skeleton, nullptr);
    rt.Frame();
    hat.Show(1, false);
    rt.Frames(10, 0.2);
    // (26 - 1) / 2 = 12.5 words per second lies above the last bound of 10, so the fastest class
    // is chosen.
    hat.Show(26, false);  // 25 new words in two seconds
    ASSERT_NE(skeleton->AnimationState.GetCurrent(0), nullptr);
    EXPECT_EQ(skeleton->CurrentAnimationName(), "speed_5");
    EXPECT_TRUE(skeleton->AnimationState.GetCurrent(0)->Loop);
    rt.Frames(2, 0.1);
    hat.Show(26, false);  // no new words: slow again
    EXPECT_EQ(skeleton->CurrentAnimationName(), "speed_1");
    rt.Frames(2, 0.1);
    const float phase = skeleton->AnimationState.GetCurrent(0)->TrackTime;
    // The phase must have moved off zero, otherwise the comparison below would also hold for an
    // animation that was restarted.
    ASSERT_GT(phase, 0.0f);
    hat.Show(26, false);  // the same speed again keeps its phase
    EXPECT_FLOAT_EQ(skeleton->AnimationState.GetCurrent(0)->TrackTime, phase);
}

TEST_F(DisplaysTest, GuessCounterTexts) {
    auto* counter = SceneObject::Create("counter")->AddComponent<StreamGuessCounter>();
    counter->UserCounterText = counter->Object().AddComponent<platform::Label>();
    counter->GuessCounterText = counter->Object().AddComponent<platform::Label>();
    // The second argument is the total and the third the part of it, so 8 and 2 are shown as
    // "2/8".
    counter->Set(5, 8, 2);
    rt.Frames(10);  // the count-up is over
    EXPECT_EQ(counter->UserCounterText->Text(), "5");
    EXPECT_EQ(counter->GuessCounterText->Text(), "2/8");
    counter->Set(0, 0, 0);
    EXPECT_EQ(counter->UserCounterText->Text(), "0");
    EXPECT_EQ(counter->GuessCounterText->Text(), "0/0");

    // Without the animation the texts must be right directly after Set, so no frame is run before
    // the checks.
    counter->_useAnimation = false;
    counter->Set(7, 9, 4);
    EXPECT_EQ(counter->UserCounterText->Text(), "7");
    EXPECT_EQ(counter->GuessCounterText->Text(), "4/9");
    counter->Hide();
    EXPECT_EQ(counter->UserCounterText->Text(), "0");
    EXPECT_EQ(counter->GuessCounterText->Text(), "0/0");
    counter->Set(7, 9, 4);  // the last values were cleared
    EXPECT_EQ(counter->UserCounterText->Text(), "7");
}

}  // namespace
}  // namespace scrivora::testing
