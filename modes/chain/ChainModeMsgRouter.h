#pragma once
// The Chain mode's receive side: created once per match on every peer, it registers one
// handler per incoming Chain message and hands each, with the sender's account id, to the
// round manager, the vote logic or the local player.
//
// Who may send what: the state only the current host (on the host, only its own
// loop-back); the vote result only the host; word choices, acceptances, guesses and
// curation choices are answered only on the host and only for registered, not booted
// senders; votes and confirmations only from players of the match (the vote logic counts
// only registered, not booted ones); a drawing's final hash only from its drawer or the
// host. Main thread only.
#include "match/MatchRecordsRouter.h"

namespace scrivora {

class ChainRoundManager;
class ChainZoPlayer;

class ChainModeMsgRouter final : public MatchRecordsRouter {
public:
    ChainModeMsgRouter(ChainRoundManager& roundManager, ChainZoPlayer* localPlayer, MatchRouterPartners partners,
                       MatchContext& match);

    ChainRoundManager& ChainModeRoundManager;
    ChainZoPlayer* ChainPlayer;

private:
    bool FromActivePlayer(std::string_view type, const SkiffPresence& from) const;
};

}  // namespace scrivora
