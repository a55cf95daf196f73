// One layer's button: selects its layer with a short animation and toggles its visibility when
// selected.
#include "canvas/layers/LayerButton_Simple.h"

#include <algorithm>
#include <string>

#include "drawing/context/DrawingContext.h"
#include "canvas/layers/LayerToolHub.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepAwaitables.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {
namespace {

// Drives a layer button's look from one flag, selected_, and one mix value from 0 to 1. A click
// enters SelectLayer, which lets the hub unselect the other buttons and move the canvas before
// this button marks itself and starts its animation. ApplyLook turns the mix into size and
// colours; Animate feeds it frame by frame and ApplyFinalLook jumps to an end. LayerButton wraps
// the same calls to show its toggle on the selected button and recolour it.
platform::Color Lerp(platform::Color a, platform::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

void LayerButton_Simple::Init(int layer, LayerToolHub& hub) {
    layer_ = layer;
    host_ = &hub;
    if (platform::Label* label = LayerLabel.Get()) label->SetText(std::to_string(layer + 1));
    ApplyFinalLook();
}

// With the default sizes, t = 0.5 gives 45 + 10 * 0.5 = 50 units and colours halfway between the
// two sets.
void LayerButton_Simple::ApplyLook(float t) {
    const float s = SelectedSize, u = UnselectedSize;
    const float size = u + (s - u) * t;
    platform::RectTransform::Of(Object()).SetSizeDelta({size, size});
    const Color secondary = Lerp(NotSelectedSecondaryColor, SelectedSecondaryColor, t);
    if (platform::Image* bg = ButtonBG.Get()) bg->color = Lerp(NotSelectedColor, SelectedColor, t);
    if (platform::Image* outline = Outline.Get()) outline->color = secondary;
    if (platform::Label* label = LayerLabel.Get()) {
        label->color = secondary;
        // Keeps the label in proportion to the button: at t = 1 the scale is 55 / 45, about 1.22.
        // UnselectedSize must not be zero.
        const float scale = 1 + t * (s / u - 1);
        platform::RectTransform::Of(label->Object()).SetLocalScale({scale, scale, scale});
    }
}

void LayerButton_Simple::ApplyFinalLook() { ApplyLook(selected_ ? 1.0f : 0.0f); }

platform::TimedStep LayerButton_Simple::Animate(bool toSelected) {
    double e = 0;
    while (e < SelectAnimTime) {
        e += GetRuntime().DeltaTime();
        // The clamp makes the last step land exactly on the end look: frames of 0.06 s give 0.4,
        // 0.8 and then 1 instead of 1.2.
        const float t = std::clamp(static_cast<float>(e / SelectAnimTime), 0.0f, 1.0f);
        ApplyLook(toSelected ? t : 1 - t);
        co_await platform::NextFrame();
    }
}

LayerButtonSounds& LayerButton_Simple::SoundsToPlay() const {
    // The button's own sounds win over those of the canvas's context; None() is the last resort,
    // so callers get a reference in each case.
    if (Sounds != nullptr) return *Sounds;
    if (host_ != nullptr)
        if (LayerDrawModule* canvas = host_->DrawModule.Get()) return canvas->GetContext().LayerSounds();
    return LayerButtonSounds::None();
}

void LayerButton_Simple::SelectLayer() {
    if (selected_) return;
    if (host_ != nullptr) host_->ForwardSelectLayer(layer_);
    if (platform::Image* outline = Outline.Get()) outline->color = SelectedSecondaryColor;
    selected_ = true;
    // A running unselect animation would otherwise keep writing its look against the new one.
    StopAllSteps();
    if (IsActiveAndEnabled()) {
        SoundsToPlay().PlayButtonClick();
        StartStep(Animate(true));
    } else {
        ApplyFinalLook();
    }
}

void LayerButton_Simple::UnselectLayer() {
    if (!selected_) return;
    selected_ = false;
    if (platform::Image* outline = Outline.Get()) outline->color = NotSelectedSecondaryColor;
    StopAllSteps();
    if (IsActiveAndEnabled()) StartStep(Animate(false));
    else
        ApplyFinalLook();
}

// Returns the visibility after the call. On an unselected button nothing is flipped and the
// layer's current state is reported.
bool LayerButton_Simple::ToggleVisibilityInternal() {
    if (host_ == nullptr) return true;
    if (!selected_) return host_->GetLayerVisible(layer_);
    const bool visible = host_->ForwardSetLayerVisible(layer_);
    if (platform::Image* outline = Outline.Get()) {
        const auto& sprite = visible ? DisplayedLayerSprite : HiddenLayerSprite;
        // Without a sprite for the new state the outline keeps the one it has.
        if (sprite) outline->SetSprite(sprite);
    }
    SoundsToPlay().PlayToggle();
    return visible;
}

void LayerButton_Simple::OnDisabled() {
    StopAllSteps();
    ApplyFinalLook();
}

void LayerButton::SelectLayer() {
    if (Selected()) return;
    LayerButton_Simple::SelectLayer();
    if (platform::SceneObject* o = SetVisibleButton.Get()) o->SetActive(true);
}

void LayerButton::UnselectLayer() {
    if (!Selected()) return;
    LayerButton_Simple::UnselectLayer();
    if (platform::SceneObject* o = SetVisibleButton.Get()) o->SetActive(false);
}

bool LayerButton::ToggleVisibilityInternal() {
    // The base call does the flip, so it must precede the colours that depend on its result.
    const bool visible = LayerButton_Simple::ToggleVisibilityInternal();
    if (platform::Image* bg = DisplayButtonBG.Get()) bg->color = visible ? DisplayedColor : HiddenColor;
    if (platform::Image* glyph = Glyph.Get()) {
        const auto& sprite = visible ? DisplayedGlyph : HiddenGlyph;
        if (sprite) glyph->SetSprite(sprite);
        glyph->color = visible ? DisplayedGlyhColor : HiddenGlyphColor;
    }
    return visible;
}

}  // namespace scrivora
