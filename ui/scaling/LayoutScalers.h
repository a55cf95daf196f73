#pragma once
// Shrink (or grow) the children of the horizontal or vertical layout group on their own
// object step by step (0.05 of their original scale per step) until the row fits its
// rectangle on the considered axes. The factor and the step count are kept for the
// component's lifetime, so a later resize continues from where the last one stopped and
// keeps dividing the group's original spacing by the growing count.
//
// LayoutScaleDown only shrinks and stops once the row fits; LayoutScaleContent moves
// towards the best fit in both directions and stops when the difference stops shrinking
// (keeping the step that overshot).
#include <utility>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/StepHandle.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {

class LayoutScalerBase : public platform::Component {
public:
    bool ConsiderWidth = false;
    bool ConsiderHeight = false;
    bool ScaleEverythingEqually = false;
    bool ScaleEachFrame = false;

    int ScaleCount() const { return scaleCount_; }
    float Scale() const { return scale_; }
    float OriginalSpacing() const { return originalSpacing_; }

    // Starts a resize (it begins at the end of the current frame).
    virtual void AdjustScales() = 0;

protected:
    static constexpr int kMaxIterations = 100;
    static constexpr float kStep = 0.05f;

    struct Need {
        platform::Vector2 size;
        float width = 0, height = 0;
    };

    void OnCreated() override;
    // Collects the group's direct children (active or not) and records unseen scales.
    bool CollectChildren();
    Need Measure() const;
    void ApplyStep();
    void EqualiseScales();

    platform::Handle<platform::HorizontalOrVerticalLayoutGroup> group_;
    platform::Handle<platform::RectTransform> groupRect_;
    std::vector<platform::Handle<platform::RectTransform>> children_;
    std::vector<std::pair<platform::Handle<platform::RectTransform>, platform::Vector3>> originalScales_;
    int scaleCount_ = 0;
    float scale_ = 1;
    float originalSpacing_ = 0;
};

class LayoutScaleContent : public LayoutScalerBase {
public:
    void AdjustScales() override;
    // The running resize, if any.
    platform::StepHandle ScalerRoutine;

protected:
    void OnEnabled() override;

private:
    platform::TimedStep Resize();
};

class LayoutScaleDown : public LayoutScalerBase {
public:
    void AdjustScales() override;

protected:
    void OnEnabled() override { AdjustScales(); }

private:
    platform::TimedStep Resize();
};

}  // namespace scrivora
