#pragma once
// Turns a scroll view with one row or column of items into an endless one: an item that
// leaves the view on one side moves to the other end of the row, keeping the spacing.
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace scrivora {

class UI_InfiniteScrollWithSpacing : public platform::Component {
public:
    // False: initialises itself when created; true: its user calls Init.
    bool InitByUser = false;
    // Items must lie this much further out below or to the left before they move.
    static constexpr float kNegativeSideExtra = 100;

    void Init();
    virtual void SetNewItems(const std::vector<platform::RectTransform*>& newItems);
    // Appends the content's children (it does not clear the list first).
    void SetItems();
    void OnScroll(platform::Vector2 position);

    const std::vector<platform::Handle<platform::RectTransform>>& Items() const { return items_; }
    float Spacing() const { return spacing_; }

protected:
    void OnStarted() override;

private:
    platform::Handle<platform::ScrollRect> scroll_;
    platform::Handle<platform::VerticalLayoutGroup> vertical_;
    platform::Handle<platform::HorizontalLayoutGroup> horizontalGroup_;
    platform::Handle<platform::GridLayoutGroup> grid_;
    platform::Handle<platform::ContentSizeFitter> fitter_;
    bool isVertical_ = false, isHorizontal_ = false, gridDisabled_ = false;
    std::vector<platform::Handle<platform::RectTransform>> items_;
    platform::Vector2 threshold_;
    int itemCount_ = 0;
    float spacing_ = 0;
};

}  // namespace scrivora
