#pragma once
// The phone lobby's player list: big cards for up to 4 players, medium ones up to 8 and
// small ones up to 16, each size in its own container with its own invite placeholders.
// A change of size (or the host leaving) rebuilds every slot from the new size's template,
// host first. Main thread only.
#include "lobby/screen/LobbyPlayerInfo_M.h"
#include "lobby/screen/LobbyPlayerList_Abstract.h"

namespace scrivora {

class LobbyPlayerList_M final : public LobbyPlayerList_Abstract {
public:
    static constexpr int BIG_CAPACITY = 4, MED_CAPACITY = 8, SMALL_CAPACITY = 16;

    // One container per size: Big, Medium, Small (LobbyGridSize order).
    struct Layout {
        platform::SceneObject* containers[3] = {nullptr, nullptr, nullptr};
    };

    LobbyPlayerList_M(Layout layout, LobbySlotTemplates templates, LobbySlotSeams& seams,
                      PlayerColorTracker* colours = nullptr)
        : LobbyPlayerList_Abstract(std::move(templates), seams, colours), layout_(layout) {
        // The first refresh picks the size it needs.
        gridSize_ = LobbyGridSize::Large4x4OrSmall;
    }

protected:
    void OnCreated() override;
    SlotTemplate GetPlayerTemplateToUse() override;
    platform::SceneObject& GetContainerToUse() override { return *layout_.containers[static_cast<int>(gridSize_)]; }
    void CheckShiftNecessary(bool forceRebuild) override;
    int PlaceholderListIndex() const override { return static_cast<int>(gridSize_); }

private:
    void RecreateEmptyPolaroids();

    Layout layout_;
};

}  // namespace scrivora
