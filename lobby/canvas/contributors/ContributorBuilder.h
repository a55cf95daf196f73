#pragma once
// Builds the contributor controls beside the lobby canvas in code: the desktop strip (rows
// of head and name sliding under two slide buttons, the separator before the disconnected
// players) and the phone list (selectable rows and the common hide, unhide, report and
// delete buttons). Positions and sizes are in the parent's units from its bottom-left
// corner. The lobby canvas takes the list as its ContributorsList.
#include "lobby/canvas/contributors/TogglePlayerControl.h"
#include "lobby/canvas/contributors/TogglePlayerControl_M.h"

namespace scrivora {

struct ContributorStripLayout {
    platform::Vector2 origin{16, 16};
    std::int32_t capacity = 5;
    float cellWidth = 96;
    float height = 96;
};

struct ContributorStripWidgets {
    TogglePlayerControl* strip = nullptr;
    platform::Button* left = nullptr;
    platform::Button* right = nullptr;
};

ContributorStripWidgets BuildContributorStrip(platform::SceneObject& parent, ContributorServices& services,
                                              ContributorStripLayout layout = {});

struct ContributorListLayout {
    platform::Vector2 origin{16, 16};
    float width = 300;
    float rowHeight = 56;
    std::int32_t rows = 6;
};

struct ContributorListWidgets {
    TogglePlayerControl_M* list = nullptr;
};

ContributorListWidgets BuildContributorList_M(platform::SceneObject& parent, ContributorServices& services,
                                              ContributorListLayout layout = {});

}  // namespace scrivora
