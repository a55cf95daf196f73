// Reads and writes the relay protocol's records; list counts above the bytes left are refused up
// front.
#include "net/relay/RelayRecords.h"

#include <algorithm>

namespace scrivora {
namespace {

// A list count from the wire. Every item takes at least one byte, so a count above the
// bytes left can never be met; refusing it up front bounds the reading loop.
std::int32_t ReadListCount(MessageReader& reader) {
    // A negative BytesRemaining is treated as zero, so an exhausted reader accepts only an empty
    // list. With one byte left, a count of 5 throws here, before the caller's loop builds any
    // item.
    const std::int32_t count = reader.ReadInt32();
    if (count < 0 || count > std::max(reader.BytesRemaining(), 0))
        throw InvalidDataError("List count " + std::to_string(count) + " does not fit the " +
                               std::to_string(reader.BytesRemaining()) + " bytes left");
    return count;
}

// An empty list still writes its count as four zero bytes. Lists carry no name or marker on the
// wire, so leaving one out would make the reader take the next field for the count.
void WritePresences(MessageWriter& writer, const std::vector<UserPresence>& list) {
    writer.Write(static_cast<std::int32_t>(list.size()));
    for (const auto& presence : list) presence.WriteTo(writer);
}

// Each item is built straight from the reader, which moves it on by exactly one presence. The list
// isn't cleared first, and if an item throws, those read before it stay in the list.
void ReadPresences(MessageReader& reader, std::vector<UserPresence>& list) {
    const std::int32_t count = ReadListCount(reader);
    for (std::int32_t i = 0; i < count; ++i) list.emplace_back(reader);
}

// The caller passes the same first flag to each call in a row. It stays true until a non-empty
// list is written, so the separating comma appears only between lists that are really there.
void AppendQuotedList(std::string& text, const char* key, const std::vector<UserPresence>& list, bool& first) {
    if (list.empty()) return;
    if (!first) text += ",";
    first = false;
    text += "\"";
    text += key;
    text += "\":[";
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0) text += ",";
        text.append("\"").append(list[i].ToString()).append("\"");
    }
    text += "]";
}

}  // namespace

// An empty text counts as blank because all_of is true for an empty range. Just these six ASCII
// characters count as white space, whatever the locale, so a Unicode space makes the text
// non-blank.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    });
}

// The virtual WriteTo adds only the payload between start and end, so the message frame closes
// around exactly the fields of that record.
void WriteTaggedRecord(MessageWriter& writer, PlayerMessageTags tag, const MsgRW& record) {
    writer.StartMessage(static_cast<std::uint8_t>(tag));
    record.WriteTo(writer);
    writer.EndMessage();
}

// ---- HandshakeMsg ---------------------------------------------------------------------

void HandshakeMsg::WriteTo(MessageWriter& writer) const {
    // The fields carry no tags or names, so this order is the format itself. ReadFrom must take
    // the same fields in the same order, and a change to one needs the same change in the other.
    writer.Write(PlayfabSessionTicket);
    writer.Write(PlayfabTitleUserId);
    writer.Write(PlayerNickname);
    writer.Write(ClientVersionMajor);
    writer.Write(ClientVersionMinor);
}

void HandshakeMsg::ReadFrom(MessageReader& reader) {
    PlayfabSessionTicket = reader.ReadString();
    PlayfabTitleUserId = reader.ReadString();
    PlayerNickname = reader.ReadString();
    ClientVersionMajor = reader.ReadInt32();
    ClientVersionMinor = reader.ReadInt32();
}

// WriteTo is called without StartMessage, so the result begins with the ticket's length and has no
// message frame.
std::vector<std::uint8_t> HandshakeMsg::ToHandshakeBytes() const {
    PooledWriter writer = GetPooledWriter(SendOption::None);
    WriteTo(*writer);
    return writer->ToByteArray(false);
}

// ---- UserPresence ---------------------------------------------------------------------

UserPresence::UserPresence(std::string titleUserId, std::string nick, std::int32_t joinNumber,
                           std::int32_t presenceEventId)
    : PlayfabTitleUserId(std::move(titleUserId)),
      PlayerNickname(std::move(nick)),
      PlayerJoinNumberInLobby(joinNumber),
      PresenceEventId(presenceEventId) {}

