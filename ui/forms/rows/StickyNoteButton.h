#pragma once
// A sticky note that flips between two faces. Partners unflip when the other flips, so
// at most one of a pair shows its back.
#include <memory>
#include <vector>

#include "core/EasingFunction.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/forms/FormsContext.h"

namespace scrivora {

class StickyNoteButton final : public platform::Component {
public:
    explicit StickyNoteButton(FormsContext& context) : context_(context) {}

    platform::Handle<platform::RectTransform> FlipTarget;
    platform::Handle<platform::Image> ColorTarget;
    std::vector<platform::Handle<platform::SceneObject>> DeactivateOnFlipped;
    platform::Color NotFlippedColor = platform::Color::White();
    platform::Color FlippedColor = platform::Color::White();
    float TimeToFlip = 0.5f;
    Ease EasingMode = Ease::Linear;
    platform::Handle<StickyNoteButton> Other;
    std::shared_ptr<const platform::AudioClip> StickyNoteClip;

    void Click();
    void Flip();
    void Unflip();
    bool Flipped() const { return flipped_; }
    bool AnimInProgress() const { return animInProgress_; }

private:
    platform::TimedStep Turn(float from, float to, bool flippedAtEnd);
    void Show(float s);

    FormsContext& context_;
    bool flipped_ = false;
    bool animInProgress_ = false;
};

}  // namespace scrivora
