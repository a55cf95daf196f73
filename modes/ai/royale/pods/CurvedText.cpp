// Lays text along a circle, one label per character turned to the arc, clockwise across the top.
#include "modes/ai/royale/pods/CurvedText.h"

#include <cmath>
#include <numbers>

#include "app/dialogs/BoxWidgets.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/UiUtf.h"

namespace scrivora {

void CurvedText::SetText(std::string text) {
    text_ = std::move(text);
    Restart();
}

void CurvedText::Restart() {
    Object().DestroyAllChildren();
    glyphs_.clear();
    const std::u32string codePoints = platform::DecodeUtf8(text_);
    const float count = float(codePoints.size());
    for (std::size_t i = 0; i < codePoints.size(); ++i) {
        // 0 degrees is the top of the circle; the text runs clockwise across it.
        const float degrees = (float(i) - (count - 1) / 2) * DegreesPerCharacter;
        const float radians = degrees * std::numbers::pi_v<float> / 180;
        const platform::Vector2 at{Radius * std::sin(radians), Radius * std::cos(radians)};
        std::string glyph;
        platform::AppendUtf8(glyph, codePoints[i]);
        platform::Label* label = boxwidgets::Text(Object(), "Glyph" + std::to_string(i), at,
                                                  {FontSize * 1.4f, FontSize * 1.4f}, "", FontSize);
        label->SetRichText(false);
        label->SetText(glyph);
        label->color = Colour;
        label->raycastTarget = false;
        label->GetRectTransform().SetLocalEulerAngles({0, 0, -degrees});
        glyphs_.emplace_back(label);
    }
}

}  // namespace scrivora
