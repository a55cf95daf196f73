#pragma once
// The relay session protocol as the relay speaks it: connections that said hello, the
// matches they create and join, presences with increasing event ids, host election,
// forwarding of game data with the sender stamped from the sending connection, kicks by
// the host, match states and system messages.
//
// No I/O and no clock of its own: every entry point takes the time and appends what must
// go out to a RelayActions list, which the caller sends after it has released its lock
// (sending a disconnect re-enters the caller through the transport's events). Not
// thread-safe; LocalRelayServer serialises every call.
//
// Peers control everything they send: the tag, the payloads, the SenderID they write,
// the ids they name. The identity used for every decision is the title user id of the
// sending connection's hello, never a field of the message.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "net/relay/RelayRecords.h"
#include "tools/relay/RelayMatch.h"
#include "tools/relay/RelayServerConfig.h"

namespace scrivora {

struct RelayOutgoing {
    RelayConnectionId to = 0;
    PlayerMessageTags tag = PlayerMessageTags::Unknown;
    std::vector<std::uint8_t> payload;
};

struct RelayClosing {
    RelayConnectionId connection = 0;
    DCReason reason = DCReason::None;
    std::optional<std::string> translateKey;
};

struct RelayActions {
    std::vector<RelayOutgoing> sends;
    std::vector<RelayClosing> closes;
};

// What the relay has done and refused, by reason.
struct RelayCounters {
    int matchesCreated = 0;
    int joinsAccepted = 0;
    int createOrJoinErrors = 0;
    int presenceMessagesSent = 0;
    int playersWentMissing = 0;
    int playersCameBack = 0;
    int playersTimedOut = 0;
    int hostChanges = 0;
    int broadcastsForwarded = 0;
    int selectiveForwarded = 0;
    int forgedSenderIdsStamped = 0;
    int kicks = 0;
    int kicksRefused = 0;
    int matchStatesRecorded = 0;
    int matchStatesRefused = 0;
    int systemMessagesSent = 0;
    // Drops.
    int badPayloads = 0;
    int unknownTags = 0;
    int notInMatch = 0;
};

class RelaySessions {
public:
    explicit RelaySessions(const RelayServerConfig& config);

    // A connection whose hello was accepted.
    void AddConnection(RelayConnectionId connection, const HandshakeMsg& hello);
    // A received packet: its tagged messages in order. A message that does not decode is
    // logged and drops the rest of the packet.
    void HandlePacket(RelayConnectionId connection, MessageReader& packet, std::int64_t nowMs, RelayActions& out);
    // The connection ended: announced (the peer's disconnect packet) means the player
    // left; otherwise the connection was lost and the player is missing.
    void ConnectionEnded(RelayConnectionId connection, bool announced, std::int64_t nowMs, RelayActions& out);
    // Missing players past the missing timeout leave their match.
    void ExpireMissing(std::int64_t nowMs, RelayActions& out);
    // The message to every connected player of one match, or of all matches; returns how
    // many players it reaches.
    int InjectSystemMessage(std::optional<std::int32_t> matchId, SystemMessages message, RelayActions& out);

    const RelayMatch* FindMatch(std::int32_t matchId) const;
    // The match a connection speaks for, if any.
    std::optional<std::int32_t> MatchOf(RelayConnectionId connection) const;
    std::vector<std::int32_t> MatchIds() const;
    const RelayCounters& Counters() const { return counters_; }
    // Hears every host change to a player (a match's first host, its creator, is not one).
    void SetHostChangeListener(std::function<void(std::int32_t matchId, const std::string& hostId)> listener) {
        hostChanged_ = std::move(listener);
    }
    int ConnectionCount() const { return static_cast<int>(connections_.size()); }

private:
    struct ConnectionInfo {
        std::string titleUserId;
        std::string nickname;
        std::optional<std::int32_t> matchId;
    };
    struct Membership {
        RelayMatch* match = nullptr;
        RelayMember* member = nullptr;
    };

    void HandleMessage(RelayConnectionId connection, MessageReader& message, std::int64_t nowMs, RelayActions& out);
    void HandleCreate(RelayConnectionId connection, ConnectionInfo& info, std::int64_t nowMs, RelayActions& out);
    void HandleJoin(RelayConnectionId connection, ConnectionInfo& info, std::int32_t matchId, std::int64_t nowMs,
                    RelayActions& out);
    void HandleBroadcast(RelayConnectionId connection, MessageReader& message, RelayActions& out);
    void HandleSelective(RelayConnectionId connection, MessageReader& message, RelayActions& out);
    void HandleKick(RelayConnectionId connection, MessageReader& message, std::int64_t nowMs, RelayActions& out);
    void HandleSetMatchState(RelayConnectionId connection, MessageReader& message);

    // The match and member this connection currently speaks for, if any.
    std::optional<Membership> MemberOf(RelayConnectionId connection);
    // MemberOf for forwarded game data (`what` names it in the log): a connection that
    // is in no match is counted and its data dropped.
    std::optional<Membership> ForwardingMember(RelayConnectionId connection, const char* what);
    // The one place forwarded records get their sender: whatever id the peer wrote is
    // replaced by the account its connection authenticated as (counted when they differ).
    void StampSender(std::string& senderId, const Membership& self, RelayConnectionId connection, const char* what);
    // Clears the account out of every match but keep: a missing membership elsewhere is
    // ended; returns false when the account is connected in another match through
    // another connection.
    bool FreeAccountForMatch(RelayConnectionId connection, const std::string& titleUserId,
                             std::optional<std::int32_t> keep, std::int64_t nowMs, RelayActions& out);
    void Leave(RelayMatch& match, const std::string& titleUserId, const char* why, RelayActions& out);
    void GoMissing(RelayMatch& match, RelayMember& member, std::int64_t nowMs, RelayActions& out);
    void CloseIfEmpty(std::int32_t matchId);
    void SendPresence(const RelayMatch& match, std::vector<UserPresence> joins, std::vector<UserPresence> leaves,
                      const std::string& except, RelayActions& out);
    void ElectHost(RelayMatch& match);
    std::int32_t NextEventId() { return ++lastEventId_; }
    std::int32_t NextMatchId();
    std::string Describe(RelayConnectionId connection) const;

    RelayServerConfig config_;
    std::unordered_map<RelayConnectionId, ConnectionInfo> connections_;
    std::map<std::int32_t, RelayMatch> matches_;
    std::int32_t lastEventId_ = 0;
    std::int32_t nextMatchId_;
    RelayCounters counters_;
    std::function<void(std::int32_t, const std::string&)> hostChanged_;
};

// Encodes a record's payload (the bytes inside its tagged message).
std::vector<std::uint8_t> RecordPayload(const MsgRW& record);

}  // namespace scrivora
