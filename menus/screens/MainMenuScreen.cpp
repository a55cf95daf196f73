// Builds the main menu in code: title, play buttons under the read-only hub, and rows that share
// their width among texts.
#include "menus/screens/MainMenuScreen.h"

#include <algorithm>

#include "ui/effects/RandomShaker.h"

#include "app/dialogs/BoxWidgets.h"
#include "app/text/Localisation.h"
#include "core/PlatformIntegration.h"
#include "menus/filters/FilterMultiSelectToggle.h"
#include "menus/screens/LobbyFilterBar.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "ui/forms/readonly/ReadOnlyControls.h"
#include "ui/forms/readonly/ReadOnlyHub.h"
#include "ui/kit/UiKitContext.h"
#include "ui/text/TextFittingLayouts.h"

namespace scrivora {

namespace {

using platform::SceneObject;
using platform::Vector2;
namespace bw = boxwidgets;

// Two columns of these buttons sit at x -230 and 230, which leaves 40 between them (-230 + 210 =
// -20, 230 - 210 = 20). Their rows at y 90 and -10 leave 24 between them (100 - 76). Changing this
// size means moving the centres in BuildMainMenu as well.
constexpr Vector2 kButton{420, 76};
constexpr float kRowHeight = 48;

// Falls back in three cases: no localisation, an empty text, or a lookup that hands the key itself
// back. So "UIKey.MenuShop" returned unchanged shows as "Shop" and a raw key does not reach the
// screen.
std::string Text(Localisation* loc, const std::string& key, const std::string& fallback) {
    if (!loc) return fallback;
    const std::string text = loc->GetLoc(std::string_view(key));
    return text.empty() || text == key ? fallback : text;
}

// Shares a row's width among its texts: the lobby name most, the counts least; a text
// shorter than its share leaves the rest to the others.
void WeighRowTexts(SceneObject& row, TextChangeRouter& texts,
                   std::initializer_list<std::pair<platform::Label*, float>> weights) {
    // The layout group places the texts but is told not to size them; the weights go to the second
    // component, which works on this same layout through MyHLG.
    auto* layout = row.AddComponent<platform::HorizontalLayoutGroup>();
    layout->SetSpacing(uistyle::kSpacing.gap);
    layout->Edit().childControlWidth = layout->Edit().childControlHeight = false;
    // The room a text does not need spreads the texts over the row.
    layout->Edit().childForceExpandWidth = true;
    layout->Edit().childForceExpandHeight = false;
    layout->SetChildAlignment(platform::TextAnchor::MiddleCenter);
    auto* weighted = row.AddComponent<WeightedHorizontalTextsCSF>(texts);
    weighted->MyHLG = layout;
    for (auto [label, weight] : weights) weighted->WeightedRichTexts.push_back({label, weight});
}

// The minimum trust of a row: the rank's number on a small square.
TrustIcon* RowTrustIcon(SceneObject& row, Vector2 at) {
    auto* square = bw::Panel(row, "TrustIcon", at, {36, 36}, platform::Color{0.93f, 0.90f, 0.82f, 1});
    // A click on the square has to reach the row's button beneath it, so the square takes no
    // pointer events itself.
    square->raycastTarget = false;
    auto* icon = square->Object().AddComponent<TrustIcon>();
    icon->RankSprite = square;
    icon->RankNum = bw::Text(square->Object(), "RankNum", {0, 0}, {36, 36}, "", 22);
    return icon;
}

// A row of the browser on a coloured background: name, owner, word list, players, mode
// and draw time share the row's width; the host language's flag and the minimum trust
// sit at its end.
LobbyListEntry* MakeRow(platform::Runtime& runtime, SceneObject& parent, const LobbyRowServices& services,
                        TextChangeRouter* texts) {
    // Each part has a fixed place in the 1000 wide row. The texts' box spans -500 to 380 (centre
    // -60, width 880), the flag 392 to 428 and the trust icon 442 to 478, so widening one of them
    // means moving its neighbours.
    auto* row = SceneObject::Create(runtime, "Row", &parent);
    platform::RectTransform::Of(*row).SetSizeDelta({1000, kRowHeight});
    auto* background = row->AddComponent<platform::Image>();
    background->color = platform::Color::White();
    auto* entry = row->AddComponent<LobbyListEntry>(services);
    // One image serves twice: the entry holds it as its background, and it is the target graphic
    // of the row's button further down.
    entry->Background = background;
    SceneObject& shared = bw::Place(*row, "Texts", {-60, 0}, {880, kRowHeight}).Object();
    // These positions are what shows when no text router is given. They fill the box without
    // overlapping: the name runs from -400 to -140, the owner from -135 to 15, and so on to the
    // draw time, which ends at 440, the box's right edge.
    entry->LobbyNameText = bw::Text(shared, "Name", {-270, 0}, {260, kRowHeight}, "", 24);
    entry->Owner = bw::Text(shared, "Owner", {-60, 0}, {150, kRowHeight}, "", 22);
    entry->ChosenWordlist = bw::Text(shared, "Wordlist", {100, 0}, {150, kRowHeight}, "", 22);
    entry->PlayerCount = bw::Text(shared, "Players", {220, 0}, {80, kRowHeight}, "", 22);
    entry->GameModeText = bw::Text(shared, "Mode", {320, 0}, {110, kRowHeight}, "", 22);
    entry->DrawTimeText = bw::Text(shared, "DrawTime", {410, 0}, {60, kRowHeight}, "", 22);
    // The weights add up to 10.5, of which the name has 3. Without a router nothing is weighed and
    // the texts stay where they were placed above.
    if (texts != nullptr)
        WeighRowTexts(shared, *texts,
                      {{entry->LobbyNameText.Get(), 3},
                       {entry->Owner.Get(), 2},
                       {entry->ChosenWordlist.Get(), 2},
                       {entry->PlayerCount.Get(), 1},
                       {entry->GameModeText.Get(), 1.5f},
                       {entry->DrawTimeText.Get(), 1}});
    auto* flag = SceneObject::Create(runtime, "Language", row)->AddComponent<platform::Image>();
    platform::RectTransform::Of(flag->Object()).SetAnchoredPosition({410, 0});
    platform::RectTransform::Of(flag->Object()).SetSizeDelta({36, 24});
    flag->raycastTarget = false;
    entry->Language = flag;
    entry->TrustIcon = RowTrustIcon(*row, {460, 0});
    auto* button = row->AddComponent<platform::Button>();
    button->targetGraphic = platform::Handle<platform::Graphic>(background);
    // The click goes through a handle that is looked up each time, so a click that comes after the
    // entry is gone does nothing.
    platform::Handle<LobbyListEntry> handle(entry);
    button->onClick.Subscribe([handle] {
        if (auto* e = handle.Get()) e->Click();
    });
    return entry;
}

// The browser's rows are stacked from the top by their sibling order (no layout group:
// the positions follow the order each time the rows change).
class StackRows final : public platform::Component {
protected:
    // Each step is the row height plus 6, so the first three rows land at 0, -54 and -108. Running
    // this late in the frame picks up rows that were added, removed or reordered during the same
    // frame. The active state is not looked at: a hidden row among the children still takes its
    // 54.
    void OnLateUpdate() override {
        float y = 0;
        for (auto* child : Object().Children()) {
            platform::RectTransform::Of(*child).SetAnchoredPosition({0, y});
            y -= kRowHeight + 6;
        }
    }
};


}  // namespace

// Works in the order the parts depend on each other. The MainMenu component comes first because
// the click handlers call into it, then the buttons and the footer, then the browser with its
// regions, sorting and filters, and last the links from the menu back to what was built after it.
// The services are taken by value, and parts of them are moved out on the way. The returned
// pointers are plain pointers to objects of the scene; only the room code prompt is shared.
MainMenuScreen BuildMainMenu(platform::Runtime& runtime, MainMenuScreenServices services) {
    MainMenuScreen screen;
    Localisation* loc = services.menu.loc;
    if (platform::EventSystem::Current() == nullptr)
        SceneObject::Create(runtime, "EventSystem")->AddComponent<platform::EventSystem>();
    auto* canvas = SceneObject::Create(runtime, "MainMenuCanvas");
    platform::RectTransform::Of(*canvas);
    canvas->AddComponent<platform::Canvas>();
    auto* scaler = canvas->AddComponent<platform::CanvasScaler>();
    // All positions and sizes below are in units of this 1280 by 720 page. On a 2560 by 1440
    // screen everything is drawn at twice the size.
    scaler->uiScaleMode = platform::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1280, 720};
    auto* page = bw::Panel(*canvas, "Page", {0, 0}, {1280, 720}, bw::PanelColour());
    SceneObject& root = page->Object();
    bw::Text(root, "Title", {0, 290}, {800, 90}, "<b>Scrivora</b>", 64);

