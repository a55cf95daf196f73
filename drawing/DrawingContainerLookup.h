#pragma once
// One client's store of a match's drawings by id. Streamed strokes, whole records
// and edit messages change the stored drawings; screens register callbacks that run
// when a drawing first exists, or on every change until it is final.
//
// Main thread only. Callbacks run after the store is updated; a callback that throws is
// logged and the remaining callbacks of the run still run.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "drawing/DrawingEdits.h"
#include "drawing/RasterizedDrawingContainer.h"
#include "drawing/VectorDrawingContainer.h"

namespace scrivora {

class DrawingContainerLookup {
public:
    using DrawingPtr = std::shared_ptr<VectorDrawingContainer>;
    using Callback = std::function<void(const DrawingPtr&)>;

    DrawingContainerLookup() = default;
    DrawingContainerLookup(const DrawingContainerLookup&) = delete;
    DrawingContainerLookup& operator=(const DrawingContainerLookup&) = delete;

    std::size_t Count() const { return lookup_.size(); }
    // Highest drawing id first.
    std::vector<DrawingPtr> All() const;
    DrawingPtr GetDrawing(std::int32_t id) const;

    // The record may become the stored object and be changed in place later.
    void Upsert(DrawingPtr drawing);
    void Upsert(const RasterizedDrawingContainer& drawing);
    void ReceiveSingleLine(SingleLineArrival arrival);

    // Sets the announced final hash; when the drawing is final then, its subscribers run
    // one last time and are dropped.
    void Finalize(std::int32_t drawingId, std::int32_t finalHash);
    void Remove(std::int32_t id);
    void Clear();

    // Every stored id with its record's current content hash, by ascending id.
    std::vector<std::pair<std::int32_t, std::int32_t>> GetState() const;

    void GetOrWaitForDrawing(std::int32_t id, Callback onRetrieval);
    void SubscribeToDrawingUntilFinal(std::int32_t id, Callback onChange);
    void AddCallback(std::int32_t id, bool isSubscription, Callback callback);
    // Removes the id's one-time callbacks; only when it had none, its subscriptions.
    void ClearCallbacksForId(std::int32_t id);
    bool HasCallbacksForId(std::int32_t id) const;

    // Edits of stored drawings; nothing when the id is not stored. They run no callback,
    // except that an edit which makes the drawing final releases its subscribers.
    void DrawingClear(std::int32_t drawingId);
    void DrawingDelete(const DeletePreciseEdit& edit);
    void DrawingDelete(const DeleteRowEdit& edit);
    void DrawingDeleteBulk(const DeleteBulkEdit& edit);
    void Update(const UpdateColorPreciseEdit& edit);
    void Update(const UpdateColorRowEdit& edit);
    void Update(const UpdatePositionPreciseEdit& edit);

private:
    // Runs the id's one-time callbacks (then forgets them) and its subscriptions
    // (forgotten when the drawing is final).
    void Notify(std::int32_t id, const DrawingPtr& stored);
    void ReleaseIfFinal(std::int32_t id, const DrawingPtr& stored);
    static void RunAll(const std::vector<Callback>& callbacks, const DrawingPtr& stored);

    std::map<std::int32_t, DrawingPtr> lookup_;
    std::map<std::int32_t, std::vector<Callback>> oneTimeCallbacks_;
    std::map<std::int32_t, std::vector<Callback>> subscriptions_;
};

}  // namespace scrivora
