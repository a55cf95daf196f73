#pragma once
// The filter widgets of the word-list window, built in code from the menus' filter
// controls. On the desktop each filter is a header that opens its drop-down panel below
// it: language tiles, a typed text or a word-count slider; a click outside the panel
// closes it, and a changed value is applied and stored then. On the phone the filter
// button opens a filter panel with one switchable row per filter (a typed text, or
// options such as languages chosen in a pop-up); closing the panel applies the filters. Values are stored
// under the widgets' hierarchy identifiers: keep object names and sibling order.
#include <memory>
#include <string>
#include <vector>

#include "menus/filters/FilterControls.h"
#include "menus/selectors/ActivatableLabeledElement.h"
#include "menus/widgets/MenuWidgetServices.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiMath.h"

namespace scrivora {

class HasFilterButtonManager;

namespace wordlistfilters {

// The lowest word count the slider offers: at it the filter keeps every list.
inline constexpr std::int32_t kLeastWords = 80;
inline constexpr std::int32_t kMostWords = 500;

// A one-pixel sprite of one colour (the filter buttons' glyphs).
std::shared_ptr<const platform::Sprite> Solid(const char* name, platform::Color colour);
// The phone filter buttons' glyphs: no filter set, and some filter set.
inline constexpr platform::Color kNoFiltersColour{0.75f, 0.8f, 0.9f, 1};
inline constexpr platform::Color kFiltersColour{1, 0.85f, 0.35f, 1};

// Desktop headers on a filter bar, centred at `x`. A choice header's panel holds one
// on/off tile per option, which stands for the option's index.
ToggleFilterControl& ChoiceHeader(platform::SceneObject& bar, const std::string& name, float x,
                                  const std::string& caption, const std::vector<std::string>& options,
                                  const MenuWidgetServices& widgets, FilterManager& manager);
ToggleFilterControl& LanguageHeader(platform::SceneObject& bar, float x, const std::string& caption,
                                    const MenuWidgetServices& widgets, FilterManager& manager);
// A text header shows "{caption}: {text}".
TextFilterControl& TextHeader(platform::SceneObject& bar, const std::string& name, float x, const std::string& caption,
                              const MenuWidgetServices& widgets, FilterManager& manager, float width = 170);
NumberFilterControl& WordsHeader(platform::SceneObject& bar, float x, const std::string& caption,
                                 const MenuWidgetServices& widgets, FilterManager& manager);

// The phone's filter button on a tab and the panel it opens (inactive until then; its
// Close button hides it and applies `manager`'s filters); rows go into the panel from
// the top. The button shows a glyph and the count of filters set.
struct PhoneFilterButton {
    platform::SceneObject& panel;
    platform::Image& glyph;
    platform::Label& text;
    std::shared_ptr<const platform::Sprite> noFilters, filters;
};
PhoneFilterButton PhonePanel(platform::SceneObject& tab, FilterManager& manager, const std::string& closeCaption,
                             platform::Vector2 buttonCentre = {300, 225});
// The same, handing the glyph, the count text and the sprites to a word-list manager.
platform::SceneObject& PhonePanel(platform::SceneObject& tab, HasFilterButtonManager& manager,
                                  const std::string& closeCaption);
// A switchable row whose value is typed (digits only when `digits`).
ActivatableLabeledElement& TextRow(platform::SceneObject& panel, const std::string& name, float y,
                                   const std::string& caption, const MenuWidgetServices& widgets, bool digits = false);
// A row that is only a switch; `widgets` has the store of its flag.
ActivatableLabeledElement& SwitchRow(platform::SceneObject& panel, const std::string& name, float y,
                                     const std::string& caption, const MenuWidgetServices& widgets);
// A switchable row whose value is the options (by index) picked in its pop-up, which
// lies in `panel` under the row's name followed by "Popup": one tile per option and OK.
ActivatableLabeledElement& ChoiceRow(platform::SceneObject& panel, const std::string& name, float y,
                                     const std::string& caption, const std::vector<std::string>& options,
                                     const std::string& okCaption, const MenuWidgetServices& widgets);
// The choice row of the languages.
ActivatableLabeledElement& LanguageRow(platform::SceneObject& panel, float y, const std::string& caption,
                                       const std::string& okCaption, const MenuWidgetServices& widgets);

}  // namespace wordlistfilters
}  // namespace scrivora
