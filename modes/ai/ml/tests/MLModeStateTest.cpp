// The ML state record: its submission queries, byte fixtures of a round end, the score
// rule, the presentation time and the drawing id.
#include <gtest/gtest.h>

#include "match/tests/MatchTestSupport.h"
#include "modes/ai/ml/MLModeMessages.h"
#include "modes/ai/ml/MLPresentationTime.h"
#include "modes/ai/ml/MLRoundManager.h"

namespace scrivora::match_test {
namespace {

using namespace MLModeMessages;

// Base for the tests that encode or decode: SetUp declares the message types first and then has
// the dispatcher initialise them. The plain TEST cases work on the records directly and do without
// it.
class MLWire : public ::testing::Test {
protected:
    void SetUp() override {
        DeclareForTests();
        DeclareChainPartyMessages();
        DeclareMLModePartyMessages();
        MessageDispatcher::InitTypes();
    }
};

TEST(MLState, SubmissionQueries) {
    MLModeState s;
    // With no entries nobody is outstanding, so a true result alone does not prove that anyone has
    // submitted.
    EXPECT_TRUE(s.AllSubmitted()) << "an empty map";
    EXPECT_FALSE(s.HasSubmitted(3)) << "an absent index";
    s.PlayerSubmittedByIdx.insert_or_assign(1, false);
    EXPECT_TRUE(s.AllSubmittedExcept(1)) << "only the excepted player is in the map";
    EXPECT_FALSE(s.AllSubmitted());
    s.PlayerSubmittedByIdx.insert_or_assign(0, true);
    s.PlayerSubmittedByIdx.insert_or_assign(2, true);
    EXPECT_TRUE(s.AllSubmittedExcept(1));
    // Leaving out player 0 still leaves player 1, whose entry is false.
    EXPECT_FALSE(s.AllSubmittedExcept(0));
    EXPECT_TRUE(s.HasSubmitted(2));

    s.PlayerSubmittedByIdx.erase(1);  // the player left for good
    // The reset may only write false to the keys still present. If it brought player 1 back,
    // AllSubmitted would wait for someone who has left.
    s.ResetSubmissionStates();
    EXPECT_EQ(s.PlayerSubmittedByIdx.size(), 2u) << "no key comes back";
    EXPECT_FALSE(s.PlayerSubmittedByIdx.contains(1));
    EXPECT_FALSE(s.HasSubmitted(0));
    EXPECT_FALSE(s.HasSubmitted(2));
}

TEST(MLState, SwitchToPhaseDropsTheRoundAndMatchEndRecords) {
    MLModeState s;
    s.RoundPhase = MLModeRoundPhase::RoundEnding;
    s.RoundEndState = std::make_shared<MLRoundEndState>();
    s.MatchEndState = std::make_shared<MatchEndState>();
    s.WordChoices = {1, 2, 3};
    s.SwitchToPhase(MLModeRoundPhase::ChoosingWord);
    EXPECT_EQ(s.RoundPhase, MLModeRoundPhase::ChoosingWord);
    EXPECT_EQ(s.RoundEndState, nullptr);
    EXPECT_EQ(s.MatchEndState, nullptr);
    // The word choices outlive the switch, unlike the two end records, so a new round has to
    // replace them itself.
    EXPECT_EQ(s.WordChoices.size(), 3u);
    EXPECT_EQ(s.PhaseName(), "ChoosingWord");
    MLModeState other;
    other.RoundPhase = MLModeRoundPhase::ChoosingWord;
    // The other state has the same phase but no word choices, so Matches does not compare the word
    // lists.
    EXPECT_TRUE(s.Matches(&other));
    EXPECT_FALSE(s.Matches(nullptr));
}

// Round 2 ends: player 0 drew label 4 (the difficult one) and was recognised at 0.95;
// player 1 never chose and got no prediction.
constexpr const char* kRoundEnd =
    "5A B2 06 77"
    " 08 03"                                                             // RoundPhase RoundEnding
    " 10 02"                                                             // CurrentGameRound 2
    " 1A 04 08 00 10 01 1A 04 08 01 10 00"                               // PlayerSubmittedByIdx {0: true, 1: false}
    " 22 04 08 00 10 04"                                                 // ChosenWordsByIdx {0: 4,
    " 22 0D 08 01 10 FF FF FF FF FF FF FF FF FF 01"                      //   1: -1, sign-extended}
    " 2A 04 08 00 10 01"                                                 // DifficultiesByIdx {0: true}
    " 30 03 30 07 30 04"                                                 // WordChoices [3, 7, 4]
    " 3A 05 08 00 10 D3 7F 3A 05 08 01 10 F2 7F"                         // CurrentDrawingsByIdx {0: 16339, 1: 16370}
    " 42 36"                                                             // RoundEndState
    "   0A 11 0A 01 61 10 04 18 D3 7F 20 04 2D 33 33 73 3F 30 01"        // {"a", 4, 16339, 4, 0.95, true}
    "   0A 21 0A 01 62 10 FF FF FF FF FF FF FF FF FF 01"                 // {"b", -1,
    "         18 F2 7F 20 FF FF FF FF FF FF FF FF FF 01 2D 00 00 80 3F"  //   16370, -1, 1.0}
    " 1A 04 08 00 10 04";                                                // base: PlayerScoresByIdx {0: 4}

// The object form of kRoundEnd; the two must be changed together. Player 1 is entered explicitly
// with false and -1, while its difficulty and score have no entry at all, so the fixture covers
// both stored defaults and absent keys. Each call builds a new state, which lets a test compare
// against an untouched copy.
std::shared_ptr<MLModeState> RoundEndState() {
    auto s = std::make_shared<MLModeState>();
    s->RoundPhase = MLModeRoundPhase::RoundEnding;
    s->CurrentGameRound = 2;
    s->PlayerSubmittedByIdx.insert_or_assign(0, true);
    s->PlayerSubmittedByIdx.insert_or_assign(1, false);
    s->ChosenWordsByIdx.insert_or_assign(0, 4);
    s->ChosenWordsByIdx.insert_or_assign(1, -1);
    s->DifficultiesByIdx.insert_or_assign(0, true);
    s->WordChoices = {3, 7, 4};
    s->CurrentDrawingsByIdx.insert_or_assign(0, MLDrawingId(0, 2));
    s->CurrentDrawingsByIdx.insert_or_assign(1, MLDrawingId(1, 2));
    s->RoundEndState = std::make_shared<MLRoundEndState>();
    // Player 0 scores 4: 3 points for being recognised at 0.95 and 1 more for the difficult label.
    s->RoundEndState->Players.push_back({"a", 4, MLDrawingId(0, 2), 4, 0.95f, true});
    s->RoundEndState->Players.push_back({"b", -1, MLDrawingId(1, 2), -1, 1.0f, false});
    s->PlayerScoresByIdx.insert_or_assign(0, 4);
    return s;
}

TEST_F(MLWire, StateWithARoundEndRecord) {
    // Fixed values pin the id formula, which the fixture's bytes depend on. They fit a step of 31
    // per player index and 1 per round: 16339 + 2 x 31 - 1 = 16400.
    EXPECT_EQ(MLDrawingId(0, 2), 16339);
    EXPECT_EQ(MLDrawingId(2, 1), 16400);
    EXPECT_EQ(Hex(PayloadOf(*RoundEndState())), Canon(kRoundEnd));
    auto [back, result] = DecodePayload<MLModeState>(FromHex(kRoundEnd));
    ASSERT_TRUE(result.Ok()) << result.Error();
    // The negative label has to survive the trip, since -1 is how a missing choice is told from
    // label 0.
    EXPECT_EQ(back->ChosenWordOf(1), -1);
    EXPECT_EQ(back->WordChoices, (std::vector<std::int16_t>{3, 7, 4}));
    ASSERT_NE(back->RoundEndState, nullptr);
    EXPECT_EQ(back->RoundEndState->Players, RoundEndState()->RoundEndState->Players);
    // Encoding the decoded state again catches fields that the checks above do not look at, such
    // as the difficulties and the scores.
    EXPECT_EQ(Hex(PayloadOf(*back)), Canon(kRoundEnd));
}

TEST_F(MLWire, NewStateAndForeignSubtypes) {
    MLModeState fresh;
    EXPECT_EQ(Hex(PayloadOf(fresh)), Canon("5A B2 06 00"));
    EXPECT_FALSE(fresh.IsValid());
    // An absent choice reads as -1, just like the stored -1 of a player who never chose.
    EXPECT_EQ(fresh.ChosenWordOf(0), -1);
    // A Sync state's body (subtype 101) is not an ML state.
    auto [back, result] = DecodePayload<MLModeState>(FromHex("5A AA 06 00"));
    // The foreign subtype must give an error; otherwise it could pass for a fresh ML state, whose
    // body is empty too.
    EXPECT_FALSE(result.Ok());
}

TEST_F(MLWire, ArrivingMapsAndListsReplaceWhatWasHeld) {
    MLModeState held;
    held.PlayerSubmittedByIdx.insert_or_assign(5, true);
    held.WordChoices = {9, 9, 9};
    // Decodes into an object that already holds data. Merging would leave two map entries and the
    // list 9, 9, 9, 2; replacing leaves one entry and the list 2.
    ASSERT_TRUE(held.DecodeBody(FromHex("B2 06 08 1A 04 08 01 10 00 30 02")).Ok());
    EXPECT_EQ(held.PlayerSubmittedByIdx.size(), 1u);
    // Index 1 is present here but false, so the size check above is what shows that index 5 is
    // gone.
    EXPECT_FALSE(held.HasSubmitted(1));
    EXPECT_EQ(held.WordChoices, std::vector<std::int16_t>{2});
}

// Each row is scored against chosen label 5. A match earns 1, 2 or 3 points by confidence, plus 1
// if the label is difficult; a wrong label earns 0, and difficulty adds nothing to it. The rows at
// 0.9 and 0.6 pin the edges: 0.9 still earns 2 and 0.6 only 1, so a step is reached above its
// bound, not on it.
TEST(MLScore, TheScoreTable) {
    struct Row {
        std::int32_t prediction;
        float confidence;
        bool difficult;
        std::int32_t points;
    };
    const Row rows[] = {
        {5, 0.95f, false, 3}, {5, 0.95f, true, 4}, {5, 0.9f, false, 2},  {5, 0.9f, true, 3},
        {5, 0.61f, false, 2}, {5, 0.6f, false, 1}, {5, 0.6f, true, 2},   {5, 0.1f, false, 1},
        {6, 0.99f, false, 0}, {6, 0.99f, true, 0}, {-1, 1.0f, false, 0},
    };
    for (const Row& row : rows) {
        // All rows share one expectation, so the trace is what names the failing row.
        SCOPED_TRACE(std::to_string(row.prediction) + " at " + std::to_string(row.confidence) +
                     (row.difficult ? " difficult" : " easy"));
        EXPECT_EQ(MLRoundManager::GetScoreChange(row.prediction, row.confidence, 5, row.difficult), row.points);
    }
    // A player who never chose (-1) is not "recognised" by a missing prediction (-1).
    EXPECT_EQ(MLRoundManager::GetScoreChange(-1, 1.0f, -1, false), 0);
}

// The sum is 4.5 s once, 9.9 s per drawing, a time per stroke and 0.5 s at the end, rounded up to
// whole seconds. The flag shortens the time per stroke from 0.12 s to 0.05 s.
TEST(MLPresentation, TimeOfTheSequenceTheClientsPlay) {
    using MLPresentationTime::CalculatePresentationTime;
    // 4.5 + 2 x 9.9 + 30 x 0.12 + 0.5 = 28.4 s, rounded up.
    EXPECT_EQ(CalculatePresentationTime({10, 20}, false), 29);
    // 4.5 + 2 x 9.9 + 30 x 0.05 + 0.5 = 26.3 s.
    EXPECT_EQ(CalculatePresentationTime({10, 20}, true), 27);
    // A whole sum is not rounded up once more: 4.5 + 9.9 + 2 x 0.05 + 0.5 = 15 s.
    EXPECT_EQ(CalculatePresentationTime({2}, true), 15);
    // A drawing without a stroke count is given a flat 7 s in place of the time per stroke.
    EXPECT_EQ(CalculatePresentationTime({std::nullopt}, false), 22);  // 4.5 + 9.9 + 7 + 0.5 = 21.9
    // With no drawings only the fixed parts remain: 4.5 + 0.5 = 5 s.
    EXPECT_EQ(CalculatePresentationTime({}, false), 5);
    // Sixteen players of 500 strokes: 4.5 + 16 x (9.9 + 60) + 0.5.
    EXPECT_EQ(CalculatePresentationTime(std::vector<std::optional<std::size_t>>(16, 500), false), 1124);
}

}  // namespace
}  // namespace scrivora::match_test
