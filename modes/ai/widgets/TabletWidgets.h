#pragma once
// Small screen components of the AI modes' scenery (ML mode and battle royale):
//   TabletMover  slides a panel (the drawing tablet, a header) between hidden and shown
//   AppAppear    opens and closes an "app" on the tablet by scaling it
//   StarArray    a word's difficulty as stars (two for easy, all for difficult)
//   GlowPulse    makes an image's glow breathe
// Every animation runs on game time and starts from its end point, never from where an
// interrupted one stopped. Main thread only.
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/TimedStep.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiMath.h"
#include "ui/anim/UiSounds.h"

namespace scrivora {

class TabletMover : public platform::Component {
public:
    platform::Vector2 Away;      // hidden anchored position
    platform::Vector2 Appeared;  // shown anchored position
    float AppearTime = 0.3f;
    bool Up = false;
    platform::Event<bool> OnTabletFinishedAnim;  // true: shown, false: hidden

    float AnimTime() const { return AppearTime; }
    void SetAppeared();
    void SetDisappeared();
    void Appear();
    void Disappear();

protected:
    void OnCreated() override { Up ? SetAppeared() : SetDisappeared(); }

private:
    platform::TimedStep Slide(platform::Vector2 from, platform::Vector2 to, bool up);
};

class AppAppear : public platform::Component {
public:
    // `sounds` plays the open and close sounds and may be null; it outlives the component.
    explicit AppAppear(UiSounds* sounds = nullptr) : sounds_(sounds) {}

    float DisappearX = 5.0f;  // the closed scale
    float DisappearY = 0.0f;
    float AppearTime = 0.2f;
    UiClip AppearSound;
    UiClip DisappearSound;
    bool SetDisappearOnStart = true;
    bool Appeared = false;

    static constexpr float kAppearVolume = 0.2f;
    static constexpr float kDisappearVolume = 0.5f;

    void SetAppeared();
    void SetDisappeared();
    void Appear();
    void Disappear();

protected:
    void OnStarted() override {
        if (SetDisappearOnStart) SetDisappeared();
    }

private:
    platform::TimedStep Scale(platform::Vector2 from, platform::Vector2 to, bool deactivateAtEnd);
    void Play(const UiClip& clip, float volume) const;

    UiSounds* sounds_;
};

class StarArray : public platform::Component {
public:
    std::vector<platform::Handle<platform::SceneObject>> StarFillings;  // the stars' fill objects, in order
    bool Difficult = false;

    void SetEasy();
    void SetDifficult();

protected:
    void OnCreated() override { Difficult ? SetDifficult() : SetEasy(); }
};

class GlowPulse : public platform::Component {
public:
    float Coefficient = 1.0f;
    float LowerAlphaBound = 0.7f;
    // The image on the same object, found when the component is created.
    platform::Image* Image() const { return image_.Get(); }

protected:
    void OnCreated() override;
    void OnUpdate() override;

private:
    platform::Handle<platform::Image> image_;
};

}  // namespace scrivora
