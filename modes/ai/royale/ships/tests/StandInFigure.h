#pragma once
// The battle-royale tests' stand-in for the client's placed character, which lives above
// the modes (the client's screen tests show the real one): a figure tinted by the
// character id, filling the area, made on first use and repainted after.
#include <string>

#include "modes/sync/stage/StageArt.h"
#include "ui/characters/CharacterViews.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace scrivora::ships_test {

inline void PaintStandInFigure(platform::SceneObject& area, const std::string& character, CharacterAnim = {}) {
    platform::SceneObject* object = area.FindChild("StandInFigure");
    platform::Image* figure = object != nullptr ? object->GetComponent<platform::Image>() : nullptr;
    if (figure == nullptr) {
        const platform::Vector2 size = platform::RectTransform::Of(area).SizeDelta();
        figure = stageart::Picture(area, "StandInFigure", {0, 0}, size,
                                   stageart::Figure(static_cast<int>(size.x), static_cast<int>(size.y)));
        figure->raycastTarget = false;
    }
    figure->color = stageart::CharacterColour(character);
}

}  // namespace scrivora::ships_test
