// Byte fixtures of the party-message payloads: [header][Protocol Buffers body].
#include <gtest/gtest.h>

#include "net/party/DrawingMessages.h"
#include "net/party/GameSpecRecord.h"
#include "net/party/LobbyCanvasMessages.h"
#include "net/party/SyncedTimerState.h"
#include "net/party/tests/PartyTestSupport.h"

namespace scrivora::party_test {
namespace {

namespace gm = CommonGameModeMessages;

// Pins the byte form of the party payloads, so that a change to a field number, a default or a
// write order shows up as a differing hex string. Most tests build a message, compare PayloadOf
// with hand-written bytes, then feed those bytes to DecodePayload and check the fields that come
// back. DecodePayload skips the first byte without looking at it, so header values are checked on
// the encoding side. The fixture fills the process-wide message registry and fixes the timer
// clock; the plain TESTs at the end run without it.
class PartyWireFixture : public ::testing::Test {
protected:
    void SetUp() override {
        DeclareAllForTests();
        // Timers stamp their creation from this source, so with it fixed a new SyncedTimerState
        // gets CreatedAtEpoch 5000. Under the running clock the value would differ from run to
        // run.
        SyncedTimerState::SetUtcNowSource([] { return double(SyncedTimerState::CustomEpochUnixSeconds) + 5000.0; });
    }
    // The source is static state, so the fixed clock would otherwise leak into later tests of the
    // same program. An empty source brings the system clock back.
    void TearDown() override { SyncedTimerState::SetUtcNowSource({}); }
};

// Header values are decimal in the classes but hex here: "70" is header 112 and "73" is header
// 115. Decoding then gets an empty body, which must count as success.
TEST_F(PartyWireFixture, FieldlessMessageIsTheHeaderByteAlone) {
    EXPECT_EQ(Hex(PayloadOf(CommonMessages::RequestLobbyDrawingLineCount())), "70");
    EXPECT_EQ(Hex(PayloadOf(CommonMessages::RequestLobbyDrawingState())), "73");
    auto [decoded, result] = DecodePayload<CommonMessages::RequestLobbyDrawingState>(B({0x73}));
    EXPECT_TRUE(result.Ok()) << result.Error();
}

TEST_F(PartyWireFixture, GameSpecFixture) {
    GameSpec spec;
    spec.Mode = GameMode::Sync;
    spec.RoundCount = 3;
    // A negative number is sign-extended to 64 bits and then split into groups of seven bits,
    // which takes ten bytes: FE, eight times FF, and 01.
    spec.ChainLength = -2;
    spec.RoomCode = "AB12";
    // The empty second argument leaves no trace in the bytes: inside the player record, field 1 is
    // followed directly by field 3.
    auto player = std::make_shared<GameSpecPlayer>("p1", "", true);
    player->PlatformInfo = std::make_shared<UserPlatformInfo>(UserPlatformInfo{StorePlatform::Steam, "s"});
    spec.PlayersAtStartOfGame.push_back(player);
    spec.BrushOptions.ColorMode = GameColorMode::RGB;
    spec.BrushOptions.STime = 60;
    spec.Lang = Language::German;
    spec.BannedPlayerIds.insert("x");
    spec.PlayerLimit = 8;
    // The constructor's value is 1, so this zero has to travel. If it were left out, the receiver
    // would keep 1.
    spec.MinTrustScore = 0;

    // A tag is the field number times 8 plus the wire type, so 0x4A is field 9 with a length. The
    // player's length 0x0D covers 13 bytes: 4 for the id, 2 for the ready flag and 7 for the
    // nested platform record. From field 16 on a tag needs two bytes: 16 * 8 = 128 is written as
    // 80 01. Adding a field inside a nested record also changes the lengths around it.
    const Bytes expected = B({0x65,                                                              // header 101
                              0x10, 0x01,                                                        // Mode Sync
                              0x18, 0x03,                                                        // RoundCount
                              0x20, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01,  // ChainLength -2
                              0x3A, 0x04, 'A',  'B',  '1',  '2',                                 // RoomCode
                              0x4A, 0x0D, 0x0A, 0x02, 'p',  '1',  0x18, 0x01,                    // player p1, ready
                              0x22, 0x05, 0x08, 0x01, 0x12, 0x01, 's',                           //   Steam "s"
                              0x52, 0x04, 0x08, 0x03, 0x18, 0x3C,  // BrushOptions RGB, 60 s
                              0x68, 0x01,                          // Lang German
                              0x72, 0x01, 'x',                     // banned "x"
                              0x80, 0x01, 0x08,                    // PlayerLimit 8
                              0x88, 0x01, 0x00});                  // MinTrustScore 0, written
    EXPECT_EQ(Hex(PayloadOf(spec)), Hex(expected));

    auto [back, result] = DecodePayload<GameSpec>(expected);
    ASSERT_TRUE(result.Ok()) << result.Error();
    EXPECT_EQ(back->ChainLength, -2);
    EXPECT_EQ(back->MinTrustScore, 0);  // a zero survives
    EXPECT_EQ(back->PlayerLimit, 8);
    ASSERT_EQ(back->PlayersAtStartOfGame.size(), 1u);
    EXPECT_EQ(back->PlayersAtStartOfGame[0]->PlatformInfo->PlatformId, "s");
    EXPECT_EQ(back->BrushOptions, spec.BrushOptions);
    EXPECT_TRUE(back->BannedPlayerIds.contains("x"));
    // Encoding the decoded copy again also covers the fields that have no check of their own
    // above, such as Lang and RoomCode.
    EXPECT_EQ(Hex(PayloadOf(*back)), Hex(expected));
}

// 52 00 is field 10 with length 0: the options record is written even when nothing in it differs
// from its defaults. 80 01 10 is field 16 with the value 16, and 88 01 01 is field 17 with the
// value 1.
TEST_F(PartyWireFixture, DefaultGameSpecWritesBrushOptionsAndTheNonZeroDefaults) {
    EXPECT_EQ(Hex(PayloadOf(GameSpec())), "65 52 00 80 01 10 88 01 01");
}

// The body holds field 1 alone. A field missing on the wire leaves the member as the constructor
// set it, so changing the defaults 16 and 1 changes what such a body means.
TEST_F(PartyWireFixture, GameSpecBodyWithoutLimitsKeepsConstructorValues) {
    auto [spec, result] = DecodePayload<GameSpec>(B({0x65, 0x08, 0x01}));
    ASSERT_TRUE(result.Ok()) << result.Error();
    EXPECT_TRUE(spec->IsLobbyLocked);
    EXPECT_EQ(spec->PlayerLimit, 16);
    EXPECT_EQ(spec->MinTrustScore, 1);
}

// Plain Protocol Buffers merging would append to a repeated field and leave two players here. The
// reader drops the entries that were there before the first decoded one. The bytes carry no
// header, because DecodeBody is called directly.
TEST_F(PartyWireFixture, PlayerListReplacesTheConstructorsList) {
    GameSpec target;
    target.PlayersAtStartOfGame.push_back(std::make_shared<GameSpecPlayer>("old", "", false));
    const Bytes body = B({0x4A, 0x04, 0x0A, 0x02, 'p', '2'});
    ASSERT_TRUE(target.DecodeBody(body).Ok());
    ASSERT_EQ(target.PlayersAtStartOfGame.size(), 1u);
    EXPECT_EQ(target.PlayersAtStartOfGame[0]->PlayfabUserId, "p2");
}

TEST_F(PartyWireFixture, SyncedTimerStateFixture) {
    SyncedTimerState timer;
    timer.ElapsedGametimeInMs = 5000;
    timer.RuntimeInSeconds = 30;
    timer.CreatedAtEpoch = 1000;
    // Varints put the low seven bits first. 5000 = 39 * 128 + 8 gives 88 27, and 1000 = 7 * 128 +
    // 104 gives E8 07.
    EXPECT_EQ(Hex(PayloadOf(timer)), "6B 08 88 27 10 1E 18 E8 07");

    timer.ElapsedGametimeInMs = -1;  // ten bytes, no zig-zag
    timer.RuntimeInSeconds = 0;
    timer.CreatedAtEpoch = 0;  // always written
    // The zero runtime disappears (no 10 tag), while the zero creation time stays as 18 00. With
    // zig-zag coding, -1 would have been the single byte 01.
    EXPECT_EQ(Hex(PayloadOf(timer)), "6B 08 FF FF FF FF FF FF FF FF FF 01 18 00");
}

// This is why the writer keeps a zero creation time: a missing field leaves the constructor's
// stamp, here 5000 from the fixed clock, so an omitted 0 would arrive as the receiver's own
// current time.
TEST_F(PartyWireFixture, TimerCreatedAtZeroArrivesAsZeroAndAMissingCreationAsNow) {
    auto [zero, r1] = DecodePayload<SyncedTimerState>(B({0x6B, 0x18, 0x00}));
    ASSERT_TRUE(r1.Ok());
    EXPECT_EQ(zero->CreatedAtEpoch, 0);
    auto [absent, r2] = DecodePayload<SyncedTimerState>(B({0x6B, 0x10, 0x1E}));
    ASSERT_TRUE(r2.Ok());
    EXPECT_EQ(absent->CreatedAtEpoch, 5000);
    EXPECT_EQ(absent->RuntimeInSeconds, 30);
}

// The tag A2 06 is 6 * 128 + 34 = 802, which is field 100 with a length. The subtype's own fields
// sit in that nested record, so their numbers can repeat those of the base: field 1 is Round
// inside it and the registered ids outside it.
TEST_F(PartyWireFixture, ModeStateSubtypeGoesFirstThenTheBaseFields) {
    FixtureModeState state;
    state.Round = 2;
    state.PlayerIdsRegisteredAfterStart.insert("a");
    state.Timer = std::make_shared<SyncedTimerState>(30, 0);
    // Overwrites the 5000 that the constructor took from the fixed clock, so the expected bytes
    // hold E8 07. The elapsed time of 0 is not written, which leaves the timer record at 5 bytes.
    state.Timer->CreatedAtEpoch = 1000;
    state.IncreaseScoreBy(4, 20);
    state.HostIsStreaming = true;
    const Bytes expected = B({0xF1,                                      // header 241 (test class)
                              0xA2, 0x06, 0x02, 0x08, 0x02,              // field 100 {Round 2}
                              0x0A, 0x01, 'a',                           // registered "a"
                              0x12, 0x05, 0x10, 0x1E, 0x18, 0xE8, 0x07,  // Timer {30 s, created 1000}
                              0x1A, 0x04, 0x08, 0x04, 0x10, 0x14,        // scores {4: 20}
                              0x38, 0x01});                              // HostIsStreaming
    EXPECT_EQ(Hex(PayloadOf(state)), Hex(expected));

    auto [back, result] = DecodePayload<FixtureModeState>(expected);
    ASSERT_TRUE(result.Ok()) << result.Error();
    EXPECT_EQ(back->Round, 2);
    EXPECT_EQ(back->ScoreFromIndex(4), 20);
    ASSERT_NE(back->Timer, nullptr);
    EXPECT_EQ(back->Timer->CreatedAtEpoch, 1000);
    EXPECT_TRUE(back->HostIsStreaming);
}

TEST_F(PartyWireFixture, ModeStateReaderAcceptsAnyOrderAndRefusesAnotherSubtype) {
    // Base field first, subtype field last.
    auto [late, r1] = DecodePayload<FixtureModeState>(B({0xF1, 0x38, 0x01, 0xA2, 0x06, 0x02, 0x08, 0x05}));
    ASSERT_TRUE(r1.Ok()) << r1.Error();
    EXPECT_EQ(late->Round, 5);
    EXPECT_TRUE(late->HostIsStreaming);
    // An empty state still carries its (empty) subtype field.
    EXPECT_EQ(Hex(PayloadOf(FixtureModeState())), "F1 A2 06 00");
    // Field 101 (the Sync subtype) in the body of a state at field 100.
    auto [wrong, r2] = DecodePayload<FixtureModeState>(B({0xF1, 0xAA, 0x06, 0x00}));
    // AA 06 is 810 = 101 * 8 + 2, so the body names field 101. It is refused even though the
    // record is empty; skipping it like an unknown field would turn another mode's state into a
    // default one.
    EXPECT_FALSE(r2.Ok());
    EXPECT_EQ(r2.Error(), "subtype field 101 does not match the record");
}

// The line is a nested record with length 0x17 = 23: 2 bytes for Ident, 11 for Layer, and 5 for
// each of the two floats. Layer, AspectRatio and ScaleFactorWidth were not set here; they are the
// values a new line starts with, and they are written because they are not zero.
TEST_F(PartyWireFixture, AddSingleLineCarriesTheStrokeRecordFirst) {
    gm::AddSingleLine message;
    message.Line.Ident = 5;
    message.DrawId = 7;
    message.Version = 2;
    // Floats are four bytes, low byte first, under wire type 5: 39 8E E3 3F is 0x3FE38E39, about
    // 1.7778. The tag 0x55 is 10 * 8 + 5.
    const Bytes expected = B({0x16, 0x0A, 0x17,                                                  // header 22, Line
                              0x28, 0x05,                                                        //   Ident 5
                              0x40, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01,  //   Layer -1
                              0x55, 0x39, 0x8E, 0xE3, 0x3F,                                      //   AspectRatio 16/9
                              0x5D, 0x00, 0x00, 0x80, 0x3F,                                      //   ScaleFactorWidth 1
                              0x10, 0x07,                                                        // DrawId 7
                              0x18, 0x02});                                                      // Version 2
    EXPECT_EQ(Hex(PayloadOf(message)), Hex(expected));
    auto [back, result] = DecodePayload<gm::AddSingleLine>(expected);
    ASSERT_TRUE(result.Ok()) << result.Error();
    EXPECT_EQ(back->Line, message.Line);
    EXPECT_EQ(back->Version, 2u);
}

// The line is field 3 here but field 1 in AddSingleLine. Five bytes show the order: header 21,
// LineId 3, then tag 1A with length 0x17, the same 23 bytes as above because Ident still fits in
// one byte.
TEST_F(PartyWireFixture, PositionUpdateCarriesTheStrokeRecordLast) {
    gm::CallUpdatePositionPrecise message;
    message.LineId = 3;
    message.Line.Ident = 3;
    const Bytes payload = PayloadOf(message);
    // Must stop the test when it fails, because the next line takes an iterator five bytes into
    // the payload.
    ASSERT_GE(payload.size(), 5u);
    EXPECT_EQ(Hex(Bytes(payload.begin(), payload.begin() + 5)), "15 08 03 1A 17");
}

TEST_F(PartyWireFixture, DrawingRecordMessagesRoundTrip) {
    gm::RecordDrawingV vector;
    LineInformation line;
    line.Ident = 9;
    line.Points = {SerializableV2(0.5f, 0.25f)};
    vector.Drawing = std::make_shared<VectorDrawingContainer>(std::vector<LineInformation>{line});
    vector.Drawing->DrawingId = -3;
    const Bytes payload = PayloadOf(vector);
    EXPECT_EQ(payload[0], 51);
    auto [back, result] = DecodePayload<gm::RecordDrawingV>(payload);
    ASSERT_TRUE(result.Ok()) << result.Error();
    ASSERT_NE(back->Drawing, nullptr);
    EXPECT_EQ(back->Drawing->DrawingId, -3);
    ASSERT_EQ(back->Drawing->NumLines(), 1u);
    EXPECT_EQ(back->Drawing->GetLines()[0], line);

    // No drawing: nothing written; a raster record where a vector one is declared: refused.
    EXPECT_EQ(Hex(PayloadOf(gm::RecordDrawingV())), "33");
    gm::RecordDrawingR raster;
    raster.Drawing = std::make_shared<RasterizedDrawingContainer>();
    Bytes wrongKind = PayloadOf(raster);
    // Makes the payload claim to be the vector message. The refusal still has to come from the
    // body, because DecodePayload ignores this byte.
    wrongKind[0] = 51;
    auto [refused, r2] = DecodePayload<gm::RecordDrawingV>(wrongKind);
    EXPECT_FALSE(r2.Ok());
}

TEST_F(PartyWireFixture, ZeroFieldsAreAbsentAndCollectionsAreUnpacked) {
    gm::CallDeleteRow zero;
    EXPECT_EQ(Hex(PayloadOf(zero)), "49");
    gm::CallDeleteBulk bulk;
    bulk.DrawingId = 1;
    bulk.LineInfoIdsToKeep = {3, 0, -1};
    // Every element has its own tag 10, and the 0 in the middle is written as 10 00. Leaving out
    // zeros inside a list would shorten it and shift the elements after it.
    EXPECT_EQ(Hex(PayloadOf(bulk)), "5D 08 01 10 03 10 00 10 FF FF FF FF FF FF FF FF FF 01");
    gm::DrawingLookupState state;
    state.IdToHash.insert_or_assign(7, 0);
    // A map entry is a nested record with the key in field 1 and the value in field 2. A zero
    // value is written inside the entry, unlike a plain zero field.
    EXPECT_EQ(Hex(PayloadOf(state)), "5C 0A 04 08 07 10 00");
    LobbyMessages::CallLobbyDrawingLineCountResync counts;
    counts.LineCountEachLayer = {2, 0};
    counts.TotalLines = 2;
    EXPECT_EQ(Hex(PayloadOf(counts)), "57 08 02 08 00 10 02");
    // Packed input is accepted too.
    auto [packed, result] =
        DecodePayload<LobbyMessages::CallLobbyDrawingLineCountResync>(B({0x57, 0x0A, 0x02, 0x02, 0x00}));
    // The packed form is one field 1 with wire type 2 (tag 0A) and both numbers in its two bytes.
    // The reader must tell the forms apart by wire type, since the field number is the same.
    ASSERT_TRUE(result.Ok());
    EXPECT_EQ(packed->LineCountEachLayer, (std::vector<std::int32_t>{2, 0}));
}

}  // namespace
}  // namespace scrivora::party_test

