// The canvas's reversible events; elements destroyed since an event was recorded are left alone.
#include "drawing/undo/UndoEvents.h"

#include "drawing/elements/DrawableElement.h"

namespace scrivora {
namespace {

// Runs recorded canvas actions backwards and forwards: element events flip a deleted mark or set a
// colour, and pixel events write the old or new state into the grid. Plain events change the local
// canvas only; synced ones make the same change and then call their callbacks. Erasing is just a
// mark here and frees nothing, so one event can be undone and redone repeatedly.
// InstallSyncedUndoFactories makes an UndoSystem create the synced kind.
void Mark(const ElementHandle& h, bool deleted) {
    if (DrawableElement* e = h.Get()) e->MarkAsDeleted(deleted);
}

// The raw pointers are turned into weak handles at once, so a clear event can later tell which of
// its elements are gone.
std::vector<ElementHandle> Handles(const std::vector<DrawableElement*>& elements) {
    std::vector<ElementHandle> out;
    out.reserve(elements.size());
    for (DrawableElement* e : elements) out.emplace_back(e);
    return out;
}

void Restore(const PixelBlockRef& block, platform::Color c, bool colored) {
    if (block.grid != nullptr) block.grid->RestoreState(block.index, c, colored);
}

// The outer test looks at the state alone, so a coloured block without an OnColor hook sends
// nothing instead of falling through to an erase.
void TellPixel(const PixelSync& s, std::int32_t index, platform::Color c, bool colored) {
    if (colored) {
        if (s.OnColor) s.OnColor(index, c);
    } else if (s.OnErase) {
        s.OnErase(index);
    }
}

// Deleting or restoring one synced element: local change first, then the callback.
void SyncedMark(const ElementHandle& h, const ElementSync& s, bool deleted) {
    DrawableElement* e = h.Get();
    // A destroyed element sends nothing either, so the peers are not told of a change that did not
    // happen here.
    if (e == nullptr) return;
    e->MarkAsDeleted(deleted);
    if (deleted) s.OnDelete(e->Ident);
    else
        s.OnRestore(*e);
}

// Serves undo and redo alike: the caller picks the colour and flag, and a null sync keeps the
// change local. Both row ends are included, so a row from 4 to 7 restores blocks 4, 5, 6 and 7 and
// then sends one row message, while a row from 5 to 5 goes out as a single block. The colours and
// flags inside m are not read.
void RestoreRows(const PixelMultiUndo& m, platform::Color c, bool colored, const PixelSync* sync) {
    for (const PixelRowUndo& row : m.Lines) {
        if (m.Ref != nullptr)
            for (std::int32_t i = row.From; i <= row.To; ++i) m.Ref->RestoreState(i, c, colored);
        if (sync == nullptr) continue;
        if (row.SoloPixel()) {
            TellPixel(*sync, row.From, c, colored);
        } else if (colored) {
            if (sync->OnRowColor) sync->OnRowColor(row.From, row.To, c);
        } else if (sync->OnRowErase) {
            sync->OnRowErase(row.From, row.To);
        }
    }
}

}  // namespace

void UndoDrawElement::Undo() { Mark(line, true); }
void UndoDrawElement::Redo() { Mark(line, false); }
// Mirror image of the draw event: undoing an erase lifts the mark that undoing a draw sets.
void UndoEraseElement::Undo() { Mark(line, false); }
void UndoEraseElement::Redo() { Mark(line, true); }

UndoClearElements::UndoClearElements(const std::vector<DrawableElement*>& elements) : lines(Handles(elements)) {}
void UndoClearElements::Undo() {
    for (const auto& h : lines) Mark(h, false);
}
void UndoClearElements::Redo() {
    for (const auto& h : lines) Mark(h, true);
}

void UndoColorElement::Undo() {
    if (DrawableElement* e = line.Get()) e->SetColor(prev);
}
void UndoColorElement::Redo() {
    if (DrawableElement* e = line.Get()) e->SetColor(to);
}

UndoPixelArtBlockChange::UndoPixelArtBlockChange(const PixelSingleUndo& p)
    : PreviousColor(p.prevColor),
      CurrentColor(p.newColor),
      WasColoredBefore(p.prevColored),
      IsColoredAfter(p.isNowColored),
      TargetBlock(p.pixelArtBlock) {}
void UndoPixelArtBlockChange::Undo() { Restore(TargetBlock, PreviousColor, WasColoredBefore); }
void UndoPixelArtBlockChange::Redo() { Restore(TargetBlock, CurrentColor, IsColoredAfter); }

UndoPixelArtMultipleBlockChange::UndoPixelArtMultipleBlockChange(const PixelMultiUndo& p)
    : previous(p.prevColor),
      current(p.newColor),
      ColoredBefore(p.prevColored),
      ColoredAfter(p.isNowColored),
      host(p.Ref),
      pixelLines(p.Lines) {}
// The fields are packed into a temporary record so that the row loop can be shared with the synced
// event; the null sync means that nothing is sent.
void UndoPixelArtMultipleBlockChange::Undo() {
    RestoreRows(PixelMultiUndo{pixelLines, previous, current, ColoredBefore, ColoredAfter, host}, previous,
                ColoredBefore, nullptr);
}
void UndoPixelArtMultipleBlockChange::Redo() {
    RestoreRows(PixelMultiUndo{pixelLines, previous, current, ColoredBefore, ColoredAfter, host}, current, ColoredAfter,
                nullptr);
}

// Each entry carries its own old colour and flag, so blocks that differed before the change differ
// again after the undo.
void UndoPixelArtParameterizedMultipleBlockChange::Undo() {
    for (const auto& u : Undoables) Restore(u.pixelArtBlock, u.prevColor, u.prevColored);
}
void UndoPixelArtParameterizedMultipleBlockChange::Redo() {
    for (const auto& u : Undoables) Restore(u.pixelArtBlock, u.newColor, u.isNowColored);
}

// To the peers, undoing a draw is a delete and redoing it is a restore.
void UndoSyncedDrawElement::Undo() { SyncedMark(line, sync, true); }
void UndoSyncedDrawElement::Redo() { SyncedMark(line, sync, false); }
void UndoSyncedEraseElement::Undo() { SyncedMark(line, sync, false); }
void UndoSyncedEraseElement::Redo() { SyncedMark(line, sync, true); }

// Inside the initialiser the moved name is the parameter, not the member it shadows.
UndoSyncedClearElements::UndoSyncedClearElements(const std::vector<DrawableElement*>& elements, ElementSync sync)
    : lines(Handles(elements)), sync(std::move(sync)) {}
// Sends one restore for each element still alive, not one message for the whole clear.
void UndoSyncedClearElements::Undo() {
    for (const auto& h : lines) SyncedMark(h, sync, false);
}
void UndoSyncedClearElements::Redo() {
    for (const auto& h : lines) SyncedMark(h, sync, true);
}

// The handle is read once, and a missing element ends the step before anything is painted or sent.
// The callback may be empty; then the colour changes locally only.
void UndoSyncedColorElement::Undo() {
    DrawableElement* e = line.Get();
    if (e == nullptr) return;
    e->SetColor(prev);
    if (CallSync) CallSync(e->Ident, prev);
}
void UndoSyncedColorElement::Redo() {
    DrawableElement* e = line.Get();
    if (e == nullptr) return;
    e->SetColor(to);
    if (CallSync) CallSync(e->Ident, to);
}

// For a block that was empty and became red, Undo empties it and calls OnErase with its index, and
// Redo paints it red and calls OnColor.
void UndoSyncedPixelArtBlockChange::Undo() {
    Restore(change.pixelArtBlock, change.prevColor, change.prevColored);
    TellPixel(sync, change.pixelArtBlock.index, change.prevColor, change.prevColored);
}
void UndoSyncedPixelArtBlockChange::Redo() {
    Restore(change.pixelArtBlock, change.newColor, change.isNowColored);
    TellPixel(sync, change.pixelArtBlock.index, change.newColor, change.isNowColored);
}

void UndoSyncedPixelArtMultipleBlockChange::Undo() { RestoreRows(change, change.prevColor, change.prevColored, &sync); }
void UndoSyncedPixelArtMultipleBlockChange::Redo() { RestoreRows(change, change.newColor, change.isNowColored, &sync); }

// Blocks are sent one at a time, as their colours may differ; the row callbacks are not used here.
void UndoSyncedPixelArtParameterizedMultipleBlockChange::Undo() {
    for (const auto& u : Undoables) {
        Restore(u.pixelArtBlock, u.prevColor, u.prevColored);
        TellPixel(sync, u.pixelArtBlock.index, u.prevColor, u.prevColored);
    }
}
void UndoSyncedPixelArtParameterizedMultipleBlockChange::Redo() {
    for (const auto& u : Undoables) {
        Restore(u.pixelArtBlock, u.newColor, u.isNowColored);
        TellPixel(sync, u.pixelArtBlock.index, u.newColor, u.isNowColored);
    }
}

// The lambdas hold copies of the functions passed in, so the factories stay usable after this call
// returns. The callback sets are requested when an event is created, not now, so an event keeps
// the set that was current when it was recorded.
void InstallSyncedUndoFactories(UndoSystem& undo, const std::function<ElementSync()>& elementSync,
                                const std::function<PixelSync(bool withRows)>& pixelSync,
                                const std::function<void(std::int32_t ident, platform::Color)>& sendColor) {
    undo.CreateUndoClearElement = [elementSync](const std::vector<DrawableElement*>& elements) -> UndoSystem::Event {
        return std::make_unique<UndoSyncedClearElements>(elements, elementSync());
    };
    undo.CreateUndoDrawElement = [elementSync](DrawableElement* e) -> UndoSystem::Event {
        return std::make_unique<UndoSyncedDrawElement>(e, elementSync());
    };
    undo.CreateUndoEraseElement = [elementSync](DrawableElement* e) -> UndoSystem::Event {
        return std::make_unique<UndoSyncedEraseElement>(e, elementSync());
    };
    // Unlike the other factories, this one asks for no callback set: sendColor itself goes into
    // the event and receives the ident and colour at undo or redo.
    undo.CreateUndoColorElement = [sendColor](DrawableElement* e, platform::Color prev,
                                              platform::Color to) -> UndoSystem::Event {
        return std::make_unique<UndoSyncedColorElement>(e, prev, to, sendColor);
    };
    undo.CreateUndoPixelArtChange = [pixelSync](const PixelSingleUndo& u) -> UndoSystem::Event {
        return std::make_unique<UndoSyncedPixelArtBlockChange>(u, pixelSync(false));
    };
    // The one factory that asks for rows, because RestoreRows is the one place that uses them. The
    // single-block callbacks matter here too, since a one-block row goes through them.
    undo.CreateUndoPixelArtMultiChange = [pixelSync](const PixelMultiUndo& u) -> UndoSystem::Event {
        return std::make_unique<UndoSyncedPixelArtMultipleBlockChange>(u, pixelSync(true));
    };
    undo.CreateUndoPixelArtParamMultiChange =
        [pixelSync](const std::vector<PixelSingleUndo>& list) -> UndoSystem::Event {
        return std::make_unique<UndoSyncedPixelArtParameterizedMultipleBlockChange>(list, pixelSync(false));
    };
}

}  // namespace scrivora
