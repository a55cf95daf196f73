#pragma once
// The shop's ink parts: the balance publisher that reads the inventory once the login is
// done, the balance text, the purchase confirmation and the purchase status dialog. Main
// thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/RequiredHook.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/TimedStep.h"
#include "platform/ui/Sprite.h"

namespace scrivora {

class CharacterObject;
class CharacterPlacer;
class CharacterShopLoader;
class PurchaseStatus;
class ShopContext;
class SkeletonView;

namespace platform {
class Button;
class Image;
class Label;
}  // namespace platform

// Reads the inventory once the login's data is in and publishes its ink.
class InkPurchaseManager final : public platform::Component {
public:
    explicit InkPurchaseManager(ShopContext& context) : context_(context) {}

    platform::Handle<scrivora::CharacterShopLoader> CharacterShopLoader;
    platform::Handle<scrivora::PurchaseStatus> PurchaseStatusDialogue;

    void UpdateInk(std::int32_t ink);
    std::int32_t LastInk() const;

protected:
    void OnStarted() override { StartStep(FetchBalance()); }

private:
    platform::TimedStep FetchBalance();
    ShopContext& context_;
};

// A text that shows the balance.
class InkString final : public platform::Component {
public:
    explicit InkString(ShopContext& context) : context_(context) {}

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override { subscription_ = {}; }

private:
    void Show(std::int32_t ink);
    ShopContext& context_;
    platform::Label* _tmp = nullptr;
    platform::Event<std::int32_t>::Scoped subscription_;
};

class TransactionConfirmDialogue final : public platform::Component {
public:
    explicit TransactionConfirmDialogue(ShopContext& context) : context_(context) {}

    platform::Handle<CharacterPlacer> characterPlacer;
    platform::Handle<platform::Label> InfoText, PriceText;
    std::shared_ptr<const platform::Sprite> NormalBG, EpicBG;
    platform::Handle<platform::Image> BG;
    platform::Handle<platform::Button> OkButton;
    platform::Event<> OnInsufficientInk;
    bool enoughInk = false;

    void Set(const CharacterObject* entry, const std::string& text, std::function<void()> action);
    void Open();
    void Ok();
    void Close();
    void SilentClose();
    void OpenInkTab() { OnInsufficientInk.Invoke(); }

private:
    ShopContext& context_;
    // Optional: the action of the open confirmation; none while it is closed.
    OptionalHook<void()> _onClick;
};

// The purchase's progress and result.
class PurchaseStatus final : public platform::Component {
public:
    explicit PurchaseStatus(ShopContext& context) : context_(context) {}

    platform::Handle<platform::SceneObject> InProgress, Result, RaycastBlock, NotEnoughInkButtons, RegularOKButton;
    platform::Handle<platform::SceneObject> FailedChar, SuccessCharNoCreator, SuccessCharCreator;
    platform::Handle<platform::SceneObject> CreatorLogoHost;
    platform::Handle<platform::Image> CreatorLogo;
    platform::Handle<platform::Label> ErrText;
    std::string Error = "Error", Success = "Success";
    // Optional: whether a creator to support is set, and its logo (a timed step on this
    // dialog); the shop's settings pass them on, and a shop without creator codes has none.
    OptionalHook<bool()> hasSetCreator;
    OptionalHook<void(platform::Component& owner,
                      std::function<void(std::shared_ptr<const platform::Sprite>)> onRetrieved)>
        getCreatorLogo;

    void SetInProgress();
    void SetResult(bool success, bool notEnoughFund);
    void Hide();
    void PlaySuccessAnimation();

protected:
    void OnStarted() override;

private:
    void ConfigureCharacters(bool success);
    ShopContext& context_;
};

}  // namespace scrivora
