#pragma once
// Base of each mode's router in the match framework: the common handlers of the router
// below, and the framework's own records. GameChainState is taken only from the host and
// imported into the client's chain store (then every drawing of it gets a placeholder);
// AccoladeState only from the host (on the host that is its own loop-back) and imported
// into the accolade candidates; ClientAccoladeData from any player of the match, handed to
// OnClientAccoladeData for the mode's accolade parser.
#include <memory>
#include <string>

#include "match/MatchContext.h"
#include "match/accolades/AccoladeMessages.h"
#include "match/chain/GameChainState.h"
#include "net/sync/GameMsgRouter.h"

namespace scrivora {

class MatchRecordsRouter : public GameMsgRouter {
public:
    MatchRecordsRouter(MatchSyncController& controller, MatchRouterPartners partners, MatchContext& match,
                       MatchRouterConfig config = {}, DrawingContainerLookup* drawings = nullptr);

protected:
    // A player's report of a phase (sender's account id): to the active round manager's
    // RegisterClientAccoladeData, which hands it to the mode's accolade parser.
    virtual void OnClientAccoladeData(const std::string& senderId,
                                      const std::shared_ptr<AccoladeMessages::ClientAccoladeData>& data);

    MatchContext& Match() { return match_; }

private:
    void OnGameChainState(const std::shared_ptr<CommonGameModeMessages::GameChainState>& msg);
    void OnAccoladeState(const std::shared_ptr<AccoladeMessages::AccoladeState>& msg);
    void OnClientAccoladeDataMsg(const std::shared_ptr<AccoladeMessages::ClientAccoladeData>& msg,
                                 const SkiffPresence& from);

    MatchContext& match_;
};

}  // namespace scrivora
