// The dropdown's options and caption, and the list it opens on its own canvas; choosing any item
// sets the value and closes the list.
#include "platform/ui/Dropdown.h"

#include <algorithm>

#include "platform/runtime/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "platform/ui/Toggle.h"

namespace scrivora::platform {
namespace {

// Keeps the options and chosen index, mirrors the choice in the caption, and builds a temporary
// list when opened. Show creates a blocker under the root canvas and a list under this object,
// then one toggle row per option; a row or the blocker leads back to Hide, which destroys both.
// The list_ handle doubles as the open state.
RectTransform& Stretch(SceneObject& object) {
    RectTransform& rt = RectTransform::Of(object);
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetSizeDelta({0, 0});
    rt.SetAnchoredPosition({0, 0});
    return rt;
}

}  // namespace

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts) options_.push_back({t, nullptr});
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<DropdownOption>& options) {
    options_.insert(options_.end(), options.begin(), options.end());
    RefreshShownValue();
}

// Goes back to index 0 without raising onValueChanged; options added afterwards show their first
// entry.
void Dropdown::ClearOptions() {
    options_.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::Set(int value, bool notify) {
    // Out-of-range values are pulled in rather than rejected: with three options, 7 becomes 2 and
    // -1 becomes 0.
    const int clamped = options_.empty() ? 0 : std::clamp(value, 0, int(options_.size()) - 1);
    if (clamped == value_) {
        RefreshShownValue();
        return;
    }
    // Stored before the event, so a listener reading Value() sees the new choice.
    value_ = clamped;
    RefreshShownValue();
    if (notify) onValueChanged.Invoke(value_);
}

void Dropdown::RefreshShownValue() {
    const DropdownOption* option =
        value_ >= 0 && value_ < int(options_.size()) ? &options_[std::size_t(value_)] : nullptr;
    if (Label* label = captionText.Get()) label->SetText(option ? option->text : std::string());
    if (Image* image = captionImage.Get()) {
        image->SetSprite(option ? option->image : nullptr);
        // Without a sprite the image is switched off.
        image->SetEnabled(image->GetSprite() != nullptr);
    }
}

void Dropdown::OnPointerClick(PointerEventData& e) {
    if (e.button != MouseButton::Left) return;
    if (IsExpanded()) Hide();
    else
        Show();
}

void Dropdown::Show() {
    if (IsExpanded() || !IsActiveAndEnabled() || !IsInteractable()) return;
    Canvas* canvas = Object().GetComponentInParent<Canvas>();
    if (!canvas) return;
    blocker_ = Handle<SceneObject>(CreateBlocker(canvas->RootCanvas()));
    SceneObject* list = CreateDropdownList(Object());
    list_ = Handle<SceneObject>(list);
    if (!list) return;
    // Rows are built once per opening, so options added while the list is open get no row until it
    // is reopened.
    for (std::size_t i = 0; i < options_.size(); ++i) CreateItem(*list, int(i), options_[i]);
}

void Dropdown::Hide() {
    if (SceneObject* list = list_.Get()) SceneObject::Destroy(list);
    if (SceneObject* blocker = blocker_.Get()) SceneObject::Destroy(blocker);
    list_.Reset();
    blocker_.Reset();
}

// The blocker hangs under the root canvas, not under this object, so it would stay behind and
// cover the screen if it were not removed here.
void Dropdown::OnDisabled() {
    Hide();
    Selectable::OnDisabled();
}

SceneObject* Dropdown::CreateBlocker(Canvas& rootCanvas) {
    SceneObject* blocker = SceneObject::Create(GetRuntime(), "Blocker", &rootCanvas.Object());
    Stretch(*blocker);
    auto* canvas = blocker->AddComponent<Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(config.listSortingOrder - 1);
    blocker->AddComponent<Image>()->color = {0, 0, 0, 0};
    // The blocker and the rows capture a handle instead of this, because the dropdown may be
    // destroyed before they are clicked.
    blocker->AddComponent<Button>()->onClick.Subscribe([self = Handle<Dropdown>(this)] {
        if (Dropdown* d = self.Get()) d->Hide();
    });
    return blocker;
}

SceneObject* Dropdown::CreateDropdownList(SceneObject& parent) {
    SceneObject* list = SceneObject::Create(GetRuntime(), "Dropdown List", &parent);
    RectTransform& rt = RectTransform::Of(*list);
    // Anchored to the parent's bottom edge with the pivot at its own top, the list hangs below the
    // dropdown at the same width. Five options of height 40 make it 200 tall.
    rt.SetAnchors({0, 0}, {1, 0});
    rt.SetPivot({0.5f, 1});
    rt.SetAnchoredPosition({0, 0});
    rt.SetSizeDelta({0, config.itemHeight * float(options_.size())});
    auto* canvas = list->AddComponent<Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(config.listSortingOrder);
    list->AddComponent<Image>();
    auto* column = list->AddComponent<VerticalLayoutGroup>();
    column->Edit().childForceExpandHeight = false;
    column->Edit().childControlHeight = false;  // items keep their item height
    return list;
}

SceneObject* Dropdown::CreateItem(SceneObject& list, int index, const DropdownOption& option) {
    SceneObject* item = SceneObject::Create(GetRuntime(), "Item " + std::to_string(index) + ": " + option.text, &list);
    RectTransform::Of(*item).SetSizeDelta({0, config.itemHeight});
    auto* background = item->AddComponent<Image>();
    auto* toggle = item->AddComponent<Toggle>();
    toggle->targetGraphic = background;
    // Only marks the current row; the toggle must not report this as a choice.
    toggle->SetIsOnWithoutNotify(index == value_);

    SceneObject* text = SceneObject::Create(GetRuntime(), "Item Label", item);
    Stretch(*text);
    auto* label = text->AddComponent<Label>();
    label->SetFontSize(config.itemFontSize);
    label->EditSettings().vertical = VerticalAlignment::Middle;
    // The rows are white: the items read in the caption's colour (white text vanished).
    const Label* caption = captionText.Get();
    // A missing or pure white caption falls back to the configured colour.
    label->color = caption && caption->color != Color::White() ? caption->color : config.itemTextColor;
    label->raycastTarget = false;
    label->SetText(option.text);
    if (option.image) {
        SceneObject* icon = SceneObject::Create(GetRuntime(), "Item Image", item);
        auto* image = icon->AddComponent<Image>();
        image->SetSprite(option.image);
        image->raycastTarget = false;
    }
    // Choosing an item (even the current one) sets the value and closes the list.
    toggle->onValueChanged.Subscribe([self = Handle<Dropdown>(this), index](bool) {
        if (Dropdown* d = self.Get()) {
            d->SetValue(index);
            d->Hide();
        }
    });
    return item;
}

}  // namespace scrivora::platform
