#pragma once
// Squashes its target in 0.12 s, runs the pending action at the squashed point (a dialog
// flips its page there), holds IntermediateTime and restores it in 0.12 s. Performing it
// again restarts from the start scale; a new action replaces one not yet run.
#include <functional>

#include "core/EasingFunction.h"
#include "platform/runtime/Callback.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/RectTransform.h"
#include "ui/anim/TalvAnimation.h"

namespace scrivora {

class AnimateCompression final : public TalvAnimation {
public:
    static constexpr float kSquashTime = 0.12f;

    platform::Vector3 CompressedScale{0, 1, 1};
    platform::Vector3 UncompressedScale{1, 1, 1};
    platform::Handle<platform::RectTransform> Target;
    float IntermediateTime = 1.0f;
    bool StartsCompressed = true;
    Ease InFunc = Ease::EaseInCubic;
    Ease OutFunc = Ease::EaseOutCubic;

    void PerformAnimation() override;
    void PerformAnimation(std::function<void()> intermediateAction);
    platform::TimedStep Animation() override;

protected:
    // Targets set after creation take the start scale before the first frame.
    void OnCreated() override { ApplyStartState(); }
    void OnStarted() override { ApplyStartState(); }

private:
    platform::Vector3 StartScale() const { return StartsCompressed ? CompressedScale : UncompressedScale; }
    void ApplyStartState();

    Callback<void()> pending_;
    bool startApplied_ = false;
};

}  // namespace scrivora
