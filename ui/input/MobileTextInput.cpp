// Opens the phone keyboard for a selected field and reports the finished text once.
#include "ui/input/MobileTextInput.h"

#include "platform/runtime/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerEventData.h"

namespace scrivora {

void MobileAutoSubmitText::OnStarted() {
    auto* field = InputField.Get();
    if (field == nullptr) return;
    // The field can outlive this component, so both callbacks go through a handle and do nothing
    // once it is null.
    platform::Handle<platform::Component> self(this);
    field->onSelect.Subscribe([self](const std::string&) {
        auto* me = static_cast<MobileAutoSubmitText*>(self.Get());
        // Where the hook is empty, as on a desktop, selecting leaves Keyboard as it was.
        if (me != nullptr && me->kit_->openKeyboard) me->Keyboard = me->kit_->openKeyboard("");
    });
    field->onEndEdit.Subscribe([self](const std::string& text) {
        auto* me = static_cast<MobileAutoSubmitText*>(self.Get());
        // Deactivating the field below ends the edit once more: report the text once.
        if (me == nullptr || me->deselecting_) return;
        // Subscribers get the text before the keyboard is hidden and the field loses focus.
        me->CompleteEvt.Invoke(text);
        me->MaybeDeselect();
    });
}

// The text argument is ignored. Without a button on this object, the deselect still runs.
void MobileAutoSubmitText::ForceButtonClick(const std::string&) {
    if (auto* button = Object().GetComponent<platform::Button>()) button->onClick.Invoke();
    MaybeDeselect();
}

void MobileAutoSubmitText::MaybeDeselect() {
    if (!DeselectOnComplete) return;
    // Hidden before the field is checked, so the keyboard closes even when the field is already
    // gone.
    if (Keyboard != nullptr) Keyboard->Hide();
    auto* field = InputField.Get();
    if (field == nullptr) return;
    // Stays set across both DeactivateInputField and OnDeselect, so an end-edit raised by either
    // is swallowed by the onEndEdit callback instead of completing again.
    deselecting_ = true;
    field->DeactivateInputField();
    auto* events = platform::EventSystem::Current();
    platform::BaseEventData data;
    data.eventSystem = events;
    field->OnDeselect(data);
    deselecting_ = false;
    // Skipped while the event system is already changing its selection, for example when that
    // change is what ended the edit; a nested change would interfere with it.
    if (events != nullptr && !events->AlreadySelecting()) events->SetSelectedGameObject(nullptr);
}

void MobileTextProxyButton::OnStarted() {
    auto* button = Object().GetComponent<platform::Button>();
    if (button == nullptr) return;
    platform::Handle<platform::Component> self(this);
    button->onClick.Subscribe([self] {
        if (auto* me = self.Get()) static_cast<MobileTextProxyButton*>(me)->OnBtnClick();
    });
}

void MobileTextProxyButton::OnBtnClick() {
    if (auto* field = InputField.Get()) field->ActivateInputField();
}

}  // namespace scrivora
