// The shop's pages of tiles: characters, sales and skins.
#include "cosmetics/shop/ShopPages.h"

#include <algorithm>

#include "app/text/Localisation.h"
#include "catalogue/CharacterDictionary.h"
#include "cosmetics/shop/CharacterShopLoader.h"
#include "cosmetics/shop/ShopContext.h"
#include "cosmetics/shop/ShopNotificationBubble.h"
#include "cosmetics/shop/TileAnimators.h"
#include "menus/filters/FilterControls.h"
#include "platform/runtime/InstantiateBatch.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/StepAwaitables.h"
#include "platform/text/CultureSearch.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "ui/helpers/LinkHelpers.h"

namespace scrivora {

namespace {

// Builds the shop's tiles from catalogue entries, keeps their owned state current, and decides
// which skin tiles are visible and which tile is clicked first. Spawners create and register
// tiles, then listen to the shop loader so that purchases and inventory updates reach them. For
// the skin overview the order matters: tiles are set up over many frames, then OnLoadingSkinsDone
// lets SkinFilterManager set visibility, and only then is the random click allowed. Clicking a
// tile hands its entry to the loader through SwitchCharacterTo. Work that spans frames holds
// handles and resolves them again, because objects may have gone meanwhile.
void Show(const platform::Handle<platform::SceneObject>& object, bool shown) {
    if (auto* o = object.Get()) o->SetActive(shown);
}
void SetAnalyticsName(platform::SceneObject& tile, const std::string& name) {
    if (auto* analytics = tile.GetComponentInChildren<GameAnalyticsBtn>(true)) analytics->EventNameOverride = name;
}
void SetPortrait(ShopContext& context, const platform::Handle<platform::Image>& image, const std::string& path) {
    auto* avatar = image.Get();
    if (avatar == nullptr) return;
    auto sprite = context.SpriteOf(path);
    // An entry without a sprite disables the image. The test must come before the next line, which
    // moves the sprite away and leaves this pointer null.
    avatar->SetEnabled(sprite != nullptr);
    avatar->SetSprite(std::move(sprite));
}

}  // namespace

// --- tiles

void LoadCharacterShop::Init(const CharacterObject* entry, platform::Handle<scrivora::CharacterShopLoader> loader) {
    CharacterData = entry;
    CharacterShopLoader = std::move(loader);
    if (entry) SetPortrait(context_, CharAvatar, UseBigAvatar ? entry->GetBigAvatar() : entry->GetSmallAvatar());
}

void LoadCharacterShop::SetOwned(bool owned) {
    IsOwned = owned;
    Show(NotOwnedOverlay, !owned);
    Show(Owned, owned);
}

void LoadCharacterShop::UpdateShopChar() {
    if (auto* loader = CharacterShopLoader.Get(); loader && CharacterData) loader->SwitchCharacterTo(CharacterData);
}

// Fills the tile for its entry without regard to ownership. SetOwned has to follow, since it hides
// the price and bubble set up here; in the reverse order an owned tile would show its price again.
// A null entry is stored, but the visuals stay as they are.
void LoadSkinShop::InitialiseSkin(const CharacterObject* entry,
                                  platform::Handle<scrivora::CharacterShopLoader> loader) {
    SkinData = entry;
    CharacterShopLoader = std::move(loader);
    if (entry == nullptr) return;
    SetPortrait(context_, CharAvatar, entry->GetBigAvatar());
    RefreshName();
    const std::int64_t now = context_.LocalTicks();
    const bool available = entry->IsAvailableForPurchase(now);
    if (ShopNotificationBubble* bubble = IsNewBubble.Get()) {
        // False covers entries that are not for sale as well as those neither expiring nor
        // recently added. For an expiring entry this call also stores the seen key, so building
        // the tile is enough to mark it seen.
        if (!bubble->ConfigureForEntry(*entry, now, true, true)) {
            platform::SceneObject::Destroy(&bubble->Object());
            // Cleared along with the object so that SetOwned finds no bubble to inspect.
            IsNewBubble = {};
        }
    }
    if (available) {
        const bool epic = entry->Rarity == CharacterObject::SkinRarity::Epic;
        if (auto* price = SkinPrice.Get()) {
            // Price and text colour depend on Epic alone: an Epic skin gets 650, every other
            // rarity 350.
            price->SetText(epic ? "650" : "350");
            price->color = epic ? TextColorEpic : TextColorNormal;
        }
        if (epic && EpicBorder)
            if (auto* border = SkinBorder.Get()) border->SetSprite(EpicBorder);
        Show(UnavailableContainer, false);
        if (auto* price = SkinPrice.Get()) price->Object().SetActive(true);
        Show(PriceContainer, true);
    } else {
        Show(PriceContainer, false);
        Show(UnavailableContainer, true);
    }
}

void LoadSkinShop::RefreshName() {
    auto* name = SkinName.Get();
    if (name == nullptr || SkinData == nullptr) return;
    const Localisation* loc = context_.Services().loc;
    name->SetText(loc ? SkinData->LocalisedSkinName(*loc) : SkinData->SkinName);
}

// Passing true strips the price, the unavailable notice and a "new" bubble. Passing false changes
// only the flag and the checkmark; it does not bring the stripped parts back, which takes another
// InitialiseSkin.
void LoadSkinShop::SetOwned(bool owned) {
    IsOwned = owned;
    if (owned) {
        Show(UnavailableContainer, false);
        if (auto* price = SkinPrice.Get()) price->Object().SetActive(false);
        Show(PriceContainer, false);
        // An expiring bubble survives ownership, whereas a "new" one is removed.
        if (auto* bubble = IsNewBubble.Get(); bubble && bubble->BubbleType != ShopNotificationBubble::Type::TimedItem) {
            platform::SceneObject::Destroy(&bubble->Object());
            IsNewBubble = {};
        }
    }
    Show(OwnedCheckmark, owned);
}

void LoadSkinShop::UpdateShopChar() {
    if (SkinData == nullptr) return;
    if (auto* animator = Object().GetComponent<CharacterButtonAnimator>()) animator->OnSelect();
    if (auto* loader = CharacterShopLoader.Get()) loader->SwitchCharacterTo(SkinData);
}

// --- characters page

void ShopCharSelectSpawner::OnStarted() {
    const CharacterDictionary* characters = context_.Services().characters;
    if (characters == nullptr) return;
    std::vector<const CharacterObject*> bases;
    for (const auto& [id, entry] : characters->Catalogue().BaseCharactersById()) bases.push_back(entry);
    // Compares names by culture rather than by byte value. The stable sort keeps characters with
    // equal names in catalogue order.
    std::stable_sort(bases.begin(), bases.end(), [](const CharacterObject* a, const CharacterObject* b) {
        return platform::CultureCompare(a->Name, b->Name) < 0;
    });
    for (const CharacterObject* entry : bases) {
        platform::SceneObject* tile = platform::SceneObject::Instantiate(CharacterPortraitTemplate, &Object());
        LoadCharacterShop* shopTile = tile ? tile->GetComponent<LoadCharacterShop>() : nullptr;
        if (shopTile == nullptr) continue;
        SpawnedCharacters.emplace_back(shopTile);
        shopTile->Init(entry, CharacterShopLoader);
        shopTile->SetOwned(context_.Services().inventory->IsCharOwned(entry));
        SetAnalyticsName(*tile, "Shop:Char:" + entry->AnalyticsName());
    }
    if (auto* loader = CharacterShopLoader.Get()) {
        // Matches by pointer, so the loader must report the same catalogue object the tile was
        // given. The search stops at the first match, as each base character gets one tile.
        purchased_ = loader->OnPurchaseComplete.SubscribeScoped([this](const CharacterObject* bought) {
            for (auto& handle : SpawnedCharacters)
                if (auto* t = handle.Get(); t && t->CharacterData == bought) {
                    t->SetOwned(true);
                    return;
                }
        });
        // An inventory update names no single entry here, so ownership is asked again for each
        // live tile.
        inventoryUpdated_ = loader->OnInventoryDataUpdated.SubscribeScoped([this](const ZoInventoryData&) {
            for (auto& handle : SpawnedCharacters)
                if (auto* t = handle.Get(); t && t->CharacterData)
                    t->SetOwned(context_.Services().inventory->IsCharOwned(t->CharacterData));
        });
    }
}

void ShopCharSelectSpawner::OnDestroyed() {
    // The handlers capture this, so the subscriptions must end with the component.
    purchased_ = {};
    inventoryUpdated_ = {};
}

// --- skin pages

std::vector<const CharacterObject*> ShopSkinSelectSpawner::CharsOnSalesPage() const {
    std::vector<const CharacterObject*> entries;
    for (const auto& wrapper : CharsOnSalesPageNew)
        if (wrapper.charObj) entries.push_back(wrapper.charObj);
    return entries;
}

void ShopSkinSelectSpawner::OnStarted() {
    // Subscribed before the loader check, so names still follow a language change when there is no
    // loader. The handlers below walk SkinList when they fire and therefore also reach tiles added
    // after this point.
    if (platform::Event<>* changed = context_.Services().languageChanged)
        language_ = changed->SubscribeScoped([this] {
            for (auto& handle : SkinList)
                if (auto* t = handle.Get()) t->RefreshName();
        });
    auto* loader = CharacterShopLoader.Get();
    if (loader == nullptr) return;
    purchased_ = loader->OnPurchaseComplete.SubscribeScoped([this](const CharacterObject* bought) {
        for (auto& handle : SkinList)
            if (auto* t = handle.Get(); t && t->SkinData == bought) {
                t->SetOwned(true);
                return;
            }
    });
    inventoryUpdated_ = loader->OnInventoryDataUpdated.SubscribeScoped([this](const ZoInventoryData&) {
        for (auto& handle : SkinList)
            if (auto* t = handle.Get(); t && t->SkinData)
                t->SetOwned(context_.Services().inventory->IsCharOwned(t->SkinData));
    });
}

void ShopSkinSelectSpawner::OnDestroyed() {
    language_ = {};
    purchased_ = {};
    inventoryUpdated_ = {};
}

void ShopSkinSelectSpawner::OnEnabled() {
    // Once a spawn has finished, hiding and showing the page again reuses its tiles. The flag is
    // set only at the end of a spawn, so enabling the overview earlier starts another pass.
    if (finishedSpawn) return;
    if (UseCase == ScriptUseCase::SalesPage) SpawnCharsForSale();
    else
        StartStep(SpawnOverview());
}

// The entry must not be null, because its analytics name is read without a check. The tile joins
// SkinList before it is filled, which makes it reachable for events and filters. Returns null,
// registering nothing, if the object has no LoadSkinShop.
LoadSkinShop* ShopSkinSelectSpawner::SetUpTile(platform::SceneObject& tile, const CharacterObject* entry,
                                               const std::string& prefix) {
    LoadSkinShop* shopTile = tile.GetComponent<LoadSkinShop>();
    if (shopTile == nullptr) return nullptr;
    SkinList.emplace_back(shopTile);
    shopTile->InitialiseSkin(entry, CharacterShopLoader);
    shopTile->SetOwned(context_.Services().inventory->IsCharOwned(entry));
    SetAnalyticsName(tile, prefix + entry->AnalyticsName());
    return shopTile;
}

void ShopSkinSelectSpawner::SpawnCharsForSale() {
    if (UseCase != ScriptUseCase::SalesPage) return;
    const std::int64_t now = context_.LocalTicks();
    std::vector<const CharacterObject*> entries;
    for (const CharacterObject* entry : CharsOnSalesPage()) {
        // Unavailable entries are skipped before the limit of four is applied, so they use up no
        // place: with six entries and the second unavailable, the first, third, fourth and fifth
        // are taken.
        if (_hideUnavailable && !entry->IsAvailableForPurchase(now)) continue;
        if (entries.size() == 4) break;
        entries.push_back(entry);
    }
    // A repeated call replaces the previous tiles. They are destroyed immediately, so old and new
    // ones do not share the page for a frame.
    for (auto& handle : SkinList)
        if (auto* t = handle.Get()) platform::SceneObject::DestroyImmediate(&t->Object());
    SkinList.clear();
    for (const CharacterObject* entry : entries)
        if (platform::SceneObject* tile = platform::SceneObject::Instantiate(SkinPortraitTemplate, &Object()))
            SetUpTile(*tile, entry, "Shop:Sale:");
    finishedSpawn = true;
}

platform::TimedStep ShopSkinSelectSpawner::SpawnOverview() {
    platform::Handle<ClickRandomButtonOnEnable> randomClick;
    // Finds the nearest random clicker at or above this object and holds it back while tiles are
    // missing. Clearing the flag also stops a click already waiting for its frame, because
    // ClickOneFrameLater tests the flag again after the wait.
    for (platform::SceneObject* o = &Object(); o != nullptr; o = o->Parent())
        if (auto* click = o->GetComponent<ClickRandomButtonOnEnable>()) {
            randomClick = click;
            click->PerformRandomClick = false;
            break;
        }
    const CharacterDictionary* characters = context_.Services().characters;
    const std::int64_t now = context_.LocalTicks();
    const bool phone = context_.IsMobile();
    std::vector<const CharacterObject*> skins;
    if (characters) {
        const auto& catalogue = characters->Catalogue();
        for (const CharacterObject* base : catalogue.BaseCharacterObjectsList())
            for (const CharacterObject* skin : base->AvailableSkins) {
                if (skin == nullptr || !catalogue.SkinToBaseChar().contains(skin)) continue;
                // Phones list only skins that can be bought now. Elsewhere only those not yet
                // available are dropped, so a skin no longer on sale still gets a tile, which
                // starts hidden and can be revealed by the filters.
                if (phone ? !skin->IsAvailableForPurchase(now) : skin->NotYetAvailable(now)) continue;
                skins.push_back(skin);
            }
    }
    Show(NoMoreSkinsText, skins.empty());
    std::shared_ptr<platform::InstantiateBatch> batch;
    if (!skins.empty()) batch = platform::InstantiateAsync(GetRuntime(), SkinPortraitTemplate, skins.size(), &Object());
    while (batch && !batch->IsDone()) co_await platform::NextFrame();
    if (batch) {
        const std::vector<platform::Handle<platform::SceneObject>> tiles = batch->Result();
        // The whole batch exists at once but is filled one tile per frame; hiding it first keeps
        // unfilled tiles off the screen.
        for (auto& tile : tiles)
            if (auto* t = tile.Get()) t->SetActive(false);
        std::size_t next = 0;
        for (const CharacterObject* skin : skins) {
            // Skips a skin whose catalogue id already has a live tile, be it from an earlier pass
            // or from a repeat in the list.
            const bool listed = std::any_of(SkinList.begin(), SkinList.end(), [skin](const auto& handle) {
                const LoadSkinShop* t = handle.Get();
                return t && t->SkinData && t->SkinData->PlayfabCatalogID == skin->PlayfabCatalogID;
            });
            if (listed) continue;
            // The batch index moves only when a tile is needed, past any destroyed in the
            // meantime. With five skins of which one is already listed, four tiles are used and
            // the fifth stays hidden.
            platform::SceneObject* tile = nullptr;
            while (tile == nullptr && next < tiles.size()) tile = tiles[next++].Get();
            if (tile == nullptr) break;
            // Starting visibility until the filters run: unowned and for sale. The time is read
            // afresh because setup stretches over many frames.
            if (LoadSkinShop* shopTile = SetUpTile(*tile, skin, "Shop:Skin:"))
                tile->SetActive(!shopTile->IsOwned && skin->IsAvailableForPurchase(context_.LocalTicks()));
            co_await platform::NextFrame();
        }
    }
    co_await platform::NextFrame();
    // Set before the event, so listeners already see the spawn as finished. It is reached with no
    // skins too, which lets waiting listeners carry on.
    finishedSpawn = true;
    // Raised before the random click is released, so filters have had their chance to hide tiles
    // and the click chooses among those still active.
    OnLoadingSkinsDone.Invoke();
    if (auto* click = randomClick.Get()) {
        click->PerformRandomClick = true;
        click->Run();
    }
}

// --- filters

void SkinFilterManager::OnStarted() {
    if (auto* spawner = SkinSpawner.Get())
        loaded_ = spawner->OnLoadingSkinsDone.SubscribeScoped([this] { ApplyFiltersAfterLoading(); });
}

// With tiles present the filters run inside the event, ahead of the random click. With an empty
// list they wait for the end of the frame.
void SkinFilterManager::ApplyFiltersAfterLoading() {
    auto* spawner = SkinSpawner.Get();
    if (spawner && !spawner->SkinList.empty()) ApplyFilters();
    else
        StartStep(ApplyAtEndOfFrame());
}

platform::TimedStep SkinFilterManager::ApplyAtEndOfFrame() {
    co_await platform::EndOfFrame();
    ApplyFilters();
}

void SkinFilterManager::ApplyFilters() {
    auto* spawner = SkinSpawner.Get();
    if (spawner == nullptr) return;
    // A copy, because rowId below is an index into it and must still point to the same tile when
    // the results come back.
    const auto tiles = spawner->SkinList;
    // Everything is hidden first and only the survivors are shown at the end, so tiles without an
    // entry stay hidden.
    for (const auto& handle : tiles)
        if (auto* t = handle.Get()) t->Object().SetActive(false);
    const std::int64_t now = context_.LocalTicks();
    std::vector<SkinListing> listings;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const LoadSkinShop* t = tiles[i].Get();
        if (t == nullptr || t->SkinData == nullptr) continue;
        SkinListing listing;
        listing.IsOwned = context_.Services().inventory->IsCharOwned(t->SkinData);
        listing.Name = t->SkinData->Name;
        // Both casts go by number, so the enums in SkinListing must keep the same values as those
        // in CharacterObject.
        listing.Rarity = static_cast<SkinListing::SkinRarity>(t->SkinData->Rarity);
        listing.CharAvailability = static_cast<SkinListing::Availability>(t->SkinData->CharAvailability);
        listing.AvailableForPurchase = t->SkinData->IsAvailableForPurchase(now);
        // The index in tiles, not in listings: if tile 1 of three is gone, the listings carry 0
        // and 2, and a kept 2 still finds the third tile.
        listing.rowId = static_cast<std::int64_t>(i);
        listings.push_back(std::move(listing));
    }
    // A control that is missing counts as switched off.
    const bool showUnavailable = ShowUnavailableFilter.Get() && ShowUnavailableFilter.Get()->FiltersSet;
    const bool showOwned = ShowOwnedFilter.Get() && ShowOwnedFilter.Get()->FiltersSet;
    std::vector<std::string> names;
    // Selected values that fall outside CharacterNames are ignored.
    if (auto* control = CharacterFilter.Get())
        for (std::int32_t index : control->GetSelectedValues())
            if (index >= 0 && static_cast<std::size_t>(index) < CharacterNames.size())
                names.push_back(CharacterNames[index]);
    std::vector<SkinListing::SkinRarity> rarities;
    if (auto* control = RarityFilter.Get()) rarities = control->GetSelectedValuesAs<SkinListing::SkinRarity>();

