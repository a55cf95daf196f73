#pragma once
// Phone text entry: opens the on-screen keyboard when a field is selected and reports the
// finished text; a proxy button that focuses a field.
#include <memory>
#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/InputField.h"
#include "ui/input/OnScreenKeyboard.h"
#include "ui/kit/UiKitContext.h"

namespace scrivora {

class MobileAutoSubmitText : public platform::Component {
public:
    explicit MobileAutoSubmitText(const UiKitContext& kit) : kit_(&kit) {}

    platform::Handle<platform::InputField> InputField;
    bool DeselectOnComplete = false;
    platform::Event<const std::string&> CompleteEvt;
    // The keyboard opened last (replaced by each select, never cleared).
    std::shared_ptr<OnScreenKeyboard> Keyboard;

    void ForceButtonClick(const std::string& = {});
    void MaybeDeselect();

protected:
    void OnStarted() override;

private:
    const UiKitContext* kit_;
    bool deselecting_ = false;
};

class MobileTextProxyButton : public platform::Component {
public:
    platform::Handle<platform::InputField> InputField;
    void OnBtnClick();

protected:
    void OnStarted() override;
};

}  // namespace scrivora
