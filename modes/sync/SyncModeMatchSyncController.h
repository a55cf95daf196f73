#pragma once
// The Sync mode's send side: one operation per outgoing Sync message. "Everyone" sends to
// every player of the relay match and loops the message back to the local dispatcher;
// "everyone else" does not loop back; a host-only send does nothing on a client; a guess
// goes to the host (looped back when the host guesses itself). Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "net/party/WireOrderedCollections.h"
#include "net/sync/MatchSyncController.h"
#include "platform/ui/UiMath.h"

namespace scrivora {

namespace SyncModeMessages {
class SyncModeState;
}

class SyncModeMatchSyncController : public MatchSyncController {
public:
    using MatchSyncController::MatchSyncController;

    // To the host.
    void SendGuess(const std::string& guess);
    // Everyone, host only.
    void UpdateSyncModeState(const std::shared_ptr<SyncModeMessages::SyncModeState>& state);
    void DistributeCorrectGuess(const std::string& guesserId);
    void DistributeNewGuess(const std::string& guesserId, const std::string& guesserNick, const std::string& guess,
                            bool hiddenForGuessingPlayers);
    // Drawing edits; colours travel as 0xRRGGBB. Clears and deletions go to everyone else,
    // colour updates to everyone.
    void CallClear(std::int32_t drawingId);
    void CallDeletePrecise(std::int32_t drawingId, std::int32_t lineId);
    void CallDeleteBulk(std::int32_t drawingId, const WireOrderedSet<std::int32_t>& lineIdsToKeep);
    void CallUpdatePrecise(std::int32_t drawingId, std::int32_t lineId, const platform::Color& color);
    void CallUpdateRow(std::int32_t drawingId, std::int32_t from, std::int32_t to, const platform::Color& color);
    void CallDeleteRow(std::int32_t drawingId, std::int32_t from, std::int32_t to);
};

}  // namespace scrivora
