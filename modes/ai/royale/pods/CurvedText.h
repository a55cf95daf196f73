#pragma once
// Plain text laid along a circle: one label per character, centred on the top of a circle
// of Radius around the object, each turned to follow the arc. The text is never rich
// text, so markup in it shows as written. Restart lays the text out again (after a
// change of text or size). Main thread only.
#include <string>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Label.h"

namespace scrivora {

class CurvedText final : public platform::Component {
public:
    float Radius = 80.0f;
    float FontSize = 16.0f;
    // Arc taken by one character, in degrees.
    float DegreesPerCharacter = 9.0f;
    platform::Color Colour{1, 1, 1, 1};

    void SetText(std::string text);
    const std::string& Text() const { return text_; }
    void Restart();
    // The labels of the last layout, one per character, left to right.
    const std::vector<platform::Handle<platform::Label>>& Glyphs() const { return glyphs_; }

private:
    std::string text_;
    std::vector<platform::Handle<platform::Label>> glyphs_;
};

}  // namespace scrivora
