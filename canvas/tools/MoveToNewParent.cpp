// Moves screen items between their original and new parents with one control.
#include "canvas/tools/MoveToNewParent.h"

namespace scrivora {

void MoveToNewParent::ToggleMoving() {
    for (const MoveData& entry : moveData) MoveTo(entry);
}

void MoveToNewParent::MoveTo(const MoveData& entry) {
    platform::SceneObject* item = entry.Item.Get();
    platform::SceneObject* parent = entry.isMoved ? entry.OriginalParent.Get() : entry.TargetParent.Get();
    if (item != nullptr && parent != nullptr) item->SetParent(parent);
}

}  // namespace scrivora
