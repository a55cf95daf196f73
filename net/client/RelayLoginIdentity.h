#pragma once
// What the relay client puts into its hello about the logged-in player. The accounts
// layer's login (NetworkInit) fills it; tests and bots fill it by hand. The session ticket
// is a credential: never logged, never part of a text form.
#include <string>

namespace scrivora {

struct RelayLoginIdentity {
    std::string SessionTicket;
    std::string PlayfabTitleUserId;  // the player's id towards relays
    std::string PlayfabUserName;     // the nickname
    bool Initialized = true;         // login has finished
};

}  // namespace scrivora
