#pragma once
// The drawing messages every mode's send side shares: the edits of the turn's drawing
// (colours travel as 0xRRGGBB), its final hash and its removal. Edits go to every player
// of the relay match and loop back to the local dispatcher; a mode whose drawer has
// applied its own clears and deletions already sends those to the others alone. A
// host-only send does nothing on a client. Main thread only.
#include <cstdint>
#include <memory>

#include "net/party/WireOrderedCollections.h"
#include "net/sync/MatchSyncController.h"
#include "platform/ui/UiMath.h"

namespace scrivora {

class RoundDrawingSends : public MatchSyncController {
public:
    using MatchSyncController::MatchSyncController;

    // Everybody: the drawing is complete once its content has this hash.
    void FinalizeDrawing(std::int32_t drawingId, std::int32_t finalHash);
    // Everybody.
    void CallUpdatePrecise(std::int32_t drawId, std::int32_t lineId, const platform::Color& color);
    void CallUpdateRow(std::int32_t drawId, std::int32_t from, std::int32_t to, const platform::Color& color);
    // Everybody, or everybody else (RemovalsLoopBack).
    void CallClear(std::int32_t drawingId);
    void CallDeletePrecise(std::int32_t drawingId, std::int32_t lineId);
    void CallDeleteRow(std::int32_t drawingId, std::int32_t from, std::int32_t to);
    void CallDeleteBulk(std::int32_t drawingId, const WireOrderedSet<std::int32_t>& lineIdsToKeep);
    // Everybody, host only.
    void RemoveDrawing(std::int32_t drawingId);

protected:
    // Whether clears and deletions also reach the local dispatcher.
    virtual bool RemovalsLoopBack() const { return true; }

private:
    void SendRemoval(const std::shared_ptr<PartyMessage>& message);
};

}  // namespace scrivora
