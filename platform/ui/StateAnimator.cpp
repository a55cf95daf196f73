// Plays named states with their poses and cross-fades between them over a share of the length.
#include "platform/ui/StateAnimator.h"

#include <algorithm>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora::platform {

void StateAnimator::AddState(const std::string& name, float lengthSeconds, Pose pose) {
    // The floor of 0.001 seconds keeps zero or negative lengths out of the fade time. Adding a
    // known name replaces its length and pose.
    states_[name] = {std::max(lengthSeconds, 1e-3f), std::move(pose)};
    // The first state added becomes current without a call to Play.
    if (current_.empty()) current_ = name;
}

void StateAnimator::Play(const std::string& name) {
    if (!states_.count(name)) return;
    current_ = name;
    target_.clear();
    currentTime_ = 0;
    Apply(0);
}

void StateAnimator::CrossFade(const std::string& name, float normalizedTransition) {
    auto it = states_.find(name);
    if (it == states_.end() || name == TargetState()) return;
    if (InTransition()) {  // the fade so far becomes the new start
        current_ = target_;
        currentTime_ = targetTime_;
    }
    target_ = name;
    targetTime_ = 0;
    transitionElapsed_ = 0;
    transitionSeconds_ = std::max(0.0f, normalizedTransition) * it->second.length;
    // A fade without duration is settled here, so transitionSeconds_ is above zero whenever
    // OnUpdate divides by it. The new pose is first applied on the next update.
    if (transitionSeconds_ <= 0) {
        current_ = target_;
        currentTime_ = 0;
        target_.clear();
    }
}

void StateAnimator::OnUpdate() {
    const float dt = float(GetRuntime().Frame().deltaTime);
    currentTime_ += dt;
    float blend = 0;
    if (InTransition()) {
        targetTime_ += dt;
        transitionElapsed_ += dt;
        blend = std::min(1.0f, transitionElapsed_ / transitionSeconds_);
        if (blend >= 1) {
            current_ = target_;
            // The target keeps its own clock, so its pose runs on instead of restarting. The blend
            // returns to 0 because Apply gives the current state 1 - blend, here the full weight.
            currentTime_ = targetTime_;
            target_.clear();
            blend = 0;
        }
    }
    Apply(blend);
}

void StateAnimator::Apply(float blend) {
    // The two weights add up to 1: a blend of 0.3 gives the current state 0.7 and the target 0.3.
    // States without a pose are passed over.
    auto cur = states_.find(current_);
    if (cur != states_.end() && cur->second.pose) cur->second.pose(1 - blend, currentTime_);
    if (!target_.empty()) {
        auto tgt = states_.find(target_);
        if (tgt != states_.end() && tgt->second.pose) tgt->second.pose(blend, targetTime_);
    }
}

}  // namespace scrivora::platform
