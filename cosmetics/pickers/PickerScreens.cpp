// Builds the pickers' screens in code: wardrobe, gifting picker and confirmation.
#include "cosmetics/pickers/PickerScreens.h"

#include "app/dialogs/BoxWidgets.h"
#include "cosmetics/display/CharacterPlacer.h"
#include "cosmetics/shop/InkPurchase.h"
#include "cosmetics/shop/ShopContext.h"
#include "cosmetics/shop/ShopScreen.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "ui/buttons/ZoButtonInactive.h"
#include "ui/scaling/ScreenCanvas.h"

namespace scrivora {

namespace bw = boxwidgets;
using platform::Color;
using platform::SceneObject;
using platform::Vector2;

namespace {

constexpr Color kPage{0.94f, 0.92f, 0.86f, 1};

// Makes a top-level object with its own canvas. The order stacks the screens: wardrobe 55, gifting
// picker 56, viewer 57, so the viewer lies over both pickers when they are open together.
SceneObject& Root(platform::Runtime& runtime, const std::string& name, int order) {
    SceneObject* root = SceneObject::Create(runtime, name);
    platform::RectTransform::Of(*root);
    root->AddComponent<platform::Canvas>()->SetSortingOrder(order);
    auto* scaler = root->AddComponent<platform::CanvasScaler>();
    // Positions and sizes below are in units of kScreenReferenceSize and scale with the real
    // screen, so changing that constant changes how the layouts here fit.
    scaler->uiScaleMode = platform::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = kScreenReferenceSize;
    return *root;
}

// A text button with ZoButtonInactive added. It does not hand out the button's label, which is why
// PriceButton below repeats these steps itself.
platform::Button* Button(SceneObject& parent, const std::string& name, Vector2 centre, Vector2 size,
                         const std::string& text, std::function<void()> onClick) {
    platform::Button* button = bw::TextButton(parent, name, centre, size, text, std::move(onClick));
    button->Object().AddComponent<ZoButtonInactive>();
    return button;
}

// The tiles of every base character, and the balance; fills the picker's fields.
void PickerBody(ShopContext& context, SceneObject& ui, AvatarSelectionManager& picker, platform::Label*& balance) {
    SceneObject& grid = bw::Panel(ui, "Characters", {-250, -40}, {740, 560}, kPage)->Object();
    auto* layout = grid.AddComponent<platform::GridLayoutGroup>();
    // Nine tiles fit across the 740 wide panel: 9 x 72 plus 8 gaps of 10 is 728, while a tenth
    // would need 810. Six rows take 482 of the 560 height; a seventh would need 564.
    layout->Edit().cellSize = {72, 72};
    layout->Edit().spacing = {10, 10};
    layout->SetChildAlignment(platform::TextAnchor::UpperCenter);
    picker.CharSelectSection = &grid;
    // The builder runs later, whenever a tile is made, and holds the context by reference, so the
    // context must outlive the picker.
    picker.CharSelectTemplate = {"CharacterTile",
                                 [&context](SceneObject& o) { BuildSkinSelectorTile(context, o, "PickerCharacters"); }};
    SceneObject& balanceRow = bw::Place(ui, "Balance", {430, 315}, {260, 50}).Object();
    bw::Text(balanceRow, "Caption", {-60, 0}, {120, 50}, "Ink", 30);
    balance = bw::Text(balanceRow, "Amount", {60, 0}, {120, 50}, "0", 30);
    balance->Object().AddComponent<InkString>(context);
    picker.CurrencyBalanceGO = &balanceRow;
}

// A template because the wardrobe and the gifting picker use different preview classes with the
// same fields. The panel's object is returned through previewRoot, so that the caller can add its
// own buttons to it.
template <typename Preview>
Preview* PreviewPanel(platform::Runtime& runtime, ShopContext& context, SceneObject& ui, SceneObject*& previewRoot) {
    // Spans 160 to 620 across, which leaves a gap of 40 to the character grid, whose right edge is
    // at 120.
    previewRoot = &bw::Panel(ui, "Preview", {390, -40}, {460, 560}, kPage)->Object();
    auto* preview = previewRoot->AddComponent<Preview>(context);
    preview->PreviewCharacterName = bw::Text(*previewRoot, "Name", {0, 245}, {440, 50}, "", 32);
    preview->PreviewCharPlacer =
        BuildShopCharacterPlacer(runtime, context.Services().characters, *previewRoot, {0, 80}, 260);
    auto& expiration = bw::Place(*previewRoot, "Expiration", {0, 205}, {300, 30});
    // The preview gets the parent object to switch and the text inside it to fill; hiding the
    // parent hides the text too.
    preview->ExpirationLabel = &expiration.Object();
    preview->ExpirationLabelText = bw::Text(expiration.Object(), "Text", {0, 0}, {300, 30}, "", 22);
    expiration.Object().SetActive(false);
    // This text, the next one, the price button and the wardrobe's Owned label are all centred at
    // height -110, so they cover each other and only one can be shown at a time.
    preview->UnlockRequirementText = bw::Text(*previewRoot, "Unlock", {0, -110}, {440, 60}, "", 22);
    preview->UnavailableSkinText = bw::Text(*previewRoot, "Unavailable", {0, -110}, {440, 60}, "Not available", 24);
    preview->SkinList = BuildShopSkinList(context, *previewRoot, {0, -235});
    return preview;
}

// The preview's price button (buying, or the gift in the gifting picker), with the price.
void PriceButton(CharacterPreview& preview, SceneObject& previewRoot, const std::string& name) {
    // The click holds a handle, not the reference, so a press after the preview is gone does
    // nothing.
    platform::Handle<CharacterPreview> self(&preview);
    platform::Label* price = nullptr;
    preview.PurchaseButton = bw::TextButton(
        previewRoot, name, {0, -110}, {220, 60}, "",
        [self] {
            if (auto* p = self.Get()) p->ClickPrice();
        },
        &price);
    // TextButton fills price through its last argument, so it can be read only after that call.
    // The button starts with an empty text and the preview writes the price into this label.
    preview.PreviewCharacterPrice = price;
    preview.PurchaseButton.Get()->Object().AddComponent<ZoButtonInactive>();
}

}  // namespace

// Puts the loader, the purchase manager and the picker on the root and the visible parts under one
// panel, then links them through their fields. The returned pointers are plain and do not keep the
// screen alive.
WardrobeScreen BuildWardrobe(platform::Runtime& runtime, ShopContext& context, WardrobeKind kind) {
    WardrobeScreen screen;
    SceneObject& root = Root(runtime, "Wardrobe", 55);
    screen.root = &root;
    SceneObject& ui = bw::Panel(root, "WardrobeUI", {0, 0}, {1280, 720}, bw::PanelColour())->Object();
    bw::Text(ui, "Title", {-480, 315}, {300, 60}, "<b>Characters</b>", 40);
    screen.loader = root.AddComponent<CharacterShopLoader>(context);
    auto* ink = root.AddComponent<InkPurchaseManager>(context);
    // The loader and the purchase manager need each other, so both are created first and then
    // linked in both directions.
    ink->CharacterShopLoader = screen.loader;
    screen.loader->InkPurchaseManager = ink;

    SceneObject* previewRoot = nullptr;
    screen.preview = PreviewPanel<CharacterPreviewLobby>(runtime, context, ui, previewRoot);
    screen.skinList = screen.preview->SkinList.Get();
    screen.loader->CharPreview = screen.preview;
    PriceButton(*screen.preview, *previewRoot, "Buy");
    platform::Handle<CharacterPreviewLobby> preview(screen.preview);
    screen.preview->EquipButton = Button(*previewRoot, "Equip", {0, -170}, {160, 44}, "Equip", [preview] {
        if (auto* p = preview.Get()) p->ClickEquip();
    });
    screen.preview->OwnedLabel = &bw::Text(*previewRoot, "Owned", {0, -110}, {300, 40}, "Owned", 24)->Object();

    // The two kinds differ only in the picker class; the layout and the links around it are the
    // same.
    if (kind == WardrobeKind::Lobby) screen.picker = root.AddComponent<LobbyAvatarSelectionManager>(context);
    else
        screen.picker = root.AddComponent<NotificationInventoryAvatarSelectionManager>(context);
    // The picker gets the panel, not the root it sits on, so hiding the panel leaves the picker
    // and the loader active.
    screen.picker->UI = &ui;
    screen.picker->CharacterShopLoader = screen.loader;
    PickerBody(context, ui, *screen.picker, screen.balance);
    platform::Handle<InventorySelectionManager> picker(screen.picker);
    bw::TextButton(ui, "Close", {590, 315}, {80, 50}, "X", [picker] {
        if (auto* p = picker.Get()) p->Hide();
    });
    // Built under the panel, so it hides together with the wardrobe, and built last, so it lies
    // over the grid and the preview.
    screen.loader->ConfirmDialogue = BuildTransactionConfirmDialogue(context, ui);
    ui.SetActive(false);
    return screen;
}

WardrobeScreen OfferMenuWardrobe(platform::Runtime& runtime, ShopContext& context, std::function<void()>& openWardrobe,
                                 std::function<void(const std::string&)> onEquip) {
    WardrobeScreen screen = BuildWardrobe(runtime, context, WardrobeKind::Notification);
    // The cast holds because the Notification kind, asked for one line above, creates exactly this
    // class; change both together.
    auto* picker = static_cast<NotificationInventoryAvatarSelectionManager*>(screen.picker);
    // An empty function is not subscribed, since calling one throws.
    if (onEquip) picker->OnEquip.Subscribe(std::move(onEquip));
    // Replaces whatever the caller's function held. It may outlive the scene: the handle is then
    // empty and the call does nothing.
    openWardrobe = [handle = platform::Handle<InventorySelectionManager>(picker)] {
        if (auto* p = handle.Get()) p->Show();
    };
    return screen;
}

// Handles three states: an open picker is closed, a hidden one is shown again, and a missing one
// is built first. The parent matters only for building; a picker that still exists stays where it
// was built.
void BadgePickerOpener::Open(platform::SceneObject& parent) {
    if (BadgeSelector* open = picker_.Get(); open != nullptr && open->Object().ActiveSelf()) {
        open->Close();  // the button that opened it, pressed again
        return;
    }
    if (picker_.Get() == nullptr) picker_ = BuildBadgeSelector(parent, state_, services_);
    // Reads the handle again, as it may have been filled just above, and skips the showing if
    // there is still no picker.
    if (BadgeSelector* picker = picker_.Get()) {
        picker->Object().SetAsLastSibling();  // over whatever its parent got since
        picker->Object().SetActive(true);
    }
}

GiftingPickerScreen BuildGiftingPicker(platform::Runtime& runtime, ShopContext& context, IGiftConnector& connector) {
    GiftingPickerScreen screen;
    SceneObject& root = Root(runtime, "GiftingPicker", 56);
    screen.root = &root;
    SceneObject& ui = bw::Panel(root, "GiftingUI", {0, 0}, {1280, 720}, bw::PanelColour())->Object();
    bw::Text(ui, "Title", {-480, 315}, {300, 60}, "<b>Send a gift</b>", 40);
    screen.picker = root.AddComponent<LobbyGiftingAvatarSelectionManager>(context, connector);
    screen.picker->UI = &ui;
    PickerBody(context, ui, *screen.picker, screen.balance);
    SceneObject* previewRoot = nullptr;
    screen.preview = PreviewPanel<CharacterPreviewGiftingLobby>(runtime, context, ui, previewRoot);
    screen.picker->CharPreview = screen.preview;
    PriceButton(*screen.preview, *previewRoot, "Gift");
    // Uses the same connector as the picker, so both work against one gift service.
    screen.gifts = root.AddComponent<GiftManager>(context, connector);
    screen.picker->GiftManager = screen.gifts;
    platform::Handle<LobbyGiftingAvatarSelectionManager> picker(screen.picker);
    bw::TextButton(ui, "Close", {590, 315}, {80, 50}, "X", [picker] {
        if (auto* p = picker.Get()) p->Hide();
    });
    // The confirmation lies above the picker, so it stays usable once the picker hides.
    screen.confirm = BuildTransactionConfirmDialogue(context, root);
    screen.gifts->ConfirmDialogue = screen.confirm;
    // Hides the panel only; the confirmation is a child of the root and is not affected by this.
    ui.SetActive(false);
    return screen;
}

AvatarViewer_M* BuildAvatarViewer(platform::Runtime& runtime, const CharacterDictionary* characters) {
    SceneObject& root = Root(runtime, "AvatarViewer", 57);
    auto* viewer = root.AddComponent<AvatarViewer_M>();
    // IsOpen() reads this object's active flag. The viewer component sits on the root instead, so
    // it stays active while the pop-up is closed.
    SceneObject& ui = bw::Cover(root)->Object();
    ui.SetName("ViewerUI");
    viewer->UI = &ui;
    SceneObject& box = bw::Panel(ui, "Box", {0, 0}, {1040, 1280}, bw::PanelColour())->Object();
    SceneObject& visualsRoot = bw::Place(box, "Player", {0, 240}, {960, 720}).Object();
    auto* visuals = visualsRoot.AddComponent<LobbyPlayerInfo_OnlyVisuals>();
    visuals->NickLabel = bw::Text(visualsRoot, "Nick", {0, 300}, {920, 100}, "", 64);
    visuals->CharPlacer = BuildShopCharacterPlacer(runtime, characters, visualsRoot, {0, -20}, 440);
    // The crown, the muted mark and the self mark are plain texts here; the visuals get their
    // objects, to be switched on and off as a whole.
    visuals->HostCrown = &bw::Text(visualsRoot, "Host", {-380, 300}, {160, 80}, "Host", 40)->Object();
    visuals->MutedIcon = &bw::Text(visualsRoot, "Muted", {380, 300}, {160, 80}, "Muted", 40)->Object();
    visuals->SelfMark = &bw::Text(visualsRoot, "You", {0, 220}, {240, 60}, "(you)", 40)->Object();
    viewer->CharPreviewUntyped = visuals;
    platform::Handle<AvatarViewer_M> self(viewer);
    // Turns a viewer method into a click callback: forward(&AvatarViewer_M::ForwardKick) gives a
    // function that calls ForwardKick on the viewer, or does nothing once the viewer is gone. It
    // takes only methods without arguments or result.
    const auto forward = [self](void (AvatarViewer_M::*action)()) {
        return [self, action] {
            if (auto* v = self.Get()) (v->*action)();
        };
    };
    // Three columns at -340, 0 and 340, each 300 wide, leave gaps of 40 and end at 490, inside the
    // box's half width of 520.
    viewer->KickButton = Button(box, "Kick", {-340, -220}, {300, 112}, "Kick", forward(&AvatarViewer_M::ForwardKick));
    viewer->ReportButton =
        Button(box, "Report", {0, -220}, {300, 112}, "Report", forward(&AvatarViewer_M::ForwardReport));
    viewer->SendGiftButton =
        Button(box, "Gift", {340, -220}, {300, 112}, "Gift", forward(&AvatarViewer_M::ForwardGift));
    // Mute and Unmute share one place and one action, ToggleMute; they differ only in their text,
    // so just one of them may be visible at a time.
    viewer->MuteButton = Button(box, "Mute", {-340, -360}, {300, 112}, "Mute", forward(&AvatarViewer_M::ToggleMute));
    viewer->UnmuteButton =
        Button(box, "Unmute", {-340, -360}, {300, 112}, "Unmute", forward(&AvatarViewer_M::ToggleMute));
    viewer->ShowProfileButton =
        Button(box, "Profile", {0, -360}, {300, 112}, "Profile", forward(&AvatarViewer_M::ForwardProfile));
    viewer->AvatarSelectButton =
        Button(box, "Wardrobe", {340, -360}, {300, 112}, "Wardrobe", forward(&AvatarViewer_M::ForwardAvatar));
    // Goes to the viewer's own Hide, not through the host as the other buttons do.
    bw::TextButton(box, "Close", {440, 560}, {120, 100}, "X", forward(&AvatarViewer_M::Hide));
    return viewer;
}

}  // namespace scrivora
