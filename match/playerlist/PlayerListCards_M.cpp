// The phone player list's cards: tap to view a player, kick and mute buttons.
#include "match/playerlist/PlayerListCards_M.h"

namespace scrivora {

void PlayerListCharacterCard_M::OnPointerClick(platform::PointerEventData&) { Tap(); }

// A tap on one's own card, or without a viewer, does nothing and stays silent. The host flag
// passed on is the one last stored by UpdateKickButton.
void PlayerListCharacterCard_M::Tap() {
    if (IsSelf || !viewer_.show) return;
    if (viewer_.clickSound) viewer_.clickSound();
    viewer_.show(*this, localPlayerIsHost_);
}

// The flag is stored even when the viewer is closed, since Tap and UpdateMuteButton use it later.
// A refresh happens only if the viewer is open on this very card.
void PlayerListCharacterCard_M::UpdateKickButton(bool localPlayerIsHost) {
    localPlayerIsHost_ = localPlayerIsHost;
    if (viewer_.isOpenOn && viewer_.refresh && viewer_.isOpenOn(*this)) viewer_.refresh(*this, localPlayerIsHost);
}

void PlayerListCharacterCard_M::UpdateMuteButton() {
    if (viewer_.isOpenOn && viewer_.refresh && viewer_.isOpenOn(*this)) viewer_.refresh(*this, localPlayerIsHost_);
}

void PlayerListCharacterCard_M_Small::SetStatus(State state, std::shared_ptr<KickAction> kickAction) {
    PlayerListCharacterCard_M::SetStatus(state, std::move(kickAction));
    platform::Image* background = Background.Get();
    if (background == nullptr) return;
    // Ready wins over ownership: one's own ready card shows DoneSprite, not SelfBG. Without a
    // DoneSprite it falls back to the normal choice.
    if (state == State::Ready && DoneSprite) {
        background->SetSprite(DoneSprite);
    } else {
        background->SetSprite(IsSelf ? SelfBG : DefaultBG);
    }
}

void PlayerListCharacterCard_M_Small::SetCharacter(const std::string& character) {
    PlayerListCharacterCard_M::SetCharacter(character);
    platform::Image* head = Head.Get();
    if (head == nullptr) return;
    std::shared_ptr<const platform::Sprite> sprite = headSprite ? headSprite(character) : nullptr;
    head->SetSprite(sprite);
    // With no sprite the image is made fully transparent, or it would show as a plain white box.
    head->color = sprite ? platform::Color::White() : platform::Color{0, 0, 0, 0};
}

}  // namespace scrivora
