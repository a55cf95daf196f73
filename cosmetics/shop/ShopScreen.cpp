// Builds the shop's screen in code on its own canvas: tabs, pages, preview and bubbles.
#include "cosmetics/shop/ShopScreen.h"

#include "app/dialogs/BoxWidgets.h"
#include "app/text/Localisation.h"
#include "core/scene/SkeletonAnimation.h"
#include "catalogue/CharacterDictionary.h"
#include "cosmetics/display/CharacterPlacer.h"
#include "cosmetics/gifts/GiftManager.h"
#include "cosmetics/shop/ShopContext.h"
#include "cosmetics/shop/TileAnimators.h"
#include "menus/filters/FilterControls.h"
#include "menus/filters/FilterMultiSelectToggle.h"
#include "platform/render/Texture.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "ui/buttons/NavButtons.h"
#include "ui/buttons/ZoButtonInactive.h"
#include "ui/helpers/LinkHelpers.h"
#include "ui/kit/UiKitContext.h"
#include "ui/scaling/ScreenCanvas.h"

namespace scrivora {

namespace bw = boxwidgets;
using platform::Color;
using platform::SceneObject;
using platform::Vector2;

namespace {

// Assembles the shop's object tree, attaches the components that run it and connects them to each
// other; loading, buying and filtering happen in those components. BuildShop makes the root, the
// hidden interface, the four pages, the tabs, the preview and the dialogs, and collects pointers
// to them in a ShopScreen. Tiles are not built at once: the spawners and the skin list receive
// builder functions and fill their grids later. Order matters, because later siblings lie over
// earlier ones and because some click handlers need a component that is created further down.
// Handlers hold handles rather than raw pointers, so a click on something already destroyed does
// nothing.
constexpr Color kTile{0.90f, 0.87f, 0.80f, 1};
constexpr Color kPage{0.94f, 0.92f, 0.86f, 1};
constexpr Color kBubbleNew{0.90f, 0.25f, 0.25f, 1};
constexpr Color kCurtain{0.55f, 0.10f, 0.14f, 1};
// The phone preview's name frames (one colour each: this build's assets have no frame pictures).
constexpr std::uint32_t kNameFrameNormal = 0xEDCC8CFF, kNameFrameEpic = 0xC79EEBFF;

// A single pixel is enough, since the image that shows the sprite stretches it to its own size.
std::shared_ptr<const platform::Sprite> SolidSprite(const char* name, std::uint32_t rgba) {
    return platform::MakeSprite(name, platform::Texture::Solid(1, 1, rgba));
}

platform::Image* Picture(SceneObject& parent, const std::string& name, Vector2 centre, Vector2 size, Color colour) {
    auto& rect = bw::Place(parent, name, centre, size);
    auto* image = rect.Object().AddComponent<platform::Image>();
    image->color = colour;
    // Pictures lie over the tiles and buttons that hold them, so they must not catch the pointer;
    // otherwise a click on a portrait or a border would not reach the button underneath.
    image->raycastTarget = false;
    return image;
}

// A bubble (a small red dot with its icon) on `parent`.
ShopNotificationBubble* Bubble(ShopContext& context, SceneObject& parent, Vector2 at) {
    platform::Image* dot = Picture(parent, "Bubble", at, {22, 22}, kBubbleNew);
    auto* bubble = dot->Object().AddComponent<ShopNotificationBubble>(context);
    // The dot is both the bubble's own object and its icon, and the "!" mark is a child of it, so
    // hiding the dot's object hides the mark as well.
    bubble->Icon = dot;
    bw::Text(dot->Object(), "Mark", {0, 0}, {22, 22}, "!", 16)->color = Color::White();
    return bubble;
}

// The button of a tile: the whole tile, transparent.
platform::Button* TileButton(SceneObject& tile) {
    auto* hit = tile.AddComponent<platform::Image>();
    // kTile has alpha 1, so this image is the tile's visible background as well as its click area.
    // CharacterTile and SkinTile fetch it again with GetComponent, so it must stay the only Image
    // on the tile's own object; further pictures go on children.
    hit->color = kTile;
    return tile.AddComponent<platform::Button>();
}

// The tile's analytics: its page names the event ("Shop:Char:…"), sent on each click.
void Analytics(const UiKitContext& kit, SceneObject& tile, platform::Button& button) {
    platform::Handle<GameAnalyticsBtn> analytics(tile.AddComponent<GameAnalyticsBtn>(kit));
    button.onClick.Subscribe([analytics] {
        if (auto* a = analytics.Get()) a->GameEvent("");
    });
}

// On phones a tile's click changes the preview behind its curtain.
void AnnounceSwap(ShopContext& context) {
    // Elsewhere there is no curtain and the preview changes directly. Even on a phone the instance
    // can be missing, and then the click goes on without a swap.
    if (!context.IsMobile()) return;
    if (auto* swap = context.CurtainSwapInstance.Get()) swap->AnnouncePerform();
}

// Builds one entry of the Characters page on an empty object. It only creates the parts and hands
// them to LoadCharacterShop and the animator; which character the tile shows is decided by the
// spawner that calls this builder. The size must agree with the cell size given to that page's
// grid, 104 by 124.
void CharacterTile(ShopContext& context, const UiKitContext& kit, SceneObject& tile) {
    platform::RectTransform::Of(tile).SetSizeDelta({104, 124});
    platform::Button* button = TileButton(tile);
    Analytics(kit, tile, *button);
    auto* shopTile = tile.AddComponent<LoadCharacterShop>(context);
    auto* animator = tile.AddComponent<CharacterPortraitShopButtonAnimator>(context);
    animator->Context = "ShopCharacters";
    animator->ButtonComponent = button;
    animator->TargetTransform = &platform::RectTransform::Of(tile);
    animator->Background = tile.GetComponent<platform::Image>();
    tile.AddComponent<ClickRandomButtonOnEnableConditionMenuCharNowOwned>();
    auto* border = Picture(tile, "Selected", {0, 0}, {104, 124}, Color{0.95f, 0.70f, 0.15f, 1});
    // The selection border starts hidden and is handed to the animator, so a fresh tile does not
    // look selected.
    border->Object().SetActive(false);
    animator->AdditionalBorder = &border->Object();
    shopTile->CharAvatar = Picture(tile, "Portrait", {0, 8}, {92, 92}, Color::White());
    shopTile->NotOwnedOverlay = &Picture(tile, "NotOwned", {0, 8}, {92, 92}, Color{0, 0, 0, 0.35f})->Object();
    shopTile->Owned = &bw::Text(tile, "Owned", {0, -50}, {100, 20}, "Owned", 16)->Object();
    platform::Handle<LoadCharacterShop> self(shopTile);
    // The context is captured by reference and must outlive the tile. The swap is announced before
    // UpdateShopChar, so the curtain already knows of the change when the new entry reaches the
    // preview.
    button->onClick.Subscribe([self, &context] {
        if (auto* t = self.Get()) {
            AnnounceSwap(context);
            t->UpdateShopChar();
        }
    });
}

// Builds one skin tile, used by both the Sales and the Skins page, whose grids have matching cells
// of 120 by 150. Unlike the character tile, it hands its background to LoadSkinShop as SkinBorder,
// so the tile component and not the animator holds that image.
void SkinTile(ShopContext& context, const UiKitContext& kit, SceneObject& tile) {
    platform::RectTransform::Of(tile).SetSizeDelta({120, 150});
    platform::Button* button = TileButton(tile);
    Analytics(kit, tile, *button);
    auto* shopTile = tile.AddComponent<LoadSkinShop>(context);
    auto* animator = tile.AddComponent<SkinItemShopButtonAnimator>(context);
    animator->Context = "ShopSkins";
    animator->TargetTransform = &platform::RectTransform::Of(tile);
    tile.AddComponent<ClickRandomButtonOnEnableConditionSkinDataIsSet>();
    auto* border = Picture(tile, "Selected", {0, 0}, {120, 150}, Color{0.95f, 0.70f, 0.15f, 1});
    border->Object().SetActive(false);
    animator->AdditionalBorder = &border->Object();
    shopTile->SkinBorder = tile.GetComponent<platform::Image>();
    shopTile->TextColorEpic = Color{0.45f, 0.20f, 0.65f, 1};  // no epic border sprite: a readable price
    shopTile->CharAvatar = Picture(tile, "Portrait", {0, 18}, {96, 96}, Color::White());
    shopTile->SkinName = bw::Text(tile, "Name", {0, -44}, {116, 22}, "", 16);
    auto& price = bw::Place(tile, "Price", {0, -64}, {116, 20});
    shopTile->PriceContainer = &price.Object();
    shopTile->SkinPrice = bw::Text(price.Object(), "Amount", {0, 0}, {116, 20}, "", 16);
    // The price, this label and the owned mark all stand at y -64, so only one of them can be
    // readable at a time. Just the owned mark is hidden here; showing the right one is left to
    // LoadSkinShop.
    shopTile->UnavailableContainer = &bw::Text(tile, "Unavailable", {0, -64}, {116, 20}, "Unavailable", 14)->Object();
    shopTile->OwnedCheckmark = &bw::Text(tile, "Owned", {0, -64}, {116, 20}, "Owned", 16)->Object();
    shopTile->OwnedCheckmark.Get()->SetActive(false);
    // The tile reaches 60 to the right and 75 up from its centre, so the dot's centre is 10 in
    // from the upper right corner. With its 22 units it spans x 39 to 61 and sticks out by 1.
    shopTile->IsNewBubble = Bubble(context, tile, {50, 65});
    platform::Handle<LoadSkinShop> self(shopTile);
    button->onClick.Subscribe([self, &context] {
        if (auto* t = self.Get()) {
            // A tile without a skin has nothing new to show, so the curtain is not announced for
            // it; UpdateShopChar is still called and has to cope with the missing skin.
            if (t->SkinData) AnnounceSwap(context);
            t->UpdateShopChar();
        }
    });
}

// Builds one small skin button for a row of skins. The group becomes the animator's Context: the
// shop's own list uses the default, while BuildSkinSelectorTile lets callers outside this file
// pass their own name.
void SkinListEntry(ShopContext& context, SceneObject& entry, const char* group = "ShopSkinList") {
    platform::RectTransform::Of(entry).SetSizeDelta({72, 72});
    platform::Button* button = TileButton(entry);
    auto* selector = entry.AddComponent<SkinSelector>(context);
    auto* animator = entry.AddComponent<ShopButtonAnimator>(context);
    animator->Context = group;
    animator->ButtonComponent = button;
    animator->HoverScale = 1.1f;
    // Alpha 0 makes the border invisible at first while leaving the animator an image it can
    // colour.
    animator->Border = Picture(entry, "Border", {0, 0}, {72, 72}, Color{1, 1, 1, 0});
    selector->CharAvatar = Picture(entry, "Avatar", {0, 0}, {64, 64}, Color::White());
    selector->NotOwnedOverlay = &Picture(entry, "NotOwned", {0, 0}, {64, 64}, Color{0, 0, 0, 0.35f})->Object();
    selector->IsEquipped = &bw::Text(entry, "Equipped", {0, -26}, {70, 18}, "Equipped", 12)->Object();
    selector->IsNewBubble = Bubble(context, entry, {30, 30});
    platform::Handle<SkinSelector> self(selector);
    button->onClick.Subscribe([self] {
        if (auto* s = self.Get()) s->Select();
    });
}

// Makes a grid whose children are laid out by its layout group, so anything that is not a tile
// must be put on the page instead. With a spacing of 10, a width of 720 has room for six cells of
// 104 (6 * 104 + 5 * 10 = 674) or five of 120 (5 * 120 + 4 * 10 = 640).
SceneObject& Grid(SceneObject& page, const std::string& name, Vector2 centre, Vector2 size, Vector2 cell) {
    SceneObject& grid = bw::Place(page, name, centre, size).Object();
    auto* layout = grid.AddComponent<platform::GridLayoutGroup>();
    layout->Edit().cellSize = cell;
    layout->Edit().spacing = {10, 10};
    layout->SetChildAlignment(platform::TextAnchor::UpperCenter);
    return grid;
}

}  // namespace

// SkinListEntry is local to this file; this is the way in for other screens that want the same
// tile.
void BuildSkinSelectorTile(ShopContext& context, SceneObject& entry, const char* group) {
    SkinListEntry(context, entry, group);
}

// The preview plays the character's animations on the skeleton stand-in, which draws the
// entry's (or skin's) portrait for every animation: idle, emote and transition keep their
// timing but do not move, skins swap no attachments and nothing is mirrored or blended.
CharacterPlacer* BuildShopCharacterPlacer(platform::Runtime& runtime, const CharacterDictionary* characters,
                                          SceneObject& parent, Vector2 centre, float size) {
    SceneObject& placerObject = bw::Place(parent, "Character", centre, {size, size}).Object();
    auto* placer = placerObject.AddComponent<CharacterPlacer>();
    SceneObject* skeleton = SceneObject::Create(runtime, "Skeleton", &placerObject);
    // The skeleton is 20 smaller than its frame, which leaves 10 on each side: a size of 260 gives
    // a drawing area of 240.
    platform::RectTransform::Of(*skeleton).SetSizeDelta({size - 20, size - 20});
    // The placer's field takes a non-const pointer, so the const is cast away. The dictionary is
    // not copied: the placer works on the caller's object, which must outlive it. A null pointer
    // is handed on unchanged.
    placer->Characters = const_cast<CharacterDictionary*>(characters);
    placer->SkelGraphic = skeleton->AddComponent<SkeletonView>();
    placer->SkelTransform = &platform::RectTransform::Of(*skeleton);
    return placer;
}

// Builds the row of skins under a preview. One object carries the SkinList, the layout group and
// the entries themselves, since it is also the list's host. The row is empty until the list calls
// the two builders below.
SkinList* BuildShopSkinList(ShopContext& context, SceneObject& parent, Vector2 centre) {
    SceneObject& listRoot = bw::Place(parent, "SkinList", centre, {440, 80}).Object();
    auto* list = listRoot.AddComponent<SkinList>(context);
    auto* row = listRoot.AddComponent<platform::HorizontalLayoutGroup>();
    row->SetSpacing(8);
    // The layout may neither resize nor stretch its children, so entries keep their width of 72
    // and spacers their 12. At a spacing of 8, five entries take 5 * 72 + 4 * 8 = 392 of the 440
    // available; a sixth would need 472.
    row->Edit().childControlWidth = row->Edit().childControlHeight = false;
    row->Edit().childForceExpandWidth = row->Edit().childForceExpandHeight = false;
    row->SetChildAlignment(platform::TextAnchor::MiddleCenter);
    list->SkinListHost = &listRoot;
    list->SkinTemplateTyped = {"SkinListEntry", [&context](SceneObject& o) { SkinListEntry(context, o); }};
    list->SkinSpacer = {"Spacer", [](SceneObject& o) { platform::RectTransform::Of(o).SetSizeDelta({12, 72}); }};
    return list;
}

// Builds the purchase question on a cover that fills the parent, so the interface behind it is
// blocked while it is open. The texts start empty and are filled by the dialogue component. It is
// returned inactive, and callers must add it after the content it has to cover.
TransactionConfirmDialogue* BuildTransactionConfirmDialogue(ShopContext& context, SceneObject& parent) {
    platform::Image* cover = bw::Cover(parent);
    SceneObject& dialog = cover->Object();
    dialog.SetName("Confirm");
    auto* confirm = dialog.AddComponent<TransactionConfirmDialogue>(context);
    platform::Image* box = bw::Panel(dialog, "Box", {0, 0}, {560, 320}, bw::PanelColour());
    confirm->BG = box;
    confirm->InfoText = bw::Text(box->Object(), "Info", {0, 90}, {520, 90}, "", 28);
    confirm->PriceText = bw::Text(box->Object(), "Price", {0, 10}, {300, 50}, "", 34);
    platform::Handle<TransactionConfirmDialogue> self(confirm);
    // The OK button is kept in the component, which may have to change its state; the cancel
    // button only needs its click handler and is not stored.
    confirm->OkButton = bw::TextButton(box->Object(), "Ok", {-120, -100}, {200, 64}, "OK", [self] {
        if (auto* c = self.Get()) c->Ok();
    });
    confirm->OkButton.Get()->Object().AddComponent<ZoButtonInactive>();
    bw::TextButton(box->Object(), "Cancel", {120, -100}, {200, 64}, "Cancel", [self] {
        if (auto* c = self.Get()) c->Close();
    });
    dialog.SetActive(false);
    return confirm;
}

// Builds the whole shop once and returns it with the interface still hidden. The order is: root
// and loader, pages, tabs, preview, dialogs, then the Shop component and the links that need it.
// The context is captured by reference in many handlers and builders, so it must outlive the
// screen.
ShopScreen BuildShop(platform::Runtime& runtime, ShopContext& context, ShopScreenSettings settings) {
    ShopScreen screen;
    const ShopServices& services = context.Services();
    // The tile builders keep a reference to the kit and run long after this function has returned,
    // so the fallback has to be static; a local one would leave them with a dangling reference.
    // For the same reason a kit passed in the settings must live as long as the shop.
    static const UiKitContext kNoKit{};
    const UiKitContext& kit = settings.kit ? *settings.kit : kNoKit;
    // Phones: the preview on the left behind its stage curtain, the pages on the right.
    const bool phone = context.IsMobile();
    // The pages are 740 wide and the preview 460. At -250 the pages span -620 to 120, and at 390
    // the preview spans 160 to 620, which leaves a gap of 40 and margins of 20 in the 1280 panel.
    // Phones use the mirrored positions, so a change of one width affects both layouts.
    const float pagesX = phone ? 250.0f : -250.0f;
    const float previewX = phone ? -390.0f : 390.0f;

    SceneObject* root = SceneObject::Create(runtime, "Shop");
    platform::RectTransform::Of(*root);
    auto* canvas = root->AddComponent<platform::Canvas>();
    canvas->SetSortingOrder(50);
    auto* scaler = root->AddComponent<platform::CanvasScaler>();
    scaler->uiScaleMode = platform::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = kScreenReferenceSize;

    platform::Image* uiPanel = bw::Panel(*root, "ShopUI", {0, 0}, {1280, 720}, bw::PanelColour());
    SceneObject& ui = uiPanel->Object();
    // Built hidden, so that no page builds itself before it is wired; the loader and the
    // balance live on the root, which stays active.
    ui.SetActive(false);
    screen.ui = &ui;
    bw::Text(ui, "Title", {-520, 315}, {200, 60}, "<b>Shop</b>", 40);
    screen.summaryBubble = Bubble(context, ui, {-440, 335});
    SceneObject& balanceRow = bw::Place(ui, "Balance", {430, 315}, {260, 50}).Object();
    bw::Text(balanceRow, "Caption", {-60, 0}, {120, 50}, "Ink", 30);
    screen.balance = bw::Text(balanceRow, "Amount", {60, 0}, {120, 50}, "0", 30);
    screen.balance->Object().AddComponent<InkString>(context);

    // The loader and its dialogs sit on the interface; the dialogs are overlays built last.
    screen.loader = root->AddComponent<CharacterShopLoader>(context);
    screen.ink = root->AddComponent<InkPurchaseManager>(context);
    // The loader and the purchase manager refer to each other, so both must exist before either
    // link is set.
    screen.ink->CharacterShopLoader = screen.loader;
    screen.loader->InkPurchaseManager = screen.ink;

    // Pages.
    SceneObject& pages = bw::Place(ui, "Pages", {pagesX, -40}, {740, 560}).Object();
    // The order here is an index used throughout: pages and tabs are stored under the same
    // numbers, the blocks below fill pages 0 to 3 by number, and tab 3 is later given to the Shop
    // as its ink tab. Moving a name means changing all of these.
    const char* tabNames[4] = {"Characters", "Sales", "Skins", "Ink"};
    for (int i = 0; i < 4; ++i) {
        platform::Image* page = bw::Panel(pages, tabNames[i], {0, 0}, {740, 560}, kPage);
        screen.pages[i] = &page->Object();
    }
    // Characters.
    {
        SceneObject& grid = Grid(*screen.pages[0], "Tiles", {0, 0}, {720, 540}, {104, 124});
        // This sits on the page and not on the grid, so it is enabled together with the page; the
        // buttons it picks from are the grid's tiles. Each tile brings its own condition
        // component, added in its builder.
        auto* click = screen.pages[0]->AddComponent<ClickRandomButtonOnEnable>(context);
        click->ButtonParent = &grid;
        screen.characterClick = click;
        screen.characters = grid.AddComponent<ShopCharSelectSpawner>(context);
        screen.characters->CharacterShopLoader = screen.loader;
        screen.characters->CharacterPortraitTemplate = {
            "CharacterTile", [&context, &kit](SceneObject& o) { CharacterTile(context, kit, o); }};
    }
    // Sales.
    {
        SceneObject& grid = Grid(*screen.pages[1], "Tiles", {0, 0}, {720, 540}, {120, 150});
        auto* click = screen.pages[1]->AddComponent<ClickRandomButtonOnEnable>(context);
        click->ButtonParent = &grid;
        screen.sales = grid.AddComponent<ShopSkinSelectSpawner>(context);
        screen.sales->UseCase = ShopSkinSelectSpawner::ScriptUseCase::SalesPage;
        screen.sales->CharacterShopLoader = screen.loader;
        screen.sales->SkinPortraitTemplate = {"SkinTile",
                                              [&context, &kit](SceneObject& o) { SkinTile(context, kit, o); }};
        // Ids are looked up in the order of the settings. An id the catalogue does not know is
        // skipped without a message, and a repeated id gives a repeated entry. The list holds
        // pointers into the catalogue, so that must outlive the page; without a dictionary the
        // list stays empty.
        if (services.characters)
            for (const std::string& id : settings.salesPageIds)
                if (const CharacterObject* entry = services.characters->Catalogue().Find(id))
                    screen.sales->CharsOnSalesPageNew.push_back({entry->CombinedName(), entry});
    }
    // Skins with their filters.
    {
        SceneObject& page = *screen.pages[2];
        auto* filters = page.AddComponent<SkinFilterManager>(context);
        screen.filters = filters;
        MenuWidgetServices widgets;
        widgets.store = &context.Preferences();
        SceneObject& bar = bw::Place(page, "Filters", {0, 245}, {720, 60}).Object();
        // Makes one on/off filter. The button is created without a handler because the control it
        // must call is added to the button's own object afterwards. Together with the rarity group
        // the bar is filled without overlap: the two buttons span -355 to -205 and -195 to -45,
        // the rarity group -30 to 150.
        auto binary = [&](const char* name, float x, const std::string& caption) {
            platform::Label* text = nullptr;
            platform::Button* button = bw::TextButton(bar, name, {x, 0}, {150, 46}, caption, {}, &text);
            if (text) text->SetFontSize(20);
            auto* control = button->Object().AddComponent<BinaryFilterControl>(widgets);
            control->FilterManager = filters;
            control->Background = button->Object().GetComponent<platform::Image>();
            platform::Handle<BinaryFilterControl> self(control);
            button->onClick.Subscribe([self] {
                if (auto* c = self.Get()) c->Click();
            });
            return control;
        };
        screen.showOwned = binary("ShowOwned", -280, "Owned");
        screen.showUnavailable = binary("ShowUnavailable", -120, "Unavailable");
        filters->ShowOwnedFilter = screen.showOwned;
        filters->ShowUnavailableFilter = screen.showUnavailable;
        // A row of toggles, one per caption, whose values are the captions' indices.
        auto toggles = [&](SceneObject& parent, const char* name, Vector2 at, const std::vector<std::string>& captions,
                           float width, float height, float fontSize) {
            SceneObject& group =
                bw::Place(parent, name, at, {width * static_cast<float>(captions.size()), height}).Object();
            auto* control = group.AddComponent<ToggleFilterControl>(widgets);
            control->FilterManager = filters;
            control->MultiSelectToggleManager = group.AddComponent<FilterMultiSelectToggleManager>();
            // Centre of the first button, so that the row is centred in its group: two captions of
            // width 90 give -45, and the buttons stand at -45 and 45. For an empty list size() - 1
            // wraps around to a huge number, but the width passed is then 0 and the loop does not
            // run, so the result is never used.
            const float left = -width * static_cast<float>(captions.size() - 1) / 2.0f;
            for (std::size_t i = 0; i < captions.size(); ++i) {
                platform::Label* text = nullptr;
                platform::Button* button = bw::TextButton(group, captions[i], {left + width * i, 0},
                                                          {width - 6, height}, captions[i], {}, &text);
                if (text) text->SetFontSize(fontSize);
                auto* toggle = button->Object().AddComponent<FilterMultiSelectToggle>(widgets);
                toggle->Value = static_cast<std::int32_t>(i);
                toggle->Background = button->Object().GetComponent<platform::Image>();
                platform::Handle<FilterMultiSelectToggle> self(toggle);
                platform::Handle<SkinFilterManager> manage(filters);
                // The toggle must change first: ApplyFilters works from the toggles' state and
                // would otherwise filter by the state before the click.
                button->onClick.Subscribe([self, manage] {
                    if (auto* t = self.Get()) t->Click();
                    if (auto* m = manage.Get()) m->ApplyFilters();
                });
            }
            return control;
        };
        screen.rarityFilter = toggles(bar, "Rarity", {60, 0}, {"Rare", "Epic"}, 90, 46, 20);
        filters->RarityFilter = screen.rarityFilter;
        // The character filter lists the base characters that have skins.
        std::vector<std::string> names;
        if (services.characters)
            for (const CharacterObject* base : services.characters->Catalogue().BaseCharacterObjectsList())
                if (!base->AvailableSkins.empty()) names.push_back(base->Name);
        // The manager gets the same list, in the same order, as the toggles made below, so a
        // toggle's value i stands for names[i]. Sorting or filtering one of them alone would make
        // the buttons select the wrong characters.
        filters->CharacterNames = names;
        // Up to eight names get the full 90 each (8 * 90 = 720); beyond that they share the page's
        // width, so twelve names get 60 each, of which 54 is button and 6 is gap. An empty list is
        // caught first, because it would divide by zero.
        const float width = names.empty() ? 0 : std::min(90.0f, 720.0f / static_cast<float>(names.size()));
        screen.characterFilter = toggles(page, "CharacterFilters", {0, 195}, names, width, 36, 16);
        filters->CharacterFilter = screen.characterFilter;
        // The grid is shorter than on the other pages to leave room for the filters: it spans y
        // -265 to 165, the character toggles 177 to 213 and the bar 215 to 275.
        SceneObject& grid = Grid(page, "Tiles", {0, -50}, {720, 430}, {120, 150});
        auto* click = page.AddComponent<ClickRandomButtonOnEnable>(context);
        click->ButtonParent = &grid;
        screen.overviewClick = click;
        screen.overview = grid.AddComponent<ShopSkinSelectSpawner>(context);
        screen.overview->UseCase = ShopSkinSelectSpawner::ScriptUseCase::Overview;
        screen.overview->CharacterShopLoader = screen.loader;
        screen.overview->SkinPortraitTemplate = {"SkinTile",
                                                 [&context, &kit](SceneObject& o) { SkinTile(context, kit, o); }};
        // A child of the page and not of the grid, since the grid would lay it out as if it were a
        // tile. It is centred on the same point as the grid, whose place it takes when no skin is
        // left.
        screen.overview->NoMoreSkinsText =
            &bw::Text(page, "NoMoreSkins", {0, -50}, {600, 50}, "No skins to show", 28)->Object();
        // Closes the chain from a click to the tiles: the toggles call the filter manager, and the
        // manager works on this spawner.
        filters->SkinSpawner = screen.overview;
    }
    // Ink: the store's purchase sheet stands here.
    bw::Text(*screen.pages[3], "NotSold", {0, 0}, {640, 120}, "Ink is not sold in this build.", 32);

    // Tabs.
    SceneObject& tabRow = bw::Place(ui, "Tabs", {pagesX, 260}, {740, 56}).Object();
    // The tabs stand at -276, -92, 92 and 276. Steps of 184 with a width of 176 leave 8 between
    // them, and the outer edges at 364 stay inside the row's half width of 370.
    for (int i = 0; i < 4; ++i) {
        platform::Button* button =
            bw::TextButton(tabRow, tabNames[i], {-276.0f + 184.0f * i, 0}, {176, 50}, tabNames[i], {});
        auto* tab = button->Object().AddComponent<ClipNavButton>(kit);
        tab->Button = button;
        tab->Background = button->Object().GetComponent<platform::Image>();
        tab->Text = button->Object().GetComponentInChildren<platform::Label>();
        tab->ActiveColor = bw::ButtonColour();
        tab->InactiveColor = Color{0.60f, 0.64f, 0.72f, 1};
        tab->ActiveFontColor = Color::White();
        tab->InactiveFontColor = bw::InkColour();
        tab->AssociatedPage = screen.pages[i];
        // The first tab starts as the active one, which has to agree with the loop below that
        // hides every page except page 0.
        tab->Active = i == 0;
        screen.tabs[i] = tab;
    }
    // Each tab gets the other three as neighbours, for instance tab 0 gets 1, 2 and 3. This needs
    // a second pass, because all four tabs must exist before they can refer to each other.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (i != j) screen.tabs[i]->Neighbours.emplace_back(screen.tabs[j]);
    for (int i = 1; i < 4; ++i) screen.pages[i]->SetActive(false);

    // Preview.
    SceneObject& previewRoot = bw::Panel(ui, "Preview", {previewX, -40}, {460, 560}, kPage)->Object();
    // On phones both pointers refer to the same component, once by its phone type and once by its
    // base; elsewhere phonePreview is null. The code below uses that null as its test for the
    // phone layout.
    CharacterPreview_M* phonePreview = phone ? previewRoot.AddComponent<CharacterPreview_M>(context) : nullptr;
    CharacterPreview* preview = phone ? phonePreview : previewRoot.AddComponent<CharacterPreview>(context);
    screen.preview = preview;
    screen.loader->CharPreview = preview;
    if (phonePreview) {
        phonePreview->NormalNameFrame = SolidSprite("NameFrameNormal", kNameFrameNormal);
        phonePreview->EpicNameFrame = SolidSprite("NameFrameEpic", kNameFrameEpic);
        // White leaves the frame sprite's own colour untinted. The frame is made before the name
        // label, so the name lies on top of it.
        phonePreview->NameFrame = Picture(previewRoot, "NameFrame", {0, 245}, {440, 56}, Color::White());
    }
    preview->PreviewCharacterName = bw::Text(previewRoot, "Name", {0, 245}, {440, 50}, "", 32);
    if (phonePreview) {
        // The stage: the character is shown once the first entry is set; the two curtain
        // halves meet over it and open out of its clipped rectangle. The curtain and the
        // swap run on the root, which stays active while the shop is hidden.
        SceneObject& viewer = bw::Place(previewRoot, "Viewer", {0, 75}, {440, 280}).Object();
        preview->PreviewCharPlacer = BuildShopCharacterPlacer(runtime, services.characters, viewer, {0, 0}, 260);
        viewer.SetActive(false);
        phonePreview->Viewer = &viewer;
        SceneObject& stage = bw::Place(previewRoot, "Curtain", {0, 75}, {440, 280}).Object();
        stage.AddComponent<platform::RectMask>();
        auto* curtain = root->AddComponent<CurtainMover_M>(context, false);
        // Each half is 220 wide. Closed, they span -220 to 0 and 0 to 220 and so cover the 440
        // stage exactly. Open, the left one spans -450 to -230, which is 10 beyond the stage's
        // edge, and the mask on the stage hides it there. A new stage width needs new values for
        // all four positions.
        curtain->LeftCurtain =
            &platform::RectTransform::Of(Picture(stage, "Left", {-110, 0}, {220, 280}, kCurtain)->Object());
        curtain->RightCurtain =
            &platform::RectTransform::Of(Picture(stage, "Right", {110, 0}, {220, 280}, kCurtain)->Object());
        curtain->LeftClosedPos = {-110, 0};
        curtain->RightClosedPos = {110, 0};
        curtain->LeftOpenPos = {-340, 0};
        curtain->RightOpenPos = {340, 0};
        auto* swap = root->AddComponent<MoveCurtainThenSetActive_M>(context);
        swap->CurtainMover = curtain;
        phonePreview->Curtain = curtain;
        screen.curtain = curtain;
        screen.curtainSwap = swap;
    } else {
        preview->PreviewCharPlacer = BuildShopCharacterPlacer(runtime, services.characters, previewRoot, {0, 80}, 260);
    }
    auto& expiration = bw::Place(previewRoot, "Expiration", {0, 205}, {300, 30});
    preview->ExpirationLabel = &expiration.Object();
    preview->ExpirationLabelText = bw::Text(expiration.Object(), "Text", {0, 0}, {300, 30}, "", 22);
    expiration.Object().SetActive(false);
    // Receives the buy button's own label, which then serves as the preview's price text: the
    // button starts without a caption, and the price is written on it.
    platform::Label* priceCaption = nullptr;
    platform::Handle<CharacterPreview> previewHandle(preview);
    preview->PurchaseButton = bw::TextButton(
        previewRoot, "Buy", {-80, -110}, {200, 60}, "",
        [previewHandle] {
            if (auto* p = previewHandle.Get()) p->ClickPrice();
        },
        &priceCaption);
    preview->PreviewCharacterPrice = priceCaption;
    preview->PurchaseButton.Get()->Object().AddComponent<ZoButtonInactive>();
    // Made without a click action; the handler is attached further down, and only if the settings
    // bring gift services.
    preview->GiftButton = bw::TextButton(previewRoot, "Gift", {130, -110}, {140, 60}, "Gift", {});
    if (phonePreview) {
        // An owned entry leaves the buy button's place to a big gift button.
        platform::Button* big = bw::TextButton(previewRoot, "BigGift", {0, -110}, {300, 60}, "Gift", {});
        big->Object().SetActive(false);
        phonePreview->BigGiftButton = &big->Object();
    }
    // This text and the next stand at the same height as the buy and gift buttons, so the preview
    // must show just one of these groups for an entry. Both are left active here, which is not
    // seen as long as the interface is hidden.
    preview->UnlockRequirementText = bw::Text(previewRoot, "Unlock", {0, -110}, {440, 60}, "", 22);
    preview->UnavailableSkinText = bw::Text(previewRoot, "Unavailable", {0, -110}, {440, 60}, "Not available", 24);
    bw::TextButton(previewRoot, "Equip", {0, -170}, {160, 44}, "Equip", [previewHandle] {
        if (auto* p = previewHandle.Get()) p->ClickEquip();
    });
    screen.skinList = BuildShopSkinList(context, previewRoot, {0, -235});
    preview->SkinList = screen.skinList;
    // The Shop that must be hidden does not exist yet, so the handler is empty here. The real one
    // is added at the end, where the button is found by the name "Close"; the two names must stay
    // the same.
    bw::TextButton(ui, "Close", {590, 315}, {80, 50}, "X", [] {});

    // Confirmation.
    screen.confirm = BuildTransactionConfirmDialogue(context, ui);
    screen.loader->ConfirmDialogue = screen.confirm;
    // Status.
    {
        // The dialog's own object stays active, and only its three parts, the block, the progress
        // box and the result box, are switched off below. The block is made first so that it lies
        // under the two boxes and does not cover their buttons.
        SceneObject& dialog = bw::Place(ui, "PurchaseStatus", {0, 0}, {1280, 720}).Object();
        auto* status = dialog.AddComponent<PurchaseStatus>(context);
        status->hasSetCreator = settings.hasSetCreator;
        status->getCreatorLogo = settings.getCreatorLogo;
        platform::Image* block = bw::Cover(dialog);
        status->RaycastBlock = &block->Object();
        SceneObject& progress = bw::Panel(dialog, "InProgress", {0, 0}, {420, 160}, bw::PanelColour())->Object();
        bw::Text(progress, "Text", {0, 0}, {400, 60}, "Buying…", 32);
        status->InProgress = &progress;
        SceneObject& result = bw::Panel(dialog, "Result", {0, 0}, {560, 360}, bw::PanelColour())->Object();
        status->Result = &result;
        status->ErrText = bw::Text(result, "Text", {0, 110}, {520, 60}, "", 30);
        status->FailedChar = &bw::Text(result, "Failed", {0, 20}, {300, 80}, ":(", 56)->Object();
        {
            SceneObject& success = bw::Place(result, "Success", {0, 20}, {160, 120}).Object();
            // The success character's skeleton (none in this build's assets: a smile stands in).
            success.AddComponent<SkeletonView>()->color = Color{1, 1, 1, 0};
            bw::Text(success, "Smile", {0, 0}, {160, 100}, ":)", 56);
            status->SuccessCharNoCreator = &success;
        }
        {
            // Shares its centre with the plain success picture and the failure face, so the status
            // component has to show one of the three. This variant is the one with the creator's
            // logo.
            SceneObject& creator = bw::Place(result, "SuccessCreator", {0, 20}, {500, 120}).Object();
            bw::Text(creator, "Thanks", {-90, 0}, {300, 60}, "Thanks for supporting", 22);
            SceneObject& host = bw::Place(creator, "Logo", {150, 0}, {100, 100}).Object();
            status->CreatorLogo = host.AddComponent<platform::Image>();
            status->CreatorLogoHost = &host;
            status->SuccessCharCreator = &creator;
        }
        platform::Handle<PurchaseStatus> self(status);
        status->RegularOKButton = &bw::TextButton(result, "Ok", {0, -120}, {200, 64}, "OK", [self] {
                                       if (auto* s = self.Get()) s->Hide();
                                   })->Object();
        // Takes the place of the plain OK button, at the same position, when the result is a lack
        // of ink: the player can go to the ink tab or just close the box.
        SceneObject& notEnough = bw::Place(result, "NotEnoughInk", {0, -120}, {520, 64}).Object();
        platform::Handle<Shop> shopHandle;
        // The button below needs the Shop, which is created only after this dialog. The handler
        // therefore shares this box and reads it at the click, by which time it has been filled. A
        // handle captured by value would stay empty for good.
        auto shopRef = std::make_shared<platform::Handle<Shop>>();
        bw::TextButton(notEnough, "GoToInk", {-130, 0}, {240, 64}, "Get ink", [self, shopRef] {
            // The status is hidden first, so that it does not lie over the ink tab that is opened
            // next.
            if (auto* s = self.Get()) s->Hide();
            if (auto* shop = shopRef->Get()) shop->ShowAndNavigateToInkTab();
        });
        bw::TextButton(notEnough, "Close", {130, 0}, {240, 64}, "Close", [self] {
            if (auto* s = self.Get()) s->Hide();
        });
        status->NotEnoughInkButtons = &notEnough;
        screen.status = status;
        // Loader and purchase manager report to the same dialog, so skin purchases and ink
        // purchases do not open two boxes over each other.
        screen.loader->PurchaseStatusDialogue = status;
        screen.ink->PurchaseStatusDialogue = status;
        progress.SetActive(false);
        result.SetActive(false);
        block->Object().SetActive(false);

        // The shop root and its ink tab.
        screen.shop = root->AddComponent<Shop>(context);
        *shopRef = screen.shop;
    }
    if (settings.gifts != nullptr) {
        // The recipient prompt: a speech bubble over the character picture, which it may
        // hide; below it the buy, gift and equip buttons and the skins stay in reach.
        auto* gifts = root->AddComponent<ShopGiftManager>(context, *settings.gifts);
        // Without gift services this whole block is left out: there is no prompt, and the gift
        // buttons get no click action from here.
        gifts->Loader = screen.loader;
        gifts->ConfirmDialogue = screen.confirm;
        SceneObject& bubble = bw::Panel(previewRoot, "GiftBubble", {0, 80}, {440, 170}, bw::PanelColour())->Object();
        gifts->InfoMsg = bw::Text(bubble, "Info", {0, 55}, {420, 40}, "Who gets it?", 24);
        gifts->NickInput = bw::TextInput(bubble, "Nick", {0, 5}, {400, 50});
        platform::Handle<ShopGiftManager> self(gifts);
        bw::TextButton(bubble, "Check", {-90, -55}, {160, 48}, "Gift", [self] {
            if (auto* g = self.Get()) g->CheckRecipient();
        });
        bw::TextButton(bubble, "Close", {90, -55}, {160, 48}, "Cancel", [self] {
            if (auto* g = self.Get()) g->CloseSpeechBubble();
        });
        bubble.SetActive(false);
        gifts->GiftSpeechBubble = &bubble;
        preview->GiftButton.Get()->onClick.Subscribe([self] {
            if (auto* g = self.Get()) g->OpenSpeechBubble();
        });
        // The preview keeps the big button as a plain object so that it can be shown and hidden;
        // its button component has to be fetched to attach the click. Both gift buttons open the
        // same prompt.
        if (phonePreview)
            phonePreview->BigGiftButton.Get()->GetComponent<platform::Button>()->onClick.Subscribe([self] {
                if (auto* g = self.Get()) g->OpenSpeechBubble();
            });
        screen.gifts = gifts;
    }
    Shop* shop = screen.shop;
    shop->ShopUI = &ui;
    shop->InkTabButton = screen.tabs[3];
    platform::Handle<Shop> shopHandle(shop);
    // When the confirmation finds too little ink, the player is taken to the ink tab. The dialog
    // only raises the event and does not need to know the Shop.
    screen.confirm->OnInsufficientInk.Subscribe([shopHandle] {
        if (auto* s = shopHandle.Get()) s->ShowAndNavigateToInkTab();
    });
    if (auto* close = ui.FindChild("Close"))
        if (auto* button = close->GetComponent<platform::Button>())
            button->onClick.Subscribe([shopHandle] {
                if (auto* s = shopHandle.Get()) s->Hide();
            });
    // Placed on the root because the interface is still inactive: the summary bubble's filler can
    // then work before the shop is first opened.
    root->AddComponent<ShopNotifBubbleNewCharFiller>(context,
                                                     platform::Handle<ShopNotificationBubble>(screen.summaryBubble));
    return screen;
}

// Returns an action for a menu button. The Shop is looked up at each call, so the action may be
// made before the shop is built, and it does nothing while there is none. The context must outlive
// the action.
std::function<void()> ShopOpener(ShopContext& context) {
    return [&context] {
        if (Shop* shop = context.ShopInstance.Get()) shop->Show();
    };
}

// Puts a shop bubble on a button outside the shop, near its upper right corner. The button must
// already have its final size, because the position is worked out once: a button of 200 by 60 gets
// its dot at 85, 20, and resizing it later does not move the dot. The filler is added to the
// button itself, and the returned handle lets the caller reach the bubble without owning it.
platform::Handle<ShopNotificationBubble> AttachShopEntryBubble(ShopContext& context, platform::SceneObject& button) {
    const Vector2 size = platform::RectTransform::Of(button).SizeDelta();
    platform::Handle<ShopNotificationBubble> bubble(Bubble(context, button, {size.x / 2 - 15, size.y / 2 - 10}));
    button.AddComponent<ShopNotifBubbleNewCharFiller>(context, bubble);
    return bubble;
}

}  // namespace scrivora
