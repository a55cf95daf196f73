// The lobby's gifting picker: asks what the recipient owns and marks the tiles by it.
#include "cosmetics/gifts/LobbyGiftingPicker.h"

#include <algorithm>

#include "account/ZoGiftConnector.h"
#include "app/dialogs/BoxManager.h"
#include "catalogue/CharacterDictionary.h"
#include "cosmetics/gifts/GiftManager.h"
#include "cosmetics/shop/ShopContext.h"
#include "platform/runtime/StepAwaitables.h"
#include "platform/ui/Button.h"
#include "ui/buttons/ZoButtonInactive.h"

namespace scrivora {

namespace {

void SetShown(const platform::Handle<platform::SceneObject>& object, bool shown) {
    if (auto* o = object.Get()) o->SetActive(shown);
}

}  // namespace

// Visibility and usability are separate: a skin whose base character the recipient lacks keeps a
// visible but disabled button.
void CharacterPreviewGiftingLobby::SetGiftAvailable(bool isActive, bool isEnabled) {
    if (auto* button = PurchaseButton.Get()) {
        button->Object().SetActive(isActive);
        ZoButtonHelper::SetZoInteractable(*button, isEnabled);
    }
}

void LobbyGiftingAvatarSelectionManager::OnCreated() { SetShown(UI, false); }

// The pending replies do nothing once the picker is gone, so an open wait box has to be closed
// here.
void LobbyGiftingAvatarSelectionManager::OnDestroyed() { CloseWait(); }

// Tiles are spawned some frames after the start, so Show can finish before they exist. In that
// case the marking is repeated once they are there.
platform::TimedStep LobbyGiftingAvatarSelectionManager::StartUp() {
    co_await platform::WaitFrames(kStartFrames);
    co_await SpawnCharsAsync();
    // Opened before the tiles existed: they take the recipient's ownership now.
    if (Shown() && !targetNick.empty()) ShowRecipientInventory(_recipientOwnedCharIds);
}

// Can be called repeatedly: after the first call there is no closer left to run.
void LobbyGiftingAvatarSelectionManager::CloseWait() {
    if (auto close = std::move(cancelWaitPrompt)) close();
    cancelWaitPrompt = {};
}

// The texts come from the gift manager, so without it, or without a box manager, nothing is shown.
void LobbyGiftingAvatarSelectionManager::Info(GiftRecipientStatus status) {
    BoxManager* boxes = context_.Services().boxes;
    if (boxes == nullptr) return;
    if (auto* manager = GiftManager.Get()) boxes->ShowInfoBox(manager->ErrText(status));
}

// Two requests run in a row under one wait box: the recipient's owned ids, then the player's own
// inventory for the ink balance. The picker becomes visible only when both succeed; a failure
// closes the wait box and shows an error.
void LobbyGiftingAvatarSelectionManager::Show(const std::string& nick) {
    targetNick = nick;
    // Closes the box of an earlier call before its closer is overwritten, as nothing could close
    // it afterwards.
    CloseWait();
    if (BoxManager* boxes = context_.Services().boxes) cancelWaitPrompt = boxes->ShowWaitBox();
    platform::Handle<LobbyGiftingAvatarSelectionManager> self(this);
    connector_.FetchOwnedInventory(nick, [self](GiftRecipientStatus status, const std::vector<std::string>& ids) {
        auto* picker = self.Get();
        if (picker == nullptr) return;
        if (status != GiftRecipientStatus::Ok) {
            picker->CloseWait();
            picker->Info(status);
            return;
        }
        // The ids are copied into the callback because the reference ends with the outer reply.
        // The inventory service is used without a null check, so the picker requires it.
        picker->context_.Services().inventory->GetInventoryData(
            [self, ids](const ZoInventory::InventoryData&) {
                if (auto* p = self.Get()) p->ShowRecipientInventory(ids);
            },
            [self] {
                if (auto* p = self.Get()) {
                    p->CloseWait();
                    p->Info(GiftRecipientStatus::UnknownError);
                }
            },
            ZoInventory::AcceptedDataAge::RecentlyCached);
    });
}

bool LobbyGiftingAvatarSelectionManager::RecipientOwns(const CharacterObject* entry) const {
    return entry != nullptr && std::find(_recipientOwnedCharIds.begin(), _recipientOwnedCharIds.end(),
                                         entry->PlayfabCatalogID) != _recipientOwnedCharIds.end();
}

// Marks the tiles by what the recipient owns, not the player, then selects one. Without tiles it
// still shows the picker and stores the ids, which StartUp uses later.
void LobbyGiftingAvatarSelectionManager::ShowRecipientInventory(const std::vector<std::string>& ids) {
    CloseWait();
    SetShown(UI, true);
    if (const auto* data = context_.Services().inventory->FinalizedCachedData()) context_.Ink().UpdateInk(data->Ink);
    // Stored before the loop because RecipientOwns reads the member, not the parameter.
    _recipientOwnedCharIds = ids;
    std::vector<SkinSelector*> tiles;
    for (const auto& handle : SpawnedSelectors)
        if (SkinSelector* tile = handle.Get(); tile && tile->CharacterData) {
            tile->DisableEquipFlag();
            tile->SetOwned(RecipientOwns(tile->CharacterData));
            tiles.push_back(tile);
        }
    if (tiles.empty()) return;
    // Prefers the first tile the recipient lacks: with A owned and B and C not, B is picked. If
    // all three are owned, a random index from 0 to 2 decides; the empty case has already
    // returned, so the count passed on is at least 1.
    auto unowned = std::find_if(tiles.begin(), tiles.end(), [](SkinSelector* t) { return t->IsOwned == false; });
    SkinSelector* pick =
        unowned != tiles.end()
            ? *unowned
            : tiles[static_cast<std::size_t>(context_.RandomIndex(static_cast<std::int32_t>(tiles.size())))];
    pick->Select();
}

// Fills the preview and decides on button and balance. The preview gets this same method as its
// change callback, so a choice made there passes through the same rules.
void LobbyGiftingAvatarSelectionManager::OnCharChange(const CharacterObject* character) {
    CharacterPreviewGiftingLobby* preview = CharPreview.Get();
    if (preview == nullptr || character == nullptr) return;
    platform::Handle<LobbyGiftingAvatarSelectionManager> self(this);
    preview->Set(
        character,
        [self] {
            if (auto* p = self.Get()) p->ClickGift();
        },
        {},
        [self](const CharacterObject* entry) {
            if (auto* p = self.Get()) p->OnCharChange(entry);
        },
        _recipientOwnedCharIds);
    preview->DisableEquipFlagsOnSkinList();
    const CharacterCatalogue& catalogue = context_.Services().characters->Catalogue();
    // All three stay false for a character that is owned, not for sale, or neither a base
    // character nor a known skin, which hides both button and balance.
    bool active = false, enabled = false, ink = false;
    if (RecipientOwns(character)) {
        preview->HideExpirationLabel();
    } else if (character->IsAvailableForPurchase(context_.LocalTicks())) {
        if (catalogue.BaseCharactersById().Contains(character->PlayfabCatalogID)) {
            active = enabled = ink = true;
        } else if (const auto base = catalogue.SkinToBaseChar().find(character);
                   base != catalogue.SkinToBaseChar().end()) {
            active = true;
            // A skin can be given only to someone who owns its base character. Otherwise the
            // button is visible but disabled and the balance stays hidden.
            enabled = ink = RecipientOwns(base->second);
        }
    }
    preview->SetGiftAvailable(active, enabled);
    SetShown(CurrencyBalanceGO, ink);
}

// Checks the base character again at the click, using the preview's current character. An entry
// without a base counts as giftable here.
void LobbyGiftingAvatarSelectionManager::ClickGift() {
    CharacterPreviewGiftingLobby* preview = CharPreview.Get();
    const CharacterObject* entry = preview ? preview->CurrentChar : nullptr;
    if (entry == nullptr) return;
    const CharacterCatalogue& catalogue = context_.Services().characters->Catalogue();
    const auto base = catalogue.SkinToBaseChar().find(entry);
    const bool giftable = base == catalogue.SkinToBaseChar().end() || RecipientOwns(base->second);
    // The qualified name is needed because the member GiftManager hides the class of the same
    // name.
    scrivora::GiftManager* manager = GiftManager.Get();
    if (!giftable || manager == nullptr) {
        Info(GiftRecipientStatus::MissingBaseChar);
        return;
    }
    platform::Handle<LobbyGiftingAvatarSelectionManager> self(this);
    // Runs only after a successful gift, so a failed one leaves the picker open for another try.
    manager->OpenGiftConfirmDialogue(targetNick, entry, [self] {
        if (auto* p = self.Get()) p->Hide();
    });
}

}  // namespace scrivora
