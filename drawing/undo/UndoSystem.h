#pragma once
// A canvas's linear history of reversible changes with a cursor. An event describes a
// change that already happened; undo and redo move the cursor and revert or re-apply the
// event under it. Undo and redo share one 80 ms gate, asked only after CanUndo/CanRedo
// allowed the call, so a refused call on an empty history does not use the gate up.
// The seven factories build the events: the canvas owning the history sets them, local
// ones or, where it tells other players, synced ones.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "drawing/undo/PixelUndo.h"
#include "drawing/undo/UndoGate.h"
#include "platform/runtime/Callback.h"
#include "platform/ui/UiMath.h"

namespace scrivora {

class DrawableElement;

class IUndo {
public:
    virtual ~IUndo() = default;
    virtual void Undo() = 0;
    virtual void Redo() = 0;
};

class UndoSystem {
public:
    using Event = std::unique_ptr<IUndo>;
    static constexpr double GATE_SECONDS = 0.08;

    explicit UndoSystem(std::function<double()> nowSeconds) : Debounce(GATE_SECONDS, std::move(nowSeconds)) {}

    Callback<Event(const std::vector<DrawableElement*>&)> CreateUndoClearElement;
    Callback<Event(DrawableElement*)> CreateUndoEraseElement;
    Callback<Event(DrawableElement*)> CreateUndoDrawElement;
    Callback<Event(DrawableElement*, platform::Color, platform::Color)> CreateUndoColorElement;
    Callback<Event(const PixelSingleUndo&)> CreateUndoPixelArtChange;
    Callback<Event(const PixelMultiUndo&)> CreateUndoPixelArtMultiChange;
    Callback<Event(const std::vector<PixelSingleUndo>&)> CreateUndoPixelArtParamMultiChange;

    bool CanUndo() const { return !undoEventList_.empty() && undoIndex_ >= 0; }
    bool CanRedo() const {
        return !undoEventList_.empty() && undoIndex_ < static_cast<std::int32_t>(undoEventList_.size()) - 1;
    }
    std::int32_t UndoIndex() const { return undoIndex_; }
    std::size_t Count() const { return undoEventList_.size(); }
    IUndo* At(std::size_t i) const { return undoEventList_.at(i).get(); }

    // Drops the redo tail, then appends; the event is not applied.
    void AddEvent(Event undoableEvent);
    void Undo();
    void Redo();
    // Empties the history; the gate keeps its last time.
    void Reset();

    // Sets the local factories (events that change only this canvas).
    void UseLocalFactories();

private:
    UndoGate Debounce;
    std::vector<Event> undoEventList_;
    std::int32_t undoIndex_ = -1;
};

}  // namespace scrivora