// A presence has no total length of its own, and inside a list the next one begins right after
// PresenceEventId. An extra field written here but not read would shift everything behind it. The
// smallest presence takes 10 bytes: two empty strings of one byte each and two int32 values.
void UserPresence::WriteTo(MessageWriter& writer) const {
    writer.Write(PlayfabTitleUserId);
    writer.Write(PlayerNickname);
    writer.Write(PlayerJoinNumberInLobby);
    writer.Write(PresenceEventId);
}

void UserPresence::ReadFrom(MessageReader& reader) {
    PlayfabTitleUserId = reader.ReadString();
    PlayerNickname = reader.ReadString();
    PlayerJoinNumberInLobby = reader.ReadInt32();
    PresenceEventId = reader.ReadInt32();
}

// MatchPresenceMsg::GetSummary puts this text into its lists, so a change of spacing or labels
// here changes that output too.
std::string UserPresence::ToString() const {
    return PlayerNickname + " (UserId: " + PlayfabTitleUserId +
           ", JoinNrInLobby: " + std::to_string(PlayerJoinNumberInLobby) +
           ", PresenceEventId:" + std::to_string(PresenceEventId) + ")";
}

// ---- GameCreatedMsg and JoinGameMsg ---------------------------------------------------

void GameCreatedMsg::WriteTo(MessageWriter& writer) const {
    // None is -3 on the wire, not 0, so a newly made record, whose Error is 0, stops after these
    // four bytes. The sender has to set Error to None for the rest to be written.
    writer.Write(static_cast<std::int32_t>(Error));
    if (Error != CreateOrJoinErrorCode::None) return;
    // A missing MyPresence goes out as an empty presence, because the reader expects one after the
    // game id of each successful answer.
    writer.Write(GameId);
    (MyPresence ? *MyPresence : UserPresence{}).WriteTo(writer);
}

void GameCreatedMsg::ReadFrom(MessageReader& reader) {
    Error = static_cast<CreateOrJoinErrorCode>(reader.ReadInt32());
    // An error answer ends here, and GameId and MyPresence keep whatever they held before the
    // call.
    if (Error != CreateOrJoinErrorCode::None) return;
    GameId = reader.ReadInt32();
    // After a successful read MyPresence is set even when the sender had none; its fields are then
    // empty strings and zeros.
    MyPresence.emplace(reader);
}

void JoinGameMsg::WriteTo(MessageWriter& writer) const {
    writer.Write(static_cast<std::int32_t>(Error));
    if (Error != CreateOrJoinErrorCode::None) return;
    writer.Write(GameId);
    (MyPresence ? *MyPresence : UserPresence{}).WriteTo(writer);
    // The connected list comes before the missing one. Both have the same form, so swapping them
    // on one side would still parse but would mix up the two groups.
    WritePresences(writer, OtherConnectedPresences);
    WritePresences(writer, MissingPresences);
    writer.Write(HostId);
}

void JoinGameMsg::ReadFrom(MessageReader& reader) {
    Error = static_cast<CreateOrJoinErrorCode>(reader.ReadInt32());
    if (Error != CreateOrJoinErrorCode::None) return;
    GameId = reader.ReadInt32();
    MyPresence.emplace(reader);
    // Both reads append, so a record that is read twice holds the presences of both messages. Use
    // a fresh record for each message.
    ReadPresences(reader, OtherConnectedPresences);
    ReadPresences(reader, MissingPresences);
    HostId = reader.ReadString();
}

// ---- MatchPresenceMsg -----------------------------------------------------------------

void MatchPresenceMsg::WriteTo(MessageWriter& writer) const {
    // All four lists are written, empty or not, because only their position tells them apart. With
    // no presences at all they take 16 bytes, followed by the host id.
    WritePresences(writer, Joins);
    WritePresences(writer, Leaves);
    WritePresences(writer, Current);
    WritePresences(writer, Missing);
    writer.Write(HostId);
}

