#pragma once
// The accolades of a Sync match (one player draws, the others type guesses): the chat,
// drawing (without the speed drawer) and timing steps, the count of visible chat lines
// per player and the rule for players who neither chatted nor guessed. The Sync round
// manager merges every report of a spawned Sync player with PersistClientData and, on the
// host at match end, calls EvaluateDataOnGameEnd. One per client (MatchContext), emptied
// by the match data reset. Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "match/accolades/parsing/CommonAccoladeParser.h"

namespace scrivora {

class SyncAccoladeParser {
public:
    struct UserGuessData {
        int NrOfMessagesSent = 0;  // visible chat lines; counted at match end
        int NrOfCorrectGuesses = 0;
    };
    struct PlayerPersistedData : scrivora::PlayerPersistedData {
        UserGuessData GuessData;
        std::vector<float> TimesElapsedToCorrectGuessSubmit;
        float AvgTimeElapsedToCorrectGuessSubmit = 0.0f;
        void AddTimeElapsedToCorrectGuessSubmit(float seconds);
    };

    void PersistClientData(const std::string& playerId, std::int32_t drawingId,
                           const AccoladeMessages::ClientAccoladeData& clientData);
    // The host's match end, over the round manager's settings and players and the client's
    // stores; a failing step is logged and the candidates emitted before it stay.
    void EvaluateDataOnGameEnd(RoundManager& syncRM);
    // The evaluation itself: the failure's text, or nothing.
    std::optional<std::string> Evaluate(const AccoladeMatchView& view, const AccoladeSources& sources);
    void ResetData() { records_.Clear(); }
    PlayerPersistedData& GetDataForPlayer(const std::string& playerId) { return records_.Get(playerId); }
    void DumpDataToConsole() const {}

private:
    AccoladeRecords<PlayerPersistedData> records_;
};

}  // namespace scrivora
