// Turns pointer input over the grid into block events and one undo event per stroke.
#include "drawing/pixel/PixelPointerController.h"

#include "drawing/context/DrawingContext.h"
#include "drawing/pixel/PixelArtBlock.h"
#include "drawing/pixel/PixelArtDrawModule.h"
#include "drawing/pixel/PixelArtHost.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/UiRaycaster.h"

namespace scrivora {

// While the button is down, moving onto another block raises OnPointerEnter on the new block first
// and OnPointerExit on the old one second. LastOver changes only after both calls, so during them
// it still names the block the pointer came from.
void PixelPointerController::Step(PixelArtHost& host, DrawingContext& context) {
    DrawInput& input = context.Input();
    PixelArtBlock* block = nullptr;
    if ((input.GetPrimaryDown() || input.GetPrimary()) && TryGetPointerTarget(context, block)) {
        if (block == LastOver.Get()) return;
        block->OnPointerEnter();
        if (PixelArtBlock* previous = LastOver.Get()) previous->OnPointerExit();
        LastOver = block;
    }
    // The last block gets its exit here even when the pointer has left the grid. Emptying LastOver
    // lets the next press on that same block count as a fresh entry.
    if (input.GetPrimaryUp()) {
        if (PixelArtBlock* previous = LastOver.Get()) previous->OnPointerExit();
        LastOver.Reset();
        host.IsContinuous = false;
        CreateUndo(host);
    }
}

bool PixelPointerController::TryGetPointerTarget(DrawingContext& context, PixelArtBlock*& block) {
    block = nullptr;
    platform::Vector2 screen;
    if (!context.Input().PointerPositionScreen(screen)) return false;
    ResultsBuffer.clear();
    platform::UiRaycaster::RaycastAll(screen, ResultsBuffer);
    for (const platform::RaycastResult& hit : ResultsBuffer) {
        platform::SceneObject* object = hit.object.Get();
        if (object == nullptr) continue;
        // The first hit that carries a block wins, so UI objects without one that lie in front of
        // the grid are passed over.
        if (auto* b = object->GetComponent<PixelArtBlock>()) {
            block = b;
            return true;
        }
    }
    return false;
}

void PixelPointerController::CreateUndo(PixelArtHost& host) {
    std::vector<PixelSingleUndo>& list = host.GroupedPixelArtUndo;
    PixelArtDrawModule* padm = host.Companion();
    if (padm != nullptr) {
        if (list.size() == 1) padm->RegisterPixelArtUndo(list[0]);
        else if (list.size() > 1)
            padm->RegisterPixelArtMultiUndoList(list);
    }
    // Emptied even when there is no companion to record the changes, so the next stroke never
    // inherits them.
    list.clear();
}

}  // namespace scrivora
