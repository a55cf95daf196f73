#pragma once
// The characters' pickers and gift presentation of one client: the gift queue fed by the
// account layer's gifts (its presenter in every main menu scene), and in every lobby
// scene the wardrobe and the gifting picker behind the slots' wardrobe and gift buttons.
// Main thread of the client only; destroyed before the menu, the lobby flow and gifting.
#include <filesystem>
#include <functional>
#include <memory>

#include "cosmetics/badges/BadgeSelector.h"
#include "cosmetics/gifts/GiftPresenter.h"
#include "cosmetics/gifts/LobbyGiftingPicker.h"
#include "cosmetics/pickers/AvatarSelection.h"
#include "cosmetics/pickers/PickerScreens.h"
#include "core/RequiredHook.h"
#include "platform/runtime/Handle.h"

namespace scrivora {

class AccountGifting;
struct LobbySlotSeams;
class AssetSprites;
class CharacterDictionary;
struct HeadServices;
class ClientApp;
class LobbyFlow;
class MainMenuRoot;
class MatchContext;
class RewardHandler;
class ZoInventory;

namespace platform {
class Runtime;
}

struct PickersRootDependencies {
    platform::Runtime& runtime;
    ClientApp& app;
    AccountGifting& gifting;
    ZoInventory& inventory;
    MainMenuRoot& menu;
    LobbyFlow& lobby;
    // The client's reward boxes; none: none yet.
    std::function<RewardHandler*()> rewards;
    // The badge cache of the client (the own card's badge picker); none: no picker.
    std::function<BadgeSelectorState*()> badges;
    std::filesystem::path assets;  // the badge table and pictures
    // The catalogue (the match's player viewer shows characters from it); none: none shown.
    const CharacterDictionary* characters = nullptr;
    // The client's match framework state (the safety option that hides player names).
    MatchContext* match = nullptr;
};

class PickersRoot {
public:
    explicit PickersRoot(PickersRootDependencies dependencies);
    ~PickersRoot();
    PickersRoot(const PickersRoot&) = delete;
    PickersRoot& operator=(const PickersRoot&) = delete;

    GiftPresenterState& Presenter() { return presenter_; }

    // The required seams of the gift presenter and the badge views, for the census.
    void ListWiring(WiringGaps& gaps) const;

private:
    BadgeViewServices BadgeView(DialogKeyEvents* keys) const;

    PickersRootDependencies d_;
    // The presenter's pictures come from `sprites_`, made after it.
    AssetSprites* spritesView_ = nullptr;
    GiftPresenterState presenter_;
    platform::Handle<GiftPresenter> presenterComponent_;
    platform::Handle<InventorySelectionManager> wardrobe_;
    platform::Handle<LobbyGiftingAvatarSelectionManager> giftPicker_;
    std::shared_ptr<const SceneLookupTables> tables_;
    std::unique_ptr<AssetSprites> sprites_;
    std::shared_ptr<BadgePickerOpener> BadgeOpener();
    void InstallSlotBadges(LobbySlotSeams& seams);
    // The lobby's and the menu's badge pickers (each built with its scene).
    std::shared_ptr<BadgePickerOpener> badgeOpener_;
    platform::Handle<InventorySelectionManager> menuWardrobe_;
    // The match scene's phone player viewer, built with its player lists.
    AvatarViewer_M* MatchViewer();
    platform::Handle<AvatarViewer_M> matchViewer_;
    // The phone lobby slots' heads.
    std::unique_ptr<HeadServices> heads_;
};

}  // namespace scrivora
