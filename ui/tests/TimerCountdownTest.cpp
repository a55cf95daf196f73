// Tests the countdown timer against synced records with a recording effect.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "ui/tests/AnimTestBed.h"
#include "ui/progress/ComplexProgressBar.h"
#include "ui/timer/Timer.h"
#include "ui/timer/TimerEffects.h"

namespace scrivora {
namespace {

using platform::SceneObject;

// Records every call the timer makes.
class RecordingEffect final : public TimerEffect {
public:
    std::vector<std::string> calls;
    std::vector<float> remaining;
    void OnTimerStarted() override { calls.push_back("start"); }
    void OnTimerStopped() override {
        // The base handler has to run too: EverySecondEffectHearsEachSecondOnce expects a stop to
        // forget the last second, and this recorder does nothing of that kind itself.
        TimerEffect::OnTimerStopped();
        calls.push_back("stop");
    }

protected:
    // Keeps only the remaining seconds. Each delivered update adds one entry to both lists, which
    // is how a test can count updates.
    void InformProgress(float, float r, int) override {
        calls.push_back("update");
        remaining.push_back(r);
    }
};

class TimerTest : public ::testing::Test, protected testsupport::AnimTestBed {
protected:
    // Members are built in this order after the AnimTestBed base, so the object exists before its
    // components are added.
    SceneObject* timerObject = SceneObject::Create("timer");
    Timer* timer = timerObject->AddComponent<Timer>();
    RecordingEffect* effect = timerObject->AddComponent<RecordingEffect>();
    int postRuns = 0;
    // Counts completed runs. The fixture is built afresh for each test, so postRuns starts at 0
    // every time.
    Timer::Action countPost = [this] { ++postRuns; };

