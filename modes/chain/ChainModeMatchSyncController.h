#pragma once
// The Chain mode's send side: one operation per outgoing Chain message. "Everybody"
// sends to every player of the relay match and loops the message back to the local
// dispatcher; "host only" sends nothing on a client; "to the host" loops back on the host
// and otherwise goes to the host's presence alone. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "match/chain/GameChainSegments.h"
#include "net/sync/MatchSyncController.h"
#include "platform/ui/UiMath.h"

namespace scrivora {

namespace ChainModeMessages {
class ChainModeState;
}
using ChainModeState = ChainModeMessages::ChainModeState;

class ChainModeMatchSyncController : public MatchSyncController {
public:
    using MatchSyncController::MatchSyncController;

    // Everybody, host only.
    void DistributeMatchStateUpdate(const std::shared_ptr<ChainModeState>& state);
    // To the host.
    void SendWordAccept(bool accept);
    void SendGuessToHost(const std::string& guess);
    // Everybody.
    void FinalizeDrawing(std::int32_t drawingId, std::int32_t finalHash);
    void DistributeWordMatchVote(bool positive, bool isAutoAccept);
    void DistributeWordMatchAcceptEquality(bool isAutoAccept);
    // Everybody, host only.
    void DistributeWordMatchVoteResult(bool wordsMatch);
    // Drawing edits of the current turn, to everybody; colours travel as 0xRRGGBB.
    void CallUpdatePrecise(std::int32_t drawId, std::int32_t lineId, const platform::Color& color);
    void CallUpdateRow(std::int32_t drawId, std::int32_t from, std::int32_t to, const platform::Color& color);
    void CallDeletePrecise(std::int32_t drawingId, std::int32_t num);
    void CallDeleteRow(std::int32_t drawingId, std::int32_t from, std::int32_t to);
    void CallClear(std::int32_t drawingId);
    // Everybody, host only.
    void RemoveDrawing(const GameDrawing& drawing);
    // To the host.
    void SendCuratedDrawingChoice(std::int32_t rewardedChainIdx);
};

}  // namespace scrivora
