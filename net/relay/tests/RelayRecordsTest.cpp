// Byte fixtures of every relay record, their text forms and their failures on bad input.
#include <gtest/gtest.h>

#include "net/relay/RelayRecords.h"

namespace scrivora {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Passing false leaves out the send option header, so the expected bytes in the tests start with
// the record's first field.
Bytes Payload(const MsgRW& record) {
    PooledWriter writer = GetPooledWriter(SendOption::None);
    record.WriteTo(*writer);
    return writer->ToByteArray(false);
}

// Reads into a fresh record, which matters because list reads append. The check for leftover bytes
// catches a field that ReadFrom forgets, even when the calling test never compares that field.
template <typename Record>
Record Read(const Bytes& bytes) {
    PooledReader reader(MessageReader::Get(bytes));
    Record record;
    record.ReadFrom(*reader);
    EXPECT_EQ(reader->BytesRemaining(), 0) << "record left bytes unread";
    return record;
}

// "u1"/"Bo", join number 1, event 5: the presence used in the fixtures below.
const Bytes kPresenceBytes = {0x02, 'u', '1', 0x02, 'B', 'o', 0x01, 0, 0, 0, 0x05, 0, 0, 0};
// Must match kPresenceBytes field by field, since the tests use the two as each other's expected
// value.
UserPresence Presence() { return UserPresence("u1", "Bo", 1, 5); }

// Joins byte groups in the order given, so a fixture can show fixed fields separately from the
// shared presence bytes.
Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The two leading zero bytes are the lengths of the empty ticket and user id, followed by length 3
// and the letters of Ann. The minor version 1022 is 0x03FE, so its low byte FE comes first.
TEST(RelayRecords, HandshakeBytes) {
    HandshakeMsg handshake;
    handshake.PlayerNickname = "Ann";
    handshake.ClientVersionMajor = 2;
    handshake.ClientVersionMinor = 1022;
    const Bytes expected = {0x00, 0x00, 0x03, 0x41, 0x6E, 0x6E, 0x02, 0x00, 0x00, 0x00, 0xFE, 0x03, 0x00, 0x00};
    EXPECT_EQ(handshake.ToHandshakeBytes(), expected);

    // The second record fills every field with a different value, so fields read in the wrong
    // order would show. The minor version of -1 checks that the sign survives.
    HandshakeMsg full;
    full.PlayfabSessionTicket = "T";
    full.PlayfabTitleUserId = "ID";
    full.PlayerNickname = "Ann";
    full.ClientVersionMajor = 3;
    full.ClientVersionMinor = -1;
    const auto back = Read<HandshakeMsg>(full.ToHandshakeBytes());
    EXPECT_EQ(back.PlayfabSessionTicket, "T");
    EXPECT_EQ(back.PlayfabTitleUserId, "ID");
    EXPECT_EQ(back.PlayerNickname, "Ann");
    EXPECT_EQ(back.ClientVersionMajor, 3);
    EXPECT_EQ(back.ClientVersionMinor, -1);
}

TEST(RelayRecords, UserPresenceBytesAndText) {
    // Compares against fixed bytes in both directions, because a round trip alone would still pass
    // if writer and reader changed the format together.
    EXPECT_EQ(Payload(Presence()), kPresenceBytes);
    EXPECT_EQ(Read<UserPresence>(kPresenceBytes), Presence());
    EXPECT_EQ(Presence().ToString(), "Bo (UserId: u1, JoinNrInLobby: 1, PresenceEventId:5)");
}

TEST(RelayRecords, CreateAnswers) {
    GameCreatedMsg error;
    error.Error = CreateOrJoinErrorCode::LobbyFull;
    error.GameId = 99;  // not written with an error
    // LobbyFull is -5, which is FB FF FF FF in little-endian form. The four bytes are the whole
    // answer, so the game id of 99 must not appear.
    EXPECT_EQ(Payload(error), (Bytes{0xFB, 0xFF, 0xFF, 0xFF}));
    const auto errorBack = Read<GameCreatedMsg>({0xFB, 0xFF, 0xFF, 0xFF});
    EXPECT_EQ(errorBack.Error, CreateOrJoinErrorCode::LobbyFull);
    // The id stays at its default because the reader stops after the error code.
    EXPECT_EQ(errorBack.GameId, 0);
    EXPECT_FALSE(errorBack.MyPresence.has_value());

    GameCreatedMsg created;
    // Success has to be set explicitly: None is -3, seen below as FD FF FF FF, while a new record
    // starts with 0 and would be written as an error.
    created.Error = CreateOrJoinErrorCode::None;
    created.GameId = 7;
    created.MyPresence = Presence();
    const Bytes expected = Concat({{0xFD, 0xFF, 0xFF, 0xFF, 0x07, 0, 0, 0}, kPresenceBytes});
    EXPECT_EQ(Payload(created), expected);
    const auto back = Read<GameCreatedMsg>(expected);
    EXPECT_EQ(back.GameId, 7);
    EXPECT_EQ(back.MyPresence, Presence());
}

TEST(RelayRecords, JoinAnswers) {
    JoinGameMsg alone;
    alone.Error = CreateOrJoinErrorCode::None;
    // Four different bytes make the byte order visible: the id must appear as 04 03 02 01.
    alone.GameId = 0x01020304;
    alone.MyPresence = Presence();
    // Two int32 zero counts, then the empty host id as the single byte 0.
    const Bytes aloneBytes =
        Concat({{0xFD, 0xFF, 0xFF, 0xFF, 0x04, 0x03, 0x02, 0x01}, kPresenceBytes, {0, 0, 0, 0, 0, 0, 0, 0, 0x00}});
    EXPECT_EQ(Payload(alone), aloneBytes);

    // The lists hold two players and one player, all different, so swapped or merged lists would
    // fail the comparisons below.
    JoinGameMsg full = alone;
    full.OtherConnectedPresences = {UserPresence("a", "A", 0, 1), UserPresence("b", "B", 2, 3)};
    full.MissingPresences = {UserPresence("c", "C", 3, 4)};
    full.HostId = "a";
    const auto back = Read<JoinGameMsg>(Payload(full));
    EXPECT_EQ(back.GameId, 0x01020304);
    EXPECT_EQ(back.MyPresence, Presence());
    EXPECT_EQ(back.OtherConnectedPresences, full.OtherConnectedPresences);
    EXPECT_EQ(back.MissingPresences, full.MissingPresences);
    EXPECT_EQ(back.HostId, "a");

    // Four bytes holding -2 are a complete answer. Read also confirms that nothing is expected
    // after them.
    EXPECT_EQ(Read<JoinGameMsg>({0xFE, 0xFF, 0xFF, 0xFF}).Error, CreateOrJoinErrorCode::GameNotFound);
}

TEST(RelayRecords, PresenceMessageBytesAndTexts) {
    // Leaves and Missing stay empty on purpose. In the bytes they still take four zeros each,
    // while GetSummary leaves them out and ToString shows them as 0.
    MatchPresenceMsg message;
    message.Joins = {Presence()};
    message.Current = {UserPresence("h", "Hal", 0, 2), Presence()};
    message.HostId = "h";
    const Bytes expected = Concat({{1, 0, 0, 0},
                                   kPresenceBytes,
                                   {0, 0, 0, 0},
                                   {2, 0, 0, 0},
                                   {0x01, 'h', 0x03, 'H', 'a', 'l', 0, 0, 0, 0, 2, 0, 0, 0},
                                   kPresenceBytes,
                                   {0, 0, 0, 0},
                                   {0x01, 'h'}});
    EXPECT_EQ(Payload(message), expected);
    const auto back = Read<MatchPresenceMsg>(expected);
    EXPECT_EQ(back.Joins, message.Joins);
    EXPECT_TRUE(back.Leaves.empty());
    EXPECT_EQ(back.Current, message.Current);
    EXPECT_EQ(back.HostId, "h");

    EXPECT_EQ(message.ToString(), "MatchPresenceMsg [HostId: h | Joins: 1 | Leaves: 0 | Connected: 2 | Missing: 0]");
    // The Current list appears under the name Connected, and the commas must be right although the
    // empty Leaves list between the two is skipped.
    EXPECT_EQ(message.GetSummary(),
              "{\"HostId\":\"h\",\"Joins\":[\"Bo (UserId: u1, JoinNrInLobby: 1, PresenceEventId:5)\"],"
              "\"Connected\":[\"Hal (UserId: h, JoinNrInLobby: 0, PresenceEventId:2)\","
              "\"Bo (UserId: u1, JoinNrInLobby: 1, PresenceEventId:5)\"]}");
}

TEST(RelayRecords, GameDataBytes) {
    GameDataMsg data;
    data.SenderID = "a";
    data.Bytes = {1, 2, 3};
    // The sender is a length byte and its letter, then comes the packed size 3 in a single byte,
    // then the data.
    EXPECT_EQ(Payload(data), (Bytes{0x01, 'a', 0x03, 1, 2, 3}));
    EXPECT_EQ(Read<GameDataMsg>({0x01, 'a', 0x03, 1, 2, 3}).Bytes, (Bytes{1, 2, 3}));

    SelectiveGameDataMsg selective;
    selective.SenderID = "a";
    selective.ToPlayerIds = {"b", "c"};
    selective.Bytes = {9};
    // The id count 2 takes four bytes, but the payload size 1 takes only one, so the two kinds of
    // count can't be mistaken for each other here.
    const Bytes expected = {0x01, 'a', 0x02, 0, 0, 0, 0x01, 'b', 0x01, 'c', 0x01, 0x09};
    EXPECT_EQ(Payload(selective), expected);
    const auto back = Read<SelectiveGameDataMsg>(expected);
    EXPECT_EQ(back.ToPlayerIds, (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(back.Bytes, (Bytes{9}));

    SelectiveGameDataMsg nobody;
    nobody.SenderID = "a";
    // With no ids and no data, four zero bytes of count and one zero byte of size must still
    // follow the sender.
    EXPECT_EQ(Payload(nobody), (Bytes{0x01, 'a', 0, 0, 0, 0, 0x00}));
}

TEST(RelayRecords, KickRequestKeyByBytesLeft) {
    KickRequest blank;
    blank.TargetPlayerId = "p";
    // Two spaces count as no key, so the written message ends after the target id, just as if the
    // key had never been set.
    blank.TranslateKeyName = "  ";
    EXPECT_FALSE(blank.HasTranslateKey());
    EXPECT_EQ(Payload(blank), (Bytes{0x01, 'p'}));
    const auto noKey = Read<KickRequest>({0x01, 'p'});
    EXPECT_EQ(noKey.TargetPlayerId, "p");
    EXPECT_FALSE(noKey.TranslateKeyName.has_value());
    EXPECT_FALSE(noKey.HasTranslateKey());

    KickRequest keyed;
    keyed.TargetPlayerId = "p";
    keyed.TranslateKeyName = "KickAfk";
    EXPECT_EQ(Payload(keyed), (Bytes{0x01, 'p', 0x07, 'K', 'i', 'c', 'k', 'A', 'f', 'k'}));
    // The key is found only because bytes remain after the target id; no flag in the message
    // announces it.
    EXPECT_EQ(Read<KickRequest>(Payload(keyed)).TranslateKeyName, "KickAfk");
    // An empty key on the wire (one zero byte) reads as present but is no key.
    EXPECT_FALSE(Read<KickRequest>({0x01, 'p', 0x00}).HasTranslateKey());
}

TEST(RelayRecords, MatchStateBytes) {
    // The values 3 and 255 stand for no defined state and must become Invalid. 3 lies between two
    // defined values, so a simple range check in the conversion would not pass.
    const std::pair<std::uint8_t, MatchState> cases[] = {{0, MatchState::Invalid},
                                                         {2, MatchState::InLobby},
                                                         {3, MatchState::Invalid},
                                                         {4, MatchState::InGame},
                                                         {255, MatchState::Invalid}};
    // The byte is converted to int for the failure text, since a uint8_t would be printed as a
    // character.
    for (const auto& [byte, state] : cases) EXPECT_EQ(Read<SetMatchStateMsg>({byte}).State, state) << int(byte);
    SetMatchStateMsg inGame;
    inGame.State = MatchState::InGame;
    EXPECT_EQ(Payload(inGame), (Bytes{4}));
}

TEST(RelayRecords, TaggedMessageInAReliablePacket) {
    PooledWriter writer = GetPooledWriter(SendOption::Reliable);
    GameDataMsg data;
    data.SenderID = "a";
    data.Bytes = {7};
    WriteTaggedRecord(*writer, PlayerMessageTags::GameDataBroadcast, data);
    // The system message has no record, so the test frames it by hand in the way WriteTaggedRecord
    // does for records.
    writer->StartMessage(static_cast<std::uint8_t>(PlayerMessageTags::SystemMsg));
    WriteSystemMessage(*writer, SystemMessages::Maintenance15m);
    writer->EndMessage();
    // The first three bytes are the packet header. Then come the length 4 as two bytes, tag 3 and
    // the four payload bytes, and after them length 1, tag 5 and the system message byte. The
    // length doesn't include the tag.
    EXPECT_EQ(writer->ToByteArray(true),
              (Bytes{0x01, 0, 0, 0x04, 0x00, 0x03, 0x01, 'a', 0x01, 0x07, 0x01, 0x00, 0x05, 0x02}));

    // Taken without the packet header, so the reader starts right at the first message's length.
    PooledReader packet(MessageReader::Get(writer->ToByteArray(false)));
    MessageReader first = packet->ParseNextMessageSharedBuffer();
    EXPECT_EQ(first.Tag, 3);
    // Only the first message's content is passed on, and Read checks that it is used up, so a
    // sub-reader reaching into the second message would fail here.
    EXPECT_EQ(Read<GameDataMsg>({first.Content().begin(), first.Content().end()}).Bytes, (Bytes{7}));
    MessageReader second = packet->ParseNextMessageSharedBuffer();
    EXPECT_EQ(ReadSystemMessage(second), SystemMessages::Maintenance15m);
}

TEST(RelayRecords, TruncatedAndOversizedInputFails) {
    // Each input stops inside a field or claims more than it holds.
    const Bytes created = Concat({{0xFD, 0xFF, 0xFF, 0xFF, 0x07, 0, 0, 0}, kPresenceBytes});
    // The full answer has 22 bytes, so the cuts run from 1 to 21. A cut at 4 is the telling one:
    // an error code alone would be complete there, but None requires the game id and presence to
    // follow.
    for (std::size_t cut = 1; cut < created.size(); ++cut) {
        PooledReader reader(MessageReader::Get(Bytes(created.begin(), created.begin() + cut)));
        GameCreatedMsg record;
        // Any exception type is accepted because the type depends on the field that is cut:
        // fixed-size fields may throw std::out_of_range, others InvalidDataError.
        EXPECT_ANY_THROW(record.ReadFrom(*reader)) << "cut at " << cut;
    }
    // The count is the first field of MatchPresenceMsg, so these reach the list check at once:
    // 2147483647 items with two bytes left, and -1 items.
    const Bytes hugeCount = {0xFF, 0xFF, 0xFF, 0x7F, 0x01, 'x'};
    const Bytes negativeCount = {0xFF, 0xFF, 0xFF, 0xFF};
    for (const Bytes& bytes : {hugeCount, negativeCount}) {
        PooledReader reader(MessageReader::Get(bytes));
        MatchPresenceMsg record;
        EXPECT_THROW(record.ReadFrom(*reader), InvalidDataError);
    }
    // An empty sender, then five ids claimed with a single byte left, which is refused before an
    // id is read.
    PooledReader selective(MessageReader::Get(Bytes{0x00, 0x05, 0, 0, 0, 0x00}));
    SelectiveGameDataMsg record;
    EXPECT_THROW(record.ReadFrom(*selective), InvalidDataError);
    // An empty sender, then a payload size of 9 with only one byte behind it.
    PooledReader data(MessageReader::Get(Bytes{0x00, 0x09, 1}));
    GameDataMsg gameData;
    EXPECT_THROW(gameData.ReadFrom(*data), InvalidDataError);
}

TEST(RelayEnums, DisconnectReasonTexts) {
    EXPECT_EQ(DCReasonName(DCReason::Kicked), "Kicked");
    EXPECT_EQ(DCReasonName(DCReason::NoHostAvailable), "NoHostAvailable");
    EXPECT_EQ(ParseDCReason("Kicked"), DCReason::Kicked);
    EXPECT_EQ(ParseDCReason("AccountAlreadyRegisteredInGame"), DCReason::AccountAlreadyRegisteredInGame);
    // Parsing also accepts a number in text form, and 4 is the value of Kicked.
    EXPECT_EQ(ParseDCReason("4"), DCReason::Kicked);
    // Names must match exactly: another case, an empty text, a leading space and the word Unused
    // all give no value.
    EXPECT_FALSE(ParseDCReason("kicked").has_value());
    EXPECT_FALSE(ParseDCReason("").has_value());
    EXPECT_FALSE(ParseDCReason(" Kicked").has_value());
    EXPECT_FALSE(ParseDCReason("Unused").has_value());
}

}  // namespace
}  // namespace scrivora
