// Byte fixtures of the chain records: each segment class, the chain key and the whole
// store's message (header 96), and the inputs they refuse.
#include <gtest/gtest.h>

#include "match/chain/GameChainState.h"
#include "match/tests/MatchTestSupport.h"

namespace scrivora::match_test {
namespace {

using State = CommonGameModeMessages::GameChainState;

// Each field set here differs from its default, so all four appear in the fixture: "a", "b", 3 and
// 1 at fields 1 to 4. Distinct values make a swap of two fields visible.
std::shared_ptr<GameChainSegment> Proposed() {
    auto start = std::make_shared<GameChainStartProposedWord>();
    start->ChainStartWord = "a";
    start->WordTheChainStarterWasProposed = "b";
    start->ProposedWordAuthorIdx = 3;
    start->NeighbourDidNotProposeWord = true;
    return start;
}

// The two members left at their defaults, DrawingMode and
// ChainStarterUsedRandomWordInsteadOfProposedWord, add nothing to the 15-byte body.
std::shared_ptr<GameChainSegment> Stream() {
    auto start = std::make_shared<GameChainStartStreamProposedWord>();
    start->ChainStartWord = "x";
    start->WordTheChainStarterWasProposed = "y";
    start->IsWordFromStreamAudience = true;
    start->AuthorName = "Zed";
    start->StreamPlatform = Platform::Twitch;
    return start;
}

TEST(GameChainWire, EachSegmentClassTravelsAtItsSubtypeField) {
    struct Row {
        std::shared_ptr<GameChainSegment> segment;
        const char* hex;
    };
    // Each row opens with the subtype field's tag, field number times 8 plus wire type 2: 52 is
    // field 10, A2 01 field 20, F2 01 field 30, C2 02 field 40 and 92 03 field 50. The body length
    // follows.
    const Row rows[] = {
        {std::make_shared<GameChainStartPickedWord>("sun", GameSpecialMode::Invisible), "52 07 0A 03 73 75 6E 10 01"},
        {Proposed(), "A2 01 0A 0A 01 61 12 01 62 18 03 20 01"},
        {Stream(), "F2 01 0F 0A 01 78 12 01 79 18 01 22 03 5A 65 64 28 01"},
        // A negative drawing id takes ten bytes.
        {std::make_shared<GameDrawing>(1, -5), "C2 02 0D 08 01 10 FB FF FF FF FF FF FF FF FF 01"},
        {std::make_shared<GameWord>(2, "cat"), "92 03 07 08 02 12 03 63 61 74"},
        // Defaults are left out, the subtype field stays.
        {std::make_shared<GameDrawing>(), "C2 02 00"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.segment->ClassName());
        const platform::Bytes bytes = platform::proto::Encode(*row.segment);
        EXPECT_EQ(Hex(bytes), Canon(row.hex));
        std::unique_ptr<GameChainSegment> back;
        // The target is a base class pointer, so the concrete class has to come from the subtype
        // field in the bytes; the class name check below confirms the choice.
        ASSERT_TRUE(platform::proto::DecodeNew(bytes, back).Ok());
        EXPECT_TRUE(back->IsEqualTo(*row.segment));
        EXPECT_EQ(back->ClassName(), row.segment->ClassName());
    }
}

TEST(GameChainWire, IdentifierFixture) {
    // Both numbers need two varint bytes: 255 is 127 + 1 * 128, hence FF 01, and 300 is 44 + 2 *
    // 128, hence AC 02.
    const GameChainIdentifier id{255, 300};
    EXPECT_EQ(Hex(platform::proto::Encode(id)), "08 FF 01 10 AC 02");
    EXPECT_EQ(id.ToString(), "[Turn 300, pIdx 255]");
}

class GameChainStateWire : public ::testing::Test {
protected:
    void SetUp() override { DeclareForTests(); }
};

TEST_F(GameChainStateWire, EntriesCarryTheKeyThenOneElementPerSegment) {
    State state;
    state.GameChainByIdx.insert_or_assign(
        GameChainIdentifier{2, 1},
        State::Chain{std::make_shared<GameChainStartPickedWord>("sun"), std::make_shared<GameDrawing>(2, 7)});
    // The entry is 24 bytes (18): the key at field 1 takes 6, and the two segments, each a repeat
    // of field 2, take 9 apiece. The start word's mode is the default here, so its body is 5 bytes
    // instead of 7.
    const char* fixture = "60 0A 18 0A 04 08 02 10 01 12 07 52 05 0A 03 73 75 6E 12 07 C2 02 04 08 02 10 07";
    EXPECT_EQ(Hex(PayloadOf(state)), Canon(fixture));

    auto [back, result] = DecodePayload<State>(FromHex(fixture));
    ASSERT_TRUE(result.Ok()) << result.Error();
    const auto* chain = back->GameChainByIdx.find_value(GameChainIdentifier{2, 1});
    ASSERT_NE(chain, nullptr);
    ASSERT_EQ(chain->size(), 2u);
    EXPECT_EQ((*chain)[0]->ClassName(), "GameChainStartPickedWord");
    EXPECT_TRUE((*chain)[1]->IsEqualTo(GameDrawing(2, 7)));
    EXPECT_EQ(Hex(PayloadOf(State())), "60");  // an empty store is the header alone
}

TEST_F(GameChainStateWire, AnEntryWithoutKeyTakesTheDefaultKey) {
    // The entry begins straight at field 2 with a drawing whose body is 08 03; the absent drawing
    // id reads as 0.
    auto [back, result] = DecodePayload<State>(FromHex("60 0A 07 12 05 C2 02 02 08 03"));
    ASSERT_TRUE(result.Ok()) << result.Error();
    const auto* chain = back->GameChainByIdx.find_value(GameChainIdentifier{0, 0});
    ASSERT_NE(chain, nullptr);
    ASSERT_EQ(chain->size(), 1u);
    EXPECT_TRUE((*chain)[0]->IsEqualTo(GameDrawing(3, 0)));
}

TEST_F(GameChainStateWire, RefusesSegmentsNamingNoSubtypeAndWrongWireTypes) {
    // The entry and segment lengths add up in every row, so the refusal comes from what the
    // segment holds and not from broken outer framing.
    const char* refused[] = {
        "60 0A 02 12 00",           // a segment naming no subtype
        "60 0A 04 12 02 08 01",     // only an unknown field, still no subtype
        "60 0A 05 12 03 C0 02 01",  // subtype field 40 as a varint
        "60 0A 05 12 03 C2 02 05",  // subtype body cut short
    };
    for (const char* hex : refused) {
        SCOPED_TRACE(hex);
        auto [back, result] = DecodePayload<State>(FromHex(hex));
        EXPECT_FALSE(result.Ok());
    }
}

TEST(GameChainSegments, EqualityAndUpdateKeepToOneClass) {
    GameWord word(1, "ox");
    GameWord other(1, "ox");
    GameDrawing drawing(1, 0);
    EXPECT_TRUE(word.IsEqualTo(other));
    EXPECT_FALSE(word.IsEqualTo(drawing));
    other.Word = "Ox";
    EXPECT_FALSE(word.IsEqualTo(other));  // exact text
    // Updating from another class is a silent no-op, while the same class copies its text over.
    word.Update(drawing);
    EXPECT_EQ(word.Word, "ox");
    word.Update(other);
    EXPECT_EQ(word.Word, "Ox");
}

// An unset author name or platform prints as a dash, but an unset proposed word prints as empty
// quotes. The picked word's text keeps its trailing comma and space.
TEST(GameChainSegments, TextForms) {
    EXPECT_EQ(GameChainStartPickedWord("sun").ToString(),
              "[GameChainStartPickedWord] ChainStartWord: \"sun\", DrawingMode: Normal, ");
    EXPECT_EQ(GameDrawing(2, -1).ToString(), "[GameDrawing] DrawerIdx: 2, DrawingId: -1");
    EXPECT_EQ(GameWord(3, "ox", true).ToString(),
              "[GameWord] WordAuthorIdx: 3, Word: \"ox\", AuthorSubmittedEmpty: True");
    GameChainStartStreamProposedWord random;
    random.ChainStartWord = "owl";
    EXPECT_EQ(random.ToString(),
              "[GameChainStartStreamProposedWord] ChainStartWord: \"owl\", DrawingMode: Normal, "
              "WordTheChainStarterWasProposed: \"\", IsWordFromStreamAudience: False, AuthorName:  - , "
              "StreamPlatform:  - , ChainStarterUsedRandomWordInsteadOfProposedWord: False");
}

}  // namespace
}  // namespace scrivora::match_test
