// Copies a field's selection to the clipboard on Ctrl+C; masked fields are never copied.
#include "ui/escape/CtrlCopyInputField.h"

#include "platform/runtime/SceneObject.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Input.h"

namespace scrivora {

void CtrlCopyInputField::OnStarted() { InputField = Object().GetComponent<platform::InputField>(); }

void CtrlCopyInputField::OnUpdate() {
    auto* field = InputField.Get();
    if (field == nullptr || !field->IsActiveAndEnabled() || !field->IsFocused()) return;
    auto* events = platform::EventSystem::Current();
    if (events == nullptr || events->CurrentSelectedGameObject() != &field->Object()) return;
    // Masked text stays masked: copying would reveal it.
    if (field->contentType == platform::ContentType::Password) return;
    const auto& input = *this->input;
    using platform::KeyCode;
    if (!input.GetKey(KeyCode::C)) return;
    if (!input.GetKey(KeyCode::LeftControl) && !input.GetKey(KeyCode::RightControl)) return;
    platform::Clipboard::Current().SetText(field->SelectedText());
}

}  // namespace scrivora
