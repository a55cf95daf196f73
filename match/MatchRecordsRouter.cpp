// Handles the framework's own records for every mode's router: chain states and accolade states.
#include "match/MatchRecordsRouter.h"

#include "match/round/RoundManager.h"

namespace scrivora {

// match_ is held by reference, so the MatchContext must outlive this router.
MatchRecordsRouter::MatchRecordsRouter(MatchSyncController& controller, MatchRouterPartners partners,
                                       MatchContext& match, MatchRouterConfig config, DrawingContainerLookup* drawings)
    : GameMsgRouter(controller, partners, config, drawings), match_(match) {
    auto& d = Controller().MessageDispatcher();
    // The two state records come in through RegisterFromHost; the report below uses
    // RegisterFromMatchPlayer, whose handler is also given the sender's presence.
    RegisterFromHost<CommonGameModeMessages::GameChainState>(d, &MatchRecordsRouter::OnGameChainState);
    RegisterFromHost<AccoladeMessages::AccoladeState>(d, &MatchRecordsRouter::OnAccoladeState);
    RegisterFromMatchPlayer<AccoladeMessages::ClientAccoladeData>(d, &MatchRecordsRouter::OnClientAccoladeDataMsg);
}

void MatchRecordsRouter::OnGameChainState(const std::shared_ptr<CommonGameModeMessages::GameChainState>& msg) {
    // The callback holds msg by value, so the record stays alive however late the base class runs
    // it. Merging comes first because the returned ids must include the drawings this state has
    // just added.
    OnGameChainStateImported([this, msg] {
        match_.Chains().MergeState(*msg);
        return match_.Chains().GetAllDrawingIds();
    });
}

void MatchRecordsRouter::OnAccoladeState(const std::shared_ptr<AccoladeMessages::AccoladeState>& msg) {
    match_.AccoladeCandidates().ImportAccoladeState(*msg);
}

void MatchRecordsRouter::OnClientAccoladeData(const std::string& senderId,
                                              const std::shared_ptr<AccoladeMessages::ClientAccoladeData>& data) {
    // The pointer is read anew for each report; with no round manager active the report is dropped
    // silently.
    if (scrivora::RoundManager* rm = match_.Round().activeRoundManager) rm->RegisterClientAccoladeData(senderId, data);
}

void MatchRecordsRouter::OnClientAccoladeDataMsg(const std::shared_ptr<AccoladeMessages::ClientAccoladeData>& msg,
                                                 const SkiffPresence& from) {
    // The record has no sender field, so the id is taken from the presence. The call is virtual,
    // so a mode's override receives the report too.
    OnClientAccoladeData(from.PlayfabUserId, msg);
}

}  // namespace scrivora
