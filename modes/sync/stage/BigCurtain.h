#pragma once
// The big curtain in front of the Sync canvas: two halves that play "curtain_open" and
// "curtain_close", and a shadow over the stage that fades in shortly after closing and
// out on opening. The curtain of the running scene publishes itself when created;
// Instance() is a weak handle. Main thread only; the fades are timed steps.
#include "core/scene/SkeletonAnimation.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/StepHandle.h"
#include "platform/runtime/TimedStep.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiMath.h"

namespace scrivora::platform {
class SceneObject;
}

namespace scrivora {

struct SyncStageServices;

class BigCurtain final : public platform::Component {
public:
    static constexpr const char* OPEN_CURTAIN_ANIM = "curtain_open";
    static constexpr const char* CLOSE_CURTAIN_ANIM = "curtain_close";
    static constexpr float kSoundVolume = 0.3f;
    // The pause before the shadow starts fading in after a close.
    static constexpr double kShadowFadeInDelay = 0.3;

    static BigCurtain* Instance();
    // Each half is this wide; open, a half slides `openTravel` aside (by default a little
    // of it stays at the window's edge; a half's width takes it clear of what it covered).
    static constexpr float kHalfWidth = 480;
    static constexpr float kDefaultOpenTravel = kHalfWidth * 0.86f;
    // Builds the curtain (halves, shadow) over `parent`, closed, its halves meeting at
    // `centre` (where the canvas they cover lies). `services` outlives it.
    static BigCurtain& Build(platform::SceneObject& parent, const SyncStageServices& services,
                             platform::Vector2 centre = {0, 40}, float openTravel = kDefaultOpenTravel);

    platform::Handle<SkeletonView> LeftCurtain, RightCurtain;
    platform::Handle<platform::CanvasGroup> Shadow;
    float ShadowDuration = 0.4f;
    std::string CurtainOpen = "curtain_open", CurtainClose = "curtain_close";  // sound clips

    // Open or opening.
    bool IsOpen() const { return isOpen_; }

    // The halves' animation length (the skeleton stand-in's clips).
    static constexpr float kAnimationSeconds = 1.2f;

    // With sound and shadow fade; nothing when already in that state.
    void OpenCurtain();
    void CloseCurtain();
    // Without sound; they end when the right half's animation has completed.
    platform::TimedStep OpenCurtainAsync();
    platform::TimedStep CloseCurtainAsync();
    // Only when no shadow fade runs: the shadow fully shown or hidden.
    void EnsureShadowVisibility(bool isOn);
    bool ShadowFadeRunning() const;

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    // Poses the halves from their animation (the skeleton stand-in draws no bones).
    void OnLateUpdate() override;

private:
    float centreX_ = 0;
    float openTravel_ = kDefaultOpenTravel;
    void PlayOnHalves(const char* animation);
    bool RightHalfDone() const;
    // 0 closed .. 1 open, from a half's current animation.
    static float Openness(const SkeletonView& half);
    platform::TimedStep FadeShadowOut();
    platform::TimedStep FadeShadowIn();
    // In: after the pause, alpha rises to 1; out: at once, alpha falls to 0.
    platform::TimedStep FadeShadow(bool in);

    const SyncStageServices* services_ = nullptr;
    bool isOpen_ = false;
    platform::StepHandle shadowTimedStep_;
};

}  // namespace scrivora
