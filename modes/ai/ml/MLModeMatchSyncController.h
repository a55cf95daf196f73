#pragma once
// The ML mode's send side: one operation per outgoing ML message. "Everyone" sends to
// every player of the relay match and loops the message back to the local dispatcher; a
// host-only send does nothing on a client; "the host" loops back on the host. Strokes go
// through the inherited SendSingleLine, whole drawings through RecordDrawing, edits and
// the final hash through RoundDrawingSends. Main thread only.
#include <cstdint>
#include <memory>

#include "match/round/RoundDrawingSends.h"

namespace scrivora {

namespace MLModeMessages {
class MLModeState;
}

class MLModeMatchSyncController : public RoundDrawingSends {
public:
    using RoundDrawingSends::RoundDrawingSends;

    // Everyone, host only.
    void UpdateMatchState(const std::shared_ptr<MLModeMessages::MLModeState>& state);
    // To the host: the local player watched the presentation.
    void SendMLPresentationDone();
};

}  // namespace scrivora
