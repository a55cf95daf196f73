// The Chain accolade parser over stores filled by hand: proposed words, every guess of
// every chain (saviours and breakers of long chains, capitals and marks), votes and
// curation, Chain's timing rules and a failing step.
#include <gtest/gtest.h>

#include <stdexcept>

#include "match/MatchContext.h"
#include "modes/chain/ChainAccoladeParser.h"
#include "testsupport/match/AccoladeStores.h"

namespace scrivora {
namespace {

using testsupport::AccoladeStores;
using A = AccoladeEnum;

// Each accolade test fills an AccoladeStores by hand, runs ChainAccoladeParser over it and reads
// back who holds which accolade; one test checks only the lifetime of the parser's records.
// AddChain builds the chains from Guess entries, whose author is an index into the player ids
// given to the stores. Index 0 starts the chain in most tests, and the others guess. Records for
// drawing phases do not come from the chains, so tests that need them call PersistClientData
// before Evaluate.
struct Guess {
    std::uint8_t author;
    std::string word;
    bool filledIn = false;
};

// A chain of `starter` in `round`: the start, then a drawing and a guess per entry; with
// `trailingDrawing` one more drawing at the end.
void AddChain(AccoladeStores& stores, std::uint8_t starter, std::uint32_t round,
              std::shared_ptr<GameChainSegment> start, const std::vector<Guess>& guesses,
              bool trailingDrawing = false) {
    stores.chains.CreateNewChainForPlayerIdx(starter, round, std::move(start));
    // Ids count up from a base per round and starter: round 1, starter 0 gives 1001, 1002 and so
    // on, and starter 1 begins at 1011. They stay distinct for up to ten drawings a chain.
    std::int32_t drawingId = 1000 * static_cast<std::int32_t>(round) + 10 * starter;
    // Each entry adds two segments after the start, so three guesses make 1 + 2 * 3 = 7 segments,
    // and two guesses with a trailing drawing make 6.
    for (const Guess& guess : guesses) {
        stores.chains.AddAtEndOfChainByPlayerIdx(starter, round, std::make_shared<GameDrawing>(starter, ++drawingId));
        stores.chains.AddAtEndOfChainByPlayerIdx(starter, round,
                                                 std::make_shared<GameWord>(guess.author, guess.word, guess.filledIn));
    }
    if (trailingDrawing)
        stores.chains.AddAtEndOfChainByPlayerIdx(starter, round, std::make_shared<GameDrawing>(starter, ++drawingId));
}

std::shared_ptr<GameChainSegment> Picked(const std::string& word) {
    return std::make_shared<GameChainStartPickedWord>(word);
}

// The breaker is the last guesser who goes wrong after right guesses, the saviour the last guesser
// who is right after wrong ones. A chain that was already right once before its last right guess
// has neither.
TEST(ChainAccolades, SaviourAndBreakerOnSevenSegmentChainsOnly) {
    struct Case {
        const char* name;
        std::vector<std::string> guesses;  // by players 1, 2, 3 in turn
        bool trailingDrawing;              // 7 segments only with three guesses, else 6 with a drawing
        bool saviour, breaker;
    };
    // The first row breaks the chain only if "Apple" and " apple " count as right, so it also
    // checks that case and surrounding spaces are ignored.
    const std::vector<Case> cases = {
        {"right, right, wrong", {"Apple", " apple ", "pear"}, false, false, true},
        {"wrong, wrong, right", {"pear", "plum", "apple"}, false, true, false},
        {"right, wrong, right", {"apple", "plum", "apple"}, false, false, false},
        {"six segments", {"apple", "pear"}, true, false, false},
    };
    for (const Case& c : cases) {
        AccoladeStores stores({"s", "g1", "g2", "g3"});
        std::vector<Guess> guesses;
        // Authors start at 1 because index 0 is the starter, who does not guess here.
        for (std::size_t i = 0; i < c.guesses.size(); ++i)
            guesses.push_back({static_cast<std::uint8_t>(i + 1), c.guesses[i]});
        AddChain(stores, 0, 1, Picked("apple"), guesses, c.trailingDrawing);
        ChainAccoladeParser parser;
        // Evaluate returns a failure message, so an empty result means that no step threw.
        EXPECT_FALSE(parser.Evaluate(stores.view, stores.Sources())) << c.name;
        // With two guesses the last guesser is g2, so the short chain is checked on the player who
        // would have earned the accolade.
        const std::string last = c.guesses.size() == 3 ? "g3" : "g2";
        EXPECT_EQ(stores.Has(last, A::Guess_Saviour_SingleRound), c.saviour) << c.name;
        EXPECT_EQ(stores.Has(last, A::Guess_BrokeChain_SingleRound), c.breaker) << c.name;
    }
}

TEST(ChainAccolades, ClairvoyantAndBreakerOfChainsNeedOnePlayerFourTimes) {
    for (const bool onePlayer : {true, false}) {
        AccoladeStores stores({"s", "g1", "g2", "g3"});
        stores.view.spec.RoundCount = 4;
        for (std::uint32_t round = 1; round <= 4; ++round) {
            // The condition groups as (onePlayer or round <= 2), then 3 or 2. With one player g3
            // breaks all four chains; otherwise g3 breaks rounds 1 and 2, and g2 breaks rounds 3
            // and 4.
            const std::uint8_t breaker = onePlayer || round <= 2 ? 3 : 2;
            // The middle guesser is whichever of 2 and 3 is not the breaker, so each player still
            // guesses once per chain.
            AddChain(stores, 0, round, Picked("apple"),
                     {{1, "apple"}, {static_cast<std::uint8_t>(breaker == 3 ? 2 : 3), "apple"}, {breaker, "pear"}});
        }
        ChainAccoladeParser parser;
        parser.Evaluate(stores.view, stores.Sources());
        EXPECT_EQ(stores.Has("g3", A::Guess_BreakerOfChains_TotalGame), onePlayer);
        // Every chain here ends wrong, so nobody saves one in either pass, and two broken chains
        // each are too few for g2 or g3.
        EXPECT_TRUE(stores.Holders(A::Guess_Clairvoyant_TotalGame).empty());
        EXPECT_FALSE(stores.Has("g2", A::Guess_BreakerOfChains_TotalGame));
    }
}

TEST(ChainAccolades, ClairvoyantSavesFourChains) {
    AccoladeStores stores({"s", "g1", "g2", "g3"});
    stores.view.spec.RoundCount = 4;
    // Both earlier guesses are wrong and g3 is right in all four rounds, which earns the
    // whole-game accolade besides the single-round one.
    for (std::uint32_t round = 1; round <= 4; ++round)
        AddChain(stores, 0, round, Picked("apple"), {{1, "pear"}, {2, "plum"}, {3, "Apple"}});
    ChainAccoladeParser parser;
    parser.Evaluate(stores.view, stores.Sources());
    EXPECT_EQ(stores.Holders(A::Guess_Clairvoyant_TotalGame), std::vector<std::string>{"g3"});
    EXPECT_TRUE(stores.Has("g3", A::Guess_Saviour_SingleRound));
}

TEST(ChainAccolades, RecordsAreAPerClientStoreEmptiedByTheReset) {
    MatchContext match, other;
    ChainAccoladeParser& records = match.ModeStore<ChainAccoladeParser>();
    // A report with default counters still makes an entry, which gives the reset something to
    // remove.
    records.PersistClientData("a", 1, {});
    EXPECT_EQ(&records, &match.ModeStore<ChainAccoladeParser>());
    EXPECT_NE(&records, &other.ModeStore<ChainAccoladeParser>());
    EXPECT_EQ(records.GetDataForPlayer("a").DataPerDrawing.size(), 1U);
    // The reset empties the store in place: the reference taken before it is read again
    // afterwards.
    match.Round().RunResetHooks();
    EXPECT_TRUE(records.GetDataForPlayer("a").DataPerDrawing.empty());
}

TEST(ChainAccolades, CapitalsAndMarksCounting) {
    AccoladeStores stores({"s", "g"});
    // All five guesses are by player 1 in one chain: four typed, then one filled in. The filled-in
    // one counts for capitals but not for lengths.
    AddChain(stores, 0, 1, Picked("apple"),
             {{1, "WHAT?!"}, {1, "so..."}, {1, "......"}, {1, "\xEF\xBC\x9F?"}, {1, "PEAR", true}});
    ChainAccoladeParser parser;
    parser.Evaluate(stores.view, stores.Sources());
    const auto& g = parser.GetDataForPlayer("g").GuessData;
    EXPECT_EQ(g.NrOfGuessInAllCaps, 1);  // "PEAR", filled in; not "WHAT?!"
    EXPECT_EQ(g.NrOfQuestionmarks, 3);   // one in "WHAT?!", a full-width and a plain one
    EXPECT_EQ(g.NrOfExclamationmarks, 1);
    EXPECT_EQ(g.NrOfDotDotDot, 6);  // "so..." and "......" add 3 each
    // "so..." and "......" end in a dot.
    EXPECT_EQ(g.NrOfGuessWithDotAtEnd, 2);
    // The full-width question mark takes three bytes in UTF-8 but is one UTF-16 unit, so the
    // fourth guess has length 2.
    EXPECT_EQ(g.LengthsOfGuesses, (std::vector<int>{6, 5, 6, 2}));  // UTF-16 units, filled-in not counted
    // (6 + 5 + 6 + 2) / 4 = 19 / 4 = 4.75, cut to 4 by whole-number division.
    EXPECT_EQ(g.AvgGuessLength, 4);
    EXPECT_FALSE(g.HadOnlyRandomGuesses);
    // The round must have an entry even with no right guess, since at() throws on a missing key.
    EXPECT_EQ(g.NrOfCorrectGuessesPerRound.at(1), 0);
    // Q / S = 3 / 4 is below 3: not unsure. A single guess of three marks would be.
    EXPECT_FALSE(stores.Has("g", A::Guess_Unsure_TotalGame));
}

TEST(ChainAccolades, BlankedAwayAndOnlyHereForDrawing) {
    AccoladeStores stores({"s", "idle", "artist"});
    // Both guessers have only filled-in guesses, so what tells them apart is the drawing stored
    // next.
    AddChain(stores, 0, 1, Picked("apple"), {{1, "pear", true}, {2, "plum", true}, {1, "fig", true}});
    // Drawing 77 has a line and is reported by artist below, while idle's id 78 has no stored
    // drawing. That keeps artist from counting as away from the device.
    stores.Drawing(77, {AccoladeStores::Line(3)});
    ChainAccoladeParser parser;
    parser.PersistClientData("artist", 77, {});
    parser.PersistClientData("idle", 78, {});  // a guessing phase's report: counters all 0
    parser.Evaluate(stores.view, stores.Sources());
    EXPECT_TRUE(stores.Has("idle", A::Guess_Blanked_TotalGame));
    EXPECT_TRUE(stores.Has("idle", A::Misc_AwayFromDevice));
    EXPECT_TRUE(stores.Has("artist", A::Misc_OnlyHereForDrawing));
    EXPECT_FALSE(stores.Has("artist", A::Misc_AwayFromDevice));
    // Counters that are all 0 also meet the no-undo and no-erase accolades, so idle collects these
    // too.
    for (A none : {A::Draw_Undo_None_SingleRound, A::Draw_Erase_None_SingleRound, A::Draw_Undo_None_TotalGame,
                   A::Draw_Erase_None_TotalGame})
        EXPECT_TRUE(stores.Has("idle", none)) << EnumToString(none);
}

TEST(ChainAccolades, WordChoicesOnlyWithOwnWords) {
    // Both passes build the same chains and differ only in the own-words setting, so any accolade
    // that changes depends on that setting alone.
    for (const bool ownWords : {false, true}) {
        AccoladeStores stores({"a", "b", "c"});
        stores.view.spec.ProvideOwnWords = ownWords;
        auto proposed = [](std::uint8_t author, std::string word, bool notProposed, bool usedRandom) {
            auto start = std::make_shared<GameChainStartProposedWord>();
            start->ChainStartWord = usedRandom ? "random" : word;
            // The word is moved from here, so this must come after the line above, which may copy
            // it.
            start->WordTheChainStarterWasProposed = std::move(word);
            start->ProposedWordAuthorIdx = author;
            start->NeighbourDidNotProposeWord = notProposed;
            start->ChainStarterUsedRandomWordInsteadOfProposedWord = usedRandom;
            return start;
        };
        // b proposed a long word that a kept; c proposed to b, who replaced it; nobody proposed to c.
        AddChain(stores, 0, 1, proposed(1, "a very long proposal indeed", false, false), {{1, "x"}});
        AddChain(stores, 1, 1, proposed(2, "short", false, true), {{2, "y"}});
        AddChain(stores, 2, 1, proposed(0, "", true, true), {{0, "z"}});
        ChainAccoladeParser parser;
        parser.Evaluate(stores.view, stores.Sources());
        // The third chain names a as the neighbour who proposed nothing, which makes a the
        // undecided one.
        EXPECT_EQ(stores.Has("a", A::WordChoice_Undecided_TotalGame), ownWords);
        EXPECT_FALSE(stores.Has("b", A::WordChoice_Undecided_TotalGame));
        EXPECT_EQ(stores.Has("b", A::WordChoice_HardToPlease_TotalGame), ownWords);
        // c also counts as hard to please: its chain used a random word, although no word had been
        // proposed to it.
        EXPECT_EQ(stores.Has("c", A::WordChoice_HardToPlease_TotalGame), ownWords);
        EXPECT_FALSE(stores.Has("a", A::WordChoice_HardToPlease_TotalGame));
        // The value is the length of b's proposal as text: "a very long proposal indeed" has 27
        // characters. Without own words there is no value at all.
        EXPECT_EQ(stores.ValueOf("b", A::WordChoice_ToughNeighbour_TotalGame),
                  ownWords ? std::optional<std::string>("27") : std::nullopt);
    }
}

TEST(ChainAccolades, FavouriteDrawerLateVoterAndEveryonesFavourite) {
    struct Case {
        const char* name;
        std::vector<std::string> picks;  // drawers the starter picked, one per round
        bool someonesFavourite;
    };
    // Three picks of the same drawer are enough, two are too few, and one different pick among
    // three spoils it.
    const std::vector<Case> cases = {
        {"two picks", {"d", "d"}, false},
        {"three of one drawer", {"d", "d", "d"}, true},
        {"three, one differs", {"d", "e", "d"}, false},
    };
    for (const Case& c : cases) {
        AccoladeStores stores({"s", "d", "e"});
        stores.view.spec.RoundCount = static_cast<std::uint8_t>(c.picks.size());
        for (std::uint32_t round = 1; round <= c.picks.size(); ++round) {
            AddChain(stores, 0, round, Picked("apple"), {{1, "x"}, {2, "y"}});
            auto summary = stores.chains.TryGetChainSummary(round, 0, "s");
            // Stops the test here if the summary is missing, because the next lines write through
            // the pointer.
            ASSERT_NE(summary, nullptr);
            summary->HasDrawingBeenCurated = true;
            summary->CuratedRewardedPlayerId = c.picks[round - 1];
            // Only automatic acceptances: nobody is the last voter.
            summary->Votes->push_back(WordMatchVote(1, true, true));
            summary->Votes->push_back(WordMatchVote(2, true, true));
        }
        ChainAccoladeParser parser;
        parser.Evaluate(stores.view, stores.Sources());
        EXPECT_EQ(stores.ValueOf("s", A::VoteCurate_SomeonesFavouriteDrawer_TotalGame),
                  c.someonesFavourite ? std::optional<std::string>("d") : std::nullopt)
            << c.name;
        // Only s picks in these matches, so d is everyone's favourite exactly when d is the
        // favourite of s.
        EXPECT_EQ(stores.Has("d", A::VoteCurate_EveryonesFavouriteDrawer_TotalGame), c.someonesFavourite) << c.name;
        EXPECT_TRUE(stores.Holders(A::VoteCurate_LateVoter_TotalGame).empty()) << c.name;
    }
    // One real vote, the last, makes its voter the late voter of every evaluated chain.
    AccoladeStores stores({"s", "d"});
    AddChain(stores, 0, 1, Picked("apple"), {{1, "x"}});
    auto summary = stores.chains.TryGetChainSummary(1, 0, "s");
    summary->Votes->push_back(WordMatchVote(1, true, false));
    // This automatic vote by s is stored after d's real one, yet d is expected as the late voter:
    // automatic votes are passed over when looking for the last.
    summary->Votes->push_back(WordMatchVote(0, true, true));
    ChainAccoladeParser parser;
    parser.PersistClientData("s", 1, {});
    parser.PersistClientData("d", 2, {});
    parser.Evaluate(stores.view, stores.Sources());
    EXPECT_EQ(stores.Holders(A::VoteCurate_LateVoter_TotalGame), std::vector<std::string>{"d"});
}

TEST(ChainAccolades, AFailingStepKeepsTheEarlierCandidates) {
    AccoladeStores stores({"a", "b"});
    stores.Say("a", 6);
    AddChain(stores, 0, 1, Picked("apple"), {{1, "x"}});
    // Any step that turns a player index into an id now throws, while the chat step gets by
    // without the lookup.
    stores.view.indexToId = [](std::uint8_t) -> std::string { throw std::out_of_range("no player at that index"); };
    ChainAccoladeParser parser;
    // The zero counters would earn b the no-undo accolade if the drawing step ran, so its absence
    // below shows that evaluation stopped before it.
    parser.PersistClientData("b", 9, {});
    const auto failure = parser.Evaluate(stores.view, stores.Sources());
    // Must hold before the message is read, since an empty optional may not be dereferenced.
    ASSERT_TRUE(failure);
    EXPECT_EQ(*failure, "no player at that index");
    EXPECT_TRUE(stores.Has("a", A::Chat_Chatty));                // the chat step ran
    EXPECT_FALSE(stores.Has("b", A::Draw_Undo_None_TotalGame));  // the drawing step did not
}

}  // namespace
}  // namespace scrivora
