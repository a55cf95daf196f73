#pragma once
// A dropdown that shows its value as a plain right-aligned label while read-only: the
// arrow, background and outline go and the label takes the read-only font settings.
#include "platform/runtime/Handle.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/runtime/SceneObject.h"
#include "ui/forms/readonly/ReadOnlyBehaviour.h"

namespace scrivora {

class DropDownReadonly final : public ReadOnlyBehaviour {
public:
    platform::Handle<platform::Dropdown> Dropdown;
    platform::Handle<platform::SceneObject> Arrow;
    platform::Handle<platform::Image> Background;     // optional
    platform::Handle<platform::Label> LabelText;      // optional
    platform::Handle<platform::SceneObject> Outline;  // optional
    float RightDistanceWhenNotReadOnly = 30;
    float NormalFontSize = 21;
    platform::HorizontalAlignment NormalHorizontal = platform::HorizontalAlignment::Center;
    platform::VerticalAlignment NormalVertical = platform::VerticalAlignment::Top;
    float RightDistanceWhenReadOnly = 0;
    float ReadOnlyFontSize = 27;
    platform::HorizontalAlignment ReadOnlyHorizontal = platform::HorizontalAlignment::Right;
    platform::VerticalAlignment ReadOnlyVertical = platform::VerticalAlignment::Top;

    void SetReadOnly(bool readOnly) override;
};

}  // namespace scrivora