void MatchPresenceMsg::ReadFrom(MessageReader& reader) {
    ReadPresences(reader, Joins);
    ReadPresences(reader, Leaves);
    ReadPresences(reader, Current);
    ReadPresences(reader, Missing);
    HostId = reader.ReadString();
}

// Gives only the sizes, which keeps it to one short line however many players there are;
// GetSummary has the players themselves.
std::string MatchPresenceMsg::ToString() const {
    return "MatchPresenceMsg [HostId: " + HostId + " | Joins: " + std::to_string(Joins.size()) +
           " | Leaves: " + std::to_string(Leaves.size()) + " | Connected: " + std::to_string(Current.size()) +
           " | Missing: " + std::to_string(Missing.size()) + "]";
}

std::string MatchPresenceMsg::GetSummary() const {
    std::string text = "{\"HostId\":\"" + HostId + "\",";
    // The host part above already ends with a comma, so the first list written must not add its
    // own.
    bool first = true;
    AppendQuotedList(text, "Joins", Joins, first);
    AppendQuotedList(text, "Leaves", Leaves, first);
    AppendQuotedList(text, "Connected", Current, first);
    AppendQuotedList(text, "Missing", Missing, first);
    text += "}";
    return text;
}

// ---- game data ------------------------------------------------------------------------

void GameDataMsg::WriteTo(MessageWriter& writer) const {
    writer.Write(SenderID);
    writer.WriteBytesAndSize(Bytes);
}

void GameDataMsg::ReadFrom(MessageReader& reader) {
    SenderID = reader.ReadString();
    // The size in front of the bytes is checked against the message: a size of 9 with one byte
    // behind it throws InvalidDataError.
    Bytes = reader.ReadBytesAndSize();
}

void SelectiveGameDataMsg::WriteTo(MessageWriter& writer) const {
    writer.Write(SenderID);
    // The number of ids is a four-byte int32, while the size of Bytes below is packed and takes
    // one byte for small payloads.
    writer.Write(static_cast<std::int32_t>(ToPlayerIds.size()));
    for (const auto& id : ToPlayerIds) writer.Write(id);
    writer.WriteBytesAndSize(Bytes);
}

void SelectiveGameDataMsg::ReadFrom(MessageReader& reader) {
    SenderID = reader.ReadString();
    const std::int32_t count = ReadListCount(reader);
    for (std::int32_t i = 0; i < count; ++i) ToPlayerIds.push_back(reader.ReadString());
    Bytes = reader.ReadBytesAndSize();
}

// ---- KickRequest and SetMatchStateMsg -------------------------------------------------

bool KickRequest::HasTranslateKey() const { return TranslateKeyName && !IsBlank(*TranslateKeyName); }

void KickRequest::WriteTo(MessageWriter& writer) const {
    writer.Write(TargetPlayerId);
    // The key is left out altogether when blank, with no empty string in its place. The reader
    // tells the two forms apart by the bytes left, so this has to stay the last field.
    if (HasTranslateKey()) writer.Write(*TranslateKeyName);
}

// The reader must be limited to this one message. Given a whole packet, it would take the start of
// the next message for the key.
void KickRequest::ReadFrom(MessageReader& reader) {
    TargetPlayerId = reader.ReadString();
    // The second field exists only when the message has bytes left for it.
    if (reader.BytesRemaining() >= 1) TranslateKeyName = reader.ReadString();
    else
        TranslateKeyName.reset();
}

void SetMatchStateMsg::WriteTo(MessageWriter& writer) const { writer.Write(static_cast<std::uint8_t>(State)); }

void SetMatchStateMsg::ReadFrom(MessageReader& reader) { State = MatchStateFromByte(reader.ReadByte()); }

// ---- SystemMsg ------------------------------------------------------------------------

void WriteSystemMessage(MessageWriter& writer, SystemMessages message) {
    // Writes the bare byte; the caller opens and closes the tagged message around it.
    writer.Write(static_cast<std::uint8_t>(message));
}

SystemMessages ReadSystemMessage(MessageReader& reader) { return static_cast<SystemMessages>(reader.ReadByte()); }

}  // namespace scrivora
