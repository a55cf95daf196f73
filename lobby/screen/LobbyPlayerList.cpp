// The desktop player grid of 2x2, 3x3 or 4x4 polaroids, keeping one free place until it holds 16.
#include "lobby/screen/LobbyPlayerList.h"

#include "platform/runtime/SceneObject.h"

namespace scrivora {

void LobbyPlayerList::OnCreated() {
    if (layout_.grid != nullptr) {
        layout_.grid->Object().DestroyAllChildren();
        MakePlaceholders(layout_.grid->Object(), gridSize_, static_cast<int>(kMaxSlots));
    }
    CheckShiftNecessary(false);
}

LobbyPlayerList_Abstract::SlotTemplate LobbyPlayerList::GetPlayerTemplateToUse() {
    return [this](platform::SceneObject& container) { return AttachSlot<LobbyPlayerInfo>(MakeParts(container)); };
}

// The grid keeps one free place until it holds 16: 3 players use the 2x2 grid, 4 the 3x3
// grid, 9 the 4x4 grid.
void LobbyPlayerList::CheckShiftNecessary(bool) {
    std::erase_if(displayed_, [](const auto& s) { return !s; });
    const int n = static_cast<int>(displayed_.size());
    gridSize_ =
        n > 8 ? LobbyGridSize::Large4x4OrSmall : (n > 3 ? LobbyGridSize::Mid3x3OrMedium : LobbyGridSize::Small2x2OrBig);
    if (layout_.grid == nullptr) return;
    layout_.grid->Spacing = layout_.spacings[static_cast<int>(gridSize_)];
    layout_.grid->Columns = static_cast<int>(gridSize_) + 2;
    UpdateEmptyPolaroidCount(n < 4 ? 4 - n : (n > 8 ? 16 - n : 9 - n));
    layout_.grid->DoLayout();
    if (layout_.rotate) layout_.rotate->Rotate();
}

}  // namespace scrivora
