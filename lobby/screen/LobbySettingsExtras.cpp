// Builds the settings page's second tab: time and tools, the host's limit and lock, and the minimum
// trust.
#include "lobby/screen/LobbySettingsExtras.h"

#include "app/dialogs/BoxWidgets.h"
#include "lobby/browse/ServerRegionSetting.h"
#include "lobby/trust/TrustIcon.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/ToggleGroup.h"

namespace scrivora {
namespace {

using platform::Color;
using platform::SceneObject;
using platform::Vector2;

// Lays out a second page inside the settings window and wires its controls to the lobby, the
// stored preferences and the sounds. Components that must work while the window is hidden (limit,
// lock, minimum trust) go on the page's holder and keep pointers to widgets on the second page,
// while the region choice lives on the page itself. SettingsTabs sits on the window and swaps the
// two sets of rows through handles, so BuildLobbySettingsExtras has to fill those handles before
// its closing Show(false). ExtendLobbySettingsPage wraps the whole build in a callback that holds
// its context until a page exists.
constexpr Color kBox{0.93f, 0.90f, 0.82f, 1};
constexpr Color kCheck{0.20f, 0.55f, 0.35f, 1};
constexpr Color kIdleTab{0.62f, 0.66f, 0.72f, 1};

// The page's own rows, shown on the first tab.
constexpr const char* kFirstTabRows[] = {"Modes", "Words", "Modifiers"};

// Switches the window between its two tabs and opens it on the first one.
class SettingsTabs final : public platform::Component {
public:
    std::vector<platform::Handle<SceneObject>> firstTab;
    platform::Handle<SceneObject> secondTab, modeCard;
    platform::Handle<platform::Image> firstButton, secondButton;

