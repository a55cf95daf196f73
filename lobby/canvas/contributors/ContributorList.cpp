// The contributor rows' shared logic: nicks shown without the peer's markup, plain heads coloured
// by player id, hiding.
#include "lobby/canvas/contributors/ContributorList.h"

#include "core/text/TalvenStringExt.h"
#include "lobby/canvas/LobbyDrawModule.h"
#include "platform/ui/Shadow.h"

namespace scrivora {

// ---- rows ------------------------------------------------------------------------------

ContributorServices& ToggleLobbyDrawingPlayer_Abstract::Services() const {
    // The handle comes back empty once the list is gone. The row then uses the do-nothing
    // services, so a late callback can still call through here.
    auto* list = controller_.Get();
    return list ? *list->Services : ContributorServices::None();
}

// The order matters. isMissing_ is cleared before UpdateHead because the desktop override leaves a
// missing player's head alone, and playerId_ is stored before it because a head without a sprite
// takes its colour from the id.
void ToggleLobbyDrawingPlayer_Abstract::Init(TogglePlayerControl_Abstract& list, const ContributorCharacter& character,
                                             const std::string& nick, const std::string& playerId,
                                             LobbyDrawModule* canvas, bool isSelf) {
    Object().SetName("ToggleLobbyDrawingPlayer [" + nick + " - " + playerId + "]");
    isMissing_ = false;
    controller_ = platform::Handle<TogglePlayerControl_Abstract>(&list);
    myDM_ = platform::Handle<LobbyDrawModule>(canvas);
    playerId_ = playerId;
    isSelf_ = isSelf;
    charObj_ = character;
    UpdateHead(character);
    UpdateNick(nick);
    if (Head) Head->greyscale = false;
    if (DisconnectIcon) DisconnectIcon->SetActive(false);
}

void ToggleLobbyDrawingPlayer_Abstract::UpdateNick(const std::string& nick) {
    // The flag records that no name was known, so a later refresh can tell a placeholder from a
    // real name and ask the directory again.
    nickMissing_ = nick.empty();
    nickName_ = nickMissing_ ? std::string(FallbackNick) : nick;
    UpdateNickText();
}

// The fallback skips the sanitiser because it is our own text and contains angle brackets. For a
// missing player "Ann" becomes "<i>Ann</i>" at alpha 0.3, so any change of nickName_ or isMissing_
// has to be followed by this call.
void ToggleLobbyDrawingPlayer_Abstract::UpdateNickText() {
    auto* label = Nick.Get();
    if (!label) return;
    // The name came from another player: no markup of it reaches the label, only ours.
    const std::string shown = nickMissing_ ? std::string(FallbackNick) : TalvenStringExt::SanitizeNick(nickName_);
    label->SetRichText(true);
    label->SetText(isMissing_ ? "<i>" + shown + "</i>" : shown);
    label->color.a = isMissing_ ? 0.3f : 1.0f;
}

void ToggleLobbyDrawingPlayer_Abstract::ShowHead(const std::shared_ptr<const platform::Sprite>& sprite,
                                                 platform::Color tint) {
    auto* head = Head.Get();
    if (!head) return;
    head->SetSprite(sprite);
    if (sprite) {
        head->color = tint;
        return;
    }
    // The plain head: a flat colour the player id picks, the same on every screen.
    std::uint32_t h = 2166136261u;
    // Each byte is mixed in by an xor and a multiply that wraps at 32 bits, which is well defined
    // for unsigned values. Reading the id as unsigned char keeps bytes above 127 from being
    // sign-extended, so an id gives the same h everywhere.
    for (unsigned char c : playerId_) h = (h ^ c) * 16777619u;
    // The three low bytes of h become red, green and blue. A byte of 0 gives 0.35, 128 gives 0.55
    // and 255 about 0.75, so the colour stays clear of black and white.
    const platform::Color plain{0.35f + float(h & 0xFF) / 640.0f, 0.35f + float((h >> 8) & 0xFF) / 640.0f,
                                0.35f + float((h >> 16) & 0xFF) / 640.0f, 1};
    // Opaque black is the one tint that counts without a sprite: it gives a fixed dark grey that
    // does not depend on the id.
    head->color = tint == platform::Color{0, 0, 0, 1} ? platform::Color{0.2f, 0.2f, 0.22f, 1} : plain;
}

void ToggleLobbyDrawingPlayer_Abstract::SetHiddenCommon(bool hidden) {
    hidden_ = hidden;
    // The group is enabled while the player is hidden, not while shown, so its settings affect the
    // head only then.
    if (auto* group = ConnectedHeadCGroup.Get()) group->SetEnabled(hidden);
    if (auto* canvas = myDM_.Get()) canvas->SetPlayerLinesVisible(playerId_, !hidden);
    Services().PlaySound(ContributorSound::Toggle);
}

void ToggleLobbyDrawingPlayer_Abstract::SetDisconnectedCommon(bool disconnected) {
    // Set before UpdateNickText, which reads it to choose italics and alpha.
    isMissing_ = disconnected;
    if (DisconnectIcon) DisconnectIcon->SetActive(disconnected);
    if (auto* head = Head.Get())
        if (auto* shadow = head->Object().GetComponent<platform::Shadow>()) shadow->SetEnabled(!disconnected);
    UpdateNickText();
}

void ToggleLobbyDrawingPlayer_Abstract::IssueDeleteLines() {
    // The answer may come after the row was destroyed, so the callback holds a handle and does
    // nothing if the row is gone.
    platform::Handle<ToggleLobbyDrawingPlayer_Abstract> self(this);
    Services().Prompt(Services().Localise("ReallyDeleteImage"), [self] {
        if (auto* row = self.Get()) row->ExecuteDeleteLines();
    });
}

void ToggleLobbyDrawingPlayer_Abstract::ExecuteDeleteLines() {
    // The sender passes it on only for the host; every canvas then drops the strokes.
    if (auto* canvas = myDM_.Get()) canvas->Net->DeleteAllPlayerLines(playerId_);
}

void ToggleLobbyDrawingPlayer_Abstract::Report() {
    ContributorServices& services = Services();
    // The callback keeps the services rather than the row, so the confirmation still reaches the
    // chat if the row goes first. The services object must outlive the report box.
    ContributorServices* target = &services;
    services.OpenReportBox(nickName_, playerId_, charObj_,
                           [target](const std::string& confirmation) { target->ChatSystemLine(confirmation); });
}

// ---- list base -------------------------------------------------------------------------

bool TogglePlayerControl_Abstract::IsHidden(const std::string& id) const {
    // An unknown id or a destroyed row counts as not hidden.
    const auto it = contributors_.find(id);
    return it != contributors_.end() && it->second && it->second->Hidden();
}

ToggleLobbyDrawingPlayer_Abstract* TogglePlayerControl_Abstract::Row(const std::string& id) const {
    const auto it = contributors_.find(id);
    return it == contributors_.end() ? nullptr : it->second.Get();
}

void TogglePlayerControl_Abstract::UpdateCollabDictionary() {
    for (const ContributorPlayer& player : Services->AllPlayersInclMissing())
        Directory->IdsToNicks[player.id] = player.displaySafeName;
}

void TogglePlayerControl_Abstract::UpdateCharDictionary() {
    if (!Services->HasLobbyScreen()) return;
    const auto avatars = Services->SettingsAvatars();
    if (!avatars) return;
    for (const auto& [playerId, avatarId] : *avatars) {
        if (avatarId.find_first_not_of(" \t\r\n") == std::string::npos) continue;
        // An avatar the catalogue lacks leaves the player's earlier entry in place.
        if (auto character = Services->CharacterFor(avatarId)) Directory->IdsToChars[playerId] = *character;
    }
}

ContributorCharacter TogglePlayerControl_Abstract::GetContributorChar(const std::string& id) const {
    const auto it = Directory->IdsToChars.find(id);
    return it != Directory->IdsToChars.end() ? it->second : Services->RandomCharacter();
}

std::string TogglePlayerControl_Abstract::GetContributorNick(const std::string& id) const {
    // An empty result means the name is unknown; UpdateNick turns it into the fallback.
    const auto it = Directory->IdsToNicks.find(id);
    return it != Directory->IdsToNicks.end() ? it->second : std::string();
}

}  // namespace scrivora
