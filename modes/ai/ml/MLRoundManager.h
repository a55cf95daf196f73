#pragma once
// The ML mode's round manager: one per ML match scene on every peer; only the host's copy
// decides, and every decision ends in a change of the state record that is broadcast
// whole (the host included). A match has RoundCount rounds; in each, every player picks
// one of three labels (two easy, one difficult), draws it within the drawing time, and
// the host lets the on-device classifier judge every drawing: a drawing scores only when
// the classifier names the chosen label, 1 to 3 points by confidence plus 1 for the
// difficult label. After the presentation of the verdicts the next round starts; after
// the last the match ends with the shared ceremony.
//
// The host takes a finished-drawing notice only for the sender's own drawing of this
// round, starts each round's evaluation at most once (a duplicate notice, a departure in
// the wait for final drawings and a cutoff all find it started), starts the drawing round
// only from the word choice, and always reaches the round end: an inference error leaves
// that drawing without prediction, a host without classifier scores nobody and logs why.
// Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "match/round/ModeRoundManager.h"
#include "modes/ai/ml/MLModeHooks.h"
#include "modes/ai/ml/MLModeMatchSyncController.h"
#include "modes/ai/ml/MLModeMessages.h"
#include "modes/ai/ml/MLZoPlayer.h"
#include "platform/runtime/TimedStep.h"

namespace scrivora {

class MLRoundCutoffController;

class MLRoundManager
    : public ModeRoundManager<MLModeState, MLModeMatchSyncController, MLZoPlayer, MLPlayerScreens, MLPlayerHooks> {
public:
    static constexpr std::int32_t kChoosingWordSeconds = 15;
    // How long the evaluation waits for drawings to become final before judging them as
    // they are.
    static constexpr double kFinalDrawingWaitSeconds = 3.0;
    static constexpr std::int16_t kNoWord = -1;

    MLRoundManager(MatchContext& match, std::shared_ptr<ISkiffMatchLink> link, MLModeHooks mlHooks = {},
                   SyncControllerHooks controllerHooks = {});
    ~MLRoundManager() override;

    // The points of a verdict: 0 unless the prediction is the chosen label; else 3 above a
    // confidence of 0.9, 2 above 0.6, otherwise 1, plus 1 for the difficult label. Compared
    // in single precision (exactly 0.9 gives 2, exactly 0.6 gives 1).
    static std::int32_t GetScoreChange(std::int32_t predictionIdx, float confidence, std::int16_t actualWordIdx,
                                       bool difficult);

    std::unique_ptr<MLRoundCutoffController> CutoffController;
    MLModeHooks MLHooks;

    // ---- the contract
    MatchGameMode GameMode() const override { return MatchGameMode::ML; }
    bool GameCanContinue() const override;
    scrivora::CutoffController<MLModeState>* GetCutoffController() override;
    void InitGameMode() override;
    void RegisterNewPlayerOnHostModeSpecific(ZoPlayer& player) override;
    void ReceiveWordChoice(ZoPlayer& player, std::uint8_t wordIdx) override;
    void ReceiveWordChoice(ZoPlayer& player, const std::string& word) override;
    using RoundManager::ReceiveWordChoice;
    void RegisterClientAccoladeData(const std::string& playerId,
                                    const std::shared_ptr<AccoladeMessages::ClientAccoladeData>& data) override;
    void HandlePlayerGoneForGoodOnHost(const std::string& playerId, bool intentionalDC) override;
    void OnNotificationPlayerLeftForGood(const CommonConnectionMessages::HostNotifyAboutPermaLeave& msg) override;
    void DoSyncStateNow() override;
    bool MatchStateUpdated(const std::shared_ptr<MLModeState>& state) override;
    bool InRoundOrMatchEnd() const override { return InRoundOrMatchEndPhase(); }
    // The owner of a drawing id of this match: the player whose id for the current (or the
    // previous) round it is; nobody but the host for any other id.
    std::optional<std::string> DrawingOwner(std::int32_t drawingId) override;

    // ---- host operations
    void CreateInitialWords();
    void StartRound();
    void ReceiveDrawing(const std::string& playerId, std::int32_t drawingId);
    void ReceiveDrawing(std::uint8_t playerIdx, std::int32_t drawingId);
    // Starts this round's evaluation unless this host already started it.
    void EvaluateDrawingsOnHost();
    void RecordPresentationDone(const std::string& playerId);
    void RecordPresentationDone(std::uint8_t playerIdx);
    void NextTurn();
    void EndGame();

    // ---- lookups
    bool StreamingConnected() const;
    // Evaluations this host started (tests read it).
    int EvaluationsStarted() const { return evaluationsStarted_; }

protected:
    void OnStarted() override;
    // A new host that inherits a drawing round everybody finished evaluates it.
    void AdjustStateOnHostPromo() override;

private:
    platform::TimedStep EvaluateDrawingsAsync();
    MLVerdict Judge(const MLDrawingInput& input);
    void ApplyToLocalPlayer(const std::shared_ptr<MLModeState>& state);

    std::uint32_t evaluatedRound_ = 0;  // the round whose evaluation this host started
    int evaluationsStarted_ = 0;
};

}  // namespace scrivora
