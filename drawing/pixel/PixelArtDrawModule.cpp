// The canvas's pixel-art companion: the grid's undo events and changes; ranges from peers must lie
// inside the grid and run forwards.
#include "drawing/pixel/PixelArtDrawModule.h"

#include "drawing/context/DrawingContext.h"

#include <string>

#include "core/ColorExt.h"
#include "core/log/LogHelper.h"
#include "drawing/canvas/DrawModule.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

// Safe order matters here: the undo hooks are filled before the grid is set up, so the blocks can
// report strokes as soon as they exist. A repeated call refills the hooks, but an initialised grid
// keeps the callbacks of its first setup.
void PixelArtDrawModule::Setup(DrawModule& dm, int granularity, bool canDraw, PixelArtHost::EraseCallback onErase,
                               PixelArtHost::ColorCallback onColor) {
    dm_ = &dm;
    dm.PixelDrawModule = this;
    Hooks = &dm.GetContext().PixelArt();
    if (!onErase) onErase = [this](std::int32_t) { OnPixelArtDirty(); };
    // The lambda and the hooks built from it hold the canvas by reference, so they must not be
    // called once `dm` is gone. The event is added first, so the undo and redo flags read
    // afterwards already count it.
    if (!onColor) onColor = [this](std::int32_t, Color) { OnPixelArtDirty(); };
    // Each records one event made by the history's factory, then refreshes the undo buttons.
    auto record = [&dm](UndoSystem::Event event) {
        dm.Undos().AddEvent(std::move(event));
        if (dm.OnUndoStateChanged) dm.OnUndoStateChanged(dm.Undos().CanUndo(), dm.Undos().CanRedo());
    };
    RegisterPixelArtUndo = [&dm, record](const PixelSingleUndo& u) { record(dm.Undos().CreateUndoPixelArtChange(u)); };
    RegisterPixelArtMultiUndo = [&dm, record](const PixelMultiUndo& u) {
        record(dm.Undos().CreateUndoPixelArtMultiChange(u));
    };
    RegisterPixelArtMultiUndoList = [&dm, record](const std::vector<PixelSingleUndo>& list) {
        record(dm.Undos().CreateUndoPixelArtParamMultiChange(list));
    };
    // Calls the canvas's method of the same name, not this hook, so there is no recursion.
    OnPixelArtChanged = [&dm] { dm.OnPixelArtChanged(); };
    if (PixelArtHost* host = PixelHost.Get())
        host->Setup(*this, dm, granularity, canDraw, std::move(onErase), std::move(onColor));
    else
        LogHelper::Error("A pixel-art companion without a grid cannot be set up");
}

// The timer runs whether or not anything changed, so the first change after a quiet spell waits
// for the rest of the current period. It restarts from zero and drops the overshoot: with 0.5 s
// frames, 3.0 does not pass the test and the report comes at 3.5.
void PixelArtDrawModule::OnUpdate() {
    accum_ += GetRuntime().DeltaTime();
    if (accum_ <= UPDATE_RATE) return;
    accum_ = 0;
    if (!Dirty) return;
    // Cleared before the call, so a change marked while the canvas reacts is kept for the next
    // period.
    Dirty = false;
    OnPixelArtChanged();
}

// Peers control both ends: the range must lie inside the grid and run forwards.
bool PixelArtDrawModule::RowInGrid(std::int32_t from, std::int32_t to, const char* what) const {
    PixelArtHost* host = PixelHost.Get();
    // With 100 blocks, 98..99 passes, while 98..100 and 5..3 are dropped.
    if (host != nullptr && host->Initialised && from <= to && host->IsValidIndex(from) && host->IsValidIndex(to))
        return true;
    LogHelper::Warn(std::string("Dropped a received ") + what + " outside the pixel grid: " + std::to_string(from) +
                    ".." + std::to_string(to));
    return false;
}

// The whole range is checked before the sound and the first block, so a bad message has no partial
// effect. Both ends are included: 4..6 clears three blocks.
bool PixelArtDrawModule::ReceiveDeleteRow(std::int32_t from, std::int32_t to) {
    if (!RowInGrid(from, to, "row deletion")) return false;
    if (dm_ != nullptr) dm_->GetServices().PlaySound(CanvasSound::Eraser);
    for (std::int32_t i = from; i <= to; ++i) PixelHost->ClearBlock(i);
    return true;
}

bool PixelArtDrawModule::ReceiveUpdateRow(std::int32_t from, std::int32_t to, Color c) {
    if (!RowInGrid(from, to, "row colour")) return false;
    if (dm_ != nullptr) dm_->GetServices().PlaySound(CanvasSound::Fill);
    for (std::int32_t i = from; i <= to; ++i) PixelHost->ColorizeBlock(i, c);
    return true;
}

// A single block is checked as a range of one. Unlike the row messages, this plays no sound.
bool PixelArtDrawModule::ReceiveDeletePixel(std::int32_t index) {
    if (!RowInGrid(index, index, "pixel deletion")) return false;
    return PixelHost->ClearBlock(index);
}

bool PixelArtDrawModule::ReceiveUpdatePixel(std::int32_t index, std::int32_t hexColor) {
    if (!RowInGrid(index, index, "pixel colour")) return false;
    return PixelHost->ColorizeBlock(index, ColorExt::FromHex(hexColor));
}

PixelArtDrawModule& BuildPixelArtDrawModule(platform::SceneObject& canvasObject, platform::SceneObject& gridParent,
                                            platform::Vector2 cellSize) {
    auto* padm = canvasObject.AddComponent<PixelArtDrawModule>();
    // The grid exists from here on but has no blocks until Setup runs.
    padm->PixelHost = &BuildPixelArtHost(gridParent, cellSize);
    return *padm;
}

}  // namespace scrivora
