// The state record's queries: Matches, SwitchToPhase, ActivePlayerIdx, the copy a peer
// keeps, the drawing ids and the word shape.
#include <gtest/gtest.h>

#include <functional>

#include "modes/sync/SyncModeMessages.h"

namespace scrivora {
namespace {

using namespace SyncModeMessages;
using Phase = SyncModeRoundPhase;

// SwitchToPhase drops the phase records, so WordSelectState has to be attached after it; the other
// order would leave the pointer null.
SyncModeState Choosing(std::uint8_t caller, std::vector<std::string> words = {"a", "b", "c"}) {
    SyncModeState s;
    s.SwitchToPhase(Phase::ChoosingWord);
    s.WordSelectState = std::make_shared<WordSelectState>();
    s.WordSelectState->CallerIdx = caller;
    s.WordSelectState->WordChoices = std::move(words);
    return s;
}

// Has the same order constraint as Choosing: switch first, then attach the record. WordInfo is
// left at its default, since the tests here read just the drawer and the word.
SyncModeState Drawing(std::uint8_t drawer) {
    SyncModeState s;
    s.SwitchToPhase(Phase::Drawing);
    s.DrawingState = std::make_shared<DrawingState>();
    s.DrawingState->DrawerIdx = drawer;
    s.DrawingState->ChosenWord = "ox";
    return s;
}

// Sets the phase and attaches no record. A test that needs an active player in RoundEnding has to
// add the RoundEndingState itself.
SyncModeState InPhase(Phase phase) {
    SyncModeState s;
    s.SwitchToPhase(phase);
    return s;
}

// Two states match when the phase and the active player agree. Caller 3 with words a, b, c matches
// caller 3 with x, y, z, while caller 1 or a drawing state of player 3 does not.
TEST(SyncModeState, MatchesTellsANewTurnFromARepeat) {
    const SyncModeState choosing3 = Choosing(3);
    const SyncModeState choosing3Other = Choosing(3, {"x", "y", "z"});
    const SyncModeState choosing1 = Choosing(1);
    const SyncModeState drawing3 = Drawing(3);
    const SyncModeState drawing3Again = Drawing(3);
    const SyncModeState drawing2 = Drawing(2);
    // Neither round end carries a RoundEndingState, so this pair also covers matching with the
    // record absent on both sides.
    const SyncModeState ending = InPhase(Phase::RoundEnding);
    const SyncModeState ending2 = InPhase(Phase::RoundEnding);
    // The rows refer to the named states above and do not copy them, so those locals must outlive
    // the table. The second operand is a pointer so that the last row can pass null.
    const struct {
        const char* name;
        const SyncModeState& a;
        const SyncModeState* b;
        bool matches;
    } rows[] = {
        {"choosing vs drawing, same player", choosing3, &drawing3, false},
        {"same caller, other words", choosing3, &choosing3Other, true},
        {"other caller", choosing3, &choosing1, false},
        {"same drawer", drawing3, &drawing3Again, true},
        {"other drawer", drawing3, &drawing2, false},
        {"two round ends", ending, &ending2, true},
        {"round end vs drawing", ending, &drawing3, false},
        {"absent", choosing3, nullptr, false},
    };
    for (const auto& row : rows) EXPECT_EQ(row.a.Matches(row.b), row.matches) << row.name;
}

// Fills every optional record plus the turn and score data, whatever the phase, to show in one
// switch what is dropped and what survives.
TEST(SyncModeState, SwitchToPhaseDropsOnlyThePhaseRecords) {
    SyncModeState s = Drawing(2);
    s.CorrectPlayerIdxsThisTurn = {1};
    s.PossiblePointsByIdx.insert_or_assign(1, 9);
    s.StreamerAudienceGuessData = std::make_shared<StreamAudienceGuessData>();
    s.StreamerModifierVoteState = std::make_shared<ModeState::StreamModifierVoteState>();
    s.MatchEndState = std::make_shared<MatchEndState>();
    // The record of the phase being entered is dropped too. Code that switches to RoundEnding must
    // therefore create its RoundEndingState after the switch, not before.
    s.RoundEndingState = std::make_shared<RoundEndingState>();
    s.WordSelectState = std::make_shared<WordSelectState>();
    s.PlayerScoresByIdx.insert_or_assign(1, 9);
    s.SwitchToPhase(Phase::RoundEnding);
    EXPECT_EQ(s.RoundPhase, Phase::RoundEnding);
    EXPECT_EQ(s.DrawingState, nullptr);
    EXPECT_EQ(s.WordSelectState, nullptr);
    EXPECT_EQ(s.RoundEndingState, nullptr);
    EXPECT_EQ(s.MatchEndState, nullptr);
    EXPECT_EQ(s.StreamerModifierVoteState, nullptr);
    // Audience figures, correct guessers, possible points and scores outlive the switch, so code
    // that starts a new turn cannot count on SwitchToPhase to reset them.
    EXPECT_NE(s.StreamerAudienceGuessData, nullptr);
    EXPECT_EQ(s.CorrectPlayerIdxsThisTurn, (ByteList{1}));
    EXPECT_EQ(s.PossiblePointsByIdx.size(), 1u);
    EXPECT_EQ(s.ScoreFromIndex(1), 9);
}

TEST(SyncModeState, ActivePlayerIdxByPhase) {
    // InPhase attaches no record, so the drawer index for the round end row is added by hand.
    SyncModeState ending = InPhase(Phase::RoundEnding);
    ending.RoundEndingState = std::make_shared<RoundEndingState>();
    ending.RoundEndingState->DrawerIdx = 4;
    // Choosing takes the index from CallerIdx, drawing and round end from DrawerIdx. The other
    // phases and a default state give 255, which stands for no active player and goes with
    // HasActivePlayer being false.
    const struct {
        const char* name;
        SyncModeState state;
        std::uint8_t active;
        bool hasActive;
    } rows[] = {
        {"choosing", Choosing(3), 3, true},
        {"drawing", Drawing(2), 2, true},
        {"round end", ending, 4, true},
        {"wait for connect", InPhase(Phase::WaitForConnect), 255, false},
        {"match end", InPhase(Phase::MatchEnding), 255, false},
        {"modifier vote", InPhase(Phase::StreamVoteModifiers), 255, false},
        {"invalid", SyncModeState{}, 255, false},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(row.state.ActivePlayerIdx(), row.active) << row.name;
        EXPECT_EQ(row.state.HasActivePlayer(), row.hasActive) << row.name;
    }
}

TEST(SyncModeState, PhaseQueriesAndNames) {
    EXPECT_EQ(InPhase(Phase::StreamVoteModifiers).PhaseName(), "StreamVoteModifiers");
    EXPECT_TRUE(InPhase(Phase::WaitForConnect).IsWaitingForPlayerConnections());
    EXPECT_TRUE(InPhase(Phase::MatchEnding).IsMatchEnd());
    EXPECT_FALSE(SyncModeState{}.IsValid());
}

// Clone copies the pointers of phase records such as DrawingState, so an in-place change to one
// shows in both states. The audience data is a separate object, and later changes to the live one
// must not reach the copy.
TEST(SyncModeState, KeptCopyOwnsOnlyTheAudienceFigures) {
    SyncModeState live = Drawing(1);
    live.StreamerAudienceGuessData = std::make_shared<StreamAudienceGuessData>();
    EndingPlayerInfo viewer;
    viewer.PlayerId = "v";
    live.StreamerAudienceGuessData->Audience.push_back(viewer);
    auto copy = live.Clone<SyncModeState>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->DrawingState, live.DrawingState) << "phase records are shared";
    ASSERT_NE(copy->StreamerAudienceGuessData, live.StreamerAudienceGuessData);
    EXPECT_TRUE(copy->StreamerAudienceGuessData->PlayersEqual(live.StreamerAudienceGuessData.get()));
    live.StreamerAudienceGuessData->CorrectGuesses = 7;
    // The live list now holds two viewers and the copy one, which turns PlayersEqual false.
    live.StreamerAudienceGuessData->Audience.push_back(viewer);
    EXPECT_EQ(copy->StreamerAudienceGuessData->CorrectGuesses, 0);
    EXPECT_FALSE(copy->StreamerAudienceGuessData->PlayersEqual(live.StreamerAudienceGuessData.get()));
}

// The id is (17 * 31 + index) * 31 + round. Index 2 in round 1 gives 529 * 31 + 1 = 16400. Ids are
// not unique over long matches: index 0 in round 32 and index 1 in round 1 both give 16369.
TEST(SyncModeState, DrawingIdsOfIndexAndRound) {
    EXPECT_EQ(SyncDrawingId(0, 1), 16338);
    EXPECT_EQ(SyncDrawingId(2, 1), 16400);
    EXPECT_EQ(SyncDrawingId(3, 2), 16432);
    // Wrapping 32-bit arithmetic for large rounds.
    EXPECT_EQ(SyncDrawingId(255, 0xFFFFFFFFu), static_cast<std::int32_t>((17u * 31u + 255u) * 31u + 0xFFFFFFFFu));
}

// Count covers the characters that are not blanks, and positions index the trimmed word with its
// blanks included. "a b c" has 3 letters and blanks at 1 and 3. In the last row the two-byte
// letter counts as one character, so the first blank is at 4, not 5.
TEST(SyncModeState, WordShapes) {
    const struct {
        const char* word;
        std::uint8_t count;
        ByteList blanks;
    } rows[] = {
        {"ice cream", 8, {3}},
        {"  ox  ", 2, {}},
        {"a b c", 3, {1, 3}},
        {"", 0, {}},
        {"caf\xC3\xA9 au lait", 10, {4, 7}},
    };
    for (const auto& row : rows) {
        const WordInfo info = WordInfo::Of(row.word);
        EXPECT_EQ(info.Count, row.count) << row.word;
        EXPECT_EQ(info.Positions, row.blanks) << row.word;
    }
}

}  // namespace
}  // namespace scrivora
