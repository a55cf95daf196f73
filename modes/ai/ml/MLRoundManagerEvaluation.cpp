// The ML host's evaluation of a round: the wait for final drawings, one verdict per
// drawing, the points and the round-end record with its presentation timer.
#include <algorithm>
#include <exception>
#include <map>

#include "core/log/LogHelper.h"
#include "modes/ai/ml/MLPresentationTime.h"
#include "modes/ai/ml/MLRoundManager.h"
#include "platform/runtime/StepAwaitables.h"

namespace scrivora {

using Phase = MLModeRoundPhase;

void MLRoundManager::EvaluateDrawingsOnHost() {
    const std::uint32_t round = SyncedState->CurrentGameRound;
    // Once per round on this host: a duplicate notice, a departure during the wait and the
    // cutoff's last report all come here.
    if (evaluatedRound_ == round) {
        // Since evaluatedRound_ starts at 0, an evaluation runs only for a round number other than
        // 0.
        LogHelper::Debug("The evaluation of round " + std::to_string(round) + " already started");
        return;
    }
    // Set before the step starts, because EvaluateDrawingsAsync can stay suspended for seconds and
    // another call in that time must already find the round taken.
    evaluatedRound_ = round;
    ++evaluationsStarted_;
    StartStep(EvaluateDrawingsAsync());
}

platform::TimedStep MLRoundManager::EvaluateDrawingsAsync() {
    auto& store = SyncController->Drawings();
    // Round and drawing ids are copied before the wait: SyncedState may change while the step is
    // suspended, and the round number is what the check after the wait compares against.
    const std::uint32_t round = SyncedState->CurrentGameRound;
    std::map<std::uint8_t, std::int32_t> entries;  // by player index, ascending
    for (const auto& [idx, drawingId] : SyncedState->CurrentDrawingsByIdx) entries.emplace(idx, drawingId);

    // Shared with the callbacks, which can hold the map longer than this step runs. Keyed by
    // player index, so a repeated call for one drawing overwrites its entry and cannot raise the
    // count the loop below waits for.
    auto finals = std::make_shared<std::map<std::uint8_t, MLDrawingInput>>();
    for (const auto& [idx, drawingId] : entries) {
        store.SubscribeToDrawingUntilFinal(
            drawingId, [finals, idx = idx, drawingId = drawingId](const DrawingContainerLookup::DrawingPtr& drawing) {
                if (drawing && drawing->IsFinal()) (*finals)[idx] = MLDrawingInput{idx, drawingId, drawing->GetLines()};
            });
    }
    const double start = GetRuntime().Time();
    // Ends as soon as every entry is final, so a round without drawings does not wait at all. With
    // three entries and two finals it polls once per frame until more than 3 seconds have passed.
    while (finals->size() < entries.size() && GetRuntime().Time() - start <= kFinalDrawingWaitSeconds)
        co_await platform::NextFrame();

    // Bound only after the last suspension, so that the reference is to the current state and not
    // to one replaced during the wait.
    auto& state = *SyncedState;
    // The wait may have cost this peer the host role or seen the round move on; writing verdicts
    // then would overwrite a newer phase.
    if (!IsHost() || state.RoundPhase != Phase::Drawing || state.CurrentGameRound != round) {
        LogHelper::Warn("The evaluation of round " + std::to_string(round) + " stops: we are in phase " +
                        state.PhaseName() + (IsHost() ? "" : " and no longer host"));
        co_return;
    }

    // Drawings that did not become final are judged as far as they arrived; a player with
    // no stored drawing gets no verdict.
    std::vector<MLDrawingInput> inputs;
    for (const auto& [idx, drawingId] : entries) {
        if (auto found = finals->find(idx); found != finals->end()) {
            inputs.push_back(std::move(found->second));
        } else if (const auto stored = store.GetDrawing(drawingId)) {
            inputs.push_back(MLDrawingInput{idx, drawingId, stored->GetLines()});
        }
    }
    // Only logged, with no early return: the loop below still runs with empty verdicts, so the
    // round reaches its end.
    if (!MLHooks.classify)
        LogHelper::Warn(
            "This host has no classifier (no model, or the device failed the capability check): nobody "
            "scores in round " +
            std::to_string(round));

    // The third choice is the difficult one. With fewer than three choices this is kNoWord, and
    // the test in the loop then marks no drawing as difficult.
    const std::int16_t difficultWord = state.WordChoices.size() > 2 ? state.WordChoices[2] : kNoWord;
    std::vector<std::uint8_t> starting;
    for (MLZoPlayer* player : StartingPlayersTyped()) starting.push_back(player->PlayerIndex);

    auto roundEnd = std::make_shared<MLModeMessages::MLRoundEndState>();
    std::vector<std::optional<std::size_t>> strokes;
    for (const MLDrawingInput& input : inputs) {
        const MLVerdict verdict = Judge(input);
        const std::int16_t word = state.ChosenWordOf(input.AuthorIdx);
        const bool difficult = word != kNoWord && word == difficultWord;
        // Only starting players gain points, but every judged drawing enters the round-end record.
        // A correct difficult label at confidence 0.95 adds 3 + 1 = 4, a correct easy one at 0.7
        // adds 2, a wrong prediction 0.
        if (std::find(starting.begin(), starting.end(), input.AuthorIdx) != starting.end())
            state.IncreaseScoreBy(input.AuthorIdx,
                                  GetScoreChange(verdict.PredictionIdx, verdict.Confidence, word, difficult));
        MLModeMessages::MLRoundEndStatePlayer player;
        player.PlayerId = PlayerIndexToId(input.AuthorIdx);
        player.DrawingId = input.DrawingId;
        player.Word = word;
        player.Prediction = verdict.PredictionIdx;
        player.Confidence = verdict.Confidence;
        player.Difficult = difficult;
        roundEnd->Players.push_back(std::move(player));
        // One entry per input, in the same order; a drawing the store does not hold counts as an
        // empty optional, not as zero strokes.
        const auto stored = store.GetDrawing(input.DrawingId);
        strokes.push_back(stored ? std::optional<std::size_t>(stored->NumLines()) : std::nullopt);
    }

    // Phase, cleared submissions, verdicts and timer are all set before the state is marked dirty,
    // so peers receive the round end as one complete change.
    state.SwitchToPhase(Phase::RoundEnding);
    state.ResetSubmissionStates();
    state.RoundEndState = roundEnd;
    const std::int32_t seconds = MLPresentationTime::CalculatePresentationTime(strokes, Spec().BrushOptions.FastMode);
    state.Timer = std::make_shared<SyncedTimerState>(seconds, 0);
    SetStateDirtyAsHost();
}

// Runs synchronously, one drawing after another. A missing classifier and a thrown std::exception
// both give a default verdict, so one failing drawing does not keep the others from being judged.
MLVerdict MLRoundManager::Judge(const MLDrawingInput& input) {
    if (!MLHooks.classify) return {};
    try {
        return MLHooks.classify(input);
    } catch (const std::exception& e) {
        LogHelper::Error("[" + std::to_string(input.DrawingId) +
                         "] The classifier failed on the drawing of playerIdx '" + std::to_string(input.AuthorIdx) +
                         "': " + e.what());
        return {};
    }
}

}  // namespace scrivora
