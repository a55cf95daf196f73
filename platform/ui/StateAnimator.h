#pragma once
// The least animation controller the boxes need: named states, each with a length in
// seconds and an optional pose function, and cross-fades between them over a share of the
// target state's length. Each frame the pose functions get their blend weights (game time).
#include <functional>
#include <map>
#include <string>

#include "platform/runtime/Callback.h"
#include "platform/runtime/Component.h"

namespace scrivora::platform {

class StateAnimator final : public Component {
public:
    using Pose = Callback<void(float weight, float stateTime)>;

    void AddState(const std::string& name, float lengthSeconds, Pose pose = {});
    // Starts in `name` at once (no fade).
    void Play(const std::string& name);
    // Fades from the current state to `name` over `normalizedTransition` of its length.
    // A fade to the state already current or already being faded to does nothing.
    void CrossFade(const std::string& name, float normalizedTransition);

    const std::string& CurrentState() const { return current_; }
    const std::string& TargetState() const { return target_.empty() ? current_ : target_; }
    bool InTransition() const { return !target_.empty(); }
    float TransitionSeconds() const { return transitionSeconds_; }

protected:
    void OnUpdate() override;

private:
    struct State {
        float length = 1;
        Pose pose;
    };
    void Apply(float blend);
    std::map<std::string, State> states_;
    std::string current_, target_;
    float currentTime_ = 0, targetTime_ = 0;
    float transitionSeconds_ = 0, transitionElapsed_ = 0;
};

}  // namespace scrivora::platform
