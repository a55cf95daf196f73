#pragma once
// The shop's screen built in code: a canvas of its own with the interface (tabs for the
// characters, sales, skins and ink pages, the preview with its skin list, the balance, the
// summary bubble), the purchase confirmation and the status dialog. The shop object is a
// root kept across scene loads (the shop destroys itself outside the menu and the lobby).
// On phones the preview stands on the left with a name frame, a big gift button and a
// stage curtain behind which a page tile's entry is put on display.
#include <array>
#include <string>
#include <vector>

#include "core/RequiredHook.h"
#include "cosmetics/shop/CharacterShopLoader.h"
#include "cosmetics/shop/InkPurchase.h"
#include "cosmetics/shop/Shop.h"
#include "cosmetics/shop/ShopNotificationBubble.h"
#include "cosmetics/shop/ShopPages.h"

namespace scrivora {

class BinaryFilterControl;
class CharacterDictionary;
class CharacterPlacer;
class IGiftConnector;
class ShopGiftManager;
class ClipNavButton;
class FilterMultiSelectToggleManager;
class ToggleFilterControl;
struct UiKitContext;

namespace platform {
class Runtime;
}

struct ShopScreenSettings {
    // The sales page's entries by catalogue id, in order.
    std::vector<std::string> salesPageIds;
    // Optional: whether a creator to support is set, and its logo (PurchaseStatus); the
    // creator program exists only where its partner and key are configured.
    OptionalHook<bool()> hasSetCreator;
    OptionalHook<void(platform::Component& owner,
                      std::function<void(std::shared_ptr<const platform::Sprite>)> onRetrieved)>
        getCreatorLogo;
    // The tabs' sounds and analytics; it outlives the shop.
    const UiKitContext* kit = nullptr;
    // Gifting by nickname from the preview's gift button; none: the button does nothing.
    IGiftConnector* gifts = nullptr;
};

struct ShopScreen {
    Shop* shop = nullptr;
    platform::SceneObject* ui = nullptr;
    CharacterShopLoader* loader = nullptr;
    CharacterPreview* preview = nullptr;
    SkinList* skinList = nullptr;
    InkPurchaseManager* ink = nullptr;
    platform::Label* balance = nullptr;
    TransactionConfirmDialogue* confirm = nullptr;
    PurchaseStatus* status = nullptr;
    ShopCharSelectSpawner* characters = nullptr;
    ShopSkinSelectSpawner* sales = nullptr;
    ShopSkinSelectSpawner* overview = nullptr;
    SkinFilterManager* filters = nullptr;
    BinaryFilterControl* showOwned = nullptr;
    BinaryFilterControl* showUnavailable = nullptr;
    ToggleFilterControl* characterFilter = nullptr;
    ToggleFilterControl* rarityFilter = nullptr;
    ClickRandomButtonOnEnable* characterClick = nullptr;
    ClickRandomButtonOnEnable* overviewClick = nullptr;
    ShopNotificationBubble* summaryBubble = nullptr;
    ShopGiftManager* gifts = nullptr;
    // Phones: the preview's stage curtain and the swap behind it (none on the desktop).
    CurtainMover_M* curtain = nullptr;
    MoveCurtainThenSetActive_M* curtainSwap = nullptr;
    // Characters, sales, skins, ink.
    std::array<ClipNavButton*, 4> tabs{};
    std::array<platform::SceneObject*, 4> pages{};
};

// Pieces the shop shares with the pickers: a skin-list or picker tile (a SkinSelector with
// its button; `group` is its selection group), a preview's character, a skin list and the
// purchase confirmation (hidden).
void BuildSkinSelectorTile(ShopContext& context, platform::SceneObject& entry, const char* group);
CharacterPlacer* BuildShopCharacterPlacer(platform::Runtime& runtime, const CharacterDictionary* characters,
                                          platform::SceneObject& parent, platform::Vector2 centre, float size);
SkinList* BuildShopSkinList(ShopContext& context, platform::SceneObject& parent, platform::Vector2 centre);
TransactionConfirmDialogue* BuildTransactionConfirmDialogue(ShopContext& context, platform::SceneObject& parent);

// Builds the shop in the current scene; `context` outlives it.
ShopScreen BuildShop(platform::Runtime& runtime, ShopContext& context, ShopScreenSettings settings);

// The shop's entry button elsewhere (the main menu's): its click shows the shop of
// `context` when there is one, and a summary bubble of the new entries sits at the
// button's corner, following every re-check. The bubble is gone (an empty handle) when no
// new entry is for sale. `context` outlives the button.
std::function<void()> ShopOpener(ShopContext& context);
platform::Handle<ShopNotificationBubble> AttachShopEntryBubble(ShopContext& context, platform::SceneObject& button);

}  // namespace scrivora
