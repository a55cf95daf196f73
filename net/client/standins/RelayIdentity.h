#pragma once
// Stand-in for the login's identity record and login state (the account subsystem's
// PlayfabData and NetworkInit): what the relay client puts into its hello. The account
// subsystem fills the real record at login; until then the client's owner fills this one.
// The session ticket is a credential: never logged, never part of a text form.
#include <string>

namespace scrivora::standin {

struct RelayIdentity {
    std::string SessionTicket;
    std::string PlayfabTitleUserId;  // the player's id towards relays
    std::string PlayfabUserName;     // the nickname
    bool Initialized = true;         // login has finished
};

}  // namespace scrivora::standin
