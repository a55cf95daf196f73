// Sends the Chain mode's messages to every player or the host, looping "everybody" messages back to
// the local dispatcher.
#include "modes/chain/ChainModeMatchSyncController.h"

#include "modes/chain/ChainModeMessages.h"
#include "net/sync/CommonGameModeMessages.h"

namespace scrivora {

namespace cm = ChainModeMessages;
namespace gm = CommonGameModeMessages;

// The true argument makes this host only, so a client calling it sends nothing. It passes the
// caller's shared record as it is, while the other operations here build a fresh message per call.
void ChainModeMatchSyncController::DistributeMatchStateUpdate(const std::shared_ptr<ChainModeState>& state) {
    SendToEveryoneIncludingSelf(state, true);
}

void ChainModeMatchSyncController::SendWordAccept(bool accept) {
    auto msg = std::make_shared<cm::SendWordAccept>();
    msg->Accept = accept;
    SendToHost(msg);
}

// The guess goes out as given, an empty one included. SendGuess is a common game mode message, so
// DeclareChainPartyMessages does not list it.
void ChainModeMatchSyncController::SendGuessToHost(const std::string& guess) {
    auto msg = std::make_shared<gm::SendGuess>();
    msg->Guess = guess;
    SendToHost(msg);
}

// False lets clients send too. The voter's own vote comes back through the local dispatcher, so it
// can be handled on the same path as the others' votes.
void ChainModeMatchSyncController::DistributeWordMatchVote(bool positive, bool isAutoAccept) {
    auto msg = std::make_shared<cm::MsgVote>();
    msg->Positive = positive;
    msg->IsAutoAccept = isAutoAccept;
    SendToEveryoneIncludingSelf(msg, false);
}

void ChainModeMatchSyncController::DistributeWordMatchAcceptEquality(bool isAutoAccept) {
    auto msg = std::make_shared<gm::MsgConfirm>();
    msg->IsAutoAccept = isAutoAccept;
    SendToEveryoneIncludingSelf(msg, false);
}

void ChainModeMatchSyncController::DistributeWordMatchVoteResult(bool wordsMatch) {
    auto msg = std::make_shared<cm::WordMatchVotingResult>();
    msg->WordsMatch = wordsMatch;
    SendToEveryoneIncludingSelf(msg, true);
}

// No range check happens here: -1 reaches the host unchanged.
void ChainModeMatchSyncController::SendCuratedDrawingChoice(std::int32_t rewardedChainIdx) {
    auto msg = std::make_shared<cm::CuratedDrawingChoiceMsg>();
    msg->RewardedChainIdx = rewardedChainIdx;
    SendToHost(msg);
}

}  // namespace scrivora
