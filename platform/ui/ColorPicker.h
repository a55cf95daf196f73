#pragma once
// A hue / saturation / lightness colour picker: a hue bar (left to right) and a square
// where x is saturation and y is lightness. Pressing or dragging in either sets the
// colour; onValueChanged fires on every change, onEndDrag when the pointer lets go.
#include "platform/runtime/Event.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace scrivora::platform {

struct Hsl {
    float h = 0, s = 0, l = 0;  // each 0..1 (hue in turns)
    bool operator==(const Hsl&) const = default;
};

Color HslToColor(const Hsl& hsl, float alpha = 1.0f);
Hsl ColorToHsl(const Color& c);

class ColorPicker : public Selectable,
                    public IDragHandler,
                    public IEndDragHandler,
                    public IInitializePotentialDragHandler {
public:
    Handle<RectTransform> hueArea;
    Handle<RectTransform> saturationLightnessArea;
    Event<Color> onValueChanged;
    Event<Color> onEndDrag;

    const Hsl& Value() const { return hsl_; }
    Color CurrentColor() const { return HslToColor(hsl_); }
    void SetHsl(const Hsl& hsl) { Set(hsl, true); }
    void SetHslWithoutNotify(const Hsl& hsl) { Set(hsl, false); }
    void SetColorWithoutNotify(const Color& c) { Set(ColorToHsl(c), false); }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }

private:
    enum class Area { None, Hue, SaturationLightness };
    void Set(Hsl hsl, bool notify);
    void Pick(const PointerEventData& e);

    Hsl hsl_;
    Area dragging_ = Area::None;
};

}  // namespace scrivora::platform
