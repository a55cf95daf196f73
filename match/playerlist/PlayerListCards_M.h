#pragma once
// The phone player list's cards. Tapping another player's card opens the phone player
// viewer for it (the characters' AvatarViewer_M, through a hook); the own card does
// nothing. A kick-button or mute-button refresh updates that viewer when it is open on
// this card instead of a button row. The small
// card also shows the character's head and a "done" background while its player is
// ready. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "core/RequiredHook.h"
#include "lobby/cards/PlayerListCharacterCard.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

namespace scrivora {

class PlayerListCharacterCard_M;

// The phone player viewer of the characters (AvatarViewer_M).
struct PhonePlayerViewer {
    // Show(card, local player is host); the card provides nick, character, self, muted
    // and LocalUserIsHost. Empty: tapping does nothing.
    // Optional: phones only (the phone list's card viewer); empty: tapping does nothing.
    OptionalHook<void(PlayerListCharacterCard_M& card, bool localPlayerIsHost)> show;
    // The viewer is open on `card`.
    // Optional: phones only (the phone list's card viewer); empty: never open.
    OptionalHook<bool(const PlayerListCharacterCard_M& card)> isOpenOn;
    // Redraws the open viewer's kick and mute buttons.
    // Optional: phones only (the phone list's card viewer); empty: nothing to redraw.
    OptionalHook<void(PlayerListCharacterCard_M& card, bool localPlayerIsHost)> refresh;
    // Optional: phones only (the phone list's card viewer); empty: a silent tap.
    OptionalHook<void()> clickSound;
    // Run when a phone list is built, so that the viewer of its scene exists (and has
    // started) before the first tap.
    // Optional: phones only (the phone list's card viewer); empty: nothing to prepare.
    OptionalHook<void()> prepare;
};

class PlayerListCharacterCard_M : public PlayerListCharacterCard, public platform::IPointerClickHandler {
public:
    PlayerListCharacterCard_M(PlayerCardServices services, PhonePlayerViewer viewer)
        : PlayerListCharacterCard(std::move(services)), viewer_(std::move(viewer)) {}

    // The card player's host flag, under the viewer's name for it.
    bool LocalUserIsHost() const { return IsHost; }
    void OnPointerClick(platform::PointerEventData& e) override;
    void UpdateKickButton(bool localPlayerIsHost) override;
    void UpdateMuteButton() override;
    // Taps as the player would.
    void Tap();

private:
    PhonePlayerViewer viewer_;
    bool localPlayerIsHost_ = false;
};

class PlayerListCharacterCard_M_Small final : public PlayerListCharacterCard_M {
public:
    using PlayerListCharacterCard_M::PlayerListCharacterCard_M;

    platform::Handle<platform::Image> Head;
    std::shared_ptr<const platform::Sprite> DoneSprite;
    // The character's head sprite; empty: the placeholder disc colour.
    // Optional: phones only (the phone list's small card); empty: the placeholder disc.
    OptionalHook<std::shared_ptr<const platform::Sprite>(const std::string& characterId)> headSprite;

    void SetStatus(State state, std::shared_ptr<KickAction> kickAction) override;
    void SetCharacter(const std::string& character) override;
};

}  // namespace scrivora
