#pragma once
// The records of the relay session protocol (docs/relay-protocol.md). Each record knows
// only its payload: the sender frames it as one tagged message (StartMessage(tag),
// WriteTo, EndMessage) and the receiver reads it from the sub-reader of that message.
//
// Field forms are those of MessageWriter/MessageReader: int32 little-endian, strings and
// byte arrays with a packed 7-bit count, lists as an int32 count and then the items.
// Reading never trusts a count: a list count that is negative or larger than the bytes
// left fails with InvalidDataError before any item is read, and nothing is reserved from
// it. A read past the end of the message throws (InvalidDataError, or std::out_of_range
// for fixed-size fields); the records do not catch it, so the message handler logs the
// bad payload and drops the rest of the packet.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/relay/RelayEnums.h"
#include "transport/MessageReader.h"
#include "transport/MessageWriter.h"

namespace scrivora {

// Base of every relay record.
class MsgRW {
public:
    virtual ~MsgRW() = default;
    virtual void WriteTo(MessageWriter& writer) const = 0;
    virtual void ReadFrom(MessageReader& reader) = 0;
};

// The handshake bytes of the hello (no tag of its own). The ticket is a credential: it is
// never part of a text form or a log line.
class HandshakeMsg final : public MsgRW {
public:
    std::string PlayfabSessionTicket;
    std::string PlayfabTitleUserId;
    std::string PlayerNickname;
    std::int32_t ClientVersionMajor = 0;
    std::int32_t ClientVersionMinor = 0;

    void WriteTo(MessageWriter& writer) const override;
    void ReadFrom(MessageReader& reader) override;
    // The payload alone, as the hello carries it (a None writer without its header byte).
    std::vector<std::uint8_t> ToHandshakeBytes() const;
};

// One player as the relay reports it.
class UserPresence final : public MsgRW {
public:
    std::string PlayfabTitleUserId;
    std::string PlayerNickname;
    std::int32_t PlayerJoinNumberInLobby = 0;
    std::int32_t PresenceEventId = 0;

    UserPresence() = default;
    UserPresence(std::string titleUserId, std::string nick, std::int32_t joinNumber, std::int32_t presenceEventId);
    explicit UserPresence(MessageReader& reader) { ReadFrom(reader); }

    void WriteTo(MessageWriter& writer) const override;
    void ReadFrom(MessageReader& reader) override;
    // "{nick} (UserId: {id}, JoinNrInLobby: {n}, PresenceEventId:{e})"
    std::string ToString() const;
    bool operator==(const UserPresence& other) const {
        return PlayfabTitleUserId == other.PlayfabTitleUserId && PlayerNickname == other.PlayerNickname &&
               PlayerJoinNumberInLobby == other.PlayerJoinNumberInLobby && PresenceEventId == other.PresenceEventId;
    }
};

// Answer to CreateGame; an error answer is the error code alone (4 bytes).
class GameCreatedMsg final : public MsgRW {
public:
    CreateOrJoinErrorCode Error{};
    std::int32_t GameId = 0;
    std::optional<UserPresence> MyPresence;

    void WriteTo(MessageWriter& writer) const override;
    void ReadFrom(MessageReader& reader) override;
};

// Answer to JoinGame; an error answer is the error code alone (4 bytes).
class JoinGameMsg final : public MsgRW {
public:
    CreateOrJoinErrorCode Error{};
    std::int32_t GameId = 0;
    std::optional<UserPresence> MyPresence;
    std::vector<UserPresence> OtherConnectedPresences;
    std::vector<UserPresence> MissingPresences;  // players whose connection is lost for now
    std::string HostId;

    void WriteTo(MessageWriter& writer) const override;
    void ReadFrom(MessageReader& reader) override;  // appends to the lists
};

// Tag 2: who joined, who left, who is connected and who is missing now, and the host.
class MatchPresenceMsg final : public MsgRW {
public:
    std::vector<UserPresence> Joins;
    std::vector<UserPresence> Leaves;
    std::vector<UserPresence> Current;
    std::vector<UserPresence> Missing;
    std::string HostId;

    void WriteTo(MessageWriter& writer) const override;
    void ReadFrom(MessageReader& reader) override;  // appends to the lists
    // "MatchPresenceMsg [HostId: h | Joins: 1 | Leaves: 0 | Connected: 2 | Missing: 0]"
    std::string ToString() const;
    // {"HostId":"h","Joins":["..."],"Connected":["...","..."]}: empty lists are left out.
    std::string GetSummary() const;
};

// Tag 3: a party-message payload for every other player of the match.
class GameDataMsg final : public MsgRW {
public:
    std::string SenderID;
    std::vector<std::uint8_t> Bytes;

    void WriteTo(MessageWriter& writer) const override;
    void ReadFrom(MessageReader& reader) override;
};

// Tag 4: a party-message payload for the listed players.
class SelectiveGameDataMsg final : public MsgRW {
public:
    std::string SenderID;
    std::vector<std::string> ToPlayerIds;
    std::vector<std::uint8_t> Bytes;

    void WriteTo(MessageWriter& writer) const override;
    void ReadFrom(MessageReader& reader) override;  // appends to ToPlayerIds
};

// Tag 6: the host removes a player, optionally naming a UI text key for the removed player.
class KickRequest final : public MsgRW {
public:
    std::string TargetPlayerId;
    std::optional<std::string> TranslateKeyName;

    // Neither none, empty nor blank.
    bool HasTranslateKey() const;
    void WriteTo(MessageWriter& writer) const override;  // the key only when HasTranslateKey
    void ReadFrom(MessageReader& reader) override;       // the key only when bytes remain
};

// Tag 7: the host tells the relay whether the lobby is open or a match is running.
class SetMatchStateMsg final : public MsgRW {
public:
    MatchState State = MatchState::Invalid;

    void WriteTo(MessageWriter& writer) const override;
    void ReadFrom(MessageReader& reader) override;  // an undefined byte reads as Invalid
};

// Tag 5 carries one SystemMessages byte and has no record of its own.
void WriteSystemMessage(MessageWriter& writer, SystemMessages message);
SystemMessages ReadSystemMessage(MessageReader& reader);

// Writes one tagged message holding the record (StartMessage, WriteTo, EndMessage).
void WriteTaggedRecord(MessageWriter& writer, PlayerMessageTags tag, const MsgRW& record);

// True when the text is empty or holds only white space.
bool IsBlank(const std::string& text);

}  // namespace scrivora
