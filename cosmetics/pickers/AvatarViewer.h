#pragma once
// The phone player viewer: tapping a player in the lobby or in the player list opens a
// pop-up with the player's character and the buttons to kick, report, gift, mute or, for
// oneself, open the wardrobe. The slot or card that opened it is its host: the viewer reads
// the player from it and forwards every button to it. Main thread only.
#include <functional>
#include <optional>
#include <string>

#include "core/RequiredHook.h"
#include "lobby/screen/IAvatarViewerHost.h"
#include "net/party/GameSpecRecord.h"
#include "net/party/SkiffPresence.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

class CharacterObject;
class CharacterPlacer;

namespace platform {
class Button;
class Label;
}  // namespace platform

// The viewer's picture of the player: the shown name (sanitised), the character, the host
// crown and the muted mark.
class LobbyPlayerInfo_OnlyVisuals final : public platform::Component {
public:
    platform::Handle<platform::Label> NickLabel;
    platform::Handle<CharacterPlacer> CharPlacer;
    platform::Handle<platform::SceneObject> HostCrown, MutedIcon, SelfMark;

    void Set(const std::string& nick, bool isSelf, bool isHost, bool isMuted, const CharacterObject* character);
};

class AvatarViewer_M final : public platform::Component {
public:
    platform::Handle<platform::SceneObject> UI;
    platform::Handle<LobbyPlayerInfo_OnlyVisuals> CharPreviewUntyped;
    platform::Handle<platform::Button> KickButton, ReportButton, SendGiftButton, ShowProfileButton, MuteButton,
        UnmuteButton, AvatarSelectButton;
    // The local safety setting that hides player names (no gifts by name then).
    RequiredHook<bool()> hidePlayerNames{"AvatarViewer_M", "hidePlayerNames"};

    void Show(IAvatarViewerHost& host, bool isHost);
    void UpdateIfOpen(IAvatarViewerHost& host, bool isHost);
    void Hide();
    void SetAvatarSelectActive(bool active);
    bool IsOpenOn(const IAvatarViewerHost& host) const { return IsOpen() && playerInfo == &host; }
    bool IsOpen() const { return UI.Get() && UI.Get()->ActiveSelf(); }
    // The host goes away (its slot is destroyed): the viewer forgets it and closes.
    void Forget(const IAvatarViewerHost& host);

    void ForwardKick();
    void ForwardReport();
    void ForwardGift();
    void ForwardProfile();
    void ForwardAvatar();
    void ToggleMute();

    IAvatarViewerHost* playerInfo = nullptr;

protected:
    void OnStarted() override;

private:
    void ShowMuteButtons(bool self, bool muted);
};

}  // namespace scrivora
