#pragma once
// The shop's pages of tiles: the characters page (every base character by name), the
// sales page (a short hand-picked list) and the skin overview (every skin, built as one
// asynchronous batch and set up one tile per frame, then narrowed by the filters), with the
// random first click that keeps the preview from starting empty. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "account/ZoInventory.h"
#include "catalogue/CharacterObject.h"
#include "menus/filters/EntityFilter.h"
#include "menus/filters/FilterManager.h"
#include "menus/filters/entities/ListingFilters.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/ObjectTemplate.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/TimedStep.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiMath.h"

namespace scrivora {

class CharacterShopLoader;
class FilterControl;
class ShopContext;
class ShopNotificationBubble;
class ToggleFilterControl;

namespace platform {
class Button;
class Image;
class Label;
}  // namespace platform

// The tile of a base character.
class LoadCharacterShop final : public platform::Component {
public:
    explicit LoadCharacterShop(ShopContext& context) : context_(context) {}

    platform::Handle<platform::Image> CharAvatar;
    bool UseBigAvatar = true;
    platform::Handle<platform::SceneObject> NotOwnedOverlay, Owned;
    bool IsOwned = false;
    const CharacterObject* CharacterData = nullptr;
    platform::Handle<scrivora::CharacterShopLoader> CharacterShopLoader;

    void Init(const CharacterObject* entry, platform::Handle<scrivora::CharacterShopLoader> loader);
    void SetOwned(bool owned);
    void UpdateShopChar();

private:
    ShopContext& context_;
};

// The tile of a skin.
class LoadSkinShop final : public platform::Component {
public:
    explicit LoadSkinShop(ShopContext& context) : context_(context) {}

    platform::Handle<platform::Image> CharAvatar;
    platform::Handle<platform::Label> SkinName;
    platform::Handle<platform::Image> SkinBorder;
    std::shared_ptr<const platform::Sprite> EpicBorder;
    platform::Color TextColorNormal{0, 0, 0, 1}, TextColorEpic{1, 1, 1, 1};
    platform::Handle<platform::SceneObject> OwnedCheckmark, PriceContainer;
    platform::Handle<platform::Label> SkinPrice;
    platform::Handle<platform::SceneObject> UnavailableContainer;
    platform::Handle<ShopNotificationBubble> IsNewBubble;
    bool IsOwned = false;
    const CharacterObject* SkinData = nullptr;
    platform::Handle<scrivora::CharacterShopLoader> CharacterShopLoader;

    void InitialiseSkin(const CharacterObject* entry, platform::Handle<scrivora::CharacterShopLoader> loader);
    void RefreshName();
    void SetOwned(bool owned);
    void UpdateShopChar();

private:
    ShopContext& context_;
};

class ShopCharSelectSpawner final : public platform::Component {
public:
    explicit ShopCharSelectSpawner(ShopContext& context) : context_(context) {}

    platform::Handle<scrivora::CharacterShopLoader> CharacterShopLoader;
    platform::ObjectTemplate CharacterPortraitTemplate;  // builds a LoadCharacterShop on its object
    std::vector<platform::Handle<LoadCharacterShop>> SpawnedCharacters;

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    ShopContext& context_;
    platform::Event<const CharacterObject*>::Scoped purchased_;
    platform::Event<const ZoInventoryData&>::Scoped inventoryUpdated_;
};

class ShopSkinSelectSpawner final : public platform::Component {
public:
    enum class ScriptUseCase { SalesPage = 0, Overview = 1 };
    struct CharSkinWrapper {
        std::string name;  // for the editor only
        const CharacterObject* charObj = nullptr;
    };

    explicit ShopSkinSelectSpawner(ShopContext& context) : context_(context) {}

    platform::Handle<scrivora::CharacterShopLoader> CharacterShopLoader;
    platform::ObjectTemplate SkinPortraitTemplate;  // builds a LoadSkinShop on its object
    platform::Handle<platform::SceneObject> NoMoreSkinsText;
    ScriptUseCase UseCase = ScriptUseCase::SalesPage;
    bool _hideUnavailable = true;
    std::vector<CharSkinWrapper> CharsOnSalesPageNew;
    platform::Event<> OnLoadingSkinsDone;
    bool finishedSpawn = false;
    std::vector<platform::Handle<LoadSkinShop>> SkinList;

    std::vector<const CharacterObject*> CharsOnSalesPage() const;
    void SpawnCharsForSale();
    // Tiles set up so far (the overview sets up one per frame).
    std::size_t TileCount() const { return SkinList.size(); }

protected:
    void OnStarted() override;
    void OnEnabled() override;
    void OnDestroyed() override;

private:
    platform::TimedStep SpawnOverview();
    LoadSkinShop* SetUpTile(platform::SceneObject& tile, const CharacterObject* entry, const std::string& prefix);

    ShopContext& context_;
    platform::Event<const CharacterObject*>::Scoped purchased_;
    platform::Event<const ZoInventoryData&>::Scoped inventoryUpdated_;
    platform::Event<>::Scoped language_;
};

class SkinFilterManager final : public FilterManager {
public:
    explicit SkinFilterManager(ShopContext& context) : context_(context) {}

    platform::Handle<ShopSkinSelectSpawner> SkinSpawner;
    // The character filter's values are indices into CharacterNames (the base characters).
    platform::Handle<ToggleFilterControl> CharacterFilter, RarityFilter;
    std::vector<std::string> CharacterNames;
    platform::Handle<FilterControl> ShowUnavailableFilter, ShowOwnedFilter;
    FilterStack<SkinListing> filterStack;

    void ApplyFilters() override;
    void ApplyFiltersAfterLoading();

protected:
    void OnStarted() override;
    void OnDestroyed() override { loaded_ = {}; }

private:
    platform::TimedStep ApplyAtEndOfFrame();
    ShopContext& context_;
    platform::Event<>::Scoped loaded_;
};

// The look of a rarity toggle.
class RarityToggle final : public platform::Component {
public:
    std::shared_ptr<const platform::Sprite> Normal, Selected;
    bool isSelected = false;
    void Toggle();
};

// Whether a tile may be the random first click.
class ClickRandomButtonOnEnableCondition : public platform::Component {
public:
    virtual bool MeetsCondition() const = 0;
};

class ClickRandomButtonOnEnableConditionMenuCharNowOwned final : public ClickRandomButtonOnEnableCondition {
public:
    bool MeetsCondition() const override;
};

class ClickRandomButtonOnEnableConditionSkinDataIsSet final : public ClickRandomButtonOnEnableCondition {
public:
    bool MeetsCondition() const override;
};

// Clicks one of the first few eligible tiles one frame after it is enabled.
class ClickRandomButtonOnEnable final : public platform::Component {
public:
    explicit ClickRandomButtonOnEnable(ShopContext& context) : context_(context) {}

    int HowManyButtonsToTake = 4;
    platform::Handle<platform::SceneObject> ButtonParent;
    std::vector<platform::Handle<platform::Button>> retrievedButtons;
    bool PerformRandomClick = true;

    // The step of an enable (the overview runs it again once its tiles are set up).
    void Run();
    // The button clicked last (for tests and diagnostics).
    platform::Handle<platform::Button> LastClicked;

protected:
    void OnEnabled() override { Run(); }

private:
    platform::TimedStep ClickOneFrameLater();
    ShopContext& context_;
};

}  // namespace scrivora
