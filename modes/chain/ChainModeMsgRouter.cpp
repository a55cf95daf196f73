// Registers the Chain mode's message handlers, accepting each only from the sender allowed to send
// it.
#include "modes/chain/ChainModeMsgRouter.h"

#include "core/log/LogHelper.h"
#include "modes/chain/ChainModeVoteMatches.h"
#include "modes/chain/ChainRoundManager.h"

namespace scrivora {

namespace cm = ChainModeMessages;
namespace gm = CommonGameModeMessages;

// Wires each incoming Chain message type to a lambda that forwards it to the round manager, its
// VoteMatcher or the local player. Handlers take the sender's identity from the SkiffPresence, not
// from the message body, and several pass it through FromActivePlayer before forwarding. The base
// class is built from *rm.SyncController, so the round manager must already have its controller
// when the router is created. VoteMatcher and ChainPlayer may be null, so handlers test them when
// a message arrives, not at registration.
ChainModeMsgRouter::ChainModeMsgRouter(ChainRoundManager& rm, ChainZoPlayer* localPlayer, MatchRouterPartners partners,
                                       MatchContext& match)
    : MatchRecordsRouter(*rm.SyncController, partners, match), ChainModeRoundManager(rm), ChainPlayer(localPlayer) {
    auto& d = Controller().MessageDispatcher();
    // With no local player there is no id to compare, so a host then passes the state on to
    // MatchStateUpdated.
    RegisterFromHost<ChainModeState>(d,
                                     [this](const std::shared_ptr<ChainModeState>& state, const SkiffPresence& from) {
                                         // On the host only its own loop-back counts.
                                         if (Controller().IsHost() && ChainPlayer != nullptr &&
                                             from.PlayfabUserId != ChainPlayer->ObjectOwnerPlayfabUserId)
                                             return;
                                         ChainModeRoundManager.MatchStateUpdated(state);
                                     });
    RegisterOnHost<gm::ReceiveWordChoiceIdx>(
        d, [this](const std::shared_ptr<gm::ReceiveWordChoiceIdx>& msg, const SkiffPresence& from) {
            if (FromActivePlayer(gm::ReceiveWordChoiceIdx::kTypeName, from))
                ChainModeRoundManager.ReceiveWordChoice(from.PlayfabUserId, msg->Index);
        });
    RegisterOnHost<gm::ReceiveWordChoiceStr>(
        d, [this](const std::shared_ptr<gm::ReceiveWordChoiceStr>& msg, const SkiffPresence& from) {
            if (FromActivePlayer(gm::ReceiveWordChoiceStr::kTypeName, from))
                ChainModeRoundManager.ReceiveWordChoice(from.PlayfabUserId, msg->Word);
        });
    // The guess is credited to the presence's account id, so a message cannot name another player
    // as its author.
    RegisterOnHost<gm::SendGuess>(d, [this](const std::shared_ptr<gm::SendGuess>& msg, const SkiffPresence& from) {
        if (FromActivePlayer(gm::SendGuess::kTypeName, from))
            ChainModeRoundManager.ReceiveGuess(from.PlayfabUserId, msg->Guess);
    });
    RegisterDrawingEdit<gm::MsgDrawingFinished>(
        d, &gm::MsgDrawingFinished::DrawingID,
        [this](const std::shared_ptr<gm::MsgDrawingFinished>& msg, const SkiffPresence& from) {
            // Finalizing comes before the host test, so it happens on every peer that accepts the
            // message, while the round manager hears of the drawing only on the host.
            Drawings().Finalize(msg->DrawingID, msg->FinalHash);
            // IsHost is tested first, so other peers do not log a warning for a sender that only
            // the host needs to check.
            if (Controller().IsHost() && FromActivePlayer(gm::MsgDrawingFinished::kTypeName, from))
                ChainModeRoundManager.ReceiveDrawing(from.PlayfabUserId, msg->DrawingID);
        });
    RegisterOnHost<cm::SendWordAccept>(
        d, [this](const std::shared_ptr<cm::SendWordAccept>& msg, const SkiffPresence& from) {
            if (FromActivePlayer(cm::SendWordAccept::kTypeName, from))
                ChainModeRoundManager.ReceiveWordProposalAccept(from.PlayfabUserId, msg->Accept);
        });
    // ReceiveVoteResult only marks the chain as decided and ignores the value; the yes or no
    // itself reaches the local player through the second call. The two null checks are
    // independent, so either receiver works without the other.
    RegisterFromHost<cm::WordMatchVotingResult>(d, [this](const std::shared_ptr<cm::WordMatchVotingResult>& msg) {
        if (ChainModeRoundManager.VoteMatcher != nullptr)
            ChainModeRoundManager.VoteMatcher->ReceiveVoteResult(msg->WordsMatch);
        if (ChainPlayer != nullptr) ChainPlayer->HandleVoteResultForWordMatch(msg->WordsMatch);
    });
    // FromActivePlayer is not needed here because ReceiveVoteById makes the same check and logs
    // its own warning.
    RegisterFromMatchPlayer<cm::MsgVote>(d, [this](const std::shared_ptr<cm::MsgVote>& msg, const SkiffPresence& from) {
        if (ChainModeRoundManager.VoteMatcher != nullptr)
            ChainModeRoundManager.VoteMatcher->ReceiveVoteById(from.PlayfabUserId, msg->Positive, msg->IsAutoAccept);
    });
    // A confirmation carries no yes or no: ReceiveConfirmMsgById turns it into a yes vote.
    RegisterFromMatchPlayer<gm::MsgConfirm>(
        d, [this](const std::shared_ptr<gm::MsgConfirm>& msg, const SkiffPresence& from) {
            if (ChainModeRoundManager.VoteMatcher != nullptr)
                ChainModeRoundManager.VoteMatcher->ReceiveConfirmMsgById(from.PlayfabUserId, msg->IsAutoAccept);
        });
    RegisterOnHost<cm::CuratedDrawingChoiceMsg>(
        d, [this](const std::shared_ptr<cm::CuratedDrawingChoiceMsg>& msg, const SkiffPresence& from) {
            // Being an active player is only the first condition; ReceiveCuratedDrawingIdx then
            // drops the choice unless the sender started the current chain.
            if (ChainModeRoundManager.VoteMatcher != nullptr &&
                FromActivePlayer(cm::CuratedDrawingChoiceMsg::kTypeName, from))
                ChainModeRoundManager.VoteMatcher->ReceiveCuratedDrawingIdx(from.PlayfabUserId, msg->RewardedChainIdx);
        });
}

// Logs on refusal, so callers put it last in a condition to avoid warnings about messages they
// would drop anyway. The type is used only in that log text.
bool ChainModeMsgRouter::FromActivePlayer(std::string_view type, const SkiffPresence& from) const {
    if (ChainModeRoundManager.IsActivePlayer(from.PlayfabUserId)) return true;
    LogHelper::Warn("Ignoring " + std::string(type) + " from '" + from.PlayfabUserId +
                    "': not a registered player of this match");
    return false;
}

}  // namespace scrivora
