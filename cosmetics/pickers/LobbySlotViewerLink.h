#pragma once
// The characters' part of a phone lobby slot (LobbyPlayerInfo_M): it joins every slot the
// phone lobby makes, shows the character's head (coloured, no name) after each visual
// refresh when the slot has a head area, and keeps the player viewer in step with the
// slot: refreshed when it shows this slot, following the local player's host role, and
// closed when the slot goes. Main thread only.
#include <string>

#include "cosmetics/pickers/AvatarViewer.h"
#include "lobby/screen/LobbySlotSeams.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"

namespace scrivora {

class CharacterDictionary;
class LobbyPlayerInfo_M;
class PlayerAvatarHead;
struct HeadServices;

class LobbySlotViewerLink final : public platform::Component {
public:
    LobbySlotViewerLink(LobbyPlayerInfo_M& slot, platform::Handle<AvatarViewer_M> viewer)
        : slot_(slot), viewer_(std::move(viewer)) {}

    platform::Handle<PlayerAvatarHead> PlayerHead;  // optional

    // Shows the viewer on the slot (another player's slot).
    void OpenViewer();
    // After the slot's visual refresh.
    void Refresh();

protected:
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    std::string Shown() const;
    LobbyPlayerInfo_M& slot_;
    platform::Handle<AvatarViewer_M> viewer_;
    std::string shown_;
};

// Fills `seams` so that every phone slot gets its LobbySlotViewerLink (with a head in the
// slot's head area when `heads` is given), characters come from `characters` (or none: no
// character shown), and a tap on another player's slot opens `viewer` on it. `characters`
// and `heads` outlive the slots.
void InstallLobbyPlayerViewer(LobbySlotSeams& seams, platform::Handle<AvatarViewer_M> viewer,
                              const CharacterDictionary* characters, const HeadServices* heads = nullptr);

}  // namespace scrivora
