#pragma once
// The controller the shop and the wardrobe share: which entry is on display, the big
// preview with its buttons and expiry countdown, the skin list of the displayed family, the
// last inventory data and the purchase of the displayed entry. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Callback.h"
#include "core/RequiredHook.h"
#include "account/ZoInventory.h"
#include "core/TrueFalseNotSet.h"
#include "catalogue/CharacterObject.h"
#include "cosmetics/shop/PlayfabPurchaseHandler.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/ObjectTemplate.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepHandle.h"
#include "platform/runtime/TimedStep.h"
#include "platform/ui/Sprite.h"

namespace scrivora {

class CharacterPlacer;
class CurtainMover_M;
class CharacterPreview;
class InkPurchaseManager;
class PurchaseStatus;
class ShopContext;
class ShopNotificationBubble;
class SkinList;
class TransactionConfirmDialogue;

namespace platform {
class Button;
class Image;
class Label;
}  // namespace platform

using OwnedIds = std::optional<std::vector<std::string>>;
using SelectCharacter = Callback<void(const CharacterObject*)>;

class CharacterShopLoader final : public platform::Component {
public:
    explicit CharacterShopLoader(ShopContext& context) : context_(context) {}

    platform::Handle<scrivora::InkPurchaseManager> InkPurchaseManager;
    platform::Handle<TransactionConfirmDialogue> ConfirmDialogue;
    platform::Handle<PurchaseStatus> PurchaseStatusDialogue;
    platform::Handle<CharacterPreview> CharPreview;
    platform::Event<const CharacterObject*> OnPurchaseComplete;
    platform::Event<const ZoInventory::InventoryData&> OnInventoryDataUpdated;
    platform::Event<const CharacterObject*> OnDisplayedCharChanged;
    std::int32_t CurrentlyShownPrice = 0;
    std::optional<ZoInventory::InventoryData> InventoryData;
    const CharacterObject* CurrentlyShownChar = nullptr;
    // Optional: the equip button's wardrobe (InventorySelectionManager.EquipCharacter);
    // a loader outside the wardrobe falls back on the context's equip hook.
    OptionalHook<void(const std::string&)> EquipHandler;

    void SwitchCharacterTo(const CharacterObject* entry);
    void SetLastInventoryData(const ZoInventory::InventoryData& data);
    void OpenPurchaseDialogue();
    void HandleClickOnStartPurchase();
    void HandlePurchaseResult(PlayfabPurchaseHandler::PurchaseResult result);
    void HandleClickOnEquip();
    // Re-displays the entry (the UI language changed).
    void RefreshTexts();

protected:
    void OnStarted() override;
    void OnDestroyed() override { language_ = {}; }

private:
    std::string NotificationWord() const;
    ShopContext& context_;
    bool hasLoggedOwnedChars_ = false;  // the ownership log of this client was written
    platform::Event<>::Scoped language_;
};

// One entry of a skin list, or one tile of a picker.
class SkinSelector final : public platform::Component {
public:
    explicit SkinSelector(ShopContext& context) : context_(context) {}

    platform::Handle<platform::Image> CharAvatar;
    bool UseBigAvatar = false;
    platform::Handle<platform::SceneObject> NotOwnedOverlay;
    platform::Handle<platform::SceneObject> IsEquipped;
    CharacterObject::Type UseCase = CharacterObject::Type::Skin;
    platform::Handle<ShopNotificationBubble> IsNewBubble;
    const CharacterObject* CharacterData = nullptr;
    TrueFalseNotSet IsOwned;
    bool CanDisplayEquipFlag = false;

    void InitWithChar(const CharacterObject* entry, SelectCharacter handler, bool canDisplayEquipState,
                      bool isGiftContext);
    void SetOwned(bool owned);
    void SetEquipped();
    void Select();
    void SetVisualsSelected();
    void DisableEquipFlag();

protected:
    void OnEnabled() override { SetEquipped(); }
    void OnDestroyed() override;

private:
    // `takeOver`: an equipped selector becomes the registered one and the one registered
    // before re-evaluates; that re-evaluation does not take over in turn, so two selectors
    // showing the same equipped character (the shop's and the wardrobe's) do not call each
    // other without end.
    void ApplyEquipped(bool takeOver);

    ShopContext& context_;
    SelectCharacter _onSelectCharacter;
    bool _isGiftContext = false;
};

class SkinList final : public platform::Component {
public:
    explicit SkinList(ShopContext& context) : context_(context) {}

