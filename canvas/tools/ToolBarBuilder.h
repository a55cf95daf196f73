#pragma once
// A canvas's tool bar built in code from platform widgets, for screens without a scene
// file: a row of tool toggles in one group, packed to the left (brush, eraser, cut eraser,
// fill, shape, dropper, background colour), the brush size slider with its number, a
// colour picker that stays open (a hue bar over a saturation and lightness square, with a
// swatch of the current colour), and the cut eraser with its line beside the strokes. The
// bar's component owns the DrawingToolHub that wires them to the canvas (BuildToolHub) and
// the colour store the canvas starts from. Main thread only.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "canvas/tools/DrawingToolHub.h"
#include "platform/runtime/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace scrivora {

class DrawingToolBar final : public platform::Component {
public:
    PreviousColorStorage Colors;
    platform::Handle<platform::Label> BrushSizeNumber;
    // The square's cells, recoloured for the picked hue.
    std::vector<platform::Handle<platform::Image>> SquareCells;
    int SquareColumns = 0, SquareRows = 0;
    // Each toggle with its tool.
    std::vector<std::pair<DrawTool, platform::Handle<platform::Toggle>>> Toggles;

    DrawingToolHub& Hub() { return *hub_; }
    bool HasHub() const { return hub_.has_value(); }
    // Made once, before the widgets are wired to it.
    DrawingToolHub& MakeHub(DrawModule& canvas, bool isMobile);
    // The buttons of the stroke mode, then the brush size and the picker of the colour
    // mode (the brush size shows for multi-brush outside pixel art), and the eraser
    // toggles' state for that mode.
    void Configure(GameSpecialMode mode, CanvasColorMode colorMode, bool multiBrush);
    // The canvas is shown: the picker's next change is a first pick again, the canvas
    // takes the stored colour (picker and tints follow), the slider the shared brush
    // size, the undo buttons its history,
    // and exactly the active tool's toggle is on (the toggle group does not act while
    // the bar is hidden).
    void OnCanvasShown();
    // The number beside the slider and the square's shades for the picker's hue.
    void Refresh();

protected:
    // The brush size shortcuts, once a frame while the bar shows.
    void OnUpdate() override {
        if (hub_) hub_->ScrollBrushSize();
    }

private:
    std::optional<DrawingToolHub> hub_;
    DrawModule* canvas_ = nullptr;
};

struct ToolBarLayout {
    // Bottom-left corners and sizes in the parent's units, from its bottom-left corner.
    platform::Vector2 togglesOrigin{0, 0};
    platform::Vector2 toggleSize{96, 44};
    float toggleSpacing = 6;
    float toggleFontSize = 14;
    // The toggles in a column, top down from the top of the column (whose bottom-left
    // corner is togglesOrigin), rather than a row.
    bool verticalToggles = false;
    platform::Vector2 sliderOrigin{0, 0};
    float sliderWidth = 220;
    platform::Vector2 pickerOrigin{0, 0};
    platform::Vector2 pickerSize{220, 140};
};

// Builds the bar under `parent` and wires it to `canvas` (already set up). `text` gives
// a tool's caption for its "UIKey" name ("Brush", "Eraser", ...). The undo and redo
// buttons, when given, are the hub's: it handles their clicks and their interactable
// state, so they must have no click handler of their own.
DrawingToolBar& BuildToolBar(platform::SceneObject& parent, DrawModule& canvas, const ToolBarLayout& layout,
                             const std::function<std::string(const char*)>& text, bool isMobile,
                             platform::Button* undo = nullptr, platform::Button* redo = nullptr);

}  // namespace scrivora
