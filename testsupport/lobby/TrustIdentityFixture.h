#pragma once
// Trust identities for tests: a fixed id with no session ticket (nothing is rated, or
// the rating's ticket does not matter), or the test's own readers of a login.
#include <functional>
#include <string>
#include <utility>

#include "lobby/trust/TrustManager.h"

namespace scrivora::trust_test {

inline TrustIdentity Identity(std::function<std::string()> ownId, std::function<std::string()> ticket) {
    TrustIdentity identity;
    identity.ownTitleUserId = std::move(ownId);
    identity.sessionTicket = std::move(ticket);
    return identity;
}

inline TrustIdentity Identity(const std::string& ownId) {
    return Identity([ownId] { return ownId; }, [] { return std::string(); });
}

}  // namespace scrivora::trust_test
