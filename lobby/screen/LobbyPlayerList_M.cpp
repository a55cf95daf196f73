// The phone player list: big, medium or small cards by player count.
#include "lobby/screen/LobbyPlayerList_M.h"

#include "platform/runtime/SceneObject.h"
#include "ui/layout/ScalingGridLayout.h"

namespace scrivora {

// Picks one of three card sizes by the number of slots and rebuilds the slots when the size
// changes. A rebuild saves each slot's presence and entry, empties the containers, shows the
// container of the new size and makes the slots again, host first. Slots and placeholders share a
// container, so RecreateEmptyPolaroids destroys the slots as well.
void LobbyPlayerList_M::OnCreated() {
    RecreateEmptyPolaroids();
    CheckShiftNecessary(false);
}

void LobbyPlayerList_M::RecreateEmptyPolaroids() {
    if (!templates_.makePlaceholder) return;
    static constexpr int kCapacity[3] = {BIG_CAPACITY, MED_CAPACITY, SMALL_CAPACITY};
    for (int size = 0; size < 3; ++size) {
        emptyPolaroids_[size].clear();
        platform::SceneObject* container = layout_.containers[size];
        if (container == nullptr) continue;
        container->DestroyAllChildren();
        MakePlaceholders(*container, static_cast<LobbyGridSize>(size), kCapacity[size]);
    }
}

LobbyPlayerList_Abstract::SlotTemplate LobbyPlayerList_M::GetPlayerTemplateToUse() {
    return [this](platform::SceneObject& container) { return AttachSlot<LobbyPlayerInfo_M>(MakeParts(container)); };
}

// The size changes one player before the cards run out: 3 players use big cards with 1 place free,
// 4 use medium ones with 4 free, 8 use small ones with 8 free.
void LobbyPlayerList_M::CheckShiftNecessary(bool forceRebuild) {
    std::erase_if(displayed_, [](const auto& s) { return !s; });
    const int n = static_cast<int>(displayed_.size());
    const LobbyGridSize size =
        n > 7 ? LobbyGridSize::Large4x4OrSmall : (n > 3 ? LobbyGridSize::Mid3x3OrMedium : LobbyGridSize::Small2x2OrBig);
    if (forceRebuild || size != gridSize_) {
        // Saved now because the slots do not survive RecreateEmptyPolaroids.
        std::vector<std::pair<SkiffPresence, std::optional<GameSpecPlayer>>> old;
        for (const auto& handle : displayed_)
            if (auto* slot = handle.Get()) old.emplace_back(slot->Player(), slot->Entry());
        RecreateEmptyPolaroids();
        displayed_.clear();
        // Set before MakeSlot, which picks both the template and the container by gridSize_.
        gridSize_ = size;
        for (int i = 0; i < 3; ++i)
            if (auto* container = layout_.containers[i]) container->SetActive(i == static_cast<int>(size));
        SortHostFirst(old);
        for (const auto& [presence, entry] : old) {
            LobbyPlayerInfo_Abstract* slot = MakeSlot();
            if (slot == nullptr) continue;
            displayed_.emplace_back(slot);
            slot->Object().SetAsLastSibling();
            if (entry) slot->Init(presence, *entry);
        }
    }
    UpdateEmptyPolaroidCount(n < 4 ? 4 - n : (n < 8 ? 8 - n : 16 - n));
    if (auto* container = layout_.containers[static_cast<int>(gridSize_)])
        if (auto* grid = container->GetComponent<ScalingGridLayout>()) grid->DoLayout();
}

}  // namespace scrivora