    // The play controls: read-only until the menu is ready.
    SceneObject& play = bw::Place(root, "Play", {0, 40}, {900, 300}).Object();
    auto* hub = play.AddComponent<ReadOnlyHub>();
    // The hooks are tested here because services.menu is moved into the component a few lines down
    // and must not be read after that. The localisation pointer was copied out above for the same
    // reason.
    const bool hasShop = static_cast<bool>(services.menu.openShop);
    const bool hasSketchbook = static_cast<bool>(services.menu.openSketchbook);
    const bool hasWordEditor = static_cast<bool>(services.menu.openWordEditor);
    auto* menuObject = SceneObject::Create(runtime, "MainMenu", &root);
    MainMenu* menu = menuObject->AddComponent<MainMenu>(std::move(services.menu));
    // The click handlers hold this handle instead of the pointer, so a button that outlives the
    // menu component does nothing when clicked.
    platform::Handle<MainMenu> built(menu);
    // Turns a MainMenu method into a click handler: call(&MainMenu::Exit) gives a function that
    // looks the menu up and, if it is still there, runs Exit on it.
    auto call = [built](void (MainMenu::*action)()) {
        return [built, action] {
            if (auto* m = built.Get()) (m->*action)();
        };
    };
    screen.roomCode = std::make_shared<RoomCodePrompt>(services.roomCode);
    // Besides creating the button, this adds the component that ties it to the read-only hub on
    // "Play". The buttons of the lower row are built without it, so settings and quit do not
    // depend on the hub.
    auto playButton = [&](const char* name, Vector2 centre, const std::string& caption, std::function<void()> click) {
        auto* button = bw::TextButton(play, name, centre, kButton, caption, std::move(click));
        button->Object().AddComponent<ReadOnlyButtonInteractable>();
        return button;
    };
    playButton("HostPublic", {-230, 90}, Text(loc, "UIKey.MenuHostPublic", "Host a public match"),
               call(&MainMenu::ClickHostStrangerMatch));
    playButton("HostFriends", {230, 90}, Text(loc, "UIKey.MenuHostFriends", "Play with friends"),
               call(&MainMenu::ClickFriendsMatch));
    playButton("Browse", {-230, -10}, Text(loc, "UIKey.MenuBrowseLobbies", "Find a lobby"),
               call(&MainMenu::ClickJoinStrangerMatch));
    // The handler keeps its own shared pointer, so the prompt lives as long as either the button
    // or the returned screen holds it.
    auto prompt = screen.roomCode;
    playButton("RoomCode", {230, -10}, Text(loc, "UIKey.RoomCode", "Room code"), [prompt] { prompt->OpenPrompt(); });

