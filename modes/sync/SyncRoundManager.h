#pragma once
// The Sync mode's round manager: one per Sync match scene on every peer; only the host's
// copy decides, and every decision ends in a change of the state record that is
// broadcast whole (the host included). A match has RoundCount major rounds; in each,
// every registered player draws once, in a fresh random order. A turn is the caller's
// word choice (one of three) and the drawing under one timer, then 5 s of round end. The
// others guess; earlier and faster guesses earn more (a time bonus of 6 that falls every
// 10 s), the drawer earns by the number of correct guessers.
//
// The host takes guesses and word choices only from registered, not booted players,
// sanitises guesses and own words before judging or relaying them, and ends a turn once
// (a later call finds the round end). The timed steps (time bonus, delayed next turn,
// vote, audience loops, confetti) run on game time and stop together at each NextTurn and
// end of turn. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "match/round/ModeRoundManager.h"
#include "modes/sync/SyncModeHooks.h"
#include "modes/sync/SyncModeMatchSyncController.h"
#include "modes/sync/SyncModeMessages.h"
#include "modes/sync/SyncZoPlayer.h"
#include "platform/runtime/StepHandle.h"
#include "platform/runtime/TimedStep.h"

namespace scrivora {

class SyncRoundCutoffController;

class SyncRoundManager : public ModeRoundManager<SyncModeState, SyncModeMatchSyncController, SyncZoPlayer,
                                                 SyncPlayerScreens, SyncPlayerHooks> {
public:
    static constexpr int MAX_WORD_LENGTH = 47;
    static constexpr std::int32_t TIME_BONUS = 6;
    static constexpr double kTimeBonusStepSeconds = 10.0;
    static constexpr std::int32_t kRoundEndingSeconds = 5;
    static constexpr double kNextTurnDelaySeconds = 5.0;
    static constexpr double STREAM_SHOW_MODIFIER_VOTE_RESULTS = 3.0;
    static constexpr std::int32_t kAudienceCutSeconds = 10;
    static constexpr float kAudienceCutMinRemaining = 15.0f;
    static constexpr int kAudienceOnStage = 15;
    static constexpr int kEndingEntries = 16;
    static constexpr int kDefaultDeskCountWhenStreaming = 16;

    SyncRoundManager(MatchContext& match, std::shared_ptr<ISkiffMatchLink> link, SyncModeHooks syncHooks = {},
                     SyncControllerHooks controllerHooks = {});
    ~SyncRoundManager() override;

    std::unique_ptr<SyncRoundCutoffController> CutoffController;
    std::unique_ptr<ISyncStreamingAdapter> _streamingAdapter;
    std::int32_t TimeBonus = TIME_BONUS;
    std::unordered_set<std::string> UsedWords;
    SyncModeHooks SyncHooks;

    // ---- the contract
    MatchGameMode GameMode() const override { return MatchGameMode::Sync; }
    bool GameCanContinue() const override;
    scrivora::CutoffController<SyncModeState>* GetCutoffController() override;
    void InitGameMode() override;
    void RegisterNewPlayerOnHostModeSpecific(ZoPlayer& /*player*/) override {}
    void ReceiveWordChoice(ZoPlayer& player, std::uint8_t index) override;
    void ReceiveWordChoice(ZoPlayer& player, const std::string& word) override;
    using RoundManager::ReceiveWordChoice;
    void RegisterClientAccoladeData(const std::string& playerId,
                                    const std::shared_ptr<AccoladeMessages::ClientAccoladeData>& data) override;
    void HandlePlayerGoneForGoodOnHost(const std::string& playerId, bool intentionalDC) override;
    void OnNotificationPlayerLeftForGood(const CommonConnectionMessages::HostNotifyAboutPermaLeave& msg) override;
    void TryReintegrateOnHostModeSpecific(ZoPlayer& player) override;
    void DoSyncStateNow() override;
    bool MatchStateUpdated(const std::shared_ptr<SyncModeState>& state) override;
    bool InRoundOrMatchEnd() const override { return InRoundOrMatchEndPhase(); }
    // The owner of a drawing id of this match: the player whose id for the current (or the
    // previous) round it is; nobody but the host for any other id.
    std::optional<std::string> DrawingOwner(std::int32_t drawingId) override;

    // ---- host operations
    void NextMajorRound();
    void NextTurn();
    void ReceiveGuess(const std::string& guesserId, const std::string& guess);
    void UpdatePossibleScoresInState();
    void ReduceGuessTimerInState();
    void EvaluateScoresIfHost();
    void StartStreamerModeVotePhase();
    void EndModifierPollAndEvaluate();
    void StartListeningForAudienceGuesses();
    bool SyncStreamAudienceScoresToState(bool isRoundEnd);
    void EndGame();
    void AdjustStateOnHostPromo() override;

    // ---- every peer
    // A whole drawing arrived (vector, or a raster's vector form): stored, and shown when
    // it is the active player's drawing of this round.
    void HandleDrawingContainer(const std::shared_ptr<VectorDrawingContainer>& drawing, bool pixelArt);
    // The host announced a correct guess: the local player shows it; on the drawer's own
    // client the third correct guess of a turn archives the drawing.
    void OnCorrectGuessAnnounced(const std::string& guesserId);

    // ---- points
    std::int32_t CurrentScoreGuesser() const;
    std::int32_t CurrentScoreCaller() const;

    // ---- lookups
    std::string ActivePlayerId() const;
    std::vector<SyncZoPlayer*> CurrentGuessers() const;
    std::vector<SyncZoPlayer*> RemainingPlayers() const;
    std::vector<SyncZoPlayer*> CorrectPlayers() const;
    bool StreamingConnected() const;
    SyncStreamingSettings StreamingSettings() const;
    // The host's own guess cap (UTF-16 units), the chat's longest kept line.
    static int MaxGuessLength();
    // Turns since the match started (tests read it).
    int TurnsStarted() const { return turnsStarted_; }

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    void StartDrawing(SyncZoPlayer& drawer, const std::string& word);
    void RemovePlayerFromGamePermanently(SyncZoPlayer& player);
    void ApplyToLocalPlayer(const std::shared_ptr<SyncModeState>& state);
    void MarkShouldSendLogs(const std::string& reason);
    // Every peer's figures of a correct guess (seconds left while others still guess, and
    // seconds taken), recorded for the guesser without sending them.
    void RecordCorrectGuessFigures(const std::string& guesserId);
    void StopManagerSteps();
    bool JudgeableNow() const;

    platform::TimedStep ReduceTimeBonus();
    platform::TimedStep NextTurnAfter(double seconds);
    platform::TimedStep AudienceFiguresLoop();
    platform::TimedStep AudienceCountdownLoop();
    platform::TimedStep ConfettiLoop();

    platform::StepHandle _timedStepAudienceGuessSync;
    int turnsStarted_ = 0;
    // Correct-guess announcements this peer saw in the current turn, for the drawer's
    // archive upload at the third.
    std::uint32_t announcedRound_ = 0;
    std::int32_t announcedTurnKey_ = -1;
    int announcedCorrect_ = 0;
};

}  // namespace scrivora
