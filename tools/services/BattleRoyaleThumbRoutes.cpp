// The battle-royale service's thumbnail route:
//
// | route | answer |
// |---|---|
// | POST /thumbs (ThumbNailRequest) | ThumbNailResponse: the drawings submitted this round by the other players of the
// asker's ship that the asker does not show yet, each one LineInformationCollection |
//
// The asker is the account of the header "SessionTicket" (401 without a live one), and it
// sees only the ship it submitted on this round (403 for any other), so nobody reads the
// drawings of a ship that is not theirs. An unreadable body is 400.
#include <httplib.h>

#include "modes/ai/royale/BattleRoyaleRecords.h"
#include "tools/services/BackendStore.h"
#include "tools/services/BattleRoyaleRoundDrawings.h"
#include "tools/services/RouteReplies.h"
#include "tools/services/ServiceRoutes.h"

namespace scrivora {

void RegisterBattleRoyaleThumbRoutes(httplib::Server& server, RouteContext& context) {
    RouteContext* c = &context;
    std::shared_ptr<BattleRoyaleRoundDrawings> drawings = context.royaleDrawings;
    server.Post("/thumbs", [c, drawings](const httplib::Request& rq, httplib::Response& rs) {
        if (!rq.has_header("SessionTicket")) return routes::Text(rs, 401, "invalid ticket");
        const auto account = c->backend.ByTicket(rq.get_header_value("SessionTicket"));
        if (!account || account->banned) return routes::Text(rs, 401, "invalid ticket");
        ThumbNailRequest request;
        if (!routes::Read(rq, request) || request.MatchId.empty()) return routes::Text(rs, 400, "bad request");
        const auto ship = drawings->ShipOf(request.MatchId, account->titleId);
        if (!ship || *ship != request.Ship) return routes::Text(rs, 403, "not on this ship");
        routes::Proto(rs, drawings->ForShip(request.MatchId, request.Ship, account->titleId, request.ExistingDrawings));
    });
}

}  // namespace scrivora
