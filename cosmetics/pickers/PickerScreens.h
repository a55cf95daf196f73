#pragma once
// The pickers' screens built in code: the wardrobe (lobby or notification kind), the lobby's
// gifting picker with its gift confirmation, and the phone player viewer. Each is a root of
// its own with a canvas, built hidden; the picker shows it.
#include <functional>
#include <memory>
#include <string>

#include "cosmetics/badges/BadgeSelector.h"
#include "cosmetics/gifts/GiftManager.h"
#include "cosmetics/gifts/LobbyGiftingPicker.h"
#include "cosmetics/pickers/AvatarSelection.h"
#include "cosmetics/pickers/AvatarViewer.h"

namespace scrivora {

class IGiftConnector;
class InkPurchaseManager;
class CharacterDictionary;

namespace platform {
class Label;
class Runtime;
}  // namespace platform

struct WardrobeScreen {
    platform::SceneObject* root = nullptr;
    InventorySelectionManager* picker = nullptr;
    CharacterShopLoader* loader = nullptr;
    CharacterPreviewLobby* preview = nullptr;
    SkinList* skinList = nullptr;
    platform::Label* balance = nullptr;
};
enum class WardrobeKind { Lobby, Notification };

WardrobeScreen BuildWardrobe(platform::Runtime& runtime, ShopContext& context, WardrobeKind kind);

struct GiftingPickerScreen {
    platform::SceneObject* root = nullptr;
    LobbyGiftingAvatarSelectionManager* picker = nullptr;
    CharacterPreviewGiftingLobby* preview = nullptr;
    GiftManager* gifts = nullptr;
    TransactionConfirmDialogue* confirm = nullptr;
    platform::Label* balance = nullptr;
};

GiftingPickerScreen BuildGiftingPicker(platform::Runtime& runtime, ShopContext& context, IGiftConnector& connector);

// The main menu's wardrobe: a notification wardrobe built in the scene being built, which
// the menu's wardrobe button shows; `onEquip` (may be empty) follows its equips.
WardrobeScreen OfferMenuWardrobe(platform::Runtime& runtime, ShopContext& context, std::function<void()>& openWardrobe,
                                 std::function<void(const std::string&)> onEquip);

// Shows the badge picker over the parent it is given, building it there on first use and
// again once that one is gone (with its scene); while it is open, Open closes it (the
// button that opened it toggles it). `state` and the services outlive it.
class BadgePickerOpener {
public:
    BadgePickerOpener(BadgeSelectorState& state, BadgeViewServices services)
        : state_(state), services_(std::move(services)) {}
    void Open(platform::SceneObject& parent);
    BadgeSelector* Picker() const { return picker_.Get(); }

private:
    BadgeSelectorState& state_;
    BadgeViewServices services_;
    platform::Handle<BadgeSelector> picker_;
};

// The viewer; `characters` (or none: no character shown) outlives it.
AvatarViewer_M* BuildAvatarViewer(platform::Runtime& runtime, const CharacterDictionary* characters);

}  // namespace scrivora
