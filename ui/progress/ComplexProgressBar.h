#pragma once
// The full progress bar: it eases from the shown value to each new target over
// AnimationTime (scaled time) and hands every intermediate value to the effects on its
// own object, which make a colour, a position, a size, a text or a sound of it. On an
// inactive object, or with Animate off, the value is set at once. A new target during a
// transition starts a new one from the value shown at that moment.
#include <string>
#include <vector>

#include "core/EasingFunction.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Graphic.h"
#include "ui/progress/ProgressBarEffect.h"
#include "ui/progress/ZoProgressBar.h"

namespace scrivora {

struct ColorableComponentsGroup {
    std::string Key;
    std::vector<platform::Handle<platform::Graphic>> ColorableComponents;
};

class ComplexProgressBar final : public ZoProgressBar {
public:
    bool Animate = true;
    float AnimationTime = 0.5f;
    scrivora::Ease Ease = Ease::EaseOutCirc;
    std::vector<platform::Handle<platform::Graphic>> ColorableComponents;
    std::vector<ColorableComponentsGroup> ColorableComponentsGroups;
    float DefaultValue = 0.0f;

    void SetProgress(float value, bool reset) override;
    float Progress() const { return _currVal; }
    float Target() const { return _lastVal; }

    void SetColor(platform::Color color);
    void SetColor(platform::Color color, const std::string& key);
    // Writes into the bar's text effect, when its object has one.
    void TrySetText(const std::string& text);
    // Shows `value` and informs the effects with `ratio`, without animation.
    void ApplyValue(float value, float ratio);
    // Informs the effects again (ratio 1) when a target was ever set.
    void WriteValIfExists();
    // Collects the effect components of this object, in component order.
    void GatherEffects();

protected:
    void OnCreated() override;
    void OnEnabled() override { WriteValIfExists(); }
    void OnDisabled() override { StopAllSteps(); }

private:
    platform::TimedStep Transition();

    std::vector<platform::Handle<ProgressBarEffect>> effects_;
    float _lastVal = -1.0f;
    float _currVal = 0.0f;
};

}  // namespace scrivora
