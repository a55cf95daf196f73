#pragma once
// Ctrl+C on a focused, selected input field puts its selected text on the clipboard,
// every frame while the keys are held. A password field is never copied.
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Input.h"
#include "platform/ui/InputField.h"

namespace scrivora {

class CtrlCopyInputField : public platform::Component {
public:
    platform::Handle<platform::InputField> InputField;
    // The keyboard read each frame.
    const platform::Input* input = &platform::Input::Main();

protected:
    void OnStarted() override;
    void OnUpdate() override;
};

}  // namespace scrivora
