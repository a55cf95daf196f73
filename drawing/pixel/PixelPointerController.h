#pragma once
// Finds the pixel block under the pointer and turns press, move and release into block
// events and, at release, one undo event for the stroke. One per grid.
#include <vector>

#include "platform/runtime/Handle.h"
#include "platform/ui/PointerEventData.h"

namespace scrivora {

class DrawingContext;
class PixelArtBlock;
class PixelArtHost;

class PixelPointerController {
public:
    // One frame of the pointer over the grid.
    void Step(PixelArtHost& host, DrawingContext& context);
    bool TryGetPointerTarget(DrawingContext& context, PixelArtBlock*& block);
    // The stroke's changes as one undo event: a single change, or the list as one event.
    static void CreateUndo(PixelArtHost& host);

    platform::Handle<PixelArtBlock> LastOver;

private:
    std::vector<platform::RaycastResult> ResultsBuffer;
};

}  // namespace scrivora
