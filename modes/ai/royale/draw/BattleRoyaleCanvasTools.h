#pragma once
// The battle-royale canvas's tools on its tablet: the tool toggles in a column left of the
// drawing area, the brush size, the colour picker, undo, redo, hold-to-clear and the
// palette in a column right of it, and the ground of the gravity modifier along the area's
// bottom. The round's modifier configures them (the canvas's configureForSpecialMode);
// colours are always free. Main thread only.
#include <functional>
#include <string>

#include "match/canvas/MatchCanvasTools.h"
#include "modes/ai/royale/draw/BattleRoyaleDrawModule.h"

namespace scrivora {

// Where the area and the two columns lie on a tablet of `tabletSize` (its bottom-left
// corner the origin): the area's centre and size from the tablet's centre.
struct BattleRoyalToolsLayout {
    platform::Vector2 areaCentre, areaSize;
    float togglesX, togglesWidth, toggleHeight;
    float toolsX, toolsWidth, pickerHeight;
    float paletteCell, paletteSpacing;
};
// Desktop: an 840 x 560 tablet; phones: 1000 x 620 with the strip of texts above the area.
inline constexpr BattleRoyalToolsLayout kBattleRoyalDesktopTools{{-45, -20}, {534, 405}, 10,  88, 44,
                                                                 652,        178,        140, 22, 4};
inline constexpr BattleRoyalToolsLayout kBattleRoyalPhoneTools{{-50, -24}, {680, 495}, 10,  90, 48,
                                                               800,        190,        150, 30, 6};

// Builds them under `tablet` (the tablet's draw screen) for `canvas` (set up), with the
// UI texts of `text` (by key) and the palette's answers (null: silent).
MatchCanvasTools BuildBattleRoyalCanvasTools(platform::SceneObject& tablet, platform::RectTransform& area,
                                             BattleRoyalDrawModule& canvas, bool isMobile,
                                             const std::function<std::string(const char*)>& text,
                                             PaletteServices* palette);

}  // namespace scrivora
