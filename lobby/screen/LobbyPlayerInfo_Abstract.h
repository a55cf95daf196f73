#pragma once
// One slot of the lobby's player grid, the part desktop and phone slots share: it binds a
// connected player and their entry of the host's record, shows the character, sanitised
// name, own-or-other frame, host crown, muted mark, badge, streaming mark, ready mark and
// trust icon, refreshes itself when the entry's change detector fires, and carries the
// player's actions (gift, wardrobe, profile, mute, kick, report). The desktop slot adds its
// button row, the phone slot its own-slot marks and the player viewer.
// Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "lobby/screen/LobbySlotSeams.h"
#include "lobby/sync/LobbyPartyContext.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace scrivora {

// The screen objects of one slot, made by the screen's slot template.
struct LobbySlotParts {
    platform::Handle<platform::Label> NameLabel;
    platform::Handle<platform::Image> Frame;
    platform::Color OwnFrame{1.0f, 0.93f, 0.62f, 1};
    platform::Color OtherFrame{1, 1, 1, 1};
    platform::Handle<platform::SceneObject> CharacterArea;
    platform::Handle<platform::SceneObject> HostCrown;
    platform::Handle<platform::SceneObject> MutedIcon;
    platform::Handle<platform::SceneObject> ReadyImg;  // may carry a ScaleAppear
    platform::Handle<platform::SceneObject> TrustIcon;
    platform::Handle<platform::SceneObject> StreamerCamWrapper;
    platform::Handle<platform::SceneObject> BadgeDisplay;
    // Desktop: the button row (hidden when made) and its buttons.
    platform::Handle<platform::SceneObject> ButtonWrapper;
    platform::Handle<platform::Button> AvatarSelectButton, KickButton, ReportButton, SendGiftButton, ShowProfileButton,
        MuteButton, UnmuteButton;
    platform::Handle<platform::Button> SlotButton;  // the whole slot: the player card
    // Phones: where the character's head goes (empty until the characters fill it), and
    // the objects shown only on the own slot.
    platform::Handle<platform::SceneObject> PlayerHeadArea;
    std::vector<platform::Handle<platform::SceneObject>> AdditionalSelfObjects;
};

class LobbyPlayerList_Abstract;

class LobbyPlayerInfo_Abstract : public LobbyPartyBehaviour {
public:
    LobbyPlayerInfo_Abstract(LobbySlotParts parts, LobbyPlayerList_Abstract& list)
        : parts_(std::move(parts)), list_(list) {}

    void Init(const SkiffPresence& presence, const GameSpecPlayer& entry);
    // The shared visual refresh; the layouts add their own part after it.
    virtual void UpdateVisualInfo();
    void UpdateReady();

    // The slot's actions.
    virtual void Gift();
    virtual void OpenAvatarSelection();
    virtual void ShowProfile();
    virtual void ToggleMute();
    virtual void Kick();
    virtual void Report();
    void ExecuteKick();
    void OpenBadgePicker(platform::SceneObject& parent);
    // The wardrobe and the badge picker are reachable (their seams are filled).
    bool OffersWardrobe() const;
    bool OffersBadgePicker() const;
    // A tap on the whole slot.
    virtual void Clicked();

    const SkiffPresence& Player() const { return player_; }
    const std::optional<GameSpecPlayer>& Entry() const { return entry_; }
    const std::string& Name() const { return name_; }
    bool IsSelf() const { return isSelf_; }
    bool IsHost() const { return isHost_; }
    bool IsMuted() const { return isMuted_; }
    bool IsReadySignHidden() const { return isReadySignHidden_; }
    const LobbySlotParts& Parts() const { return parts_; }

protected:
    void OnCreated() override;
    void OnUpdate() override;
    void Show(platform::SceneObject* object, bool shown);
    void ShowButton(const platform::Handle<platform::Button>& button, bool shown);
    const LobbySlotSeams& Seams() const;
    LobbySlotParts parts_;

private:
    // The layout's visual refresh, then the seam that follows what the slot shows.
    void RefreshVisuals();

    LobbyPlayerList_Abstract& list_;
    SkiffPresence player_;
    std::optional<GameSpecPlayer> entry_;
    std::string name_;
    bool isSelf_ = false, isHost_ = false, isMuted_ = false, isStreaming_ = false, isReadySignHidden_ = false;
    BadgeType selectedBadge_ = BadgeType::None;
    std::string placedAvatar_;
    bool avatarPlaced_ = false;
    std::int32_t dirtySyncObjectHash_ = -1;
    std::uint8_t lastGameMode_ = 255;
};

}  // namespace scrivora