    SceneObject& side = bw::Place(root, "More", {0, -200}, {1200, 100}).Object();
    // The running x only gives each button a first place. Once it is known how many there are, the
    // loop below sets position and width again.
    float x = -450;
    auto sideButton = [&](const char* name, const std::string& caption, std::function<void()> click) {
        platform::Button* button = bw::TextButton(side, name, {x, 0}, {260, 70}, caption, std::move(click));
        x += 300;
        return button;
    };
    if (services.openSettings) sideButton("Settings", Text(loc, "UIKey.Settings", "Settings"), services.openSettings);
    // Stays null without an events hook, which is how the later step knows there is no mark to
    // move.
    platform::Image* eventsMark = nullptr;
    if (services.openEvents) {
        platform::Button* events = bw::TextButton(side, "Events", {x, 0}, {260, 70},
                                                  Text(loc, "UIKey.MenuEvents", "Events"), services.openEvents);
        x += 300;
        // The news mark: a small dot at the button's corner, and a shake, while lit.
        auto* mark =
            bw::Panel(events->Object(), "NewMark", {115, 25}, {22, 22}, platform::Color{0.93f, 0.33f, 0.27f, 1});
        eventsMark = mark;
        // Mark and shaker both start switched off, so the button is quiet until the linked
        // callback first reports news.
        mark->Object().SetActive(false);
        auto* shaker = events->Object().AddComponent<RandomShaker>();
        shaker->Shakeable = &platform::RectTransform::Of(events->Object());
        shaker->SetEnabled(false);
        if (services.linkEventButton) {
            platform::Handle<platform::Button> button(events);
            platform::Handle<platform::SceneObject> markObject(&mark->Object());
            platform::Handle<RandomShaker> shake(shaker);
            // The callback is handed out and may be called long after this function returned, so
            // it holds handles and checks each one. Highlight drives the mark and the shake
            // together, while interactable is separate: the button can be lit and unusable at
            // once.
            services.linkEventButton([button, markObject, shake](bool highlight, bool interactable) {
                if (auto* m = markObject.Get()) m->SetActive(highlight);
                if (auto* s = shake.Get()) s->SetEnabled(highlight);
                if (auto* b = button.Get()) b->SetInteractable(interactable);
            });
        }
    }
    // A scene that does not exist yet has no button.
    if (hasShop)
        screen.shopButton =
            &sideButton("Shop", Text(loc, "UIKey.MenuShop", "Shop"), call(&MainMenu::OpenShop))->Object();
    if (hasSketchbook)
        sideButton("Sketchbook", Text(loc, "UIKey.MenuSketchbook", "Sketchbook"), call(&MainMenu::OpenSketchbook));
    if (hasWordEditor)
        sideButton("WordEditor", Text(loc, "UIKey.MenuWordEditor", "Word lists"), call(&MainMenu::OpenWordEditor));
    // Quit needs no hook, so the row has at least one button and the division by its size below
    // cannot be by zero.
    sideButton("Quit", Text(loc, "UIKey.MenuQuit", "Quit"), call(&MainMenu::Exit));
    // Six buttons at the full width do not fit the page: the row shares its width out.
    const auto& row = side.Children();
    // Up to four buttons keep the full step of 300; six get 1200 / 6 = 200. The first centre is
    // half the total span to the left: six buttons start at -500 and end at 500, four run from
    // -450 to 450.
    const float step = std::min(300.0f, 1200.0f / static_cast<float>(row.size()));
    float at = -step * static_cast<float>(row.size() - 1) / 2;
    for (SceneObject* button : row) {
        platform::RectTransform& rt = platform::RectTransform::Of(*button);
        rt.SetAnchoredPosition({at, 0});
        // Taking the gap off the width, not off the step, keeps the centres evenly spaced and
        // leaves exactly one gap between neighbours. The caption gets 10 less than the button and
        // shrinks its font if it still does not fit.
        rt.SetSizeDelta({step - uistyle::kSpacing.gap, 70});
        if (auto* caption = button->GetComponentInChildren<platform::Label>()) {
            platform::RectTransform::Of(caption->Object()).SetSizeDelta({step - uistyle::kSpacing.gap - 10, 70});
            bw::ShrinkToFit(*caption);
        }
        at += step;
    }
    // The mark was placed for a button 260 wide (260 / 2 - 15 = 115). The button has a new width
    // now, so the same sum is done again to keep the mark 15 inside the right edge.
    if (eventsMark)
        platform::RectTransform::Of(eventsMark->Object())
            .SetAnchoredPosition({(step - uistyle::kSpacing.gap) / 2 - 15, 25});

