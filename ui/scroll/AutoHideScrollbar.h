#pragma once
// Hides a scrollbar (and a slider standing in for it) while the content fits, which the
// scrollbar tells by a handle size of 1.
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"

namespace scrivora {

class AutoHideScrollbar : public platform::Component {
public:
    platform::Handle<platform::Scrollbar> scrollbar;
    virtual void HideIfNecessary();

protected:
    void OnEnabled() override;
    void OnUpdate() override { HideIfNecessary(); }
    bool Overflows() const;
};

class AutoHideScrollbarAndProxy : public AutoHideScrollbar {
public:
    platform::Handle<platform::Slider> slider;
    // Redrawn at once and two frames after enabling, so its label matches the new size.
    platform::Handle<platform::InputField> OptionalFlipFlop;
    void HideIfNecessary() override;

protected:
    void OnEnabled() override;
};

}  // namespace scrivora
