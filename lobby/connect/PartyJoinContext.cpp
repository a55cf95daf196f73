// Prints the options of a join attempt for the log.
#include "lobby/connect/PartyJoinContext.h"

namespace scrivora {

namespace {

std::string Bool(bool value) { return value ? "True" : "False"; }

}  // namespace

std::string PartyJoinContext::ToString() const {
    return "JoinPartyAsHost: " + Bool(JoinPartyAsHost) + ", AutoLoadLobby: " + Bool(AutoLoadLobby) +
           ", JoinedCallback available: " + Bool(static_cast<bool>(JoinedCallback)) +
           ", IsCancelled: " + Bool(IsCancelled);
}

}  // namespace scrivora