    void SetUp() override {
        // Replaces the whole list, so the recorder is the only effect that hears the timer unless
        // a test assigns another list.
        timer->TimerEffects = {effect};
        Frame();
    }
    // Builds a synced record. The elapsed game time is given separately from the creation stamp,
    // so a test can set the two independently.
    SyncedTimerState Record(int runtime, int createdAt, float elapsedGame) {
        SyncedTimerState s;
        s.RuntimeInSeconds = runtime;
        s.CreatedAtEpoch = createdAt;
        s.SetElapsedGametimeInSec(elapsedGame);
        return s;
    }
    int Starts() const { return static_cast<int>(std::count(effect->calls.begin(), effect->calls.end(), "start")); }
    int Stops() const { return static_cast<int>(std::count(effect->calls.begin(), effect->calls.end(), "stop")); }
};

TEST_F(TimerTest, RecordAlreadyOverEndsInsideActivate) {
    // All 10 s have elapsed, so nothing remains. No time passes before the checks: start, the one
    // update, stop and the action all have to happen inside Activate.
    timer->Activate(Record(10, SyncedTimerState::EpochNow() - 12, 10.0f), countPost, false);
    EXPECT_EQ(postRuns, 1);
    EXPECT_FALSE(timer->IsActive());
    EXPECT_EQ(effect->calls, (std::vector<std::string>{"start", "update", "stop"}));
}

TEST_F(TimerTest, SameRecordResynchronisesWithoutStopOrStart) {
    const int created = SyncedTimerState::EpochNow();
    // Two counters tell which call's action ran: this one belongs to the first Activate, postRuns
    // to the second.
    int firstRuns = 0;
    timer->Activate(
        Record(30, created, 0.0f), [&] { ++firstRuns; }, false);
    Pass(2.0);
    // Runtime and creation stamp match the running record, so this counts as the same timer. Its
    // elapsed time replaces the 2 s counted so far, and its action replaces the first one.
    timer->Activate(Record(30, created, 12.0f), countPost, false);
    EXPECT_EQ(Starts(), 1);
    EXPECT_EQ(Stops(), 0);
    EXPECT_FLOAT_EQ(timer->ElapsedGameTimeInSec, 12.0f);
    EXPECT_TRUE(timer->IsActive());
    // 12 + 17.5 = 29.5 s, half a second short of the end.
    Pass(17.5);
    EXPECT_TRUE(timer->IsActive());
    Pass(1.0);  // 12 + 18.5 > 30
    EXPECT_FALSE(timer->IsActive());
    EXPECT_EQ(firstRuns, 0);
    EXPECT_EQ(postRuns, 1);
}

TEST_F(TimerTest, DifferentRecordStopsWithoutRunningTheOldAction) {
    const int created = SyncedTimerState::EpochNow();
    int firstRuns = 0;
    timer->Activate(
        Record(30, created, 0.0f), [&] { ++firstRuns; }, false);
    Pass(1.0);
    // The creation stamp is the same but the runtime is 20 instead of 30, which is enough to make
    // it another timer: the old run stops, its action is dropped and a new run starts.
    timer->Activate(Record(20, created, 0.0f), countPost, false);
    EXPECT_EQ(firstRuns, 0);
    // Two starts with a stop between them need at least three calls.
    ASSERT_GE(effect->calls.size(), 3u);
    EXPECT_EQ(Starts(), 2);
    EXPECT_EQ(Stops(), 1);
    Pass(21.0);
    EXPECT_EQ(firstRuns, 0);
    EXPECT_EQ(postRuns, 1);
}

TEST_F(TimerTest, UpdateTimerKeepsThePostActionUntilRemoved) {
    timer->Activate(5, countPost, false, 0);
    // Shortens the run from 5 s to 3 s and passes no action. The 3.5 s that follow end the new
    // length but not the old one, so postRuns == 1 shows both that the new length holds and that
    // the action was kept.
    timer->UpdateTimer(3, false, 0);
    Pass(3.5);
    EXPECT_EQ(postRuns, 1);
    timer->RemoveAction();
    // Revives the finished timer with 1 of 2 s already elapsed, so the 1.5 s below are enough to
    // end it. With the action removed, postRuns stays at 1.
    timer->UpdateTimer(2, false, 1);
    EXPECT_TRUE(timer->IsActive());
    Pass(1.5);
    EXPECT_FALSE(timer->IsActive());
    EXPECT_EQ(postRuns, 1);
}

TEST_F(TimerTest, EverySecondEffectHearsEachSecondOnce) {
    effect->_updateFrequency = UpdateFrequency::EverySec;
    timer->Activate(10, countPost, false, 0);
    // Runs 2 s past the end so that the closing update at 0 is recorded as well.
    Pass(12.0);
    std::vector<int> seconds;
    // Rounding up names the second an update falls in: 9.98 s left counts as 10 and 8.99 as 9. A
    // second reported twice or skipped would break the sequence of eleven values.
    for (float r : effect->remaining) seconds.push_back(static_cast<int>(std::ceil(r)));
    EXPECT_EQ(seconds, (std::vector<int>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(postRuns, 1);
    // A stop forgets the last second: the next run's first update is delivered.
    effect->remaining.clear();
    // No time passes after this call, so the single update must come from Activate itself.
    timer->Activate(10, nullptr, false, 0);
    EXPECT_EQ(effect->remaining.size(), 1u);
}

TEST_F(TimerTest, StartsAndStopsAlternateStrictly) {
    const int created = SyncedTimerState::EpochNow();
    // Four runs are expected: the 30 s record, the 40 s record, the 8 s real-time run and the 1 s
    // run. The second call only resynchronises the first run, so it adds no edge.
    timer->Activate(Record(30, created, 0.0f), nullptr, false);
    timer->Activate(Record(30, created, 3.0f), nullptr, false);  // same timer
    timer->Activate(Record(40, created, 0.0f), nullptr, false);  // another
    timer->Activate(8, nullptr, true, 0);
    timer->Deactivate();
    // A second Deactivate finds the timer idle and must not report another stop.
    timer->Deactivate();
    timer->Activate(1, nullptr, false, 0);
    // Lets the 1 s run end by itself, so both kinds of stop are covered, by call and by expiry.
    Pass(2.0);
    std::vector<std::string> edges;
    for (auto& c : effect->calls)
        if (c != "update") edges.push_back(c);
    // An even count means the last run was stopped too. The loop then checks that even places hold
    // starts and odd places hold stops.
    ASSERT_EQ(edges.size() % 2, 0u);
    for (std::size_t i = 0; i < edges.size(); ++i) EXPECT_EQ(edges[i], i % 2 == 0 ? "start" : "stop") << i;
    EXPECT_EQ(Starts(), 4);
}

TEST_F(TimerTest, RealTimeCountsWallSecondsAndZeroLengthIsOverAtOnce) {
    timer->Activate(3, countPost, true, 0);
    EXPECT_TRUE(timer->UseRealTime);
    runtime.SetTimeScale(0.0);  // wall time goes on while the game stands still
    Pass(2.5);
    EXPECT_TRUE(timer->IsActive());
    // 2.5 + 1.0 = 3.5 wall seconds, past the 3 s runtime although game time has not moved.
    Pass(1.0);
    EXPECT_FALSE(timer->IsActive());
    EXPECT_EQ(postRuns, 1);

    // With a runtime of 0 nothing remains at the start, so the run ends inside the call and still
    // runs its action, raising postRuns to 2.
    SyncedTimerState zero = Record(0, SyncedTimerState::EpochNow(), 0);
    timer->ActivateRealtime(zero, countPost);
    EXPECT_FALSE(timer->IsActive());
    EXPECT_EQ(postRuns, 2);
}

TEST_F(TimerTest, DescribesItself) {
    // Starting with 2 of 10 s elapsed gives Passed 2s and Remaining 8s. The text is compared as a
    // whole, so a change to the order or format of its fields fails here.
    timer->Activate(10, countPost, false, 2);
    const std::string id = std::to_string(timer->InstanceId());
    EXPECT_EQ(timer->ToString(), "Timer " + id +
                                     " [IsActive: True, UseRealTime: False, ElapsedTime: 2s, Runtime: 10s, Passed: 2s, "
                                     "Remaining: 8s, Has PostAction: True]");
}

// Shares TimerTest's set-up under its own suite name. Its tests assign their own TimerEffects, so
// the recorder is not called in them.
class TimerEffectsTest : public TimerTest {};

TEST_F(TimerEffectsTest, TextShowsRemainingSecondsRoundedUpAndZeroAtStop) {
    auto* labelObject = SceneObject::Create("label");
    auto* label = labelObject->AddComponent<platform::Label>();
    auto* text = labelObject->AddComponent<TimerEffectText>();
    text->Text = label;
    timer->TimerEffects = {text};
    timer->Activate(10, nullptr, false, 0);
    EXPECT_EQ(label->Text(), "10");
    Pass(5.8);
    EXPECT_NEAR(timer->TimeRemainingInSecF(), 4.2f, 1e-3f);
    EXPECT_EQ(label->Text(), "5");
    // The stop comes with 4.2 s left, yet the label must show the end state, not the last
    // remaining value.
    timer->Deactivate();
    EXPECT_EQ(label->Text(), "0");

    text->_textType = TextType::Percentage;
    // 2 of 8 s have passed, hence 25.0%: the percentage counts time gone, not time left.
    timer->Activate(8, nullptr, false, 2);
    EXPECT_EQ(label->Text(), "25.0%");
    timer->Deactivate();
    EXPECT_EQ(label->Text(), "100%");
    timer->Activate(0, nullptr, false, 0);  // no total: the end state
    EXPECT_EQ(label->Text(), "100%");
    text->StateOnDeactivate = DisabledType::DisableObject;
    timer->Activate(5, nullptr, false, 0);
    timer->Deactivate();
    EXPECT_FALSE(labelObject->ActiveSelf());
}

TEST_F(TimerEffectsTest, ButtonGoesInactiveAtTheLimit) {
    auto* button = SceneObject::Create("button")->AddComponent<platform::Button>();
    auto* disable = timerObject->AddComponent<TimerEffectDisableButton>();
    disable->ToDisable = button;
    // The limit itself counts: the button still works at 3.5 s left and is off once 3 s are
    // reached.
    disable->DisableBelow = 3;
    timer->TimerEffects = {disable};
    timer->Activate(10, nullptr, false, 0);
    Pass(6.5);
    EXPECT_NEAR(timer->TimeRemainingInSecF(), 3.5f, 1e-3f);
    EXPECT_TRUE(button->Interactable());
    Pass(0.5);
    EXPECT_NEAR(timer->TimeRemainingInSecF(), 3.0f, 1e-3f);
    EXPECT_FALSE(button->Interactable());
}

TEST_F(TimerEffectsTest, EffectStartOverrideHoldsForOneRun) {
    auto* image = SceneObject::Create("bg")->AddComponent<platform::Image>();
    auto* bg = timerObject->AddComponent<TimerEffectBG>();
    bg->_image = image;
    bg->_changeColor = true;
    bg->_defaultColor = {1, 1, 1, 1};
    bg->_effectColor = {1, 0, 0, 1};
    timer->TimerEffects = {bg};
    timer->Activate(20, nullptr, false, 0);
    // Widens the window to the last 10 s for this run. After 11 of 20 s there are 9 s left, so the
    // effect colour shows, which the usual 5 s would not give.
    bg->SetEffectStartTimeOnce(10);
    Pass(11.0);
    EXPECT_EQ(image->color, bg->_effectColor);
    EXPECT_EQ(bg->EffectStartTime(), 10u);
    timer->Deactivate();
    EXPECT_EQ(bg->EffectStartTime(), 5u);
    timer->Activate(20, nullptr, false, 0);
    EXPECT_EQ(image->color, bg->_defaultColor);
    // Again 9 s left, but the stop has dropped the override, so the default colour stays. Another
    // 4.5 s leave 4.5 s, inside the normal window.
    Pass(11.0);
    EXPECT_EQ(image->color, bg->_defaultColor);
    Pass(4.5);
    EXPECT_EQ(image->color, bg->_effectColor);
}

TEST_F(TimerEffectsTest, SoundPlaysTheSecondClipFirstAndSpeedsUp) {
    testsupport::RecordingUiSounds sounds;
    auto* sound = timerObject->AddComponent<TimerEffectSound>(sounds);
    auto a = testsupport::MakeUiClip("a");
    auto b = testsupport::MakeUiClip("b");
    sound->Clips = {a, b};
    sound->_updateFrequency = UpdateFrequency::EverySec;
    timer->TimerEffects = {sound};
    // The run starts with 7 s left, outside the window, so nothing may play yet.
    timer->Activate(7, nullptr, false, 0);
    EXPECT_TRUE(sounds.played.empty());
    Pass(2.05);  // 4.95 s left: inside the 5 s window
    ASSERT_EQ(sounds.played.size(), 1u);
    EXPECT_EQ(sounds.played[0].clip, b);
    EXPECT_FLOAT_EQ(sounds.played[0].volume, 0.4f);
    Pass(1.0);
    ASSERT_EQ(sounds.played.size(), 2u);
    EXPECT_EQ(sounds.played[1].clip, a);
    timer->Deactivate();

    sounds.played.clear();
    sound->IncreaseFrequency = true;
    // Live updates let the wait fall below one second; once-a-second updates would cap the rate.
    sound->_updateFrequency = UpdateFrequency::Live;
    timer->Activate(5, nullptr, false, 0);
    EXPECT_FLOAT_EQ(sound->WaitToNextClip(), 1.0f);  // one play per second at the window's start
    Pass(4.9);
    // With 0.1 s left the ease is read at 0.1 / 5 = 0.02, and the wait is one over the eased rate.
    EXPECT_NEAR(sound->WaitToNextClip(), 1.0f / EasingFunction::EaseOutSine(5.0f, 1.0f, 0.1f / 5.0f), 1e-2f);
    EXPECT_GE(sounds.played.size(), 6u);  // faster than once a second towards the end
    const auto count = sounds.played.size();
    Pass(1.0);
    EXPECT_EQ(sounds.played.size(), count);  // the stop ends the ticking

    // With no clips the run must pass silently, although 3 s lie wholly inside the window.
    sound->Clips.clear();
    timer->Activate(3, nullptr, false, 0);
    Pass(4.0);
    EXPECT_EQ(sounds.played.size(), count);
}

TEST_F(TimerEffectsTest, ProgressBarFollowsTheCountdownAndResetsOnStop) {
    auto* barObject = SceneObject::Create("bar");
    auto* bar = barObject->AddComponent<ComplexProgressBar>();
    // Without animation the bar can be checked right after each timer step.
    bar->Animate = false;
    // Hides the fixture's recorder of the same name within this test.
    auto* effect = timerObject->AddComponent<TimerEffectProgressBar>();
    effect->ProgressBar = bar;
    effect->Reverse = true;
    effect->ResetOnStop = true;
    timer->TimerEffects = {effect};
    timer->Activate(10, nullptr, false, 0);
    EXPECT_FLOAT_EQ(bar->Progress(), 1.0f);  // reversed: full at the start
    Pass(4.0);
    // 4 of 10 s have passed, and the reversed bar shows the 0.6 that is left.
    EXPECT_NEAR(bar->Progress(), 0.6f, 1e-3f);
    timer->Deactivate();
    EXPECT_EQ(bar->Progress(), 1.0f);
    effect->Reverse = false;
    // An unreversed bar would be full at the end state, so the 0 below shows that the reset came
    // after it.
    timer->Activate(0, nullptr, false, 0);  // no total: the end state, then the reset
    EXPECT_EQ(bar->Progress(), 0.0f);
    EXPECT_FALSE(timer->IsActive());
}

TEST_F(TimerEffectsTest, PulseScalesInTheWindowAndRestoresOnStop) {
    auto* target = SceneObject::Create("digits");
    auto& rect = platform::RectTransform::Of(*target);
    rect.SetLocalScale({1, 1, 1});
    auto* pulse = timerObject->AddComponent<TimerEffectPulse>();
    // Enabling takes the start scale from the target, so the target is set while the pulse is off.
    pulse->SetEnabled(false);
    pulse->_targetObject = &rect;
    pulse->SetEnabled(true);  // takes the start scale
    pulse->_updateFrequency = UpdateFrequency::EverySec;
    timer->TimerEffects = {pulse};
    timer->Activate(8, nullptr, false, 0);
    // 6 s left is still outside the window, so the scale must be untouched.
    Pass(2.0);
    EXPECT_EQ(rect.LocalScale(), (platform::Vector3{1, 1, 1}));
    Pass(1.05);  // 4.95 s left
    EXPECT_GT(rect.LocalScale().x, 1.5f);
    timer->Deactivate();
    EXPECT_EQ(rect.LocalScale(), (platform::Vector3{1, 1, 1}));
}

}  // namespace
}  // namespace scrivora
