#pragma once
// Sizes its own object to its layout min or preferred size, per axis (a list that grows
// with its content, a label that fits its text).
#include "platform/runtime/Component.h"
#include "platform/ui/LayoutInterfaces.h"
#include "platform/ui/RectTransform.h"

namespace scrivora::platform {

enum class FitMode { Unconstrained, MinSize, PreferredSize };

class ContentSizeFitter final : public Component, public ILayoutSelfController {
public:
    FitMode HorizontalFit() const { return horizontal_; }
    FitMode VerticalFit() const { return vertical_; }
    void SetHorizontalFit(FitMode mode);
    void SetVerticalFit(FitMode mode);

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Fit(int axis);
    void SetDirty();
    FitMode horizontal_ = FitMode::Unconstrained;
    FitMode vertical_ = FitMode::Unconstrained;
};

}  // namespace scrivora::platform
