// The lobby canvas panel's ready button with the ready count, and the chat slider that moves the
// lobby chat between two positions.
#include "lobby/canvas/LobbyPanelWidgets.h"

#include <algorithm>

#include "core/text/StringExtensions.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {

void LobbyDrawingReadyButton::InformReady(bool ready) {
    if (platform::Image* bg = BG.Get()) bg->color = ready ? ReadyColor : UnreadyColor;
    if (platform::Image* glyph = Glyph.Get()) glyph->SetSprite(ready ? ReadyGlyph : UnreadyGlyph);
    // The colour assigned above carries its own alpha, so the dimming of a non-interactable button
    // has to be applied again.
    ApplyAlpha();
    if (platform::Component* shaker = RandomShaker.Get()) shaker->SetEnabled(!ready);
}

// For 2 of 5 players the result is a bold, sized "2" followed by a plain "/5".
std::string LobbyDrawingReadyButton::CountText(int ready, int all, int firstNumFontSize) {
    return StringExtensions::Sized(StringExtensions::Bold(std::to_string(ready)), firstNumFontSize) + "/" +
           std::to_string(all);
}

void LobbyDrawingReadyButton::InformCount(int ready, int all) {
    if (platform::Label* text = PlayerCount.Get()) text->SetText(CountText(ready, all, FirstNumFontSize));
}

void LobbyDrawingReadyButton::SetInteractable(bool interactable) {
    if (platform::Button* button = ReadyButton.Get()) button->SetInteractable(interactable);
    ApplyAlpha();
}

void LobbyDrawingReadyButton::ApplyAlpha() {
    platform::Image* bg = BG.Get();
    if (bg == nullptr) return;
    const platform::Button* button = ReadyButton.Get();
    // Without a button the background counts as interactable and stays opaque.
    bg->color.a = button == nullptr || button->Interactable() ? 1.0f : AlphaNonInteractable;
}

void SlideLobbyDrawingChat::Slide() {
    if (anim_) return;
    anim_ = true;
    // The direction is fixed for the whole slide. inside_ changes only in Finish, so it names the
    // last completed position while a slide runs.
    slidingIn_ = !inside_;
    elapsed_ = 0;
    if (PlaySlideClip) PlaySlideClip(slidingIn_);
}

void SlideLobbyDrawingChat::OnUpdate() {
    if (!anim_) return;
    const platform::Vector2 from = slidingIn_ ? SlidOutPos : SlidInPos;
    const platform::Vector2 to = slidingIn_ ? SlidInPos : SlidOutPos;
    // With SlideTime 0.2 and frames of 0.08 s, elapsed_ goes 0.08, 0.16, 0.24. The third frame
    // already places the chat at its target, and the fourth calls Finish.
    if (elapsed_ <= SlideTime) {
        elapsed_ += static_cast<float>(GetRuntime().DeltaTime());
        EasingFunction::Function ease = EasingFunction::GetEasingFunction(EasingMode);
        // A SlideTime of zero would divide by zero, so it jumps straight to the end position.
        const float x = SlideTime > 0 ? elapsed_ / SlideTime : 1.0f;
        // Clamped because the last frame can pass x = 1 and an easing curve may leave 0 to 1; the
        // chat stays between its two positions.
        const float t = std::clamp(ease ? ease(0, 1, x) : x, 0.0f, 1.0f);
        platform::RectTransform::Of(Object()).SetAnchoredPosition(
            {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        return;
    }
    Finish();
}

void SlideLobbyDrawingChat::OnDisabled() {
    if (anim_) Finish();
}

// Applies the end state of the current direction, whether the slide ran out or was cut short by
// disabling, and only then allows the next one.
void SlideLobbyDrawingChat::Finish() {
    if (platform::Image* bg = BG.Get()) bg->color = slidingIn_ ? SlidInColor : SlidOutColor;
    if (platform::Button* button = GlyphTintButton.Get()) {
        const platform::Color glyph = slidingIn_ ? SlidInGlyphColor : SlidOutGlyphColor;
        platform::ColorBlock colors = button->Colors();
        colors.normalColor = glyph;
        button->SetColors(colors);
        // The graphic is coloured directly as well, besides the normal colour stored in the
        // button's block.
        if (platform::Graphic* target = button->targetGraphic.Get()) target->color = glyph;
    }
    platform::RectTransform::Of(Object()).SetAnchoredPosition(slidingIn_ ? SlidInPos : SlidOutPos);
    inside_ = slidingIn_;
    anim_ = false;
}

}  // namespace scrivora
