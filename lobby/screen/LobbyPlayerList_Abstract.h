#pragma once
// The lobby's player list, the part desktop and phone layouts share: one slot per player
// who is connected to the relay match and listed in the host's record, host first, then in
// join order. The list refreshes from the records the lobby controller shows and drops a
// slot at once when its player leaves the relay match. How the grid grows with the count
// (its containers, slot templates and invite placeholders) is the layout's.
// Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/RequiredHook.h"
#include "platform/runtime/Callback.h"
#include "lobby/screen/LobbyPlayerInfo_Abstract.h"
#include "lobby/screen/LobbySlotSeams.h"
#include "lobby/sync/LobbyPartyContext.h"
#include "lobby/sync/PlayerColorTracker.h"
#include "platform/runtime/Handle.h"

namespace scrivora {

// Desktop: TwoByTwo 0, ThreeByThree 1, FourByFour 2. Phone: Big 0, Medium 1, Small 2.
enum class LobbyGridSize : std::uint8_t { Small2x2OrBig = 0, Mid3x3OrMedium = 1, Large4x4OrSmall = 2 };

// The screen's templates of slots and placeholders, by grid size.
struct LobbySlotTemplates {
    Callback<LobbySlotParts(platform::SceneObject& container, LobbyGridSize)> makeSlot;
    Callback<platform::SceneObject*(platform::SceneObject& container, LobbyGridSize)> makePlaceholder;
};

class LobbyPlayerList_Abstract : public LobbyPartyBehaviour {
public:
    static constexpr std::size_t kMaxSlots = 16;

    LobbyPlayerList_Abstract(LobbySlotTemplates templates, LobbySlotSeams& seams, PlayerColorTracker* colours)
        : templates_(std::move(templates)), seams_(seams), colours_(colours) {}

    virtual void UpdatePlayersToShow(const scrivora::GameSpec& spec);
    void OnPlayerLeft(const SkiffPresence& presence);
    bool IsPlayerMuted(const std::string& playerId) const;
    bool Full() const { return displayed_.size() >= kMaxSlots; }
    const std::string& HostPlayerNick() const { return hostPlayerNick_; }

    // The own slot's ready mark: the lobby's ready and unready buttons follow it.
    RequiredHook<void(bool ready)> onOwnReady{"LobbyPlayerList_Abstract", "onOwnReady"};

    // The slots in grid order, and what the grid shows.
    std::vector<LobbyPlayerInfo_Abstract*> DisplayedSlots() const;
    int ShownPlaceholders() const;
    LobbyGridSize GridSize() const { return gridSize_; }

    LobbySlotSeams& Seams() { return seams_; }
    std::optional<platform::Color> ColourOf(const std::string& playerId) const;

protected:
    // A slot of this layout's template (its parts and its slot class) under `container`.
    using SlotTemplate = std::function<LobbyPlayerInfo_Abstract*(platform::SceneObject& container)>;
    virtual SlotTemplate GetPlayerTemplateToUse() = 0;
    virtual platform::SceneObject& GetContainerToUse() = 0;
    virtual void CheckShiftNecessary(bool forceRebuild) = 0;

    void OnUpdate() override;
    void OnDestroyed() override { left_.Reset(); }

    // Slot parts of the screen's template, for the layouts' slot templates.
    LobbySlotParts MakeParts(platform::SceneObject& container) { return templates_.makeSlot(container, gridSize_); }
    // Joins a slot made from a template to this list's lobby and seams.
    template <typename Slot>
    LobbyPlayerInfo_Abstract* AttachSlot(LobbySlotParts parts) {
        platform::SceneObject* object = parts.Frame ? &parts.Frame->Object() : nullptr;
        if (object == nullptr) return nullptr;
        auto* slot = object->AddComponent<Slot>(std::move(parts), *this);
        slot->BindLobby(lobby_);
        if (seams_.slotMade) seams_.slotMade(*slot);
        return slot;
    }
    LobbyPlayerInfo_Abstract* MakeSlot();
    // The placeholders of one size under `container`, each moved to the last place.
    void MakePlaceholders(platform::SceneObject& container, LobbyGridSize size, int count);
    // Placeholder i of the current size is shown when i < count; every placeholder moves
    // to the last place, so shown ones follow the slots.
    void UpdateEmptyPolaroidCount(int count);
    // The placeholder list of the current layout.
    virtual int PlaceholderListIndex() const { return 0; }
    // The host's presence first, then ascending join number (stable).
    void SortHostFirst(std::vector<std::pair<SkiffPresence, std::optional<GameSpecPlayer>>>& slots) const;

    LobbySlotTemplates templates_;
    std::vector<platform::Handle<LobbyPlayerInfo_Abstract>> displayed_;
    std::vector<platform::Handle<platform::SceneObject>> emptyPolaroids_[3];
    LobbyGridSize gridSize_ = LobbyGridSize::Small2x2OrBig;

private:
    void AddPlayerToGrid(LobbyPlayerInfo_Abstract* slot);
    void RemoveSlot(LobbyPlayerInfo_Abstract* slot);
    void WatchMatch();

    LobbySlotSeams& seams_;
    PlayerColorTracker* colours_;
    std::int32_t lastHash_ = 0;
    std::string hostPlayerNick_;
    const ISkiffMatchLink* watched_ = nullptr;
    platform::Event<const SkiffPresence*>::Scoped left_;
};

}  // namespace scrivora
