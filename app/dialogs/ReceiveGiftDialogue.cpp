// The gift card: peeks on hover, flips once on click, and shows the sender's name sanitised.
#include "app/dialogs/ReceiveGiftDialogue.h"

#include "app/dialogs/BoxManager.h"
#include "app/text/Localisation.h"
#include "core/text/TalvenStringExt.h"
#include "platform/runtime/StepAwaitables.h"
#include "platform/ui/Canvas.h"

namespace scrivora {

// A character without a sprite leaves the current picture in place, while the animation name is
// stored in any case.
void PictureCharacterDisplay::SetCharacter(const DialogCharacter& character, const std::string& animation) {
    if (image_ && character.sprite) image_->SetSprite(character.sprite);
    animation_ = animation;
}

// A still picture cannot loop or restart, so both flags are ignored and only the name is kept.
void PictureCharacterDisplay::PlayAnimation(const std::string& animation, bool, bool) { animation_ = animation; }

void ReceiveGiftDialogue::OnCreated() { manager_.GiftDialogues().insert(this); }

// The dialogue leaves the manager's set before the event is raised, so listeners that look at the
// set no longer find it there.
void ReceiveGiftDialogue::OnDestroyed() {
    manager_.GiftDialogues().erase(this);
    manager_.OnGiftDialogueClosed.Invoke();
}

void ReceiveGiftDialogue::Show(const DialogCharacter& character, const std::string& senderName) {
    // The sender is a peer: their name is sanitised before it reaches the label.
    const std::string text =
        manager_.Loc().GetLoc(SmartTLKey::Gifted, {{"name", TalvenStringExt::SanitizeNick(senderName)}});
    if (character.catalogueId == kFestivalBundleItem) {
        Show(text, character, manager_.Loc().GetLoc(TranslateKey::_2025LNYFestivalBundle));
        // Must follow Show, which puts the character into "Idle" and would otherwise overwrite
        // this animation.
        if (CharacterPlacer) CharacterPlacer->PlayAnimation("LNY_bundle_anim", true, true);
    } else {
        Show(text, character);
    }
}

void ReceiveGiftDialogue::Show(const DialogCharacter& character, SmartTLKey key, const SmartArgs& model) {
    Show(manager_.Loc().GetLoc(key, model), character);
}

void ReceiveGiftDialogue::Show(const DialogCharacter& character, TranslateKey key) {
    Show(manager_.Loc().GetLoc(key), character);
}

// The other overloads end up here with finished text. The character is copied because the
// celebration needs its catalogue id long after the caller has returned. An empty giftName falls
// back to the character's own localised name.
void ReceiveGiftDialogue::Show(const std::string& text, const DialogCharacter& character, const std::string& giftName) {
    character_ = character;
    if (manager_.Services().sounds.oneShot) manager_.Services().sounds.oneShot(GiftSound);
    if (Text) Text->SetText(text);
    if (CharacterPlacer) CharacterPlacer->SetCharacter(character, "Idle");
    if (GiftName) GiftName->SetText(giftName.empty() ? character.localisedName : giftName);
}

void ReceiveGiftDialogue::OnPointerEnter(platform::PointerEventData&) {
    // Hovering moves the card only while it is closed; afterwards a crossfade to a closed state
    // would undo the flip.
    if (!flipped_ && Animator) Animator->CrossFade("ClosedPeek", 0.025f);
}

void ReceiveGiftDialogue::OnPointerExit(platform::PointerEventData&) {
    if (!flipped_ && Animator) Animator->CrossFade("ClosedNormal", 0.05f);
}

void ReceiveGiftDialogue::OnPointerClick(platform::PointerEventData&) {
    if (flipped_) return;
    // Set before anything is started and never reset, so a second click cannot replay the sound or
    // start a second celebration.
    flipped_ = true;
    if (Animator) Animator->CrossFade("GiftFlip", 0.05f);
    if (manager_.Services().sounds.oneShot) manager_.Services().sounds.oneShot(FlipSound);
    StartStep(CelebrateAfterFlip());
}

platform::TimedStep ReceiveGiftDialogue::CelebrateAfterFlip() {
    // Holds the celebration back until 1.5 seconds after the click, while the flip plays. The
    // placer is tested after the wait, when it is needed.
    co_await platform::WaitSeconds(1.5);
    if (!CharacterPlacer) co_return;
    CharacterPlacer->PlayAnimation(
        character_.catalogueId == kFestivalBundleItem ? "LNY_bundle_anim" : "Win_StartThenLoop", true, true);
}

void ReceiveGiftDialogue::Ok() {
    if (manager_.Services().sounds.click) manager_.Services().sounds.click();
    // The dialogue may sit on the card inside the box: the whole box goes.
    platform::SceneObject* box = &Object();
    while (box->Parent() && !box->Parent()->GetComponent<platform::Canvas>()) box = box->Parent();
    // The climb stops at the last object below a Canvas. With Canvas, Box and Card nested in that
    // order and this component on Card, Box is destroyed and the Canvas stays. Directly below a
    // Canvas it is the own object that goes.
    platform::SceneObject::Destroy(box);
}

}  // namespace scrivora
