// Builds the lobby browser's filter bar in code: the eight filters with their headers and panels.
#include "menus/screens/LobbyFilterBar.h"

#include <string>
#include <utility>
#include <vector>

#include "app/dialogs/BoxWidgets.h"
#include "drawing/GameSpecialMode.h"
#include "menus/widgets/MenuWidgetServices.h"
#include "net/party/MatchEnums.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace scrivora {

namespace {

namespace bw = boxwidgets;
using platform::SceneObject;
using platform::Vector2;

// Assembles the lobby list's controls as scene objects: small helpers place one header, panel,
// track or tile, and three builders combine them into the region panel, the sort headers and the
// filter bar. The region and sorting builders reach the LobbyList through a ListAsBrowser adapter,
// while the filter bar builder fills the fields of a LobbyFilterManager and then points the
// controls back at it. Click handlers keep raw pointers to the components they drive. Positions
// are offsets between centres with y growing upwards, so whatever hangs below a header has a
// negative y.
constexpr Vector2 kHeader{128, 48};
// Headers are 128 wide, so a step of 140 leaves 12 between neighbours.
constexpr float kStep = 140;
// Index 0 sits at -490 and index 7 at -490 + 7 * 140 = 490, which centres eight headers on the
// bar; another filter needs a new start value.
constexpr float kFirstX = -490;
constexpr platform::Color kPanel{0.86f, 0.89f, 0.95f, 1};
constexpr platform::Color kTile{0.62f, 0.66f, 0.72f, 1};

// A lookup that returns nothing or just echoes the key counts as untranslated, so the player sees
// the English fallback rather than a raw key.
std::string Caption(Localisation* loc, const std::string& key, const std::string& fallback) {
    if (!loc) return fallback;
    const std::string text = loc->GetLoc(std::string_view(key));
    return text.empty() || text == key ? fallback : text;
}

// The header of filter `index`: a button on the control's object that runs its Click.
template <class Control>
Control* Header(SceneObject& bar, const char* name, int index, const std::string& caption,
                const MenuWidgetServices& widgets) {
    platform::RectTransform& rt = bw::Place(bar, name, {kFirstX + kStep * static_cast<float>(index), 0}, kHeader);
    auto* background = rt.Object().AddComponent<platform::Image>();
    background->color = bw::ButtonColour();
    auto* control = rt.Object().AddComponent<Control>(widgets);
    control->Background = background;
    control->HeaderText = bw::Text(rt.Object(), "Header", {0, 0}, kHeader, caption, 17);
    auto* button = rt.Object().AddComponent<platform::Button>();
    // The handler holds a raw pointer to the control, which sits on the same object as the button.
    button->onClick.Subscribe([control] { control->Click(); });
    return control;
}

// The panel a header opens, below it (hidden until then).
SceneObject& Extension(FilterControl& control, Vector2 size) {
    // Half the header, half the panel and a gap of 4 separate the centres: a panel 140 high is
    // centred at -24 - 70 - 4 = -98, so its top edge is at -28, just under the header's edge at
    // -24.
    auto* panel = bw::Panel(control.Object(), "Extension", {0, -kHeader.y / 2 - size.y / 2 - 4}, size, kPanel);
    control.Extension = &panel->Object();
    panel->Object().SetActive(false);
    return panel->Object();
}

ToggleFilterControl* ToggleFilter(SceneObject& bar, const char* name, int index, const std::string& caption,
                                  const std::vector<std::pair<std::int32_t, std::string>>& choices,
                                  const MenuWidgetServices& widgets) {
    auto* control = Header<ToggleFilterControl>(bar, name, index, caption, widgets);
    // Each choice takes 44, plus 8 for the margins: three choices give a height of 140.
    const float height = 44.0f * static_cast<float>(choices.size()) + 8;
    SceneObject& panel = Extension(*control, {170, height});
    auto* manager = panel.AddComponent<FilterMultiSelectToggleManager>();
    control->MultiSelectToggleManager = manager;
    // For a height of 140 the tiles are centred at 44, 0 and -44. Each is 38 high, which leaves 6
    // between them and 7 at the top and bottom.
    float y = height / 2 - 26;
    for (const auto& [value, text] : choices) {
        auto* tile = bw::Panel(panel, "Choice" + std::to_string(value), {0, y}, {160, 38}, kTile);
        bw::Text(tile->Object(), "Label", {0, 0}, {156, 38}, text, 17);
        auto* toggle = tile->Object().AddComponent<FilterMultiSelectToggle>(widgets);
        // This is the number of the enumerator the caller passes in, and it also names the tile,
        // so the values within one filter must differ.
        toggle->Value = value;
        toggle->Background = tile;
        tile->Object().AddComponent<platform::Button>()->onClick.Subscribe([toggle] { toggle->Click(); });
        y -= 44;
    }
    return control;
}

// Unlike Header, this adds no button and no extension panel: the input field stays visible beneath
// the header, so there is nothing to open.
TextFilterControl* TextFilter(SceneObject& bar, const char* name, int index, const std::string& caption,
                              const MenuWidgetServices& widgets) {
    platform::RectTransform& rt = bw::Place(bar, name, {kFirstX + kStep * static_cast<float>(index), 0}, kHeader);
    auto* background = rt.Object().AddComponent<platform::Image>();
    background->color = bw::ButtonColour();
    auto* control = rt.Object().AddComponent<TextFilterControl>(widgets);
    control->Background = background;
    control->HeaderText = bw::Text(rt.Object(), "Header", {0, 0}, kHeader, caption, 17);
    // The caption is captured by value because callers pass a temporary string that is gone once
    // the bar is built.
    control->HeaderLocText = [caption] { return caption; };
    control->InputField = bw::TextInput(rt.Object(), "Input", {0, -56}, {kHeader.x, 44});
    return control;
}

platform::Slider* Track(SceneObject& parent, const char* name, Vector2 centre, float width) {
    auto* track = bw::Panel(parent, name, centre, {width, 14}, kTile);
    auto* slider = track->Object().AddComponent<platform::Slider>();
    auto* handle = bw::Panel(track->Object(), "Handle", {0, 0}, {16, 28}, bw::ButtonColour());
    // The handle lets pointer events through to the track behind it, which is the slider's target
    // graphic.
    handle->raycastTarget = false;
    slider->handleRect = &platform::RectTransform::Of(handle->Object());
    slider->targetGraphic = platform::Handle<platform::Graphic>(track);
    // The slider picks a count of players, so it must not stop between two numbers.
    slider->SetWholeNumbers(true);
    return slider;
}

// The browser as the lobby's sorting reaches it.
class ListAsBrowser final : public platform::Component, public ILobbyBrowser {
public:
    // The handle is resolved anew in every method: once the list is gone, the listings read as
    // empty and the other calls do nothing.
    platform::Handle<LobbyList> list;
    const std::vector<TrackedLobby>& RecentLobbyListings() const override {
        // The method returns a reference, so the empty result has to outlive the call.
        static const std::vector<TrackedLobby> none;
        const LobbyList* shown = list.Get();
        return shown && shown->RecentLobbyListings ? *shown->RecentLobbyListings : none;
    }
    void CreateLobbyEntries(const std::vector<TrackedLobby>& lobbies) override {
        if (auto* shown = list.Get()) shown->CreateLobbyEntries(lobbies);
    }
    void ApplyFiltersThroughManager() override {
        if (auto* shown = list.Get()) shown->ApplyFiltersThroughManager();
    }
};

// Builds one clickable column header. The kit may be null, in which case ToggleSwitchButton stays
// unset.
SortingControl* SortHeader(SceneObject& row, const char* name, float x, const std::string& caption,
                           const UiKitContext* kit) {
    platform::Label* label = nullptr;
    auto* button = bw::TextButton(row, name, {x, 0}, {170, 30}, caption, {}, &label);
    if (label != nullptr) label->EditSettings().fontSize = 20;
    SceneObject& header = button->Object();
    auto* control = header.AddComponent<SortingControl>();
    control->SwitchButton = button;
    // Both arrows share one spot near the right edge, from 60 to 84 in a header that ends at 85.
    control->AscendingIndicator = &bw::Text(header, "Ascending", {72, 0}, {24, 30}, "^", 20)->Object();
    control->DescendingIndicator = &bw::Text(header, "Descending", {72, 0}, {24, 30}, "v", 20)->Object();
    if (kit != nullptr) control->ToggleSwitchButton = header.AddComponent<ToggleClick>(*kit);
    // Comes last, so that the button and both indicators are already assigned when the control
    // first refreshes.
    control->Refresh();
    return control;
}

}  // namespace

