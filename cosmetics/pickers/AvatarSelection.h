#pragma once
// The character pickers. Each lists every base character as a selector tile, marks the
// ones owned and shows the chosen one in a shop preview with its skins. The wardrobe
// (InventorySelectionManager) equips a character by storing its id as the last used
// character ("LAST_USED_AVATAR_ID"), which every other screen reads to show the local
// player; in the lobby equipping also tells the host, in a notification panel it raises
// an event. The gifting picker of the lobby derives from the same base.
// Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "core/RequiredHook.h"
#include "account/ZoInventory.h"
#include "cosmetics/shop/CharacterShopLoader.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/ObjectTemplate.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepHandle.h"
#include "platform/runtime/TimedStep.h"

namespace scrivora {

class LobbySyncController;
class ShopContext;

namespace platform {
class Button;
class KeyValueStore;
}  // namespace platform

class AvatarSelectionManager : public platform::Component {
public:
    static constexpr const char* kLastUsedCharacterKey = "LAST_USED_AVATAR_ID";
    static constexpr const char* kDefaultCharacterId = "83ba4754-a783-4489-a5bf-a614cfd610be";

    explicit AvatarSelectionManager(ShopContext& context) : context_(context) {}

    platform::Handle<platform::SceneObject> UI;
    platform::Handle<platform::SceneObject> CharSelectSection;
    platform::ObjectTemplate CharSelectTemplate;  // builds a SkinSelector on its object
    platform::Handle<platform::SceneObject> CurrencyBalanceGO;
    std::vector<platform::Handle<SkinSelector>> SpawnedSelectors;

    // The persisted id of the equipped character, and its reset to the default.
    static std::string LastUsedCharacterId(const platform::KeyValueStore& preferences);
    static void SetLastUsedCharacterId(platform::KeyValueStore& preferences, const std::string& id);
    static void ResetPersistedChar(platform::KeyValueStore& preferences);

    virtual bool IsGiftingContext() const = 0;
    virtual void OnCharChange(const CharacterObject* character) = 0;

    void Hide();
    bool TilesSpawned() const { return tilesSpawned_; }
    bool Shown() const { return UI.Get() && UI.Get()->ActiveSelf(); }

protected:
    platform::TimedStep SpawnCharsAsync();
    ShopContext& context_;
    bool tilesSpawned_ = false;
};

class InventorySelectionManager : public AvatarSelectionManager {
public:
    static constexpr int kStartFrames = 24;
    static constexpr double kRetrySeconds = 2.0;

    using AvatarSelectionManager::AvatarSelectionManager;

    platform::Handle<scrivora::CharacterShopLoader> CharacterShopLoader;
    const CharacterObject* RecentlyBoughtChar = nullptr;
    // Optional: the open wait box's closer; none while none is open.
    OptionalHook<void()> cancelWaitBox;
    bool cancelWaiting = false;

    void Show();
    void EquipCharacter(const std::string& id);
    void OnCharChange(const CharacterObject* character) override;

protected:
    virtual void OnEquipCharacter(const std::string& id) = 0;
    void OnStarted() override { StartStep(StartUp()); }
    void OnEnabled() override;
    void OnDestroyed() override;

private:
    platform::TimedStep StartUp();
    platform::TimedStep RetryShow();
    void RequestInventory();
    void UpdateTiles(const ZoInventory::InventoryData& data);
    void OnPurchase(const CharacterObject* character);

    platform::Event<const CharacterObject*>::Scoped purchased_, displayed_;
    platform::StepHandle retry_;
};

// The lobby's wardrobe: equipping also sets the local avatar of the lobby's controller and
// tells the host.
class LobbyAvatarSelectionManager final : public InventorySelectionManager {
public:
    using InventorySelectionManager::InventorySelectionManager;

    // The controller of the lobby scene's manager, else null.
    RequiredHook<LobbySyncController*()> lobbySync{"LobbyAvatarSelectionManager", "lobbySync"};

    bool IsGiftingContext() const override { return false; }

protected:
    void OnCreated() override;
    void OnEquipCharacter(const std::string& id) override;
};

// A notification panel's wardrobe: equipping raises OnEquip.
class NotificationInventoryAvatarSelectionManager final : public InventorySelectionManager {
public:
    using InventorySelectionManager::InventorySelectionManager;

    platform::Event<const std::string&> OnEquip;

    bool IsGiftingContext() const override { return false; }

protected:
    void OnEquipCharacter(const std::string& id) override { OnEquip.Invoke(id); }
};

// The lobby wardrobe's preview: an equip button for owned characters other than the one
// equipped, and an owned label.
class CharacterPreviewLobby final : public CharacterPreview {
public:
    using CharacterPreview::CharacterPreview;

    platform::Handle<platform::Button> EquipButton;
    platform::Handle<platform::SceneObject> OwnedLabel;

    void ConfigureButtonsForOwned() override;
    void ConfigureButtonsForUnlockableByQuest(bool alreadyUnlocked) override;
    void ConfigureButtonsForPurchasable(bool purchasePossible) override;
};

}  // namespace scrivora
