#pragma once
// A phone player-list card of a match as the player viewer's host: the viewer reads the
// card's nick, character, self, muted and host marks and forwards kick, report, profile
// and mute to the card's own actions; an in-match card has no presence or settings entry,
// and its gift and wardrobe buttons do nothing. The adapter lives on the card's object,
// so the viewer forgets it when the card goes. Main thread only.
#include <functional>
#include <string>

#include "cosmetics/pickers/AvatarViewer.h"
#include "match/playerlist/PlayerListCards_M.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"

namespace scrivora {

class CharacterDictionary;

class PlayerListCardViewerHost final : public platform::Component, public IAvatarViewerHost {
public:
    PlayerListCardViewerHost(PlayerListCharacterCard_M& card, const CharacterDictionary* characters)
        : card_(card), characters_(characters) {}

    // Shows `viewer` on this card; `isHost`: the local player hosts the match.
    void ShowIn(AvatarViewer_M& viewer, bool isHost);
    // The viewer open on this card, or none.
    AvatarViewer_M* OpenViewer() const;

    bool IsSelf() const override;
    bool IsMuted() const override;
    bool LocalUserIsHost() const override;
    std::string PlayerNick() const override;
    const scrivora::CharacterObject* CharacterObject() const override;
    const SkiffPresence* Player() const override { return nullptr; }
    const GameSpecPlayer* AssocSyncPlayer() const override { return nullptr; }
    platform::Component* TimedStepHost() override { return this; }
    void Gift() override {}
    void Kick() override;
    void OpenAvatarSelection() override {}
    void Report() override;
    void ShowProfile() override;
    void ToggleMute() override;

protected:
    void OnDestroyed() override;

private:
    PlayerListCharacterCard_M& card_;
    const CharacterDictionary* characters_;
    platform::Handle<AvatarViewer_M> viewer_;
};

// The hooks of the phone list's cards: a tap shows the viewer that `viewer` gives (or
// none: nothing happens) on the card; refreshes reach it while it is open on that card.
// Building a list asks `viewer` once, so it can build the scene's viewer ahead of a tap.
// `characters` (or none: no character shown) outlives the cards.
PhonePlayerViewer MatchPlayerListViewer(std::function<AvatarViewer_M*()> viewer, const CharacterDictionary* characters,
                                        std::function<void()> clickSound);

}  // namespace scrivora