    // The steps capture the current selections by value, so they are rebuilt on each run; without
    // the clear, steps holding old selections would still apply.
    filterStack.Clear();
    // Receives showOwned as well as the next step does, so a change to the meaning of that switch
    // affects both.
    filterStack.Add([showUnavailable, showOwned](std::vector<SkinListing> in) {
        SkinUnavailableFilter filter;
        filter.AlsoShowUnavailable = showUnavailable;
        filter.KeepOwned = showOwned;
        return filter.Filter(std::move(in));
    });
    filterStack.Add([showOwned](std::vector<SkinListing> in) {
        SkinShowOwnedFilter filter;
        filter.AlsoShowOwned = showOwned;
        return filter.Filter(std::move(in));
    });
    filterStack.Add([names](std::vector<SkinListing> in) {
        SkinCharacterFilter filter;
        filter.Characters = names;
        return filter.Filter(std::move(in));
    });
    filterStack.Add([rarities](std::vector<SkinListing> in) {
        SkinRarityFilter filter;
        filter.Rarities = rarities;
        return filter.Filter(std::move(in));
    });
    for (const SkinListing& kept : filterStack.Run(std::move(listings)))
        if (auto* t = tiles[static_cast<std::size_t>(kept.rowId)].Get()) t->Object().SetActive(true);
}