// Builds the region button, its adapter and the closed panel. The services are taken by value
// because the missing parts are filled in here before they are moved into the setting.
LobbyRegionSetting* BuildLobbyRegionPanel(SceneObject& browser, LobbyList& list, LobbyRegionServices services) {
    auto* button = bw::TextButton(browser, "Region", {-470, 280}, {200, 48}, "", {});
    SceneObject& b = button->Object();
    auto* adapter = b.AddComponent<ListAsBrowser>();
    adapter->list = &list;
    services.browser = adapter;
    // A hook supplied by the caller wins. The default keeps a plain reference, so the list must
    // outlive the setting that calls it.
    if (!services.applyFilters) services.applyFilters = [&list] { list.ApplyFiltersThroughManager(); };
    auto* setting = b.AddComponent<LobbyRegionSetting>(std::move(services));
    // The caption is found by its child name, \"Text\"; without such a child the setting has no
    // button label to write to.
    if (auto* caption = b.FindChild("Text")) setting->settingButtonLabel = caption->GetComponent<platform::Label>();
    auto* panel = bw::Panel(browser, "RegionPanel", {-410, 190}, {320, 130}, kPanel);
    setting->settingPanel = &panel->Object();
    SceneObject& toggles = bw::Place(panel->Object(), "Toggles", {0, 0}, {300, 120}).Object();
    setting->toggleGroup = toggles.AddComponent<platform::ToggleGroup>();
    setting->toggleTemplate = {
        "RegionToggle", [](SceneObject& tile) {
            auto& rt = platform::RectTransform::Of(tile);
            rt.SetSizeDelta({300, 50});
            // Stacked by sibling order, 56 apart from the top.
            const float index = tile.Parent() ? static_cast<float>(tile.Parent()->ChildCount() - 1) : 0;
            // The tile must already be attached to its parent here, since its index is the child
            // count minus one: the first tile lands at 30, the second at -26. With a height of 50
            // they stay 6 apart.
            rt.SetAnchoredPosition({0, 30 - 56 * index});
            auto* box = bw::Panel(tile, "Box", {-125, 0}, {34, 34}, kTile);
            auto* check = bw::Panel(box->Object(), "Check", {0, 0}, {20, 20}, bw::ButtonColour());
            auto* toggle = box->Object().AddComponent<platform::Toggle>();
            // The inner square is the toggle's graphic, so it shows only while the toggle is on;
            // the outer box stays visible.
            toggle->graphic = check;
            auto* shown = tile.AddComponent<ToggleWithPing>();
            shown->Toggle = toggle;
            shown->Label = bw::Text(tile, "Label", {-20, 0}, {150, 44}, "", 22);
            shown->PingText = bw::Text(tile, "Ping", {100, 0}, {90, 44}, "", 20);
        }};
    // Over the filter bar and the rows while open.
    button->onClick.Subscribe([setting, panelObject = &panel->Object()] {
        panelObject->SetAsLastSibling();
        setting->TogglePanel();
    });
    // The panel starts closed, and the button's handler opens it.
    panel->Object().SetActive(false);
    return setting;
}

