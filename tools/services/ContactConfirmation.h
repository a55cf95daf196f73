#pragma once
// The confirmation of a contact mail address, as a real backend's mail does it: the mail
// carries a single-use link, and opening it confirms the address. Nobody reads the local
// outbox, so the link is also printed on the services' output, where the local player (or
// a test) finds it: "[Mail] To confirm the contact address of account <id>, open <link>".
// With "--auto-confirm-mail" a mail sign-up's address is its confirmed contact at once.
#include <string>

namespace httplib {
class Server;
}

namespace scrivora {

struct RouteContext;

// Queues the confirmation mail of `email` for the account (or, with auto-confirmation,
// confirms it); false when no link could be made.
bool SendContactConfirmation(const RouteContext& context, const std::string& masterId, const std::string& email);

// A new mail account: with auto-confirmation its address becomes its confirmed contact,
// so its first login may play; otherwise nothing.
void ConfirmSignUpMail(const RouteContext& context, const std::string& masterId, const std::string& email);

// GET /confirm-mail/{token}: a short page, 200 when the link confirmed an address, else 404.
void RegisterContactConfirmationRoute(httplib::Server& server, RouteContext& context);

}  // namespace scrivora
