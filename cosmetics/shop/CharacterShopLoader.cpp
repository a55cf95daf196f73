// The shop and wardrobe controller: the entry on display, its preview, buttons and expiry
// countdown.
#include "cosmetics/shop/CharacterShopLoader.h"

#include <algorithm>
#include <chrono>

#include "app/text/Localisation.h"
#include "core/log/LogHelper.h"
#include "catalogue/AvatarUnlockHelper.h"
#include "catalogue/CharacterDictionary.h"
#include "cosmetics/display/CharacterPlacer.h"
#include "cosmetics/shop/InkPurchase.h"
#include "cosmetics/shop/Shop.h"
#include "cosmetics/shop/ShopContext.h"
#include "cosmetics/shop/ShopNotificationBubble.h"
#include "cosmetics/shop/TileAnimators.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepAwaitables.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "ui/buttons/ZoButtonInactive.h"

namespace scrivora {

namespace {

// Runs the shop and wardrobe around one displayed entry, from choosing it to buying or equipping
// it. SwitchCharacterTo passes the entry to the confirm dialogue and the preview; the preview
// fills the skin list, the expiry countdown and the buttons; and a click on a skin comes back to
// SwitchCharacterTo. A purchase result updates the cached inventory first and the preview after
// it, as the buttons read ownership from there. Selectors, lists and previews share the
// ShopContext, which also holds the selector last marked as equipped for each use case. Callbacks
// hold handles, so they do nothing once their target is gone.
void Show(const platform::Handle<platform::SceneObject>& object, bool shown) {
    if (auto* o = object.Get()) o->SetActive(shown);
}
// Switches the component's whole scene object, not just the component, so a hidden button takes
// its children with it.
template <typename T>
void ShowOf(const platform::Handle<T>& component, bool shown) {
    if (auto* c = component.Get()) c->Object().SetActive(shown);
}
// Removes space characters only; "Red Hood" becomes "RedHood", while tabs would stay.
std::string WithoutBlanks(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text;
}
const CharacterCatalogue& CatalogueOf(const ShopContext& context) { return context.Services().characters->Catalogue(); }
// Gives null for an entry without a row in the skin table, so callers have to check before using
// the base.
const CharacterObject* BaseOf(const ShopContext& context, const CharacterObject* skin) {
    const auto& table = CatalogueOf(context).SkinToBaseChar();
    const auto found = table.find(skin);
    return found == table.end() ? nullptr : found->second;
}
// Looks up by catalogue ID rather than by pointer; the entry must not be null.
bool IsBase(const ShopContext& context, const CharacterObject* entry) {
    return CatalogueOf(context).BaseCharactersById().Contains(entry->PlayfabCatalogID);
}
bool IsOwnedNow(const ShopContext& context, const CharacterObject* entry) {
    return context.Services().inventory->IsCharOwned(entry);
}

}  // namespace

// --- loader

void CharacterShopLoader::SwitchCharacterTo(const CharacterObject* entry) {
    // Null leaves the last entry and its price on display.
    if (entry == nullptr) return;
    CurrentlyShownChar = entry;
    // This price is kept for the purchase: it is what TryPurchaseItem gets and what is later
    // passed to the cached inventory.
    CurrentlyShownPrice = entry->GetPrice();
    const Localisation* loc = context_.Services().loc;
    if (auto* confirm = ConfirmDialogue.Get()) {
        const std::string name = loc ? entry->GetCharName(*loc) : entry->CombinedName();
        // Without a localisation the dialogue shows just the name.
        const std::string text = loc ? loc->GetLoc(SmartTLKey::ConfirmBuySkin, {{"skinname", name}}) : name;
        platform::Handle<CharacterShopLoader> self(this);
        confirm->Set(entry, text, [self] {
            if (auto* loader = self.Get()) loader->HandleClickOnStartPurchase();
        });
    }
    if (auto* preview = CharPreview.Get()) {
        platform::Handle<CharacterShopLoader> self(this);
        preview->Set(
            entry,
            [self] {
                if (auto* l = self.Get()) l->OpenPurchaseDialogue();
            },
            [self] {
                if (auto* l = self.Get()) l->HandleClickOnEquip();
            },
            [self](const CharacterObject* e) {
                // A skin picked in the list comes back through this method, so dialogue, price and
                // preview change together.
                if (auto* l = self.Get()) l->SwitchCharacterTo(e);
            },
            std::nullopt);
    }
    // Sent last, when dialogue and preview already hold the new entry.
    OnDisplayedCharChanged.Invoke(entry);
}

void CharacterShopLoader::OnStarted() {
    if (platform::Event<>* changed = context_.Services().languageChanged)
        language_ = changed->SubscribeScoped([this] { RefreshTexts(); });
}

void CharacterShopLoader::RefreshTexts() {
    // Switching to the same entry again rebuilds its texts in the new language. A hidden shop is
    // skipped, as is one that has shown nothing yet.
    if (CurrentlyShownChar != nullptr && Object().ActiveInHierarchy()) SwitchCharacterTo(CurrentlyShownChar);
}

void CharacterShopLoader::SetLastInventoryData(const ZoInventory::InventoryData& data) {
    // Stored before the preview and the listeners run, so both find the new data.
    InventoryData = data;
    if (auto* preview = CharPreview.Get()) preview->ConfigureUIForCurrentOwned(std::nullopt);
    OnInventoryDataUpdated.Invoke(data);
    // The ownership list goes to the log once per loader; later updates stop here.
    if (hasLoggedOwnedChars_) return;
    std::string log = "Available Characters / Skins:\n";
    for (const auto& [id, entry] : CatalogueOf(context_).CharObjectById()) {
        log += "[" + entry->CombinedName() + "]\t";
        if (IsBase(context_, entry)) log += "\t\t";
        log += std::string("Is Owned: ") + (IsOwnedNow(context_, entry) ? "True" : "False") + "\n";
    }
    LogHelper::Debug(log);
    hasLoggedOwnedChars_ = true;
}

void CharacterShopLoader::OpenPurchaseDialogue() {
    if (auto* confirm = ConfirmDialogue.Get()) confirm->Open();
}

std::string CharacterShopLoader::NotificationWord() const {
    return context_.NotificationVisible ? "withNotification" : "noNotification";
}

void CharacterShopLoader::HandleClickOnStartPurchase() {
    const CharacterObject* entry = CurrentlyShownChar;
    // Without an ID there is nothing to buy, so this returns before the status dialogue opens or
    // an event is sent.
    if (entry == nullptr || entry->PlayfabCatalogID.empty()) {
        LogHelper::Warn("Unable to start purchase of item with empty ID!");
        return;
    }
    context_.Click();
    // Set before the request goes out, so that an answer arriving at once would replace the
    // progress display and not be covered by it.
    if (auto* status = PurchaseStatusDialogue.Get()) status->SetInProgress();
    context_.Design("Shop:CharPurchaseStarted:" + entry->AnalyticsName() + ":" + NotificationWord());
    platform::Handle<CharacterShopLoader> self(this);
    context_.Purchases().TryPurchaseItem(entry->PlayfabCatalogID, CurrentlyShownPrice,
                                         [self](PlayfabPurchaseHandler::PurchaseResult result) {
                                             if (auto* loader = self.Get()) loader->HandlePurchaseResult(result);
                                         });
}

void CharacterShopLoader::HandlePurchaseResult(PlayfabPurchaseHandler::PurchaseResult result) {
    using Result = PlayfabPurchaseHandler::PurchaseResult;
    LogHelper::Debug("Playfab purchase result: " + std::string(PurchaseResultName(result)));
    const CharacterObject* entry = CurrentlyShownChar;
    const std::string name = entry ? entry->AnalyticsName() : std::string();
    if (result != Result::Success) {
        context_.Design("Shop:CharPurchaseFailed:" + name + ":" + std::string(PurchaseResultName(result)));
        // Lack of ink is passed on separately from other failures. The confirm dialogue is not
        // closed on this path.
        if (auto* status = PurchaseStatusDialogue.Get()) status->SetResult(false, result == Result::NotEnoughFunds);
        return;
    }
    // The cached inventory comes first: the preview update below asks it for ownership and would
    // otherwise still offer the purchase.
    const auto newInk = context_.Services().inventory->AddCharacterToCachedInventory(entry, CurrentlyShownPrice);
    // The ink display changes only if the inventory returned a new balance and the ink manager
    // still exists.
    if (newInk && InkPurchaseManager.Get()) InkPurchaseManager.Get()->UpdateInk(*newInk);
    if (InventoryData) InventoryData->AddCharData(entry, GetRuntime().UnscaledTime());
    if (auto* preview = CharPreview.Get()) preview->ConfigureUIForCurrentOwned(std::nullopt);
    if (auto* status = PurchaseStatusDialogue.Get()) status->SetResult(true, false);
    if (auto* confirm = ConfirmDialogue.Get()) confirm->SilentClose();
    OnPurchaseComplete.Invoke(entry);
    context_.Design("Shop:CharPurchased:" + name + ":" + NotificationWord());
}

void CharacterShopLoader::HandleClickOnEquip() {
    const CharacterObject* entry = CurrentlyShownChar;
    if (entry == nullptr) return;
    context_.Click();
    // A handler set on the loader replaces the general equip service; the two are not both called.
    if (EquipHandler) EquipHandler(entry->PlayfabCatalogID);
    else if (context_.Services().equipCharacter)
        context_.Services().equipCharacter(entry->PlayfabCatalogID);
    // For a character "Zoey" with the skin "Spring Dress" the event reads
    // "Lobby:Equip:Zoey-SpringDress"; with an empty skin name it ends after "Zoey".
    std::string event = "Lobby:Equip:" + entry->Name;
    const std::string skin = WithoutBlanks(entry->SkinName);
    if (!skin.empty()) event += "-" + skin;
    context_.Design(event);
}

// --- selector

void SkinSelector::InitWithChar(const CharacterObject* entry, SelectCharacter handler, bool canDisplayEquipState,
                                bool isGiftContext) {
    CharacterData = entry;
    _onSelectCharacter = std::move(handler);
    _isGiftContext = isGiftContext;
    if (auto* avatar = CharAvatar.Get()) {
        auto sprite =
            entry ? context_.SpriteOf(UseBigAvatar ? entry->GetBigAvatar() : entry->GetSmallAvatar()) : nullptr;
        // Has to read the sprite before the next line moves it away. An empty entry or a missing
        // sprite switches the image off.
        avatar->SetEnabled(sprite != nullptr);
        avatar->SetSprite(std::move(sprite));
    }
    CanDisplayEquipFlag = canDisplayEquipState;
    const auto& inMenu = context_.Services().inMenuOrLobby;
    // The equipped state means something only in the menu or lobby. SetEquipped reads
    // CharacterData, the gift flag and the display flag, so all three are set before this.
    if (inMenu && inMenu()) SetEquipped();
    ShopNotificationBubble* bubble = IsNewBubble.Get();
    if (bubble == nullptr || entry == nullptr) return;
    // Selectors are reused across builds: the entry's requirement replaces the last entry's, and
    // a bubble with nothing to tell is kept for a later entry.
    if (!bubble->ConfigureForEntry(*entry, context_.LocalTicks(), true, false)) bubble->Retire();
}

void SkinSelector::SetOwned(bool owned) {
    // Stored before anything is shown, as ApplyEquipped reads IsOwned right after calling this
    // method.
    IsOwned.Set(owned);
    Show(NotOwnedOverlay, !owned);
    if (owned)
        if (auto* bubble = IsNewBubble.Get(); bubble && bubble->BubbleType != ShopNotificationBubble::Type::TimedItem)
            bubble->Retire();
}

void SkinSelector::SetEquipped() { ApplyEquipped(true); }

// With takeOver the selector registers as the equipped one and makes the previous holder check
// itself again. That second call passes false, so the previous holder can't take the place back.
void SkinSelector::ApplyEquipped(bool takeOver) {
    if (!CanDisplayEquipFlag) {
        Show(IsEquipped, false);
        return;
    }
    const ShopServices& s = context_.Services();
    const std::string last = s.lastUsedCharacterId ? s.lastUsedCharacterId() : std::string();
    // With no entry, no stored character or the wrong scene, the marker keeps its present state.
    if (CharacterData == nullptr || last.empty() || !(s.inMenuOrLobby && s.inMenuOrLobby())) return;
    // In a gift context the overlay stands for what the recipient owns, so the player's own
    // inventory must not overwrite it.
    if (!_isGiftContext) SetOwned(s.inventory->IsCharOwned(CharacterData));
    bool equipped = last == CharacterData->PlayfabCatalogID;
    // A character's tile also counts as equipped when the stored ID belongs to one of its skins:
    // if the last used ID is a skin of Zoey, the tile of Zoey gets the marker.
    if (!equipped && UseCase == CharacterObject::Type::Character) {
        const auto& catalogue = s.characters->Catalogue();
        const CharacterObject* skin = nullptr;
        if (catalogue.SkinById().TryGetValue(last, skin)) {
            const auto base = catalogue.SkinToBaseChar().find(skin);
            equipped = base != catalogue.SkinToBaseChar().end() &&
                       base->second->PlayfabCatalogID == CharacterData->PlayfabCatalogID;
        }
    }
    Show(IsEquipped, equipped);
    if (!equipped) return;
    if (IsOwned == false) {
        // Ownership is false for everything before the first inventory fetch: only a loaded
        // inventory may reset the stored character.
        if (s.inventory->FinalizedCachedData() != nullptr && s.resetPersistedChar) s.resetPersistedChar();
        return;
    }
    if (!takeOver) return;
    // One slot per use case, so a character tile and a skin tile can both be marked at the same
    // time.
    auto& registered = context_.LastUsedSkinSelectors[static_cast<int>(UseCase)];
    SkinSelector* previous = registered.Get();
    // The slot changes hands before the previous selector is updated, so it already names the new
    // holder.
    registered = platform::Handle<SkinSelector>(this);
    if (previous != nullptr && previous != this) previous->ApplyEquipped(false);
}

void SkinSelector::OnDestroyed() {
    auto& registered = context_.LastUsedSkinSelectors[static_cast<int>(UseCase)];
    // Another selector may have taken the slot since; clearing it then would lose the current
    // holder.
    if (registered.Get() == this) registered = {};
}

void SkinSelector::Select() {
    if (CharacterData == nullptr) return;
    SetVisualsSelected();
    context_.Click();
    if (_onSelectCharacter) _onSelectCharacter(CharacterData);
    // Runs after the handler, so that a change the handler makes to the last used character shows
    // in the marker.
    SetEquipped();
}

void SkinSelector::SetVisualsSelected() {
    if (auto* animator = Object().GetComponent<ShopButtonAnimator>()) animator->VisuallySelect();
}

void SkinSelector::DisableEquipFlag() {
    // With the flag off, SetEquipped takes its first branch and just hides the marker.
    CanDisplayEquipFlag = false;
    SetEquipped();
}

// --- skin list

bool SkinList::Owned(const CharacterObject* entry, const OwnedIds& ownedIds) const {
    // A given ID list replaces the player's inventory entirely; an empty list therefore means that
    // nothing is owned.
    if (ownedIds) return std::find(ownedIds->begin(), ownedIds->end(), entry->PlayfabCatalogID) != ownedIds->end();
    return IsOwnedNow(context_, entry);
}

// Appends the new selector at the back of SpawnedSkinSelectors. The list build relies on that
// position when it fills the slot of a destroyed one. Null means the template produced no
// selector, and nothing is appended.
SkinSelector* SkinList::NewSelector(platform::SceneObject& host) {
    platform::SceneObject* object = platform::SceneObject::Instantiate(SkinTemplateTyped, &host);
    SkinSelector* selector = object ? object->GetComponentInChildren<SkinSelector>(true) : nullptr;
    if (selector) SpawnedSkinSelectors.push_back(platform::Handle<SkinSelector>(selector));
    return selector;
}

// Answers false while the move stays within one family. With a base B and skins S1 and S2, going
// from B to S1, from S1 to S2 or from S2 to B keeps the list; going to another character's entry
// rebuilds it.
bool SkinList::ShouldRecreateSkinList(const CharacterObject* entry, const CharacterObject* previous) const {
    if (previous == nullptr) return true;
    if (entry == previous) return false;
    const auto holds = [](const CharacterObject* base, const CharacterObject* e) {
        return std::find(base->AvailableSkins.begin(), base->AvailableSkins.end(), e) != base->AvailableSkins.end();
    };
    if (IsBase(context_, previous) && holds(previous, entry)) return false;
    if (const CharacterObject* base = BaseOf(context_, previous)) return !(base == entry || holds(base, entry));
    return true;
}

void SkinList::RecreateSkinListSelectors(const CharacterObject* entry, const CharacterObject* previous,
                                         SelectCharacter handler, bool giftingContext, const OwnedIds& ownedIds,
                                         bool notSelect) {
    if (entry == nullptr) return;
    _onSelectCharacter = handler;
    const bool sameList = ownedIds == _ownedIdsToWorkOn;
    _ownedIdsToWorkOn = ownedIds;
    if (sameList && !ShouldRecreateSkinList(entry, previous)) {
        // Within the same family and with the same ID list the selectors can stay; only the
        // highlight moves.
        SetSkinSelected(entry);
        return;
    }
    if (!IsBase(context_, entry)) {
        if (entry->ObjectType != CharacterObject::Type::Skin &&
            !CatalogueOf(context_).SkinById().Contains(entry->PlayfabCatalogID)) {
            LogHelper::Error("The skin list got an entry that is neither a character nor a skin: " + entry->ToString());
            return;
        }
        const CharacterObject* base = BaseOf(context_, entry);
        if (base == nullptr) return;  // a skin without its base: the list stays as it is
        // A skin is handled through its base, whose family makes up the list. The last argument
        // keeps a rebuild from highlighting the base, since the skin is selected right after.
        RecreateSkinListSelectors(base, previous, handler, giftingContext, ownedIds, true);
        SetSkinSelected(entry);
        return;
    }
    platform::SceneObject* host = SkinListHost.Get();
    if (host == nullptr) return;
    // At most one child means the list was not built yet. The first build empties the host and
    // creates the base's selector and then the spacer; with those two children in place, later
    // calls skip this block and reuse the selectors.
    if (host->ChildCount() <= 1) {
        SpawnedSkinSelectors.clear();
        for (platform::SceneObject* child : host->Children()) platform::SceneObject::DestroyImmediate(child);
        NewSelector(*host);
        platform::SceneObject::Instantiate(SkinSpacer, host);
    }
    if (SpawnedSkinSelectors.empty()) return;
    // Slot 0 belongs to the base character, which is shown whether owned or not.
    if (SkinSelector* first = SpawnedSkinSelectors.front().Get()) {
        first->InitWithChar(entry, handler, true, giftingContext);
        first->SetOwned(Owned(entry, ownedIds));
        first->Object().SetActive(true);
    }
    // Read once, so all skins of the list are judged against the same moment.
    const std::int64_t now = context_.LocalTicks();
    // Counts the filled slots and starts at 1 because of the base in slot 0.
    std::size_t used = 1;
    for (const CharacterObject* skin : entry->AvailableSkins) {
        if (skin == nullptr) continue;
        const bool owned = Owned(skin, ownedIds);
        // Owned skins are listed even when expired or withdrawn; the filters below apply to the
        // rest.
        if (!owned) {
            const auto a = skin->CharAvailability;
            using A = CharacterObject::Availability;
            if (skin->NotYetAvailable(now) || a == A::NotAvailable || a == A::Hidden) continue;
            if (a == A::Purchasable && skin->IsExpired(now)) continue;
            // Skins earned by a quest or event can't be bought, so they drop out when the list is
            // built for a given set of owned IDs.
            if ((a == A::UnlockedByQuest || a == A::UnlockedByEvent) && ownedIds) continue;
        }
        SkinSelector* selector = used < SpawnedSkinSelectors.size() ? SpawnedSkinSelectors[used].Get() : nullptr;
        if (selector == nullptr) {
            selector = NewSelector(*host);
            if (selector == nullptr) break;
            // NewSelector has added one at the back. With 4 slots and slot 2 destroyed there are
            // now 5, so the new one moves to slot 2 and the back is dropped. If the list merely
            // grew, it already stands in the right slot.
            if (used < SpawnedSkinSelectors.size() - 1) {
                // A destroyed selector's slot: the new one takes it.
                SpawnedSkinSelectors[used] = SpawnedSkinSelectors.back();
                SpawnedSkinSelectors.pop_back();
            }
        }
        selector->InitWithChar(skin, handler, true, giftingContext);
        selector->SetOwned(owned);
        selector->Object().SetActive(true);
        ++used;
    }
    // Selectors beyond the filled slots are hidden, not destroyed, so a longer list can use them
    // again.
    for (std::size_t i = used; i < SpawnedSkinSelectors.size(); ++i)
        if (auto* rest = SpawnedSkinSelectors[i].Get()) rest->Object().SetActive(false);
    if (!notSelect) SetSkinSelected(entry);
}

void SkinList::SetSkinSelected(const CharacterObject* entry) {
    for (const auto& handle : SpawnedSkinSelectors) {
        SkinSelector* selector = handle.Get();
        // Compares IDs and stops at the first match; without a match the highlight stays where it
        // is.
        if (selector && selector->CharacterData &&
            selector->CharacterData->PlayfabCatalogID == entry->PlayfabCatalogID) {
            selector->SetVisualsSelected();
            return;
        }
    }
}

// Uses the ID list remembered from the last build, so a list made for a recipient keeps showing
// the recipient's ownership.
void SkinList::UpdateOwnershipOnSkinList() {
    for (const auto& handle : SpawnedSkinSelectors)
        if (SkinSelector* selector = handle.Get(); selector && selector->CharacterData)
            selector->SetOwned(Owned(selector->CharacterData, _ownedIdsToWorkOn));
}

void SkinList::DisableEquipFlagsOnSkins() {
    for (const auto& handle : SpawnedSkinSelectors)
        if (SkinSelector* selector = handle.Get()) selector->DisableEquipFlag();
}

// --- preview

void CharacterPreview::Set(const CharacterObject* entry, std::function<void()> onClick, std::function<void()> onEquip,
                           SelectCharacter onSelectCharacter, const OwnedIds& ownedIds) {
    if (entry == nullptr) return;
    ShowOf(UnavailableSkinText, false);
    ShowOf(UnlockRequirementText, false);
    // Showing the same entry again, as after a language change, leaves the placed character alone.
    if (entry != CurrentChar)
        if (auto* placer = PreviewCharPlacer.Get()) placer->SetCharacter(entry, CharacterPlacer::CharAnimation::Emote);
    const Localisation* loc = context_.Services().loc;
    if (auto* name = PreviewCharacterName.Get()) name->SetText(loc ? entry->GetCharName(*loc) : entry->CombinedName());
    price = entry->GetPrice();
    if (auto* p = PreviewCharacterPrice.Get()) p->SetText(std::to_string(price));
    if (auto* list = SkinList.Get())
        list->RecreateSkinListSelectors(entry, CurrentChar, std::move(onSelectCharacter), IsGiftingContext(), ownedIds,
                                        false);
    CurrentChar = entry;
    _onClick = std::move(onClick);
    _onEquip = std::move(onEquip);
    if (entry->HasExpirationDate && ExpirationLabel.Get()) {
        // The old countdown has to stop first, or two loops would take seconds off the same value.
        _updateExpirationTimerTimedStep.Stop();
        // Whole seconds, with the fraction dropped: less than one second left gives 0, and the
        // label is hidden.
        _timeToExpiration = (entry->Expiration - context_.LocalTicks()) / kTicksPerSecond;
        UpdateExpirationLabel();
        _updateExpirationTimerTimedStep = StartStep(Countdown());
    } else {
        Show(ExpirationLabel, false);
        _timeToExpiration.reset();
        _updateExpirationTimerTimedStep.Stop();
        _updateExpirationTimerTimedStep = {};
    }
    // Comes last because it works on CurrentChar and the list set up above.
    ConfigureUIForCurrentOwned(ownedIds);
}

void CharacterPreview::UpdateExpirationLabel() {
    // No date, zero and a negative rest all hide the label, so an expired entry shows no time.
    if (!_timeToExpiration || *_timeToExpiration <= 0) {
        Show(ExpirationLabel, false);
        return;
    }
    const Localisation* loc = context_.Services().loc;
    if (auto* text = ExpirationLabelText.Get())
        text->SetText(loc ? loc->FormatRemainingTimespan(std::chrono::seconds(*_timeToExpiration))
                          : std::to_string(*_timeToExpiration));
    Show(ExpirationLabel, true);
}

platform::TimedStep CharacterPreview::Countdown() {
    while (_timeToExpiration) {
        co_await platform::WaitRealSeconds(1.0);
        // The value can be cleared during the wait, so it is checked again before it is counted
        // down.
        if (!_timeToExpiration) co_return;
        *_timeToExpiration -= 1;
        UpdateExpirationLabel();
    }
}

void CharacterPreview::HideExpirationLabel() {
    _updateExpirationTimerTimedStep.Stop();
    // Clearing the value as well lets the countdown end and makes a later UpdateExpirationLabel
    // keep the label hidden.
    _timeToExpiration.reset();
    Show(ExpirationLabel, false);
}

void CharacterPreview::DisableEquipFlagsOnSkinList() {
    if (auto* list = SkinList.Get()) list->DisableEquipFlagsOnSkins();
}

bool CharacterPreview::IsCurrentCharGiftable() const {
    return CurrentChar != nullptr && CurrentChar->IsAvailableForPurchase(context_.LocalTicks()) &&
           context_.ShopShowing();
}

void CharacterPreview::ConfigureUIForCurrentOwned(const OwnedIds& ownedIds) {
    const CharacterObject* entry = CurrentChar;
    if (entry == nullptr) return;
    const bool gifting = IsGiftingContext();
    // For a gift the recipient's ownership counts, so the player's own copy must not end the
    // decision here. Otherwise an owned entry needs no further checks.
    if (!gifting) {
        if (auto* list = SkinList.Get()) list->UpdateOwnershipOnSkinList();
        if (IsOwnedNow(context_, entry)) {
            ConfigureButtonsForOwned();
            return;
        }
    }
    // Without an ID list this answers false for everything.
    const auto inList = [&ownedIds](const CharacterObject* e) {
        return ownedIds && std::find(ownedIds->begin(), ownedIds->end(), e->PlayfabCatalogID) != ownedIds->end();
    };
    const bool recipientOwns = gifting && inList(entry);
    using A = CharacterObject::Availability;
    const std::int64_t now = context_.LocalTicks();
    if (entry->CharAvailability == A::UnlockedByQuest) {
        const AvatarUnlockHelper* unlocks = context_.Services().unlocks;
        // Counts as unlocked if the recipient owns it or the unlock helper reports it unlocked on
        // this device.
        ConfigureButtonsForUnlockableByQuest(recipientOwns || (unlocks && unlocks->IsUnlockedLocally(entry)));
    } else if (entry->CharAvailability == A::UnlockedByEvent) {
        ConfigureButtonsForUnlockableByQuest(false);
    } else if (entry->IsAvailableForPurchase(now)) {
        bool baseOwned = IsBase(context_, entry);
        if (!baseOwned) {
            const CharacterObject* base = BaseOf(context_, entry);
            // A skin can be bought only on top of its base. For a gift the recipient must own the
            // base, otherwise the player; a base character itself needs nothing more.
            baseOwned = base != nullptr && (gifting ? inList(base) : IsOwnedNow(context_, base));
        }
        // An entry without a catalogue ID is passed on as not buyable, even when its base is
        // owned.
        ConfigureButtonsForPurchasable(!entry->PlayfabCatalogID.empty() && baseOwned);
    } else {
        ConfigureButtonsForPurchasable(false);
    }
}

void CharacterPreview::ConfigureButtonsForOwned() {
    ShowOf(PurchaseButton, false);
    ShowOf(UnavailableSkinText, false);
    ShowOf(UnlockRequirementText, false);
    // Owning an entry doesn't rule out giving it away, so the gift button depends only on whether
    // it is on sale in the open shop.
    SetGiftButton(IsCurrentCharGiftable());
}

void CharacterPreview::ConfigureButtonsForUnlockableByQuest(bool alreadyUnlocked) {
    const bool gifting = IsGiftingContext();
    ShowOf(PurchaseButton, false);
    // When gifting, a locked entry is called unavailable instead of showing how to unlock it,
    // since the giver can't do that for the recipient here.
    ShowOf(UnavailableSkinText, gifting && !alreadyUnlocked);
    SetGiftButton(false);
    if (alreadyUnlocked || gifting) {
        ShowOf(UnlockRequirementText, false);
        return;
    }
    if (auto* text = UnlockRequirementText.Get()) {
        const Localisation* loc = context_.Services().loc;
        const AvatarUnlockHelper* unlocks = context_.Services().unlocks;
        if (loc && unlocks && CurrentChar) text->SetText(CurrentChar->LocalisedUnlockText(*loc, *unlocks));
        // Becomes visible even when no new text could be set, so the label then keeps its old
        // content.
        text->Object().SetActive(true);
    }
}

void CharacterPreview::ConfigureButtonsForPurchasable(bool purchasePossible) {
    const CharacterObject* entry = CurrentChar;
    const bool available = entry && entry->IsAvailableForPurchase(context_.LocalTicks());
    ShowOf(UnlockRequirementText, false);
    ShowOf(UnavailableSkinText, !available && !IsGiftingContext());
    // Visibility follows the sale, while the argument decides whether the button reacts: a skin on
    // sale whose base is not owned shows a purchase button that can't be used.
    ShowOf(PurchaseButton, available);
    if (auto* button = PurchaseButton.Get()) {
        bool interactable = purchasePossible;
        // While the shop shows, owning the base is enough to make the button usable even if the
        // caller passed false.
        if (!interactable && entry && context_.ShopShowing()) {
            const CharacterObject* base = BaseOf(context_, entry);
            interactable = base != nullptr && IsOwnedNow(context_, base);
        }
        ZoButtonHelper::SetZoInteractable(*button, interactable);
    }
    SetGiftButton(IsCurrentCharGiftable());
}

void CharacterPreview::SetGiftButton(bool giftable) { ShowOf(GiftButton, giftable); }

// --- phone preview

void CharacterPreview_M::Set(const CharacterObject* entry, std::function<void()> onClick, std::function<void()> onEquip,
                             SelectCharacter onSelectCharacter, const OwnedIds&) {
    platform::Handle<CharacterPreview_M> self(this);
    // The whole update is packed up so it can run behind the closed curtain. The handle covers the
    // case that the preview is gone by then.
    auto later = [self, entry, onClick, onEquip, onSelectCharacter] {
        if (auto* preview = self.Get()) preview->DelayedSet(entry, onClick, onEquip, onSelectCharacter);
    };
    MoveCurtainThenSetActive_M* swap = context_.CurtainSwapInstance.Get();
    // True means the swap took over the callback and will run it. Otherwise the update runs at
    // once and the preview opens its own curtain.
    if (swap != nullptr && swap->CloseOpen(later)) return;
    later();
    if (auto* curtain = Curtain.Get()) curtain->Open();
}

void CharacterPreview_M::DelayedSet(const CharacterObject* entry, std::function<void()> onClick,
                                    std::function<void()> onEquip, SelectCharacter onSelectCharacter) {
    // Names the base class on purpose: a plain Set would call this class's version and start the
    // curtain again. The phone preview works without an ID list, so ownership comes from the
    // inventory.
    CharacterPreview::Set(entry, std::move(onClick), std::move(onEquip), std::move(onSelectCharacter), std::nullopt);
    Show(Viewer, true);
    if (auto* frame = NameFrame.Get(); frame && entry)
        frame->SetSprite(entry->Rarity == CharacterObject::SkinRarity::Epic ? EpicNameFrame : NormalNameFrame);
}

void CharacterPreview_M::ConfigureButtonsForOwned() {
    CharacterPreview::ConfigureButtonsForOwned();
    if (!GiftButton.Get()) return;
    // With nothing left to buy, the big gift button takes the place of the small one. A layout
    // without the small button skips the exchange.
    Show(BigGiftButton, IsCurrentCharGiftable());
    ShowOf(GiftButton, false);
}

void CharacterPreview_M::ConfigureButtonsForPurchasable(bool purchasePossible) {
    CharacterPreview::ConfigureButtonsForPurchasable(purchasePossible);
    if (!GiftButton.Get()) return;
    // Here the purchase button may be showing, so the small gift button is used and the big one
    // goes away.
    Show(BigGiftButton, false);
    ShowOf(GiftButton, IsCurrentCharGiftable());
}

void CharacterPreview_M::SetGiftButton(bool giftable) {
    CharacterPreview::SetGiftButton(giftable);
    // Only hiding is passed on to the big button; showing it is left to ConfigureButtonsForOwned,
    // or both gift buttons could appear together.
    if (!giftable) Show(BigGiftButton, false);
}

}  // namespace scrivora
