#pragma once
// The small members of the read-only family: each switches one property of its control
// between an editable and a read-only value.
#include <functional>
#include <memory>

#include "core/TrueFalseNotSet.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "ui/forms/readonly/ReadOnlyBehaviour.h"

namespace scrivora {

// Recolours the label on its own object.
class LabelReadonly final : public ReadOnlyBehaviour {
public:
    platform::Color NormalColor = platform::Color::White();
    platform::Color ReadonlyColor = platform::Color::White();
    void SetReadOnly(bool readOnly) override;

private:
    platform::Handle<platform::Label> label_;
};

// Makes the first button of its object or below non-interactable while read-only.
class ReadOnlyButtonInteractable final : public ReadOnlyBehaviour {
public:
    void SetReadOnly(bool readOnly) override;
    platform::SubscriptionId AddListener(std::function<void()> action);
    void RemoveListener(platform::SubscriptionId id);

private:
    platform::Button* FindButton();
    platform::Handle<platform::Button> button_;
    bool looked_ = false;
};

class ReadOnlyChangeAnchor final : public ReadOnlyBehaviour {
public:
    platform::Vector2 NormalPivot, NormalAnchorMin, NormalAnchorMax;
    platform::Vector2 ReadOnlyPivot, ReadOnlyAnchorMin, ReadOnlyAnchorMax;
    void SetReadOnly(bool readOnly) override;
};

class ReadOnlyChangeColor final : public ReadOnlyBehaviour {
public:
    platform::Color ReadOnlyColor = platform::Color::White();
    platform::Color NormalColor = platform::Color::White();
    platform::Handle<platform::Graphic> Img;
    void SetReadOnly(bool readOnly) override;
};

// Moves its own rect; an anchor change on the same object is applied first.
class ReadOnlyChangePos final : public ReadOnlyBehaviour {
public:
    platform::Vector2 NormalPos, ReadOnlyPos;
    void SetReadOnly(bool readOnly) override;
};

class ReadOnlyChangeSize final : public ReadOnlyBehaviour {
public:
    platform::Vector2 NormalSize, ReadOnlySize;
    void SetReadOnly(bool readOnly) override;
};

// Hides its own object while read-only (or shows it, with EnableInsteadOfDisable). With
// StoreValue an object that started inactive stays inactive in both modes.
class ReadOnlyDisable final : public ReadOnlyBehaviour {
public:
    bool EnableInsteadOfDisable = false;
    bool StoreValue = false;
    void SetReadOnly(bool readOnly) override;

private:
    TrueFalseNotSet storedActive_;
};

class ReadOnlyDisableBehaviour final : public ReadOnlyBehaviour {
public:
    platform::Handle<platform::Component> Component;  // optional
    bool EnableInsteadOfDisable = false;
    void SetReadOnly(bool readOnly) override;
};

// A text field that stays selectable and copyable while read-only.
class ReadOnlyEditorInputField final : public ReadOnlyBehaviour {
public:
    platform::Color ReadOnlyBGColor = platform::Color::White();
    platform::Color EditableBGColor = platform::Color::White();
    platform::Handle<platform::Image> BG;
    platform::Handle<platform::InputField> InputField;
    bool HasOutline = true;
    platform::Handle<platform::SceneObject> Outline;
    void SetReadOnly(bool readOnly) override;
};

class ReadOnlyEnableCanvasGroup final : public ReadOnlyBehaviour {
public:
    platform::Handle<platform::CanvasGroup> Component;
    void SetReadOnly(bool readOnly) override;
};

class ReadOnlyEvent final : public ReadOnlyBehaviour {
public:
    platform::Event<> OnReadOnly, OnDisableReadOnly;
    void SetReadOnly(bool readOnly) override;
};

// Switches a component off now and on again at the end of the frame, so that its enable
// handling runs again after the page changed mode.
class ReadOnlyOnOffDelayed final : public ReadOnlyBehaviour {
public:
    platform::Handle<platform::Component> OnOff;
    void SetReadOnly(bool readOnly) override;
};

class ReadonlySwapSprite final : public ReadOnlyBehaviour {
public:
    std::shared_ptr<const platform::Sprite> NormalSprite, ReadonlySprite;
    void SetReadOnly(bool readOnly) override;
};

// Hides a notched slider while read-only (its picker shows the value as text).
class SlottedSliderReadonly final : public ReadOnlyBehaviour {
public:
    platform::Handle<platform::SceneObject> SlottedSlider;
    void SetReadOnly(bool readOnly) override;
};

}  // namespace scrivora
