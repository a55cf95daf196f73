// Eases the mode description card to the hovered button and cross-fades its texts.
#include "lobby/settings/GameModeDescMover.h"

#include <algorithm>

#include "core/EasingFunction.h"
#include "lobby/settings/GameModeButton.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {

// Moves the description card between mode buttons and controls when it disappears. AssignToMe
// places a hidden card directly, while a visible one gets a DescCardShift that OnUpdate advances
// each frame, with the new texts held back until the fade passes its middle. OnUpdate also runs
// the hide countdown. Hiding clears the move, the countdown and the fade, so the next show starts
// fresh.
DescCardShift::Frame DescCardShift::Advance(float frameSeconds) {
    // The end is reported one call after the time is used up: with 0.2 s and frames of 0.1 s, the
    // third call returns the exact target and full alpha.
    if (passed >= moveTime) {
        done = true;
        return {target, 1.0f};
    }
    passed += frameSeconds;
    const float a = EasingFunction::EaseInOutQuint(0.0f, 1.0f, moveTime > 0 ? passed / moveTime : 1.0f);
    Frame frame;
    // A long last frame can push the ratio past 1 (0.3 s of 0.2 s gives 1.5); the clamp keeps the
    // card from overshooting its target.
    frame.position = from + (target - from) * std::clamp(a, 0.0f, 1.0f);
    // At a = 0.25 the old texts have alpha 0.5, at 0.5 they are gone, and at 0.8 the new ones have
    // 0.4.
    if (a > 0.5f) {
        frame.alpha = a * 0.5f;
        swapped = true;
    } else {
        frame.alpha = 1.0f - 2.0f * a;
    }
    return frame;
}

platform::Vector2 GameModeDescMover::Position() const {
    return platform::RectTransform::Of(Object()).AnchoredPosition();
}

void GameModeDescMover::Place(platform::Vector2 position) {
    platform::RectTransform::Of(Object()).SetAnchoredPosition(position);
}

void GameModeDescMover::SetAlpha(float alpha) {
    if (auto* group = TextCanvasGroup.Get()) group->alpha = alpha;
}

void GameModeDescMover::SetTexts(const GameModeButton& button) {
    if (auto* title = Title.Get()) title->SetText(button.ModeTitle());
    if (auto* desc = Description.Get()) desc->SetText(button.ModeDesc());
}

// With a zero Offset, a 200 x 60 button gives (100, -33). An invalid index gives Offset alone.
platform::Vector2 GameModeDescMover::GetPos(int idx) const {
    if (idx < 0 || idx >= static_cast<int>(Parents.size()) || !Parents[idx]) return Offset;
    const auto size = platform::RectTransform::Of(Parents[idx]->Object()).SizeDelta();
    return {Offset.x + size.x / 2, Offset.y - (size.y / 2 + 3)};
}

void GameModeDescMover::AssignToMe(int idx, bool show) {
    idx_ = 0;
    if (!show) return;
    if (isMobile && !(pageReadOnly && pageReadOnly())) return;
    if (idx < 0 || idx >= static_cast<int>(Parents.size()) || !Parents[idx]) return;
    const GameModeButton& button = *Parents[idx];
    // A move in progress is dropped, and the new one starts from wherever the card is now, so it
    // does not jump.
    shift_.reset();
    const platform::Vector2 target = platform::RectTransform::Of(button.Object()).AnchoredPosition() + GetPos(idx);
    if (isVisible_) {
        DescCardShift shift;
        shift.from = Position();
        shift.target = target;
        shift.moveTime = MoveTime;
        shift_ = shift;
        pendingTitle_ = button.ModeTitle();
        pendingDesc_ = button.ModeDesc();
        return;
    }
    isVisible_ = true;
    // Texts and position are set before activation so the card does not appear with its old
    // content.
    SetTexts(button);
    Place(target);
    Object().SetActive(true);
}

void GameModeDescMover::Show() {
    if (!(localUserIsHost && localUserIsHost())) {
        AssignToMe(0, true);
        return;
    }
    Object().SetActive(true);
    if (idx_ < static_cast<int>(Parents.size()) && Parents[idx_]) SetTexts(*Parents[idx_]);
}

void GameModeDescMover::StartTimeout() {
    // An inactive card takes no countdown; AssignToMe does not clear one, so it would hide the
    // card soon after its next show.
    if (!Object().ActiveInHierarchy()) return;
    timeOutLeft_ = TimeOut;
}

void GameModeDescMover::HideImmediately() {
    timeOutLeft_ = -1;
    shift_.reset();
    // A move cut off halfway would otherwise leave the texts faded, as a direct placement does not
    // touch alpha.
    SetAlpha(1);
    isVisible_ = false;
    if (Object().ActiveSelf()) Object().SetActive(false);
}

void GameModeDescMover::OnDisabled() {
    timeOutLeft_ = -1;
    shift_.reset();
    SetAlpha(1);
    isVisible_ = false;
}

void GameModeDescMover::OnUpdate() {
    const float dt = static_cast<float>(GetRuntime().DeltaTime());
    if (shift_) {
        // Comparing before and after sets the texts once, in the frame that crosses the middle.
        const bool wasSwapped = shift_->swapped;
        const DescCardShift::Frame frame = shift_->Advance(dt);
        Place(frame.position);
        SetAlpha(frame.alpha);
        if (shift_->swapped && !wasSwapped) {
            if (auto* title = Title.Get()) title->SetText(pendingTitle_);
            if (auto* desc = Description.Get()) desc->SetText(pendingDesc_);
        }
        if (shift_->done) shift_.reset();
    }
    // A negative value means no countdown is running.
    if (timeOutLeft_ >= 0) {
        timeOutLeft_ -= dt;
        if (timeOutLeft_ < 0) Object().SetActive(false);
    }
}

}  // namespace scrivora
