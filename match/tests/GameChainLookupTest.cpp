// The chain store: its adding rules, lookups, summaries, dump, and export and import.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "match/chain/GameChainLookup.h"
#include "testsupport/core/LogCapture.h"

namespace scrivora {
namespace {

using Segment = GameChainLookup::Segment;

// These helpers return a new object on each call, so two segments that count as equal in the tests
// are equal by content, not by pointer.
Segment Picked(const char* word = "sun") { return std::make_shared<GameChainStartPickedWord>(word); }
Segment Drawing(std::uint8_t drawer, std::int32_t id) { return std::make_shared<GameDrawing>(drawer, id); }
Segment Word(std::uint8_t author, const char* word) { return std::make_shared<GameWord>(author, word); }

// One operation on chain (0, 1): create with a start, append, or put at a position.
struct Op {
    // End lets the store choose the position, while At names it. The store applies different rules
    // to the two, which is why the cases below cover both.
    enum Kind { Create, End, At } kind;
    Segment segment;
    // Read for At only; Create and End ignore it.
    std::uint8_t pos = 0;
};

struct RuleCase {
    const char* name;
    std::vector<Op> setup;
    // Only this operation is judged. The setup before it may itself be refused, as in the case
    // that needs an existing but empty chain.
    Op last;
    bool changed;
    const char* log;    // the one line the last operation logs, or ""
    const char* chain;  // the chain afterwards
};

bool Apply(GameChainLookup& store, const Op& op) {
    switch (op.kind) {
        // Creating reports no result, so true stands in for it and the setup can use the same
        // function.
        case Op::Create: store.CreateNewChainForPlayerIdx(0, 1, op.segment); return true;
        case Op::End: return store.AddAtEndOfChainByPlayerIdx(0, 1, op.segment);
        case Op::At: return store.AddAtIdxOfChainByPlayerIdx(0, 1, op.pos, op.segment);
    }
    return false;
}

TEST(GameChainRules, AppendAndPutAt) {
    // Positions count the start as 0. After a start, D(5) and W(a) the length is 3: appending W(b)
    // replaces W(a) at position 2, while putting W(b) at 3 would make two words in a row and is
    // refused. A position equal to the length extends the chain; one beyond it would leave a hole,
    // as position 2 does in a chain of 1.
    const RuleCase cases[] = {
        {"appending a word after a word updates it",
         {{Op::Create, Picked()}, {Op::End, Drawing(1, 5)}, {Op::End, Word(2, "a")}},
         {Op::End, Word(2, "b")},
         true,
         "",
         "D(5) W(b)"},
        {"putting a word after a word at the end is refused",
         {{Op::Create, Picked()}, {Op::At, Drawing(1, 5), 1}, {Op::At, Word(2, "a"), 2}},
         {Op::At, Word(2, "b"), 3},
         false,
         "E:[0] Cannot have multiple subsequent chain segments of type 'GameWord'",
         "D(5) W(a)"},
        {"an equal segment changes nothing, silently",
         {{Op::Create, Picked()}, {Op::End, Drawing(1, 5)}},
         {Op::End, Drawing(1, 5)},
         false,
         "",
         "D(5)"},
        {"a drawing cannot start a chain",
         {},
         {Op::At, Drawing(1, 5), 0},
         false,
         "E:[0] Cannot start a chain with segment of type 'GameDrawing'",
         ""},
        {"appending to an empty chain needs a start",
         {{Op::At, Drawing(1, 5), 0}},
         {Op::End, Drawing(1, 5)},
         false,
         "E:[0] Cannot start a chain with segment of type 'GameDrawing'",
         ""},
        {"no holes",
         {{Op::Create, Picked()}},
         {Op::At, Drawing(1, 5), 2},
         false,
         "E:[0] Unable to add segment at pos 2. We only have 1 segments and we don't support holes.",
         ""},
        {"appending to a missing chain creates nothing",
         {},
         {Op::End, Picked()},
         false,
         "W:[0] No local chain available for round 1. Not updating ...",
         "<none>"},
        {"putting at a stored position updates it",
         {{Op::Create, Picked()}, {Op::At, Drawing(1, 5), 1}},
         {Op::At, Drawing(1, 6), 1},
         true,
         "",
         "D(6)"},
        {"a stored segment keeps its class",
         {{Op::Create, Picked()}, {Op::At, Drawing(1, 5), 1}},
         {Op::At, Word(1, "x"), 1},
         false,
         "E:[0] Cannot update type of existing chain segment from 'GameDrawing' to 'GameWord'",
         "D(5)"},
        {"the first segment may be put at position 0", {}, {Op::At, Picked(), 0}, true, "", ""},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameChainLookup store;
        {
            // Takes up whatever the setup logs and ends with this block, so the capture below
            // holds only the line of the last operation.
            testsupport::ScopedLogCapture setup;
            for (const Op& op : c.setup) Apply(store, op);
        }
        testsupport::ScopedLogCapture capture;
        EXPECT_EQ(Apply(store, c.last), c.changed);
        EXPECT_EQ(capture.recorder->Single(), c.log);
        // The chain after the start, in short: D or D(id) for drawings, W(word) for guesses.
        std::string shape;
        if (const auto* chain = store.TryGetChainByPlayerIdx(0, 1)) {
            for (std::size_t i = 0; i < chain->size(); ++i) {
                const GameChainSegment* s = (*chain)[i].get();
                // Only a real start at position 0 is skipped, so a chain that wrongly began with a
                // drawing would show up in the shape. A chain with just its start and an empty
                // chain look the same here.
                if (i == 0 && AsChainStart(s) != nullptr) continue;
                if (!shape.empty()) shape += " ";
                if (const auto* d = dynamic_cast<const GameDrawing*>(s)) {
                    shape += "D(" + std::to_string(d->DrawingId) + ")";
                } else if (const auto* w = dynamic_cast<const GameWord*>(s)) {
                    shape += "W(" + w->Word + ")";
                }
            }
        } else {
            shape = "<none>";
        }
        EXPECT_EQ(shape, c.chain);
    }
}

TEST(GameChainRules, RefusedFirstDrawingLeavesAnEmptyChainThatListsItsOwner) {
    GameChainLookup store;
    testsupport::ScopedLogCapture capture;
    // The refusal concerns the segment only: the chain for starter 4 in round 2 is created before
    // it and stays. The owner is therefore listed, though there is no start and the length is 0.
    EXPECT_FALSE(store.AddAtIdxOfChainByPlayerIdx(4, 2, 0, Drawing(4, 1)));
    EXPECT_EQ(store.GetChainOwners(2), std::vector<std::uint8_t>{4});
    EXPECT_TRUE(store.GetChainStarts(2).empty());
    EXPECT_EQ(store.GetChainLengthByPlayerIdx(4, 2), 0);
}

class ChainStore : public ::testing::Test {
protected:
    // Chain of starter s in round r: start, then alternately drawing and guess.
    void Build(std::uint8_t s, std::uint32_t r, Segment start, std::vector<Segment> rest) {
        store.CreateNewChainForPlayerIdx(s, r, std::move(start));
        // An append that changes nothing returns false, so a segment equal to the one before it
        // would fail here. A failed ASSERT leaves Build only; the calling test goes on.
        for (Segment& seg : rest) ASSERT_TRUE(store.AddAtEndOfChainByPlayerIdx(s, r, seg));
    }
    GameChainLookup store;
    // Records the log for the whole test, including what Build causes.
    testsupport::ScopedLogCapture capture;
};

TEST_F(ChainStore, LookupsAndOwnerOrder) {
    Build(3, 1, Picked("owl"), {Drawing(4, 10), Word(5, "bird")});
    Build(1, 1, Picked("cat"), {Drawing(2, 11)});
    Build(2, 2, Picked("dog"), {});
    // Owners come in the order their chains were first created, not by index, hence 3 before 1.
    // The chain of round 2 is left out.
    EXPECT_EQ(store.GetChainOwners(1), (std::vector<std::uint8_t>{3, 1}));
    // Recreating a chain keeps its key's place.
    store.CreateNewChainForPlayerIdx(3, 1, Picked("owl"));
    EXPECT_EQ(store.GetChainOwners(1), (std::vector<std::uint8_t>{3, 1}));
    // Recreating dropped the old drawing and guess, so this drawing lands at position 1 and is
    // again the last element.
    store.AddAtEndOfChainByPlayerIdx(3, 1, Drawing(4, 10));
    EXPECT_EQ(store.GetChainStarts(1).size(), 2u);
    EXPECT_TRUE(store.IsLastElementInChainOfPlayerIdxDrawing(3, 1));
    EXPECT_FALSE(store.IsLastElementInChainOfPlayerIdxWord(3, 1));
    Segment last;
    std::int32_t idx = 0;
    EXPECT_TRUE(store.TryGetLastChainElementByPlayerIdx(3, 1, last, idx));
    EXPECT_EQ(idx, 1);
    EXPECT_FALSE(store.TryGetLastChainElementByPlayerIdx(9, 1, last, idx));
    // A failed lookup overwrites the index left by the previous call, so a caller cannot mistake
    // the old value for a result.
    EXPECT_EQ(idx, -1);
    Segment at;
    // The chain holds positions 0 and 1, so 2 is just past its end.
    EXPECT_FALSE(store.TryGetChainElementByPlayerIdx(3, 1, 2, at));
    EXPECT_EQ(at, nullptr);
    store.RemoveLastElementOnChain(3, 1);
    EXPECT_EQ(store.GetChainLengthByPlayerIdx(3, 1), 1);
    // Drawing 10 went with the removed element, leaving only drawing 11 of the other chain.
    EXPECT_EQ(store.GetAllDrawingIds(), (std::vector<std::int32_t>{11}));
}

TEST_F(ChainStore, DrawingsWithTheirPrompts) {
    Build(0, 1, Picked("owl"), {Drawing(1, 10), Word(2, "bird"), Drawing(1, 12)});
    Build(1, 1, Picked("cat"), {Drawing(2, 11), Word(1, "kitten"), Drawing(2, 13)});
    const std::vector<std::pair<std::string, std::int32_t>> expected{{"owl", 10}, {"bird", 12}};
    // The argument is the drawer's index, not a round. Player 1 drew 10 and 12, and each is paired
    // with the text right before it: the start word "owl", then the guess "bird". Drawings 11 and
    // 13 belong to player 2, even though player 1 wrote the guess between them.
    EXPECT_EQ(store.GetAllDrawingIds(1), expected);
}

TEST_F(ChainStore, ValidityAndSummaries) {
    Build(0, 1, Picked("sun"), {Drawing(1, 10)});
    // Mind the argument order: validity and summaries take the round first and then the starter,
    // while the adding and lookup calls take the starter first. A start with one drawing and no
    // guess is not valid yet.
    EXPECT_FALSE(store.IsChainValid(1, 0));
    EXPECT_EQ(store.TryBuildChainSummary(1, 0, "id0"), nullptr);
    std::shared_ptr<GameWord> guess;
    EXPECT_FALSE(store.TryGetLastGuessInChain(0, 1, guess));
    EXPECT_TRUE(capture.recorder->Text().empty());  // too short: no warning

    // Two drawings with guesses, then a drawing nobody guessed.
    Build(1, 1, Picked(" Café "), {Drawing(2, 20), Word(3, "tea"), Drawing(4, 21), Word(5, "cafe"), Drawing(6, 22)});
    auto summary = store.TryBuildChainSummary(1, 1, "id1");
    ASSERT_NE(summary, nullptr);
    EXPECT_FALSE(summary->VoteRequired);  // case, blanks and accents aside the guess matches
    // A part joins a drawing with the guess after it: drawer 2, drawing 20, guesser 3, then the
    // guessed word. Drawing 22 has no guess and so yields no part.
    const std::vector<GameChainPart> parts{{2, 20, 3, false, "tea"}, {4, 21, 5, false, "cafe"}};
    EXPECT_EQ(*summary->ChainSegments, parts);
    // 255 stands for no author, as the start word was picked and not proposed by a player.
    EXPECT_EQ(summary->StartInfo.WordAuthorIdx, 255);
    EXPECT_EQ(summary->ChainStarterId, "id1");
    // The list exists even without votes, so it can be filled through the pointer.
    EXPECT_TRUE(summary->Votes->empty());
}

TEST_F(ChainStore, StartInformationByStartClass) {
    auto proposed = std::make_shared<GameChainStartProposedWord>();
    proposed->ChainStartWord = "ox";
    proposed->ProposedWordAuthorIdx = 7;
    // Copied from the proposed start, including author 7, so the flag set next is the only
    // difference between the two.
    auto random = std::make_shared<GameChainStartProposedWord>(*proposed);
    random->ChainStarterUsedRandomWordInsteadOfProposedWord = true;
    auto audience = std::make_shared<GameChainStartStreamProposedWord>();
    audience->ChainStartWord = "ox";
    audience->AuthorName = "viewer";
    audience->StreamPlatform = Platform::YouTube;
    audience->IsWordFromStreamAudience = true;
    Build(0, 1, proposed, {Drawing(1, 1), Word(2, "cow")});
    Build(1, 1, random, {Drawing(2, 2), Word(3, "cow")});
    Build(2, 1, audience, {Drawing(3, 3), Word(4, "cow")});
    auto a = store.TryBuildChainSummary(1, 0, "a");
    auto b = store.TryBuildChainSummary(1, 1, "b");
    auto c = store.TryBuildChainSummary(1, 2, "c");
    ASSERT_TRUE(a && b && c);
    // "cow" does not match "ox", so the players have to decide by vote.
    EXPECT_TRUE(a->VoteRequired);
    EXPECT_EQ(a->StartInfo.WordAuthorIdx, 7);
    // A random word or an audience word has no player as author.
    EXPECT_TRUE(b->StartInfo.WasRandomWord);
    // The segment still stores author 7, but the random flag wins and the summary drops it.
    EXPECT_EQ(b->StartInfo.WordAuthorIdx, 255);
    EXPECT_EQ(c->StartInfo.WordAuthorIdx, 255);
    EXPECT_EQ(c->StartInfo.Service, Platform::YouTube);
    EXPECT_EQ(c->StartInfo.WordAuthorName, "viewer");
    EXPECT_TRUE(c->StartInfo.IsStreamerWord());
}

TEST_F(ChainStore, RebuildKeepsVotesAndCurationAndDropsInvalidChains) {
    Build(0, 1, Picked("sun"), {Drawing(1, 1), Word(2, "moon")});
    Build(1, 1, Picked("sea"), {Drawing(2, 2), Word(0, "lake")});
    // Pairs a starter's index with the player id. The index finds the chain, and the id ends up in
    // the summary.
    const std::vector<GameChainLookup::StarterOfRound> players{{0, "id0"}, {1, "id1"}};
    store.BuildAllSummariesForRound(1, players);
    // This points to the stored summary, not to a copy. The votes and curation set below are
    // therefore what the rebuild finds and carries over.
    auto first = store.TryGetChainSummary(1, 0, "id0");
    ASSERT_NE(first, nullptr);
    first->Votes->push_back(WordMatchVote(2, true, false));
    first->HasDrawingBeenCurated = true;
    first->CuratedDrawingIdxInActiveChain = 1;
    first->CuratedRewardedPlayerId = "id1";
    first->DidTrophyBadge = true;

    // A guess arrives late, and chain 1 loses its guess.
    store.AddAtIdxOfChainByPlayerIdx(0, 1, 2, Word(2, "sun"));
    store.RemoveLastElementOnChain(1, 1);
    store.BuildAllSummariesForRound(1, players);
    const auto round = store.GetSummariesForRound(1);
    ASSERT_EQ(round.size(), 1u);
    const ChainSummary& rebuilt = *round[0];
    // first still owns the old summary, so its address cannot be reused and a differing address
    // proves a new object.
    EXPECT_NE(&rebuilt, first.get());
    EXPECT_FALSE(rebuilt.VoteRequired);  // refreshed from the new guess
    ASSERT_EQ(rebuilt.Votes->size(), 1u);
    EXPECT_EQ((*rebuilt.Votes)[0].PlayerIdx, 2);
    EXPECT_TRUE(rebuilt.HasDrawingBeenCurated);
    EXPECT_EQ(rebuilt.CuratedDrawingIdxInActiveChain, 1);
    EXPECT_EQ(rebuilt.CuratedRewardedPlayerId, "id1");
    EXPECT_TRUE(rebuilt.DidTrophyBadge);
    EXPECT_TRUE(store.GetSummariesForRound(2).empty());
}

TEST_F(ChainStore, ExportThenImportOnAnotherStore) {
    Build(0, 1, Picked("sun"), {Drawing(1, 1), Word(2, "moon")});
    Build(1, 1, Picked("sea"), {Drawing(2, 2)});
    Build(0, 2, Picked("sky"), {});
    auto exported = store.ExportState();

    GameChainLookup other;
    // Importing replaces the content instead of merging, so this chain must be gone afterwards.
    other.CreateNewChainForPlayerIdx(9, 9, Picked("stale"));
    other.ImportState(*exported);
    EXPECT_EQ(other.ChainCount(), 3u);
    // A missing chain has length 0, just like an empty one; the count of 3 above is what shows
    // that it was removed.
    EXPECT_EQ(other.GetChainLengthByPlayerIdx(9, 9), 0);
    for (auto [s, r] : std::vector<std::pair<std::uint8_t, std::uint32_t>>{{0, 1}, {1, 1}, {0, 2}}) {
        const auto* mine = store.TryGetChainByPlayerIdx(s, r);
        const auto* theirs = other.TryGetChainByPlayerIdx(s, r);
        ASSERT_TRUE(mine && theirs);
        ASSERT_EQ(mine->size(), theirs->size());
        // Compared by content, so the test holds whether or not the two stores share their
        // segments.
        for (std::size_t i = 0; i < mine->size(); ++i) EXPECT_TRUE((*mine)[i]->IsEqualTo(*(*theirs)[i]));
    }
    // The export also has to keep the order of the chains, since the owner list depends on it.
    EXPECT_EQ(other.GetChainOwners(1), store.GetChainOwners(1));
}

TEST_F(ChainStore, AnImportedChainWithoutStartHasNoStartAndIsNotValid) {
    CommonGameModeMessages::GameChainState state;
    // The adding calls would refuse a drawing at position 0. Import takes the chain as it is, so
    // the lookups have to cope with a missing start themselves.
    state.GameChainByIdx.insert_or_assign(GameChainIdentifier{0, 1},
                                          GameChainLookup::Chain{Drawing(1, 1), Word(2, "a"), Drawing(3, 2)});
    store.ImportState(state);
    const IGameChainStart* start = nullptr;
    EXPECT_FALSE(store.TryGetFirstChainElementByPlayerIdx(0, 1, start));
    EXPECT_TRUE(store.GetChainStarts(1).empty());
    EXPECT_FALSE(store.IsChainValid(1, 0));
    EXPECT_EQ(capture.recorder->Single(), "W:[Turn 1, pIdx 0] Chain has no first element.");
}

TEST(ChainSummaryRandom, CurationPicksAnotherPlayersDrawing) {
    ChainSummary summary;
    summary.ChainStarterIdx = 0;
    *summary.ChainSegments = {{0, 1, 1, false, "a"}, {0, 2, 2, false, "b"}};
    // The script replaces the random source. The index wraps around at its end, so the number of
    // tries before giving up is not fixed by this test.
    std::vector<std::int32_t> script{1, 0, 1};
    std::size_t next = 0;
    auto scripted = [&](std::int32_t max) {
        EXPECT_EQ(max, 2);
        return script[next++ % script.size()];
    };
    // Starts at a value that is neither a result nor the failure value, so the -1 below must have
    // been written by the call.
    std::int32_t idx = 7;
    EXPECT_FALSE(summary.TryGetRandomValidIdx(idx, scripted, false));  // all the starter's own
    EXPECT_EQ(idx, -1);
    // The flag lifts the ban on the starter's own drawings, so the first index drawn is accepted.
    EXPECT_TRUE(summary.TryGetRandomValidIdx(idx, scripted, true));  // developer mode: the first drawn
    EXPECT_EQ(idx, 1);

    *summary.ChainSegments = {{0, 1, 1, false, "a"}, {3, 2, 2, false, "b"}, {4, 3, 1, false, "c"}};
    // Index 0 is the starter's own drawing and is rejected twice. Index 2, drawn by player 4, is
    // then accepted, which makes three draws in total.
    script = {0, 0, 2};
    next = 0;
    auto three = [&](std::int32_t) { return script[next++]; };
    EXPECT_TRUE(summary.TryGetRandomValidIdx(idx, three, false));
    EXPECT_EQ(idx, 2);
    EXPECT_EQ(next, 3u);
}

TEST(ChainDump, EmptyStoreAndOneRound) {
    GameChainLookup store;
    EXPECT_EQ(store.GetChainDumped(1), "Chain - empty");
    auto proposed = std::make_shared<GameChainStartProposedWord>();
    // The blanks around the word are there to show that the dump trims it, giving 'ox'.
    proposed->ChainStartWord = " ox ";
    proposed->ProposedWordAuthorIdx = 2;
    store.CreateNewChainForPlayerIdx(1, 1, proposed);
    store.AddAtEndOfChainByPlayerIdx(1, 1, Drawing(2, 40));
    // A guess of blanks only would be invisible in the dump, so it is printed as <blank>.
    store.AddAtEndOfChainByPlayerIdx(1, 1, Word(3, "  "));
    // A chain of another round, which must not appear in the dump of round 1.
    store.CreateNewChainForPlayerIdx(0, 2, Picked("sun"));
    // The length of 3 counts the start along with the drawing and the guess. The blank before the
    // line break is part of the expected text.
    EXPECT_EQ(store.GetChainDumped(1),
              "Chain for round 1:\n"
              "ChainOwnerIdx: 1 | (StartWord: 'ox', AuthorIdx: 2) -> (Image 40, DrawerIdx: 2) -> "
              "(Word: '<blank>', WriterIdx: 3) => Chain Length:3 \n");
}

TEST(ChainSummaryText, EqualsAndToString) {
    ChainSummary a;
    a.ChainStarterId = "id";
    a.StartInfo.ChainStartWord = "sun";
    a.Votes->push_back(WordMatchVote(1, true, false));
    a.Votes->push_back(WordMatchVote(2, false, true));
    auto b = a.Clone();
    // Compares the pointers, not the contents: a vote added through the copy would show up in the
    // original as well.
    EXPECT_EQ(b->Votes, a.Votes);  // a shallow copy shares the lists
    EXPECT_TRUE(a.Equals(b.get()));
    // A separate summary with its own empty vote list, unlike the clone, so the comparison below
    // really faces different votes.
    b = std::make_shared<ChainSummary>();
    b->ChainStarterId = "id";
    b->StartInfo.ChainStartWord = "sun";
    b->VoteRequired = true;
    EXPECT_TRUE(a.Equals(b.get()));  // votes and VoteRequired are not compared
    // The start information does take part in the comparison, so a different author is enough to
    // make the summaries unequal.
    b->StartInfo.WordAuthorIdx = 3;
    EXPECT_FALSE(a.Equals(b.get()));
    EXPECT_FALSE(a.Equals(nullptr));
    // For a vote the text shows the player and the first of the two flags: (1, true, false)
    // becomes True and (2, false, true) becomes False.
    EXPECT_EQ(a.ToString(),
              "[ChainSummary] ChainStarterID[Idx]: 'id'[0], StartingWord: 'sun', WasRandom: False, "
              "WasStreamer: False, AddtlGuesses: 0, VoteRequired: False, Votes: (pIdx 1: True),(pIdx 2: False)");
}

}  // namespace
}  // namespace scrivora
