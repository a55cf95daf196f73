#pragma once
// The phone player viewer: tapping a player in the lobby or in the player list opens a
// pop-up with the player's character and the buttons to kick, report, gift, mute or, for
// oneself, open the wardrobe. The slot or card that opened it is its host: the viewer reads
// the player from it and forwards every button to it. Main thread only.
#include <functional>
#include <optional>
#include <string>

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

// What the viewer reads of a lobby slot or a player-list card, and forwards to it.
class IAvatarViewerHost {
public:
    virtual ~IAvatarViewerHost() = default;
    virtual bool IsSelf() const = 0;
    virtual bool IsMuted() const = 0;
    virtual bool LocalUserIsHost() const = 0;
    virtual std::string PlayerNick() const = 0;
    virtual const scrivora::CharacterObject* CharacterObject() const = 0;
    virtual const SkiffPresence* Player() const = 0;
    virtual const GameSpecPlayer* AssocSyncPlayer() const = 0;
    virtual platform::Component* TimedStepHost() = 0;
    virtual void Gift() = 0;
    virtual void Kick() = 0;
    virtual void OpenAvatarSelection() = 0;
    virtual void Report() = 0;
    virtual void ShowProfile() = 0;
    virtual void ToggleMute() = 0;
    // The host mark of the viewer's picture of the player: a card's LocalUserIsHost is its
    // player's own host flag; a lobby slot's is the local role, so a slot says here
    // whether its player hosts.
    virtual bool ShownAsHost() const { return LocalUserIsHost(); }
};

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
    std::function<bool()> hidePlayerNames;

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
