// BR ML: battle royale, machine learning. Shows players left, to eliminate, the round and the
// label, with an announcement animation at each round.
#include "modes/ai/royale/draw/BRMLRoundInfoDisplay.h"

#include <algorithm>

#include "core/EasingFunction.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/StepAwaitables.h"
#include "ui/anim/HelperAnims.h"
#include "ui/anim/TalvenAnims.h"

namespace scrivora {
namespace {

// Without a current runtime no time passes, so the animation loops below would not advance.
double Delta() {
    const platform::Runtime* runtime = platform::Runtime::Current();
    return runtime ? runtime->Frame().deltaTime : 0.0;
}

// Does not clamp `t`; callers do. From x = 0 to x = 10 with t = 0.25 it gives 2.5.
platform::Vector2 Lerp(platform::Vector2 a, platform::Vector2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

platform::Color Lerp(platform::Color a, platform::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

// ---- announcements

void MLBRRoundInfoAnimBase::Show() {
    // While hidden, a call only leaves a note for OnEnabled, so several hidden calls end in a
    // single announcement.
    if (!IsActiveAndEnabled()) {
        needsToShowStill_ = true;
        return;
    }
    // Also ends the flickers FlickerAll started on this component, so none of them goes on
    // switching objects during the new announcement.
    StopAllSteps();
    announcing_ = true;
    StartStep(Announce());
}

// The note is cleared by Done, not here, so being enabled again before the replay has finished
// starts it over.
void MLBRRoundInfoAnimBase::OnEnabled() {
    if (needsToShowStill_) Show();
}

void MLBRRoundInfoAnimBase::SetAll(std::vector<platform::Handle<platform::SceneObject>>& list, bool on) {
    for (auto& handle : list)
        if (auto* object = handle.Get()) object->SetActive(on);
}

void MLBRRoundInfoAnimBase::FlickerSound() const {
    // An empty list must leave here, because `size() - 1` below would wrap around.
    if (Flickers.empty()) return;
    const float roll = random01 ? random01() : UiRandom01();
    // With three clips a roll of 0.5 gives 1.5 and picks index 1. The min catches a roll of
    // exactly 1.0, which would give 3 and is held to 2.
    const auto pick = std::min(Flickers.size() - 1, static_cast<std::size_t>(roll * float(Flickers.size())));
    Sound(Flickers[pick]);
}

// Starts one step per object and returns at once; the flickers run side by side and the caller
// does its own waiting.
void MLBRRoundInfoAnimBase::FlickerAll(std::vector<platform::Handle<platform::SceneObject>>& list, bool on) {
    for (auto& handle : list) {
        if (auto* object = handle.Get())
            StartStep(on ? HelperAnims::FlickerOn(*object, FLICKER_TIME, random01)
                         : HelperAnims::FlickerOff(*object, FLICKER_TIME, random01));
    }
}

// Sets place, size and both contents first, since a restart may find the panel half shrunk or
// already at its resting place.
platform::TimedStep MLBRRoundInfoAnim::Announce() {
    Sound(CallSound);
    Position = StartPos;
    Size = StartScale;
    SetAll(ActiveCenter, true);
    SetAll(ActiveUp, false);
    co_await platform::WaitSeconds(2.0);

    FlickerSound();
    FlickerAll(ActiveCenter, false);
    // Moves on before the 0.5 of FLICKER_TIME is over, and SetAll then sets the end state itself.
    co_await platform::WaitSeconds(0.375);

    SetAll(ActiveCenter, false);
    double elapsed = 0;
    while (elapsed < SCALE_TIME) {
        // After 0.05 of the 0.2 seconds, t is 0.25 and the panel is a quarter of the way to
        // EndScale.
        Size = Lerp(StartScale, EndScale, std::clamp(static_cast<float>(elapsed / SCALE_TIME), 0.0f, 1.0f));
        co_await platform::NextFrame();
        elapsed += Delta();
    }
    // The loop can end without having drawn the final size: with frames of 0.15 seconds it shows t
    // = 0 and 0.75, then stops at 0.3.
    Size = EndScale;

    FlickerAll(ActiveUp, true);
    co_await platform::WaitSeconds(0.375);

    SetAll(ActiveUp, true);
    elapsed = 0;
    while (elapsed < MOVE_TIME) {
        const float eased = EasingFunction::EaseInOutQuint(0, 1, static_cast<float>(elapsed / MOVE_TIME));
        Position = Lerp(StartPos, EndPos, std::clamp(eased, 0.0f, 1.0f));
        co_await platform::NextFrame();
        elapsed += Delta();
    }
    Position = EndPos;
    Done();
}

// The fade takes FLICKER_TIME as well, so the colour settles as the centre's flicker ends.
platform::TimedStep MLBRRoundInfoAnim_M::Announce() {
    Sound(CallSound);
    TextColor = NormalCol;
    SetAll(ActiveCenter, true);
    co_await platform::WaitSeconds(WaitTime);

    FlickerSound();
    FlickerAll(ActiveCenter, false);
    double elapsed = 0;
    while (elapsed < FLICKER_TIME) {
        TextColor = Lerp(NormalCol, SubtleCol, std::clamp(static_cast<float>(elapsed / FLICKER_TIME), 0.0f, 1.0f));
        co_await platform::NextFrame();
        elapsed += Delta();
    }
    TextColor = SubtleCol;
    Done();
}

// Like DeactivateInstant, sets the look alone: a running announcement is not stopped and its flags
// stay as they are.
void MLBRRoundInfoAnim_M::ActivateInstant() {
    TextColor = NormalCol;
    SetAll(ActiveCenter, true);
}

void MLBRRoundInfoAnim_M::DeactivateInstant() {
    TextColor = SubtleCol;
    SetAll(ActiveCenter, false);
}

// ---- the display

void BRMLRoundInfoDisplay_Abstract::SetBasic(int players, int toEliminated, int round) {
    PlayerCountLabel = std::to_string(players);
    // A negative count means unknown and shows "?", while 0 is shown as a number.
    EliminationLabel = toEliminated < 0 ? "?" : std::to_string(toEliminated);
    RoundLabel = std::to_string(round);
}

void BRMLRoundInfoDisplay_Abstract::Show(const std::string& word) { Label = word; }

void BRMLRoundInfoDisplay_D::Show(const std::string& word) {
    BRMLRoundInfoDisplay_Abstract::Show(word);
    if (RoundInfoAnim) RoundInfoAnim->Show();
}

void BRMLRoundInfoDisplay_M::SetBasic(int players, int toEliminated, int round) {
    BRMLRoundInfoDisplay_Abstract::SetBasic(players, toEliminated, round);
    // The round is the text's one positional argument; the shipped tables name it
    // "currentRound", so it goes under both.
    const SmartArgs args{{"0", std::to_string(round)}, {"currentRound", std::to_string(round)}};
    // Replaces the bare number the base has just stored. Without the hook, round 3 reads
    // "BRRound{0=3}".
    RoundLabel = smart ? smart(SmartTLKey::BRRound, args) : "BRRound{0=" + std::to_string(round) + "}";
}

void BRMLRoundInfoDisplay_M::Show(const std::string& word) {
    BRMLRoundInfoDisplay_Abstract::Show(word);
    if (RoundInfoAnim) RoundInfoAnim->Show();
}

}  // namespace scrivora
