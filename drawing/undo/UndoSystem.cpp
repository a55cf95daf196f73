// The canvas's linear history with a cursor; a new event drops the events after it.
#include "drawing/undo/UndoSystem.h"

#include "drawing/undo/UndoEvents.h"

namespace scrivora {

// undoIndex_ names the newest event still in effect, and -1 means none is. AddEvent leaves it on
// the last entry, Undo uses the event under it and then steps back, and Redo steps forward and
// then uses the event there. Everything after it is the redo tail. The list owns its events, so
// dropping one destroys it.
void UndoSystem::AddEvent(Event undoableEvent) {
    if (!undoableEvent) return;
    // With five events and the cursor at 2, entries 3 and 4 go, and the new event lands at 3,
    // where the increment below puts the cursor.
    if (CanRedo()) undoEventList_.erase(undoEventList_.begin() + (undoIndex_ + 1), undoEventList_.end());
    undoEventList_.push_back(std::move(undoableEvent));
    ++undoIndex_;
}

void UndoSystem::Undo() {
    if (!CanUndo() || !Debounce.CheckAllowed()) return;
    undoEventList_[static_cast<std::size_t>(undoIndex_)]->Undo();
    --undoIndex_;
}

void UndoSystem::Redo() {
    if (!CanRedo() || !Debounce.CheckAllowed()) return;
    ++undoIndex_;
    undoEventList_[static_cast<std::size_t>(undoIndex_)]->Redo();
}

void UndoSystem::Reset() {
    undoEventList_.clear();
    // A cursor left at 2 would become 3 on the next AddEvent while the list held one entry, so
    // Undo would index past its end.
    undoIndex_ = -1;
}

void UndoSystem::UseLocalFactories() {
    CreateUndoClearElement = [](const std::vector<DrawableElement*>& e) -> Event {
        return std::make_unique<UndoClearElements>(e);
    };
    CreateUndoEraseElement = [](DrawableElement* e) -> Event { return std::make_unique<UndoEraseElement>(e); };
    CreateUndoDrawElement = [](DrawableElement* e) -> Event { return std::make_unique<UndoDrawElement>(e); };
    CreateUndoColorElement = [](DrawableElement* e, platform::Color prev, platform::Color to) -> Event {
        return std::make_unique<UndoColorElement>(e, prev, to);
    };
    CreateUndoPixelArtChange = [](const PixelSingleUndo& p) -> Event {
        return std::make_unique<UndoPixelArtBlockChange>(p);
    };
    CreateUndoPixelArtMultiChange = [](const PixelMultiUndo& p) -> Event {
        return std::make_unique<UndoPixelArtMultipleBlockChange>(p);
    };
    CreateUndoPixelArtParamMultiChange = [](const std::vector<PixelSingleUndo>& p) -> Event {
        return std::make_unique<UndoPixelArtParameterizedMultipleBlockChange>(p);
    };
}

}  // namespace scrivora