    // The player's own panels.
    if (services.openWardrobe || services.openBadgePicker) {
        // Its top button ends inside the page (at 300 it ran off the window by a few pixels).
        SceneObject& player = bw::Place(root, "Player", {520, 280}, {220, 140}).Object();
        if (services.openWardrobe)
            screen.wardrobeButton =
                &bw::TextButton(player, "Wardrobe", {0, 35}, {220, 60}, Text(loc, "UIKey.MenuWardrobe", "Characters"),
                                services.openWardrobe)
                     ->Object();
        if (services.openBadgePicker) {
            // The picker needs the page to open over. The handler looks the page up at click time
            // and does not open the picker if it is gone. The hook is copied into the handler
            // because services ends with this function.
            platform::Handle<SceneObject> pageHandle(&root);
            auto open = services.openBadgePicker;
            screen.badgeButton =
                &bw::TextButton(player, "Badge", {0, -35}, {220, 60}, Text(loc, "UIKey.MenuBadge", "Badge"),
                                [pageHandle, open] {
                                    if (SceneObject* page = pageHandle.Get()) open(*page);
                                })
                     ->Object();
        }
    }
    // Spans x -400 to 400. The footer's buttons, 170 wide at -490 and 490, end at -405 and 405, so
    // 5 is left on each side: a wider line or wider buttons would overlap.
    auto* connecting =
        bw::Text(root, "Connecting", {0, -300}, {800, 50}, Text(loc, "UIKey.Connecting", "Connecting…"), 30);

