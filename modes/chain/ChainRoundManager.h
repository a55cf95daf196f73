#pragma once
// The Chain mode's round manager: one per Chain match scene on every peer; only the
// host's copy decides, and every decision ends in a change of the state record that is
// broadcast whole to all peers (the host included). A match has RoundCount rounds; each
// round every player starts a chain with a start word (picked from three, typed by the
// left-hand neighbour, or suggested by a streaming audience), then the chains pass around
// a ring of players shuffled per round, drawn and guessed in turn, one step to the right
// per turn. Turn t writes position t of every chain; odd turns draw, even turns guess, and
// a round ends after a guessing turn. The round end presents the chains by ascending
// starter index, with the match vote and the curation (ChainModeVoteMatches).
//
// Operations that take a sender's account id run only on the host and only for
// registered, not booted players; outside text (guesses, typed words, audience words and
// names) is cleaned on receipt. The timed steps (the 1 s turn advance, the audience polls)
// run on game time. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/collections/Ring.h"
#include "match/round/ModeRoundManager.h"
#include "modes/chain/ChainModeHooks.h"
#include "modes/chain/ChainModeMatchSyncController.h"
#include "modes/chain/ChainModeMessages.h"
#include "modes/chain/ChainZoPlayer.h"
#include "platform/runtime/StepHandle.h"
#include "platform/runtime/TimedStep.h"

