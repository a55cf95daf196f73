// The shop's ink parts: the balance fetched after login, its text, and the purchase confirmation
// and status.
#include "cosmetics/shop/InkPurchase.h"

#include "account/ZoInventory.h"
#include "app/dialogs/BoxManager.h"
#include "app/text/Localisation.h"
#include "core/log/LogHelper.h"
#include "core/scene/SkeletonAnimation.h"
#include "catalogue/CharacterObject.h"
#include "cosmetics/display/CharacterPlacer.h"
#include "cosmetics/shop/CharacterShopLoader.h"
#include "cosmetics/shop/ShopContext.h"
#include "platform/runtime/StepAwaitables.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "ui/buttons/ZoButtonInactive.h"

namespace scrivora {

namespace {
// An empty or dead handle is skipped without a word, so a layout may leave out parts the code
// below switches.
void Show(const platform::Handle<platform::SceneObject>& object, bool shown) {
    if (auto* o = object.Get()) o->SetActive(shown);
}
}  // namespace

// --- balance

void InkPurchaseManager::UpdateInk(std::int32_t ink) { context_.Ink().UpdateInk(ink); }

std::int32_t InkPurchaseManager::LastInk() const { return context_.Ink().LastInk(); }

// Runs as a step because the inventory request has to wait for data initialisation. With no
// dataInitDone hook set, the wait ends at once and the request goes out directly.
platform::TimedStep InkPurchaseManager::FetchBalance() {
    const auto& ready = context_.Services().dataInitDone;
    co_await platform::WaitUntil([&ready] { return !ready || ready(); });
    if (auto* status = PurchaseStatusDialogue.Get()) {
        status->Object().SetActive(true);
        // Hide turns off the progress, result and raycast parts but not the object itself, so the
        // status stays active with none of them on.
        status->Hide();
    }
    auto loader = CharacterShopLoader;
    context_.Services().inventory->GetInventoryData(
        [this, loader](const ZoInventory::InventoryData& data) {
            // The balance is published before the loader gets the data, so whatever
            // SetLastInventoryData triggers already reads the new ink.
            context_.Ink().UpdateInk(data.Ink);
            if (auto* l = loader.Get()) l->SetLastInventoryData(data);
        },
        [] { LogHelper::Warn("Failed to retrieve inventory data for shop! People should not be able to get here!"); },
        ZoInventory::AcceptedDataAge::AnyAge);
}

void InkString::OnCreated() { _tmp = Object().GetComponent<platform::Label>(); }

void InkString::OnEnabled() {
    // OnInkChanged reports only later updates, so the stored balance has to be shown first; before
    // any inventory data that is 0.
    Show(context_.Ink().LastInk());
    subscription_ = context_.Ink().OnInkChanged.SubscribeScoped([this](std::int32_t ink) { Show(ink); });
}

void InkString::Show(std::int32_t ink) {
    if (_tmp != nullptr) _tmp->SetText(std::to_string(ink));
}

// --- confirmation

void TransactionConfirmDialogue::Set(const CharacterObject* entry, const std::string& text,
                                     std::function<void()> action) {
    if (auto* placer = characterPlacer.Get()) placer->SetCharacter(entry, CharacterPlacer::CharAnimation::Emote);
    if (auto* info = InfoText.Get()) info->SetText(text);
    const std::int32_t price = entry ? entry->GetPrice() : 0;
    if (auto* p = PriceText.Get()) p->SetText(std::to_string(price));
    // Decided once per Set and read again by Ok. An exact match is enough: at a price of 500, a
    // balance of 500 gives true and 300 gives false. A null entry costs 0.
    enoughInk = context_.Ink().LastInk() >= price;
    // Outside the shop a shortage disables the button. In the shop the button is left as it is,
    // because Ok answers a shortage there with the ink prompt.
    if (!context_.ShopShowing())
        if (auto* ok = OkButton.Get()) ZoButtonHelper::SetZoInteractable(*ok, enoughInk);
    _onClick = std::move(action);
    // The background changes only when both sprites are set; a null entry gets the normal one.
    if (NormalBG && EpicBG)
        if (auto* bg = BG.Get())
            bg->SetSprite(entry && entry->Rarity == CharacterObject::SkinRarity::Epic ? EpicBG : NormalBG);
}

void TransactionConfirmDialogue::Open() {
    context_.Click();
    Object().SetActive(true);
}

void TransactionConfirmDialogue::Close() {
    context_.Back();
    Object().SetActive(false);
}

void TransactionConfirmDialogue::SilentClose() { Object().SetActive(false); }

void TransactionConfirmDialogue::Ok() {
    context_.Click();
    if (!context_.ShopShowing() || enoughInk) {
        if (_onClick) _onClick();
    } else if (BoxManager* boxes = context_.Services().boxes) {
        const Localisation* loc = context_.Services().loc;
        // The dialogue is hidden before the prompt is answered, so the callback holds a handle and
        // checks that the dialogue still exists.
        platform::Handle<TransactionConfirmDialogue> self(this);
        boxes->ShowPromptBox(
            loc ? loc->GetLoc(TranslateKey::NotEnoughInk) : "Not enough ink",
            [self] {
                if (auto* dialog = self.Get()) dialog->OpenInkTab();
            },
            {}, std::nullopt, MsgPriority::LowPriority, loc ? loc->GetLoc(TranslateKey::GoToInkPage) : "");
    }
    // Reached on every path and after the action has run, so an action that reopens this dialogue
    // directly would see it hidden again.
    Object().SetActive(false);
}

// --- status

void PurchaseStatus::OnStarted() {
    Show(RaycastBlock, false);
    Show(InProgress, false);
    Show(Result, false);
}

void PurchaseStatus::SetInProgress() {
    Object().SetActive(true);
    Show(InProgress, true);
    Show(RaycastBlock, true);
    Show(Result, false);
    // Clears the logo of an earlier purchase; it stays hidden until a new one is delivered.
    Show(CreatorLogoHost, false);
}

void PurchaseStatus::SetResult(bool success, bool notEnoughFund) {
    Object().SetActive(true);
    Show(InProgress, false);
    Show(Result, true);
    Show(RaycastBlock, true);
    ConfigureCharacters(success);
    Show(RegularOKButton, true);
    Show(NotEnoughInkButtons, false);
    const Localisation* loc = context_.Services().loc;
    std::string text = success ? Success : Error;
    // notEnoughFund counts only on failure, where it replaces the error text and swaps the regular
    // button for the ink buttons.
    if (!success && notEnoughFund) {
        text = loc ? loc->GetLoc(TranslateKey::NotEnoughInk) : "Not enough ink";
        Show(RegularOKButton, false);
        Show(NotEnoughInkButtons, true);
    }
    if (auto* label = ErrText.Get()) label->SetText(text);
}

void PurchaseStatus::ConfigureCharacters(bool success) {
    Show(FailedChar, !success);
    if (!success) {
        Show(SuccessCharCreator, false);
        Show(SuccessCharNoCreator, false);
        return;
    }
    // A missing hasSetCreator hook counts as no creator, which selects the animated character.
    const bool creator = hasSetCreator && hasSetCreator();
    Show(SuccessCharCreator, creator);
    Show(SuccessCharNoCreator, !creator);
    if (!creator) {
        PlaySuccessAnimation();
        return;
    }
    if (!getCreatorLogo) return;
    platform::Handle<PurchaseStatus> self(this);
    getCreatorLogo(*this, [self](std::shared_ptr<const platform::Sprite> logo) {
        PurchaseStatus* status = self.Get();
        if (status == nullptr) return;
        // The null test must come before the next line, which moves the logo away. A null logo
        // hides its host.
        Show(status->CreatorLogoHost, logo != nullptr);
        if (auto* image = status->CreatorLogo.Get()) image->SetSprite(std::move(logo));
    });
}

void PurchaseStatus::PlaySuccessAnimation() {
    auto* character = SuccessCharNoCreator.Get();
    SkeletonView* view = character ? character->GetComponentInChildren<SkeletonView>(true) : nullptr;
    if (view == nullptr) return;
    view->AnimationState.ClearTracks();
    if (!view->skeletonData) return;
    if (auto ground = view->skeletonData->FindAnimation("In_the_ground"))
        view->AnimationState.SetAnimation(0, ground, false);
    // Queued on track 0 behind the one-shot ground animation and looped from then on. If the
    // ground animation is missing, this one is still added.
    if (auto air = view->skeletonData->FindAnimation("In_the_air")) view->AnimationState.AddAnimation(0, air, true, 0);
}

void PurchaseStatus::Hide() {
    context_.Back();
    Show(InProgress, false);
    Show(Result, false);
    Show(RaycastBlock, false);
}

}  // namespace scrivora
