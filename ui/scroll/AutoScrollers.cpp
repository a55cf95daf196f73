// Self-moving content: an endless tiled background and a scroll view scrolled at a constant speed.
#include "ui/scroll/AutoScrollers.h"

#include <algorithm>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepAwaitables.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {

using platform::RectTransform;
using platform::Vector2;

// Moves UI content without input, in three independent ways. The tiled background adds up an
// offset on fixed updates and places itself at its recorded start plus that offset. The
// auto-scroller turns a speed in UI units into a change of normalized scroll position on each
// update; EnableScroll begins the movement and, for a positive ScrollTime, a timed step that later
// slows it to a halt together with its Neighbour background. The credits panel runs a single timed
// step per enabling and returns to its recorded start when disabled.
void UI_EndlessAutoScrollTiled::OnCreated() { start_ = RectTransform::Of(Object()).LocalPosition(); }

// An axis that reaches its reset distance starts again from 0 and drops the overshoot: with a
// distance of 100, an offset of 99 plus 2 becomes 0, not 1.
void UI_EndlessAutoScrollTiled::OnFixedUpdate() {
    if (!ScrollActive) return;
    const float dt = static_cast<float>(GetRuntime().FixedDeltaTime());
    if (ScrollDir.x) {
        OffsetX += dt * ScrollSpeed.x;
        if (ResetAfterSomeDistance && OffsetX >= ResetDistance.x) OffsetX = 0;
    }
    if (ScrollDir.y) {
        OffsetY += dt * ScrollSpeed.y;
        if (ResetAfterSomeDistance && OffsetY >= ResetDistance.y) OffsetY = 0;
    }
    // Built from start_ each time rather than from the current position, so a reset lands exactly
    // on the start. An axis whose flag is off keeps its last offset.
    RectTransform::Of(Object()).SetLocalPosition({start_.x + OffsetX, start_.y + OffsetY, 0});
}

void UI_ScrollRectAutoScroller::OnCreated() { scroll_ = Object().GetComponent<platform::ScrollRect>(); }

Vector2 UI_ScrollRectAutoScroller::ConvertUIDistanceToScrollDist(Vector2 distance) const {
    auto* scroll = scroll_.Get();
    if (scroll == nullptr || scroll->content.Get() == nullptr) return {};
    const Vector2 content = scroll->content->SizeDelta();
    const Vector2 own = RectTransform::Of(scroll->Object()).SizeDelta();
    const float dx = content.x - own.x, dy = content.y - own.y;
    // With content 2000 high and a view 500 high, 300 units become 300 / 1500 = 0.2.
    return {dx != 0 ? distance.x / dx : 0.0f, dy != 0 ? distance.y / dy : 0.0f};
}

// Subtracts, so a positive speed drives the normalized position towards 0. Only axes flagged in
// ScrollDir move.
void UI_ScrollRectAutoScroller::Shift(Vector2 d) {
    auto* scroll = scroll_.Get();
    if (scroll == nullptr) return;
    Vector2 p = scroll->NormalizedPosition();
    if (ScrollDir.x) p.x -= d.x;
    if (ScrollDir.y) p.y -= d.y;
    scroll->SetNormalizedPosition(p);
}

void UI_ScrollRectAutoScroller::OnUpdate() {
    if (!ScrollActive) return;
    const float dt = static_cast<float>(GetRuntime().DeltaTime());
    // Converted anew on each update, so resized content and the falling speed set by StopStep take
    // effect at once.
    const Vector2 v = ConvertUIDistanceToScrollDist(ScrollSpeed);
    Shift({dt * v.x, dt * v.y});
}

