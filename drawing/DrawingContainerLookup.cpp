// The client's drawing store: upserts and edits notify the registered callbacks, taken out before
// any runs so callbacks may register again.
#include "drawing/DrawingContainerLookup.h"

#include <exception>
#include <string>

#include "core/log/LogHelper.h"

namespace scrivora {

// Walks the store backwards, so the order is the reverse of GetState's. The pointers are shared
// with the store: later edits to a stored drawing show through them.
std::vector<DrawingContainerLookup::DrawingPtr> DrawingContainerLookup::All() const {
    std::vector<DrawingPtr> result;
    result.reserve(lookup_.size());
    for (auto it = lookup_.rbegin(); it != lookup_.rend(); ++it) result.push_back(it->second);
    return result;
}

DrawingContainerLookup::DrawingPtr DrawingContainerLookup::GetDrawing(std::int32_t id) const {
    auto it = lookup_.find(id);
    return it == lookup_.end() ? nullptr : it->second;
}

// Puts a record into the store by its mode and then notifies. Every early return means that no
// callback runs.
void DrawingContainerLookup::Upsert(DrawingPtr drawing) {
    if (!drawing) return;
    const std::int32_t id = drawing->DrawingId;
    // A pointer of its own keeps the old drawing alive after Overwrite replaces the entry, so the
    // two can still be compared.
    DrawingPtr old = GetDrawing(id);
    // An equal version passes, so records that share a version number can still be merged or can
    // replace each other.
    if (old && old->Version > drawing->Version) return;  // older than what we hold

    using Mode = DrawingContainer::RecordMode;
    switch (drawing->Mode) {
        case Mode::Append:
            if (old) {
                // Append works on the stored object, so earlier holders of the pointer see the new
                // content; the incoming record itself is not stored. A result of 0 ends the call
                // without a notification.
                if (old->Append(*drawing) == 0) return;
                old->TryRestoreSenderOrder();
            } else {
                drawing->TryRestoreSenderOrder();
                lookup_[id] = drawing;
            }
            break;
        case Mode::Lazy:
            // The first record wins: a Lazy one fills an empty place and does not replace a
            // drawing.
            if (old) return;
            lookup_[id] = drawing;
            break;
        case Mode::Overwrite: {
            // The new record is stored before the comparison, so one with a higher version but
            // equal lines still takes the place of the old one, quietly.
            lookup_[id] = drawing;
            // Any content change notifies, also one that keeps the content hash (moved
            // points), and so does a record that is final where the old one was not.
            const bool changed =
                !old || old->GetLines() != drawing->GetLines() || (drawing->IsFinal() && !old->IsFinal());
            if (!changed) return;
            break;
        }
        // Mode can carry any number from the wire, and unknown ones are dropped before anything is
        // stored.
        default: return;
    }
    // Looked up again because the entry may be the old object (Append) or the incoming one.
    Notify(id, lookup_[id]);
}

void DrawingContainerLookup::Upsert(const RasterizedDrawingContainer& drawing) {
    Upsert(std::make_shared<VectorDrawingContainer>(drawing.AsVector()));
}

// Wraps one stroke as an Append record, so streamed strokes go through the same version check,
// merge and notification as whole records.
void DrawingContainerLookup::ReceiveSingleLine(SingleLineArrival arrival) {
    auto record = std::make_shared<VectorDrawingContainer>();
    record->Mode = DrawingContainer::RecordMode::Append;
    record->DrawingId = arrival.DrawId;
    record->Version = arrival.Version;
    record->MutableLines().push_back(std::move(arrival.Line));
    Upsert(std::move(record));
}

void DrawingContainerLookup::Finalize(std::int32_t drawingId, std::int32_t finalHash) {
    DrawingPtr stored = GetDrawing(drawingId);
    if (!stored) return;
    // The hash has to be set before ReleaseIfFinal, since IsFinal compares it with the content's
    // own hash. If they differ, for example because strokes are still to come, the subscribers
    // stay registered.
    stored->FinalHash = finalHash;
    stored->TryRestoreSenderOrder();
    ReleaseIfFinal(drawingId, stored);
}

void DrawingContainerLookup::Remove(std::int32_t id) { lookup_.erase(id); }

void DrawingContainerLookup::Clear() {
    // Waiting callbacks are dropped without being called.
    oneTimeCallbacks_.clear();
    subscriptions_.clear();
    lookup_.clear();
}

std::vector<std::pair<std::int32_t, std::int32_t>> DrawingContainerLookup::GetState() const {
    std::vector<std::pair<std::int32_t, std::int32_t>> state;
    state.reserve(lookup_.size());
    for (const auto& [id, drawing] : lookup_) state.emplace_back(id, drawing->Hash());
    return state;
}

// Calls back before returning if the drawing is stored, finished or not; otherwise the callback
// waits for the next Notify of this id and runs once.
void DrawingContainerLookup::GetOrWaitForDrawing(std::int32_t id, Callback onRetrieval) {
    if (!onRetrieval) return;
    if (DrawingPtr stored = GetDrawing(id)) {
        RunAll({onRetrieval}, stored);
        return;
    }
    AddCallback(id, false, std::move(onRetrieval));
}

void DrawingContainerLookup::SubscribeToDrawingUntilFinal(std::int32_t id, Callback onChange) {
    if (!onChange) return;
    DrawingPtr stored = GetDrawing(id);
    if (!stored) {
        AddCallback(id, true, std::move(onChange));
        return;
    }
    // Registered before the first call, so a change made from inside the callback already reaches
    // it. The callback is copied because it is still needed below. A drawing that is already final
    // gets the one call and no subscription.
    if (!stored->IsFinal()) AddCallback(id, true, onChange);
    RunAll({onChange}, stored);
}

void DrawingContainerLookup::AddCallback(std::int32_t id, bool isSubscription, Callback callback) {
    (isSubscription ? subscriptions_ : oneTimeCallbacks_)[id].push_back(std::move(callback));
}

void DrawingContainerLookup::ClearCallbacksForId(std::int32_t id) {
    if (oneTimeCallbacks_.erase(id) == 0) subscriptions_.erase(id);
}

bool DrawingContainerLookup::HasCallbacksForId(std::int32_t id) const {
    auto once = oneTimeCallbacks_.find(id);
    auto subs = subscriptions_.find(id);
    return (once != oneTimeCallbacks_.end() && !once->second.empty()) ||
           (subs != subscriptions_.end() && !subs->second.empty());
}

void DrawingContainerLookup::DrawingClear(std::int32_t drawingId) {
    // This and the edits below share one pattern: an unknown id or an edit that returns false does
    // nothing, and a successful edit informs subscribers only if it leaves the drawing final.
    // Intermediate edits are silent, and one-time callbacks are not run.
    if (DrawingPtr stored = GetDrawing(drawingId); stored && stored->Clear()) ReleaseIfFinal(drawingId, stored);
}

void DrawingContainerLookup::DrawingDelete(const DeletePreciseEdit& edit) {
    if (DrawingPtr stored = GetDrawing(edit.DrawingId); stored && stored->Delete(edit))
        ReleaseIfFinal(edit.DrawingId, stored);
}

void DrawingContainerLookup::DrawingDelete(const DeleteRowEdit& edit) {
    if (DrawingPtr stored = GetDrawing(edit.DrawingId); stored && stored->Delete(edit))
        ReleaseIfFinal(edit.DrawingId, stored);
}

void DrawingContainerLookup::DrawingDeleteBulk(const DeleteBulkEdit& edit) {
    if (DrawingPtr stored = GetDrawing(edit.DrawingId); stored && stored->Delete(edit))
        ReleaseIfFinal(edit.DrawingId, stored);
}

void DrawingContainerLookup::Update(const UpdateColorPreciseEdit& edit) {
    if (DrawingPtr stored = GetDrawing(edit.DrawId); stored && stored->UpdateColor(edit))
        ReleaseIfFinal(edit.DrawId, stored);
}

void DrawingContainerLookup::Update(const UpdateColorRowEdit& edit) {
    if (DrawingPtr stored = GetDrawing(edit.DrawId); stored && stored->UpdateColor(edit))
        ReleaseIfFinal(edit.DrawId, stored);
}

void DrawingContainerLookup::Update(const UpdatePositionPreciseEdit& edit) {
    if (DrawingPtr stored = GetDrawing(edit.DrawId); stored && stored->UpdatePosition(edit, edit.Line))
        ReleaseIfFinal(edit.DrawId, stored);
}

void DrawingContainerLookup::Notify(std::int32_t id, const DrawingPtr& stored) {
    // The lists are taken out before any callback runs, so a callback that registers a
    // new callback for this id leaves it for the next change.
    if (auto once = oneTimeCallbacks_.find(id); once != oneTimeCallbacks_.end()) {
        // One-time callbacks are moved out and their entry erased, so they run once even if one of
        // them triggers another change.
        std::vector<Callback> taken = std::move(once->second);
        oneTimeCallbacks_.erase(once);
        RunAll(taken, stored);
    }
    if (auto subs = subscriptions_.find(id); subs != subscriptions_.end()) {
        // Subscriptions are copied and not moved, because they stay for later changes until the
        // drawing is final. The entry is erased before the calls, so this run is then their last.
        std::vector<Callback> taken = subs->second;
        if (stored->IsFinal()) subscriptions_.erase(subs);
        RunAll(taken, stored);
    }
}

// The counterpart of Notify for edits made in place: it tells subscribers that the drawing is
// complete and lets them go, and does nothing while the hashes differ.
void DrawingContainerLookup::ReleaseIfFinal(std::int32_t id, const DrawingPtr& stored) {
    if (!stored->IsFinal()) return;
    auto subs = subscriptions_.find(id);
    if (subs == subscriptions_.end()) return;
    std::vector<Callback> taken = std::move(subs->second);
    subscriptions_.erase(subs);
    RunAll(taken, stored);
}

void DrawingContainerLookup::RunAll(const std::vector<Callback>& callbacks, const DrawingPtr& stored) {
    for (const auto& callback : callbacks) {
        // The try block sits inside the loop, so a callback that throws is logged and the ones
        // after it still run. Callbacks run on the calling thread in the order they were
        // registered.
        try {
            callback(stored);
        } catch (const std::exception& error) {
            LogHelper::Exception(error, "Drawing store callback for drawing " + std::to_string(stored->DrawingId));
        } catch (...) {
            LogHelper::Error("Drawing store callback for drawing " + std::to_string(stored->DrawingId) +
                             " failed with an unknown error");
        }
    }
}

}  // namespace scrivora
