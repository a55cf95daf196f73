#pragma once
// The pixel-art companion of a canvas: owns the grid (PixelHost), records the grid's
// undo events in the canvas's history, reports changes to the canvas at most every 3 s
// and applies the rows and pixels other players send. Everything received is
// range-checked against the grid: a message naming a block outside it is dropped with a
// warning and changes nothing. Main thread only.
#include <cstdint>
#include <functional>
#include <vector>

#include "core/RequiredHook.h"
#include "drawing/pixel/PixelArtHooks.h"
#include "drawing/pixel/PixelArtHost.h"
#include "drawing/undo/PixelUndo.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"

namespace scrivora {

class DrawModule;

class PixelArtDrawModule final : public platform::Component {
public:
    using Color = platform::Color;
    static constexpr double UPDATE_RATE = 3.0;  // seconds between change reports

    platform::Handle<PixelArtHost> PixelHost;
    PixelArtHooks* Hooks = &PixelArtHooks::None();
    bool Dirty = false;

    // Required, these four: pixel strokes reach the canvas's undo history and its change
    // mark only through them (Setup fills them from the canvas).
    RequiredHook<void(const PixelSingleUndo&)> RegisterPixelArtUndo{"PixelArtDrawModule", "RegisterPixelArtUndo"};
    RequiredHook<void(const PixelMultiUndo&)> RegisterPixelArtMultiUndo{"PixelArtDrawModule",
                                                                        "RegisterPixelArtMultiUndo"};
    RequiredHook<void(const std::vector<PixelSingleUndo>&)> RegisterPixelArtMultiUndoList{
        "PixelArtDrawModule", "RegisterPixelArtMultiUndoList"};
    RequiredHook<void()> OnPixelArtChanged{"PixelArtDrawModule", "OnPixelArtChanged"};

    // Missing callbacks only mark the drawing changed. Binds itself to `dm` as its
    // companion and sets up the grid.
    void Setup(DrawModule& dm, int granularity, bool canDraw, PixelArtHost::EraseCallback onErase = {},
               PixelArtHost::ColorCallback onColor = {});
    DrawModule* Canvas() const { return dm_; }

    // Rows from other players (inclusive ranges). False when dropped.
    bool ReceiveDeleteRow(std::int32_t from, std::int32_t to);
    bool ReceiveUpdateRow(std::int32_t from, std::int32_t to, Color c);
    // Single blocks from other players; `hexColor` is 0xRRGGBB as on the wire.
    bool ReceiveDeletePixel(std::int32_t index);
    bool ReceiveUpdatePixel(std::int32_t index, std::int32_t hexColor);

    void OnPixelArtDirty() { Dirty = true; }

protected:
    void OnUpdate() override;

private:
    bool RowInGrid(std::int32_t from, std::int32_t to, const char* what) const;

    DrawModule* dm_ = nullptr;
    double accum_ = 0;
};

// A companion component on `canvasObject` with a grid built under `gridParent` (a
// screen rectangle inside a UI canvas); `cellSize` is the block size at factor 1.
PixelArtDrawModule& BuildPixelArtDrawModule(platform::SceneObject& canvasObject, platform::SceneObject& gridParent,
                                            platform::Vector2 cellSize);

}  // namespace scrivora
