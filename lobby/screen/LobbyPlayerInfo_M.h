#pragma once
// The phone lobby slot: a card without a button row. A tap opens the wardrobe on the own
// slot and the player viewer (through the slot seams) on another player's; the viewer
// reads the player from the slot and forwards its buttons to the slot's actions. The
// own-slot marks show only on the own slot. Main thread only.
#include "lobby/screen/IAvatarViewerHost.h"
#include "lobby/screen/LobbyPlayerInfo_Abstract.h"

namespace scrivora {

class LobbyPlayerInfo_M final : public LobbyPlayerInfo_Abstract, public IAvatarViewerHost {
public:
    using LobbyPlayerInfo_Abstract::LobbyPlayerInfo_Abstract;

    void UpdateVisualInfo() override;
    void Clicked() override { OpenProfileViewer(); }
    void OpenProfileViewer();

    // IAvatarViewerHost.
    bool IsSelf() const override { return LobbyPlayerInfo_Abstract::IsSelf(); }
    bool IsMuted() const override { return LobbyPlayerInfo_Abstract::IsMuted(); }
    bool LocalUserIsHost() const override { return LobbyPartyBehaviour::LocalUserIsHost(); }
    std::string PlayerNick() const override { return Name(); }
    const scrivora::CharacterObject* CharacterObject() const override;
    const SkiffPresence* Player() const override { return &LobbyPlayerInfo_Abstract::Player(); }
    const GameSpecPlayer* AssocSyncPlayer() const override { return Entry() ? &*Entry() : nullptr; }
    platform::Component* TimedStepHost() override { return this; }
    void Gift() override { LobbyPlayerInfo_Abstract::Gift(); }
    void Kick() override { LobbyPlayerInfo_Abstract::Kick(); }
    void OpenAvatarSelection() override { LobbyPlayerInfo_Abstract::OpenAvatarSelection(); }
    void Report() override { LobbyPlayerInfo_Abstract::Report(); }
    void ShowProfile() override { LobbyPlayerInfo_Abstract::ShowProfile(); }
    void ToggleMute() override { LobbyPlayerInfo_Abstract::ToggleMute(); }
    bool ShownAsHost() const override { return IsHost(); }
};

}  // namespace scrivora
