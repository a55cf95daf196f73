// Byte fixtures of the accolade records and the ending entry, and the value rules.
#include <gtest/gtest.h>

#include "match/accolades/AccoladeMessages.h"
#include "match/ending/EndingPlayerInfo.h"
#include "match/tests/MatchTestSupport.h"

namespace scrivora::match_test {
namespace {

using namespace AccoladeMessages;

// Tests that go through PayloadOf and DecodePayload use this fixture, so that the message types
// are declared first. The others encode directly or only check values and need no declaration.
class AccoladeWire : public ::testing::Test {
protected:
    void SetUp() override { DeclareForTests(); }
};

// One entry in each of the four maps, so that every map is written and read. The same bytes serve
// both directions: a writer and a reader changed together would still agree with each other, but
// not with the fixture.
TEST_F(AccoladeWire, ClientAccoladeDataFixture) {
    ClientAccoladeData data;
    data.MajorRound = 2;
    data.TurnInRound = 3;
    data.Bools.insert_or_assign(AccoladeEnum::Misc_Lightning, true);
    data.Ints.insert_or_assign(AccoladeEnum::Misc_Distracted, 4);
    data.Floats.insert_or_assign(AccoladeEnum::Guess_SpeedGuesser_TotalGame, 1.5F);
    data.Strings.insert_or_assign(AccoladeEnum::Draw_Tools_Artist, "pen");
    const char* fixture =
        "C9 08 02 10 03 1A 05 08 DA 04 10 01 22 05 08 D8 04 10 04 2A 08 08 B7 02 15 00 00 C0 3F "
        "32 08 08 DF 01 12 03 70 65 6E";
    EXPECT_EQ(Hex(PayloadOf(data)), Canon(fixture));
    auto [back, result] = DecodePayload<ClientAccoladeData>(FromHex(fixture));
    // Stops the test here on a failed decode, before back is dereferenced.
    ASSERT_TRUE(result.Ok()) << result.Error();
    EXPECT_EQ(back->Floats, data.Floats);
    EXPECT_EQ(back->Strings, data.Strings);
    // Bools and Ints are checked only through this text, Floats and Strings also directly. The
    // round and turn numbers do not show up in it.
    EXPECT_EQ(back->ToString(),
              "Bools:\n\tMisc_Lightning\t: True\nInts:\n\tMisc_Distracted\t: 4\nFloats:\n"
              "\tGuess_SpeedGuesser_TotalGame\t: 1.5\nStrings:\n\tDraw_Tools_Artist\t: pen\n");
    EXPECT_FALSE(back->IsEmpty());

    ClientAccoladeData empty;
    // A round number alone is not data: only the maps decide whether a report is empty.
    empty.MajorRound = 5;
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(empty.ToString(), "No data");
}

// The second accolade has no values, and this must survive the trip as a null pointer, not as an
// empty object. The integer 5 travels as the text "5" together with a flag that it is numeric.
TEST_F(AccoladeWire, AccoladeStateFixture) {
    AccoladeState state;
    state.Accolades.insert_or_assign(
        "A", std::vector<AwardedAccolade>{
                 {AccoladeEnum::Guess_Shouter_TotalGame, std::make_shared<AwardedAccoladeValues>(std::int32_t{5})},
                 {AccoladeEnum::Chat_Quiet, nullptr}});
    const char* fixture = "C8 0A 14 0A 01 41 12 0A 08 B2 02 12 05 0A 01 35 18 01 12 03 08 F6 03";
    EXPECT_EQ(Hex(PayloadOf(state)), Canon(fixture));
    auto [back, result] = DecodePayload<AccoladeState>(FromHex(fixture));
    ASSERT_TRUE(result.Ok()) << result.Error();
    const auto* list = back->Accolades.find_value("A");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->size(), 2u);
    ASSERT_NE((*list)[0].AccoladeSmartVals, nullptr);
    EXPECT_EQ((*list)[0].AccoladeSmartVals->Value, "5");
    EXPECT_TRUE((*list)[0].AccoladeSmartVals->TypeIsNumeric);
    EXPECT_EQ((*list)[1].Accolade, AccoladeEnum::Chat_Quiet);
    EXPECT_EQ((*list)[1].AccoladeSmartVals, nullptr);
    // An entry without key takes the empty id.
    auto [keyless, keylessResult] = DecodePayload<AccoladeState>(FromHex("C8 0A 05 12 03 08 F6 03"));
    ASSERT_TRUE(keylessResult.Ok());
    EXPECT_NE(keyless->Accolades.find_value(""), nullptr);
}

TEST(EndingPlayerInfoRecord, FixtureAndEquality) {
    EndingPlayerInfo info;
    info.PlayerId = "p";
    info.Score = 7;
    info.Twitch = true;
    info.AccoladeID = AccoladeEnum::Chat_Quiet;
    info.AccoladeVals = std::make_shared<AwardedAccoladeValues>("x");
    info.Disconnected = true;
    info.StreamerService = Platform::YouTube;
    EXPECT_EQ(Hex(platform::proto::Encode(info)), Canon("0A 01 70 10 07 18 01 28 F6 03 32 03 0A 01 78 38 01 40 02"));
    EXPECT_EQ(info.ToString(), "PlayerId: p, Score: 7, Nick: , StreamerService: YouTube");

    // The copy shares the AccoladeVals pointer with info, which is why the two can be equal at
    // all.
    EndingPlayerInfo same = info;
    same.Twitch = false;  // not compared
    EXPECT_EQ(same, info);
    EXPECT_EQ(same.GetHashCode(), info.GetHashCode());
    // AccoladeVals are compared by pointer, not by content. Two records that were decoded
    // separately therefore differ as soon as they carry values, even equal ones.
    same.AccoladeVals = std::make_shared<AwardedAccoladeValues>("x");  // an equal value, another object
    EXPECT_FALSE(same == info);
    // Each change starts from a fresh copy and touches one field, so a field left out of the
    // comparison fails on its own.
    for (auto change : std::initializer_list<void (*)(EndingPlayerInfo&)>{
             [](EndingPlayerInfo& e) { e.PlayerId = "q"; }, [](EndingPlayerInfo& e) { e.Score = 8; },
             [](EndingPlayerInfo& e) { e.Nick = "n"; },
             [](EndingPlayerInfo& e) { e.AccoladeID = AccoladeEnum::Chat_Chatty; },
             [](EndingPlayerInfo& e) { e.Disconnected = false; },
             [](EndingPlayerInfo& e) { e.StreamerService = Platform::Twitch; }}) {
        EndingPlayerInfo other = info;
        change(other);
        EXPECT_FALSE(other == info);
    }
}

TEST(AwardedValues, RealNumbersRoundHalvesToEven) {
    const std::pair<double, const char*> cases[] = {
        {2.5, "2"}, {3.5, "4"}, {-2.5, "-2"}, {7.0, "7"}, {2.49, "2"}, {-0.4, "0"}, {1e30, "9223372036854775807"}};
    for (const auto& [value, text] : cases) {
        SCOPED_TRACE(value);
        AwardedAccoladeValues v(value);
        EXPECT_EQ(v.Value, text);
        EXPECT_TRUE(v.TypeIsNumeric);
    }
    // NaN has no nearest integer and falls back to zero.
    EXPECT_EQ(AwardedAccoladeValues(std::numeric_limits<double>::quiet_NaN()).Value, "0");
    EXPECT_FALSE(AwardedAccoladeValues("nick").TypeIsNumeric);
    AwardedAccoladeValues withDrawing("nick", "42");
    EXPECT_EQ(withDrawing.DrawingIdOptional, "42");
}

// A result of 0 means equal or not comparable, so callers cannot take it as proof of equality. The
// text "8" looks like a number, but it was built from a string and is not treated as one.
TEST(AwardedValues, CompareToIsNumericOnly) {
    const AwardedAccoladeValues five(std::int32_t{5}), eight(std::int32_t{8}), text("8");
    EXPECT_LT(five.CompareTo(eight), 0);
    EXPECT_GT(eight.CompareTo(five), 0);
    EXPECT_EQ(five.CompareTo(five), 0);
    EXPECT_EQ(five.CompareTo(text), 0);  // not both numeric
    AwardedAccoladeValues broken(std::int32_t{1});
    // The numeric flag stays set from construction, so this reaches the parse itself. Reading "1x"
    // as 1 would give a negative result against 8 instead of 0.
    broken.Value = "1x";
    EXPECT_EQ(broken.CompareTo(eight), 0);  // does not parse
}

}  // namespace
}  // namespace scrivora::match_test
