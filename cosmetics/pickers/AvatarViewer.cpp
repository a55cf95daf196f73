// The phone player viewer pop-up with the player's character and buttons.
#include "cosmetics/pickers/AvatarViewer.h"

#include "core/text/TalvenStringExt.h"
#include "cosmetics/display/CharacterPlacer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "ui/buttons/ZoButtonInactive.h"

namespace scrivora {

namespace {

// Shows one player at a time through a host interface: Show remembers the host, UpdateIfOpen
// copies its state into the visuals and buttons, and the Forward methods hand clicks back to it.
// The host is held as a plain pointer that Hide keeps and Forget clears, so a host must call
// Forget before it is destroyed.
void SetShown(const platform::Handle<platform::SceneObject>& object, bool shown) {
    if (auto* o = object.Get()) o->SetActive(shown);
}
void ShowButton(const platform::Handle<platform::Button>& button, bool shown) {
    if (auto* b = button.Get()) b->Object().SetActive(shown);
}
void Interactable(const platform::Handle<platform::Button>& button, bool interactable) {
    if (auto* b = button.Get()) ZoButtonHelper::SetZoInteractable(*b, interactable);
}

}  // namespace

void LobbyPlayerInfo_OnlyVisuals::Set(const std::string& nick, bool isSelf, bool isHost, bool isMuted,
                                      const CharacterObject* character) {
    if (auto* label = NickLabel.Get()) label->SetText(TalvenStringExt::SanitizeNick(nick));
    // Setting the character is skipped when it is already placed, so repeated updates do not place
    // it again; a null character leaves the current one standing.
    if (auto* placer = CharPlacer.Get(); placer && character && placer->CurrentlySetCharacter != character)
        placer->SetCharacter(character);
    SetShown(HostCrown, isHost);
    SetShown(MutedIcon, isMuted);
    SetShown(SelfMark, isSelf);
}

void AvatarViewer_M::OnStarted() {
    SetShown(UI, false);
    ShowButton(ShowProfileButton, false);
}

void AvatarViewer_M::Show(IAvatarViewerHost& host, bool isHost) {
    // The host is stored and the UI switched on first, because UpdateIfOpen returns at once unless
    // the viewer is open on this host.
    playerInfo = &host;
    SetShown(UI, true);
    UpdateIfOpen(host, isHost);
}

void AvatarViewer_M::Hide() { SetShown(UI, false); }

void AvatarViewer_M::Forget(const IAvatarViewerHost& host) {
    // Another player's host may say goodbye while this one is shown: with the viewer on B, a call
    // from A changes nothing.
    if (playerInfo != &host) return;
    playerInfo = nullptr;
    Hide();
}

void AvatarViewer_M::UpdateIfOpen(IAvatarViewerHost& host, bool isHost) {
    if (!IsOpenOn(host)) return;
    const bool self = host.IsSelf();
    if (auto* visuals = CharPreviewUntyped.Get())
        visuals->Set(host.PlayerNick(), self, host.ShownAsHost(), host.IsMuted(), host.CharacterObject());
    ShowMuteButtons(self, host.IsMuted());
    // The isHost argument decides about kicking, while the crown above follows the shown player's
    // own ShownAsHost.
    Interactable(KickButton, isHost && !self);
    Interactable(ReportButton, !self);
    // An unset hidePlayerNames hook counts as names being visible, so gifting stays possible.
    Interactable(SendGiftButton, !self && !(hidePlayerNames && hidePlayerNames()));
    if (auto* button = AvatarSelectButton.Get()) button->SetEnabled(self);
}

void AvatarViewer_M::ShowMuteButtons(bool self, bool muted) {
    // For oneself the mute button stays visible but disabled, whatever the muted state.
    if (self) {
        ShowButton(MuteButton, true);
        Interactable(MuteButton, false);
        ShowButton(UnmuteButton, false);
        return;
    }
    // Enabled again because an earlier view of oneself may have disabled it; after that exactly
    // one of the two buttons is visible.
    Interactable(MuteButton, true);
    ShowButton(MuteButton, !muted);
    ShowButton(UnmuteButton, muted);
}

void AvatarViewer_M::SetAvatarSelectActive(bool active) { ShowButton(AvatarSelectButton, active); }

void AvatarViewer_M::ForwardKick() {
    if (playerInfo) playerInfo->Kick();
}
void AvatarViewer_M::ForwardReport() {
    if (playerInfo) playerInfo->Report();
}
void AvatarViewer_M::ForwardGift() {
    if (playerInfo) playerInfo->Gift();
}
void AvatarViewer_M::ForwardProfile() {
    if (playerInfo) playerInfo->ShowProfile();
}
void AvatarViewer_M::ForwardAvatar() {
    if (playerInfo) playerInfo->OpenAvatarSelection();
}

void AvatarViewer_M::ToggleMute() {
    if (playerInfo == nullptr) return;
    playerInfo->ToggleMute();
    // Reads the state back from the host instead of flipping the buttons, so they show what the
    // host reports after the toggle.
    ShowMuteButtons(playerInfo->IsSelf(), playerInfo->IsMuted());
}

}  // namespace scrivora
