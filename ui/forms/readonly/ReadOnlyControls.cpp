// The small read-only switches for labels, buttons and other controls.
#include "ui/forms/readonly/ReadOnlyControls.h"

#include "core/MiscFunctions.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {

using platform::RectTransform;

// Each class here maps the read-only flag to one setting of its target, and most targets are
// optional handles that are skipped when empty. The flag is applied directly without comparing it
// to the previous one, so a repeated call writes the same values or raises the same event again.
// ReadOnlyDisable and ReadOnlyOnOffDelayed differ: the first can remember a starting state, the
// second ignores the flag.
void LabelReadonly::SetReadOnly(bool readOnly) {
    if (!label_) label_ = Object().GetComponent<platform::Label>();
    if (auto* label = label_.Get()) label->color = readOnly ? ReadonlyColor : NormalColor;
}

// Searches once and remembers even a failed search, so a button added after the first call is not
// found.
platform::Button* ReadOnlyButtonInteractable::FindButton() {
    if (!looked_) {
        button_ = Object().GetComponentInChildren<platform::Button>(true);
        looked_ = true;
    }
    return button_.Get();
}

void ReadOnlyButtonInteractable::SetReadOnly(bool readOnly) {
    if (auto* button = FindButton()) button->SetInteractable(!readOnly);
}

// Returns 0 when there is no button to subscribe to.
platform::SubscriptionId ReadOnlyButtonInteractable::AddListener(std::function<void()> action) {
    auto* button = FindButton();
    return button != nullptr ? button->onClick.Subscribe(std::move(action)) : 0;
}

void ReadOnlyButtonInteractable::RemoveListener(platform::SubscriptionId id) {
    if (auto* button = FindButton()) button->onClick.Unsubscribe(id);
}

void ReadOnlyChangeAnchor::SetReadOnly(bool readOnly) {
    auto& rect = RectTransform::Of(Object());
    rect.SetPivot(readOnly ? ReadOnlyPivot : NormalPivot);
    rect.SetAnchorMin(readOnly ? ReadOnlyAnchorMin : NormalAnchorMin);
    rect.SetAnchorMax(readOnly ? ReadOnlyAnchorMax : NormalAnchorMax);
}

void ReadOnlyChangeColor::SetReadOnly(bool readOnly) {
    if (auto* graphic = Img.Get()) graphic->color = readOnly ? ReadOnlyColor : NormalColor;
}

void ReadOnlyChangePos::SetReadOnly(bool readOnly) {
    // Anchors and pivot go first because the anchored position is measured relative to them.
    if (auto* anchor = Object().GetComponent<ReadOnlyChangeAnchor>()) anchor->SetReadOnly(readOnly);
    RectTransform::Of(Object()).SetAnchoredPosition(readOnly ? ReadOnlyPos : NormalPos);
}

void ReadOnlyChangeSize::SetReadOnly(bool readOnly) {
    RectTransform::Of(Object()).SetSizeDelta(readOnly ? ReadOnlySize : NormalSize);
}

void ReadOnlyDisable::SetReadOnly(bool readOnly) {
    // Captured on the first call only, before SetActive below changes the state; a later capture
    // would record this class's own switching. An object that started inactive gives false here,
    // so it stays hidden whichever way active turns out.
    if (StoreValue && !storedActive_.IsSet()) storedActive_.Set(Object().ActiveSelf());
    const bool active = EnableInsteadOfDisable ? readOnly : !readOnly;
    Object().SetActive(StoreValue ? (active && storedActive_ == true) : active);
}

void ReadOnlyDisableBehaviour::SetReadOnly(bool readOnly) {
    if (auto* c = Component.Get()) c->SetEnabled(EnableInsteadOfDisable ? readOnly : !readOnly);
}

void ReadOnlyEditorInputField::SetReadOnly(bool readOnly) {
    if (auto* bg = BG.Get()) bg->color = readOnly ? ReadOnlyBGColor : EditableBGColor;
    if (auto* field = InputField.Get()) field->readOnly = readOnly;
    if (HasOutline) {
        if (auto* outline = Outline.Get()) outline->SetActive(!readOnly);
    }
}

// The reverse of most switches here: the group is enabled while read-only.
void ReadOnlyEnableCanvasGroup::SetReadOnly(bool readOnly) {
    if (auto* group = Component.Get()) group->SetEnabled(readOnly);
}

void ReadOnlyEvent::SetReadOnly(bool readOnly) {
    if (readOnly) {
        OnReadOnly.Invoke();
    } else {
        OnDisableReadOnly.Invoke();
    }
}

void ReadOnlyOnOffDelayed::SetReadOnly(bool) {
    // Runs for both modes, but only while this component is active. The target ends up enabled,
    // whatever its state was before.
    if (!IsActiveAndEnabled() || !OnOff) return;
    OnOff->SetEnabled(false);
    StartStep(MiscFunctions::WaitEndOfFrameThenDo([target = OnOff] {
        // The target may be destroyed before the frame ends, hence the handle.
        if (auto* c = target.Get()) c->SetEnabled(true);
    }));
}

void ReadonlySwapSprite::SetReadOnly(bool readOnly) {
    if (auto* image = Object().GetComponent<platform::Image>())
        image->SetSprite(readOnly ? ReadonlySprite : NormalSprite);
}

void SlottedSliderReadonly::SetReadOnly(bool readOnly) {
    if (auto* slider = SlottedSlider.Get()) slider->SetActive(!readOnly);
}

}  // namespace scrivora
