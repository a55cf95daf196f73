#pragma once
// The pixel-grid side of undo: the records a pixel change is described by, and the one
// operation undo needs from a grid (restore a block). The pixel-art canvas implements
// PixelBlockGrid; until then tests give a recording grid.
#include <cstdint>
#include <vector>

#include "platform/ui/UiMath.h"

namespace scrivora {

class PixelBlockGrid {
public:
    virtual ~PixelBlockGrid() = default;
    // With `willBeColored` the block takes `now`; otherwise it is emptied and `now` ignored.
    virtual void RestoreState(std::int32_t index, platform::Color now, bool willBeColored) = 0;
};

// One block of a grid. The grid outlives the canvas's history (both belong to one canvas).
struct PixelBlockRef {
    PixelBlockGrid* grid = nullptr;
    std::int32_t index = -1;
};

struct PixelSingleUndo {
    PixelBlockRef pixelArtBlock;
    platform::Color prevColor;
    platform::Color newColor;
    bool prevColored = false;
    bool isNowColored = false;
};

struct PixelRowUndo {
    std::int32_t From = 0;
    std::int32_t To = 0;
    bool SoloPixel() const { return From == To; }
    bool operator==(const PixelRowUndo&) const = default;
};

struct PixelMultiUndo {
    std::vector<PixelRowUndo> Lines;
    platform::Color prevColor;
    platform::Color newColor;
    bool prevColored = false;
    bool isNowColored = false;
    PixelBlockGrid* Ref = nullptr;
};

}  // namespace scrivora