namespace scrivora::party_test {
namespace {

TEST(PartyMessageJson, StrokeOwnerWithInvalidUtf8StillPrints) {
    CommonGameModeMessages::AddSingleLine message;
    // F8 can never start a UTF-8 character and 80 is a continuation byte on its own, so no part of
    // the owner is valid text.
    message.Line.Owner = std::string("\xF8\x80", 2);  // as a peer may send it
    const platform::Json json = message.ToJson();
    ASSERT_TRUE(json.contains("Line"));
    EXPECT_TRUE(json["Line"]["Owner"].is_string());
    CommonGameModeMessages::RecordDrawingV record;
    record.Drawing = std::make_shared<VectorDrawingContainer>(std::vector<LineInformation>{message.Line});
    // Checks the same stroke one level deeper, inside a drawing container, where it must not be
    // dropped from the list.
    EXPECT_EQ(record.ToJson()["Drawing"]["Lines"].size(), 1u);
}

}  // namespace
}  // namespace scrivora::party_test

namespace scrivora::party_test {
namespace {

// This record travels inside other data and has no header, so it goes through Encode and
// DecodeInto directly, and the bytes begin with the tag of field 1.
TEST(PartyRecordFixture, StreamModifierVoteState) {
    ModeState::StreamModifierVoteState vote;
    vote.State = PollState::Ongoing;
    // Weight (2) goes in before Normal (0), and the bytes keep that order: 08 02 10 03, then 08 00
    // 10 00. A container sorted by key would swap the two entries. The second one also shows that
    // a zero key and a zero count are both written.
    vote.NumberOfVotes.insert_or_assign(GameSpecialMode::Weight, 3);
    vote.NumberOfVotes.insert_or_assign(GameSpecialMode::Normal, 0);
    vote.Winner = GameSpecialMode::Weight;
    const Bytes expected =
        B({0x08, 0x01, 0x12, 0x04, 0x08, 0x02, 0x10, 0x03, 0x12, 0x04, 0x08, 0x00, 0x10, 0x00, 0x18, 0x02});
    EXPECT_EQ(Hex(platform::proto::Encode(vote)), Hex(expected));
    ModeState::StreamModifierVoteState back;
    ASSERT_TRUE(platform::proto::DecodeInto(expected, back).Ok());
    EXPECT_EQ(back.NumberOfVotes, vote.NumberOfVotes);
}

}  // namespace
}  // namespace scrivora::party_test
