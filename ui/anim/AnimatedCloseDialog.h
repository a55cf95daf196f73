#pragma once
// Closes the dialog on its own object: fades it out in CloseTime real seconds (with the
// background blur, when one is tracked) and then disables, destroys or only hides it.
// TrackBlur holds the weight of the blur drawn behind dialogs.
//
// A dialog disabled by the close comes back at alpha 1 when enabled again, also when the
// canvas group was its own (only a group the close added is removed).
#include <cstdint>
#include <functional>

#include "platform/runtime/Handle.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/anim/BlurVolume.h"
#include "ui/anim/IDialogCloseAnimation.h"

namespace scrivora {

enum class AnimatedCloseDialogEndState : std::int32_t { None = 0, Disabled = 1, Destroyed = 2, Hidden = 3 };

class TrackBlur final : public platform::Component {
public:
    platform::Handle<BlurVolume> EffectVolume;
    // Only while this component is active and enabled.
    void TrySetWeight(float weight);

protected:
    void OnCreated() override;
    void OnEnabled() override;
};

class AnimatedCloseDialog final : public platform::Component, public IDialogCloseAnimation {
public:
    AnimatedCloseDialogEndState EndState = AnimatedCloseDialogEndState::Disabled;
    platform::Handle<TrackBlur> BlurToFadeOut;
    float CloseTime = 0.15f;

    bool AnimInProgress() const override { return animInProgress_; }
    bool CreatedCanvasGroup() const { return createdCanvasGroup_; }
    // A running close is not stopped.
    void Close(std::function<void()> onAnimDone) override;
    void Close() { Close({}); }

private:
    platform::TimedStep CloseStep(std::function<void()> onAnimDone);

    bool animInProgress_ = false;
    bool createdCanvasGroup_ = false;
    platform::Handle<platform::CanvasGroup> group_;
};

}  // namespace scrivora
