// Makes a one-row scroll view endless by moving items that leave the view to the other end.
#include "ui/scroll/InfiniteScroll.h"

#include "core/log/LogHelper.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

using platform::RectTransform;

// Set up after the creator filled the content, at the first frame.
void UI_InfiniteScrollWithSpacing::OnStarted() {
    if (!InitByUser) Init();
}

// Call it once: each call subscribes to the scroll view again and appends the same children to the
// list again.
void UI_InfiniteScrollWithSpacing::Init() {
    scroll_ = Object().GetComponent<platform::ScrollRect>();
    auto* scroll = scroll_.Get();
    if (scroll == nullptr) {
        LogHelper::Error("UI_InfiniteScroll => No ScrollRect component found");
        return;
    }
    // The subscription is not removed, so the listener holds a handle and does nothing once this
    // component is gone.
    scroll->onValueChanged.Subscribe([self = platform::Handle<platform::Component>(this)](platform::Vector2 p) {
        if (auto* me = self.Get()) static_cast<UI_InfiniteScrollWithSpacing*>(me)->OnScroll(p);
    });
    // Items are placed ever further out in one direction, so the content must be free to move past
    // its bounds.
    scroll->movementType = platform::MovementType::Unrestricted;
    if (auto* content = scroll->content.Get()) {
        auto& c = content->Object();
        vertical_ = c.GetComponent<platform::VerticalLayoutGroup>();
        if (vertical_.Get() != nullptr) spacing_ = vertical_->Get().spacing;
        horizontalGroup_ = c.GetComponent<platform::HorizontalLayoutGroup>();
        if (horizontalGroup_.Get() != nullptr) spacing_ = horizontalGroup_->Get().spacing;
        grid_ = c.GetComponent<platform::GridLayoutGroup>();
        fitter_ = c.GetComponent<platform::ContentSizeFitter>();
    }
    isHorizontal_ = scroll->horizontal;
    isVertical_ = scroll->vertical;
    const auto size = RectTransform::Of(Object()).Size();
    // Half the view: the distance from its centre to an edge, which OnScroll compares with item
    // positions in the view's own space.
    threshold_ = {size.x / 2, size.y / 2};
    if (isHorizontal_ && isVertical_) {
        LogHelper::Error(
            "UI_InfiniteScroll doesn't support scrolling in both directions, please choose one direction "
            "(horizontal or vertical)");
    }
    // Has to wait until isHorizontal_ is set, as a grid has a spacing for each axis.
    if (auto* grid = grid_.Get()) spacing_ = isHorizontal_ ? grid->Get().spacing.x : grid->Get().spacing.y;
    SetItems();
}

void UI_InfiniteScrollWithSpacing::SetItems() {
    auto* scroll = scroll_.Get();
    if (scroll == nullptr || scroll->content.Get() == nullptr) return;
    const auto children = scroll->content->Object().Children();
    for (auto* child : children) items_.emplace_back(&RectTransform::Of(*child));
    itemCount_ = static_cast<int>(children.size());
}

// Replaces the content's children. The old ones are destroyed before the new ones are attached, so
// newItems must not contain a current child. Null entries are skipped.
void UI_InfiniteScrollWithSpacing::SetNewItems(const std::vector<RectTransform*>& newItems) {
    auto* scroll = scroll_.Get();
    if (scroll == nullptr || scroll->content.Get() == nullptr) return;
    // SetItems only appends, so the old handles have to go first.
    items_.clear();
    auto& content = scroll->content->Object();
    auto children = content.Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        (*it)->SetParent(nullptr);
        platform::SceneObject::DestroyImmediate(*it);
    }
    for (auto* item : newItems) {
        if (item != nullptr) item->Object().SetParent(&content);
    }
    SetItems();
}

// Moves at most one item per call. Sibling order tells which item is at which end; items_ keeps
// the order in which it was filled.
void UI_InfiniteScrollWithSpacing::OnScroll(platform::Vector2) {
    auto* scroll = scroll_.Get();
    if (scroll == nullptr || scroll->content.Get() == nullptr || itemCount_ <= 0) return;
    if (!gridDisabled_) {
        // From now on this component places the items, not the layout.
        gridDisabled_ = true;
        // An active layout or fitter would put the items back in their row and undo the moves
        // below.
        if (auto* g = vertical_.Get()) g->SetEnabled(false);
        if (auto* g = horizontalGroup_.Get()) g->SetEnabled(false);
        if (auto* g = grid_.Get()) g->SetEnabled(false);
        if (auto* f = fitter_.Get()) f->SetEnabled(false);
    }
    auto& content = scroll->content->Object();
    const auto children = content.Children();
    // With fewer children than counted, the index of the last item would be out of range.
    if (children.empty() || static_cast<int>(children.size()) < itemCount_) return;
    RectTransform& first = RectTransform::Of(*children.front());
    RectTransform& last = RectTransform::Of(*children[static_cast<std::size_t>(itemCount_ - 1)]);
    auto& view = RectTransform::Of(Object());
    for (const auto& handle : items_) {
        auto* item = handle.Get();
        if (item == nullptr) continue;
        platform::Vector3 local;
        if (!view.InverseTransformPoint(item->Position(), local)) continue;
        const float w = item->Width(), h = item->Height();
        bool movedHorizontally = false;
        if (isHorizontal_) {
            // In a view 800 wide with items 200 wide, an item goes to the front beyond x = 600,
            // but to the back only below -700. Only the last item may leave on the right and only
            // the first on the left, so the row stays in order.
            if (local.x > w + threshold_.x && item == &last) {
                // With the first item at 0, a width of 200 and a spacing of 10, the item lands at
                // -210.
                item->SetAnchoredPosition({first.AnchoredPosition().x - w - spacing_, item->AnchoredPosition().y});
                // The sibling order has to follow the position, since the next call finds the ends
                // by it.
                item->Object().SetAsFirstSibling();
                movedHorizontally = true;
            } else if (local.x < -w - threshold_.x - kNegativeSideExtra && item == &first) {
                item->SetAnchoredPosition(
                    {last.AnchoredPosition().x + last.Width() + spacing_, item->AnchoredPosition().y});
                item->Object().SetSiblingIndex(content.ChildCount() - 1);
                movedHorizontally = true;
            }
        }
        if (isVertical_) {
            // y grows upwards, so the item leaving at the top is the first one, and it goes below
            // the last.
            if (local.y > h + threshold_.y && item == &first) {
                item->SetAnchoredPosition({item->AnchoredPosition().x, last.AnchoredPosition().y - h - spacing_});
                item->Object().SetSiblingIndex(content.ChildCount() - 1);
                return;
            }
            if (local.y < -h - threshold_.y - kNegativeSideExtra && item == &last) {
                item->SetAnchoredPosition(
                    {item->AnchoredPosition().x, first.AnchoredPosition().y + first.Height() + spacing_});
                item->Object().SetAsFirstSibling();
                return;
            }
        }
        // After a move, first and last no longer name the two ends, so the pass stops here and the
        // next scroll event goes on from the new order.
        if (movedHorizontally) return;
    }
}

}  // namespace scrivora
