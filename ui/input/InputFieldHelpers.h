#pragma once
// Helpers next to a text input field: submit on the phone keyboard's done key, colour or
// show objects while the field is focused, clear it on enable, hide a placeholder, and a
// show/hide toggle for password fields.
#include <memory>

#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "ui/input/OnScreenKeyboard.h"

namespace scrivora {

// An input field that submits once per keyboard opening that was seen visible and ended
// with the done key. Without an on-screen keyboard only InvokeSubmit submits.
class Autosubmit_RichText_InputField_M : public platform::InputField {
public:
    platform::Event<> OnMobileKeyboardSubmit;
    // The keyboard open for this field, if any.
    std::shared_ptr<OnScreenKeyboard> keyboard;

    void InvokeSubmit();
    bool WasVisible() const { return wasVisible_; }

protected:
    void OnLateUpdate() override;

private:
    bool wasVisible_ = false;
};

class ClearInputOnEnable : public platform::Component {
public:
    platform::Handle<platform::InputField> Input;

protected:
    void OnEnabled() override;
    void OnStarted() override { OnEnabled(); }
};

class InputFieldColorOnSelection : public platform::Component {
public:
    platform::Handle<platform::InputField> InputField;
    platform::Handle<platform::Graphic> Target;
    platform::Color SelectedColor = platform::Color::White();
    platform::Color UnselectedColor = platform::Color::White();

protected:
    void OnStarted() override;
};

class InputFieldEnableOnSelection : public platform::Component {
public:
    platform::Handle<platform::InputField> InputField;
    platform::Handle<platform::SceneObject> EnableTarget;
    bool DisableTargetOnDisable = true;

    void SetTargetActive(const std::string& = {});
    void SetTargetInactive(const std::string& = {});

protected:
    void OnEnabled() override { Bind(); }
    void OnStarted() override { Bind(); }
    void OnDisabled() override;

private:
    void Bind();
    platform::SubscriptionId select_ = 0, deselect_ = 0;
    platform::Handle<platform::InputField> bound_;
};

class PasswordVisibilityHelper : public platform::Component, public platform::IPointerDownHandler {
public:
    std::shared_ptr<const platform::Sprite> _isVisibleSprite, _isHiddenSprite;
    platform::Handle<platform::Image> _buttonImage;
    platform::Handle<platform::InputField> _inputField;

    void TogglePassword();
    void OnPointerDown(platform::PointerEventData&) override { TogglePassword(); }

protected:
    // The field is set after the component is added: it becomes a password field before
    // its first frame.
    void OnStarted() override;
};

class PlaceholderOnClick : public platform::Component {
public:
    platform::Handle<platform::SceneObject> PlaceHolder;
    void Select();
    void Deselect();
};

}  // namespace scrivora
