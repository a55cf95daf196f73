#pragma once
// The tool bar of any canvas built in code (the match screens' and the lobby's panel):
// tool toggles, brush size and colour picker with undo, redo and hold-to-clear buttons,
// their layout, and the helpers that tag the controls as drawing tools and let their
// captions shrink. Main thread only.
#include <functional>
#include <string>

#include "canvas/palette/PaletteBuilder.h"
#include "canvas/tools/HoldToClearButton.h"
#include "canvas/tools/ToolBarBuilder.h"

namespace scrivora {

struct MatchCanvasToolsLayout {
    // In the screen's units from its bottom-left corner, as ToolBarLayout.
    ToolBarLayout bar;
    platform::Vector2 buttonsOrigin{0, 0};  // undo, redo and clear, side by side
    // The three buttons top down from buttonsOrigin (the top one's bottom-left corner).
    bool verticalButtons = false;
    platform::Vector2 buttonSize{96, 44};
    float buttonSpacing = 6;
    PaletteLayout palette;
};

// The tool bar with undo, redo and the hold-to-clear button, for any canvas (set up):
// built under `root` with `layout`'s bar and buttons, the clear button's hold wired to the
// hub (and to the erase-all shortcut). Used by the match screens and the lobby's panel.
struct CanvasToolBar {
    DrawingToolBar* bar = nullptr;
    platform::Button* undo = nullptr;
    platform::Button* redo = nullptr;
    HoldToClearButton* clear = nullptr;
};
CanvasToolBar BuildCanvasToolBar(platform::SceneObject& root, DrawModule& canvas, const MatchCanvasToolsLayout& layout,
                                 const std::function<std::string(const char*)>& text, bool isMobile);

// Marks `object` and everything under it as a drawing tool (no strokes start there).
void TagAsDrawingTool(platform::SceneObject& object);
// Lets every tool and button caption under `object` shrink until it fits with its words
// whole, down to `minSize` (the builders already shrink theirs down to 8; this is for a
// narrower column that needs smaller; wrapped captions keep their lines).
void ShrinkToolCaptions(platform::SceneObject& object, float minSize = 8);

}  // namespace scrivora
