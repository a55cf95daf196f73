// Sends the Sync mode's messages to every player or the host, looping "everyone" messages back to
// the local dispatcher.
#include "modes/sync/SyncModeMatchSyncController.h"

#include "modes/sync/SyncModeMessages.h"
#include "net/sync/CommonGameModeMessages.h"

namespace scrivora {

namespace sm = SyncModeMessages;
namespace gm = CommonGameModeMessages;

// Wraps each call's arguments in a fresh message and sends it, except for the state, which is
// passed on as the caller's own shared object. Guesses travel to the host, while states, correct
// guesses and relayed guesses go to everyone including the sender, so the host receives its own
// announcements as the other players do.
void SyncModeMatchSyncController::SendGuess(const std::string& guess) {
    auto msg = std::make_shared<gm::SendGuess>();
    msg->Guess = guess;
    SendToHost(msg);
}

void SyncModeMatchSyncController::UpdateSyncModeState(const std::shared_ptr<sm::SyncModeState>& state) {
    SendToEveryoneIncludingSelf(state, true);
}

void SyncModeMatchSyncController::DistributeCorrectGuess(const std::string& guesserId) {
    auto msg = std::make_shared<sm::GuessedCorrectly>();
    msg->GuesserId = guesserId;
    SendToEveryoneIncludingSelf(msg, true);
}

void SyncModeMatchSyncController::DistributeNewGuess(const std::string& guesserId, const std::string& guesserNick,
                                                     const std::string& guess, bool hiddenForGuessingPlayers) {
    auto msg = std::make_shared<sm::DisplayGuess>();
    // The guess text is sent to every player even when this is set, so hiding it is left to the
    // receiving side.
    msg->HiddenForGuessingPlayers = hiddenForGuessingPlayers;
    msg->GuesserId = guesserId;
    msg->GuesserNick = guesserNick;
    msg->Guess = guess;
    SendToEveryoneIncludingSelf(msg, true);
}

}  // namespace scrivora
