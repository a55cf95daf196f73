// Wires the character pickers and the gift presentation into the main menu and lobby scenes, built
// with each scene so they go with it.
#include "client/PickersRoot.h"

#include "account/AccountGifting.h"
#include "app/ClientApp.h"
#include "client/BattleRoyaleLobbyRoot.h"
#include "client/LobbyFlow.h"
#include "client/MainMenuRoot.h"
#include "client/StreamingIcons.h"
#include "cosmetics/badges/BadgeSelector.h"
#include "cosmetics/display/AssetSprites.h"
#include "cosmetics/display/PlayerAvatarHead.h"
#include "core/GlobalVars.h"
#include "cosmetics/pickers/LobbySlotViewerLink.h"
#include "cosmetics/pickers/PickerScreens.h"
#include "cosmetics/pickers/MatchPlayerViewer.h"
#include "cosmetics/shop/ShopContext.h"
#include "match/MatchContext.h"
#include "menus/screens/MainMenuScreen.h"
#include "menus/widgets/MenuWidgetServices.h"
#include "lobby/screen/LobbySlotSeams.h"
#include "lobby/state/LobbyManager.h"

namespace scrivora {

namespace {

// The viewers hide names as the client's safety option says (none: shown).
std::function<bool()> HidePlayerNames(MatchContext* match) {
    // Reads the option on every call, so a viewer that is already built follows a later change of
    // the setting. Only the pointer is kept, so the match context must outlive the viewers.
    return [match] { return match != nullptr && match->Safety().HidePlayerNames.Value(); };
}

// Takes the sprite pointer by reference, not by value: at this moment it is still null, and a copy
// would stay null for good. The picture hook looks through the reference on each call, so the
// pointer itself must live as long as the services.
GiftPresenterServices PresenterServices(const PickersRootDependencies& d, AssetSprites* const& sprites) {
    GiftPresenterServices s;
    ClientApp& app = d.app;
    s.boxes = &app.Boxes();
    s.inventory = &d.inventory;
    s.loc = &app.Loc();
    s.rewards = d.rewards;
    s.inMainMenu = [&app] { return app.Scenes().IsInMainMenuScene(); };
    // The gift dialog's character picture; the sprites are made after the presenter.
    s.sprite = [&sprites](const std::string& path) -> std::shared_ptr<const platform::Sprite> {
        return sprites != nullptr ? sprites->Get(path) : nullptr;
    };
    return s;
}

}  // namespace

// Members are built in the order the header declares them, so presenter_ exists before sprites_
// and gets its pictures through spritesView_. The body mostly registers extensions that run later,
// when a menu or lobby scene is built. They capture this, which is why the destructor takes them
// back.
PickersRoot::PickersRoot(PickersRootDependencies dependencies)
    : d_(std::move(dependencies)),
      presenter_(PresenterServices(d_, spritesView_)),
      tables_(LoadSceneTables(DefaultSceneTablesFile(d_.assets))),
      sprites_(std::make_unique<AssetSprites>(d_.assets)) {
    // From here on the presenter's picture hook finds sprites.
    spritesView_ = sprites_.get();
    presenter_.Connect(d_.gifting.presenter);
    // Each main menu scene gets a new component over the same presenter_, so the state outlives
    // the scenes. The handle follows the newest component, which the destructor needs.
    d_.menu.SetSceneExtension([this] {
        presenterComponent_ =
            platform::SceneObject::Create(d_.runtime, "GiftPresenter")->AddComponent<GiftPresenter>(presenter_);
    });
    // The menu's own panels: the notification wardrobe and the badge picker.
    d_.menu.SetServicesExtension([this](MainMenuScreenServices& services) {
        // Without a shop the wardrobe hook stays as it was, while the badge picker below is still
        // offered.
        if (ShopContext* shop = d_.menu.ShopState())
            menuWardrobe_ = OfferMenuWardrobe(d_.runtime, *shop, services.openWardrobe, [this](const std::string& id) {
                                // The lobby browser's battle-royale card shows the newly equipped character.
                                if (BattleRoyaleLobbyRoot* royale = d_.lobby.RoyaleLobby()) royale->OnEquipChange(id);
                            }).picker;
        // The callback holds a share of the opener, so the opener lives as long as the menu can
        // call it.
        if (std::shared_ptr<BadgePickerOpener> opener = BadgeOpener())
            services.openBadgePicker = [opener](platform::SceneObject& page) { opener->Open(page); };
    });
    d_.lobby.SetSlotSeamsExtension([this](LobbySlotSeams& seams, std::function<LobbyManager*()> manager) {
        // Without a shop no seam is filled, the badge and player viewer ones included.
        ShopContext* shop = d_.menu.ShopState();
        if (shop == nullptr) return;
        // Built with the lobby scene, so they go with it.
        WardrobeScreen wardrobe = BuildWardrobe(d_.runtime, *shop, WardrobeKind::Lobby);
        // The cast is unchecked and relies on WardrobeKind::Lobby giving a
        // LobbyAvatarSelectionManager; building another kind above would make it undefined
        // behaviour. The lobby manager is fetched on each call, and null is passed on when there
        // is none.
        static_cast<LobbyAvatarSelectionManager*>(wardrobe.picker)->lobbySync =
            [manager = std::move(manager)]() -> LobbySyncController* {
            LobbyManager* lobby = manager();
            return lobby ? lobby->SyncController() : nullptr;
        };
        wardrobe_ = wardrobe.picker;
        giftPicker_ = BuildGiftingPicker(d_.runtime, *shop, d_.gifting.connector).picker;
        // Captures a handle, not a pointer, so a call after the picker has gone with its scene
        // does nothing. The gift seam below works the same way.
        seams.openWardrobe = [picker = wardrobe_] {
            if (auto* p = picker.Get()) p->Show();
        };
        seams.openGift = [picker = giftPicker_](const std::string& name) {
            if (auto* p = picker.Get()) p->Show(name);
        };
        if (std::shared_ptr<BadgePickerOpener> opener = BadgeOpener())
            seams.openBadgePicker = [opener](platform::SceneObject& parent) { opener->Open(parent); };
        InstallSlotBadges(seams);
        // On phones a tap on a slot opens the player viewer (the own slot: the wardrobe).
        if (GlobalVars::IsMobile()) {
            const CharacterDictionary* characters = shop->Services().characters;
            AvatarViewer_M* viewer = BuildAvatarViewer(d_.runtime, characters);
            viewer->hidePlayerNames = HidePlayerNames(d_.match);
            // Made at the first phone lobby and reused by later ones, since the viewer link gets a
            // bare pointer to it. Its loader in turn uses sprites_, which is declared earlier and
            // so destroyed later.
            if (!heads_) {
                AssetSprites* sprites = sprites_.get();
                heads_ = std::make_unique<HeadServices>();
                heads_->characters = characters;
                heads_->loadSprite = [sprites](const std::string& path) { return sprites->Get(path); };
                ConnectStreamingIcons(*heads_);
            }
            InstallLobbyPlayerViewer(seams, platform::Handle<AvatarViewer_M>(viewer), characters, heads_.get());
        }
    });
    // The match's phone player list: a tap on another player's card opens the viewer of
    // the match scene, built with the scene's lists.
    MenuWidgetServices sounds;
    sounds.audio = &d_.app.Audio();
    // The viewer itself is not built here but on the first call of MatchViewer. The sound services
    // are copied into the callback because the local ends with the constructor.
    if (d_.match != nullptr)
        InstallMatchPlayerViewer(
            *d_.match, [this] { return MatchViewer(); }, d_.characters, [sounds] { sounds.ClickSound(); });
}

AvatarViewer_M* PickersRoot::MatchViewer() {
    // The handle is empty before the first use and again after the viewer has gone with its scene.
    // In both cases a new one is built, so repeated taps in one match share a viewer.
    if (AvatarViewer_M* viewer = matchViewer_.Get()) return viewer;
    AvatarViewer_M* viewer = BuildAvatarViewer(d_.runtime, d_.characters);
    viewer->hidePlayerNames = HidePlayerNames(d_.match);
    matchViewer_ = viewer;
    return viewer;
}

// Each slot shows the badge its player chose, from the badge table; no badge: nothing.
void PickersRoot::InstallSlotBadges(LobbySlotSeams& seams) {
    // With no badge state or no tables the seam is left unset.
    BadgeSelectorState* badges = d_.badges ? d_.badges() : nullptr;
    if (badges == nullptr || !tables_) return;
    // No dialog keys are passed, as the slots only display a badge; the picker's view in
    // BadgeOpener gets them.
    const BadgeViewServices view = BadgeView(nullptr);
    seams.showBadge = [badges, view](platform::SceneObject& area, BadgeType type) {
        if (type == BadgeType::None) {
            area.SetActive(false);
            return;
        }
        // The first badge in an area adds the picture and the displayer; later calls find the
        // displayer and only change its badge, so components do not pile up.
        auto* shown = area.GetComponent<BadgeDisplayer>();
        if (shown == nullptr) {
            auto* icon = area.AddComponent<platform::Image>();
            // Keeps the picture from catching taps meant for the slot.
            icon->raycastTarget = false;
            icon->preserveAspect = true;
            shown = area.AddComponent<BadgeDisplayer>(*badges, view, BadgeDisplayer::DisplayerType::ForeignBadge);
            shown->Icon = icon;
        }
        shown->SetBadge(type);
    };
}

std::shared_ptr<BadgePickerOpener> PickersRoot::BadgeOpener() {
    // The menu and the lobby share one opener. A failed attempt stores nothing, so the next scene
    // tries again once the badge state is there.
    if (!badgeOpener_) {
        BadgeSelectorState* badges = d_.badges ? d_.badges() : nullptr;
        if (badges == nullptr || !tables_) return nullptr;
        badgeOpener_ = std::make_shared<BadgePickerOpener>(*badges, BadgeView(&d_.app.Boxes().Keys()));
    }
    return badgeOpener_;
}

BadgeViewServices PickersRoot::BadgeView(DialogKeyEvents* keys) const {
    BadgeViewServices view;
    // Points into tables_ and, below, into sprites_, both owned by this root, so a view must not
    // be used after it. Without tables the badge pointer is null; both callers that show badges
    // check for that first.
    view.badges = tables_ ? &tables_->Badges : nullptr;
    view.texts = &d_.app.Loc();
    view.sprite = [sprites = sprites_.get()](const std::string& path) { return sprites->Get(path); };
    view.keys = keys;
    return view;
}

void PickersRoot::ListWiring(WiringGaps& gaps) const {
    const GiftPresenterServices& presenter = presenter_.WiringServices();
    // A throwaway view is enough here, since BadgeView sets the sprite hook the same way for every
    // caller.
    gaps.Check(presenter.rewards, presenter.inMainMenu, presenter.sprite, BadgeView(nullptr).sprite);
}

PickersRoot::~PickersRoot() {
    // The menu and the lobby flow outlive this root, so a scene built afterwards would otherwise
    // call into a destroyed object.
    d_.menu.SetSceneExtension({});
    d_.menu.SetServicesExtension({});
    d_.lobby.SetSlotSeamsExtension({});
    // Mirrors the condition in the constructor: the viewer was installed only when there is a
    // match.
    if (d_.match != nullptr) RemoveMatchPlayerViewer(*d_.match);
    // A presenter in the current menu scene was made over presenter_, which is about to go, so its
    // object is destroyed at once and not left for the scene to end.
    if (GiftPresenter* presenter = presenterComponent_.Get())
        platform::SceneObject::DestroyImmediate(&presenter->Object());
}

}  // namespace scrivora
