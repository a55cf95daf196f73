// Byte fixtures of the battle-royale records: subtype messages ahead of the base fields
// (2001 -> 8A 7D, 2002 -> 92 7D, 600 -> C2 25), negatives sign-extended to ten bytes, the
// date-time's zig-zag value, and the strict number answers.
#include <gtest/gtest.h>

#include "modes/ai/royale/BattleRoyaleRecords.h"
#include "platform/codec/ProtoCodec.h"

namespace scrivora {
namespace {

using platform::Bytes;

// Pins the wire form of the royale records in both directions and checks the small helpers that
// read them. A record is built by hand, encoded and compared with a literal byte list; the same
// bytes then go through RoundTrip, or through DecodeNew where the concrete event type has to be
// found from the data. Plain records are compared whole with operator==, while events come back
// behind a base pointer and are cast down first. The last two tests leave the codec mostly aside
// and walk tables of date-time and number-text cases.
template <class T>
T RoundTrip(const Bytes& bytes) {
    T out{};
    // EXPECT rather than ASSERT, because gtest's fatal assertions need a function returning void.
    // After a failed decode the caller still compares whatever was filled in.
    EXPECT_TRUE(platform::proto::DecodeInto(bytes, out));
    return out;
}

TEST(BattleRoyalRecords, JoinAnswerAndLobbyInfoFixtures) {
    MatchJoinResponse join{"k", "m", 1, 8};
    // Tags are the field number shifted left by three plus the wire type: 0x0A is field 1 as a
    // length-prefixed string, 0x18 is field 3 as a varint.
    const Bytes joinBytes{0x0A, 0x01, 'k', 0x12, 0x01, 'm', 0x18, 0x01, 0x20, 0x08};
    EXPECT_EQ(platform::proto::Encode(join), joinBytes);
    EXPECT_EQ(RoundTrip<MatchJoinResponse>(joinBytes), join);

    BRLobbyInfo info;
    info.RemainingSec = -3;
    info.JoinedPlayers.push_back({"p", "N", "c", 2});
    // The player is field 2 with length 0x0B: three one-letter strings of three bytes each plus
    // two bytes for the number make 11.
    const Bytes infoBytes{0x08, 0xFD, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01,  // -3, ten bytes
                          0x12, 0x0B, 0x0A, 0x01, 'p',  0x12, 0x01, 'N',  0x1A, 0x01, 'c',  0x20, 0x02};
    EXPECT_EQ(platform::proto::Encode(info), infoBytes);
    EXPECT_EQ(RoundTrip<BRLobbyInfo>(infoBytes), info);
    // Every field absent reads as its default.
    EXPECT_EQ(RoundTrip<BRLobbyInfo>({}), BRLobbyInfo{});
}

TEST(BattleRoyalRecords, RoundStartCarriesItsSubtypeFirst) {
    RoundInfo round;
    round.EventType = MatchEventType::RoundStart;
    round.Label = 5;
    round.Time = 60;
    round.ToEliminate = 2;
    round.PlayerCount = 10;
    // 0x8A 0x7D is (2001 << 3) | 2 = 16010 as a varint. Its six bytes hold Time 60, ToEliminate 2
    // and PlayerCount 10; the base follows with EventType 1 and Label 5. Tag 0x18 appears in both
    // parts with different meanings, since the nested message numbers its fields separately. Num
    // is zero and so is left out.
    const Bytes bytes{0x8A, 0x7D, 0x06, 0x10, 0x3C, 0x18, 0x02, 0x20, 0x0A, 0x08, 0x01, 0x18, 0x05};
    // Encoding through the base reference checks that the codec finds the derived type itself, as
    // it must when a caller holds just a BRMatchEvent.
    EXPECT_EQ(platform::proto::Encode(static_cast<const BRMatchEvent&>(round)), bytes);

    std::unique_ptr<BRMatchEvent> read;
    ASSERT_TRUE(platform::proto::DecodeNew(bytes, read));
    // The cast pointer is borrowed from read, so it must not be used once read is decoded into
    // again below.
    auto* info = dynamic_cast<RoundInfo*>(read.get());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->Time, 60);
    EXPECT_EQ(info->PlayerCount, 10);
    EXPECT_EQ(info->Label, 5);

