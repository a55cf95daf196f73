/*
 * Declares two independent components that restyle a button through handles, where an empty handle
 * just skips its step.
 */
#pragma once
// A dimmable tool button and a button with a selection mark.
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace scrivora {

class ActivatableButton final : public platform::Component {
public:
    platform::Handle<platform::Image> TargetImg;
    float AlphaWhenDisabled = 0.2f;
    // Both colours start white, so Highlight makes no visible difference until one of them is
    // changed.
    platform::Color HighlightColor = platform::Color::White();
    platform::Color NormalColor = platform::Color::White();

    void SetButtonEnabled(bool active);
    void Highlight(bool highlight);
};

class ButtonWithSelector final : public platform::Component {
public:
    platform::Handle<platform::SceneObject> Selector;
    bool ScaleUpWhenSelect = false;
    float ScaleUpFactor = 1.2f;
    // While false, SetExtraIcon and DisableExtraIcon return without touching ExtraIcon.
    bool HasExtraIcon = false;
    platform::Handle<platform::Image> ExtraIcon;

    platform::Button* AssocButton();
    void SetSelectorActive(bool isActive);
    void SetExtraIcon(std::shared_ptr<const platform::Sprite> sprite);
    void DisableExtraIcon();

private:
    platform::Handle<platform::Button> button_;
    // A placeholder until AssocButton reads the object's real scale.
    platform::Vector3 initialScale_{1, 1, 1};
};

}  // namespace scrivora
