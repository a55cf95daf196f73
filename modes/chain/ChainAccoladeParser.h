#pragma once
// The accolades of a Chain match: the shared chat, drawing (with the speed drawer) and
// timing steps, plus what only Chain has: the proposed start words, every guess of every
// chain (lengths, capitals, marks, saviours and breakers of long chains), the match votes
// and curations, and Chain's timing rules.
//
// The Chain round manager, on every peer, merges each report of a spawned Chain player:
//     Match().ModeStore<ChainAccoladeParser>().PersistClientData(playerId, drawingId, report);
// and, on the host at match end, before it takes the candidate state and distribution:
//     Match().ModeStore<ChainAccoladeParser>().EvaluateDataOnGameEnd(*this);
// A failing step is logged ("Failed to parse accolades: ") and the candidates emitted
// before it stay. The records are one store per client (MatchContext::ModeStore), emptied
// by the match data reset. Main thread only.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "match/accolades/parsing/CommonAccoladeParser.h"

namespace scrivora {

class ChainAccoladeParser {
public:
    static constexpr std::string_view kStoreName = "ChainAccoladeParser";

    struct UserGuessData {
        std::vector<int> LengthsOfGuesses;  // UTF-16 code units of each own guess
        int AvgGuessLength = 0;
        int MaxGuessLength = 0;
        int NrOfCorrectGuesses = 0;
        std::map<std::uint32_t, int> NrOfCorrectGuessesPerRound;
        int NrOfGuessInAllCaps = 0;
        int NrOfGuessWithDotAtEnd = 0;
        bool HadOnlyRandomGuesses = true;
        int NrOfQuestionmarks = 0;
        int NrOfExclamationmarks = 0;
        int NrOfDotDotDot = 0;

        void AddGuess(std::string_view guess);
        int GuessesSubmitted() const { return static_cast<int>(LengthsOfGuesses.size()); }
    };
    struct WordChoiceData {
        bool HasProposedAnyWord = false;
        bool HasAcceptedAnyProposedWord = false;
        std::vector<std::string> WordProposals;
        int AvgProposalLength = 0;

        void AddWordProposal(std::string word);
    };
    struct PlayerPersistedData : scrivora::PlayerPersistedData {
        UserGuessData GuessData;
        WordChoiceData WordSelectData;
        int TimesTheirImageWasCurated = 0;
        std::vector<std::string> DrawersWhoseImageTheyCurated;
        bool AlwaysCuratedTheSamePerson = false;
        std::vector<float> TimesElapsedToGuessSubmit;
        float AvgTimeElapsedToGuessSubmit = 0.0f;
        std::vector<bool> WasLastToVote;
        bool WasAlwaysLastVoter = false;

        void AddTimeElapsedToGuessSubmit(float seconds);
        void AddVoteTiming(bool wasLastVoter);
        void AddDrawerTheyCurated(const std::string& drawerId);
        std::string GetDrawerTheyAlwaysCurated() const;
    };

    void PersistClientData(const std::string& playerId, std::int32_t drawingId,
                           const AccoladeMessages::ClientAccoladeData& clientData);
    // The host's match end over the Chain round manager's settings, players and booted ids
    // and the client's stores.
    void EvaluateDataOnGameEnd(RoundManager& chainRM);
    // The evaluation itself: the failure's text, or nothing.
    std::optional<std::string> Evaluate(const AccoladeMatchView& view, const AccoladeSources& sources);
    void ResetData() { records_.Clear(); }
    PlayerPersistedData& GetDataForPlayer(const std::string& playerId) { return records_.Get(playerId); }
    void DumpDataToConsole() const {}

private:
    void EvaluateWordChoices(const AccoladeMatchView& view, const AccoladeSources& sources);
    void EvaluateGuesses(const AccoladeMatchView& view, const AccoladeSources& sources);
    void EvaluateVotesAndCuration(const AccoladeMatchView& view, const AccoladeSources& sources);
    void EvaluateTiming(const AccoladeMatchView& view, const AccoladeSources& sources);

    AccoladeRecords<PlayerPersistedData> records_;
};

}  // namespace scrivora
