#pragma once
// Builds the moderation panel in code: its own overlay canvas above every screen, the
// panel (background, text, stroke area, pixel image, the two private prompts, the pause
// blocker) and the edit-mode help (shortcut hint, move and resize handles, close button,
// help pager with its slider), with the manager that drives it. A drawing's strokes are
// spawned in a world area of the panel's far off every view and drawn by a camera of its
// own into the texture the stroke area shows. The manager lives as long as the built
// root; the composition root builds one per client in the scene kept for the whole run.
// Main thread only.
#include <functional>
#include <string>

#include "core/TextLookup.h"
#include "match/moderation/ContentModerationManager.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"

namespace scrivora {

class ConModDrawing;
class ConModGuideControl;
class ConModText;
class DragConModPanel;
class ScaleConModPanel;

struct ModerationPanelOptions {
    // UI text of a key ("UIKey." + key); empty: the key itself.
    const TextLookup* uiTexts = nullptr;
    // Sorting order of the panel's canvas: above every screen.
    int sortingOrder = 30000;
};

struct ModerationPanel {
    ContentModerationManager* manager = nullptr;
    DragConModPanel* drag = nullptr;
    ScaleConModPanel* scale = nullptr;
    ConModGuideControl* guide = nullptr;
    platform::Button* close = nullptr;
};

ModerationPanel BuildModerationPanel(platform::Runtime& runtime, MatchContext& match, ModerationHooks hooks,
                                     const ModerationPanelOptions& options = {});

// The scene's bindings of a moderated element: pointing at `trigger`'s object shows the
// content in the panel, leaving it hides the panel, a click accepts it.
void BindModerationEvents(ConModText& element, platform::EventTrigger& trigger);
void BindModerationEvents(ConModDrawing& element, platform::EventTrigger& trigger);

}  // namespace scrivora
