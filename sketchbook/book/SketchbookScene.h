#pragma once
// The sketchbook scene built in code: the matches tab with its viewer, in the desktop
// layout (list and viewer side by side) or the phone layout (list page and viewer page),
// the sketches tab and the sketch canvas's screen.
#include <functional>

#include "core/GameClock.h"
#include "drawing/canvas/CanvasServices.h"
#include "canvas/palette/PaletteServices.h"
#include "platform/runtime/SceneObject.h"
#include "sketchbook/book/SBMatchesTab.h"
#include "sketchbook/sketches/SBSketchesTab.h"
#include "sketchbook/sketches/SketchbookDrawModule.h"

namespace scrivora {

struct SketchbookMatchesParts {
    SBMatchesTab_Abstract* tab = nullptr;
    MatchDisplayer* viewer = nullptr;
    SBMatchesFilterManagerAbstract* filters = nullptr;
};

// Builds the tab under `parent` (the services and the archive must outlive it); the rows
// are made when the tab starts.
SketchbookMatchesParts BuildMatchesTab(platform::SceneObject& parent, MatchDAO& archive,
                                       const SketchbookServices& services, SaveDuplicateFn saveDuplicate,
                                       ChainGifExport* gif, bool phone);

// Builds the sketches tab under `parent`: twelve cells with the pager on a desktop, one
// grid of every sketch on a phone. The cells are filled when the tab starts.
SBSketchesTab_Abstract& BuildSketchesTab(platform::SceneObject& parent, SketchLibrary& library,
                                         const SketchbookServices& services, bool phone);

// What the sketch canvas draws with; all outlive the canvas.
struct SketchCanvasDeps {
    DrawingContext& drawing;
    CanvasServices& canvasServices;
    DrawModuleAccoladeTracker& accolades;
    const GameClock& clock;  // the canvas's strokes are timed on its unscaled time
    const SketchbookServices& services;
    // The palette's dialogs, sounds and texts; none: the canvas has no palette row.
    PaletteServices* palette = nullptr;
};

// Builds the sketch canvas's screen under `screenRoot` (a UI canvas over the whole
// screen): the drawing area framed by the table, with its surface and three layers as
// world objects the main camera draws under the area; the tool bar (tool toggles, brush
// size, colour picker), the layer buttons, the palette row under the area, the pixel
// grid with its backgrounds, the save, save-and-exit, duplicate, exit, undo and redo
// buttons and the exit prompt. The screen is hidden until a sketch is loaded; while it
// shows, `covered` (the page it lies over, whose panels would hide the strokes) is hidden.
SketchbookDrawModule& BuildSketchCanvas(platform::SceneObject& screenRoot, platform::SceneObject* covered,
                                        SketchCanvasDeps deps);

}  // namespace scrivora