// Puts the adapter and the sorting manager on the row itself and hands the manager its three
// headers. The headers are 170 wide and 190 apart, which leaves 20 between them.
LobbySortingManager* BuildLobbySortHeaders(SceneObject& row, LobbyList& list, Localisation* loc,
                                           const UiKitContext* kit) {
    auto* browser = row.AddComponent<ListAsBrowser>();
    browser->list = &list;
    auto* sorting = row.AddComponent<LobbySortingManager>(browser);
    sorting->MinTrustSortingControl =
        SortHeader(row, "SortTrust", -190, Caption(loc, "UIKey.MenuSortTrust", "Trust"), kit);
    sorting->PlayerSortingControl =
        SortHeader(row, "SortPlayers", 0, Caption(loc, "UIKey.MenuSortPlayers", "Players"), kit);
    sorting->DrawTimeSortingControl =
        SortHeader(row, "SortDrawTime", 190, Caption(loc, "UIKey.MenuSortDrawTime", "Draw time"), kit);
    return sorting;
}

void BuildLobbyFilterBar(SceneObject& bar, LobbyFilterManager& filters, Localisation* loc,
                         platform::KeyValueStore& preferences) {
    // The widgets get a pointer to the preferences, not a copy, so the store must outlive the
    // controls that use it.
    const MenuWidgetServices widgets{.store = &preferences};
    // The toggles carry the numeric values of GameMode, so the filter works on enumerators and not
    // on the translated captions.
    filters.GameModeFilter =
        ToggleFilter(bar, "GameMode", 0, Caption(loc, "UIKey.MenuFilterMode", "Mode"),
                     {{static_cast<std::int32_t>(GameMode::Chain), Caption(loc, "UIKey.ChainModeName", "Chain")},
                      {static_cast<std::int32_t>(GameMode::Sync), Caption(loc, "UIKey.SyncModeName", "Sync")},
                      {static_cast<std::int32_t>(GameMode::ML), Caption(loc, "UIKey.MLModeName", "AI mode")}},
                     widgets);
    filters.ModifierFilter = ToggleFilter(
        bar, "Modifier", 1, Caption(loc, "UIKey.MenuFilterModifier", "Modifier"),
        {{static_cast<std::int32_t>(GameSpecialMode::Invisible), Caption(loc, "UIKey.InvisibleLabel", "Invisible")},
         {static_cast<std::int32_t>(GameSpecialMode::Weight), Caption(loc, "UIKey.GravityLabel", "Gravity")},
         {static_cast<std::int32_t>(GameSpecialMode::PixelArt), Caption(loc, "UIKey.PALabel", "Pixel art")}},
        widgets);
    filters.WordlistFilter =
        TextFilter(bar, "Wordlist", 2, Caption(loc, "UIKey.MenuFilterWordlist", "Word list"), widgets);

    // Draw time: the longest turn in seconds, blank for any.
    auto* drawTime = Header<InputfieldNumberFilterControl>(
        bar, "DrawTime", 3, Caption(loc, "UIKey.MenuFilterDrawTime", "Draw time"), widgets);
    // Turns run from one second up to 86400, which is a full day.
    drawTime->MinValue = 1;
    drawTime->MaxValue = 86400;
    // The field sits inside the extension, so it stays hidden until the header is clicked, unlike
    // the fields of the text filters.
    drawTime->InputField = bw::TextInput(Extension(*drawTime, {150, 60}), "Input", {0, 0}, {136, 44});
    filters.DrawTimeFilter = drawTime;

    filters.OwnerFilter = TextFilter(bar, "Owner", 4, Caption(loc, "UIKey.MenuFilterOwner", "Host"), widgets);

    // Players: at most this many in the lobby.
    auto* players =
        Header<NumberFilterControl>(bar, "Players", 5, Caption(loc, "UIKey.MenuFilterPlayers", "Players"), widgets);
    SceneObject& playerPanel = Extension(*players, {220, 70});
    // The track spans -100 to 50 and the number 55 to 105, so both fit side by side in a panel
    // that reaches from -110 to 110.
    players->Slider = Track(playerPanel, "Slider", {-25, 0}, 150);
    players->Slider->SetMinValue(1);
    players->Slider->SetMaxValue(16);
    players->NumberText = bw::Text(playerPanel, "Number", {80, 0}, {50, 44}, "16", 22);
    filters.PlayerFilter = players;

    filters.LobbyName = TextFilter(bar, "LobbyName", 6, Caption(loc, "UIKey.MenuFilterName", "Name"), widgets);

    // Minimum trust: notch i asks for rank i + 1; notch 0 (rank 1) filters nothing.
    auto* trust =
        Header<PartialNumberFilterControl>(bar, "MinTrust", 7, Caption(loc, "UIKey.MenuFilterTrust", "Trust"), widgets);
    // The value starts equal to the inactive number, so a fresh bar does not filter by trust.
    trust->Value = 0;
    trust->NumberUsedAsFilterInactive = 0;
    SceneObject& trustPanel = Extension(*trust, {240, 70});
    auto* trustTrack = bw::Panel(trustPanel, "Slider", {0, 0}, {210, 14}, kTile);
    auto* slotted = trustTrack->Object().AddComponent<SlottedPartialSlider>();
    slotted->Slider = trustTrack->Object().AddComponent<platform::Slider>();
    // The notches get a host of their own, as large as the track, so they stay apart from the
    // track's other children.
    slotted->ButtonHost = SceneObject::Create("Notches", &trustTrack->Object());
    platform::RectTransform::Of(*slotted->ButtonHost).SetSizeDelta({210, 14});
    // Describes how one notch is made. The image and the button are added before the notch
    // component, so they already exist when it is attached.
    slotted->ButtonProto = {"Notch", [](SceneObject& notch) {
                                platform::RectTransform::Of(notch).SetSizeDelta({26, 26});
                                notch.AddComponent<platform::Image>()->color = bw::ButtonColour();
                                notch.AddComponent<platform::Button>();
                                notch.AddComponent<SlottedSliderNotch>();
                            }};
    // Notches 0 to 4 stand for the minimum ranks 1 to 5.
    slotted->ButtonCount = 5;
    trust->Slider = slotted;
    filters.MinTrustFilter = trust;

    // Runs after all eight fields are filled, because every pointer is dereferenced without a
    // check; a new filter must be added here too, or it will not know its manager.
    for (FilterControl* control : std::vector<FilterControl*>{
             filters.GameModeFilter.Get(), filters.ModifierFilter.Get(), filters.WordlistFilter.Get(),
             filters.DrawTimeFilter.Get(), filters.OwnerFilter.Get(), filters.PlayerFilter.Get(),
             filters.LobbyName.Get(), filters.MinTrustFilter.Get()})
        control->FilterManager = &filters;
}

}  // namespace scrivora
