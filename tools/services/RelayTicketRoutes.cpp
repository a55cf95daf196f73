// The local relay's check of a hello's session ticket:
//
// | route | answer |
// |---|---|
// | GET /relay/session/{titleUserId} with header "SessionTicket" | 200 when the ticket is a live session of that
// title user id's account (not banned); 403 otherwise |
//
// The relay asks on loopback before it lets a hello in, so nobody takes over another
// player's place in a match with the id the presences show. The answer says no more than
// any authenticated route does about a ticket its caller already holds.
#include <httplib.h>

#include "tools/services/BackendStore.h"
#include "tools/services/ServiceRoutes.h"

namespace scrivora {

void RegisterRelayTicketRoutes(httplib::Server& server, RouteContext& context) {
    server.Get(R"(/relay/session/([A-Za-z0-9_-]{1,64}))",
               [&context](const httplib::Request& request, httplib::Response& response) {
                   const std::string ticket = request.get_header_value("SessionTicket");
                   const auto account = ticket.empty() ? std::nullopt : context.backend.ByTicket(ticket);
                   const bool valid = account && !account->banned && account->titleId == request.matches[1].str();
                   response.status = valid ? 200 : 403;
                   response.set_content(valid ? "{}" : "{\"errorMessages\":[\"not a session of this player\"]}",
                                        "application/json");
               });
}

}  // namespace scrivora
