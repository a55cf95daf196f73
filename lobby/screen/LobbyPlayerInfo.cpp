// The desktop lobby slot's polaroid and its button row.
#include "lobby/screen/LobbyPlayerInfo.h"

namespace scrivora {

void LobbyPlayerInfo::OnCreated() {
    // The base class connects the click on the whole slot; only the button row is added here.
    LobbyPlayerInfo_Abstract::OnCreated();
    Show(parts_.ButtonWrapper.Get(), false);
    const auto bind = [](const platform::Handle<platform::Button>& button, std::function<void()> action) {
        // A button the slot template did not make is skipped.
        if (auto* b = button.Get()) b->onClick.Subscribe(std::move(action));
    };
    bind(parts_.AvatarSelectButton, [this] { OpenAvatarSelection(); });
    bind(parts_.KickButton, [this] { Kick(); });
    bind(parts_.ReportButton, [this] { Report(); });
    bind(parts_.SendGiftButton, [this] { Gift(); });
    bind(parts_.ShowProfileButton, [this] { ShowProfile(); });
    bind(parts_.MuteButton, [this] { ToggleMute(); });
    bind(parts_.UnmuteButton, [this] { ToggleMute(); });
}

void LobbyPlayerInfo::UpdateVisualInfo() {
    LobbyPlayerInfo_Abstract::UpdateVisualInfo();
    // Without an entry the base class only logs a warning and returns, so the check is needed
    // again before Entry() is read below.
    if (!Entry()) return;
    const LobbySlotSeams& seams = Seams();
    const bool other = !IsSelf();
    ShowButton(parts_.KickButton, other);
    ShowButton(parts_.ReportButton, other);
    ShowButton(parts_.ShowProfileButton, other);
    ShowButton(parts_.SendGiftButton, other && !seams.hidePlayerNames());
    // For a mobile player the profile button stays visible but cannot be pressed.
    if (auto* profile = parts_.ShowProfileButton.Get()) profile->SetInteractable(!Entry()->IsMobile());
    // At most one of the mute pair is shown, and neither on the own slot.
    ShowButton(parts_.MuteButton, other && !IsMuted());
    ShowButton(parts_.UnmuteButton, other && IsMuted());
    // Other players see the kick button too, but it responds only for the host.
    if (auto* kick = parts_.KickButton.Get()) kick->SetInteractable(LocalUserIsHost());
    ShowButton(parts_.AvatarSelectButton, IsSelf());
}

void LobbyPlayerInfo::ToggleMute() {
    // The base class flips the mute state first, so the buttons below follow the new value. It
    // leaves the own slot unchanged, and the return below keeps the mute button from appearing
    // there.
    LobbyPlayerInfo_Abstract::ToggleMute();
    if (IsSelf()) return;
    ShowButton(parts_.MuteButton, !IsMuted());
    ShowButton(parts_.UnmuteButton, IsMuted());
}

void LobbyPlayerInfo::Clicked() {
    // When the player card is connected it replaces the button row; otherwise each click opens or
    // closes the row.
    if (Seams().openPlayerCard) {
        Seams().openPlayerCard(*this);
        return;
    }
    if (auto* row = parts_.ButtonWrapper.Get()) row->SetActive(!row->ActiveSelf());
}

}  // namespace scrivora
