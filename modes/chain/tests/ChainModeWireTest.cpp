// Byte fixtures of the Chain mode's state record with each sub-state, the round-end
// record, and the four Chain messages.
#include <gtest/gtest.h>

#include <functional>

#include "match/tests/MatchTestSupport.h"
#include "modes/chain/ChainModeMessages.h"
#include "testsupport/match/WireFixtureRows.h"

namespace scrivora::match_test {
namespace {

using namespace ChainModeMessages;

class ChainWire : public ::testing::Test {
protected:
    // InitTypes runs last, after the shared and the Chain message types have been declared, so
    // that the dispatcher is set up with both.
    void SetUp() override {
        DeclareForTests();
        DeclareChainPartyMessages();
        MessageDispatcher::InitTypes();
    }
};

// One fixture: fill changes a default-constructed state, and hex is the exact payload expected
// from it. The name goes into the failure trace.
struct StateRow {
    const char* name;
    std::function<void(ChainModeState&)> fill;
    const char* hex;
};

// Checks each row in both directions. Most rows set the phase and one sub-state and leave the rest
// at its defaults, so a field written without need also breaks the byte comparison.
TEST_F(ChainWire, StateWithEachSubState) {
    const StateRow rows[] = {
        {"base fields and submissions",
         [](ChainModeState& s) {
             s.RoundPhase = ChainModeRoundPhase::Drawing;
             s.TotalTurnsPerRound = 4;
             s.CurrentGameRound = 1;
             s.CurrentTurnInRound = 2;
             // One entry has a key and value that are both zero or false, the other has neither,
             // so the row covers map entries made up of default values as well.
             s.PlayerSubmittedByIdx.insert_or_assign(0, false);
             s.PlayerSubmittedByIdx.insert_or_assign(1, true);
             s.PlayerOrder = platform::Bytes{1, 0};
             s.HostIsStreaming = true;
         },
         "0D A2 06 18 08 03 10 04 18 01 20 02 2A 04 08 00 10 00 2A 04 08 01 10 01 32 02 01 00 38 01"},
        {"guess state with a negative drawing id",
         [](ChainModeState& s) {
             s.RoundPhase = ChainModeRoundPhase::Guessing;
             s.CurrentGameRound = 1;
             s.GuessState = std::make_shared<GuessState>();
             // A negative id must keep its sign on the wire. As a protobuf varint it is
             // sign-extended to 64 bits, which makes this small number take ten bytes.
             s.GuessState->PlayerToDrawings.insert_or_assign(0, -3);
         },
         "0D A2 06 15 08 02 18 01 4A 0F 0A 0D 08 00 10 FD FF FF FF FF FF FF FF FF 01"},
        {"draw state",
         [](ChainModeState& s) {
             s.RoundPhase = ChainModeRoundPhase::Drawing;
             s.DrawState = std::make_shared<DrawState>();
             s.DrawState->PlayerWords.insert_or_assign(1, "ox");
         },
         "0D A2 06 0C 08 03 42 08 0A 06 08 01 12 02 6F 78"},
        {"choose-word state",
         [](ChainModeState& s) {
             s.RoundPhase = ChainModeRoundPhase::ChoosingWord;
             s.ChooseWordState = std::make_shared<ChooseWordState>();
             s.ChooseWordState->WordsForPlayerIdx.insert_or_assign(0, ChooseWordState::WordState{{"a", "b"}, 1});
         },
         "0D A2 06 12 08 05 52 0E 0A 0C 08 00 12 08 0A 01 61 0A 01 62 10 01"},
        {"proposals with audience words",
         [](ChainModeState& s) {
             s.RoundPhase = ChainModeRoundPhase::DecidingAcceptWord;
             s.DistributeWordsState = std::make_shared<DistributeWordProposalsState>();
             s.DistributeWordsState->PlayerWords.insert_or_assign(2, "hi");
             // The audience record is a separate optional object inside the proposals and has to
             // be created before its map can be filled.
             s.DistributeWordsState->AudienceWords =
                 std::make_shared<DistributeWordProposalsState::StreamAudienceWords>();
             s.DistributeWordsState->AudienceWords->PlayerIdxToAuthorPlatform.insert_or_assign(2, Platform::Twitch);
         },
         "0D A2 06 14 08 06 5A 10 0A 06 08 02 12 02 68 69 12 06 1A 04 08 02 10 01"},
        {"last chain segments",
         [](ChainModeState& s) {
             s.RoundPhase = ChainModeRoundPhase::Guessing;
             s.LastChainSegments = std::make_shared<LastChainSegments>();
             s.LastChainSegments->IdxToWriteTheWordTo = 2;
             s.LastChainSegments->IdxToWriteTheDrawingTo = 1;
             // The word and the drawing sit under different starters, 0 and 1, and in separate
             // maps, so mixing up the two segment kinds or their keys would change the bytes.
             s.LastChainSegments->LastWordByStarterIdx.insert_or_assign(0, GameWord(1, "ox"));
             s.LastChainSegments->LastDrawingByStarterIdx.insert_or_assign(1, GameDrawing(0, 9));
         },
         "0D A2 06 22 08 02 3A 1E 08 02 10 01 1A 0D 08 00 12 09 92 03 06 08 01 12 02 6F 78 "
         "22 09 08 01 12 05 C2 02 02 10 09"},
        {"round end",
         [](ChainModeState& s) {
             s.RoundPhase = ChainModeRoundPhase::RoundEnding;
             s.RoundEndState = std::make_shared<ChainRoundEndState>();
             s.RoundEndState->RoundEndPhase = RoundEndSubPhase::PresentAndVote;
             s.RoundEndState->CurrentChainStarterIdx = 3;
             s.RoundEndState->ChainsWeveFinished.insert(1);
         },
         "0D A2 06 0A 08 04 62 06 08 01 10 03 18 01"},
        {"match end",
         [](ChainModeState& s) {
             s.RoundPhase = ChainModeRoundPhase::MatchEnding;
             s.MatchEndState = std::make_shared<MatchEndState>();
             EndingPlayerInfo info;
             info.PlayerId = "p";
             info.Score = 3;
             s.MatchEndState->Infos.push_back(info);
         },
         "0D A2 06 0B 08 07 6A 07 0A 05 0A 01 70 10 03"},
        {"audience modifier vote",
         [](ChainModeState& s) {
             s.RoundPhase = ChainModeRoundPhase::StreamVoteModifiers;
             s.StreamerModifierVoteState = std::make_shared<ModeState::StreamModifierVoteState>();
             s.StreamerModifierVoteState->State = PollState::Ongoing;
             s.StreamerModifierVoteState->NumberOfVotes.insert_or_assign(GameSpecialMode::Weight, 5);
         },
         "0D A2 06 0C 08 08 72 08 08 01 12 04 08 02 10 05"},
        {"audience suggestions",
         [](ChainModeState& s) {
             s.RoundPhase = ChainModeRoundPhase::StreamSuggestWords;
             s.StreamerWordSuggestState = std::make_shared<StreamWordSuggestState>();
             s.StreamerWordSuggestState->NumberOfSuggestedWords = 4;
         },
         "0D A2 06 06 08 09 7A 02 08 04"},
    };
    for (const StateRow& row : rows) {
        SCOPED_TRACE(row.name);
        ChainModeState state;
        row.fill(state);
        const platform::Bytes payload = PayloadOf(state);
        EXPECT_EQ(Hex(payload), Canon(row.hex));
        // Decoding starts from the fixture and not from the payload just encoded, so a mistake
        // made the same way in both directions can't cancel itself out. Encoding the result again
        // shows that no field in the row was lost, without comparing fields one by one.
        auto [back, result] = DecodePayload<ChainModeState>(FromHex(row.hex));
        // This has to be an ASSERT: back is dereferenced on the next line. A failure ends the
        // test, so the rows after it are not run.
        ASSERT_TRUE(result.Ok()) << result.Error();
        EXPECT_EQ(Hex(PayloadOf(*back)), Canon(row.hex));
    }
}

// The Chain fixtures above begin with 0D A2 06, this payload with 0D AA 06. Decoding it as a Chain
// state must report an error and not hand back a default state as a success.
TEST_F(ChainWire, AStateOfAnotherModeIsRefused) {
    auto [back, result] = DecodePayload<ChainModeState>(FromHex("0D AA 06 00"));
    EXPECT_FALSE(result.Ok());
}

// Protobuf merging normally appends repeated elements to those already there. These lists must be
// replaced instead: two stored votes and one arriving leave one vote, not three.
TEST_F(ChainWire, ReplacingListsDropWhatTheReceiverHeld) {
    ChainRoundEndState stored;
    stored.VotesByIdx = {WordMatchVote(1, true, false), WordMatchVote(2, false, false)};
    // One vote arriving replaces both.
    ASSERT_TRUE(stored.DecodeBody(FromHex("22 06 08 03 10 01 18 01")).Ok());
    // The size is asserted first because the next lines index element 0.
    ASSERT_EQ(stored.VotesByIdx.size(), 1u);
    EXPECT_EQ(stored.VotesByIdx[0].PlayerIdx, 3);
    EXPECT_TRUE(stored.VotesByIdx[0].AutoAcceptOnTimeout);

    // A new state with an empty vote list replaces the stored state and its votes.
    ChainModeState current;
    current.RoundPhase = ChainModeRoundPhase::RoundEnding;
    current.RoundEndState = std::make_shared<ChainRoundEndState>(stored);
    // These are the bytes of the "round end" row above, whose state was filled without any votes.
    auto [next, result] = DecodePayload<ChainModeState>(FromHex("0D A2 06 0A 08 04 62 06 08 01 10 03 18 01"));
    ASSERT_TRUE(result.Ok());
    ASSERT_NE(next->RoundEndState, nullptr);
    EXPECT_TRUE(next->RoundEndState->VotesByIdx.empty());

    // The same rule holds for offered words when decoding into an existing object: "old" gives way
    // to "a", where appending would leave both.
    ChooseWordState::WordState words;
    words.Words = {"old"};
    ASSERT_TRUE(platform::proto::DecodeInto(FromHex("0A 01 61"), words).Ok());
    EXPECT_EQ(words.Words, std::vector<std::string>{"a"});
}

// Each message sets just the fields its row needs. The expected bytes start with the message
// header, followed by the body.
TEST_F(ChainWire, ChainMessages) {
    SendWordAccept accept;
    accept.Accept = true;
    MsgVote vote;
    vote.Positive = true;
    vote.IsAutoAccept = true;
    WordMatchVotingResult match;
    match.WordsMatch = true;
    CuratedDrawingChoiceMsg hostChooses;
    // A negative index covers the sign-extended ten-byte form in a message, as the negative
    // drawing id does in the state rows.
    hostChooses.RewardedChainIdx = -1;
    ChainRoundEndState roundEnd;
    roundEnd.AudienceVotesNo = 2;
    // The rows point at the local messages above, so these must stay alive until the call returns.
    testsupport::ExpectWireRows({
        {&accept, "19 08 01"},
        {&vote, "20 08 01 10 01"},
        {&match, "32 08 01"},
        {&hostChooses, "36 08 FF FF FF FF FF FF FF FF FF 01"},
        {&roundEnd, "30 58 02"},
    });
}

}  // namespace
}  // namespace scrivora::match_test
