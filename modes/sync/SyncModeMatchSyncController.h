#pragma once
// The Sync mode's send side: one operation per outgoing Sync message. "Everyone" sends to
// every player of the relay match and loops the message back to the local dispatcher;
// "everyone else" does not loop back; a host-only send does nothing on a client; a guess
// goes to the host (looped back when the host guesses itself). The drawing edits come from
// RoundDrawingSends. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "match/round/RoundDrawingSends.h"

namespace scrivora {

namespace SyncModeMessages {
class SyncModeState;
}

class SyncModeMatchSyncController : public RoundDrawingSends {
public:
    using RoundDrawingSends::RoundDrawingSends;

    // To the host.
    void SendGuess(const std::string& guess);
    // Everyone, host only.
    void UpdateSyncModeState(const std::shared_ptr<SyncModeMessages::SyncModeState>& state);
    void DistributeCorrectGuess(const std::string& guesserId);
    void DistributeNewGuess(const std::string& guesserId, const std::string& guesserNick, const std::string& guess,
                            bool hiddenForGuessingPlayers);

protected:
    // The drawer's canvas has applied its clears and deletions: they go to everyone else.
    bool RemovalsLoopBack() const override { return false; }
};

}  // namespace scrivora
