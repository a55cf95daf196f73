#pragma once
// The Sync mode's receive side: created once per match on every peer, it registers one
// handler per incoming Sync message and hands each, with the sender's account id, to the
// round manager or the match chat.
//
// Who may send what: the state, GuessedCorrectly and DisplayGuess only the current host
// (on the host, the state only as its own loop-back); word choices and guesses are
// answered only on the host and only for registered, not booted senders; drawing edits
// and whole drawings only from the drawing's owner (the player whose id for this round it
// is, SyncRoundManager::DrawingOwner) or the host. Main thread only.
#include "match/MatchRecordsRouter.h"

namespace scrivora {

class SyncRoundManager;
class SyncZoPlayer;

class SyncMsgRouter final : public MatchRecordsRouter {
public:
    SyncMsgRouter(SyncRoundManager& roundManager, SyncZoPlayer* localPlayer, MatchRouterPartners partners,
                  MatchContext& match);

    SyncRoundManager& SyncRM;
    SyncZoPlayer* SyncPlayer;

protected:
    void OnRecordDrawingV(const std::shared_ptr<CommonGameModeMessages::RecordDrawingV>& msg) override;
    void OnRecordDrawingR(const std::shared_ptr<CommonGameModeMessages::RecordDrawingR>& msg) override;

private:
    bool FromActivePlayer(std::string_view type, const SkiffPresence& from) const;
};

}  // namespace scrivora
