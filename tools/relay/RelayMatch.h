#pragma once
// One relay match: its members in the order they joined, who is connected and who is
// missing, the host and the recorded match state. Pure bookkeeping, no I/O: RelaySessions
// decides what to change and sends what this builds.
//
// Host rule: the host is a connected member whenever one exists. When the host leaves or
// goes missing, the connected member who joined first takes over; with nobody connected
// the host stays as it was (a missing host) or becomes empty (a host that left).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/relay/RelayRecords.h"

namespace scrivora {

using RelayConnectionId = std::uint64_t;

struct RelayMember {
    std::string titleUserId;
    std::string nickname;
    std::int32_t joinNumber = 0;
    std::int32_t lastEventId = 0;                 // event id of the member's latest presence change
    std::optional<RelayConnectionId> connection;  // none while missing
    std::int64_t missingSinceMs = 0;

    bool IsConnected() const { return connection.has_value(); }
    UserPresence Presence() const { return UserPresence(titleUserId, nickname, joinNumber, lastEventId); }
};

class RelayMatch {
public:
    RelayMatch(std::int32_t id, RelayConnectionId creator) : id_(id), creator_(creator) {}

    std::int32_t Id() const { return id_; }
    RelayConnectionId Creator() const { return creator_; }
    const std::string& HostId() const { return hostId_; }
    MatchState State() const { return state_; }
    void SetState(MatchState state) { state_ = state; }
    const std::vector<RelayMember>& Members() const { return members_; }
    bool Empty() const { return members_.empty(); }

    RelayMember* Find(const std::string& titleUserId);
    const RelayMember* Find(const std::string& titleUserId) const;
    // A new member at the end of the join order.
    RelayMember& Add(std::string titleUserId, std::string nickname, RelayConnectionId connection, std::int32_t eventId);
    void Remove(const std::string& titleUserId);
    // Applies the host rule; returns whether the host changed.
    bool ElectHost();
    void SetHostForCreator(const std::string& titleUserId) { hostId_ = titleUserId; }

    // Connected members (optionally without one of them) and missing members, in join order.
    std::vector<UserPresence> Connected(const std::string& except = {}) const;
    std::vector<UserPresence> MissingPlayers() const;
    std::vector<RelayConnectionId> ConnectionsExcept(const std::string& titleUserId) const;
    // A presence message with the current lists and host.
    MatchPresenceMsg PresenceMessage(std::vector<UserPresence> joins, std::vector<UserPresence> leaves) const;
    // The join answer for a member.
    JoinGameMsg JoinAnswerFor(const RelayMember& member) const;

private:
    std::int32_t id_;
    RelayConnectionId creator_;
    std::vector<RelayMember> members_;
    std::int32_t nextJoinNumber_ = 0;
    std::string hostId_;
    MatchState state_ = MatchState::InLobby;
};

}  // namespace scrivora
