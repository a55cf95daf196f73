#pragma once
// The button of one layer: selecting it selects the layer (with a short grow-and-tint
// animation on game time), and on the selected button a toggle hides or shows the layer.
// Disabling the button stops its animation and applies the final look at once.
// LayerButton adds a "set visible" control and glyph colours. Main thread only.
#include <memory>

#include "drawing/layers/LayerButtonSounds.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/TimedStep.h"
#include "platform/ui/UiMath.h"

namespace scrivora::platform {
class Image;
class Label;
class SceneObject;
struct Sprite;
}  // namespace scrivora::platform

namespace scrivora {

class LayerToolHub;

class LayerButton_Simple : public platform::Component {
public:
    using Color = platform::Color;

    platform::Handle<platform::Label> LayerLabel;
    std::shared_ptr<const platform::Sprite> DisplayedLayerSprite, HiddenLayerSprite;
    platform::Handle<platform::Image> Outline, ButtonBG;
    Color SelectedColor{1, 1, 1, 1}, NotSelectedColor{0.75f, 0.75f, 0.75f, 1};
    Color SelectedSecondaryColor{0.1f, 0.1f, 0.1f, 1}, NotSelectedSecondaryColor{0.45f, 0.45f, 0.45f, 1};
    float SelectedSize = 55;
    float UnselectedSize = 45;
    float SelectAnimTime = 0.15f;
    // Null: the sounds of the hub's canvas's drawing context.
    LayerButtonSounds* Sounds = nullptr;

    void Init(int layer, LayerToolHub& hub);
    int Layer() const { return layer_; }
    bool Selected() const { return selected_; }

    virtual void SelectLayer();
    virtual void UnselectLayer();
    bool ToggleVisibility() { return ToggleVisibilityInternal(); }
    virtual bool ToggleVisibilityInternal();

    // The final look of the current selection state.
    void ApplyFinalLook();

protected:
    void OnDisabled() override;

private:
    platform::TimedStep Animate(bool toSelected);
    void ApplyLook(float t);  // 0: not selected, 1: selected

    int layer_ = 0;
    LayerToolHub* host_ = nullptr;
    LayerButtonSounds& SoundsToPlay() const;
    bool selected_ = false;
};

class LayerButton final : public LayerButton_Simple {
public:
    platform::Handle<platform::SceneObject> SetVisibleButton;
    Color HiddenColor{0.55f, 0.55f, 0.55f, 1}, DisplayedColor{1, 1, 1, 1};
    Color HiddenGlyphColor{0.3f, 0.3f, 0.3f, 1}, DisplayedGlyhColor{0.1f, 0.1f, 0.1f, 1};
    std::shared_ptr<const platform::Sprite> HiddenGlyph, DisplayedGlyph;
    platform::Handle<platform::Image> Glyph, DisplayButtonBG;

    void SelectLayer() override;
    void UnselectLayer() override;
    bool ToggleVisibilityInternal() override;
};

}  // namespace scrivora
