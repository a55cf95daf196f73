// Makes a phone player-list card the player viewer's host; unknown ids show the default character.
#include "cosmetics/pickers/PlayerListCardViewerHost.h"

#include "catalogue/CharacterDictionary.h"
#include "cosmetics/pickers/MatchPlayerViewer.h"
#include "match/MatchContext.h"

namespace scrivora {

// Links a card to a viewer in both directions: the host keeps a handle to the viewer, and the
// viewer gets the host to read from and act through. The hooks built below drive it. A tap fetches
// the viewer, finds or adds the host on the card's object and calls ShowIn, while refreshes and
// open checks go through OpenViewer. Show runs after the handle is stored, and a card that moves
// to another viewer first makes the old one forget it.
void PlayerListCardViewerHost::ShowIn(AvatarViewer_M& viewer, bool isHost) {
    // A viewer shown on this card before (and still alive) forgets it first.
    if (AvatarViewer_M* before = viewer_.Get(); before != nullptr && before != &viewer) before->Forget(*this);
    viewer_ = &viewer;
    viewer.Show(*this, isHost);
}

AvatarViewer_M* PlayerListCardViewerHost::OpenViewer() const {
    AvatarViewer_M* viewer = viewer_.Get();
    // A live handle is not enough, since the viewer may have closed or moved to another card after
    // ShowIn; IsOpenOn settles that.
    return viewer != nullptr && viewer->IsOpenOn(*this) ? viewer : nullptr;
}

bool PlayerListCardViewerHost::IsSelf() const { return card_.IsSelf; }
bool PlayerListCardViewerHost::IsMuted() const { return card_.IsMuted; }
// The card player's own host flag: the viewer's preview shows the host crown by it.
bool PlayerListCardViewerHost::LocalUserIsHost() const { return card_.LocalUserIsHost(); }
std::string PlayerListCardViewerHost::PlayerNick() const { return card_.PlayerNick; }

const CharacterObject* PlayerListCardViewerHost::CharacterObject() const {
    if (characters_ == nullptr) return nullptr;
    // A blank or unknown id shows the default character.
    return characters_->SafeRetrieve(card_.CharacterObject);
}

void PlayerListCardViewerHost::Kick() { card_.Kick(); }
void PlayerListCardViewerHost::Report() { card_.Report(); }
void PlayerListCardViewerHost::ShowProfile() { card_.ShowProfile(); }
void PlayerListCardViewerHost::ToggleMute() { card_.ToggleMute(); }

void PlayerListCardViewerHost::OnDestroyed() {
    // The viewer holds this host by reference, so it must drop it before the component goes; a
    // viewer that went first gives null here.
    if (AvatarViewer_M* viewer = viewer_.Get()) viewer->Forget(*this);
}

PhonePlayerViewer MatchPlayerListViewer(std::function<AvatarViewer_M*()> viewer, const CharacterDictionary* characters,
                                        std::function<void()> clickSound) {
    PhonePlayerViewer hooks;
    hooks.clickSound = std::move(clickSound);
    // Runs the getter for its side effect and drops the result.
    hooks.prepare = [viewer] {
        if (viewer) viewer();
    };
    hooks.show = [viewer, characters](PlayerListCharacterCard_M& card, bool localPlayerIsHost) {
        // The viewer is fetched again on each tap, not kept in the hook, so a new scene's viewer
        // is picked up.
        AvatarViewer_M* shown = viewer ? viewer() : nullptr;
        if (shown == nullptr) return;
        auto* host = card.Object().GetComponent<PlayerListCardViewerHost>();
        // One host per card: later taps reuse it, and with it the handle to the viewer shown
        // before.
        if (host == nullptr) host = card.Object().AddComponent<PlayerListCardViewerHost>(card, characters);
        host->ShowIn(*shown, localPlayerIsHost);
    };
    hooks.isOpenOn = [](const PlayerListCharacterCard_M& card) {
        const auto* host = card.Object().GetComponent<PlayerListCardViewerHost>();
        return host != nullptr && host->OpenViewer() != nullptr;
    };
    hooks.refresh = [](PlayerListCharacterCard_M& card, bool localPlayerIsHost) {
        auto* host = card.Object().GetComponent<PlayerListCardViewerHost>();
        // A card never tapped has no host, so a refresh ends here without adding one.
        if (AvatarViewer_M* open = host ? host->OpenViewer() : nullptr) open->UpdateIfOpen(*host, localPlayerIsHost);
    };
    return hooks;
}

void InstallMatchPlayerViewer(MatchContext& match, std::function<AvatarViewer_M*()> viewer,
                              const CharacterDictionary* characters, std::function<void()> clickSound) {
    match.PlayerLists().PhoneViewer() = MatchPlayerListViewer(std::move(viewer), characters, std::move(clickSound));
}

// Empty hooks release the captured getter and sound; hosts already added stay on their cards.
void RemoveMatchPlayerViewer(MatchContext& match) { match.PlayerLists().PhoneViewer() = {}; }

}  // namespace scrivora
