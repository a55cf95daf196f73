#pragma once
// One player of a relay match as the relay reports it: the sender of every received party
// message. Only what the party-message layer needs; the relay match keeps the full set.
#include <cstdint>
#include <string>

namespace scrivora {

class SkiffPresence {
public:
    static constexpr const char* UnknownPresenceName = "__unKnown__";

    std::string PlayfabUserId;      // the player's title user id: the presence's identity
    std::string Username;           // the nickname
    std::int32_t PlayerNumber = 0;  // join number in the lobby
    bool IsMissing = false;         // the player's relay connection is lost for now
    std::int32_t LastPresenceEventId = 0;

    SkiffPresence() = default;
    SkiffPresence(std::string id, std::string name) : PlayfabUserId(std::move(id)), Username(std::move(name)) {}

    // The sender of data from a player the match does not know: empty id, the name above.
    static const SkiffPresence& Unknown() {
        static const SkiffPresence unknown("", UnknownPresenceName);
        return unknown;
    }

    bool IsUnknownPresence() const { return Username == UnknownPresenceName; }

    // Presences are the same player when their ids are equal.
    bool operator==(const SkiffPresence& other) const { return PlayfabUserId == other.PlayfabUserId; }

    std::string ToStringShort() const { return "[Name: '" + Username + "', Id: '" + PlayfabUserId + "']"; }
};

}  // namespace scrivora
