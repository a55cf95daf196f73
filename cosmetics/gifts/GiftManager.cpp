// Gives a character bought with one's own ink to another player by nickname, with an error text per
// recipient status.
#include "cosmetics/gifts/GiftManager.h"

#include "account/ZoGiftConnector.h"
#include "app/dialogs/BoxManager.h"
#include "app/text/Localisation.h"
#include "core/log/LogHelper.h"
#include "catalogue/CharacterObject.h"
#include "cosmetics/shop/CharacterShopLoader.h"
#include "cosmetics/shop/InkPurchase.h"
#include "cosmetics/shop/ShopContext.h"
#include "platform/ui/InputField.h"

namespace scrivora {

namespace {

// Inner blanks stay: for "  Ann B \n", first is 2 and the last non-blank is at 6, so 6 - 2 + 1 = 5
// characters, "Ann B", remain.
std::string Trimmed(const std::string& text) {
    const char* blanks = " \t\r\n\v\f";
    const auto first = text.find_first_not_of(blanks);
    // Text of blanks only ends here; substr would throw std::out_of_range if it were given npos as
    // its start.
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace

// Ok has no text of its own and shares the unknown-error text, so callers test for Ok before they
// ask for a message.
TranslateKey GiftManager::GetErr(GiftRecipientStatus status) {
    using S = GiftRecipientStatus;
    // With no default branch, a compiler that warns about unhandled enum values can point out a
    // newly added status; at run time such a value gets the unknown-error text below the switch.
    switch (status) {
        case S::InvalidNick: return TranslateKey::GiftRecInvalid;
        case S::Self: return TranslateKey::GiftRecSelf;
        case S::HasGiftAlready: return TranslateKey::GiftRecHasGiftAlready;
        case S::NoGiftAllowed: return TranslateKey::GiftRecNoGiftAllowed;
        case S::MissingBaseChar: return TranslateKey::GiftRecDoesNotOwnBase;
        case S::NotEnoughInk: return TranslateKey::NotEnoughInk;
        case S::Ok:
        case S::UnknownError: break;
    }
    return TranslateKey::GiftRecUnknown;
}

std::string GiftManager::ErrText(GiftRecipientStatus status) const {
    const Localisation* loc = context_.Services().loc;
    return loc ? loc->GetLoc(GetErr(status)) : EnumToString(GetErr(status));
}

void GiftManager::InfoBox(const std::string& text) const {
    if (BoxManager* boxes = context_.Services().boxes) boxes->ShowInfoBox(text);
}

// Prepares the confirmation and remembers what a successful gift needs later: the follow-up and
// the price. Nothing is sent until the dialog calls Confirm. A null entry or a missing dialog
// returns before the remembered values change. onSuccess may be empty.
void GiftManager::OpenGiftConfirmDialogue(const std::string& nick, const CharacterObject* entry,
                                          std::function<void()> onSuccess) {
    if (entry == nullptr) return;
    context_.Click();
    TransactionConfirmDialogue* confirm = ConfirmDialogue.Get();
    if (confirm == nullptr) {
        LogHelper::Error("The gift has no confirmation dialog");
        return;
    }
    const Localisation* loc = context_.Services().loc;
    const std::string text =
        loc ? loc->GetLoc(SmartTLKey::GiftDesc, {{"charName", entry->CombinedLocalised(*loc)}, {"playerName", nick}})
            : entry->CombinedName();
    // The dialog keeps this callback beyond the present call, so it holds a handle instead of this
    // and does nothing once the manager is gone. The entry is captured as a plain pointer and must
    // outlive the dialog and the request.
    platform::Handle<GiftManager> self(this);
    confirm->Set(entry, text, [self, nick, entry] {
        if (auto* manager = self.Get()) manager->Confirm(nick, entry);
    });
    confirm->Open();
    _onSuccess = std::move(onSuccess);
    _inkToDeduct = entry->GetPrice();
}

// Sends the gift once the player has agreed. From here until OnResult, cancelWait is set and
// GiftRunning returns true.
void GiftManager::Confirm(const std::string& nick, const CharacterObject* entry) {
    if (cancelWait) return;  // one gift at a time
    if (BoxManager* boxes = context_.Services().boxes) cancelWait = boxes->ShowWaitBox();
    // cancelWait is also the busy flag. Without a box manager there is no closer, so an empty
    // function takes its place; otherwise a second confirmation could send another gift while the
    // first is under way.
    if (!cancelWait) cancelWait = [] {};
    if (auto* confirm = ConfirmDialogue.Get()) confirm->SilentClose();
    platform::Handle<GiftManager> self(this);
    giftConnector.Gift(nick, entry->PlayfabCatalogID, entry->GetPrice(),
                       [self, nick, entry](GiftRecipientStatus status) {
                           if (auto* manager = self.Get()) manager->OnResult(status, nick, entry);
                       });
}

// Ends the running gift for success and failure alike: the wait box closes first, then the
// subclass hook runs, then a message appears. Only Ok goes on to the ink balance and the
// follow-up.
void GiftManager::OnResult(GiftRecipientStatus status, const std::string& nick, const CharacterObject* entry) {
    if (auto close = std::move(cancelWait)) close();
    // The explicit reset ends the busy state whatever the move left in the hook.
    cancelWait = {};
    OnGiftResultComplete(status);
    if (status != GiftRecipientStatus::Ok) {
        InfoBox(ErrText(status));
        return;
    }
    const Localisation* loc = context_.Services().loc;
    InfoBox(
        loc ? loc->GetLoc(SmartTLKey::GiftSuccess, {{"charName", entry->CombinedLocalised(*loc)}, {"playerName", nick}})
            : entry->CombinedName());
    context_.Design("Gifting:" + entry->CombinedName());
    // The displayed balance is lowered locally by the price remembered when the dialog opened:
    // with 500 ink and a price of 120 it becomes 380.
    context_.Ink().UpdateInk(context_.Ink().LastInk() - _inkToDeduct);
    _inkToDeduct = 0;
    if (auto done = std::move(_onSuccess)) done();
    _onSuccess = {};
}

// --- the shop's prompt

void ShopGiftManager::OpenSpeechBubble() {
    CharacterShopLoader* loader = Loader.Get();
    // The character is fixed when the bubble opens, so CheckRecipient uses this one even if the
    // shop's preview changes afterwards.
    toGiftChar = loader ? loader->CurrentlyShownChar : nullptr;
    if (toGiftChar == nullptr) {
        LogHelper::Warn("Unable to open recipient prompt: No item selected");
        return;
    }
    context_.Click();
    if (auto* input = NickInput.Get()) input->SetText("");
    if (auto* bubble = GiftSpeechBubble.Get()) bubble->SetActive(true);
}

void ShopGiftManager::CloseSpeechBubble() {
    context_.Back();
    if (auto* bubble = GiftSpeechBubble.Get()) bubble->SetActive(false);
}

// First of two backend steps: it only asks whether this nickname may receive the character. An Ok
// leads to the confirmation dialog, and the gift itself is sent from there.
void ShopGiftManager::CheckRecipient() {
    recipient = Trimmed(NickInput.Get() ? NickInput.Get()->Text() : std::string());
    if (recipient.empty()) {
        LogHelper::Warn("Unable to check the recipient: Name was empty!");
        return;
    }
    // A set cancelCheckWait_ means a check is still waiting for its answer, so further clicks are
    // ignored.
    if (toGiftChar == nullptr || cancelCheckWait_) return;
    context_.Click();
    if (BoxManager* boxes = context_.Services().boxes) cancelCheckWait_ = boxes->ShowWaitBox();
    if (!cancelCheckWait_) cancelCheckWait_ = [] {};
    platform::Handle<ShopGiftManager> self(this);
    const CharacterObject* entry = toGiftChar;
    // The reply works with copies of the nickname and the entry, because recipient and toGiftChar
    // can change while the request runs.
    const std::string nick = recipient;
    giftConnector.CheckGift(nick, entry->PlayfabCatalogID, [self, nick, entry](GiftRecipientStatus status) {
        auto* manager = self.Get();
        if (manager == nullptr) return;
        if (auto close = std::move(manager->cancelCheckWait_)) close();
        manager->cancelCheckWait_ = {};
        if (status != GiftRecipientStatus::Ok) {
            manager->context_.Back();
            manager->InfoBox(manager->ErrText(status));
            return;
        }
        // The shop needs no follow-up, since OnGiftResultComplete already hides the bubble.
        manager->OpenGiftConfirmDialogue(nick, entry, nullptr);
    });
}

// Runs for failed gifts too, and before the result message is shown.
void ShopGiftManager::OnGiftResultComplete(GiftRecipientStatus) {
    if (auto* bubble = GiftSpeechBubble.Get()) bubble->SetActive(false);
}

}  // namespace scrivora
