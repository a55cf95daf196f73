#pragma once
// A side menu that slides out and back with its shadow, and the in-match variant whose
// open button belongs to the local player's panel.
#include "platform/runtime/Handle.h"
#include "platform/runtime/StepHandle.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "ui/forms/FormsContext.h"

namespace scrivora {

class SliderMenuButton final : public platform::Component {
public:
    explicit SliderMenuButton(FormsContext& context) : context_(context) {}

    platform::Handle<platform::Button> OpenButton, CloseButton;
    platform::Vector2 OutPos, InPos;
    platform::Handle<platform::RectTransform> Slider;  // the sliding panel
    platform::Handle<platform::RectTransform> Shadow;
    platform::Vector2 SlideShadowCorrection;
    float AnimateTime = 0.15f;
    bool EnableButtonsOnlyOnOpen = false;
    platform::Handle<platform::SceneObject> ButtonContainer;

    void Open();
    void Close();
    platform::Vector2 InitialShadowSize() const { return initialShadow_; }
    platform::Vector2 OpenShadowSize() const { return openShadow_; }

protected:
    void OnStarted() override;

private:
    platform::TimedStep Slide(platform::Vector2 from, platform::Vector2 to, platform::Vector2 shadowFrom,
                              platform::Vector2 shadowTo, bool hideContainerAtEnd);
    void ShowButtons(bool open);

    FormsContext& context_;
    platform::Vector2 initialShadow_, openShadow_;
    platform::StepHandle slide_;
};

class SliderMenuPlayersButton final : public platform::Component {
public:
    explicit SliderMenuPlayersButton(FormsContext& context) : context_(context) {}

    platform::Handle<platform::Button> OpenPlayerButton;
    platform::Handle<platform::SceneObject> ClosePlayerButton;

    // Shows or hides the local player's button; nothing before an instance registered.
    static void SetButtonActive(FormsContext& context, bool active);

protected:
    void OnStarted() override;

private:
    platform::TimedStep WaitForOwner();
    FormsContext& context_;
};

}  // namespace scrivora
