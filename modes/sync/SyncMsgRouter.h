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
#include "modes/sync/player/SyncPlayerScreens.h"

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
    // The live edits: into the drawing store, then onto the local canvas.
    void OnReceiveSingleLine(const std::shared_ptr<CommonGameModeMessages::AddSingleLine>& msg) override;
    void OnDrawingClear(const std::shared_ptr<CommonGameModeMessages::CallClear>& msg) override;
    void OnDrawingDeletePrecise(const std::shared_ptr<CommonGameModeMessages::CallDeletePrecise>& msg) override;
    void OnDrawingDeleteBulk(const std::shared_ptr<CommonGameModeMessages::CallDeleteBulk>& msg) override;
    void OnUpdateColorMsg(const std::shared_ptr<CommonGameModeMessages::CallUpdateColorPrecise>& msg) override;
    void OnUpdateColorRowMsg(const std::shared_ptr<CommonGameModeMessages::CallUpdateColorRow>& msg) override;
    void OnDrawingDeleteRowMsg(const std::shared_ptr<CommonGameModeMessages::CallDeleteRow>& msg) override;

private:
    // The local player's canvas, or null.
    ISyncDrawScreen* LocalCanvas();
    bool FromActivePlayer(std::string_view type, const SkiffPresence& from) const;
};

}  // namespace scrivora
