#pragma once
// Switches off the animation player of its own screen object when the scene asks
// (DisableAnim), so a screen's last pose stays. Main thread only.
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/StateAnimator.h"

namespace scrivora {

class DisableAnimator final : public platform::Component {
public:
    platform::Handle<platform::StateAnimator> Anim;

    void DisableAnim() {
        if (!Anim) Anim = Object().GetComponent<platform::StateAnimator>();
        if (auto* anim = Anim.Get()) anim->SetEnabled(false);
    }

protected:
    void OnStarted() override { Anim = Object().GetComponent<platform::StateAnimator>(); }
};

}  // namespace scrivora