    platform::Handle<platform::SceneObject> SkinListHost;
    platform::ObjectTemplate SkinTemplateTyped;  // builds a SkinSelector on its object
    platform::ObjectTemplate SkinSpacer;
    std::vector<platform::Handle<SkinSelector>> SpawnedSkinSelectors;

    void RecreateSkinListSelectors(const CharacterObject* entry, const CharacterObject* previous,
                                   SelectCharacter handler, bool giftingContext, const OwnedIds& ownedIds,
                                   bool notSelect);
    bool ShouldRecreateSkinList(const CharacterObject* entry, const CharacterObject* previous) const;
    void SetSkinSelected(const CharacterObject* entry);
    void UpdateOwnershipOnSkinList();
    void DisableEquipFlagsOnSkins();

private:
    bool Owned(const CharacterObject* entry, const OwnedIds& ownedIds) const;
    SkinSelector* NewSelector(platform::SceneObject& host);
    ShopContext& context_;
    SelectCharacter _onSelectCharacter;
    OwnedIds _ownedIdsToWorkOn;
};

class CharacterPreview : public platform::Component {
public:
    explicit CharacterPreview(ShopContext& context) : context_(context) {}

    platform::Handle<scrivora::SkinList> SkinList;
    platform::Handle<platform::Label> PreviewCharacterName, PreviewCharacterPrice;
    platform::Handle<CharacterPlacer> PreviewCharPlacer;
    platform::Handle<platform::Button> PurchaseButton, GiftButton;
    platform::Handle<platform::Label> UnlockRequirementText, UnavailableSkinText;
    platform::Handle<platform::SceneObject> ExpirationLabel;
    platform::Handle<platform::Label> ExpirationLabelText;
    const CharacterObject* CurrentChar = nullptr;
    std::int32_t price = 0;

    virtual bool IsGiftingContext() const { return false; }
    virtual void Set(const CharacterObject* entry, std::function<void()> onClick, std::function<void()> onEquip,
                     SelectCharacter onSelectCharacter, const OwnedIds& ownedIds);
    virtual void ConfigureButtonsForOwned();
    virtual void ConfigureButtonsForUnlockableByQuest(bool alreadyUnlocked);
    virtual void ConfigureButtonsForPurchasable(bool purchasePossible);
    virtual void SetGiftButton(bool giftable);

    void ConfigureUIForCurrentOwned(const OwnedIds& ownedIds);
    void ClickPrice() {
        if (_onClick) _onClick();
    }
    void ClickEquip() {
        if (_onEquip) _onEquip();
    }
    void DisableEquipFlagsOnSkinList();
    void HideExpirationLabel();
    bool IsCurrentCharGiftable() const;
    // Whole seconds left on the countdown (none: no countdown).
    std::optional<std::int64_t> SecondsToExpiration() const { return _timeToExpiration; }
    bool CountdownRunning() const { return _updateExpirationTimerTimedStep.IsRunning(); }

protected:
    ShopContext& context_;

private:
    void UpdateExpirationLabel();
    platform::TimedStep Countdown();

    Callback<void()> _onClick, _onEquip;
    std::optional<std::int64_t> _timeToExpiration;  // seconds
    platform::StepHandle _updateExpirationTimerTimedStep;
};

// The phone layout's preview: the entry changes behind the curtain when a swap was announced.
class CharacterPreview_M final : public CharacterPreview {
public:
    using CharacterPreview::CharacterPreview;

    std::shared_ptr<const platform::Sprite> NormalNameFrame, EpicNameFrame;
    platform::Handle<platform::Image> NameFrame;
    platform::Handle<platform::SceneObject> BigGiftButton, Viewer;
    platform::Handle<CurtainMover_M> Curtain;

    void Set(const CharacterObject* entry, std::function<void()> onClick, std::function<void()> onEquip,
             SelectCharacter onSelectCharacter, const OwnedIds& ownedIds) override;
    void ConfigureButtonsForOwned() override;
    void ConfigureButtonsForPurchasable(bool purchasePossible) override;
    void SetGiftButton(bool giftable) override;

private:
    void DelayedSet(const CharacterObject* entry, std::function<void()> onClick, std::function<void()> onEquip,
                    SelectCharacter onSelectCharacter);
};

}  // namespace scrivora
