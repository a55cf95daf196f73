#pragma once
// Wheel and touch scrolling of a slider. Enabled instances stack per client, so a popup's
// slider takes the wheel from the page below it and gives it back when it closes.
#include "platform/runtime/Handle.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "ui/forms/FormsContext.h"

namespace scrivora {

// True when the screen point lies in the rect: x-min <= x < x-max, y-min <= y < y-max.
bool PointerInArea(const platform::RectTransform& area, platform::Vector2 screen, const platform::UiCamera* camera);

class SliderMouseWheel final : public platform::Component {
public:
    SliderMouseWheel(FormsContext& context, const platform::Input& input, const platform::UiCamera* camera = nullptr)
        : context_(context), input_(input), camera_(camera) {}

    float Coefficient = 0.05f;
    platform::Handle<platform::RectTransform> EffectiveArea;  // optional

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnUpdate() override;

private:
    FormsContext& context_;
    const platform::Input& input_;
    const platform::UiCamera* camera_;
};

class SliderDrag final : public platform::Component {
public:
    SliderDrag(FormsContext& context, const platform::Input& input, const platform::UiCamera* camera = nullptr)
        : context_(context), input_(input), camera_(camera) {}

    float Coff = -1.1f;
    platform::Handle<platform::RectTransform> EffectiveArea;  // optional
    platform::Handle<platform::RectTransform> Entries;        // optional

protected:
    void OnStarted() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnUpdate() override;

private:
    FormsContext& context_;
    const platform::Input& input_;
    const platform::UiCamera* camera_;
};

}  // namespace scrivora