void UI_ScrollRectAutoScroller::EnableScroll(Vector2 offset) {
    // An inactive object could not scroll, so the call leaves position, flag and countdown
    // untouched.
    if (!Object().ActiveInHierarchy()) return;
    const Vector2 d = ConvertUIDistanceToScrollDist(offset);
    // The offset moves the axes named by the distance itself.
    if (auto* scroll = scroll_.Get()) {
        Vector2 p = scroll->NormalizedPosition();
        scroll->SetNormalizedPosition({p.x - d.x, p.y - d.y});
    }
    ScrollActive = true;
    if (ScrollTime > 0) {
        // Ends an earlier countdown first; otherwise it would halt the scrolling ahead of the new
        // one's time.
        stop_.Stop();
        stop_ = StartStep(StopStep());
    }
}

platform::TimedStep UI_ScrollRectAutoScroller::StopStep() {
    co_await platform::WaitSeconds(ScrollTime);
    // Read after the wait, so speeds changed while scrolling are the ones slowed down from.
    const Vector2 own = ScrollSpeed;
    auto* neighbour = Neighbour.Get();
    const Vector2 theirs = neighbour != nullptr ? neighbour->ScrollSpeed : Vector2{};
    float elapsed = 0;
    // Slows both speeds linearly: with a StopTime of 2, half a second in t is 0.25 and a speed of
    // 40 is down to 30. A StopTime of 0 skips the loop and stops at once.
    while (elapsed < StopTime) {
        elapsed += static_cast<float>(GetRuntime().DeltaTime());
        const float t = StopTime > 0 ? std::clamp(elapsed / StopTime, 0.0f, 1.0f) : 1.0f;
        ScrollSpeed = {own.x * (1 - t), own.y * (1 - t)};
        // The handle is resolved again in each pass, because the neighbour may be gone after a
        // wait between frames.
        if (auto* n = Neighbour.Get()) n->ScrollSpeed = {theirs.x * (1 - t), theirs.y * (1 - t)};
        co_await platform::NextFrame();
    }
    ScrollActive = false;
    if (auto* n = Neighbour.Get()) {
        n->ScrollActive = false;
        n->SetEnabled(false);
    }
    SetEnabled(false);
}

void UI_ScrollRectAutoScroller::DisableScroll() {
    // Switches off the scroll view itself, not this component, so the user can't scroll it either.
    if (auto* scroll = scroll_.Get()) scroll->SetEnabled(false);
    ScrollActive = false;
}

void CreditsScroll::OnCreated() { start_ = RectTransform::Of(Object()).AnchoredPosition(); }

void CreditsScroll::OnEnabled() { step_ = StartStep(Scroll()); }

void CreditsScroll::OnDisabled() {
    // Scroll measures from wherever the panel stands, so it must be back at the start before the
    // next enabling.
    RectTransform::Of(Object()).SetAnchoredPosition(start_);
    step_.Stop();
}

platform::TimedStep CreditsScroll::Scroll() {
    co_await platform::WaitSeconds(WaitBeforeScroll);
    auto& rt = RectTransform::Of(Object());
    const float startY = rt.AnchoredPosition().y;
    // A panel 2650 high travels 2650 - 650 = 2000 units, which takes about 27 seconds at a Speed
    // of 75.
    const float endY = startY + rt.Height() - kVisibleHeight;
    const float distance = endY - startY;
    // A panel no taller than the screen has nothing to scroll: it stays put; exactly
    // the screen's height ends at once, a shorter one idles until disabled.
    if (distance == 0) {
        co_await platform::NextFrame();
        co_return;
    }
    if (distance < 0) {
        for (;;) co_await platform::NextFrame();
    }
    float t = 0;
    while (t < 1) {
        // t is the share of the way covered; dividing by distance keeps the speed in units per
        // second whatever the panel's height.
        t += static_cast<float>(GetRuntime().DeltaTime()) * Speed / distance;
        const float y = startY + distance * std::clamp(t, 0.0f, 1.0f);
        rt.SetAnchoredPosition({rt.AnchoredPosition().x, y});
        co_await platform::NextFrame();
    }
}

}  // namespace scrivora
