// Confirms contact mail addresses through a single-use link, as a real backend's mail does.
#include "tools/services/ContactConfirmation.h"

#include <httplib.h>

#include <iostream>

#include "tools/services/BackendStore.h"
#include "tools/services/ServiceRoutes.h"

namespace scrivora {

namespace {

// One write per line, so lines of other threads do not cut into it.
void Print(const std::string& line) { std::cout << (line + "\n") << std::flush; }

// Prints only after the store has accepted the confirmation, so the line on the output never
// announces a refused one.
bool ConfirmAtOnce(const RouteContext& context, const std::string& masterId, const std::string& email) {
    if (!context.backend.MarkContactConfirmed(masterId, email)) return false;
    Print("[Mail] The contact address of account " + masterId +
          " is confirmed at once (--auto-confirm-mail: no mail is sent)");
    return true;
}

}  // namespace

bool SendContactConfirmation(const RouteContext& context, const std::string& masterId, const std::string& email) {
    // This path issues no token and queues no mail, so there is no link to open afterwards.
    if (context.config.autoConfirmMail) return ConfirmAtOnce(context, masterId, email);
    const auto token = context.backend.IssueContactConfirmation(masterId, email);
    // Without a token nothing is queued or printed.
    if (!token) return false;
    // The path has to match the pattern in RegisterContactConfirmationRoute, which takes 1 to 128
    // lowercase hex digits. A token of another form would yield a link that never reaches the
    // handler.
    const std::string link = context.baseUrl + "/confirm-mail/" + *token;
    context.backend.QueueMail(email, "Confirm your contact address: open " + link);
    Print("[Mail] To confirm the contact address of account " + masterId + ", open " + link);
    return true;
}

void ConfirmSignUpMail(const RouteContext& context, const std::string& masterId, const std::string& email) {
    if (!context.config.autoConfirmMail) return;
    // The address is stored first and confirmed second. If storing it fails, no confirmation is
    // attempted.
    if (context.backend.SetContactEmail(masterId, email)) ConfirmAtOnce(context, masterId, email);
}

// The handler keeps a bare pointer to the store, so the context's backend must live as long as the
// server can call it.
void RegisterContactConfirmationRoute(httplib::Server& server, RouteContext& context) {
    BackendStore* store = &context.backend;
    server.Get(R"(/confirm-mail/([0-9a-f]{1,128}))", [store](const httplib::Request& rq, httplib::Response& rs) {
        // Group 1 is the token alone, while group 0 would be the whole path.
        const auto masterId = store->ConfirmContact(rq.matches[1]);
        if (!masterId) {
            rs.status = 404;
            rs.set_content("This confirmation link is not valid (any more).\n", "text/plain");
            return;
        }
        Print("[Mail] The contact address of account " + *masterId + " is confirmed");
        // No status is set here, because httplib answers 200 when a handler leaves it unset.
        rs.set_content("Your mail address is confirmed. Start the game again to play.\n", "text/plain");
    });
}

}  // namespace scrivora
