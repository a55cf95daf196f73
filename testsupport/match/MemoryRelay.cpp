// An in-memory relay for peers in one process; arrivals raised during delivery wait for the next
// frame.
#include "testsupport/match/MemoryRelay.h"

#include <algorithm>

namespace scrivora::testsupport {

// The link refers to the relay and doesn't own it, so the relay must outlive every link, whose
// calls all read relay state.
MemoryMatchLink::MemoryMatchLink(MemoryRelay& relay, std::string localId)
    : relay_(relay), localId_(std::move(localId)) {}

std::string MemoryMatchLink::HostPlayerId() const { return relay_.hostId; }

// Once Leave has erased the member, the lookup finds nothing and the result is a bare presence
// with the local id and an empty nick.
SkiffPresence MemoryMatchLink::LocalPresence() const {
    auto found = GetPlayerFromUserId(localId_);
    return found ? *found : SkiffPresence(localId_, "");
}

bool MemoryMatchLink::IsConnected() const {
    const auto* member = relay_.Find(localId_);
    return member != nullptr && member->connected && !member->presence.IsMissing;
}

std::vector<SkiffPresence> MemoryMatchLink::KnownPlayers() const { return relay_.Presences(); }

std::optional<SkiffPresence> MemoryMatchLink::GetPlayerFromUserId(std::string_view playerId) const {
    const auto* member = relay_.Find(std::string(playerId));
    if (member == nullptr) return std::nullopt;
    return member->presence;
}

void MemoryMatchLink::SendToAll(std::span<const std::uint8_t> payload) {
    if (!IsConnected()) return;
    std::vector<std::string> to;
    // Presences() still lists missing members, so their ids go into the receiver list too; Send
    // logs them in traffic but queues nothing for them.
    for (const SkiffPresence& p : relay_.Presences()) {
        if (p.PlayfabUserId != localId_) to.push_back(p.PlayfabUserId);
    }
    relay_.Send(localId_, payload, to);
}

void MemoryMatchLink::SendToPlayers(std::span<const std::uint8_t> payload, const std::vector<SkiffPresence>& targets) {
    if (!IsConnected()) return;
    std::vector<std::string> to;
    // Targets are taken as given: unlike SendToAll, a list that names the local player delivers to
    // it as well.
    for (const SkiffPresence& p : targets) to.push_back(p.PlayfabUserId);
    relay_.Send(localId_, payload, to);
}

void MemoryMatchLink::KickUser(const std::string& playerId, std::optional<std::string> /*translateKeyName*/) {
    // A call from any link but the current host's does nothing.
    if (relay_.hostId != localId_) return;
    relay_.Leave(playerId, DCReason::Kicked);
}

void MemoryMatchLink::TryLeaveNetwork(DCReason reason) {
    // The reason is recorded even when the player is no longer a member, in which case Leave
    // returns without queuing anything.
    leaves.push_back(reason);
    relay_.Leave(localId_, reason);
}

void MemoryMatchLink::DeliverDue(double now) {
    // Arrivals raised here may queue more; those wait for the next frame.
    std::size_t count = inbox_.size();
    // Arrivals not yet due are set aside here, so one delayed message doesn't hold back those
    // behind it. With now 0.02 and due times 0.00, 0.04, 0.00, the first and third are raised and
    // the second stays.
    std::deque<Arrival> later;
    while (count-- > 0 && !inbox_.empty()) {
        Arrival arrival = std::move(inbox_.front());
        // The arrival leaves the inbox before it is raised, so a handler that calls DeliverDue
        // again can't raise it twice.
        inbox_.pop_front();
        if (arrival.due > now) {
            later.push_back(std::move(arrival));
            continue;
        }
        arrival.raise();
    }
    // Walking backwards while pushing to the front keeps the old order and puts these ahead of
    // whatever the handlers queued meanwhile.
    for (auto it = later.rbegin(); it != later.rend(); ++it) inbox_.push_front(std::move(*it));
}

std::shared_ptr<MemoryMatchLink> MemoryRelay::Join(const std::string& playerId, const std::string& nick) {
    auto link = std::make_shared<MemoryMatchLink>(*this, playerId);
    SkiffPresence presence(playerId, nick);
    presence.PlayerNumber = static_cast<std::int32_t>(members_.size());
    // The member keeps a raw pointer; the returned shared_ptr is what owns the link, so the caller
    // must hold it for as long as the player is a member.
    members_.push_back({presence, link.get(), true});
    // This also applies after a host has left: the next player to join takes the empty place, with
    // no promotion raised.
    if (hostId.empty()) hostId = playerId;
    for (Member& m : members_) {
        if (m.presence.PlayfabUserId == playerId || !m.connected) continue;
        MemoryMatchLink* target = m.link;
        // The lambda captures the link, not the Member, because members_ may reallocate or shrink
        // before delivery. The presence is looked up again when raised, so the handler gets the
        // state of that moment, or null if the player has left by then.
        m.link->Enqueue(now, [target, presence] {
            auto known = target->GetPlayerFromUserId(presence.PlayfabUserId);
            target->OnRemotePlayerJoined.Invoke(known ? &*known : nullptr);
        });
    }
    return link;
}

void MemoryRelay::SetMissing(const std::string& playerId, bool missing) {
    Member* member = FindMutable(playerId);
    if (member == nullptr) return;
    // The flag counts at once for IsConnected and Send, while the others hear of it only in their
    // next frame.
    member->presence.IsMissing = missing;
    for (Member& m : members_) {
        if (m.presence.PlayfabUserId == playerId || !m.connected) continue;
        MemoryMatchLink* target = m.link;
        // Each call queues its own event, even if the flag did not change. Lost and back within
        // one frame raises a leave and then a join, both with a presence that is no longer
        // missing.
        m.link->Enqueue(now, [target, playerId, missing] {
            auto known = target->GetPlayerFromUserId(playerId);
            if (missing) {
                target->OnRemotePlayerLeft.Invoke(known ? &*known : nullptr);
            } else {
                target->OnRemotePlayerJoined.Invoke(known ? &*known : nullptr);
            }
        });
    }
}

void MemoryRelay::GoneForAWhile(const std::string& playerId) {
    const Member* member = Find(playerId);
    if (member == nullptr) return;
    // Only an event is queued and the member stays as it was. The copy lets the handler get a
    // presence even if the player is erased before delivery.
    const SkiffPresence gone = member->presence;
    for (Member& m : members_) {
        if (!m.connected || m.presence.PlayfabUserId == playerId) continue;
        MemoryMatchLink* target = m.link;
        m.link->Enqueue(now, [target, gone] { target->OnRemotePlayerLeftBuffered.Invoke(&gone); });
    }
}

void MemoryRelay::Leave(const std::string& playerId, DCReason reason) {
    Member* member = FindMutable(playerId);
    if (member == nullptr || !member->connected) return;
    // Clearing this first makes the loop below skip the leaver, which gets OnNetworkLeft instead.
    member->connected = false;
    const SkiffPresence gone = member->presence;
    MemoryMatchLink* self = member->link;
    self->Enqueue(now, [self, id = matchId, reason] { self->OnNetworkLeft.Invoke(id, reason); });
    for (Member& m : members_) {
        if (!m.connected) continue;
        MemoryMatchLink* target = m.link;
        m.link->Enqueue(now, [target, gone] { target->OnRemotePlayerLeft.Invoke(&gone); });
    }
    // Erasing comes last because it invalidates the member pointer used above.
    std::erase_if(members_, [&](const Member& m) { return m.presence.PlayfabUserId == playerId; });
    // No successor is chosen: HostPlayerId() returns an empty string until SetHost or the next
    // Join.
    if (hostId == playerId) hostId.clear();
}

void MemoryRelay::SetHost(const std::string& playerId) {
    hostId = playerId;
    for (Member& m : members_) {
        MemoryMatchLink* target = m.link;
        m.link->Enqueue(now, [target, playerId] { target->OnHostPromotion.Invoke(playerId); });
    }
}

const MemoryRelay::Member* MemoryRelay::Find(const std::string& playerId) const {
    for (const Member& m : members_) {
        if (m.presence.PlayfabUserId == playerId) return &m;
    }
    return nullptr;
}

MemoryRelay::Member* MemoryRelay::FindMutable(const std::string& playerId) {
    for (Member& m : members_) {
        if (m.presence.PlayfabUserId == playerId) return &m;
    }
    return nullptr;
}

std::vector<SkiffPresence> MemoryRelay::Presences() const {
    std::vector<SkiffPresence> presences;
    for (const Member& m : members_) presences.push_back(m.presence);
    return presences;
}

void MemoryRelay::Send(const std::string& from, std::span<const std::uint8_t> payload,
                       const std::vector<std::string>& to) {
    // The log entry is made before any check on sender or receivers, so traffic shows what was
    // sent, not what arrived.
    traffic.push_back({from, to, std::vector<std::uint8_t>(payload.begin(), payload.end())});
    const Member* sender = Find(from);
    if (sender == nullptr) return;
    const SkiffPresence fromPresence = sender->presence;
    for (const std::string& id : to) {
        Member* target = FindMutable(id);
        // Reachability is judged at sending; a message already queued is still raised if its
        // receiver goes missing afterwards.
        if (target == nullptr || !target->connected || target->presence.IsMissing) continue;
        MemoryMatchLink* link = target->link;
        // The span is only borrowed from the caller, so the bytes are copied to live until
        // delivery.
        auto bytes = std::make_shared<std::vector<std::uint8_t>>(payload.begin(), payload.end());
        // Only data is delayed. With delaySeconds 0.05, a peer that sends and leaves at 1.00 is
        // heard leaving first, and its data follows at 1.05 with the presence captured here.
        link->Enqueue(now + delaySeconds,
                      [link, fromPresence, bytes] { link->OnDataMessageRecd.Invoke(fromPresence, *bytes); });
    }
}

}  // namespace scrivora::testsupport
