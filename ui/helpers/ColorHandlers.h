#pragma once
// Colour handlers switch a set of graphics between a normal and one or two highlight
// colours (the region button, the vote boxes' word colour).
#include <functional>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Graphic.h"

namespace scrivora {

class MultiColorHandler : public platform::Component {
public:
    std::vector<platform::Handle<platform::Graphic>> Targets;

protected:
    void SetAll(platform::Color color);
};

class TwoColorHandler final : public MultiColorHandler {
public:
    platform::Color NormalColor, ChangedColor;
    void SetAllToNormal() { SetAll(NormalColor); }
    void SetAllToChanged() { SetAll(ChangedColor); }
};

class ThreeColorHandler final : public MultiColorHandler {
public:
    platform::Color NormalColor, ChangedColor1, ChangedColor2;
    // Moderated texts (the match's ConModText): each gets the colour as the normal colour
    // of its first recolour target, so moderation keeps the new colour.
    std::vector<std::function<void(platform::Color)>> ConModifiers;

    void SetAllToNormal() { Set(NormalColor); }
    void SetAllToChanged1() { Set(ChangedColor1); }
    void SetAllToChanged2() { Set(ChangedColor2); }

private:
    void Set(platform::Color color);
};

}  // namespace scrivora
