// The relay session protocol: hellos, matches, presences and forwarded messages, each loop over a
// packet bounded by its header.
#include "tools/relay/RelaySessions.h"

#include <algorithm>
#include <limits>

#include "core/log/LogHelper.h"

namespace scrivora {
namespace {

void Info(const std::string& text) { LogHelper::Debug("[Relay] " + text); }
void Warn(const std::string& text) { LogHelper::Warn("[Relay] " + text); }

// Encodes the record at once, so the caller may change or drop it afterwards. Nothing is sent
// here; the entry only joins the list in call order.
void Queue(RelayActions& out, RelayConnectionId to, PlayerMessageTags tag, const MsgRW& record) {
    out.sends.push_back({to, tag, RecordPayload(record)});
}

}  // namespace

std::vector<std::uint8_t> RecordPayload(const MsgRW& record) {
    PooledWriter writer = GetPooledWriter(SendOption::None);
    record.WriteTo(*writer);
    return writer->ToByteArray(false);
}

RelaySessions::RelaySessions(const RelayServerConfig& config) : config_(config), nextMatchId_(config.firstMatchId) {}

// The title user id and nickname stored here are what later requests on this connection are judged
// and announced by. The connection starts in no match; only a create or a join sets matchId.
void RelaySessions::AddConnection(RelayConnectionId connection, const HandshakeMsg& hello) {
    connections_[connection] = ConnectionInfo{hello.PlayfabTitleUserId, hello.PlayerNickname, std::nullopt};
    Info("Connection " + std::to_string(connection) + " said hello: '" + hello.PlayerNickname + "' (" +
         hello.PlayfabTitleUserId + "), client " + std::to_string(hello.ClientVersionMajor) + "." +
         std::to_string(hello.ClientVersionMinor));
}

// Also works for a connection that is not in the table, so log lines can be built without checking
// first.
std::string RelaySessions::Describe(RelayConnectionId connection) const {
    const auto found = connections_.find(connection);
    if (found == connections_.end()) return "connection " + std::to_string(connection);
    return "'" + found->second.titleUserId + "' (connection " + std::to_string(connection) + ")";
}

// ---- packets ---------------------------------------------------------------------------

void RelaySessions::HandlePacket(RelayConnectionId connection, MessageReader& packet, std::int64_t nowMs,
                                 RelayActions& out) {
    // Packets from a connection that has not said hello, or has already ended, are dropped without
    // a log line or a count.
    if (!connections_.contains(connection)) return;
    // Every message consumes at least its 3-byte header, so this ends.
    while (packet.BytesRemaining() > 0) {
        // The try sits inside the loop, so messages handled before the bad one keep their effect
        // and their queued answers. The return gives up the rest, since the reader's position can
        // no longer be relied on after a failed decode.
        try {
            MessageReader message = packet.ParseNextMessageSharedBuffer();
            HandleMessage(connection, message, nowMs, out);
        } catch (const std::exception& error) {
            ++counters_.badPayloads;
            Warn("Dropping the rest of a packet from " + Describe(connection) + ": bad payload: " + error.what());
            return;
        }
    }
}

void RelaySessions::HandleMessage(RelayConnectionId connection, MessageReader& message, std::int64_t nowMs,
                                  RelayActions& out) {
    // HandlePacket has checked that the entry exists, and no message handler erases connections,
    // so the reference holds for the whole call. Handlers may still reset its matchId through
    // another path, such as FreeAccountForMatch.
    ConnectionInfo& info = connections_.at(connection);
    switch (static_cast<PlayerMessageTags>(message.Tag)) {
        case PlayerMessageTags::CreateGame: HandleCreate(connection, info, nowMs, out); return;
        case PlayerMessageTags::JoinGame: HandleJoin(connection, info, message.ReadInt32(), nowMs, out); return;
        case PlayerMessageTags::GameDataBroadcast: HandleBroadcast(connection, message, out); return;
        case PlayerMessageTags::GameDataSelective: HandleSelective(connection, message, out); return;
        case PlayerMessageTags::KickRequest: HandleKick(connection, message, nowMs, out); return;
        case PlayerMessageTags::SetMatchState: HandleSetMatchState(connection, message); return;
        default:
            // PresenceChanged and SystemMsg go only from the relay to clients.
            ++counters_.unknownTags;
            Warn("Ignoring a message with tag " + std::to_string(message.Tag) + " from " + Describe(connection));
            return;
    }
}

// ---- create and join -------------------------------------------------------------------

std::int32_t RelaySessions::NextMatchId() {
    // Skips ids still in use and wraps to firstMatchId after the largest 32-bit value instead of
    // overflowing. With firstMatchId 1 and matches 1 and 2 open after a wrap, the next id handed
    // out is 3.
    for (;;) {
        const std::int32_t id = nextMatchId_;
        nextMatchId_ =
            nextMatchId_ == std::numeric_limits<std::int32_t>::max() ? config_.firstMatchId : nextMatchId_ + 1;
        if (!matches_.contains(id)) return id;
    }
}

// Works in two passes. The first only looks, so a refusal leaves every match as it was; the second
// does the leaving, because CloseIfEmpty erases from the map the first pass iterates over.
bool RelaySessions::FreeAccountForMatch(RelayConnectionId connection, const std::string& titleUserId,
                                        std::optional<std::int32_t> keep, std::int64_t, RelayActions& out) {
    std::vector<std::int32_t> missingIn;
    for (auto& [id, match] : matches_) {
        if (keep && id == *keep) continue;
        const RelayMember* member = match.Find(titleUserId);
        if (!member) continue;
        // A membership held by the asking connection itself does not block: it is ended like a
        // missing one, as happens when a player who joined one match asks to create another.
        if (member->IsConnected() && *member->connection != connection) return false;
        missingIn.push_back(id);
    }
    for (std::int32_t id : missingIn) {
        RelayMatch& match = matches_.at(id);
        // The connection's matchId must be cleared along with the membership, or it would go on
        // naming a match that may be closed just below, and a later matches_.at would throw.
        if (const RelayMember* member = match.Find(titleUserId); member && member->connection)
            connections_[*member->connection].matchId.reset();
        Leave(match, titleUserId, "moved on to another match", out);
        CloseIfEmpty(id);
    }
    return true;
}

void RelaySessions::HandleCreate(RelayConnectionId connection, ConnectionInfo& info, std::int64_t nowMs,
                                 RelayActions& out) {
    if (info.matchId) {
        RelayMatch& current = matches_.at(*info.matchId);
        const RelayMember* self = current.Find(info.titleUserId);
        // Only the match's creating connection gets the repeated answer. A connection that joined
        // someone else's match falls through, leaves that match and gets a new one.
        if (current.Creator() == connection && self && self->connection == connection) {
            // A resent request whose answer is still under way: the same answer again.
            GameCreatedMsg again;
            again.Error = CreateOrJoinErrorCode::None;
            again.GameId = current.Id();
            again.MyPresence = self->Presence();
            Queue(out, connection, PlayerMessageTags::CreateGame, again);
            return;
        }
    }
    // Passing no match to keep means the connection's own current match is left too.
    if (!FreeAccountForMatch(connection, info.titleUserId, std::nullopt, nowMs, out)) {
        ++counters_.createOrJoinErrors;
        Warn("Refusing to create a match for " + Describe(connection) + ": already in a match on another connection");
        GameCreatedMsg refused;
        refused.Error = CreateOrJoinErrorCode::AlreadyInGame;
        Queue(out, connection, PlayerMessageTags::CreateGame, refused);
        return;
    }
    const std::int32_t id = NextMatchId();
    // A reference into a std::map stays valid while other matches come and go, so it can be used
    // for the rest of the method.
    RelayMatch& match = matches_.emplace(id, RelayMatch(id, connection)).first->second;
    const RelayMember& self = match.Add(info.titleUserId, info.nickname, connection, NextEventId());
    // The first host is set directly and not through ElectHost, so neither the hostChanges counter
    // nor the listener takes note of it.
    match.SetHostForCreator(info.titleUserId);
    info.matchId = id;
    ++counters_.matchesCreated;
    Info("Match " + std::to_string(id) + " created by " + Describe(connection) + ", who is its host");

    GameCreatedMsg answer;
    answer.Error = CreateOrJoinErrorCode::None;
    answer.GameId = id;
    answer.MyPresence = self.Presence();
    Queue(out, connection, PlayerMessageTags::CreateGame, answer);
}

void RelaySessions::HandleJoin(RelayConnectionId connection, ConnectionInfo& info, std::int32_t matchId,
                               std::int64_t nowMs, RelayActions& out) {
    // Returns nothing, which lets the checks below refuse and leave the method in one statement.
    // The refusal is answered with a JoinGame record that carries only the error code.
    auto refuse = [&](CreateOrJoinErrorCode code, const std::string& why) {
        ++counters_.createOrJoinErrors;
        Warn("Refusing " + Describe(connection) + " to join match " + std::to_string(matchId) + ": " + why);
        JoinGameMsg refused;
        refused.Error = code;
        Queue(out, connection, PlayerMessageTags::JoinGame, refused);
    };
    // Checked before anything is left, so asking for a match that does not exist costs the player
    // nothing in the current one.
    auto found = matches_.find(matchId);
    if (found == matches_.end()) return refuse(CreateOrJoinErrorCode::GameNotFound, "no such match");

    if (info.matchId == matchId) {
        const RelayMember* self = found->second.Find(info.titleUserId);
        if (self && self->connection == connection) {
            // A resent request: the same picture again, no new events.
            Queue(out, connection, PlayerMessageTags::JoinGame, found->second.JoinAnswerFor(*self));
            return;
        }
    }
    if (info.matchId && *info.matchId != matchId) {
        // The connection moves from its match to another one: it has left the first.
        const std::int32_t previous = *info.matchId;
        // Cleared before Leave, which does not touch connection entries. From here the connection
        // is in no match, and it stays so if a later check refuses the join.
        info.matchId.reset();
        Leave(matches_.at(previous), info.titleUserId, "joined another match", out);
        CloseIfEmpty(previous);
    }
    // The target match is kept, so a missing membership in it survives and can be resumed below. A
    // missing membership in any other match is ended.
    if (!FreeAccountForMatch(connection, info.titleUserId, matchId, nowMs, out))
        return refuse(CreateOrJoinErrorCode::AlreadyInGame, "already in another match on another connection");

    // Looked up again after the leaving above. The target cannot have been closed by it, since
    // both steps pass over this match.
    RelayMatch& match = matches_.at(matchId);
    RelayMember* member = match.Find(info.titleUserId);
    if (member && member->IsConnected() && member->connection != connection) {
        // The account is back on a new connection before the old one was noticed as lost:
        // the new one takes over, the old one is closed. Nothing changes for the others.
        const RelayConnectionId old = *member->connection;
        // With its matchId cleared, the old connection's later end finds no match in
        // ConnectionEnded and returns, so it cannot mark the player, now on the new connection, as
        // missing.
        connections_[old].matchId.reset();
        out.closes.push_back({old, DCReason::AccountAlreadyRegisteredInGame, std::nullopt});
        member->connection = connection;
        info.matchId = matchId;
        Info(Describe(connection) + " took over the membership in match " + std::to_string(matchId) +
             " from connection " + std::to_string(old));
        // The membership is the same one, so no event id is used, no host is elected, no presence
        // goes out and joinsAccepted does not rise.
        Queue(out, connection, PlayerMessageTags::JoinGame, match.JoinAnswerFor(*member));
        return;
    }
    // A member found at this point was missing. It keeps its record and skips the size check,
    // because its place was never given up.
    if (member) {
        member->connection = connection;
        member->lastEventId = NextEventId();
        ++counters_.playersCameBack;
        Info(Describe(connection) + " is back in match " + std::to_string(matchId));
    } else {
        // Members includes missing players, so they hold their places: with a limit of 10, nine
        // connected and one missing refuse a newcomer, while the missing one may still return.
        if (static_cast<int>(match.Members().size()) >= config_.maxPlayersPerMatch)
            return refuse(CreateOrJoinErrorCode::LobbyFull, "the match is full");
        member = &match.Add(info.titleUserId, info.nickname, connection, NextEventId());
        Info(Describe(connection) + " joined match " + std::to_string(matchId) + " as player " +
             std::to_string(member->joinNumber));
    }
    info.matchId = matchId;
    ++counters_.joinsAccepted;
    // Runs once the member has its connection and before the messages are built, so the answer and
    // the presence are made from the match as it stands after the election.
    ElectHost(match);
    const UserPresence joined = member->Presence();
    Queue(out, connection, PlayerMessageTags::JoinGame, match.JoinAnswerFor(*member));
    // The joiner is left out because the answer queued just above already gives it the picture of
    // the match.
    SendPresence(match, {joined}, {}, info.titleUserId, out);
}

// ---- leaving, missing, host ------------------------------------------------------------

void RelaySessions::ElectHost(RelayMatch& match) {
    // Copied before the election, which replaces the value the log line needs. When the election
    // changes nothing, the method returns without a count or a call to the listener.
    const std::string before = match.HostId();
    if (!match.ElectHost()) return;
    ++counters_.hostChanges;
    Info("Match " + std::to_string(match.Id()) + ": host '" + before + "' -> '" + match.HostId() + "'");
    // A match that ends up with no host still counts as a host change, but the listener is not
    // told. The listener runs inside the session call, before the caller gets the actions to send.
    if (hostChanged_ && !match.HostId().empty()) hostChanged_(match.Id(), match.HostId());
}

// Removes the member and tells those who remain. It neither clears the connection's matchId nor
// closes an emptied match; callers do both where needed. The id passed in must not refer to the
// member's own string, because it is still read after the member is gone.
void RelaySessions::Leave(RelayMatch& match, const std::string& titleUserId, const char* why, RelayActions& out) {
    RelayMember* member = match.Find(titleUserId);
    if (!member) return;
    // The new event id must be set before the presence is taken, and the presence before Remove,
    // after which the member pointer must not be used.
    member->lastEventId = NextEventId();
    const UserPresence left = member->Presence();
    match.Remove(titleUserId);
    Info("'" + titleUserId + "' left match " + std::to_string(match.Id()) + " (" + why + ")");
    ElectHost(match);
    SendPresence(match, {}, {left}, {}, out);
}

// The player stays a member, holding a place and able to come back, but the others are told
// through the leaves list. The match stays open even when everyone in it is missing, until
// ExpireMissing removes them.
void RelaySessions::GoMissing(RelayMatch& match, RelayMember& member, std::int64_t nowMs, RelayActions& out) {
    // Dropped first, so that the election and the presence message see the player as not
    // connected. missingSinceMs starts the wait that ExpireMissing measures.
    member.connection.reset();
    member.missingSinceMs = nowMs;
    member.lastEventId = NextEventId();
    ++counters_.playersWentMissing;
    Info("'" + member.titleUserId + "' is missing from match " + std::to_string(match.Id()));
    const UserPresence missing = member.Presence();
    ElectHost(match);
    SendPresence(match, {}, {missing}, {}, out);
}

// Does nothing for an unknown id or a match that still has members, so it can follow any Leave.
// References to the match are dead once it has erased it.
void RelaySessions::CloseIfEmpty(std::int32_t matchId) {
    auto found = matches_.find(matchId);
    if (found == matches_.end() || !found->second.Empty()) return;
    matches_.erase(found);
    Info("Match " + std::to_string(matchId) + " closed: nobody is left");
}

// The record is encoded once and the bytes are copied per receiver. With no receivers it is not
// built at all. The counter rises per receiver, not per event.
void RelaySessions::SendPresence(const RelayMatch& match, std::vector<UserPresence> joins,
                                 std::vector<UserPresence> leaves, const std::string& except, RelayActions& out) {
    const auto receivers = match.ConnectionsExcept(except);
    if (receivers.empty()) return;
    const auto payload = RecordPayload(match.PresenceMessage(std::move(joins), std::move(leaves)));
    for (RelayConnectionId to : receivers) {
        out.sends.push_back({to, PlayerMessageTags::PresenceChanged, payload});
        ++counters_.presenceMessagesSent;
    }
}

void RelaySessions::ConnectionEnded(RelayConnectionId connection, bool announced, std::int64_t nowMs,
                                    RelayActions& out) {
    auto found = connections_.find(connection);
    if (found == connections_.end()) return;
    // A copy, because the entry is erased next while its account and match are still needed.
    // Erasing first also means the connection is unknown by the time others are told.
    const ConnectionInfo info = found->second;
    connections_.erase(found);
    if (!info.matchId) return;
    RelayMatch& match = matches_.at(*info.matchId);
    RelayMember* member = match.Find(info.titleUserId);
    // The end counts only if the membership still belongs to this connection; otherwise it would
    // remove or mark missing a player who is present through another one.
    if (!member || member->connection != connection) return;
    if (announced) {
        Leave(match, info.titleUserId, "disconnected", out);
        CloseIfEmpty(*info.matchId);
    } else {
        GoMissing(match, *member, nowMs, out);
    }
}

// Collects first and removes afterwards, since Leave changes the member lists and CloseIfEmpty the
// map being read. With a timeout of 60000, a player missing since 10000 goes on the first call at
// 70000 or later.
void RelaySessions::ExpireMissing(std::int64_t nowMs, RelayActions& out) {
    std::vector<std::pair<std::int32_t, std::string>> expired;
    for (const auto& [id, match] : matches_)
        for (const auto& member : match.Members())
            if (!member.IsConnected() && nowMs - member.missingSinceMs >= config_.missingTimeoutMs)
                expired.emplace_back(id, member.titleUserId);
    for (const auto& [id, titleUserId] : expired) {
        ++counters_.playersTimedOut;
        // The match is still there when several of its members expire together: it closes only
        // after the last has left, and by then no entry for it remains.
        Leave(matches_.at(id), titleUserId, "missing for too long", out);
        CloseIfEmpty(id);
    }
}

// ---- forwarding ------------------------------------------------------------------------

std::optional<RelaySessions::Membership> RelaySessions::MemberOf(RelayConnectionId connection) {
    const auto found = connections_.find(connection);
    if (found == connections_.end() || !found->second.matchId) return std::nullopt;
    RelayMatch& match = matches_.at(*found->second.matchId);
    RelayMember* member = match.Find(found->second.titleUserId);
    if (!member || member->connection != connection) return std::nullopt;
    return Membership{&match, member};
}

std::optional<RelaySessions::Membership> RelaySessions::ForwardingMember(RelayConnectionId connection,
                                                                         const char* what) {
    auto self = MemberOf(connection);
    if (!self) {
        ++counters_.notInMatch;
        Warn(std::string("Dropping ") + what + " from " + Describe(connection) + ": not in a match");
    }
    return self;
}

// Changes the id in place, so it has to run before the record is encoded. A wrong id does not stop
// the message; it is counted, logged and corrected.
void RelaySessions::StampSender(std::string& senderId, const Membership& self, RelayConnectionId connection,
                                const char* what) {
    if (senderId == self.member->titleUserId) return;
    ++counters_.forgedSenderIdsStamped;
    Warn(std::string(what) + " from " + Describe(connection) + " named the sender '" + senderId +
         "'; forwarding it with its true sender");
    senderId = self.member->titleUserId;
}

void RelaySessions::HandleBroadcast(RelayConnectionId connection, MessageReader& message, RelayActions& out) {
    // Membership is checked before decoding, so data from outside a match is counted as notInMatch
    // whether or not it would decode.
    const auto self = ForwardingMember(connection, "game data");
    if (!self) return;
    GameDataMsg data;
    data.ReadFrom(message);
    StampSender(data.SenderID, *self, connection, "Game data");
    // Encoded anew from the stamped record, once for all receivers. Missing players have no
    // connection and get no copy, and nothing is stored for their return.
    const auto payload = RecordPayload(data);
    for (RelayConnectionId to : self->match->ConnectionsExcept(self->member->titleUserId)) {
        out.sends.push_back({to, PlayerMessageTags::GameDataBroadcast, payload});
        ++counters_.broadcastsForwarded;
    }
}

void RelaySessions::HandleSelective(RelayConnectionId connection, MessageReader& message, RelayActions& out) {
    const auto self = ForwardingMember(connection, "selective game data");
    if (!self) return;
    SelectiveGameDataMsg data;
    data.ReadFrom(message);
    StampSender(data.SenderID, *self, connection, "Selective game data");
    // Listed connected players of the same match, each once; the sender delivers to
    // itself, and ids that name nobody here are skipped.
    std::vector<RelayConnectionId> receivers;
    // For a list of B, B, A and C sent by A, with C missing, only B remains, and once. Unknown,
    // missing and repeated ids are skipped without a count or a log line.
    for (const auto& id : data.ToPlayerIds) {
        const RelayMember* target = self->match->Find(id);
        if (!target || !target->IsConnected() || id == self->member->titleUserId) continue;
        if (std::find(receivers.begin(), receivers.end(), *target->connection) == receivers.end())
            receivers.push_back(*target->connection);
    }
    if (receivers.empty()) return;
    // Only the sender was changed: the forwarded record still carries the recipient list as it was
    // written, including the ids skipped above.
    const auto payload = RecordPayload(data);
    for (RelayConnectionId to : receivers) {
        out.sends.push_back({to, PlayerMessageTags::GameDataSelective, payload});
        ++counters_.selectiveForwarded;
    }
}

// ---- host commands ---------------------------------------------------------------------

void RelaySessions::HandleKick(RelayConnectionId connection, MessageReader& message, std::int64_t, RelayActions& out) {
    KickRequest kick;
    // Decoded before the membership check because the refusal's log line names the target. A
    // request that does not decode is therefore counted as a bad payload and not as a refused
    // kick.
    kick.ReadFrom(message);
    const auto self = MemberOf(connection);
    auto refuse = [&](const std::string& why) {
        ++counters_.kicksRefused;
        Warn("Refusing a kick of '" + kick.TargetPlayerId + "' from " + Describe(connection) + ": " + why);
    };
    if (!self) return refuse("not in a match");
    RelayMatch& match = *self->match;
    if (match.HostId() != self->member->titleUserId) return refuse("only the host '" + match.HostId() + "' may kick");
    // Since the host stays, the match cannot become empty through a kick, and no CloseIfEmpty is
    // needed at the end.
    if (kick.TargetPlayerId == self->member->titleUserId) return refuse("the host cannot kick itself");
    RelayMember* target = match.Find(kick.TargetPlayerId);
    if (!target) return refuse("no such player in match " + std::to_string(match.Id()));

    ++counters_.kicks;
    // A missing player can be kicked too: there is no connection to close, and the membership
    // simply ends before its timeout.
    if (target->connection) {
        // Cleared so that the end of this connection, which follows the close, does not try to
        // take the player out of the match a second time.
        connections_[*target->connection].matchId.reset();
        RelayClosing closing{*target->connection, DCReason::Kicked, std::nullopt};
        if (kick.HasTranslateKey()) {
            closing.reason = DCReason::KickedWithReason;
            closing.translateKey = kick.TranslateKeyName;
        }
        out.closes.push_back(std::move(closing));
    }
    // Comes last because it removes the member that target points to. The kicked player is no
    // longer among the receivers, so it gets the disconnect but not the presence message.
    Leave(match, kick.TargetPlayerId, "kicked by the host", out);
}

void RelaySessions::HandleSetMatchState(RelayConnectionId connection, MessageReader& message) {
    SetMatchStateMsg state;
    state.ReadFrom(message);
    const auto self = MemberOf(connection);
    // The test for self must come first, since the host comparison reads through it. Invalid is
    // refused even from the host.
    if (!self || self->match->HostId() != self->member->titleUserId || state.State == MatchState::Invalid) {
        ++counters_.matchStatesRefused;
        Warn("Ignoring match state " + EnumToString(state.State) + " from " + Describe(connection) +
             (self ? ": not the host or not a state" : ": not in a match"));
        return;
    }
    // The state is only recorded on the match; the handler has no action list and tells no other
    // player.
    self->match->SetState(state.State);
    ++counters_.matchStatesRecorded;
    Info("Match " + std::to_string(self->match->Id()) + " is now " + EnumToString(state.State));
}

// Encodes the message once and queues it for one match or all. A match id that does not exist
// reaches nobody and returns 0, without an error.
int RelaySessions::InjectSystemMessage(std::optional<std::int32_t> matchId, SystemMessages message, RelayActions& out) {
    PooledWriter writer = GetPooledWriter(SendOption::None);
    WriteSystemMessage(*writer, message);
    const auto payload = writer->ToByteArray(false);
    int reached = 0;
    for (const auto& [id, match] : matches_) {
        if (matchId && id != *matchId) continue;
        for (RelayConnectionId to : match.ConnectionsExcept({})) {
            out.sends.push_back({to, PlayerMessageTags::SystemMsg, payload});
            // Counts connections queued for, not deliveries: the caller has yet to send the
            // actions.
            ++reached;
        }
    }
    counters_.systemMessagesSent += reached;
    Info("System message " + EnumToString(message) + " sent to " + std::to_string(reached) + " player(s)");
    return reached;
}

// ---- inspection ------------------------------------------------------------------------

const RelayMatch* RelaySessions::FindMatch(std::int32_t matchId) const {
    const auto found = matches_.find(matchId);
    return found == matches_.end() ? nullptr : &found->second;
}

// An unknown connection and a known one that is in no match give the same empty answer.
std::optional<std::int32_t> RelaySessions::MatchOf(RelayConnectionId connection) const {
    const auto found = connections_.find(connection);
    return found == connections_.end() ? std::nullopt : found->second.matchId;
}

// The ids come out in ascending order, because the map is sorted by id. After a wrap in
// NextMatchId that is no longer the order of creation.
std::vector<std::int32_t> RelaySessions::MatchIds() const {
    std::vector<std::int32_t> ids;
    for (const auto& [id, match] : matches_) ids.push_back(id);
    return ids;
}

}  // namespace scrivora
