// Connects phone lobby slots to the player viewer, following host changes while it is open.
#include "cosmetics/pickers/LobbySlotViewerLink.h"

#include "catalogue/CharacterDictionary.h"
#include "cosmetics/display/PlayerAvatarHead.h"
#include "lobby/screen/LobbyPlayerInfo_M.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {

void LobbySlotViewerLink::OpenViewer() {
    if (AvatarViewer_M* viewer = viewer_.Get()) {
        viewer->Show(slot_, slot_.LocalUserIsHost());
        shown_ = Shown();
    }
}

void LobbySlotViewerLink::Refresh() {
    if (PlayerAvatarHead* head = PlayerHead.Get())
        head->Init(slot_.CharacterObject(), std::string(), PlayerAvatarHead::HeadState::Colored, slot_.IsSelf());
    if (AvatarViewer_M* viewer = viewer_.Get(); viewer != nullptr && viewer->IsOpenOn(slot_)) {
        viewer->UpdateIfOpen(slot_, slot_.LocalUserIsHost());
        shown_ = Shown();
    }
}

std::string LobbySlotViewerLink::Shown() const {
    const std::string avatar = slot_.Entry() ? slot_.Entry()->AvatarId : std::string();
    return avatar + '|' + (slot_.IsMuted() ? '1' : '0') + (slot_.LocalUserIsHost() ? '1' : '0') +
           (slot_.ShownAsHost() ? '1' : '0') + '|' + slot_.Name();
}

// The local player's host role can change without a refresh of the slot (a host change
// keeps the entries as they are): the open viewer follows it here.
void LobbySlotViewerLink::OnUpdate() {
    AvatarViewer_M* viewer = viewer_.Get();
    if (viewer == nullptr || !viewer->IsOpenOn(slot_)) return;
    std::string now = Shown();
    if (now == shown_) return;
    shown_ = std::move(now);
    viewer->UpdateIfOpen(slot_, slot_.LocalUserIsHost());
}

void LobbySlotViewerLink::OnDestroyed() {
    if (AvatarViewer_M* viewer = viewer_.Get()) viewer->Forget(slot_);
}

namespace {

// A coloured head (and its greyscale twin) filling `area`, without a name.
PlayerAvatarHead* BuildSlotHead(platform::SceneObject& area, const HeadServices& heads) {
    auto* head = area.AddComponent<PlayerAvatarHead>();
    head->Services = &heads;
    const platform::Vector2 size = platform::RectTransform::Of(area).SizeDelta();
    for (bool grey : {false, true}) {
        platform::SceneObject* object = platform::SceneObject::Create(grey ? "HeadGrey" : "HeadColoured", &area);
        platform::RectTransform::Of(*object).SetSizeDelta(size);
        auto* image = object->AddComponent<platform::Image>();
        image->greyscale = grey;
        image->preserveAspect = true;
        image->raycastTarget = false;
        (grey ? head->HeadGreyscale : head->HeadColored) = image;
    }
    return head;
}

// The link of a phone slot; none for a desktop slot.
LobbySlotViewerLink* LinkOf(LobbyPlayerInfo_Abstract& slot, const platform::Handle<AvatarViewer_M>& viewer,
                            const HeadServices* heads) {
    auto* phone = dynamic_cast<LobbyPlayerInfo_M*>(&slot);
    if (phone == nullptr) return nullptr;
    if (auto* link = slot.Object().GetComponent<LobbySlotViewerLink>()) return link;
    auto* link = slot.Object().AddComponent<LobbySlotViewerLink>(*phone, viewer);
    if (platform::SceneObject* area = slot.Parts().PlayerHeadArea.Get(); area != nullptr && heads != nullptr)
        link->PlayerHead = BuildSlotHead(*area, *heads);
    return link;
}

}  // namespace

void InstallLobbyPlayerViewer(LobbySlotSeams& seams, platform::Handle<AvatarViewer_M> viewer,
                              const CharacterDictionary* characters, const HeadServices* heads) {
    seams.characterOf = [characters](const std::string& avatarId) -> const CharacterObject* {
        // A blank or unknown id shows the default character, as the slot does.
        return characters != nullptr ? characters->SafeRetrieve(avatarId) : nullptr;
    };
    seams.slotMade = [viewer, heads](LobbyPlayerInfo_Abstract& slot) { LinkOf(slot, viewer, heads); };
    seams.visualsChanged = [viewer, heads](LobbyPlayerInfo_Abstract& slot) {
        if (auto* link = LinkOf(slot, viewer, heads)) link->Refresh();
    };
    seams.openPlayerCard = [viewer, heads](LobbyPlayerInfo_Abstract& slot) {
        if (auto* link = LinkOf(slot, viewer, heads)) link->OpenViewer();
    };
}

}  // namespace scrivora
