// Evaluates the Sync match's accolades, counting visible lines only.
#include "match/accolades/parsing/SyncAccoladeParser.h"

#include <numeric>

#include "match/accolades/AccoladeTracker.h"
#include "match/accolades/parsing/AccoladeEvaluationEntry.h"
#include "match/chat/ChatManager.h"

namespace scrivora {

// Collects each player's reports in records_ during the match and turns them into accolades at its
// end. PersistClientData may run many times per player, while Evaluate reads what has gathered, in
// four steps: shared chat rules, count of visible lines, drawings, timing. The last step depends
// on the second, since it asks whether a player has sent anything. Counting adds to the stored
// records, so they must start a match empty.
void SyncAccoladeParser::PlayerPersistedData::AddTimeElapsedToCorrectGuessSubmit(float seconds) {
    TimesElapsedToCorrectGuessSubmit.push_back(seconds);
    // The push comes first, so the size is at least 1 and the division is defined. Times of 4 and
    // 8 seconds give 12 / 2 = 6.
    AvgTimeElapsedToCorrectGuessSubmit =
        std::accumulate(TimesElapsedToCorrectGuessSubmit.begin(), TimesElapsedToCorrectGuessSubmit.end(), 0.0f) /
        static_cast<float>(TimesElapsedToCorrectGuessSubmit.size());
}

void SyncAccoladeParser::PersistClientData(const std::string& playerId, std::int32_t drawingId,
                                           const AccoladeMessages::ClientAccoladeData& clientData) {
    PlayerPersistedData& record = records_.Get(playerId);
    CommonAccoladeParser::PersistClientData(record, drawingId, clientData, {.speedDrawer = false});
    // The presence of this value is what marks a correct guess. A report without it leaves the
    // times, the average and the counter alone, so the counter grows in step with the list.
    if (const float* guess = clientData.Floats.find_value(AccoladeEnum::Guess_SpeedGuesser_TotalGame)) {
        record.AddTimeElapsedToCorrectGuessSubmit(*guess);
        ++record.GuessData.NrOfCorrectGuesses;
    }
}

void SyncAccoladeParser::EvaluateDataOnGameEnd(RoundManager& syncRM) {
    Evaluate(AccoladeMatchView::Of(syncRM), AccoladeSourcesOf(syncRM));
}

std::optional<std::string> SyncAccoladeParser::Evaluate(const AccoladeMatchView& view, const AccoladeSources& sources) {
    return RunAccoladeSteps({
        [&]() -> std::optional<std::string> {
            CommonAccoladeParser::EvaluateChat(sources);
            return std::nullopt;
        },
        [&]() -> std::optional<std::string> {
            // Visible lines only; a sender without a record gets none.
            for (const auto& entry : sources.chat.GetAllMsgs(ChatManager::IterateDirection::Forward, INT32_MAX)) {
                const auto* line = dynamic_cast<const PlayerMessageLogEntry*>(entry.get());
                // The cast yields null for entries that are not player messages, which are skipped
                // like the hidden lines.
                if (line == nullptr || line->HiddenForGuessingPlayersInSync) continue;
                if (PlayerPersistedData* record = records_.Find(line->SenderId)) ++record->GuessData.NrOfMessagesSent;
            }
            return std::nullopt;
        },
        [&]() -> std::optional<std::string> {
            CommonAccoladeParser::EvaluateDrawings(view, sources, records_.Common(), false);
            return std::nullopt;
        },
        [&]() -> std::optional<std::string> {
            CommonAccoladeParser::TimingStep timing;
            records_.ForEach([&](const std::string& id, PlayerPersistedData& record) {
                timing.Feed(id, record);
                // One visible line or one correct guess rules out both accolades. With neither, a
                // player with 12 drawn lines gets Misc_OnlyHereForDrawing and one with 0 gets
                // Misc_AwayFromDevice.
                if (record.GuessData.NrOfMessagesSent == 0 && record.GuessData.NrOfCorrectGuesses == 0) {
                    sources.candidates.AddNewAccolade(id, record.TotalLineCount() > 0
                                                              ? AccoladeEnum::Misc_OnlyHereForDrawing
                                                              : AccoladeEnum::Misc_AwayFromDevice);
                }
            });
            // Emitted after the loop, once every record has been fed in.
            timing.Emit(view, sources, records_.Common());
            return std::nullopt;
        },
    });
}

}  // namespace scrivora
