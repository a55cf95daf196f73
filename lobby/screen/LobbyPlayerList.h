#pragma once
// The desktop lobby's player list: the slots are polaroids in one grid of 2x2, 3x3 or 4x4
// places that grows with the count, the free places filled with invite placeholders and
// every other polaroid turned a little. Main thread only.
#include "lobby/screen/LobbyDecorations.h"
#include "lobby/screen/LobbyPlayerInfo.h"
#include "lobby/screen/LobbyPlayerList_Abstract.h"
#include "ui/layout/ScalingGridLayout.h"

namespace scrivora {

class LobbyPlayerList final : public LobbyPlayerList_Abstract {
public:
    struct Layout {
        ScalingGridLayout* grid = nullptr;
        RotateChildrenAlternate* rotate = nullptr;
        platform::Vector2 spacings[3] = {{40, 30}, {30, 20}, {20, 14}};
    };

    LobbyPlayerList(Layout layout, LobbySlotTemplates templates, LobbySlotSeams& seams,
                    PlayerColorTracker* colours = nullptr)
        : LobbyPlayerList_Abstract(std::move(templates), seams, colours), layout_(layout) {}

    int Columns() const { return layout_.grid ? layout_.grid->Columns : 0; }

protected:
    void OnCreated() override;
    SlotTemplate GetPlayerTemplateToUse() override;
    platform::SceneObject& GetContainerToUse() override { return layout_.grid->Object(); }
    void CheckShiftNecessary(bool forceRebuild) override;

private:
    Layout layout_;
};

}  // namespace scrivora
