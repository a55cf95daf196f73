#pragma once
// Two small widgets of the lobby canvas panel: the ready button, which shows the local
// player's ready state and the count of ready players, and the chat slider, which slides
// the lobby chat beside the canvas between two positions. The lobby screen calls the
// ready button; the slide button calls Slide. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/RequiredHook.h"
#include "core/EasingFunction.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiMath.h"

namespace scrivora {

class LobbyDrawingReadyButton final : public platform::Component {
public:
    std::shared_ptr<const platform::Sprite> ReadyGlyph, UnreadyGlyph;
    platform::Color ReadyColor{0.35f, 0.75f, 0.4f, 1}, UnreadyColor{0.85f, 0.35f, 0.3f, 1};
    platform::Handle<platform::Button> ReadyButton;
    platform::Handle<platform::Image> Glyph;
    platform::Handle<platform::Label> PlayerCount;
    platform::Handle<platform::Image> BG;
    std::int32_t FirstNumFontSize = 40;
    float AlphaNonInteractable = 0.5f;
    // Shakes while the player is not ready; optional.
    platform::Handle<platform::Component> RandomShaker;

    void InformReady(bool ready);
    // "{ready}/{all}" with the ready count bold and sized.
    void InformCount(int ready, int all);
    void SetInteractable(bool interactable);

    static std::string CountText(int ready, int all, int firstNumFontSize);

private:
    void ApplyAlpha();
};

class SlideLobbyDrawingChat final : public platform::Component {
public:
    platform::Color SlidInColor{1, 1, 1, 1}, SlidOutColor{1, 1, 1, 0.6f};
    platform::Color SlidInGlyphColor{0.2f, 0.2f, 0.2f, 1}, SlidOutGlyphColor{1, 1, 1, 1};
    platform::Handle<platform::Image> BG;
    platform::Handle<platform::Button> GlyphTintButton;
    platform::Vector2 SlidOutPos{0, 0}, SlidInPos{0, 0};
    Ease EasingMode = Ease::EaseInOutBack;
    float SlideTime = 0.2f;
    // Required: the slide sounds (in, out).
    RequiredHook<void(bool slideIn)> PlaySlideClip{"SlideLobbyDrawingChat", "PlaySlideClip"};

    // Starts a slide in or out; ignored while one is running.
    void Slide();
    bool Inside() const { return inside_; }
    bool Animating() const { return anim_; }

protected:
    void OnUpdate() override;
    // Disabled mid-slide: the slide ends at its target, so the button works again.
    void OnDisabled() override;

private:
    void Finish();

    bool inside_ = false;
    bool anim_ = false;
    bool slidingIn_ = false;
    float elapsed_ = 0;
};

}  // namespace scrivora
