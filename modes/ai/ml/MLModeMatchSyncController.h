#pragma once
// The ML mode's send side: one operation per outgoing ML message. "Everyone" sends to
// every player of the relay match and loops the message back to the local dispatcher; a
// host-only send does nothing on a client; "the host" loops back on the host. Strokes go
// through the inherited SendSingleLine, whole drawings through RecordDrawing. Main thread
// only.
#include <cstdint>
#include <memory>

#include "net/sync/MatchSyncController.h"
#include "platform/ui/UiMath.h"

namespace scrivora {

namespace MLModeMessages {
class MLModeState;
}

class MLModeMatchSyncController : public MatchSyncController {
public:
    using MatchSyncController::MatchSyncController;

    // Everyone, host only.
    void UpdateMatchState(const std::shared_ptr<MLModeMessages::MLModeState>& state);
    // Everyone: the drawing is complete once its content has this hash.
    void FinalizeDrawing(std::int32_t drawingId, std::int32_t finalHash);
    // Drawing edits, to everyone; colours travel as 0xRRGGBB.
    void CallUpdatePrecise(std::int32_t drawId, std::int32_t lineId, const platform::Color& color);
    void CallClear(std::int32_t drawingId);
    void CallDeletePrecise(std::int32_t drawingId, std::int32_t lineId);
    // Everyone, host only.
    void RemoveDrawing(std::int32_t drawingId);
    // To the host: the local player watched the presentation.
    void SendMLPresentationDone();
};

}  // namespace scrivora
