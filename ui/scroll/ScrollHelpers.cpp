// Scroll view helpers: lock while content fits, edge masks where more lies beyond, item stepping.
#include "ui/scroll/ScrollHelpers.h"

#include <algorithm>

#include "core/log/LogHelper.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/StepAwaitables.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {

using platform::RectTransform;

namespace {
// Helper components that each work on a scroll view by themselves. The lock compares the heights
// of content and view on every update, while the masks compare world corners on enabling and on
// scroll events, so a size change that raises no such event needs a call to Refresh. The snap
// helper measures how far the next item is from the view's edge, turns that into a share of the
// scrollable height and lets a timed step play it. Measurements use the viewport, or the scroll
// view's own rectangle if none is set. The last component hands drags on.
RectTransform& ViewOf(const platform::ScrollRect& s) {
    return s.viewport.Get() != nullptr ? *s.viewport.Get() : RectTransform::Of(s.Object());
}
}  // namespace

void ScrollRectAutoLock::OnCreated() { scrollRect_ = Object().GetComponent<platform::ScrollRect>(); }

// The scroll view's enabled flag serves as the lock state, so the events fire on a change and not
// on every update.
void ScrollRectAutoLock::CheckAndLockScrollRect() {
    auto* scroll = scrollRect_.Get();
    if (scroll == nullptr || scroll->content.Get() == nullptr) return;
    auto& content = *scroll->content.Get();
    if (!positionTaken_) {
        // Taken once, the first time the content is known.
        positionTaken_ = true;
        initialContentPosition_ =
            UseFixedOriginalPosition ? platform::Vector3{FixedOriginalPosition.x, FixedOriginalPosition.y, 0}
                                     : platform::Vector3{content.AnchoredPosition().x, content.AnchoredPosition().y, 0};
    }
    const float contentHeight = content.Height();
    const float viewHeight = ViewOf(*scroll).Height();
    // Content exactly as high as the view counts as scrollable: 600 in 600 stays unlocked, 599
    // locks.
    if (contentHeight < viewHeight) {
        if (scroll->Enabled()) {
            // Put back first, because content left scrolled partway could no longer be moved by
            // the user once locked.
            content.SetAnchoredPosition({initialContentPosition_.x, initialContentPosition_.y});
            scroll->SetEnabled(false);
            OnScrollRectLocked.Invoke();
        }
    } else if (!scroll->Enabled()) {
        scroll->SetEnabled(true);
        OnScrollRectUnlocked.Invoke();
    }
}

void ScrollRectMaskAutoHide::OnEnabled() {
    if (scrollRect.Get() == nullptr) scrollRect = Object().GetComponent<platform::ScrollRect>();
    if (auto* scroll = scrollRect.Get()) {
        // Remembers which scroll view was subscribed to, since the public scrollRect may be
        // reassigned before OnDisabled.
        listening_ = scroll;
        sub_ = scroll->onValueChanged.Subscribe([this](platform::Vector2) { Refresh(); });
    }
    Refresh();
}

void ScrollRectMaskAutoHide::OnDisabled() {
    // The listener captured a bare this, so it must not stay subscribed while the component is off
    // or gone.
    if (auto* scroll = listening_.Get()) scroll->onValueChanged.Unsubscribe(sub_);
    listening_ = nullptr;
}

void ScrollRectMaskAutoHide::Refresh() {
    auto* scroll = scrollRect.Get();
    auto* upper = upperMask.Get();
    if (scroll == nullptr || scroll->content.Get() == nullptr || upper == nullptr) return;
    // Corners: bottom-left, top-left, top-right, bottom-right.
    const auto content = scroll->content->WorldCorners();
    const auto view = ViewOf(*scroll).WorldCorners();
    // With the view's top at 500 and a margin of 10, content reaching 505 shows no mask and 511
    // does.
    const bool moreAbove = content[1].y > view[1].y + offsetMargin;
    const bool moreBelow = content[0].y < view[0].y - offsetMargin;
    if (upper->ActiveInHierarchy() != moreAbove) upper->SetActive(moreAbove);
    if (auto* lower = lowerMask.Get(); lower != nullptr && lower->ActiveInHierarchy() != moreBelow) {
        lower->SetActive(moreBelow);
    }
}

void ScrollRectSnapHelper::OnCreated() {
    if (scrollRect.Get() == nullptr) scrollRect = Object().GetComponent<platform::ScrollRect>();
}

// Gives null unless the view scrolls vertically and has content, so the callers can use the
// content unchecked.
platform::ScrollRect* ScrollRectSnapHelper::Scroll() const {
    auto* scroll = scrollRect.Get();
    if (scroll == nullptr || !scroll->vertical || scroll->content.Get() == nullptr) return nullptr;
    return scroll;
}