void RarityToggle::Toggle() {
    // The state flips even when the object has no image to redraw.
    isSelected = !isSelected;
    if (auto* image = Object().GetComponent<platform::Image>()) image->SetSprite(isSelected ? Selected : Normal);
}

// --- random first click

bool ClickRandomButtonOnEnableConditionMenuCharNowOwned::MeetsCondition() const {
    const auto* tile = Object().GetComponent<LoadCharacterShop>();
    // Only a character not owned yet qualifies; owned tiles are passed over.
    return tile != nullptr && !tile->IsOwned;
}

bool ClickRandomButtonOnEnableConditionSkinDataIsSet::MeetsCondition() const {
    const auto* tile = Object().GetComponent<LoadSkinShop>();
    return tile != nullptr && tile->SkinData != nullptr;
}

void ClickRandomButtonOnEnable::Run() {
    if (PerformRandomClick && IsActiveAndEnabled()) StartStep(ClickOneFrameLater());
}

platform::TimedStep ClickRandomButtonOnEnable::ClickOneFrameLater() {
    co_await platform::NextFrame();
    // Tested again because SpawnOverview may have cleared the flag during the wait.
    if (!PerformRandomClick) co_return;
    platform::SceneObject* parent = ButtonParent.Get();
    // The buttons are collected once and kept for later runs, with a new search only while the
    // list is empty. The first run to get this far should therefore come after the tiles exist,
    // which SpawnOverview ensures by holding the clicker back.
    if (retrievedButtons.empty() && parent != nullptr)
        for (platform::Button* button : parent->GetComponentsInChildren<platform::Button>(true))
            retrievedButtons.emplace_back(button);
    std::vector<platform::Button*> active, met;
    bool anyCondition = false;
    for (const auto& handle : retrievedButtons) {
        platform::Button* button = handle.Get();
        if (button == nullptr || !button->Object().ActiveInHierarchy()) continue;
        active.push_back(button);
        // One active button with a condition makes conditions binding for all: buttons without one
        // drop out too. If three are active, two carry a condition and one of those is met, the
        // pool is that single button; if none is met, nothing is clicked.
        if (auto* condition = button->Object().GetComponent<ClickRandomButtonOnEnableCondition>()) {
            anyCondition = true;
            if (condition->MeetsCondition()) met.push_back(button);
        }
    }
    std::vector<platform::Button*>& pool = anyCondition ? met : active;
    if (pool.empty()) co_return;
    // Limits the choice to the front of the pool: ten candidates with a setting of 4 give 4, two
    // candidates give 2. A negative setting is raised to 0 before the cast, which would otherwise
    // turn it into a huge number.
    const std::size_t take =
        std::min<std::size_t>(pool.size(), static_cast<std::size_t>(std::max(HowManyButtonsToTake, 0)));
    if (take == 0) co_return;
    platform::Button* chosen = pool[static_cast<std::size_t>(context_.RandomIndex(static_cast<std::int32_t>(take)))];
    // The click handlers or the following frame may destroy the button, so the raw pointer is not
    // used after the wait.
    platform::Handle<platform::Button> clicked(chosen);
    LastClicked = clicked;
    chosen->onClick.Invoke();
    co_await platform::NextFrame();
    if (auto* button = clicked.Get())
        if (auto* animator = button->Object().GetComponent<CharacterButtonAnimator>()) animator->OnSelect();
}

}  // namespace scrivora
