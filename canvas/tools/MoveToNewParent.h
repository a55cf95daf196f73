#pragma once
// Moves screen items between two parents with one control (a drawing screen's layout
// switch): each entry's item goes under its original parent when the entry is marked
// moved and under its target parent otherwise, keeping its local placement. The marks
// are the scene's and never change here. Main thread only.
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

class MoveToNewParent final : public platform::Component {
public:
    struct MoveData {
        platform::Handle<platform::SceneObject> Item, TargetParent, OriginalParent;
        bool isMoved = false;
    };
    std::vector<MoveData> moveData;

    void ToggleMoving();
    static void MoveTo(const MoveData& entry);
};

}  // namespace scrivora
