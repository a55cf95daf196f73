// The phone lobby slot: a card that opens the wardrobe or the player viewer on tap.
#include "lobby/screen/LobbyPlayerInfo_M.h"

#include "platform/runtime/SceneObject.h"

namespace scrivora {

void LobbyPlayerInfo_M::UpdateVisualInfo() {
    LobbyPlayerInfo_Abstract::UpdateVisualInfo();
    for (const auto& handle : parts_.AdditionalSelfObjects) Show(handle.Get(), IsSelf());
}

void LobbyPlayerInfo_M::OpenProfileViewer() {
    if (IsSelf()) {
        OpenAvatarSelection();
        return;
    }
    if (Seams().openPlayerCard) Seams().openPlayerCard(*this);
}

const CharacterObject* LobbyPlayerInfo_M::CharacterObject() const {
    if (!Seams().characterOf) return nullptr;
    return Seams().characterOf(Entry() ? Entry()->AvatarId : std::string());
}

}  // namespace scrivora