    // Each handle is resolved on every call and skipped when empty, so this also works before the
    // build has filled them and when a row is gone.
    void Show(bool second) {
        for (auto& row : firstTab)
            if (auto* o = row.Get()) o->SetActive(!second);
        // The mode card is only ever hidden here. Returning to the first tab does not bring it
        // back, unlike the rows above.
        if (auto* card = modeCard.Get(); card && second) card->SetActive(false);
        if (auto* page = secondTab.Get()) page->SetActive(second);
        if (auto* b = firstButton.Get()) b->color = second ? kIdleTab : boxwidgets::ButtonColour();
        if (auto* b = secondButton.Get()) b->color = second ? boxwidgets::ButtonColour() : kIdleTab;
    }

protected:
    // Runs on each enable, so a player who left the window on the second tab finds the first one
    // again.
    void OnEnabled() override { Show(false); }
};

// The layout is relative to the 150 wide place: the 36 wide box at -55 spans -73 to -37, and the
// 110 wide label at 20 spans -35 to 75, so the two do not overlap. Both toggles must get the same
// group to exclude each other.
platform::Toggle* RegionToggle(SceneObject& parent, const std::string& name, Vector2 centre, const std::string& text,
                               platform::ToggleGroup& group) {
    auto& place = boxwidgets::Place(parent, name, centre, {150, 44});
    auto* box = boxwidgets::Panel(place.Object(), "Box", {-55, 0}, {36, 36}, kBox);
    auto* check = boxwidgets::Panel(box->Object(), "Check", {0, 0}, {22, 22}, kCheck);
    boxwidgets::Text(place.Object(), "Label", {20, 0}, {110, 40}, text, 22);
    auto* toggle = box->Object().AddComponent<platform::Toggle>();
    toggle->graphic = check;
    toggle->SetGroup(&group);
    return toggle;
}

platform::Slider* LimitSlider(SceneObject& parent, Vector2 centre) {
    auto* track = boxwidgets::Panel(parent, "LimitSlider", centre, {240, 16}, kBox);
    auto* slider = track->Object().AddComponent<platform::Slider>();
    auto* fill = boxwidgets::Panel(track->Object(), "Fill", {0, 0}, {0, 0}, kCheck);
    // Fill and handle ignore the pointer, so presses reach the track, which carries the slider and
    // is its target graphic.
    fill->raycastTarget = false;
    auto& fillRect = platform::RectTransform::Of(fill->Object());
    // Anchors from corner to corner with a zero size delta make the fill take its size from its
    // parent rather than from the {0, 0} passed to Panel.
    fillRect.SetAnchors({0, 0}, {1, 1});
    fillRect.SetSizeDelta({0, 0});
    fillRect.SetAnchoredPosition({0, 0});
    auto* handle = boxwidgets::Panel(track->Object(), "Handle", {0, 0}, {18, 30}, boxwidgets::ButtonColour());
    handle->raycastTarget = false;
    slider->fillRect = &fillRect;
    slider->handleRect = &platform::RectTransform::Of(handle->Object());
    slider->targetGraphic = platform::Handle<platform::Graphic>(track);
    slider->SetMinValue(4);
    slider->SetMaxValue(16);
    // Together with the range 4 to 16 this leaves 13 possible limits, with no fractions between
    // them.
    slider->SetWholeNumbers(true);
    return slider;
}

// The control sits on the holder, so it runs while the window is hidden: the host's record
// takes the stored minimum (2 unless chosen) once the own rank arrived. Its tab row is on
// the second page.
LobbyMinTrustScore* BuildMinTrust(SceneObject& holder, SceneObject& page, const LobbySettingsExtrasServices& extras) {
    auto* control = SceneObject::Create("MinTrust", &holder)->AddComponent<LobbyMinTrustScore>(extras.minTrust);
    control->BindLobby(extras.party);
    auto& tab = boxwidgets::Place(page, "MinTrustRow", {0, -250}, {1100, 60});
    SceneObject& row = tab.Object();
    // The control lives on the holder and the row on the second page, so this pointer is its link
    // to what the player sees.
    control->TabUI = &row;
    auto* iconPanel = boxwidgets::Panel(row, "TrustIcon", {-480, 0}, {48, 48}, kCheck);
    auto* icon = iconPanel->Object().AddComponent<TrustIcon>();
    icon->RankSprite = iconPanel;
    icon->RankNum = boxwidgets::Text(iconPanel->Object(), "RankNum", {0, 0}, {48, 48}, "", 24);
    control->TrustIcon = icon;
    control->GreaterOrEqualText = boxwidgets::Text(row, "Sign", {-420, 0}, {40, 48}, "", 26);
    auto* track = boxwidgets::Panel(row, "TrustSlider", {-210, 0}, {300, 16}, kBox);
    auto* slotted = track->Object().AddComponent<SlottedPartialSlider>();
    slotted->Slider = track->Object().AddComponent<platform::Slider>();
    slotted->ButtonHost = SceneObject::Create("Notches", &track->Object());
    // The notch host has the same 300 by 16 size as the track, so positions within it match
    // positions along the track.
    platform::RectTransform::Of(*slotted->ButtonHost).SetSizeDelta({300, 16});
    // The lambda captures nothing, so the template can still be run after this function has
    // returned.
    slotted->ButtonProto = {"Notch", [](SceneObject& notch) {
                                platform::RectTransform::Of(notch).SetSizeDelta({28, 28});
                                notch.AddComponent<platform::Image>()->color = kCheck;
                                notch.AddComponent<platform::Button>();
                                notch.AddComponent<SlottedSliderNotch>();
                            }};
    slotted->ButtonCount = 5;
    control->SlottedSlider = slotted;
    control->ExplanationText = boxwidgets::Text(row, "Explanation", {230, 0}, {560, 56}, "", 20);
    // Hiding the row does not stop the control, because the control is not a child of it.
    row.SetActive(false);
    return control;
}

}  // namespace

void LobbyServerRegionChoice::OnStarted() {
    const auto listen = [this](platform::Toggle* toggle, ServerRegion region) {
        if (toggle == nullptr) return;
        // The subscriptions are kept in listeners_ because the callback captures this; they must
        // not outlast the component.
        listeners_.emplace_back(toggle->onValueChanged, [this, region](bool on) {
            // Changing the region turns one toggle off and the other on. Only the one going on
            // writes, so the setting is stored once, with the new region.
            if (on) ServerRegionSetting::Write(preferences_, region);
        });
    };
    listen(Global.Get(), ServerRegion::Global);
    listen(Asia.Get(), ServerRegion::ASIA);
    Show();
}

// Anything stored other than ASIA shows as Global. Setting the toggles without notifying keeps
// this refresh from writing the setting back through the listeners.
void LobbyServerRegionChoice::Show() {
    const bool asia = ServerRegionSetting::Read(preferences_) == ServerRegion::ASIA;
    if (auto* t = Global.Get()) t->SetIsOnWithoutNotify(!asia);
    if (auto* t = Asia.Get()) t->SetIsOnWithoutNotify(asia);
}

// The returned pointers refer to objects that belong to the scene, so they are valid only as long
// as the window and the page's holder exist.
LobbySettingsExtras BuildLobbySettingsExtras(MatchSettingsPage& page, SceneObject& window,
                                             const MatchSettingsServices& services,
                                             const LobbySettingsExtrasServices& extras) {
    LobbySettingsExtras built;
    auto& more = boxwidgets::Place(window, "MorePage", {0, 0}, {1200, 660});
    SceneObject& m = more.Object();
    built.morePage = &m;

    built.timeTools = BuildTimeAndToolSections(page, services, m, {0, 110});

    // The lobby's own row: limit, lock and region, each under its caption.
    boxwidgets::Text(m, "LimitCaption", {-390, -110}, {360, 30}, services.Text("LobbyPlayerLimit"), 20);
    // The three columns are 360 wide and centred at -390, 0 and 390, so they span -570 to -210,
    // -180 to 180 and 210 to 570. That leaves gaps of 30 and stays within the page's width of
    // 1200.
    boxwidgets::Text(m, "LockCaption", {0, -110}, {360, 30}, services.Text("LobbyVisibility"), 20);
    boxwidgets::Text(m, "RegionCaption", {390, -110}, {360, 30}, services.Text("SettingsRegion"), 20);

    // The limit and lock components sit on the page's holder, which stays active while the
    // window is hidden: a host applies its stored limit on its first frame, not when it
    // first opens the page.
    SceneObject& holder = page.options->Object();
    LobbyLockAndLimitServices lockServices{extras.preferences, extras.limitState, extras.sounds, false};
    auto* limit = SceneObject::Create("PlayerLimit", &holder)->AddComponent<LobbyPlayerLimit>(lockServices);
    limit->BindLobby(extras.party);
    limit->Slider = LimitSlider(m, {-430, -165});
    limit->LimitFontSize = 28;
    // The slider spans -550 to -310 and this text -300 to -160, so both fit side by side.
    limit->LimitText = boxwidgets::Text(m, "LimitText", {-230, -165}, {140, 44}, "", 22);
    built.limit = limit;
    page.limit = limit;

    auto* lock = SceneObject::Create("LockLobby", &holder)->AddComponent<LockLobby>(extras.sounds);
    lock->BindLobby(extras.party);
    // Both buttons take the same spot, so just one may be active at a time; the public one is the
    // one shown at first.
    lock->PrivateLobby = boxwidgets::TextButton(m, "PrivateLobby", {0, -165}, {220, 44}, services.Text("Private"), {});
    lock->PublicLobby = boxwidgets::TextButton(m, "PublicLobby", {0, -165}, {220, 44}, services.Text("Public"), {});
    lock->PrivateLobby->Object().SetActive(false);
    built.lock = lock;

    auto& regionArea = boxwidgets::Place(m, "Region", {390, -165}, {360, 44});
    auto* group = regionArea.Object().AddComponent<platform::ToggleGroup>();
    // The preferences are dereferenced here, so they must not be null even when no minimum trust
    // is wanted.
    auto* region = regionArea.Object().AddComponent<LobbyServerRegionChoice>(*extras.preferences);
    // Both toggles have to be assigned before OnStarted runs: it skips an empty handle and does
    // not subscribe later.
    region->Global = RegionToggle(regionArea.Object(), "Global", {-85, 0}, services.Text("RegionGlobal"), *group);
    region->Asia = RegionToggle(regionArea.Object(), "Asia", {85, 0}, services.Text("RegionASIA"), *group);
    built.region = region;
    // Without these preferences built.minTrust stays null, so callers must check it before use.
    if (extras.minTrust.preferences != nullptr) built.minTrust = BuildMinTrust(holder, m, extras);

    // The tab buttons beside the title.
    auto* tabs = window.AddComponent<SettingsTabs>();
    // A row the window lacks is left out of the list, so a page without one of these names still
    // gets working tabs.
    for (const char* name : kFirstTabRows)
        if (SceneObject* row = window.FindChild(name)) tabs->firstTab.emplace_back(row);
    tabs->modeCard = window.FindChild("ModeCard");
    tabs->secondTab = &m;
    platform::Label* captions[2] = {};
    // The click callbacks hold a plain pointer to tabs. That holds up because the buttons are
    // placed under the same window that carries the component.
    built.gameTab = boxwidgets::TextButton(
        window, "GameTab", {-485, 292}, {180, 44}, services.Text("SettingsTabGame"), [tabs] { tabs->Show(false); },
        &captions[0]);
    built.moreTab = boxwidgets::TextButton(
        window, "MoreTab", {-295, 292}, {180, 44}, services.Text("SettingsTabMore"), [tabs] { tabs->Show(true); },
        &captions[1]);
    for (auto* caption : captions)
        if (caption) caption->EditSettings().fontSize = 22;
    tabs->firstButton = built.gameTab->Object().GetComponent<platform::Image>();
    tabs->secondButton = built.moreTab->Object().GetComponent<platform::Image>();
    // Repeated here because the handles and button images are only complete now; it hides the new
    // page and gives the second button its idle colour.
    tabs->Show(false);
    return built;
}

std::function<void(MatchSettingsPage&, SceneObject&, const MatchSettingsServices&)> ExtendLobbySettingsPage(
    LobbyPartyContext& party, platform::KeyValueStore& preferences, LobbyLimitState& limitState, UiSounds* sounds,
    MinTrustServices minTrust) {
    // The party, preferences and limit state are captured by reference and sounds as a pointer, so
    // they must outlive the returned callback. The minimum trust services are copied.
    return [&party, &preferences, &limitState, sounds, minTrust](MatchSettingsPage& page, SceneObject& window,
                                                                 const MatchSettingsServices& services) {
        // The braces fill LobbySettingsExtrasServices by position, so reordering that struct's
        // fields means reordering this list too.
        BuildLobbySettingsExtras(page, window, services, {&party, &preferences, &limitState, sounds, minTrust});
    };
}

}  // namespace scrivora
