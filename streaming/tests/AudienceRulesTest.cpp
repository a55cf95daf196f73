// Tests how audience chat becomes votes and suggestions per phase.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/tests/RandomTestSupport.h"
#include "streaming/tests/StreamingTestSupport.h"

namespace scrivora::testing {
namespace {

using Lines = std::vector<StreamingBridge::StreamerChatMessage>;

// Feeds batches of chat lines to the sync and chain adapters and checks the votes, suggestions,
// confetti and guesses they count. The fixture supplies the round state, the adapters and the
// lines; a test sets the phase first, because the phase decides which rule a batch meets. Counts
// build up over several batches until a reset or a reading that clears them. Where a result is
// drawn at random, a byte source with queued numbers makes the draw repeatable. The vote helper
// returns -1 for a mode that is not in the map, which keeps it apart from a mode that is there
// with 0 votes.
std::int32_t Votes(const IStreamingGameModeAdapter& a, GameSpecialMode mode) {
    const auto votes = a.ModeVoteCount();
    const auto* count = votes.find_value(mode);
    return count == nullptr ? -1 : *count;
}

// ---- routing

TEST_F(StreamingTest, BatchesGoToTheRuleOfThePhase) {
    auto sync = MakeSync(SyncModeRoundPhase::ChoosingWord, "cat");
    // While the word is being chosen, a vote, a correct guess and confetti all have to be ignored,
    // though each would count in its own phase.
    sync->ReceiveMsgBatch({Line("a", "!pixel"), Line("b", "cat"), Line("c", "!confetti")});
    EXPECT_TRUE(sync->ModeVoteCount().empty());
    EXPECT_EQ(sync->TotalGuesses, 0);
    EXPECT_TRUE(sync->GetConfettiCountAndReset().empty());

    syncState->RoundPhase = SyncModeRoundPhase::MatchEnding;
    sync->ReceiveMsgBatch({Line("a", "!pixel"), Line("c", "!confetti")});
    EXPECT_TRUE(sync->ModeVoteCount().empty());
    // The size is the number of platforms with confetti, not the number of lines.
    EXPECT_EQ(sync->GetConfettiCountAndReset().size(), 1u);

    // Without a round manager the batch is dropped, even though the phase set next is the one that
    // takes modifier votes.
    syncRoundManager = false;
    syncState->RoundPhase = SyncModeRoundPhase::StreamVoteModifiers;
    sync->ReceiveMsgBatch({Line("a", "!pixel")});
    EXPECT_TRUE(sync->ModeVoteCount().empty());
}

TEST_F(StreamingTest, ChainWordMatchVotesCountOnlyWhilePresentingTheRoundEnd) {
    auto chain = MakeChain(ChainModeRoundPhase::RoundEnding);
    chain->ReceiveMsgBatch({Line("a", "!yes")});  // no round-end state yet
    chainState->RoundEndState = std::make_shared<ChainModeMessages::ChainRoundEndState>();
    chainState->RoundEndState->RoundEndPhase = ChainModeMessages::RoundEndSubPhase::Picking;
    chain->ReceiveMsgBatch({Line("a", "!yes")});
    EXPECT_EQ(chain->VotesYes, 0);
    chainState->RoundEndState->RoundEndPhase = ChainModeMessages::RoundEndSubPhase::PresentAndVote;
    // The vote of `a` moves from yes to no and the repeated no adds nothing; `b` gives the one
    // yes. The lines of `c` and `d` differ in case or by a trailing space and do not count.
    chain->ReceiveMsgBatch({Line("a", "!yes"), Line("a", "!no"), Line("a", "!no"), Line("b", "!yes"), Line("c", "!Yes"),
                            Line("d", "!yes ")});
    EXPECT_EQ(chain->VotesYes, 1);
    EXPECT_EQ(chain->VotesNo, 1);
    chain->ResetAndPrepareForNextRound();
    EXPECT_EQ(chain->VotesYes + chain->VotesNo, 0);
}

// ---- modifier votes

TEST_F(StreamingTest, AViewersVoteMovesAndRepeatsLeaveTheCountsAlone) {
    auto chain = MakeChain(ChainModeRoundPhase::StreamVoteModifiers);
    // The first vote is taken back when the second arrives, so Invisible goes 1, 0 and Weight goes
    // 0, 1; the third line repeats the current choice and changes nothing.
    chain->ReceiveMsgBatch({Line("v", "!invis"), Line("v", "!gravity"), Line("v", "!gravity")});
    EXPECT_EQ(Votes(*chain, GameSpecialMode::Invisible), 0);  // stays in the map at 0
    EXPECT_EQ(Votes(*chain, GameSpecialMode::Weight), 1);
}

TEST_F(StreamingTest, OnlyExactCommandsAreVotes) {
    auto chain = MakeChain(ChainModeRoundPhase::StreamVoteModifiers);
    chain->ReceiveMsgBatch(
        {Line("a", "!Pixel"), Line("b", " !pixel"), Line("c", "!pixel "), Line("d", "pixel"), Line("e", "!none")});
    const auto votes = chain->ModeVoteCount();
    // Only `!none` matches exactly, and it is a real vote for Normal; the four near misses leave
    // no entry behind.
    EXPECT_EQ(votes.size(), 1u);
    EXPECT_EQ(Votes(*chain, GameSpecialMode::Normal), 1);
}

TEST_F(StreamingTest, EditorModeCountsEveryVote) {
    chainState = std::make_shared<ChainModeMessages::ChainModeState>();
    chainState->RoundPhase = ChainModeRoundPhase::StreamVoteModifiers;
    ChainStreamingAdapter::ModeView view;
    view.hasRoundManager = [] { return true; };
    view.state = [this]() -> const ChainModeMessages::ChainModeState* { return chainState.get(); };
    // With uniqueVotes off the author is not looked at: three lines from `v` give 2 and 1, and the
    // earlier votes are not taken back.
    ChainStreamingAdapter chain(view, /*uniqueVotes=*/false);
    chain.ReceiveMsgBatch({Line("v", "!pixel"), Line("v", "!pixel"), Line("v", "!invis")});
    EXPECT_EQ(Votes(chain, GameSpecialMode::PixelArt), 2);
    EXPECT_EQ(Votes(chain, GameSpecialMode::Invisible), 1);
}

TEST_F(StreamingTest, TiedModifiersAreDrawnEvenlyAndNoVotesMeanNormal) {
    auto sync = MakeSync(SyncModeRoundPhase::StreamVoteModifiers);
    // Starts at another mode on purpose, to show that the call writes Normal even when it returns
    // false.
    GameSpecialMode mode = GameSpecialMode::PixelArt;
    EXPECT_FALSE(sync->TryGetModifierWithMostVotes(mode));
    EXPECT_EQ(mode, GameSpecialMode::Normal);

    // Invisible and PixelArt tie at 2 votes each, and Normal with 1 is out of the draw.
    sync->ReceiveMsgBatch(
        {Line("a", "!invis"), Line("b", "!pixel"), Line("c", "!none"), Line("d", "!pixel"), Line("e", "!invis")});
    FixedByteSource random;
    std::map<GameSpecialMode, int> wins;
    // Ten consecutive numbers spread over two tied modes must give each of them five wins.
    for (std::uint32_t r = 0; r < 10; ++r) {
        random.QueueInt(r);
        ASSERT_TRUE(sync->TryGetModifierWithMostVotes(mode, &random));
        ++wins[mode];
    }
    EXPECT_EQ(wins, (std::map<GameSpecialMode, int>{{GameSpecialMode::Invisible, 5}, {GameSpecialMode::PixelArt, 5}}));
}

// ---- word suggestions

TEST_F(StreamingTest, SuggestionsOf46UnitsAreTakenAnd47Ignored) {
    auto chain = MakeChain(ChainModeRoundPhase::StreamSuggestWords);
    const std::string word46 = "!" + std::string(45, 'a');
    const std::string word47 = "!" + std::string(46, 'b');
    // 1 + 15 + 30 makes 46 units but 76 bytes, so a limit measured in bytes would wrongly turn
    // this word away.
    const std::string umlauts46 = "!" + std::string(15, 'x') + [] {
        std::string s;
        for (int i = 0; i < 30; ++i) s += "\xC3\xA4";  // two bytes, one unit each
        return s;
    }();
    chain->ReceiveMsgBatch({Line("a", word46), Line("b", word47), Line("c", umlauts46), Line("d", "no bang")});
    EXPECT_EQ(chain->WordSuggestCount, 2);
}

TEST_F(StreamingTest, RepeatsCountPerAuthorAndPicksNeverRepeat) {
    auto chain = MakeChain(ChainModeRoundPhase::StreamSuggestWords);
    chain->ReceiveMsgBatch({Line("a", "!tree"), Line("b", "!tree"), Line("c", "!tree"),  // three entries
                            Line("d", "!boat"), Line("d", "!boat"), Line("d", "!boat"),  // one entry
                            Line("e", "!pixel")});
    // Different authors each add an entry for the same word, which raises its chance in the draw,
    // while one author's repeats do not: 3 for tree, 1 for boat, 1 for pixel.
    EXPECT_EQ(chain->WordSuggestCount, 5);

    FixedByteSource random;
    // Entries: tree tree tree boat pixel; indices 0, 1 (tree again, drawn anew), 3, 4.
    for (std::uint32_t r : {0u, 1u, 3u, 4u}) random.QueueInt(r);
    // Five are asked for but only three different words exist, so the result is shorter than the
    // request.
    const auto picks = chain->GetWordSuggestions(5, &random);
    ASSERT_EQ(picks.size(), 3u);
    EXPECT_EQ(picks[0].Msg, "!tree");
    EXPECT_EQ(picks[0].UserID, "a");  // the first suggestion's author
    EXPECT_EQ(picks[0].Nick, "nick_a");
    EXPECT_EQ(picks[1].Msg, "!boat");
    EXPECT_EQ(picks[2].Msg, "!pixel");
    EXPECT_TRUE(chain->GetWordSuggestions(0).empty());
}

TEST_F(StreamingTest, ASuggestionIsHandedOnAsTheSanitisedWord) {
    auto chain = MakeChain(ChainModeRoundPhase::StreamSuggestWords);
    // The first line loses its tags, the control character and the trailing spaces, and so becomes
    // equal to the second.
    chain->ReceiveMsgBatch({Line("a", "!<b>big</b>\x01 cat  "), Line("b", "!big cat")});
    EXPECT_EQ(chain->WordSuggestCount, 2);  // the same word once sanitised
    // No random source is passed, so either entry may be drawn; both must give the same text.
    const auto picks = chain->GetWordSuggestions(1);
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(picks[0].Msg, "!big cat");
}

// ---- confetti

TEST_F(StreamingTest, ConfettiClassesPerPlatform) {
    // The pairs sit on both sides of each step: up to 10 the count stands for itself, 15 still
    // gives 10 and 16 gives 15, 50 gives 20 and 51 gives 25, and above 100 it is 30.
    const std::vector<std::pair<int, int>> table{{1, 1},   {9, 9},   {10, 10}, {15, 10},  {16, 15}, {20, 15},
                                                 {21, 20}, {50, 20}, {51, 25}, {100, 25}, {101, 30}};
    for (const auto& [count, cls] : table) EXPECT_EQ(IStreamingGameModeAdapter::ConfettiClass(count), cls) << count;

    auto chain = MakeChain(ChainModeRoundPhase::MatchEnding);
    Lines lines;
    // Twelve different viewers on one platform fall into class 10, while the three on the other
    // stay 3, so the platforms are not added together.
    for (int i = 0; i < 12; ++i) lines.push_back(Line("t" + std::to_string(i), "!confetti", Platform::Twitch));
    for (int i = 0; i < 3; ++i) lines.push_back(Line("y" + std::to_string(i), "!confetti", Platform::YouTube));
    // The capital letter makes this no command, hence no third platform in the result.
    lines.push_back(Line("z", "!Confetti", Platform::None));
    chain->ReceiveMsgBatch(lines);
    const auto result = chain->GetConfettiCountAndReset();
    EXPECT_EQ(result.size(), 2u);
    EXPECT_EQ(*result.find_value(Platform::Twitch), 10);
    EXPECT_EQ(*result.find_value(Platform::YouTube), 3);
    // The first reading emptied the counts.
    EXPECT_TRUE(chain->GetConfettiCountAndReset().empty());
}

// ---- Sync guesses

TEST_F(StreamingTest, GuessesOf47UnitsCountAnd48DoNot) {
    auto sync = MakeSync(SyncModeRoundPhase::Drawing, "cat");
    // The limit is one unit higher than for suggestions. `!cat` is counted as a guess like other
    // text, which gives 2 together with the line of 47.
    sync->ReceiveMsgBatch({Line("a", std::string(47, 'x')), Line("b", std::string(48, 'x')), Line("c", "!cat")});
    EXPECT_EQ(sync->TotalGuesses, 2);
    EXPECT_EQ(sync->EngagedPlayers(), 2);
}

TEST_F(StreamingTest, FirstCorrectGuesserByTimestampAndAnnouncedOnce) {
    // The spaces and the capital in the word must not matter: both `cat` and `CAT` are correct.
    auto sync = MakeSync(SyncModeRoundPhase::Drawing, "  Cat ");
    // The first guesser is the correct one with the lowest time, not the first in the batch: 3
    // beats 9, and the line at 1 is wrong.
    sync->ReceiveMsgBatch({Line("late", "cat", Platform::Twitch, 9), Line("early", "CAT", Platform::YouTube, 3),
                           Line("x", "dog", Platform::Twitch, 1)});
    EXPECT_EQ(firstNick, "nick_early");
    EXPECT_EQ(firstType, Platform::YouTube);
    // Its time of 0 is earlier than the announced one, but the announcement for this turn has been
    // made; the line still counts as correct.
    sync->ReceiveMsgBatch({Line("third", "cat", Platform::Twitch, 0)});
    EXPECT_EQ(firstNotifications, 1);
    EXPECT_EQ(sync->CorrectGuesses, 3);
}

TEST_F(StreamingTest, AViewerScoresOncePerTurnAndLaterLinesAreNoGuesses) {
    auto sync = MakeSync(SyncModeRoundPhase::Drawing, "cat");
    scoreGuesser = 7;
    // The second line still counts as a guess, but adds neither a correct guess nor score.
    sync->ReceiveMsgBatch({Line("a", "cat"), Line("a", "Cat")});  // two correct lines in one batch
    EXPECT_EQ(sync->CorrectGuesses, 1);
    EXPECT_EQ(sync->TotalGuesses, 2);
    sync->ReceiveMsgBatch({Line("a", "cat"), Line("a", "anything")});  // already correct this turn
    EXPECT_EQ(sync->TotalGuesses, 2);
    EXPECT_EQ(sync->IdToTotalScore.at("a"), 7);

    sync->ResetAndPrepareForNextRound();  // a new turn: scores stay, counts start over
    EXPECT_EQ(sync->TotalGuesses + sync->CorrectGuesses + sync->EngagedPlayers(), 0);
    scoreGuesser = 3;
    sync->ReceiveMsgBatch({Line("a", "cat")});
    // 7 from the first turn plus 3 from this one.
    EXPECT_EQ(sync->IdToTotalScore.at("a"), 10);
    EXPECT_EQ(firstNotifications, 2);
}

TEST_F(StreamingTest, BlankWordIgnoresTheBatch) {
    auto sync = MakeSync(SyncModeRoundPhase::Drawing, "   ");
    // Once trimmed, this line would equal the blank word, so without the check it would count as a
    // correct guess.
    sync->ReceiveMsgBatch({Line("a", "   ")});
    EXPECT_EQ(sync->TotalGuesses, 0);
}

TEST_F(StreamingTest, WinnersRankedByScoreThenByFirstScoring) {
    auto sync = MakeSync(SyncModeRoundPhase::Drawing, "cat");
    scoreGuesser = 5;
    sync->ReceiveMsgBatch({Line("b", "cat", Platform::YouTube), Line("a", "cat")});
    sync->ResetAndPrepareForNextRound();
    scoreGuesser = 2;
    sync->ReceiveMsgBatch({Line("c", "cat")});
    sync->ResetAndPrepareForNextRound();
    // Brings `c` to 2 + 2 = 4, still below the 5 of `a` and `b`, so scoring in more turns does not
    // outrank a higher total.
    sync->ReceiveMsgBatch({Line("c", "cat")});
    const auto winners = sync->GetWinners(2);
    ASSERT_EQ(winners.size(), 2u);
    EXPECT_EQ(winners[0].PlayerId, "b");  // 5, scored before a
    EXPECT_EQ(winners[0].Nick, "nick_b");
    EXPECT_EQ(winners[0].StreamerService, Platform::YouTube);
    EXPECT_EQ(winners[0].Score, 5);
    EXPECT_EQ(winners[1].PlayerId, "a");
    // Asking for more winners than there are scorers returns those that exist.
    EXPECT_EQ(sync->GetWinners(10).size(), 3u);
}

}  // namespace
}  // namespace scrivora::testing
