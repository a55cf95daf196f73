/*
 * Presents a gift and follows the pointer over its card. The Show overloads build their text and
 * meet in the one that takes a finished string, which fills the labels and stores the character.
 * The first click marks the card as flipped for good and starts a timed step that later plays the
 * character's celebration. From creation to destruction the dialogue is listed with the
 * BoxManager, which also raises the closed event.
 */
#pragma once
// The gift dialogue: a received character or skin behind a card that peeks on hover and
// flips once on a click.
#include <memory>
#include <string>

#include "app/dialogs/DialogServices.h"
#include "app/text/SmartFormatter.h"
#include "app/text/SmartTLKey.h"
#include "app/text/TranslateKey.h"
#include "platform/runtime/Component.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/StateAnimator.h"

namespace scrivora {

class BoxManager;

// Compared with a character's catalogueId to give the bundle its own gift name and animation.
inline constexpr const char* kFestivalBundleItem = "4e878e82-afb4-4d74-a0d5-3dfb75099272";

// Shows the character's picture and remembers what it plays, until the characters
// subsystem brings its skeleton display.
class PictureCharacterDisplay final : public CharacterDisplay {
public:
    explicit PictureCharacterDisplay(platform::Image* image) : image_(image) {}
    void SetCharacter(const DialogCharacter& character, const std::string& animation) override;
    void PlayAnimation(const std::string& animation, bool loop, bool restart) override;
    const std::string& Animation() const { return animation_; }

private:
    // Not owned, and may be null: SetCharacter then only stores the animation name.
    platform::Image* image_;
    std::string animation_;
};

class ReceiveGiftDialogue final : public platform::Component,
                                  public platform::IPointerEnterHandler,
                                  public platform::IPointerExitHandler,
                                  public platform::IPointerClickHandler {
public:
    explicit ReceiveGiftDialogue(BoxManager& manager) : manager_(manager) {}

    platform::Label* Text = nullptr;
    platform::Label* GiftName = nullptr;
    std::string FlipSound = "gift_flip", GiftSound = "gift";
    platform::StateAnimator* Animator = nullptr;
    // Owned by the dialogue and optional; each use tests it first.
    std::unique_ptr<CharacterDisplay> CharacterPlacer;

    void Show(const DialogCharacter& character, const std::string& senderName);
    void Show(const DialogCharacter& character, SmartTLKey key, const SmartArgs& model);
    void Show(const DialogCharacter& character, TranslateKey key);
    // Takes the text as it is, so a caller that puts a peer's name into it has to sanitise the
    // name beforehand.
    void Show(const std::string& text, const DialogCharacter& character, const std::string& giftName = {});
    void Ok();
    bool IsFlipped() const { return flipped_; }

    void OnPointerEnter(platform::PointerEventData& e) override;
    void OnPointerExit(platform::PointerEventData& e) override;
    void OnPointerClick(platform::PointerEventData& e) override;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    platform::TimedStep CelebrateAfterFlip();
    BoxManager& manager_;
    DialogCharacter character_;
    // Goes from false to true once, on the first click, and shuts off the hover reactions from
    // then on.
    bool flipped_ = false;
};

}  // namespace scrivora
