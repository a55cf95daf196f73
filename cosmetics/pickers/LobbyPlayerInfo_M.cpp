/*
 * Adapts one phone lobby slot to the pop-up player viewer. InstallLobbyPlayerViewer sets three
 * callbacks for the lobby: a new slot gets its part, a refreshed slot updates it, and a tap opens
 * the wardrobe or the viewer. Facts about the player are read from the slot whenever the viewer
 * asks; what is kept here is shown_, a text snapshot of the state the viewer last got. OnUpdate
 * compares it with the slot's present state, so each path that feeds the viewer must also renew
 * the snapshot.
 */
#include "cosmetics/pickers/LobbyPlayerInfo_M.h"

#include "cosmetics/catalogue/CharacterDictionary.h"
#include "cosmetics/display/PlayerAvatarHead.h"
#include "lobby/screen/LobbyPlayerList.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {

void LobbyPlayerInfo_M::OpenProfileViewer() {
    if (slot_.IsSelf()) {
        slot_.OpenAvatarSelection();
        return;
    }
    if (AvatarViewer_M* viewer = viewer_.Get()) {
        viewer->Show(*this, LocalUserIsHost());
        // Taken right after Show, so the next OnUpdate finds no difference and does not draw the
        // same state twice.
        shown_ = Shown();
    }
}

void LobbyPlayerInfo_M::UpdateVisualInfo() {
    if (PlayerAvatarHead* head = PlayerHead.Get())
        head->Init(CharacterObject(), std::string(), PlayerAvatarHead::HeadState::Colored, IsSelf());
    // The slots share one viewer, so a slot may refresh it only while it is the host on display;
    // otherwise it would put its own player into another's pop-up.
    if (AvatarViewer_M* viewer = viewer_.Get(); viewer != nullptr && viewer->IsOpenOn(*this)) {
        viewer->UpdateIfOpen(*this, LocalUserIsHost());
        shown_ = Shown();
    }
    // Set both ways, so a slot that passes from the local player to someone else drops these
    // objects again.
    for (const auto& handle : AdditionalSelfObjects)
        if (platform::SceneObject* object = handle.Get()) object->SetActive(IsSelf());
}

bool LobbyPlayerInfo_M::IsSelf() const { return slot_.IsSelf(); }
bool LobbyPlayerInfo_M::IsMuted() const { return slot_.IsMuted(); }
bool LobbyPlayerInfo_M::LocalUserIsHost() const { return slot_.LocalUserIsHost(); }
std::string LobbyPlayerInfo_M::PlayerNick() const { return slot_.Name(); }
bool LobbyPlayerInfo_M::ShownAsHost() const { return slot_.IsHost(); }

const CharacterObject* LobbyPlayerInfo_M::CharacterObject() const {
    if (characters_ == nullptr) return nullptr;
    // A blank or unknown id shows the default character, as the slot does.
    return characters_->SafeRetrieve(slot_.Entry() ? slot_.Entry()->AvatarId : std::string());
}

const SkiffPresence* LobbyPlayerInfo_M::Player() const { return &slot_.Player(); }
// Points at the slot's own entry, not at a copy, and is null while the slot has none; read it at
// once rather than keep it.
const GameSpecPlayer* LobbyPlayerInfo_M::AssocSyncPlayer() const { return slot_.Entry() ? &*slot_.Entry() : nullptr; }

void LobbyPlayerInfo_M::Gift() { slot_.Gift(); }
void LobbyPlayerInfo_M::Kick() { slot_.Kick(); }
void LobbyPlayerInfo_M::OpenAvatarSelection() { slot_.OpenAvatarSelection(); }
void LobbyPlayerInfo_M::Report() { slot_.Report(); }
void LobbyPlayerInfo_M::ShowProfile() { slot_.ShowProfile(); }
void LobbyPlayerInfo_M::ToggleMute() { slot_.ToggleMute(); }

// Packs the avatar id, three flags (muted, local user is host, shown as host) and the name into
// one comparable string: avatar fox, unmuted, viewed by the host, not the host, named Ann gives
// fox|010|Ann. OnUpdate cannot notice a change in a value left out here.
std::string LobbyPlayerInfo_M::Shown() const {
    const std::string avatar = slot_.Entry() ? slot_.Entry()->AvatarId : std::string();
    return avatar + '|' + (IsMuted() ? '1' : '0') + (LocalUserIsHost() ? '1' : '0') + (ShownAsHost() ? '1' : '0') +
           '|' + slot_.Name();
}

// The local player's host role can change without a refresh of the slot (a host change
// keeps the entries as they are): the open viewer follows it here.
void LobbyPlayerInfo_M::OnUpdate() {
    AvatarViewer_M* viewer = viewer_.Get();
    if (viewer == nullptr || !viewer->IsOpenOn(*this)) return;
    std::string now = Shown();
    if (now == shown_) return;
    shown_ = std::move(now);
    viewer->UpdateIfOpen(*this, LocalUserIsHost());
}

// The viewer keeps a bare pointer to this part as its host, which would dangle after the slot's
// destruction without this call.
void LobbyPlayerInfo_M::OnDestroyed() {
    if (AvatarViewer_M* viewer = viewer_.Get()) viewer->Forget(*this);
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
        // The images lie over the slot and must not catch the taps meant for it.
        image->raycastTarget = false;
        (grey ? head->HeadGreyscale : head->HeadColored) = image;
    }
    return head;
}

LobbyPlayerInfo_M& PhonePart(LobbyPlayerSlot& slot, const platform::Handle<AvatarViewer_M>& viewer,
                             const CharacterDictionary* characters, const HeadServices* heads) {
    // Finds or creates, so a slot never gets a second part or head; for an existing part the other
    // arguments are ignored.
    if (auto* part = slot.Object().GetComponent<LobbyPlayerInfo_M>()) return *part;
    auto* part = slot.Object().AddComponent<LobbyPlayerInfo_M>(slot, characters, viewer);
    part->AdditionalSelfObjects = slot.Parts().AdditionalSelfObjects;
    if (platform::SceneObject* area = slot.Parts().PlayerHeadArea.Get(); area != nullptr && heads != nullptr)
        part->PlayerHead = BuildSlotHead(*area, *heads);
    return *part;
}

}  // namespace

void InstallLobbyPlayerViewer(LobbySlotSeams& seams, platform::Handle<AvatarViewer_M> viewer,
                              const CharacterDictionary* characters, const HeadServices* heads) {
    seams.slotMade = [viewer, characters, heads](LobbyPlayerSlot& slot) { PhonePart(slot, viewer, characters, heads); };
    // Only looks the part up: a slot without one is skipped here and gets it on its first tap.
    seams.visualsChanged = [](LobbyPlayerSlot& slot) {
        if (auto* part = slot.Object().GetComponent<LobbyPlayerInfo_M>()) part->UpdateVisualInfo();
    };
    seams.openPlayerCard = [viewer, characters, heads](LobbyPlayerSlot& slot) {
        PhonePart(slot, viewer, characters, heads).OpenProfileViewer();
    };
}

}  // namespace scrivora