    // A round start without its subtype stays a plain event for the match manager to judge.
    ASSERT_TRUE(platform::proto::DecodeNew(Bytes{0x08, 0x01, 0x10, 0x04}, read));
    // These four bytes set base fields 1 and 2 and nothing else. EventType alone does not choose
    // the class; the subtype message does.
    EXPECT_EQ(dynamic_cast<RoundInfo*>(read.get()), nullptr);
    EXPECT_EQ(read->EventType, MatchEventType::RoundStart);
    EXPECT_EQ(read->Num, 4);
}

TEST(BattleRoyalRecords, RoundEndWithAPlayerWithDrawing) {
    RoundEndInfo end;
    end.EventType = MatchEventType::RoundEnd;
    end.Num = 2;
    BRMLPlayerInfoWithDrawing best;
    best.PlayerID = "a";
    best.Rank = -1;
    best.Confidence = 0.5f;
    best.GuessedLabel = 3;
    end.BestPlayer = best;
    // The lengths nest: 10 bytes of drawing subtype, 3 of PlayerID and 11 of Rank (-1 takes ten
    // bytes after its tag) give 24, and BestPlayer's own tag and length bring that to 26. 0x0D
    // marks a four-byte float, and 00 00 00 3F is 0.5 in little-endian order.
    const Bytes bytes{0x92, 0x7D, 0x1A,                                            // 2002, 26 bytes
                      0x12, 0x18,                                                  // BestPlayer, 24 bytes
                      0xC2, 0x25, 0x07, 0x0D, 0x00, 0x00, 0x00, 0x3F, 0x18, 0x03,  // 600 first
                      0x0A, 0x01, 'a',  0x20, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                      0xFF, 0xFF, 0xFF, 0x01, 0x08, 0x03, 0x10, 0x02};
    EXPECT_EQ(platform::proto::Encode(static_cast<const BRMatchEvent&>(end)), bytes);
    std::unique_ptr<BRMatchEvent> read;
    ASSERT_TRUE(platform::proto::DecodeNew(bytes, read));
    auto* info = dynamic_cast<RoundEndInfo*>(read.get());
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(info->BestPlayer);
    EXPECT_EQ(*info->BestPlayer, best);
    // Being the best player does not count as being out. The answers change once the same player
    // is added to BootedPlayers, and PlayerOut then matches by id.
    EXPECT_FALSE(info->AnyPlayerOut());
    EXPECT_FALSE(info->PlayerOut("a"));
    info->BootedPlayers.push_back(best);
    EXPECT_TRUE(info->AnyPlayerOut());
    EXPECT_TRUE(info->PlayerOut("a"));
    EXPECT_FALSE(info->PlayerOut("b"));
}

TEST(BattleRoyalRecords, VictoryEpicRoundAndThumbnails) {
    MatchVictoryInfo victory;
    victory.EventType = MatchEventType::MatchEndWinner;
    victory.PlayerAWinner = {true, false};
    victory.OriginalLabels = {7};
    victory.RewardChar = "r";
    // The two winner flags are written one by one under tag 0x18, including the false. A lone
    // field at its default is dropped, but dropping a list element would shift the positions of
    // those after it.
    const Bytes victoryBytes{0x9A, 0x7D, 0x09, 0x18, 0x01, 0x18, 0x00, 0x20, 0x07, 0x42, 0x01, 'r', 0x08, 0x04};
    EXPECT_EQ(platform::proto::Encode(static_cast<const BRMatchEvent&>(victory)), victoryBytes);
    std::unique_ptr<BRMatchEvent> read;
    ASSERT_TRUE(platform::proto::DecodeNew(victoryBytes, read));
    auto* v = dynamic_cast<MatchVictoryInfo*>(read.get());
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->PlayerAWinner, (std::vector<bool>{true, false}));

    EpicRoundInfo epic;
    epic.EventType = MatchEventType::EpicRoundStart;
    epic.Modifier = GameSpecialMode::PixelArt;
    const Bytes epicBytes{0xA2, 0x7D, 0x02, 0x18, 0x03, 0x08, 0x02};
    EXPECT_EQ(platform::proto::Encode(static_cast<const BRMatchEvent&>(epic)), epicBytes);

    ThumbNailResponse thumbs;
    thumbs.uids = {"u"};
    thumbs.drawings.emplace_back();
    // The default drawing still takes an entry, 0x12 with length zero, so the drawings list keeps
    // as many elements as uids.
    const Bytes thumbBytes{0x0A, 0x01, 'u', 0x12, 0x00};
    EXPECT_EQ(platform::proto::Encode(thumbs), thumbBytes);
    EXPECT_EQ(RoundTrip<ThumbNailResponse>(thumbBytes), thumbs);

    ThumbNailRequest ask{"m", 3, {"x"}};
    const Bytes askBytes{0x0A, 0x01, 'm', 0x10, 0x03, 0x1A, 0x01, 'x'};
    EXPECT_EQ(platform::proto::Encode(ask), askBytes);
    EXPECT_EQ(RoundTrip<ThumbNailRequest>(askBytes), ask);
}