// Moves the content up to the next item below the top margin. It takes the first child whose top
// lies at least kDeadZone under the margin, which relies on children being listed from top to
// bottom. With no edge offset, tops at 0, -100 and -200 and 400 scrollable, it picks -100 and
// moves by 100 / 400 = 0.25.
void ScrollRectSnapHelper::ScrollUp() {
    auto* scroll = Scroll();
    if (scroll == nullptr) return;
    auto& content = *scroll->content.Get();
    const float contentY = content.AnchoredPosition().y;
    const float scrollable = content.Height() - ViewOf(*scroll).Height();
    for (auto* child : content.Object().Children()) {
        if (child->GetComponent<ScrollSnapIgnorance>() != nullptr) continue;
        auto& item = RectTransform::Of(*child);
        // The pivot term turns the item's position into its top edge; a centred pivot adds half
        // the height.
        const float top = item.LocalPosition().y + contentY + item.Height() * (1 - item.Pivot().y);
        if (top <= -edgeOffset - kDeadZone) {
            if (scrollable != 0) StartScrollAnimation((-edgeOffset - top) / scrollable);
            return;
        }
    }
}

// The mirror of ScrollUp: goes from the last child back to the first whose bottom edge lies above
// the bottom margin. In a view 300 high with 400 scrollable, a bottom at -200 gives (-300 + 200) /
// 400 = -0.25, which moves the content down.
void ScrollRectSnapHelper::ScrollDown() {
    auto* scroll = Scroll();
    if (scroll == nullptr) return;
    auto& content = *scroll->content.Get();
    const float contentY = content.AnchoredPosition().y;
    const float viewHeight = ViewOf(*scroll).Height();
    const float scrollable = content.Height() - viewHeight;
    const auto children = content.Object().Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if ((*it)->GetComponent<ScrollSnapIgnorance>() != nullptr) continue;
        auto& item = RectTransform::Of(**it);
        const float bottom = item.LocalPosition().y + contentY - item.Height() * item.Pivot().y;
        if (bottom >= edgeOffset - viewHeight + kDeadZone) {
            if (scrollable != 0) StartScrollAnimation((edgeOffset - viewHeight - bottom) / scrollable);
            return;
        }
    }
}

void ScrollRectSnapHelper::StartScrollAnimation(float normalizedMovement) {
    // Two running steps would both write the position. The new one starts from wherever the
    // stopped one had got to.
    step_.Stop();
    step_ = StartStep(Step(normalizedMovement));
}

platform::TimedStep ScrollRectSnapHelper::Step(float movement) {
    auto* scroll = scrollRect.Get();
    if (scroll == nullptr) co_return;
    const float start = scroll->VerticalNormalizedPosition();
    // A positive movement lowers the normalized position, where 1 is the top. Near an end the step
    // is cut short: 0.1 - 0.25 gives 0.
    const float end = std::clamp(start - movement, 0.0f, 1.0f);
    float elapsed = 0;
    while (elapsed < scrollDuration) {
        // Unscaled time keeps the animation running at its normal pace while game time is slowed
        // or paused.
        elapsed += static_cast<float>(GetRuntime().UnscaledDeltaTime());
        const float t = std::clamp(elapsed / scrollDuration, 0.0f, 1.0f);
        if (auto* s = scrollRect.Get()) s->SetVerticalNormalizedPosition(start + (end - start) * t);
        co_await platform::NextFrame();
    }
    // Also covers a scrollDuration of 0, where the loop is skipped and the view jumps straight to
    // the end.
    if (auto* s = scrollRect.Get()) s->SetVerticalNormalizedPosition(end);
}

void PassDragToParentScrollRect::OnStarted() {
    // Searched at the start rather than on creation, so a scroll view assigned in between is kept.
    if (scrollRect.Get() == nullptr) scrollRect = Object().GetComponentInParent<platform::ScrollRect>(true);
    if (scrollRect.Get() == nullptr) LogHelper::Error("PassDragToParentScrollRect without a parent scrollrect");
}

// This and the two handlers below pass the event on unchanged, so the scroll view sees a full drag
// from begin to end.
void PassDragToParentScrollRect::OnBeginDrag(platform::PointerEventData& e) {
    if (auto* s = scrollRect.Get()) s->OnBeginDrag(e);
}
void PassDragToParentScrollRect::OnDrag(platform::PointerEventData& e) {
    if (auto* s = scrollRect.Get()) s->OnDrag(e);
}
void PassDragToParentScrollRect::OnEndDrag(platform::PointerEventData& e) {
    if (auto* s = scrollRect.Get()) s->OnEndDrag(e);
}

}  // namespace scrivora
