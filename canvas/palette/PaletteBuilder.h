#pragma once
// Builds a canvas's palette in code under a UI parent: the row of quick slots and added
// colours with the add control, one colour editor per button (at most one open), and on
// desktop the save and load buttons with their dialogs. Sizes are in the parent's units;
// the row starts at `origin`. Call Attach(canvas) on the manager before the first frame.
#include <functional>

#include "canvas/palette/PaletteDialogs.h"
#include "canvas/palette/PaletteManager.h"
#include "platform/ui/Button.h"

namespace scrivora {

struct PaletteLayout {
    platform::Vector2 origin{16, 16};
    float cellSize = 40;
    float spacing = 8;
    std::int32_t quickSlots = 4;
    std::int32_t maxColors = 12;
};

struct PaletteWidgets {
    PaletteManager* manager = nullptr;
    platform::SceneObject* row = nullptr;
    platform::Button* addButton = nullptr;
    PaletteSaveDialogue* saveDialog = nullptr;
    PaletteLoadDialogue* loadDialog = nullptr;
    platform::Toggle* saveToggle = nullptr;  // opens and closes the save dialog
    platform::Toggle* loadToggle = nullptr;
    platform::Button* newPaletteButton = nullptr;
    platform::Button* savePaletteButton = nullptr;
    platform::Button* loadPaletteButton = nullptr;
    platform::Button* deletePaletteButton = nullptr;
};

PaletteWidgets BuildPalette(platform::SceneObject& parent, PaletteServices& services, PaletteLayout layout = {});

// The parts of one colour button (for tests that click them).
platform::Button* PaletteButtonControl(PaletteButton& button);
// The editor's own buttons: replace and delete.
platform::Button* EditorReplaceButton(AdvancedAdjustColor& editor);
platform::Button* EditorDeleteButton(AdvancedAdjustColor& editor);

}  // namespace scrivora
