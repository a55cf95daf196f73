#pragma once
// The Chain mode's send side: one operation per outgoing Chain message. "Everybody"
// sends to every player of the relay match and loops the message back to the local
// dispatcher; "host only" sends nothing on a client; "to the host" loops back on the host
// and otherwise goes to the host's presence alone. The drawing edits and the final hash
// come from RoundDrawingSends. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "match/round/RoundDrawingSends.h"

namespace scrivora {

namespace ChainModeMessages {
class ChainModeState;
}
using ChainModeState = ChainModeMessages::ChainModeState;

class ChainModeMatchSyncController : public RoundDrawingSends {
public:
    using RoundDrawingSends::RoundDrawingSends;

    // Everybody, host only.
    void DistributeMatchStateUpdate(const std::shared_ptr<ChainModeState>& state);
    // To the host.
    void SendWordAccept(bool accept);
    void SendGuessToHost(const std::string& guess);
    // Everybody.
    void DistributeWordMatchVote(bool positive, bool isAutoAccept);
    void DistributeWordMatchAcceptEquality(bool isAutoAccept);
    // Everybody, host only.
    void DistributeWordMatchVoteResult(bool wordsMatch);
    // To the host.
    void SendCuratedDrawingChoice(std::int32_t rewardedChainIdx);
};

}  // namespace scrivora
