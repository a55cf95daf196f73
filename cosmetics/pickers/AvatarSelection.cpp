// The character pickers: tiles for every base character, owned ones marked, the last used id
// remembered.
#include "cosmetics/pickers/AvatarSelection.h"

#include "app/dialogs/BoxManager.h"
#include "core/log/LogHelper.h"
#include "catalogue/CharacterDictionary.h"
#include "cosmetics/shop/ShopContext.h"
#include "lobby/sync/LobbySyncController.h"
#include "platform/runtime/KeyValueStore.h"
#include "platform/runtime/StepAwaitables.h"
#include "platform/ui/Button.h"
#include "ui/buttons/ZoButtonInactive.h"

namespace scrivora {

namespace {

// Builds the tiles in a timed step and fetches the inventory separately when the picker opens;
// whichever finishes last brings the tiles up to date. Show opens a wait box and requests the
// data, a failure repeats the request after a pause, and success reveals the UI and runs
// UpdateTiles, which marks the tiles and moves the preview. Equipping comes from the shop loader's
// handler into EquipCharacter, which stores the id before the subclass passes it on. Once
// cancelWaiting is set, late replies and retries end without showing anything.
void SetShown(const platform::Handle<platform::SceneObject>& object, bool shown) {
    if (auto* o = object.Get()) o->SetActive(shown);
}

const CharacterCatalogue& CatalogueOf(const ShopContext& context) { return context.Services().characters->Catalogue(); }

}  // namespace

// --- base

std::string AvatarSelectionManager::LastUsedCharacterId(const platform::KeyValueStore& preferences) {
    // With nothing stored the default id is returned, so callers get an id to look up even on a
    // first start.
    return preferences.GetString(kLastUsedCharacterKey).value_or(kDefaultCharacterId);
}

void AvatarSelectionManager::SetLastUsedCharacterId(platform::KeyValueStore& preferences, const std::string& id) {
    preferences.SetString(kLastUsedCharacterKey, id);
}

void AvatarSelectionManager::ResetPersistedChar(platform::KeyValueStore& preferences) {
    SetLastUsedCharacterId(preferences, kDefaultCharacterId);
}

void AvatarSelectionManager::Hide() {
    context_.Back();
    SetShown(UI, false);
}

// Removes earlier tiles first, so a second run does not double them, then adds one tile per frame
// to spread the cost of building. If the section disappears on the way, the step ends early and
// tilesSpawned_ is not set.
platform::TimedStep AvatarSelectionManager::SpawnCharsAsync() {
    if (auto* section = CharSelectSection.Get())
        for (platform::SceneObject* child : section->Children()) platform::SceneObject::DestroyImmediate(child);
    SpawnedSelectors.clear();
    const auto& ready = context_.Services().dataInitDone;
    // A hook that is not set counts as ready, so the wait ends instead of lasting forever.
    co_await platform::WaitUntil([&ready] { return !ready || ready(); });
    // Looked up again because the section may have been destroyed during the wait; the loop
    // repeats the check after each frame for the same reason.
    platform::SceneObject* section = CharSelectSection.Get();
    if (section == nullptr) co_return;
    // The tiles keep this handle in their callback, so a click after the picker has gone does
    // nothing.
    platform::Handle<AvatarSelectionManager> self(this);
    for (const CharacterObject* base : CatalogueOf(context_).BaseCharacterObjectsList()) {
        if (CharSelectSection.Get() == nullptr) co_return;
        platform::SceneObject* tile = platform::SceneObject::Instantiate(CharSelectTemplate, section);
        SkinSelector* selector = tile ? tile->GetComponentInChildren<SkinSelector>(true) : nullptr;
        if (selector != nullptr) {
            selector->UseCase = CharacterObject::Type::Character;
            selector->InitWithChar(
                base,
                [self](const CharacterObject* entry) {
                    if (auto* picker = self.Get()) picker->OnCharChange(entry);
                },
                true, IsGiftingContext());
            SpawnedSelectors.emplace_back(selector);
        }
        co_await platform::WaitFrames(1);
    }
    tilesSpawned_ = true;
}

// --- wardrobe

void InventorySelectionManager::OnEnabled() { SetShown(UI, false); }

// The two subscriptions capture a plain this and must end with the picker. The wait box is closed
// here because a reply arriving later finds no picker and would leave it open.
void InventorySelectionManager::OnDestroyed() {
    purchased_ = {};
    displayed_ = {};
    if (cancelWaitBox) cancelWaitBox();
    cancelWaitBox = {};
}

platform::TimedStep InventorySelectionManager::StartUp() {
    platform::Handle<InventorySelectionManager> self(this);
    // Set before the waits below, so an equip during the start-up frames already has a handler.
    if (auto* loader = CharacterShopLoader.Get())
        loader->EquipHandler = [self](const std::string& id) {
            if (auto* picker = self.Get()) picker->EquipCharacter(id);
        };
    co_await platform::WaitFrames(kStartFrames);
    co_await SpawnCharsAsync();
    auto* loader = CharacterShopLoader.Get();
    if (loader == nullptr) co_return;
    // Opened before the tiles existed: they take the data that arrived meanwhile.
    if (Shown() && loader->InventoryData) UpdateTiles(*loader->InventoryData);
    purchased_ = loader->OnPurchaseComplete.SubscribeScoped([this](const CharacterObject* c) { OnPurchase(c); });
    displayed_ = loader->OnDisplayedCharChanged.SubscribeScoped([this](const CharacterObject* c) {
        // The balance matters only for a character that can still be bought, so it is hidden for
        // owned ones; a null character leaves it as it was.
        if (c != nullptr) SetShown(CurrencyBalanceGO, !context_.Services().inventory->IsCharOwned(c));
    });
}

// Starts a fresh attempt: an earlier cancel is forgotten and a wait box still open is closed
// before its closer is overwritten. The new closer is stored before the request, so even an
// immediate reply can close the box.
void InventorySelectionManager::Show() {
    cancelWaiting = false;
    if (cancelWaitBox) cancelWaitBox();
    cancelWaitBox = {};
    if (BoxManager* boxes = context_.Services().boxes) {
        platform::Handle<InventorySelectionManager> self(this);
        cancelWaitBox = boxes->ShowWaitBox([self] {
            if (auto* picker = self.Get()) {
                picker->cancelWaiting = true;
                // Stops a pause before a retry; the flag covers a request already under way, which
                // cannot be called back.
                picker->retry_.Stop();
            }
        });
    }
    RequestInventory();
}

void InventorySelectionManager::RequestInventory() {
    platform::Handle<InventorySelectionManager> self(this);
    context_.Services().inventory->GetInventoryData(
        [self](const ZoInventory::InventoryData& data) {
            auto* picker = self.Get();
            if (picker == nullptr) return;
            // Closes the box before looking at the flag, so that it goes even when the player has
            // cancelled.
            if (picker->cancelWaitBox) picker->cancelWaitBox();
            picker->cancelWaitBox = {};
            if (picker->cancelWaiting) return;
            SetShown(picker->UI, true);
            if (auto* loader = picker->CharacterShopLoader.Get()) loader->SetLastInventoryData(data);
            picker->UpdateTiles(data);
        },
        [self] {
            auto* picker = self.Get();
            if (picker == nullptr || picker->cancelWaiting) return;
            LogHelper::Warn("Failed to fetch inventory data when trying to show character selection ... retrying in 2");
            // The wait box stays open through the retries, so the player can cancel between any
            // two of them.
            picker->retry_ = picker->StartStep(picker->RetryShow());
        },
        ZoInventory::AcceptedDataAge::AnyAge);
}

platform::TimedStep InventorySelectionManager::RetryShow() {
    co_await platform::WaitRealSeconds(kRetrySeconds);
    if (!cancelWaiting) RequestInventory();
}

// Picks the character to show in order: the one just bought, the last used one, then a random
// owned one. With none of these only the ink and the ownership marks are updated, and the preview
// stays as it is.
void InventorySelectionManager::UpdateTiles(const ZoInventory::InventoryData& data) {
    const CharacterCatalogue& catalogue = CatalogueOf(context_);
    const CharacterObject* shown = RecentlyBoughtChar;
    if (shown == nullptr) shown = catalogue.Find(LastUsedCharacterId(context_.Preferences()));
    // The index is drawn from the list size, so with three owned characters it must be 0, 1 or 2;
    // the check for an empty list keeps the access valid.
    if (shown == nullptr && !data.OwnedCharacters.empty())
        shown = data.OwnedCharacters[static_cast<std::size_t>(
            context_.RandomIndex(static_cast<std::int32_t>(data.OwnedCharacters.size())))];
    if (shown == nullptr) LogHelper::Warn("User has no owned characters o_o");
    context_.Ink().UpdateInk(data.Ink);
    ZoInventory& inventory = *context_.Services().inventory;
    for (const auto& handle : SpawnedSelectors)
        if (SkinSelector* tile = handle.Get(); tile && tile->CharacterData)
            tile->SetOwned(inventory.IsCharOwned(tile->CharacterData));
    if (shown != nullptr) {
        // The shown character may be a skin, while tiles exist for base characters only. The tile
        // is therefore matched by base id, and the preview below still gets the skin itself.
        const std::string baseId = shown->GetBaseId(catalogue);
        for (const auto& handle : SpawnedSelectors)
            if (SkinSelector* tile = handle.Get();
                tile && tile->CharacterData && tile->CharacterData->PlayfabCatalogID == baseId) {
                tile->SetVisualsSelected();
                break;
            }
        if (auto* loader = CharacterShopLoader.Get()) loader->SwitchCharacterTo(shown);
    }
    // Counts for one update only; otherwise the next opening would return to the purchase instead
    // of the last used character.
    RecentlyBoughtChar = nullptr;
}

// Remembers the purchase before asking for data, so UpdateTiles selects it. If the request fails,
// Show starts over with wait box and retries, and the purchase is still remembered.
void InventorySelectionManager::OnPurchase(const CharacterObject* character) {
    RecentlyBoughtChar = character;
    platform::Handle<InventorySelectionManager> self(this);
    context_.Services().inventory->GetInventoryData(
        [self](const ZoInventory::InventoryData& data) {
            if (auto* picker = self.Get()) picker->UpdateTiles(data);
        },
        [self] {
            LogHelper::Error("No recent inventory data available anymore. Reloading fully ...");
            if (auto* picker = self.Get()) picker->Show();
        },
        ZoInventory::AcceptedDataAge::AnyAge);
}

void InventorySelectionManager::EquipCharacter(const std::string& id) {
    Hide();
    platform::KeyValueStore& preferences = context_.Preferences();
    // The picker closes even when nothing changes. With nothing stored, equipping the default id
    // also ends here, because the last used id already reads as the default.
    if (id.empty() || id == LastUsedCharacterId(preferences)) return;
    // Stored before the hook runs, so whatever reacts to the equip reads the new id.
    SetLastUsedCharacterId(preferences, id);
    OnEquipCharacter(id);
}

void InventorySelectionManager::OnCharChange(const CharacterObject* character) {
    if (auto* loader = CharacterShopLoader.Get()) loader->SwitchCharacterTo(character);
}

// --- lobby and notification wardrobes

void LobbyAvatarSelectionManager::OnCreated() {
    if (auto* ui = UI.Get()) ui->SetActive(false);
}

void LobbyAvatarSelectionManager::OnEquipCharacter(const std::string& id) {
    LobbySyncController* sync = lobbySync ? lobbySync() : nullptr;
    // Without a lobby controller the choice is still kept, since EquipCharacter has already stored
    // it.
    if (sync == nullptr) return;
    sync->LocalOnlyStateAvatarId(id);
    sync->NotifyHostOnAvatarChange(id);
}

// --- lobby preview

void CharacterPreviewLobby::ConfigureButtonsForOwned() {
    // The base class sets up the common buttons first; the lines after it then have the last word
    // on the equip button.
    CharacterPreview::ConfigureButtonsForOwned();
    // Compares the exact id and not the base id, so another skin of the equipped character can
    // still be equipped.
    const bool equipped = CurrentChar && AvatarSelectionManager::LastUsedCharacterId(context_.Preferences()) ==
                                             CurrentChar->PlayfabCatalogID;
    if (auto* button = EquipButton.Get()) {
        button->Object().SetActive(!equipped);
        ZoButtonHelper::SetZoInteractable(*button, !equipped);
    }
    SetShown(OwnedLabel, true);
}

void CharacterPreviewLobby::ConfigureButtonsForUnlockableByQuest(bool alreadyUnlocked) {
    CharacterPreview::ConfigureButtonsForUnlockableByQuest(alreadyUnlocked);
    if (auto* button = EquipButton.Get()) button->Object().SetActive(alreadyUnlocked);
    SetShown(OwnedLabel, false);
}

void CharacterPreviewLobby::ConfigureButtonsForPurchasable(bool purchasePossible) {
    CharacterPreview::ConfigureButtonsForPurchasable(purchasePossible);
    if (auto* button = EquipButton.Get()) button->Object().SetActive(false);
    SetShown(OwnedLabel, false);
}

}  // namespace scrivora
