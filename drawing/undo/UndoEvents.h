#pragma once
// The reversible events of a canvas's history. Element events hold weak handles: an
// element destroyed since the event was recorded is left alone (a recolour included), so
// a history that outlives its elements never touches freed memory. Synced events make
// the same change, then tell the other players through their callbacks.
#include <cstdint>
#include <functional>
#include <vector>

#include "core/RequiredHook.h"
#include "drawing/elements/DrawableElement.h"
#include "drawing/undo/PixelUndo.h"
#include "drawing/undo/UndoSystem.h"
#include "platform/runtime/Callback.h"
#include "platform/runtime/Handle.h"

namespace scrivora {

using ElementHandle = platform::Handle<DrawableElement>;

class UndoDrawElement final : public IUndo {
public:
    explicit UndoDrawElement(DrawableElement* line) : line(line) {}
    void Undo() override;
    void Redo() override;
    ElementHandle line;
};

class UndoEraseElement final : public IUndo {
public:
    explicit UndoEraseElement(DrawableElement* line) : line(line) {}
    void Undo() override;
    void Redo() override;
    ElementHandle line;
};

class UndoClearElements final : public IUndo {
public:
    explicit UndoClearElements(const std::vector<DrawableElement*>& elements);
    void Undo() override;
    void Redo() override;
    std::vector<ElementHandle> lines;
};

class UndoColorElement final : public IUndo {
public:
    UndoColorElement(DrawableElement* line, platform::Color prev, platform::Color to)
        : line(line), prev(prev), to(to) {}
    void Undo() override;
    void Redo() override;
    ElementHandle line;
    platform::Color prev, to;
};

class UndoPixelArtBlockChange final : public IUndo {
public:
    explicit UndoPixelArtBlockChange(const PixelSingleUndo& p);
    void Undo() override;
    void Redo() override;
    platform::Color PreviousColor, CurrentColor;
    bool WasColoredBefore, IsColoredAfter;
    PixelBlockRef TargetBlock;
};

class UndoPixelArtMultipleBlockChange final : public IUndo {
public:
    explicit UndoPixelArtMultipleBlockChange(const PixelMultiUndo& p);
    void Undo() override;
    void Redo() override;
    platform::Color previous, current;
    bool ColoredBefore, ColoredAfter;
    PixelBlockGrid* host;
    std::vector<PixelRowUndo> pixelLines;
};

class UndoPixelArtParameterizedMultipleBlockChange final : public IUndo {
public:
    explicit UndoPixelArtParameterizedMultipleBlockChange(std::vector<PixelSingleUndo> list)
        : Undoables(std::move(list)) {}
    void Undo() override;
    void Redo() override;
    std::vector<PixelSingleUndo> Undoables;
};

// Callbacks of the synced events. Required: an undone or redone stroke of a shared canvas
// reaches the peers only through them (each synced canvas fills both).
struct ElementSync {
    RequiredHook<void(std::int32_t ident)> OnDelete{"ElementSync", "OnDelete"};
    RequiredHook<void(DrawableElement&)> OnRestore{"ElementSync", "OnRestore"};
};
// Optional, each: a mode whose peers receive no pixels (the ML mode) sends none, and only
// the multi-block events send rows.
struct PixelSync {
    OptionalHook<void(std::int32_t index)> OnErase;
    OptionalHook<void(std::int32_t index, platform::Color)> OnColor;
    OptionalHook<void(std::int32_t from, std::int32_t to)> OnRowErase;
    OptionalHook<void(std::int32_t from, std::int32_t to, platform::Color)> OnRowColor;
};

class UndoSyncedDrawElement final : public IUndo {
public:
    UndoSyncedDrawElement(DrawableElement* line, ElementSync sync) : line(line), sync(std::move(sync)) {}
    void Undo() override;
    void Redo() override;
    ElementHandle line;
    ElementSync sync;
};

class UndoSyncedEraseElement final : public IUndo {
public:
    UndoSyncedEraseElement(DrawableElement* line, ElementSync sync) : line(line), sync(std::move(sync)) {}
    void Undo() override;
    void Redo() override;
    ElementHandle line;
    ElementSync sync;
};

class UndoSyncedClearElements final : public IUndo {
public:
    UndoSyncedClearElements(const std::vector<DrawableElement*>& elements, ElementSync sync);
    void Undo() override;
    void Redo() override;
    std::vector<ElementHandle> lines;
    ElementSync sync;
};

class UndoSyncedColorElement final : public IUndo {
public:
    UndoSyncedColorElement(DrawableElement* line, platform::Color prev, platform::Color to,
                           std::function<void(std::int32_t, platform::Color)> callSync)
        : line(line), prev(prev), to(to), CallSync(std::move(callSync)) {}
    void Undo() override;
    void Redo() override;
    ElementHandle line;
    platform::Color prev, to;
    Callback<void(std::int32_t, platform::Color)> CallSync;
};

class UndoSyncedPixelArtBlockChange final : public IUndo {
public:
    UndoSyncedPixelArtBlockChange(const PixelSingleUndo& p, PixelSync sync) : change(p), sync(std::move(sync)) {}
    void Undo() override;
    void Redo() override;
    PixelSingleUndo change;
    PixelSync sync;
};

class UndoSyncedPixelArtMultipleBlockChange final : public IUndo {
public:
    UndoSyncedPixelArtMultipleBlockChange(const PixelMultiUndo& p, PixelSync sync) : change(p), sync(std::move(sync)) {}
    void Undo() override;
    void Redo() override;
    PixelMultiUndo change;
    PixelSync sync;
};

class UndoSyncedPixelArtParameterizedMultipleBlockChange final : public IUndo {
public:
    UndoSyncedPixelArtParameterizedMultipleBlockChange(std::vector<PixelSingleUndo> list, PixelSync sync)
        : Undoables(std::move(list)), sync(std::move(sync)) {}
    void Undo() override;
    void Redo() override;
    std::vector<PixelSingleUndo> Undoables;
    PixelSync sync;
};

// Installs the seven undo factories of a canvas whose every action is streamed to the
// other players: clears, strokes and erasures undo and redo through `elementSync`, colour
// steps send through `sendColor`, the pixel steps through `pixelSync` (asked with rows
// for the several-blocks step, without for the others), so an undo or a redo reaches the
// others like the first action did.
void InstallSyncedUndoFactories(UndoSystem& undo, const std::function<ElementSync()>& elementSync,
                                const std::function<PixelSync(bool withRows)>& pixelSync,
                                const std::function<void(std::int32_t ident, platform::Color)>& sendColor);

}  // namespace scrivora
