// Helpers beside input fields: submit on the phone keyboard's done key, focus colours, clear on
// enable.
#include "ui/input/InputFieldHelpers.h"

namespace scrivora {

// Also the path for submitting without a keyboard. The flag is cleared after the event, so
// subscribers still see WasVisible as it was, and a status that stays Done does not submit again
// on the next frame.
void Autosubmit_RichText_InputField_M::InvokeSubmit() {
    OnMobileKeyboardSubmit.Invoke();
    wasVisible_ = false;
}

void Autosubmit_RichText_InputField_M::OnLateUpdate() {
    if (keyboard == nullptr) return;
    if (keyboard->status == KeyboardStatus::Visible) {
        wasVisible_ = true;
        return;
    }
    // A keyboard never seen visible does not submit.
    if (!wasVisible_) return;
    // Canceled and LostFocus end the keyboard without a submit.
    if (keyboard->status == KeyboardStatus::Done) InvokeSubmit();
}

void ClearInputOnEnable::OnEnabled() {
    if (auto* field = Input.Get()) field->SetText("");
}

void InputFieldColorOnSelection::OnStarted() {
    auto* field = InputField.Get();
    if (field == nullptr) return;
    // These subscriptions are not removed, so the field may call them after this component is
    // gone. The handle then yields null and paint does nothing, where a raw pointer would dangle.
    platform::Handle<platform::Component> self(this);
    auto paint = [self](bool selected) {
        auto* me = static_cast<InputFieldColorOnSelection*>(self.Get());
        if (me == nullptr) return;
        if (auto* target = me->Target.Get()) {
            // Colours and target are read at each event, so changing them after start takes effect
            // on the next select or deselect.
            target->color = selected ? me->SelectedColor : me->UnselectedColor;
            target->SetVerticesDirty();
        }
    };
    field->onSelect.Subscribe([paint](const std::string&) { paint(true); });
    field->onDeselect.Subscribe([paint](const std::string&) { paint(false); });
}

void InputFieldEnableOnSelection::SetTargetActive(const std::string&) {
    if (auto* target = EnableTarget.Get()) target->SetActive(true);
}

void InputFieldEnableOnSelection::SetTargetInactive(const std::string&) {
    if (auto* target = EnableTarget.Get()) target->SetActive(false);
}

void InputFieldEnableOnSelection::Bind() {
    auto* field = InputField.Get();
    // Both OnEnabled and OnStarted call this. The bound_ check prevents a double subscription,
    // while the second call still binds a field that was assigned only after enabling.
    if (field == nullptr || bound_.Get() != nullptr || !Enabled()) return;
    bound_ = field;
    select_ = field->onSelect.Subscribe([this](const std::string& t) { SetTargetActive(t); });
    deselect_ = field->onDeselect.Subscribe([this](const std::string& t) { SetTargetInactive(t); });
}

// The callbacks capture this directly, so they must be removed here. It works on bound_ rather
// than InputField, because the ids belong to the field subscribed to, even if InputField has been
// reassigned since. Clearing bound_ lets the next enable bind again.
void InputFieldEnableOnSelection::OnDisabled() {
    if (auto* field = bound_.Get()) {
        field->onSelect.Unsubscribe(select_);
        field->onDeselect.Unsubscribe(deselect_);
    }
    bound_ = nullptr;
    if (DisableTargetOnDisable) SetTargetInactive();
}

void PasswordVisibilityHelper::OnStarted() {
    if (auto* field = _inputField.Get()) {
        field->contentType = platform::ContentType::Password;
        field->ForceLabelUpdate();
    }
}

void PasswordVisibilityHelper::TogglePassword() {
    auto* field = _inputField.Get();
    if (field == nullptr) return;
    // Holds the state before the toggle: a masked field becomes Standard and so gets the visible
    // sprite.
    const bool masked = field->contentType == platform::ContentType::Password;
    field->contentType = masked ? platform::ContentType::Standard : platform::ContentType::Password;
    if (auto* image = _buttonImage.Get()) image->SetSprite(masked ? _isVisibleSprite : _isHiddenSprite);
    // Runs after the type has changed, so the label is redrawn from the new masking.
    field->ForceLabelUpdate();
}

void PlaceholderOnClick::Select() {
    if (auto* p = PlaceHolder.Get()) p->SetActive(false);
}

void PlaceholderOnClick::Deselect() {
    if (auto* p = PlaceHolder.Get()) p->SetActive(true);
}

}  // namespace scrivora
