// The OK/cancel prompt, the kick prompt (the peer's nick shown without markup) and the wait box.
#include "app/dialogs/PromptBoxes.h"

#include "app/dialogs/BoxManager.h"
#include "app/text/Localisation.h"
#include "core/text/TalvenStringExt.h"

namespace scrivora {

// Keeps both callbacks for the later clicks and returns an action that closes the box from code.
// An empty text leaves the label as it was, and an empty okText leaves the OK label to its
// localisation binding.
CloseAction PromptCancelOkayBox::Show(const std::string& text, BoxCallback ok, BoxCallback cancel,
                                      std::optional<platform::Color> colour, const std::string& okText,
                                      bool hideInsteadOfDestroy) {
    ClearUiSelection();
    AssignColorIfPresent(colour);
    if (!text.empty() && Messagebox) Messagebox->SetText(text);
    okay_ = std::move(ok);
    cancel_ = std::move(cancel);
    deactivateInsteadDestroy_ = hideInsteadOfDestroy;
    destroyed_ = false;
    if (!okText.empty() && OkButtonText) {
        if (OkButtonTextBinding) OkButtonTextBinding->SetEnabled(false);
        OkButtonText->SetText(okText);
    }
    // The action carries a handle beside the raw pointer and tests it first, so calling it after
    // the box is gone does nothing. It goes through CancelClick, so the cancel callback runs as
    // well.
    return [h = GetHandle(), this] {
        if (h) CancelClick();
    };
}

// A hidden box keeps destroyed_ false, so the same object can be shown and clicked again. On the
// other path the flag is set before DestroyBox, and any later click returns early.
void PromptCancelOkayBox::Close() {
    if (deactivateInsteadDestroy_) {
        manager_.DisableBox(this);
    } else {
        destroyed_ = true;
        DestroyBox();
    }
}

void PromptCancelOkayBox::OkClick() {
    if (destroyed_) return;
    if (okay_) okay_();
    ClickSound();
    Close();
}

void PromptCancelOkayBox::CancelClick() {
    if (destroyed_) return;
    if (cancel_) cancel_();
    BackSound();
    Close();
}

CloseAction KickBox::Show(const std::string& nick, const std::optional<DialogCharacter>& character, BoxCallback kick) {
    // The nick is a peer's text: no markup of theirs reaches the label.
    const std::string text = manager_.Loc().GetLoc(
        SmartTLKey::KickNick,
        {{"size", "+" + std::to_string(AddSizeToNick)}, {"nick", TalvenStringExt::SanitizeNick(nick)}});
    if (CharacterSprite) {
        // Without a picture the image is switched off instead of showing the sprite of an earlier
        // character.
        const bool hasPicture = character && character->sprite;
        if (hasPicture) CharacterSprite->SetSprite(character->sprite);
        CharacterSprite->SetEnabled(hasPicture);
    }
    // The kick callback takes the OK slot and the cancel slot stays empty, so cancelling only
    // plays the sound and closes.
    return PromptCancelOkayBox::Show(text, std::move(kick), {}, std::nullopt);
}

CloseAction PromptCancelBox::Show(BoxCallback cancel, std::optional<platform::Color> colour) {
    AssignColorIfPresent(colour);
    // The button is offered only when there is something to cancel. This must be read before the
    // callback is moved into cancel_ below.
    if (Button) Button->SetActive(static_cast<bool>(cancel));
    if (Message) Message->SetText(manager_.Loc().GetLoc(TranslateKey::UIPleaseWait));
    cancel_ = std::move(cancel);
    // Closing from code goes to Disable and not to CancelClick: the wait is over, so the cancel
    // callback must not run.
    return [h = GetHandle(), this] {
        if (h) Disable();
    };
}

CloseAction PromptCancelBox::Show(const std::string& message, BoxCallback cancel,
                                  std::optional<platform::Color> colour) {
    // The other overload writes the standard wait text first; a non-empty message then replaces
    // it, and an empty one leaves it standing.
    CloseAction close = Show(std::move(cancel), colour);
    if (Message && !message.empty()) Message->SetText(message);
    return close;
}

void PromptCancelBox::Disable() { DestroyBox(); }

void PromptCancelBox::CancelClick() {
    BackSound();
    if (cancel_) {
        // The callback may close other boxes; keep ours alive through it.
        BoxCallback cancel = cancel_;
        cancel();
    }
    Disable();
}

}  // namespace scrivora
