// Switches sets of graphics between their normal and highlight colours.
#include "ui/helpers/ColorHandlers.h"

namespace scrivora {

void MultiColorHandler::SetAll(platform::Color color) {
    for (auto& handle : Targets) {
        if (auto* graphic = handle.Get()) {
            graphic->color = color;
            graphic->SetVerticesDirty();
        }
    }
}

void ThreeColorHandler::Set(platform::Color color) {
    SetAll(color);
    for (auto& modifier : ConModifiers)
        if (modifier) modifier(color);
}

}  // namespace scrivora
