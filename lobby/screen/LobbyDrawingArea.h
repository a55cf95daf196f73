#pragma once
// Where the lobby canvas's strokes are drawn in its panel: the lobby screen leaves this area
// of the panel open to the world below (the strokes are world objects) and the canvas panel
// puts the drawing surface on it.
#include "platform/ui/UiMath.h"

namespace scrivora {

// The area from the centre of the 780 x 540 panel: below the contributor strip, above
// the palette row and left of the tool columns; on phones right of the contributor list.
struct LobbyDrawingArea {
    platform::Vector2 centre, size;
};
inline constexpr const char* kLobbyDrawingAreaName = "LobbyCanvas.Area";
inline constexpr platform::Vector2 kLobbyCanvasPanelSize{780, 540};
inline constexpr LobbyDrawingArea LobbyDrawingAreaOf(bool isMobile) {
    return isMobile ? LobbyDrawingArea{{48, -22}, {216, 296}} : LobbyDrawingArea{{-140, -22}, {468, 296}};
}

}  // namespace scrivora
