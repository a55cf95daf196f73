// Lays out the slider menu's panel, shadow, entries and scroll view and ties its buttons
// to the player list and the leave prompt.
#include "match/playerlist/MatchSliderMenu.h"

#include "app/dialogs/BoxWidgets.h"
#include "match/MatchContext.h"
#include "match/playerlist/PlayerListScreen.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "ui/forms/rows/SmallControls.h"
#include "ui/forms/sliders/SliderHelpers.h"
#include "ui/forms/sliders/SliderMenuButton.h"
#include "ui/forms/sliders/SliderMouseWheel.h"

namespace scrivora {
namespace {

using platform::Color;
using platform::SceneObject;
using platform::Vector2;
namespace bw = boxwidgets;

// The panel hangs from the top right corner; closed, it lies just past the right edge.
constexpr Vector2 kPanelSize{280, 300};
constexpr Vector2 kInPos{0, -90};
constexpr Vector2 kOutPos{-kPanelSize.x, -90};
// Closed, a strip of shadow marks the edge; open, it reaches a little past the panel.
constexpr Vector2 kShadowStrip{10, kPanelSize.y + 16};
constexpr Vector2 kShadowCorrection{-6, 0};
constexpr Vector2 kEntrySize{200, 64};
constexpr Vector2 kViewSize{216, 270};

platform::RectTransform& Corner(SceneObject& parent, const char* name, Vector2 pivot, Vector2 position, Vector2 size) {
    auto* object = SceneObject::Create(parent.GetRuntime(), name, &parent);
    auto& rect = platform::RectTransform::Of(*object);
    rect.SetAnchors({1, 1}, {1, 1});
    rect.SetPivot(pivot);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

std::string Text(const MatchSliderMenuSources& sources, const std::string& key) {
    return UiTextOf(sources.uiTexts, key);
}

// The entries' column in a masked view. Drags on the entries stop at the column, so only
// the slider beside them scrolls the view.
struct EntriesView {
    platform::ScrollRect* scroll = nullptr;
    platform::RectTransform* view = nullptr;
    SceneObject* column = nullptr;
};

EntriesView Entries(SceneObject& container) {
    auto& view = bw::Place(container, "SliderMenu.Entries", {-14, 0}, kViewSize);
    view.Object().AddComponent<platform::RectMask>();
    SceneObject* column = SceneObject::Create(container.GetRuntime(), "Rows", &view.Object());
    auto& rect = platform::RectTransform::Of(*column);
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({0, kViewSize.y});
    rect.SetAnchoredPosition({0, 0});
    auto* layout = column->AddComponent<platform::VerticalLayoutGroup>();
    auto& settings = layout->Edit();
    settings.spacing = 12;
    settings.childControlWidth = settings.childControlHeight = false;
    settings.childForceExpandWidth = settings.childForceExpandHeight = false;
    layout->SetChildAlignment(platform::TextAnchor::UpperCenter);
    layout->SetPadding({0, 0, 8, 0});
    column->AddComponent<platform::ContentSizeFitter>()->SetVerticalFit(platform::FitMode::PreferredSize);
    column->AddComponent<DragBlocker>();
    auto* scroll = view.Object().AddComponent<platform::ScrollRect>();
    scroll->content = &rect;
    scroll->horizontal = false;
    scroll->scrollSensitivity = 0;
    return {scroll, &view, column};
}

platform::Slider* EntriesSlider(SceneObject& container, const EntriesView& entries,
                                const MatchSliderMenuSources& sources) {
    const Vector2 track{10, kViewSize.y};
    auto* bar =
        bw::Panel(container, "SliderMenu.Scroll", {kViewSize.x / 2 + 4, 0}, track, Color{0.85f, 0.87f, 0.92f, 1});
    auto* handle = bw::Panel(bar->Object(), "Handle", {0, 0}, {track.x, 60}, bw::ButtonColour());
    handle->raycastTarget = false;
    auto* slider = bar->Object().AddComponent<platform::Slider>();
    slider->handleRect = &handle->GetRectTransform();
    slider->targetGraphic = platform::Handle<platform::Graphic>(bar);
    slider->SetDirection(platform::SliderDirection::BottomToTop);
    slider->SetValue(1);  // the top, as the view starts
    auto* follow = entries.view->Object().AddComponent<ScrollWithSlider>();
    follow->Rect = entries.scroll;
    follow->ScrollSlider = slider;
    auto* drag = bar->Object().AddComponent<SliderDrag>(*sources.forms, *sources.input);
    drag->EffectiveArea = entries.view;  // its entries become the view's content when it wakes
    return slider;
}

// The players entry: the button that opens the tab menu, swapped for the one that closes it.
// Its SliderMenuPlayersButton sits on `menuRoot`, which is shown from the start: the wait
// screen must reach it before the entries were ever shown.
SliderMenuPlayersButton* PlayersEntry(SceneObject& column, SceneObject& menuRoot,
                                      const MatchSliderMenuSources& sources) {
    auto& entry = bw::Place(column, "SliderMenu.PlayersButton", {0, 0}, kEntrySize);
    auto* toggle = entry.Object().AddComponent<ToggleTabViaButton_M>(*sources.forms);
    platform::Handle<ToggleTabViaButton_M> handle(toggle);
    const auto toggleTab = [handle] {
        if (ToggleTabViaButton_M* t = handle.Get()) t->ToggleTab();
    };
    const std::string players = Text(sources, "MatchPlayers");
    platform::Button* open =
        bw::TextButton(entry.Object(), "SliderMenu.Players", {0, 0}, kEntrySize, players, toggleTab);
    platform::Button* close =
        bw::TextButton(entry.Object(), "SliderMenu.PlayersClose", {0, 0}, kEntrySize, players, toggleTab);
    if (platform::Graphic* look = close->targetGraphic.Get()) look->color = bw::InkColour();  // the list is open
    close->Object().SetActive(false);
    toggle->TabClosedButton = &open->Object();
    toggle->TabOpenButton = &close->Object();
    auto* button = menuRoot.AddComponent<SliderMenuPlayersButton>(*sources.forms);
    button->OpenPlayerButton = open;
    button->ClosePlayerButton = &close->Object();
    return button;
}

}  // namespace

bool ToggleMatchTabMenu(MatchContext& match) {
    PlayerListScreen* tab = match.PlayerLists().TabMenu();
    if (tab == nullptr) return false;
    tab->ToggleUI();
    return tab->IsOpen();
}

MatchSliderMenu BuildMatchSliderMenu(SceneObject& canvasRoot, const MatchSliderMenuSources& sources) {
    MatchSliderMenu built;
    if (sources.forms == nullptr || sources.input == nullptr) return built;
    SceneObject* root = SceneObject::Create(canvasRoot.GetRuntime(), "SliderMenu", &canvasRoot);
    bw::Fill(*root);
    auto& shadow = Corner(*root, "SliderMenu.Shadow", {1, 1}, {0, kInPos.y + 8}, kShadowStrip);
    shadow.Object().AddComponent<platform::Image>()->color = Color{0, 0, 0, 0.3f};
    auto& panel = Corner(*root, "SliderMenu.Panel", {0, 1}, kInPos, kPanelSize);
    panel.Object().AddComponent<platform::Image>()->color = bw::PanelColour();

    auto* menu = root->AddComponent<SliderMenuButton>(*sources.forms);
    platform::Handle<SliderMenuButton> handle(menu);
    // The tab on the panel's left side stays on screen while the panel is in.
    const Vector2 tab{-kPanelSize.x / 2 - 32, kPanelSize.y / 2 - 34};
    menu->OpenButton = bw::TextButton(panel.Object(), "SliderMenu.Open", tab, {56, 60}, "<", [handle] {
        if (SliderMenuButton* m = handle.Get()) m->Open();
    });
    menu->CloseButton = bw::TextButton(panel.Object(), "SliderMenu.Close", tab, {56, 60}, ">", [handle] {
        if (SliderMenuButton* m = handle.Get()) m->Close();
    });
    menu->CloseButton->Object().SetActive(false);
    menu->Slider = &panel;
    menu->Shadow = &shadow;
    menu->InPos = kInPos;
    menu->OutPos = kOutPos;
    menu->SlideShadowCorrection = kShadowCorrection;
    menu->EnableButtonsOnlyOnOpen = true;

    auto& container = bw::Place(panel.Object(), "SliderMenu.Buttons", {0, 0}, kPanelSize);
    menu->ButtonContainer = &container.Object();
    const EntriesView entries = Entries(container.Object());
    built.players = PlayersEntry(*entries.column, *root, sources);
    bw::TextButton(*entries.column, "SliderMenu.Leave", {0, 0}, kEntrySize, Text(sources, "MatchMenu"),
                   [leave = sources.toggleLeavePrompt] { leave(); });
    built.scroll = EntriesSlider(container.Object(), entries, sources);
    built.root = root;
    built.menu = menu;
    return built;
}

}  // namespace scrivora
