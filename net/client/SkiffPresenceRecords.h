#pragma once
// The relay match's use of SkiffPresence: built from and updated by the relay's
// UserPresence records, its long text form and the name shown to the player.
#include <string>

#include "net/client/HashedNames.h"
#include "net/party/SkiffPresence.h"
#include "net/relay/RelayRecords.h"

namespace scrivora {

// Copies id, nickname, join number and event id, and sets the missing flag.
SkiffPresence MakePresence(const UserPresence& record, bool missing);
// Only when the record's id is the presence's id: copies the record and the missing flag.
void UpdatePresence(SkiffPresence& presence, const UserPresence& record, bool missing);
// "[SkiffPresence Name: 'n', Id: 'i', PresenceEventId:e, PlayerNumber: p, IsMissing: False]"
std::string PresenceToString(const SkiffPresence& presence);
// The nickname for the local player and while names are shown; else the client's
// replacement name of the nickname (the hasher's, or the neutral one without a hasher).
std::string DisplaySafeName(const SkiffPresence& presence, const std::string& localPlayerId, bool hidePlayerNames,
                            const HashedNames::Hasher& hasher);

}  // namespace scrivora
