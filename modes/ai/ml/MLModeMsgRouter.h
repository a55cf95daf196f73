#pragma once
// The ML mode's receive side: created once per match on every peer, it registers one
// handler per incoming ML message and hands each, with the sender's account id, to the
// round manager.
//
// Who may send what: the state only the current host (on the host, only its own
// loop-back); word choices are answered only on the host and only for registered, not
// booted senders; a finished-drawing notice only from the drawing's owner (the player
// whose id for this round it is, MLRoundManager::DrawingOwner) or the host, which re-sends
// them to a rejoining player, and the host scores it only for the sender's own drawing of
// this round; presentation confirmations from players of the match. Main thread only.
#include "match/MatchRecordsRouter.h"

namespace scrivora {

class MLRoundManager;
class MLZoPlayer;

class MLModeMsgRouter final : public MatchRecordsRouter {
public:
    MLModeMsgRouter(MLRoundManager& roundManager, MLZoPlayer* localPlayer, MatchRouterPartners partners,
                    MatchContext& match);

    MLRoundManager& MLRM;
    MLZoPlayer* MLPlayer;

private:
    bool FromActivePlayer(std::string_view type, const SkiffPresence& from) const;
};

}  // namespace scrivora
