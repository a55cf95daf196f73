// One relay match's members in join order, their connection state and the host election.
#include "tools/relay/RelayMatch.h"

#include <algorithm>

namespace scrivora {

// Keeps a match's members in a vector whose order is the join order, and builds the presence lists
// and messages from it. Adding, removing or disconnecting a member leaves hostId_ alone, so the
// host rule holds again only after ElectHost has run. PresenceMessage and JoinAnswerFor copy the
// lists and the host as they stand at the call, so they belong after the member changes and the
// election.
RelayMember* RelayMatch::Find(const std::string& titleUserId) {
    for (auto& member : members_)
        if (member.titleUserId == titleUserId) return &member;
    return nullptr;
}

const RelayMember* RelayMatch::Find(const std::string& titleUserId) const {
    return const_cast<RelayMatch*>(this)->Find(titleUserId);
}

RelayMember& RelayMatch::Add(std::string titleUserId, std::string nickname, RelayConnectionId connection,
                             std::int32_t eventId) {
    RelayMember member;
    member.titleUserId = std::move(titleUserId);
    member.nickname = std::move(nickname);
    // Numbers start at 0 and are not reused: when 0 and 1 have joined and 1 is removed, the next
    // member gets 2.
    member.joinNumber = nextJoinNumber_++;
    member.lastEventId = eventId;
    member.connection = connection;
    members_.push_back(std::move(member));
    // The reference points into the vector, so it holds only until the next Add or Remove.
    return members_.back();
}

void RelayMatch::Remove(const std::string& titleUserId) {
    std::erase_if(members_, [&](const RelayMember& member) { return member.titleUserId == titleUserId; });
}

bool RelayMatch::ElectHost() {
    const RelayMember* host = Find(hostId_);
    // A connected host stays, even when a member who joined earlier comes back.
    if (host && host->IsConnected()) return false;
    // Members are kept in join order, so the first connected one joined first.
    const auto first =
        std::find_if(members_.begin(), members_.end(), [](const RelayMember& m) { return m.IsConnected(); });
    // With A as missing host and B and C connected in that order, B takes over. With nobody
    // connected, A stays host while still a member; once A is removed the id becomes empty.
    std::string next = first != members_.end() ? first->titleUserId : (host ? hostId_ : std::string());
    if (next == hostId_) return false;
    hostId_ = std::move(next);
    return true;
}

std::vector<UserPresence> RelayMatch::Connected(const std::string& except) const {
    std::vector<UserPresence> list;
    for (const auto& member : members_)
        if (member.IsConnected() && member.titleUserId != except) list.push_back(member.Presence());
    return list;
}

std::vector<UserPresence> RelayMatch::MissingPlayers() const {
    std::vector<UserPresence> list;
    for (const auto& member : members_)
        if (!member.IsConnected()) list.push_back(member.Presence());
    return list;
}

std::vector<RelayConnectionId> RelayMatch::ConnectionsExcept(const std::string& titleUserId) const {
    std::vector<RelayConnectionId> list;
    for (const auto& member : members_)
        if (member.IsConnected() && member.titleUserId != titleUserId) list.push_back(*member.connection);
    return list;
}

MatchPresenceMsg RelayMatch::PresenceMessage(std::vector<UserPresence> joins, std::vector<UserPresence> leaves) const {
    MatchPresenceMsg message;
    message.Joins = std::move(joins);
    message.Leaves = std::move(leaves);
    message.Current = Connected();
    message.Missing = MissingPlayers();
    message.HostId = hostId_;
    return message;
}

JoinGameMsg RelayMatch::JoinAnswerFor(const RelayMember& member) const {
    JoinGameMsg answer;
    answer.Error = CreateOrJoinErrorCode::None;
    answer.GameId = id_;
    answer.MyPresence = member.Presence();
    answer.OtherConnectedPresences = Connected(member.titleUserId);
    answer.MissingPresences = MissingPlayers();
    answer.HostId = hostId_;
    return answer;
}

}  // namespace scrivora
