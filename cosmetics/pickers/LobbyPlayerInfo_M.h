#pragma once
// The phone lobby slot's own part: it joins every slot the phone lobby makes (the lobby's
// LobbyPlayerSlot is the slot itself) and is the player viewer's host for it. After each
// visual refresh of the slot it shows the character's head (coloured, no name) when the
// slot has one, shows the own-slot objects only on the own slot and refreshes the viewer
// when it shows this slot. A tap opens the wardrobe on the own slot and the viewer on any
// other. The viewer reads the slot's player, entry and flags and forwards its buttons to
// the slot's own actions (its kick and report boxes, mute list, gift and wardrobe seams);
// it forgets the slot when the slot goes. Main thread only.
#include <string>
#include <vector>

#include "cosmetics/pickers/AvatarViewer.h"
#include "lobby/screen/LobbySlotSeams.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"

namespace scrivora {

class CharacterDictionary;
class LobbyPlayerSlot;
class PlayerAvatarHead;
struct HeadServices;

class LobbyPlayerInfo_M final : public platform::Component, public IAvatarViewerHost {
public:
    LobbyPlayerInfo_M(LobbyPlayerSlot& slot, const CharacterDictionary* characters,
                      platform::Handle<AvatarViewer_M> viewer)
        : slot_(slot), characters_(characters), viewer_(std::move(viewer)) {}

    platform::Handle<PlayerAvatarHead> PlayerHead;  // optional
    std::vector<platform::Handle<platform::SceneObject>> AdditionalSelfObjects;

    // A tap on the slot: the own slot opens the wardrobe, another player's the viewer.
    void OpenProfileViewer();
    // The phone's part of the slot's visual refresh.
    void UpdateVisualInfo();
    LobbyPlayerSlot& Slot() { return slot_; }

    bool IsSelf() const override;
    bool IsMuted() const override;
    bool LocalUserIsHost() const override;
    std::string PlayerNick() const override;
    const scrivora::CharacterObject* CharacterObject() const override;
    const SkiffPresence* Player() const override;
    const GameSpecPlayer* AssocSyncPlayer() const override;
    platform::Component* TimedStepHost() override { return this; }
    void Gift() override;
    void Kick() override;
    void OpenAvatarSelection() override;
    void Report() override;
    void ShowProfile() override;
    void ToggleMute() override;
    bool ShownAsHost() const override;

protected:
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    std::string Shown() const;
    LobbyPlayerSlot& slot_;
    const CharacterDictionary* characters_;
    platform::Handle<AvatarViewer_M> viewer_;
    std::string shown_;
};

// Fills `seams` so that every slot the lobby makes gets its LobbyPlayerInfo_M (with a head
// in the slot's head area when `heads` is given, and the slot's own-slot objects), and a
// tap on a slot opens `viewer` on it (the own slot: the wardrobe). `characters` (or none:
// no character shown) and `heads` outlive the slots.
void InstallLobbyPlayerViewer(LobbySlotSeams& seams, platform::Handle<AvatarViewer_M> viewer,
                              const CharacterDictionary* characters, const HeadServices* heads = nullptr);

}  // namespace scrivora
