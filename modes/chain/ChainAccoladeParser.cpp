// Works out the Chain match's accolades from chat, drawings, timings, word proposals and guesses.
#include "modes/chain/ChainAccoladeParser.h"

#include <algorithm>
#include <numeric>

#include "core/text/StringExtensions.h"
#include "match/MatchContext.h"
#include "match/accolades/AccoladeTracker.h"
#include "match/accolades/parsing/AccoladeEvaluationEntry.h"
#include "match/chain/GameChainLookup.h"
#include "platform/text/Utf.h"

namespace scrivora {

namespace {

using CommonAccoladeParser::Integer;
using CommonAccoladeParser::Real;

// Lengths in this parser are UTF-16 units, not bytes: "é" counts 1 although it takes two bytes in
// UTF-8, and an emoji beyond the basic plane counts 2. The length thresholds below are in this
// unit.
int Utf16Units(std::string_view text) { return static_cast<int>(platform::Utf16Length(text)); }

// Counts occurrences that do not overlap, as the search resumes behind the last match. `mark` must
// not be empty, or the search would never move on.
int CountOf(std::string_view text, std::string_view mark) {
    int count = 0;
    for (std::size_t at = text.find(mark); at != std::string_view::npos; at = text.find(mark, at + mark.size()))
        ++count;
    return count;
}

// The one test for a right guess, used both for the per-player counts and for the saviour and
// breaker decisions, so the two cannot disagree.
bool Liberal(std::string_view a, std::string_view b) { return StringExtensions::LiberalEqual(a, b); }

// Every entry the same player, and at least four.
std::optional<std::string> SoleHolderOfFour(const std::vector<std::string>& list) {
    // Also keeps `front()` below from being called on an empty list.
    if (list.size() < 4) return std::nullopt;
    if (std::all_of(list.begin(), list.end(), [&](const std::string& id) { return id == list.front(); }))
        return list.front();
    return std::nullopt;
}

}  // namespace

// Keeps the whole history and recomputes the average from it. The division drops the fraction:
// lengths 4 and 7 give 11 / 2 = 5. The guess is stored first, so the divisor is at least 1.
void ChainAccoladeParser::UserGuessData::AddGuess(std::string_view guess) {
    const int length = Utf16Units(guess);
    LengthsOfGuesses.push_back(length);
    AvgGuessLength = static_cast<int>(std::accumulate(LengthsOfGuesses.begin(), LengthsOfGuesses.end(), 0LL) /
                                      static_cast<long long>(LengthsOfGuesses.size()));
    MaxGuessLength = std::max(MaxGuessLength, length);
}

// Averages over all proposals so far, again rounded down, with the new word already in the list so
// the divisor is not zero.
void ChainAccoladeParser::WordChoiceData::AddWordProposal(std::string word) {
    WordProposals.push_back(std::move(word));
    long long total = 0;
    for (const std::string& proposal : WordProposals) total += Utf16Units(proposal);
    AvgProposalLength = static_cast<int>(total / static_cast<long long>(WordProposals.size()));
}

// Averages the guess times received for the player, the new one included, without rounding to
// whole seconds.
void ChainAccoladeParser::PlayerPersistedData::AddTimeElapsedToGuessSubmit(float seconds) {
    TimesElapsedToGuessSubmit.push_back(seconds);
    AvgTimeElapsedToGuessSubmit =
        std::accumulate(TimesElapsedToGuessSubmit.begin(), TimesElapsedToGuessSubmit.end(), 0.0f) /
        static_cast<float>(TimesElapsedToGuessSubmit.size());
}

// Expects an entry for every vote, also when the player was not last. Since the whole list is
// checked each time, a single false keeps the flag false from then on.
void ChainAccoladeParser::PlayerPersistedData::AddVoteTiming(bool wasLastVoter) {
    WasLastToVote.push_back(wasLastVoter);
    WasAlwaysLastVoter = std::all_of(WasLastToVote.begin(), WasLastToVote.end(), [](bool last) { return last; });
}

void ChainAccoladeParser::PlayerPersistedData::AddDrawerTheyCurated(const std::string& drawerId) {
    DrawersWhoseImageTheyCurated.push_back(drawerId);
    // Below three choices the flag is left alone. It is recomputed at each later one, so three
    // picks of one drawer set it and a fourth pick of someone else clears it again.
    if (DrawersWhoseImageTheyCurated.size() >= 3) {
        const std::string& first = DrawersWhoseImageTheyCurated.front();
        AlwaysCuratedTheSamePerson =
            std::all_of(DrawersWhoseImageTheyCurated.begin(), DrawersWhoseImageTheyCurated.end(),
                        [&](const std::string& id) { return id == first; });
    }
}

// Returns the first drawer chosen, or an empty string if there was none. It is the constant
// favourite only while `AlwaysCuratedTheSamePerson` is set, so check that first.
std::string ChainAccoladeParser::PlayerPersistedData::GetDrawerTheyAlwaysCurated() const {
    return DrawersWhoseImageTheyCurated.empty() ? std::string() : DrawersWhoseImageTheyCurated.front();
}


void ChainAccoladeParser::PersistClientData(const std::string& playerId, std::int32_t drawingId,
                                            const AccoladeMessages::ClientAccoladeData& clientData) {
    PlayerPersistedData& record = records_.Get(playerId);
    CommonAccoladeParser::PersistClientData(record, drawingId, clientData, {.speedDrawer = true});
    // A guess time is added only if the client sent one; a missing value must not enter the
    // average as zero.
    if (const float* guess = clientData.Floats.find_value(AccoladeEnum::Guess_SpeedGuesser_TotalGame))
        record.AddTimeElapsedToGuessSubmit(*guess);
}

// Builds the view and the sources from the live round manager and hands them to `Evaluate`, whose
// return value is not used here.
void ChainAccoladeParser::EvaluateDataOnGameEnd(RoundManager& chainRM) {
    Evaluate(AccoladeMatchView::Of(chainRM), AccoladeSourcesOf(chainRM));
}

// Runs the evaluation steps against the collected records. The order matters: the timing step
// reads flags that the word and guess steps fill in. The records only grow, so a second run on the
// same ones would count guesses, proposals and votes twice.
std::optional<std::string> ChainAccoladeParser::Evaluate(const AccoladeMatchView& view,
                                                         const AccoladeSources& sources) {
    // Wraps a function without a result as a step that returns no value. The lambdas passed in
    // hold references to `view` and `sources`, so the steps must run before this method returns.
    auto step = [](auto&& run) -> AccoladeStep {
        return [run]() -> std::optional<std::string> {
            run();
            return std::nullopt;
        };
    };
    return RunAccoladeSteps({
        step([&] { CommonAccoladeParser::EvaluateChat(sources); }),
        step([&] { EvaluateWordChoices(view, sources); }),
        step([&] { EvaluateGuesses(view, sources); }),
        step([&] { CommonAccoladeParser::EvaluateDrawings(view, sources, records_.Common(), true); }),
        step([&] { EvaluateVotesAndCuration(view, sources); }),
        step([&] { EvaluateTiming(view, sources); }),
    });
}

// Goes through the first segment of each chain and credits two players: the chain's starter for
// accepting a proposed word, and the neighbour for proposing it. Without own words in the match
// settings it leaves the records as they are.
void ChainAccoladeParser::EvaluateWordChoices(const AccoladeMatchView& view, const AccoladeSources& sources) {
    if (!view.spec.ProvideOwnWords) return;
    for (std::uint32_t round = 1; round <= view.spec.RoundCount; ++round) {
        for (const auto& player : view.spawnedPlayers) {
            const auto* chain = sources.chains.TryGetChainByPlayerIdx(player.index, round);
            if (chain == nullptr || chain->empty()) continue;
            const auto* start = dynamic_cast<const GameChainStartProposedWord*>(chain->front().get());
            // A chain that opens with another kind of segment has no proposal to judge.
            if (start == nullptr) continue;
            WordChoiceData& starter = records_.Get(player.id).WordSelectData;
            // One accepted proposal in the whole match is enough; later random words do not take
            // it back.
            if (!starter.HasAcceptedAnyProposedWord && !start->ChainStarterUsedRandomWordInsteadOfProposedWord)
                starter.HasAcceptedAnyProposedWord = true;
            // Placed after the starter's check, which applies either way. Skipping here keeps a
            // missing proposal out of the neighbour's average.
            if (start->NeighbourDidNotProposeWord) continue;
            WordChoiceData& author = records_.Get(view.PlayerIndexToId(start->ProposedWordAuthorIdx)).WordSelectData;
            author.HasProposedAnyWord = true;
            author.AddWordProposal(start->WordTheChainStarterWasProposed);
        }
    }
    MaxValueTracker maxAvgProposalLength(0, 20);
    records_.ForEach([&](const std::string& id, PlayerPersistedData& record) {
        maxAvgProposalLength.SaveIfLarger(record.WordSelectData.AvgProposalLength, id);
        if (!record.WordSelectData.HasProposedAnyWord)
            sources.candidates.AddNewAccolade(id, AccoladeEnum::WordChoice_Undecided_TotalGame);
        if (!record.WordSelectData.HasAcceptedAnyProposedWord)
            sources.candidates.AddNewAccolade(id, AccoladeEnum::WordChoice_HardToPlease_TotalGame);
    });
    // The largest average is known only after every record has been fed in, so this award comes
    // after the loop, unlike the two flag awards inside it.
    CommonAccoladeParser::EmitToHolders(sources.candidates, maxAvgProposalLength,
                                        AccoladeEnum::WordChoice_ToughNeighbour_TotalGame);
}

// Works in three passes: the chains are walked to fill each author's guess data and find saviours
// and breakers, then the highest values over all players are taken, and finally everyone who
// reaches a highest value and its threshold is awarded. Players who tie all get the accolade.
void ChainAccoladeParser::EvaluateGuesses(const AccoladeMatchView& view, const AccoladeSources& sources) {
    AccoladeTracker& out = sources.candidates;
    std::vector<std::string> saviours, breakers;
    for (std::uint32_t round = 1; round <= view.spec.RoundCount; ++round) {
        for (const auto& player : view.spawnedPlayers) {
            if (!sources.chains.IsChainValid(round, player.index)) continue;
            const auto* chain = sources.chains.TryGetChainByPlayerIdx(player.index, round);
            std::shared_ptr<GameWord> lastGuess;
            // A chain without a last guess contributes nothing, not even to the per-player counts.
            if (chain == nullptr || !sources.chains.TryGetLastGuessInChain(player.index, round, lastGuess)) continue;

            std::string startWord;
            std::vector<const GameWord*> submitted;
            for (const auto& segment : *chain) {
                if (const IGameChainStart* start = AsChainStart(segment.get())) {
                    // Guesses are compared with this word, so the start segment has to come before
                    // them in the chain.
                    startWord = start->GetStartWord();
                } else if (const auto* guess = dynamic_cast<const GameWord*>(segment.get())) {
                    // The data belongs to the author of the guess, not to `player`, who is merely
                    // the index of the chain being walked.
                    UserGuessData& data = records_.Get(view.PlayerIndexToId(guess->WordAuthorIdx)).GuessData;
                    // Makes an entry for the round even if the guess was empty or wrong; a count
                    // already there is kept.
                    data.NrOfCorrectGuessesPerRound.try_emplace(round, 0);
                    // An empty submission adds no length and no correct guess, and does not clear
                    // `HadOnlyRandomGuesses`. Someone who submitted nothing all match therefore
                    // keeps that flag as it began.
                    if (!guess->AuthorSubmittedEmpty) {
                        data.AddGuess(guess->Word);
                        submitted.push_back(guess);
                        if (Liberal(guess->Word, startWord)) {
                            ++data.NrOfCorrectGuesses;
                            ++data.NrOfCorrectGuessesPerRound[round];
                        }
                        data.HadOnlyRandomGuesses = false;
                    }
                    const std::string& word = guess->Word;
                    if (StringExtensions::IsOnlyUppercaseRomanLetters(word)) ++data.NrOfGuessInAllCaps;
                    if (!word.empty() && word.back() == '.') ++data.NrOfGuessWithDotAtEnd;
                    data.NrOfQuestionmarks += CountOf(word, "?") + CountOf(word, "\xEF\xBC\x9F");
                    data.NrOfExclamationmarks += CountOf(word, "!") + CountOf(word, "\xEF\xBC\x81");
                    // Adds 3 once per guess, however many runs of dots it holds: "well... no..."
                    // gives 3, not 6.
                    if (word.find("...") != std::string::npos) data.NrOfDotDotDot += 3;
                }
                // Compares the objects, not the words, so an earlier guess with the same text does
                // not end the walk too soon. Segments behind the last guess are not counted.
                if (segment.get() == lastGuess.get()) break;
            }

            // Short chains take no part in the saviour and breaker awards, but their guesses have
            // already been counted above. The size is in segments of every kind, not in guesses.
            if (chain->size() < 7) continue;
            // Every submitted guess but the final one. The empty case is split off because `end()
            // - 1` is not valid on an empty vector.
            const auto earlier = submitted.empty()
                                     ? std::vector<const GameWord*>()
                                     : std::vector<const GameWord*>(submitted.begin(), submitted.end() - 1);
            // This test and the next are both true for an empty list, so with no earlier guess the
            // final one alone decides.
            const bool allEarlierCorrect = std::all_of(
                earlier.begin(), earlier.end(), [&](const GameWord* guess) { return Liberal(guess->Word, startWord); });
            const bool noneEarlierCorrect = std::none_of(
                earlier.begin(), earlier.end(), [&](const GameWord* guess) { return Liberal(guess->Word, startWord); });
            const bool finalCorrect = Liberal(lastGuess->Word, startWord);
            const std::string author = view.PlayerIndexToId(lastGuess->WordAuthorIdx);
            // With the start word "cat", the guesses "dog", "cow", "cat" make the last author a
            // saviour, and "cat", "cat", "dog" make them a breaker. If the earlier guesses are
            // partly right and partly wrong, neither award is given.
            if (finalCorrect && noneEarlierCorrect) {
                out.AddNewAccolade(author, AccoladeEnum::Guess_Saviour_SingleRound);
                // One entry per chain, so a player can appear several times; the match-wide awards
                // below depend on these repeats.
                saviours.push_back(author);
            } else if (allEarlierCorrect && !finalCorrect) {
                out.AddNewAccolade(author, AccoladeEnum::Guess_BrokeChain_SingleRound);
                breakers.push_back(author);
            }
        }
    }
    // Needs the list of the whole match, hence after the loops. Four saves by one player qualify,
    // but a single save by anyone else rules the award out.
    if (auto clairvoyant = SoleHolderOfFour(saviours))
        out.AddNewAccolade(*clairvoyant, AccoladeEnum::Guess_Clairvoyant_TotalGame);
    if (auto breaker = SoleHolderOfFour(breakers))
        out.AddNewAccolade(*breaker, AccoladeEnum::Guess_BreakerOfChains_TotalGame);

    // Highest value reached by any player for each measure. This pass must finish before the next
    // one, which compares each player with these.
    int S = 0, A = 0, L = 0, C = 0, R = 0, U = 0, D = 0, Q = 0, E = 0, T = 0;
    records_.ForEach([&](const std::string&, PlayerPersistedData& record) {
        const UserGuessData& g = record.GuessData;
        S = std::max(S, g.GuessesSubmitted());
        A = std::max(A, g.AvgGuessLength);
        L = std::max(L, g.MaxGuessLength);
        C = std::max(C, g.NrOfCorrectGuesses);
        // The best count in a single round over all players, not a sum over rounds.
        for (const auto& [r, count] : g.NrOfCorrectGuessesPerRound) R = std::max(R, count);
        U = std::max(U, g.NrOfGuessInAllCaps);
        D = std::max(D, g.NrOfGuessWithDotAtEnd);
        Q = std::max(Q, g.NrOfQuestionmarks);
        E = std::max(E, g.NrOfExclamationmarks);
        T = std::max(T, g.NrOfDotDotDot);
    });
    // Ratios in single precision: with no guess submitted a positive count is infinite and
    // a zero count is no number at all (never at least 3).
    const auto ratio = [S](int count) { return static_cast<float>(count) / static_cast<float>(S); };
    records_.ForEach([&](const std::string& id, PlayerPersistedData& record) {
        const UserGuessData& g = record.GuessData;
        // The average must be the highest and come from at least 3 guesses. If the leader has 18
        // from two guesses and the next player 16 from five, nobody gets it, since the second does
        // not equal the highest.
        if (A >= 15 && g.AvgGuessLength == A && g.GuessesSubmitted() >= 3)
            out.AddNewAccolade(id, AccoladeEnum::Guess_Lexicographer_TotalGame, Integer(A));
        if (L >= 20 && g.MaxGuessLength == L)
            out.AddNewAccolade(id, AccoladeEnum::Guess_Lexicographer_SingleRound, Integer(L));
        // Divides by the largest number of guesses anyone submitted, not by this player's own.
        // With 6 guesses, 18 question marks give 3.0 and qualify; 17 give about 2.83 and do not.
        if (ratio(Q) >= 3.0f && g.NrOfQuestionmarks == Q)
            out.AddNewAccolade(id, AccoladeEnum::Guess_Unsure_TotalGame, Integer(Q));
        if (ratio(E) >= 3.0f && g.NrOfExclamationmarks == E)
            out.AddNewAccolade(id, AccoladeEnum::Guess_Confident_TotalGame, Integer(E));
        // Each guess adds at most 3 here, so reaching the ratio takes dots in as many guesses as
        // the busiest guesser submitted: 18 for 6 guesses.
        if (ratio(T) >= 3.0f && g.NrOfDotDotDot == T)
            out.AddNewAccolade(id, AccoladeEnum::Guess_DotDotDot_TotalGame, Integer(T));
        if (g.NrOfGuessInAllCaps >= 6 && g.NrOfGuessInAllCaps == U)
            out.AddNewAccolade(id, AccoladeEnum::Guess_Shouter_TotalGame, Integer(U));
        if (g.NrOfGuessWithDotAtEnd >= 6 && g.NrOfGuessWithDotAtEnd == D)
            out.AddNewAccolade(id, AccoladeEnum::Guess_Serious_TotalGame, Integer(D));
        // Depends on the player alone, with no comparison against the others, so several players
        // can earn it.
        if (g.HadOnlyRandomGuesses) out.AddNewAccolade(id, AccoladeEnum::Guess_Blanked_TotalGame);
        if (g.NrOfCorrectGuesses >= 6 && g.NrOfCorrectGuesses == C)
            out.AddNewAccolade(id, AccoladeEnum::Guess_GoodGuesser_TotalGame, Integer(C));
        // Compares the player's own best round with the best round of the match: rounds of 1, 4
        // and 2 correct guesses count as 4.
        if (!g.NrOfCorrectGuessesPerRound.empty() && R >= 3) {
            int own = 0;
            for (const auto& [r, count] : g.NrOfCorrectGuessesPerRound) own = std::max(own, count);
            if (own == R) out.AddNewAccolade(id, AccoladeEnum::Guess_GoodGuesser_SingleRound, Integer(R));
        }
    });
}

// Reads the vote summaries to record who voted last and whose drawings were chosen. The late-voter
// and favourite-drawer flags it updates are awarded later by `EvaluateTiming`.
void ChainAccoladeParser::EvaluateVotesAndCuration(const AccoladeMatchView& view, const AccoladeSources& sources) {
    // Starts at round 0, whereas the word and guess loops start at 1.
    for (std::uint32_t round = 0; round <= view.spec.RoundCount; ++round) {
        for (const auto& summary : sources.chains.GetSummariesForRound(round)) {
            if (!summary) continue;
            std::string lastVoter;
            // Separates "nobody voted" from a real id, so an empty `lastVoter` is not compared
            // with the players.
            bool hasLastVoter = false;
            // Searches from the back for the last vote a player cast themselves. If the final
            // entry was accepted automatically on timeout, the one before it counts.
            for (auto vote = summary->Votes->rbegin(); vote != summary->Votes->rend(); ++vote) {
                if (vote->AutoAcceptOnTimeout) continue;
                lastVoter = view.PlayerIndexToId(vote->PlayerIdx);
                hasLastVoter = true;
                break;
            }
            // Every recorded player gets an entry for each summary. If all votes were automatic,
            // everyone gets false and loses the "always last" flag.
            records_.ForEach([&](const std::string& id, PlayerPersistedData& record) {
                record.AddVoteTiming(hasLastVoter && id == lastVoter);
            });
            if (summary->HasDrawingBeenCurated) {
                ++records_.Get(summary->CuratedRewardedPlayerId).TimesTheirImageWasCurated;
                // The chain's starter is the one who chose, so the chosen drawer is noted in the
                // starter's record, while the line above credits the drawer.
                records_.Get(summary->ChainStarterId).AddDrawerTheyCurated(summary->CuratedRewardedPlayerId);
            }
        }
    }
    MaxValueTracker maxTimesCurated(0, 3);
    // Runs after all rounds, when the totals are final.
    records_.ForEach([&](const std::string& id, PlayerPersistedData& record) {
        maxTimesCurated.SaveIfLarger(record.TimesTheirImageWasCurated, id);
    });
    CommonAccoladeParser::EmitToHolders(sources.candidates, maxTimesCurated,
                                        AccoladeEnum::VoteCurate_EveryonesFavouriteDrawer_TotalGame);
}

// Must run last: besides the times, it turns the voting, curation, word and guess flags left by
// the earlier steps into accolades.
void ChainAccoladeParser::EvaluateTiming(const AccoladeMatchView& view, const AccoladeSources& sources) {
    AccoladeTracker& out = sources.candidates;
    CommonAccoladeParser::TimingStep timing;
    MinValueTracker minAvgElapsedTimeToSubmitGuess(0, 5, true);
    records_.ForEach([&](const std::string& id, PlayerPersistedData& record) {
        timing.Feed(id, record);
        minAvgElapsedTimeToSubmitGuess.SaveIfSmaller(record.AvgTimeElapsedToGuessSubmit, id);
        if (record.WasAlwaysLastVoter) out.AddNewAccolade(id, AccoladeEnum::VoteCurate_LateVoter_TotalGame);
        // The drawer's account id: each viewer's slides show it under that viewer's own
        // display-safe name for the player.
        if (record.AlwaysCuratedTheSamePerson)
            out.AddNewAccolade(id, AccoladeEnum::VoteCurate_SomeonesFavouriteDrawer_TotalGame,
                               CommonAccoladeParser::Text(record.GetDrawerTheyAlwaysCurated()));
        // For a player who submitted no guess of their own and neither accepted nor proposed a
        // word. Any drawn line at all decides between the two awards: one line gives
        // `Misc_OnlyHereForDrawing`, none gives `Misc_AwayFromDevice`.
        if (record.GuessData.HadOnlyRandomGuesses && !record.WordSelectData.HasAcceptedAnyProposedWord &&
            !record.WordSelectData.HasProposedAnyWord) {
            out.AddNewAccolade(id, record.TotalLineCount() > 0 ? AccoladeEnum::Misc_OnlyHereForDrawing
                                                               : AccoladeEnum::Misc_AwayFromDevice);
        }
    });
    // The fastest average is settled only once all records have been fed in; the same holds for
    // the shared timing awards emitted after it.
    CommonAccoladeParser::EmitToHolders(out, minAvgElapsedTimeToSubmitGuess,
                                        AccoladeEnum::Guess_SpeedGuesser_TotalGame);
    timing.Emit(view, sources, records_.Common());
}

}  // namespace scrivora
