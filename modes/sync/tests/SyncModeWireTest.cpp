// Byte fixtures of the Sync mode's state record with every sub-record, the word shape and
// the two host announcements.
#include <gtest/gtest.h>

#include "match/tests/MatchTestSupport.h"
#include "modes/sync/SyncModeMessages.h"
#include "testsupport/match/WireFixtureRows.h"

namespace scrivora::match_test {
namespace {

using namespace SyncModeMessages;

class SyncWire : public ::testing::Test {
protected:
    // All message sets are declared before InitTypes runs; a set added to this fixture belongs
    // above that call.
    void SetUp() override {
        DeclareForTests();
        DeclareChainPartyMessages();
        DeclareSyncModePartyMessages();
        MessageDispatcher::InitTypes();
    }
};

// Every sub-record at once (no real phase holds them all, the wire does not care).
constexpr const char* kFullState =
    "3C AA 06 5A"
    " 08 03"                                               // RoundPhase Drawing
    " 10 01"                                               // CurrentGameRound 1
    " 1A 01 62"                                            // RemainingPlayerIdsThisRound ["b"]
    " 20 02 20 00"                                         // CorrectPlayerIdxsThisTurn [2, 0], one varint each
    " 2A 04 08 01 10 0C"                                   // PossiblePointsByIdx {1: 12}
    " 3A 06 08 01 12 02 6F 78"                             // WordSelectState {1, ["ox"]}
    " 42 13 08 01 12 09 69 63 65 20 63 72 65 61 6D"        // DrawingState {1, "ice cream",
    "       1A 04 08 08 10 03"                             //   WordInfo {8, [3]}}
    " 4A 06 08 01 12 02 6F 78"                             // RoundEndingState {1, "ox"}
    " 52 07 0A 05 0A 01 70 10 03"                          // MatchEndState [{"p", 3}]
    " 5A 08 08 01 12 04 08 02 10 05"                       // vote {Ongoing, {Weight: 5}}
    " 62 0F 08 02 10 05 18 01 22 05 0A 01 76 10 04 28 0A"  // audience {2, 5, 1, [{"v", 4}], 10}
    " 38 01";                                              // base: HostIsStreaming

// Builds in memory the state that kFullState spells out in bytes. The two must be edited together,
// because the test compares the encoded result with the whole fixture.
std::shared_ptr<SyncModeState> FullState() {
    auto s = std::make_shared<SyncModeState>();
    // The phase is assigned directly, which touches no other field; SwitchToPhase called after the
    // records were attached would drop them.
    s->RoundPhase = SyncModeRoundPhase::Drawing;
    s->CurrentGameRound = 1;
    s->RemainingPlayerIdsThisRound = {"b"};
    // Deliberately unsorted and containing a zero, so the test shows that the order is kept and
    // that index 0 is not lost as a default value.
    s->CorrectPlayerIdxsThisTurn = {2, 0};
    s->PossiblePointsByIdx.insert_or_assign(1, 12);
    s->WordSelectState = std::make_shared<WordSelectState>();
    s->WordSelectState->CallerIdx = 1;
    s->WordSelectState->WordChoices = {"ox"};
    s->DrawingState = std::make_shared<DrawingState>();
    s->DrawingState->DrawerIdx = 1;
    s->DrawingState->ChosenWord = "ice cream";
    // Set separately from ChosenWord, which is a plain field. The shape is 8 letters with a blank
    // at 3, the values in the fixture's WordInfo bytes.
    s->DrawingState->WordInfo = WordInfo::Of("ice cream");
    s->RoundEndingState = std::make_shared<RoundEndingState>();
    s->RoundEndingState->DrawerIdx = 1;
    s->RoundEndingState->Word = "ox";
    s->MatchEndState = std::make_shared<MatchEndState>();
    EndingPlayerInfo p;
    p.PlayerId = "p";
    p.Score = 3;
    s->MatchEndState->Infos.push_back(p);
    s->StreamerModifierVoteState = std::make_shared<ModeState::StreamModifierVoteState>();
    s->StreamerModifierVoteState->State = PollState::Ongoing;
    s->StreamerModifierVoteState->NumberOfVotes.insert_or_assign(GameSpecialMode::Weight, 5);
    s->StreamerAudienceGuessData = std::make_shared<StreamAudienceGuessData>();
    auto& a = *s->StreamerAudienceGuessData;
    a.TotalEngagedPlayers = 2;
    a.TotalGuesses = 5;
    a.CorrectGuesses = 1;
    EndingPlayerInfo v;
    v.PlayerId = "v";
    v.Score = 4;
    a.Audience.push_back(v);
    a.TimerHighlightOverride = 10;
    // This flag belongs to the base state, and its bytes follow the whole mode-specific part in
    // the fixture instead of sitting among the sub-records.
    s->HostIsStreaming = true;
    return s;
}

// Checks both directions: the built state must encode to the fixture, and the fixture must decode
// and encode back to itself. The second encoding catches a field that decoding drops even when no
// expectation names it.
TEST_F(SyncWire, StateWithEverySubRecord) {
    EXPECT_EQ(Hex(PayloadOf(*FullState())), Canon(kFullState));
    auto [back, result] = DecodePayload<SyncModeState>(FromHex(kFullState));
    ASSERT_TRUE(result.Ok()) << result.Error();
    EXPECT_EQ(back->CorrectPlayerIdxsThisTurn, (ByteList{2, 0}));
    // An assertion, not an expectation, because the next line dereferences the record.
    ASSERT_NE(back->DrawingState, nullptr);
    EXPECT_EQ(back->DrawingState->WordInfo, WordInfo::Of("ice cream"));
    EXPECT_EQ(Hex(PayloadOf(*back)), Canon(kFullState));
}

// The blanks at both ends are trimmed before anything is counted, so the shape equals that of "ice
// cream" without them: 8 letters and a blank at 3. The shape is encoded on its own here, without a
// message's leading byte.
TEST_F(SyncWire, WordShapeOfIceCream) {
    const WordInfo info = WordInfo::Of("  ice cream ");
    EXPECT_EQ(info.Count, 8);
    EXPECT_EQ(info.Positions, (ByteList{3}));
    Bytes out;
    platform::proto::EncodeAppend(info, out);
    EXPECT_EQ(Hex(out), Canon("08 08 10 03"));
}

// Fields at their defaults write nothing, yet the mode-specific part is still sent with length 0,
// so the receiver can tell which mode's state it is.
TEST_F(SyncWire, NewStateIsInvalidAndEmpty) {
    SyncModeState fresh;
    EXPECT_EQ(Hex(PayloadOf(fresh)), Canon("3C AA 06 00"));
    EXPECT_FALSE(fresh.IsValid());
    EXPECT_EQ(fresh.ActivePlayerIdx(), 255);
}

// The bytes differ from those of a fresh Sync state in one place, A2 instead of AA. Decoding must
// report an error and not hand back an empty state.
TEST_F(SyncWire, AStateOfAnotherModeIsRefused) {
    auto [back, result] = DecodePayload<SyncModeState>(FromHex("3C A2 06 00"));
    EXPECT_FALSE(result.Ok());
}

// Decodes into an object that already holds data. Merging would leave 4, 5, 1 in the index list;
// the rule is that the arriving list takes over, leaving 1 alone. DecodeBody is given the bytes
// without the leading 3C.
TEST_F(SyncWire, ArrivingListsReplaceWhatWasHeld) {
    SyncModeState held;
    held.CorrectPlayerIdxsThisTurn = {4, 5};
    held.RemainingPlayerIdsThisRound = {"x", "y"};
    ASSERT_TRUE(held.DecodeBody(FromHex("AA 06 05 1A 01 62 20 01")).Ok());
    EXPECT_EQ(held.CorrectPlayerIdxsThisTurn, (ByteList{1}));
    EXPECT_EQ(held.RemainingPlayerIdsThisRound, std::vector<std::string>{"b"});
}

// Each announcement has its own leading byte, and its fields follow directly, without the nested
// part that a state carries. The rows hold pointers, so both messages must live until the check
// returns.
TEST_F(SyncWire, HostAnnouncements) {
    GuessedCorrectly correct;
    correct.GuesserId = "ab";
    DisplayGuess shown;
    shown.HiddenForGuessingPlayers = true;
    shown.GuesserId = "a";
    shown.GuesserNick = "Al";
    shown.Guess = "ox";
    testsupport::ExpectWireRows({
        {&correct, "41 0A 02 61 62"},
        {&shown, "42 08 01 12 01 61 1A 02 41 6C 22 02 6F 78"},
    });
}

}  // namespace
}  // namespace scrivora::match_test
