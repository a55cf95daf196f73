#pragma once
// Components that place an object once by the screen, and one that makes a canvas ignore
// pointer input while one of its text inputs is edited on a phone's on-screen keyboard.
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"

namespace scrivora {

// Puts the object at the screen's centre (through the main camera, depth 10) plus Offset.
class SetRectToCenterOfScreen : public platform::Component {
public:
    platform::Vector2 Offset{};

protected:
    void OnEnabled() override;
};

class InputField_DisableRaycaster_M : public platform::Component {
protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    platform::Handle<platform::InputField> input_;
    platform::Handle<platform::Canvas> raycaster_;
    platform::Event<const std::string&>::Scoped selected_, deselected_;
};

}  // namespace scrivora
