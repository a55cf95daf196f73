// What players see of the stream audience: vote bars, the word-match bar and the hat.
#include "streaming/AudienceVoteDisplays.h"

#include <algorithm>
#include <random>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepAwaitables.h"
#include "streaming/StreamingGameModeAdapter.h"

namespace scrivora {

namespace {

// An unset or expired label is skipped silently, so a display keeps working when one of its texts
// is missing.
void SetLabel(const platform::Handle<platform::Label>& label, std::string text) {
    if (auto* l = label.Get()) l->SetText(std::move(text));
}

}  // namespace

// ---- StreamVoteBoxRow

void StreamVoteBoxRow::OnEnabled() {
    // The command is derived from Modifier at the moment of enabling, so both Modifier and
    // CommandText must be set before the row becomes active.
    SetLabel(CommandText, std::string(IStreamingGameModeAdapter::CommandOfModifier(Modifier)));
}

void StreamVoteBoxRow::Paint(platform::Color color) {
    if (auto* glyph = GlyphFilling.Get()) glyph->color = color;
    if (auto* bar = BarFilling.Get()) bar->color = color;
}

void StreamVoteBoxRow::SetWinning() {
    IsWinning = true;
    // Full alpha undoes the dimming that Finalise may have left from an earlier vote; SetNormal
    // does the same.
    if (auto* group = CanvasGroup.Get()) group->alpha = 1.0f;
    Paint(WinnerColor);
}

void StreamVoteBoxRow::SetNormal() {
    IsWinning = false;
    if (auto* group = CanvasGroup.Get()) group->alpha = 1.0f;
    Paint(NormalColor);
}

void StreamVoteBoxRow::SetProgress(float value, bool reset) {
    Progress = value;
    if (auto* bar = ProgressBar.Get()) bar->SetProgress(value, reset);
}

void StreamVoteBoxRow::Finalise() {
    // Relies on the flag from the latest SetWinning or SetNormal call: a winning row keeps its
    // full alpha, the others are dimmed.
    if (IsWinning) return;
    if (auto* group = CanvasGroup.Get()) group->alpha = DisabledAlpha;
}

// ---- StreamVoteBox

StreamVoteBoxRow* StreamVoteBox::RowOf(GameSpecialMode mode) {
    // An empty map means the lookup is not built yet. If two rows share a modifier, the later one
    // replaces the earlier. The result is null for a mode without a row or a row that no longer
    // exists.
    if (ModifiersVoteStatus.empty()) {
        for (const auto& row : ModifierRows) {
            if (row) ModifiersVoteStatus[row->Modifier] = row;
        }
    }
    const auto found = ModifiersVoteStatus.find(mode);
    return found == ModifiersVoteStatus.end() ? nullptr : found->second.Get();
}

void StreamVoteBox::Display(const WireOrderedMap<GameSpecialMode, std::int32_t>& votes) {
    Object().SetActive(true);
    // The title is looked up and written only when the phase changes, not on every vote update.
    if (_currentText != CurrentText::Ongoing) {
        SetLabel(Status, Services.Text("StreamVoteBoxTitle"));
        _currentText = CurrentText::Ongoing;
    }
    std::int32_t highest = 0;
    // The sum is 64 bits wide, so adding up 32-bit counts cannot overflow it.
    std::int64_t sum = 0;
    for (const auto& [mode, count] : votes) {
        highest = std::max(highest, count);
        sum += count;
    }
    // At least 1, so the division below stays defined. It matters before the first vote, when the
    // rows share the bar evenly: four rows show 0.25 each.
    const auto rows = static_cast<float>(std::max<std::size_t>(ModifierRows.size(), 1));
    for (const auto& handle : ModifierRows) {
        StreamVoteBoxRow* row = handle.Get();
        if (row == nullptr) continue;
        RowOf(row->Modifier);  // builds the lookup on first use
        const std::int32_t* found = votes.find_value(row->Modifier);
        const std::int32_t count = found == nullptr ? 0 : *found;
        // Rows that tie for the highest count are all marked. Counts of 3, 3, 2 and 0 highlight
        // the first two and give bars of 0.375, 0.375, 0.25 and 0. While every count is 0, no row
        // is marked.
        if (highest > 0 && count == highest) {
            row->SetWinning();
        } else {
            row->SetNormal();
        }
        const float value = sum == 0 ? 1.0f / rows : static_cast<float>(count) / static_cast<float>(sum);
        row->SetProgress(value, doReset);
    }
    // Cleared only after the loop, so that every row's bar gets the reset on the first update
    // after Hide.
    doReset = false;
}

void StreamVoteBox::Finalise(GameSpecialMode winner) {
    // The phase check makes repeated calls harmless to the ear: title and sound come once per
    // finished vote.
    if (_currentText != CurrentText::Finished) {
        SetLabel(Status, Services.Text("StreamNextMod"));
        _currentText = CurrentText::Finished;
        if (Services.sounds != nullptr && FinaliseSound) Services.sounds->PlayOneShot(FinaliseSound, Volume, 1.0f);
    }
    // Marking the winner sets the flag that each row's Finalise reads next, so the winner is not
    // dimmed even if it did not lead in the last counts shown.
    if (auto* row = RowOf(winner)) row->SetWinning();
    for (const auto& row : ModifierRows) {
        if (row) row->Finalise();
    }
}

void StreamVoteBox::Hide() {
    Object().SetActive(false);
    doReset = true;
}

// ---- StreamWordMatchVoteDisplay

void StreamWordMatchVoteDisplay::ShowNotes(bool shown) {
    for (const auto& note : StickyInfoNotes) {
        if (auto* object = note.Get()) object->SetActive(shown);
    }
}

void StreamWordMatchVoteDisplay::Show(std::int32_t yes, std::int32_t no, bool showVoteInfo) {
    // Once finalised, further vote updates are ignored until Hide sets the state back to None.
    if (_displayState == DisplayState::Finished) return;
    if (_displayState != DisplayState::Ongoing) {
        SetLabel(Status, Services.Text("StreamVoteMatch"));
        _displayState = DisplayState::Ongoing;
    }
    ShowNotes(showVoteInfo);
    // Both comparisons are strict, so a tie leaves both labels plain.
    YesBold = yes > no;
    NoBold = no > yes;
    // The wording is read from the labels once and kept. Reading it again on a later call would
    // pick up the bold tags already added and nest another pair around them.
    if (!yesPlain_) yesPlain_ = YesPercentage ? YesPercentage->Text() : std::string();
    if (!noPlain_) noPlain_ = NoPercentage ? NoPercentage->Text() : std::string();
    Embolden(YesPercentage, *yesPlain_, YesBold);
    Embolden(NoPercentage, *noPlain_, NoBold);
    // Widened before adding, so two large counts cannot overflow. With no votes the bar stands at
    // the middle; 3 yes and 1 no give 0.75.
    const std::int64_t total = static_cast<std::int64_t>(yes) + no;
    const float value = total == 0 ? 0.5f : static_cast<float>(yes) / static_cast<float>(total);
    if (auto* bar = ProgressBar.Get()) bar->SetProgress(value, doReset);
    doReset = false;
    Object().SetActive(true);
}

void StreamWordMatchVoteDisplay::Embolden(const platform::Handle<platform::Label>& label, const std::string& plain,
                                          bool bold) {
    if (auto* l = label.Get()) l->SetText(bold ? "<b>" + plain + "</b>" : plain);
}

// Empties the title and removes the notes but leaves the bar and the percentages on view; taking
// the display away is left to Hide.
void StreamWordMatchVoteDisplay::Finalise() {
    SetLabel(Status, "");
    _displayState = DisplayState::Finished;
    ShowNotes(false);
}

void StreamWordMatchVoteDisplay::Hide() {
    _displayState = DisplayState::None;
    doReset = true;
    Object().SetActive(false);
}

// ---- StreamVoteHat

int StreamVoteHat::SpeedNumber(double rate) {
    // The rate is in new words per second. The limits differ in which side they belong to: exactly
    // 1.0 already gives 3, while exactly 3.0 still gives 3 and exactly 10.0 gives 4. A negative
    // rate, from a count that fell, gives 1.
    if (rate < static_cast<double>(0.3f)) return 1;
    if (rate < 1.0) return 2;
    if (rate <= 3.0) return 3;
    if (rate <= 10.0) return 4;
    return 5;
}

platform::TimedStep StreamVoteHat::FadeIn() {
    double elapsed = 0;
    while (elapsed < kFadeSeconds) {
        if (auto* group = CanvasGroup.Get()) group->alpha = static_cast<float>(elapsed / kFadeSeconds);
        // A wait of zero seconds hands control back until the next step, and the time passed is
        // added after it resumes. The group is fetched anew each round, as it may disappear during
        // the wait.
        co_await platform::WaitSeconds(0);
        elapsed += GetRuntime().DeltaTime();
    }
    // The loop ends with the last alpha below 1, so the full value is set here.
    if (auto* group = CanvasGroup.Get()) group->alpha = 1.0f;
}

void StreamVoteHat::Show(std::int32_t voteCount, bool localPlayerIsStreamer) {
    Object().SetActive(true);
    // Show runs for every new count, but the fade belongs to the first call after Hide. Alpha goes
    // to 0 before the step starts, so the hat does not flash at full strength.
    if (!shown) {
        shown = true;
        if (auto* group = CanvasGroup.Get()) group->alpha = 0.0f;
        fade_ = StartStep(FadeIn());
    }
    SetLabel(AnnouncementText, Services.Text(localPlayerIsStreamer ? "YourStreamProvideWord" : "StreamProvideWord"));
    // `voteCount` is a running total, so the new words are the difference from the last call: 7
    // after 4 means 3. A total that stays or falls plays no sound.
    const std::int32_t newWords = voteCount - lastVoteCount;
    if (newWords > 0 && Services.sounds != nullptr && WordsReceivedClip) {
        static thread_local std::minstd_rand pitchSource{std::random_device{}()};
        // A slightly different pitch each time keeps quick repeats of the same clip from sounding
        // identical.
        const float pitch = std::uniform_real_distribution<float>(0.8f, 1.2f)(pitchSource);
        Services.sounds->PlayOneShot(WordsReceivedClip, 0.5f, pitch);
    }
    const double now = GetRuntime().Time();
    // From the earliest time the elapsed span is huge, so the first rate is about 0.
    const double rate = lastPoll ? newWords / std::max(now - *lastPoll, 1e-9) : 0.0;
    // Stored only after the rate is worked out from the previous values. For 3 new words in 2 s
    // the rate is 1.5, which selects "speed_3"; the lower limit on the span avoids a division by
    // zero when two calls fall on the same time.
    lastPoll = now;
    lastVoteCount = voteCount;
    currentAnimation_ = "speed_" + std::to_string(SpeedNumber(rate));
    if (PlayHatAnimation) PlayHatAnimation(currentAnimation_);
}

void StreamVoteHat::Hide() {
    // Forgetting the count and the time makes the next Show start afresh, with a new fade and a
    // rate of 0. Stopping the steps ends a fade that is still running.
    shown = false;
    lastVoteCount = 0;
    lastPoll.reset();
    StopAllSteps();
    Object().SetActive(false);
}

// ---- StreamGuessCounter

platform::TimedStep StreamGuessCounter::CountUsers(std::int32_t from, std::int32_t to) {
    double elapsed = 0;
    while (elapsed < _animTime) {
        const double t = elapsed / _animTime;
        // The cast drops the fraction, so the number moves in whole steps: from 10 to 20 it reads
        // 15 halfway. The exact target is written after the loop.
        SetLabel(UserCounterText, std::to_string(from + static_cast<std::int32_t>((to - from) * t)));
        co_await platform::WaitSeconds(0);
        elapsed += GetRuntime().DeltaTime();
    }
    SetLabel(UserCounterText, std::to_string(to));
}

platform::TimedStep StreamGuessCounter::CountGuesses(std::int32_t fromCorrect, std::int32_t fromTotal,
                                                     std::int32_t toCorrect, std::int32_t toTotal) {
    double elapsed = 0;
    auto text = [](std::int32_t c, std::int32_t t) { return std::to_string(c) + "/" + std::to_string(t); };
    while (elapsed < _animTime) {
        const double t = elapsed / _animTime;
        // Both numbers use the same `t` and so arrive together. Going from 2/10 to 5/20, the label
        // reads "3/15" halfway, as 1.5 is cut to 1.
        SetLabel(GuessCounterText, text(fromCorrect + static_cast<std::int32_t>((toCorrect - fromCorrect) * t),
                                        fromTotal + static_cast<std::int32_t>((toTotal - fromTotal) * t)));
        co_await platform::WaitSeconds(0);
        elapsed += GetRuntime().DeltaTime();
    }
    SetLabel(GuessCounterText, text(toCorrect, toTotal));
}

void StreamGuessCounter::Set(std::int32_t users, std::int32_t guesses, std::int32_t correctGuesses) {
    Object().SetActive(true);
    if (users != _lastUsers) {
        // An older count must stop first, or two steps would write to the same label in turn.
        StopStep(usersStep_);
        if (users == 0) {
            SetLabel(UserCounterText, "0");
        } else if (_useAnimation) {
            usersStep_ = StartStep(CountUsers(_lastUsers, users));
        } else {
            SetLabel(UserCounterText, std::to_string(users));
        }
        // Holds the target, not the number on view, so a count that interrupts another starts from
        // the earlier target.
        _lastUsers = users;
    }
    // The two numbers share one label, so a change in either restarts the count for both.
    if (guesses != _lastGuessesTotal || correctGuesses != _lastGuessesCorrect) {
        StopStep(guessesStep_);
        if (_useAnimation && guesses == 0) {
            SetLabel(GuessCounterText, "0/0");
        } else if (_useAnimation) {
            guessesStep_ = StartStep(CountGuesses(_lastGuessesCorrect, _lastGuessesTotal, correctGuesses, guesses));
        } else {
            SetLabel(GuessCounterText, std::to_string(correctGuesses) + "/" + std::to_string(guesses));
        }
        _lastGuessesTotal = guesses;
        _lastGuessesCorrect = correctGuesses;
    }
}

void StreamGuessCounter::Hide() {
    // Stopped before the texts are reset, so no running count can write over the zeros. With the
    // last values at 0 too, the next Set counts up from there.
    StopAllSteps();
    Object().SetActive(false);
    _lastUsers = 0;
    _lastGuessesTotal = 0;
    _lastGuessesCorrect = 0;
    SetLabel(UserCounterText, "0");
    SetLabel(GuessCounterText, "0/0");
}

}  // namespace scrivora