    // The footer: the community of the UI language at the bottom right, the poll at the
    // bottom left; both clear of the connecting line between them.
    SceneObject& footer = bw::Place(root, "Footer", {0, -318}, {1240, 48}).Object();
    // Both community buttons are built at the same spot, so only one may be active at a time. The
    // click goes to a LinkOpener on the button itself, which carries the link and the name used
    // for analytics.
    auto communityButton = [&](const char* name, const std::string& caption, const std::string& link,
                               const char* analyticsName) {
        platform::Button* button = bw::TextButton(footer, name, {490, 0}, {170, 44}, caption, {});
        auto* opener = button->Object().AddComponent<LinkOpener>();
        opener->link = link;
        opener->services = services.links;
        opener->trackAnalytics = true;
        opener->analyticsName = analyticsName;
        platform::Handle<LinkOpener> open(opener);
        button->onClick.Subscribe([open] {
            if (auto* o = open.Get()) o->OpenLink();
        });
        // An empty link leaves the button visible but not clickable.
        button->SetInteractable(!link.empty());
        return &button->Object();
    };
    SceneObject* discord =
        communityButton("Discord", Text(loc, "UIKey.MenuDiscord", "Discord"), services.discordLink, "Discord");
    SceneObject* qq = communityButton("QQ", Text(loc, "UIKey.MenuQQ", "QQ group"), services.qqLink, "QQ");
    // Hidden from the start because it lies exactly over the Discord button. Without a
    // localisation nothing switches them, and Discord stays the one shown.
    qq->SetActive(false);
    if (loc != nullptr) {
        auto* footerButtons = footer.AddComponent<FooterButtonsManagement>(*loc);
        // Both buttons must be set before ShowButtonForLanguage is called, since it chooses
        // between them. Without a localisation this component is not created and screen.footer
        // stays null.
        footerButtons->DiscordButton = discord;
        footerButtons->QQButton = qq;
        footerButtons->ShowButtonForLanguage();
        screen.footer = footerButtons;
    }
    if (services.offerPoll)
        screen.pollButton = &bw::TextButton(footer, "Poll", {-490, 0}, {170, 44}, Text(loc, "UIKey.MenuPoll", "Poll"),
                                            call(&MainMenu::OpenPollNotificationDialogue))
                                 ->Object();

