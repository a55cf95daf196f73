// ML: machine learning. Registers the ML mode's message handlers, accepting each only from the
// sender allowed to send it.
#include "modes/ai/ml/MLModeMsgRouter.h"

#include "core/log/LogHelper.h"
#include "modes/ai/ml/MLRoundManager.h"

namespace scrivora {

namespace gm = CommonGameModeMessages;
namespace cm = ChainModeMessages;

// The base is built from the round manager's SyncController, so that must exist before the router
// does. The handlers capture this router and call into the round manager, which therefore has to
// outlive their use.
MLModeMsgRouter::MLModeMsgRouter(MLRoundManager& rm, MLZoPlayer* localPlayer, MatchRouterPartners partners,
                                 MatchContext& match)
    : MatchRecordsRouter(*rm.SyncController, partners, match), MLRM(rm), MLPlayer(localPlayer) {
    auto& d = Controller().MessageDispatcher();
    RegisterFromHost<MLModeState>(d, [this](const std::shared_ptr<MLModeState>& state, const SkiffPresence& from) {
        // On the host only its own loop-back counts.
        if (Controller().IsHost() && from.PlayfabUserId != Controller().Match().LocalPlayerId()) return;
        MLRM.MatchStateUpdated(state);
    });
    RegisterOnHost<gm::ReceiveWordChoiceIdx>(
        d, [this](const std::shared_ptr<gm::ReceiveWordChoiceIdx>& msg, const SkiffPresence& from) {
            // The index is passed on as received; ReceiveWordChoice turns a value of 3 or more
            // into slot 0.
            if (FromActivePlayer(gm::ReceiveWordChoiceIdx::kTypeName, from))
                MLRM.ReceiveWordChoice(from.PlayfabUserId, msg->Index);
        });
    RegisterDrawingEdit<gm::MsgDrawingFinished>(
        d, &gm::MsgDrawingFinished::DrawingID,
        [this](const std::shared_ptr<gm::MsgDrawingFinished>& msg, const SkiffPresence& from) {
            // Each peer finalises its copy, but only the host counts it. Finalising comes first
            // because the last submission starts the evaluation, which needs the final drawing.
            Drawings().Finalize(msg->DrawingID, msg->FinalHash);
            if (Controller().IsHost()) MLRM.ReceiveDrawing(from.PlayfabUserId, msg->DrawingID);
        });
    // The Chain mode's vote result means nothing here.
    RegisterFromAnyone<cm::WordMatchVotingResult>(d, [](const std::shared_ptr<cm::WordMatchVotingResult>&) {});
    RegisterFromMatchPlayer<gm::MsgConfirm>(d,
                                            [this](const std::shared_ptr<gm::MsgConfirm>&, const SkiffPresence& from) {
                                                // The message's content is not read: the sender
                                                // alone tells whose presentation is done.
                                                if (Controller().IsHost())
                                                    MLRM.RecordPresentationDone(from.PlayfabUserId);
                                            });
}

// Looks the sender up by account id and logs a refusal, so a dropped message leaves a trace naming
// its type and sender.
bool MLModeMsgRouter::FromActivePlayer(std::string_view type, const SkiffPresence& from) const {
    if (MLRM.IsActivePlayer(from.PlayfabUserId)) return true;
    LogHelper::Warn("Ignoring " + std::string(type) + " from '" + from.PlayfabUserId +
                    "': not a registered player of this match");
    return false;
}

}  // namespace scrivora
