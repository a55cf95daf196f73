// Builds and updates presences from the relay's records, with their text and display-safe names.
#include "net/client/SkiffPresenceRecords.h"

#include "net/client/HashedNames.h"

namespace scrivora {

// Builds a presence from a relay user record, keeps it current from later records, and renders it
// as a full text form or as the name to show. The id is set at construction and then serves as the
// key: an update replaces the other fields only when the record carries the same id.
SkiffPresence MakePresence(const UserPresence& record, bool missing) {
    SkiffPresence presence(record.PlayfabTitleUserId, record.PlayerNickname);
    presence.PlayerNumber = record.PlayerJoinNumberInLobby;
    presence.LastPresenceEventId = record.PresenceEventId;
    presence.IsMissing = missing;
    return presence;
}

void UpdatePresence(SkiffPresence& presence, const UserPresence& record, bool missing) {
    // A record for another id changes nothing, not even the missing flag, and the caller gets no
    // sign of it.
    if (record.PlayfabTitleUserId != presence.PlayfabUserId) return;
    presence.Username = record.PlayerNickname;
    presence.PlayerNumber = record.PlayerJoinNumberInLobby;
    presence.LastPresenceEventId = record.PresenceEventId;
    presence.IsMissing = missing;
}

std::string PresenceToString(const SkiffPresence& presence) {
    return "[SkiffPresence Name: '" + presence.Username + "', Id: '" + presence.PlayfabUserId +
           "', PresenceEventId:" + std::to_string(presence.LastPresenceEventId) +
           ", PlayerNumber: " + std::to_string(presence.PlayerNumber) +
           ", IsMissing: " + (presence.IsMissing ? "True" : "False") + "]";
}

std::string DisplaySafeName(const SkiffPresence& presence, const std::string& localPlayerId, bool hidePlayerNames,
                            const HashedNames::Hasher& hasher) {
    // The id decides, not the nickname: someone else with the local player's nickname is still
    // replaced.
    if (!hidePlayerNames || presence.PlayfabUserId == localPlayerId) return presence.Username;
    return HashedNames::Of(presence.Username, hasher);
}

}  // namespace scrivora