namespace scrivora {

class ChainModeVoteMatches;
class ChainRoundCutoffController;

class ChainRoundManager : public ModeRoundManager<ChainModeState, ChainModeMatchSyncController, ChainZoPlayer,
                                                  ChainPlayerScreens, ChainPlayerHooks> {
public:
    // Longest start word or guess kept (MAX_WORD_LENGTH).
    static constexpr int MAX_WORD_LENGTH = 47;
    static constexpr std::int32_t kOwnWordsChoiceSeconds = 45;
    static constexpr std::int32_t kPickWordChoiceSeconds = 15;
    static constexpr std::int32_t kDecideAcceptSeconds = 15;
    static constexpr double kTurnAdvanceSeconds = 1.0;
    static constexpr double kAfterModifierVoteSeconds = 3.0;
    static constexpr double kPromotionCuratedWaitSeconds = 2.0;
    // Draws of a random start word that differs from this round's start words.
    static constexpr int kDistinctStartWordDraws = 32;

    ChainRoundManager(MatchContext& match, std::shared_ptr<ISkiffMatchLink> link, ChainModeHooks chainHooks = {},
                      SyncControllerHooks syncHooks = {});
    ~ChainRoundManager() override;

    ChainModeVoteMatches* VoteMatcher = nullptr;
    Ring<ChainZoPlayer*> PlayerOrderLocalRing;
    std::unique_ptr<ChainRoundCutoffController> CutoffController;
    bool didReqHostLogs = false;
    bool PreparingNextPhase = false;
    std::unique_ptr<IChainStreamingAdapter> _streamingAdapter;
    std::unordered_set<std::string> UsedWords;
    ChainModeHooks ChainHooks;

    // ---- the contract
    MatchGameMode GameMode() const override { return MatchGameMode::Chain; }
    bool GameCanContinue() const override;
    // The state and the players, then this client's chains of the current round (the state
    // is a wire record and holds no chains of its own).
    void DumpMatchState() override;
    scrivora::CutoffController<ChainModeState>* GetCutoffController() override;
    void InitGameMode() override;
    void RegisterNewPlayerOnHostModeSpecific(ZoPlayer& player) override;
    void ReceiveWordChoice(ZoPlayer& player, std::uint8_t index) override;
    void ReceiveWordChoice(ZoPlayer& player, const std::string& word) override;
    using RoundManager::ReceiveWordChoice;
    void RegisterClientAccoladeData(const std::string& playerId,
                                    const std::shared_ptr<AccoladeMessages::ClientAccoladeData>& data) override;
    void HandlePlayerGoneForGoodOnHost(const std::string& playerId, bool intentionalDC) override;
    void OnNotificationPlayerLeftForGood(const CommonConnectionMessages::HostNotifyAboutPermaLeave& msg) override;
    void TryReintegrateOnHostModeSpecific(ZoPlayer& player) override;
    void DoSyncStateNow() override;
    bool MatchStateUpdated(const std::shared_ptr<ChainModeState>& state) override;
    // A give-up in the round end boots every awaited player and lifts the pause, as in Sync
    // and ML: the round end then reaches the match end instead of waiting for a vote for good.
    bool InRoundOrMatchEnd() const override { return InRoundOrMatchEndPhase(); }
    // The drawer of a drawing of this match: from the chain store, else from the ids the
    // players draw under in the current turn.
    std::optional<std::string> DrawingOwner(std::int32_t drawingId) override;

    // ---- host operations
    void ReceiveWordProposalAccept(const std::string& playerId, bool accept);
    void ReceiveDrawing(const std::string& playerId, std::int32_t drawingId);
    void ReceiveDrawing(std::uint8_t playerIdx, std::int32_t drawingId);
    void ReceiveGuess(const std::string& playerId, const std::string& guess);
    void ReceiveGuess(std::uint8_t senderIdx, const std::string& guess);
    void EndModifierPollAndEvaluate();
    void EndWordSuggestionPollAndEvaluate();
    void GoToNextChainInRoundEnd(bool markCurrentChainAsDone);
    void StartStreamerWordMatchPoll();
    void EndGame();
    // The phase in progress, repaired on the peer that just became host.
    void AdjustStateOnHostPromo() override;

    // ---- lookups
    // A registered player of this match who was not booted: the only senders whose
    // submissions the host takes.
    bool AllSubmitted() const;
    bool StreamingConnected() const;
    ChainStreamingSettings StreamingSettings() const;
    // The summary of the chain being presented (current round and starter), or null.
    std::shared_ptr<ChainSummary> CurrentChainSummary();
    // The game clock in seconds.
    double GameTime() const;

    // ---- turn rules (host), public for the cutoffs and the tests
    // The turns of a round: the players (one fewer when start words are proposed) rounded
    // down to even, at least 2, lengthened or capped by the chain length (held to -6..6),
    // 2 more when the current turn is already beyond; never below 2.
    static std::int32_t TotalTurnsFor(int players, bool proposedStarts, int chainLength, std::uint32_t currentTurn);
    void WriteTotalTurnsToState();
    void StartChooseWordsPhase();
    void StartFirstDrawingRound();
    void TryStartDrawOrGuessPhase();
    void CheckReceiveWordChoiceProceed();
    void DistributeWordProposals(bool fromPlayers);
    void EndRound();
    // The empty drawing a silent drawer hands in at the cutoff.
    void HandInEmptyDrawing(std::uint8_t playerIdx);
    // Copies the broadcast segments into the local chain store; whether anything changed.
    bool UpdateLocalChainFromState(const ChainModeMessages::LastChainSegments* segments, std::uint32_t majorRound);
    // Flags the logs for upload (LoggingClient.MarkShouldSendLogs).
    void MarkShouldSendLogs(const std::string& reason);

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    void NextMajorRound();
    void StartStreamerModeVotePhase();
    void StartStreamerWordSuggestPhase();
    void StartWordChoiceOrAudienceWords();
    void PrepareDrawing();
    void PrepareGuessing();
    void AddRandomGuessesToDiscontinuedChains(const WireOrderedMap<std::uint8_t, std::uint8_t>& guessedChains,
                                              std::uint8_t authorIdx, bool onlyBooted);
    void RemovePlayerFromGamePermanently(ChainZoPlayer& player);
    void SyncGameChainToState();
    void CopyRingToPlayerOrder();
    std::vector<std::uint8_t> IndexRingWithoutBooted() const;
    // The right-hand neighbour in the ring, or null for a player not in it.
    ChainZoPlayer* RightOf(ChainZoPlayer* player) const;
    std::vector<GameChainLookup::StarterOfRound> StartersOfRound() const;
    std::string RandomWordNotAStartWord();
    std::shared_ptr<GameChainSegment> NewProposedStart(std::uint8_t authorIdx, const std::string& word,
                                                       bool neighbourDidNotPropose) const;
    void ApplyToLocalPlayer(const std::shared_ptr<ChainModeState>& state);
    // A start word, typed word or guess from outside, cleaned and cut to MAX_WORD_LENGTH.
    static std::string CleanWord(std::string_view text);

    platform::TimedStep AdvanceTurnAfterDelay();
    platform::TimedStep WordSuggestPollStep(std::int32_t seconds);
    platform::TimedStep AfterModifierVote();
    platform::TimedStep WordMatchPollStep(std::int32_t seconds);
    platform::TimedStep ConfettiPollStep();
    platform::TimedStep NextChainAfterPromotion(double seconds);
    void EndWordMatchPoll();

    platform::StepHandle turnAdvance_;
    platform::StepHandle poll_;
    platform::StepHandle confetti_;
};

}  // namespace scrivora
