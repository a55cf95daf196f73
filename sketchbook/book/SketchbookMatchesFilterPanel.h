#pragma once
// The matches tab's filters. On the desktop a bar of two headers above the list, each
// opening its drop-down panel: the game modes (one tile each) and a part of the word
// list's name; a changed value is applied and stored when its panel closes. On the phone
// a filter button and the panel it opens: a switch for bookmarked matches only, the game
// modes picked in a pop-up and a part of the word list's name; closing the panel applies
// the filters, and the button shows a glyph and the count of filters set. Values are
// stored under the widgets' hierarchy identifiers: keep the object names and their order.
#include "platform/runtime/SceneObject.h"
#include "platform/ui/UiMath.h"
#include "sketchbook/book/SBMatchesTab.h"
#include "sketchbook/book/SketchbookServices.h"

namespace scrivora {

// Builds the desktop bar ("Filters") centred at `centre` on the tab's object, over what is
// already there (the panels open over the list and the viewer), and hands the headers to
// `filters`.
void BuildMatchesFilterBar(platform::SceneObject& tab, SBMatchesFilterManager& filters,
                           const SketchbookServices& services, platform::Vector2 centre);

// Builds them on the phone tab's object and hands them to `filters`; the rows' parent
// of `filters`' tab gets the delayed layout refresh the filters ask for.
void BuildMatchesFilterPanel(platform::SceneObject& tab, SBMatchesFilterManager_M& filters,
                             const SketchbookServices& services, platform::Vector2 buttonCentre);

}  // namespace scrivora
