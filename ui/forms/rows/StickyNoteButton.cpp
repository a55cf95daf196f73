// A two-faced sticky note that unflips its partner when it flips.
#include "ui/forms/rows/StickyNoteButton.h"

#include "platform/runtime/Runtime.h"
#include "platform/runtime/StepAwaitables.h"
#include "platform/ui/EventSystem.h"

namespace scrivora {

// flipped_ changes only when a turn ends, so a click during a turn plays the sound but Flip or
// Unflip then returns at once.
void StickyNoteButton::Click() {
    if (context_.hooks.playOneShot && StickyNoteClip) context_.hooks.playOneShot(StickyNoteClip);
    if (auto* events = platform::EventSystem::Current()) events->SetSelectedGameObject(nullptr);
    if (flipped_) {
        Unflip();
    } else {
        Flip();
    }
}

void StickyNoteButton::Flip() {
    if (flipped_ || animInProgress_) return;
    // Set before the step starts, so a second call is refused until Turn clears it.
    animInProgress_ = true;
    StartStep(Turn(1, -1, true));
}

void StickyNoteButton::Unflip() {
    if (!flipped_ || animInProgress_) return;
    animInProgress_ = true;
    StartStep(Turn(-1, 1, false));
}

// The sign of the vertical scale picks the face: zero and above is the front, below zero the back,
// where the DeactivateOnFlipped objects are hidden.
void StickyNoteButton::Show(float s) {
    if (auto* image = ColorTarget.Get()) image->color = s >= 0 ? NotFlippedColor : FlippedColor;
    if (auto* target = FlipTarget.Get()) target->SetLocalScale({1, s, 1});
    for (const auto& object : DeactivateOnFlipped) {
        if (auto* o = object.Get()) o->SetActive(s >= 0);
    }
}

platform::TimedStep StickyNoteButton::Turn(float from, float to, bool flippedAtEnd) {
    // Only a flip to the back calls the partner; its Unflip runs Turn with false, so the two never
    // call each other in a loop.
    if (flippedAtEnd) {
        if (auto* other = Other.Get()) other->Unflip();
    }
    auto ease = EasingFunction::GetEasingFunction(EasingMode);
    if (!ease) ease = EasingFunction::Linear;
    float progress = 0;
    while (progress < TimeToFlip) {
        progress += static_cast<float>(GetRuntime().DeltaTime());
        // Linear from 1 to -1 over 0.5 s: at 0.25 s the scale is 0 and the front still shows; at
        // 0.3 s it is -0.2 and the back shows.
        Show(ease(from, to, progress / TimeToFlip));  // not clamped, as the curve gives it
        co_await platform::NextFrame();
    }
    // The last frame can pass the end of the curve, so the scale is set to its exact final value.
    if (auto* target = FlipTarget.Get()) target->SetLocalScale({1, to, 1});
    flipped_ = flippedAtEnd;
    animInProgress_ = false;
}

}  // namespace scrivora