TEST(BattleRoyalRecords, LeaderboardWithDeadline) {
    BRLeaderboardResponse board;
    board.TopTen.push_back({"a", "A", "c", 1, 2, 3});
    board.TotalPlayerCount = 40;
    board.MonthRewardDeadline = BRDateTime{-1, BRDateTime::Unit::Seconds, BRDateTime::Kind::Utc};
    // The entry takes 15 bytes: three strings of three bytes and three numbers of two. The
    // deadline is field 7 with six bytes, in which zig-zag turns -1 into 1, followed by the unit
    // and the kind.
    const Bytes bytes{0x0A, 0x0F, 0x0A, 0x01, 'a',  0x12, 0x01, 'A',  0x1A, 0x01, 'c',  0x20, 0x01, 0x28,
                      0x02, 0x30, 0x03, 0x18, 0x28, 0x3A, 0x06, 0x08, 0x01, 0x10, 0x03, 0x18, 0x01};
    EXPECT_EQ(platform::proto::Encode(board), bytes);
    const auto read = RoundTrip<BRLeaderboardResponse>(bytes);
    EXPECT_EQ(read, board);
    EXPECT_FALSE(read.RequesterHasRank());
    EXPECT_FALSE(read.RequesterIsTopTen());
    // A tick is 100 nanoseconds, so one second before the epoch is 10,000,000 ticks less.
    EXPECT_EQ(read.MonthRewardDeadline->ToTicks(), kBattleRoyalUnixEpochTicks - 10'000'000);

    BRLeaderboardResponse own = board;
    own.Requester = BRLeaderboardEntry{"a", "A", "c", 1, 2, 3};
    EXPECT_TRUE(own.RequesterIsTopTen());
    // Rank and the other values still equal the first row's, so this shows that top-ten membership
    // goes by PlayerID.
    own.Requester->PlayerID = "z";
    EXPECT_TRUE(own.RequesterHasRank());
    EXPECT_FALSE(own.RequesterIsTopTen());
}

TEST(BattleRoyalRecords, DateTimeUnitsAndBounds) {
    using U = BRDateTime::Unit;
    struct Case {
        BRDateTime time;
        std::int64_t ticks;
    };
    // One day is 86,400 seconds times 10,000,000 ticks, which gives 864,000,000,000. With MinMax
    // the value is a marker, 1 for the largest time and -1 for the smallest, not an amount.
    const Case cases[] = {
        {{1, U::Days, {}}, kBattleRoyalUnixEpochTicks + 864'000'000'000},
        {{2, U::Hours, {}}, kBattleRoyalUnixEpochTicks + 72'000'000'000},
        {{-3, U::Milliseconds, {}}, kBattleRoyalUnixEpochTicks - 30'000},
        {{7, U::Ticks, {}}, kBattleRoyalUnixEpochTicks + 7},
        {{1, U::MinMax, {}}, BRDateTime::kMaxTicks},
        {{-1, U::MinMax, {}}, 0},
        {{INT64_MAX, U::Days, {}}, BRDateTime::kMaxTicks},  // clamped, no overflow
        {{INT64_MIN, U::Seconds, {}}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.time.ToTicks(), c.ticks) << c.time.Value;
    // Absent fields: zero days, unspecified kind.
    const auto empty = RoundTrip<BRDateTime>({});
    EXPECT_EQ(empty.ToTicks(), kBattleRoyalUnixEpochTicks);
    // Five ticks are not a whole number of milliseconds, so FromTicks has to keep tick precision
    // for this to hold.
    EXPECT_EQ(BRDateTime::FromTicks(kBattleRoyalUnixEpochTicks + 5).ToTicks(), kBattleRoyalUnixEpochTicks + 5);
}

TEST(BattleRoyalRecords, NumberAnswersParseStrictly) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> value;
    };
    // Surrounding white space and a leading sign are accepted; anything left over after the digits
    // rejects the whole text, so "12a" is not read as 12. 2147483648 is one above the 32-bit
    // maximum and must fail instead of wrapping to a negative number.
    const Case cases[] = {{"12", 12},
                          {" 12\n", 12},
                          {"+7", 7},
                          {"-4", -4},
                          {"soon", std::nullopt},
                          {"", {}},
                          {"1 2", {}},
                          {"12a", {}},
                          {"-", {}},
                          {"0x10", {}},
                          {"2147483647", 2147483647},
                          {"2147483648", {}},
                          {"-2147483648", INT32_MIN},
                          {"99999999999999999999", {}}};
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(ParseDecimalAnswer(c.text, &error), c.value) << c.text;
        // The error text is filled exactly when there is no value. A fresh string per case keeps
        // an earlier message from leaking in.
        EXPECT_EQ(error.empty(), c.value.has_value()) << c.text;
    }
}

}  // namespace
}  // namespace scrivora
