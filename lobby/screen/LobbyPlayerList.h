#pragma once
// The lobby's player list: one slot per player who is connected to the relay match and
// listed in the host's record, host first, then in join order, in a grid that grows with
// the count (desktop 2x2, 3x3, 4x4 with invite placeholders in the free places; phones a
// big, medium or small layout whose slots are rebuilt when the size changes). Each slot
// shows the character, sanitised name, own-or-other frame, host crown, muted mark, badge,
// streaming mark, ready mark and trust icon, and carries kick (host only), report, mute,
// gift, profile and wardrobe. The list refreshes from the records the lobby controller
// shows and drops a slot at once when its player leaves the relay match.
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lobby/screen/LobbyDecorations.h"
#include "lobby/screen/LobbySlotSeams.h"
#include "lobby/sync/LobbyPartyContext.h"
#include "lobby/sync/PlayerColorTracker.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "ui/layout/ScalingGridLayout.h"

namespace scrivora {

// Desktop: TwoByTwo 0, ThreeByThree 1, FourByFour 2. Phone: Big 0, Medium 1, Small 2.
enum class LobbyGridSize : std::uint8_t { Small2x2OrBig = 0, Mid3x3OrMedium = 1, Large4x4OrSmall = 2 };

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

class LobbyPlayerList;

class LobbyPlayerSlot final : public LobbyPartyBehaviour {
public:
    LobbyPlayerSlot(LobbySlotParts parts, LobbyPlayerList& list) : parts_(std::move(parts)), list_(list) {}

    void Init(const SkiffPresence& presence, const GameSpecPlayer& entry);
    void UpdateVisualInfo();
    void UpdateReady();

    // The slot's actions.
    void Gift();
    void OpenAvatarSelection();
    void OpenBadgePicker(platform::SceneObject& parent);
    // The wardrobe and the badge picker are reachable (their seams are filled).
    bool OffersWardrobe() const;
    bool OffersBadgePicker() const;
    void ShowProfile();
    void ToggleMute();
    void Kick();
    void ExecuteKick();
    void Report();
    void Clicked();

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

private:
    void Show(platform::SceneObject* object, bool shown);

    LobbySlotParts parts_;
    LobbyPlayerList& list_;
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

// The screen's templates of slots and placeholders, by grid size.
struct LobbySlotTemplates {
    std::function<LobbySlotParts(platform::SceneObject& container, LobbyGridSize)> makeSlot;
    std::function<platform::SceneObject*(platform::SceneObject& container, LobbyGridSize)> makePlaceholder;
};

class LobbyPlayerList final : public LobbyPartyBehaviour {
public:
    static constexpr std::size_t kMaxSlots = 16;

    struct Layout {
        bool mobile = false;
        // Desktop: the one grid. Phone: one container per size (Big, Medium, Small).
        ScalingGridLayout* grid = nullptr;
        RotateChildrenAlternate* rotate = nullptr;
        platform::Vector2 spacings[3] = {{40, 30}, {30, 20}, {20, 14}};
        platform::SceneObject* phoneContainers[3] = {nullptr, nullptr, nullptr};
    };

    LobbyPlayerList(Layout layout, LobbySlotTemplates templates, LobbySlotSeams& seams,
                    PlayerColorTracker* colours = nullptr)
        : layout_(layout), templates_(std::move(templates)), seams_(seams), colours_(colours) {}

    void UpdatePlayersToShow(const scrivora::GameSpec& spec);
    void OnPlayerLeft(const SkiffPresence& presence);
    bool IsPlayerMuted(const std::string& playerId) const;
    bool Full() const { return displayed_.size() >= kMaxSlots; }
    const std::string& HostPlayerNick() const { return hostPlayerNick_; }

    // The own slot's ready mark: the lobby's ready and unready buttons follow it.
    std::function<void(bool ready)> onOwnReady;

    // The slots in grid order, and what the grid shows.
    std::vector<LobbyPlayerSlot*> DisplayedSlots() const;
    int ShownPlaceholders() const;
    LobbyGridSize GridSize() const { return gridSize_; }
    int Columns() const { return layout_.grid ? layout_.grid->Columns : 0; }

    LobbySlotSeams& Seams() { return seams_; }
    std::optional<platform::Color> ColourOf(const std::string& playerId) const;

protected:
    void OnCreated() override;
    void OnUpdate() override;
    void OnDestroyed() override { left_.Reset(); }

private:
    platform::SceneObject& Container() const;
    LobbyPlayerSlot* MakeSlot();
    void AddPlayerToGrid(LobbyPlayerSlot* slot);
    void RemoveSlot(LobbyPlayerSlot* slot);
    void CheckShiftNecessary(bool forceRebuild);
    void UpdateEmptyPolaroidCount(int count);
    void RecreateEmptyPolaroids();
    void WatchMatch();

    Layout layout_;
    LobbySlotTemplates templates_;
    LobbySlotSeams& seams_;
    PlayerColorTracker* colours_;
    std::vector<platform::Handle<LobbyPlayerSlot>> displayed_;
    std::vector<platform::Handle<platform::SceneObject>> emptyPolaroids_[3];
    LobbyGridSize gridSize_ = LobbyGridSize::Small2x2OrBig;
    std::int32_t lastHash_ = 0;
    std::string hostPlayerNick_;
    const ISkiffMatchLink* watched_ = nullptr;
    platform::Event<const SkiffPresence*>::Scoped left_;
};

}  // namespace scrivora
