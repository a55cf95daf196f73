// Builds the matches tab's filters: a header bar on desktop, pop-ups on phones.
#include "sketchbook/book/SketchbookMatchesFilterPanel.h"

#include <string>
#include <vector>

#include "sketchbook/wordlists/WordlistFilterWidgets.h"

#include "app/dialogs/BoxWidgets.h"

namespace scrivora {
namespace {

// The filtered modes' names; a tile or pop-up option's index is the mode's number.
std::vector<std::string> ModeNames(const SketchbookServices& services) {
    std::vector<std::string> modes;
    // The push order matters: the desktop header and the phone pop-up take this list as it stands,
    // so a mode added in the middle would shift the indexes of those after it.
    for (GameMode mode : {GameMode::Chain, GameMode::Sync, GameMode::ML})
        modes.push_back(SavedMatchModeText(services, mode));
    return modes;
}

}  // namespace

void BuildMatchesFilterBar(platform::SceneObject& tab, SBMatchesFilterManager& filters,
                           const SketchbookServices& services, platform::Vector2 centre) {
    const auto text = [&services](const char* key) { return services.Text(key); };
    const MenuWidgetServices widgets{.store = services.preferences};
    platform::SceneObject& bar = boxwidgets::Place(tab, "Filters", centre, {380, 40}).Object();
    // The header is given the manager and the manager keeps the header, so each side can reach the
    // other once the bar is built.
    filters.ModeFilter = &wordlistfilters::ChoiceHeader(bar, "Mode", -120, text("SketchbookFilterMode"),
                                                        ModeNames(services), widgets, filters);
    // Wide enough for the caption and a short typed part.
    filters.WordlistFilter =
        &wordlistfilters::TextHeader(bar, "Wordlist", 75, text("UseWordlist"), widgets, filters, 220);
}

void BuildMatchesFilterPanel(platform::SceneObject& tab, SBMatchesFilterManager_M& filters,
                             const SketchbookServices& services, platform::Vector2 buttonCentre) {
    const auto text = [&services](const char* key) { return services.Text(key); };
    const MenuWidgetServices widgets{.store = services.preferences};
    // The panel comes first, since the rows below are placed in the object it returns.
    wordlistfilters::PhoneFilterButton button =
        wordlistfilters::PhonePanel(tab, filters, text("SketchbookFilterClose"), buttonCentre);
    filters.Glyph = &button.glyph;
    filters.FilterButtonText = &button.text;
    filters.HasNoFiltersGlyph = button.noFilters;
    filters.HasFiltersGlyph = button.filters;

    platform::SceneObject& panel = button.panel;
    filters.TaggedFilter = &wordlistfilters::SwitchRow(panel, "Tagged", 150, text("Bookmarked"));
    // The pop-up looked up below as "ModePopup" comes from this row's name, so the two names must
    // change together.
    filters.ModeFilter = &wordlistfilters::ChoiceRow(panel, "Mode", 90, text("SketchbookFilterMode"),
                                                     ModeNames(services), text("DialogOk"), widgets);
    filters.WordlistFilter = &wordlistfilters::TextRow(panel, "Wordlist", 30, text("UseWordlist"), widgets);
    // The pop-up lies over the rows.
    panel.FindChild("ModePopup")->SetAsLastSibling();

    // The rows are reached through the host's Parent, so the tab must have been made the manager's
    // host and been given its Parent before this runs; otherwise RDL stays unset.
    if (auto* host = filters.MatchesHost.Get())
        if (auto* rows = host->Parent.Get()) {
            // A refresh component already on the rows is reused, so the rows do not end up with
            // two of them.
            auto* refresh = rows->GetComponent<RefreshDelayedLayout>();
            filters.RDL = refresh != nullptr ? refresh : rows->AddComponent<RefreshDelayedLayout>();
        }
}

}  // namespace scrivora
