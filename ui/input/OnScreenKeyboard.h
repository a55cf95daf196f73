#pragma once
// The phone's on-screen keyboard as the input helpers see it: a status the platform
// updates and a way to hide it. A desktop has none (UiKitContext::openKeyboard empty).
namespace scrivora {

enum class KeyboardStatus { Visible, Done, Canceled, LostFocus };

class OnScreenKeyboard {
public:
    virtual ~OnScreenKeyboard() = default;
    KeyboardStatus status = KeyboardStatus::Visible;
    bool hidden = false;
    virtual void Hide() { hidden = true; }
};

}  // namespace scrivora