    // The lobby browser, closed until opened.
    auto* browserPanel = bw::Panel(root, "LobbyList", {0, -20}, {1180, 640}, platform::Color{0.93f, 0.95f, 0.98f, 1});
    SceneObject& browserRoot = browserPanel->Object();
    bw::Text(browserRoot, "Header", {0, 280}, {800, 60}, Text(loc, "UIKey.MenuBrowseLobbies", "Find a lobby"), 36);
    SceneObject& rows = bw::Place(browserRoot, "Rows", {0, 60}, {1000, 10}).Object();
    // With the pivot at the top, y 60 is the upper edge of the rows. The sort headers end at 78
    // (95 - 17), so they stay clear above it.
    platform::RectTransform::Of(rows).SetPivot({0.5f, 1});
    rows.AddComponent<StackRows>();
    // A copy, because two of its hooks are filled in here before it is moved into the list.
    auto browserServices = services.browser;
    const LobbyRowServices rowServices = services.rows;
    TextChangeRouter* texts = services.kit ? services.kit->texts : nullptr;
    // The row maker is called later, whenever the list needs a row. It holds the runtime by
    // reference and the text router by pointer, so both must outlive the browser, while the row
    // services are copied into it.
    browserServices.createRow = [&runtime, rowServices, texts](SceneObject& parent) {
        return MakeRow(runtime, parent, rowServices, texts);
    };
    browserServices.clickFriendsMatch = call(&MainMenu::ClickFriendsMatch);
    auto* list = browserRoot.AddComponent<LobbyList>(std::move(browserServices));
    list->Parent = &rows;
    list->Loader = bw::Text(browserRoot, "Loader", {0, 0}, {400, 50}, "…", 40)->Object().GetHandle();
    list->LobbyListSoloPlay = bw::Text(browserRoot, "SoloPlay", {0, -150}, {800, 50},
                                       Text(loc, "UIKey.MenuSoloOffer", "No lobby in your language right now."), 26)
                                  ->Object()
                                  .GetHandle();
    // This button gets no click handler here; the list receives it through OkButton.
    list->OkButton = bw::TextButton(browserRoot, "Join", {420, -270}, {240, 64}, Text(loc, "UIKey.Join", "Join"), {});
    // Refresh and Close capture the list as a plain pointer. That holds because the list is a
    // component of browserRoot and the buttons are its children; a button moved elsewhere would
    // need a handle, as the menu's buttons have.
    list->ResetButton = bw::TextButton(browserRoot, "Refresh", {150, -270}, {240, 64},
                                       Text(loc, "UIKey.MenuRefresh", "Refresh"), [list] { list->Refresh(); });
    bw::TextButton(browserRoot, "Close", {-420, -270}, {240, 64}, Text(loc, "UIKey.DialogCancel", "Cancel"),
                   [list] { list->Cancel(); });

    if (services.region) {
        LobbyRegionSetting* region = BuildLobbyRegionPanel(browserRoot, *list, std::move(*services.region));
        // A predicate given by the caller wins; the region panel only fills an empty one. The
        // listing passed in is ignored, as the answer comes from the region setting. This has to
        // happen before the filter manager is created from services.filters below.
        if (!services.filters.lobbiesInSelectedRegion)
            services.filters.lobbiesInSelectedRegion = [region](const LobbyListing&) {
                return region->GetLobbiesInCurrentSelectedRegion();
            };
    }
    SceneObject& sortRow = bw::Place(browserRoot, "Sorting", {0, 95}, {600, 34}).Object();
    LobbySortingManager* sorting = BuildLobbySortHeaders(sortRow, *list, loc, services.kit);
    // Same rule as for the region: the headers' sorting is used only if the caller gave none, and
    // it must be set before the filter manager receives the services.
    if (!services.filters.applySorting)
        services.filters.applySorting = [sorting](LobbyListing lobbies) { sorting->ApplySorting(std::move(lobbies)); };
    SceneObject& filterBar = bw::Place(browserRoot, "Filters", {0, 200}, {1100, 60}).Object();
    auto* filters = filterBar.AddComponent<LobbyFilterManager>(services.filters);
    // List and filter manager point at each other, so both exist before either link is made.
    filters->LobbyList = list;
    list->FilterManager = filters;
    BuildLobbyFilterBar(filterBar, *filters, loc);
    if (services.buildBattleRoyaleCard) services.buildBattleRoyaleCard(browserRoot);
    browserRoot.SetActive(false);

    // These links come last because the menu was created before the list and the connecting line;
    // until here its fields for them are not filled.
    menu->ReadOnlyHub = hub;
    menu->LobbyList = list;
    menu->Connecting = &connecting->Object();
    screen.menu = menu;
    screen.browser = list;
    screen.filters = filters;
    return screen;
}

}  // namespace scrivora
