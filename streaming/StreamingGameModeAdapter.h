#pragma once
// The audience logic of the Chain and Sync modes: batches of chat lines become modifier
// votes, start-word suggestions, word-match votes, guesses and confetti counts. The host's
// round manager drives it (reset, StartPoll, announcements, StopPoll, result queries); the
// hub hands it the collected lines once a second while it polls. The mode's current phase
// (read through a ModeView) picks the rule a batch goes to. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <unordered_set>
#include <string>
#include <string_view>
#include <vector>

#include "core/RequiredHook.h"
#include "drawing/GameSpecialMode.h"
#include "match/ending/EndingPlayerInfo.h"
#include "modes/chain/ChainModeMessages.h"
#include "modes/sync/SyncModeMessages.h"
#include "net/party/WireOrderedCollections.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepHandle.h"
#include "streaming/StreamingBridge.h"

namespace scrivora {

class ChainRoundManager;
class RandomByteSource;
class SyncRoundManager;

class IStreamingGameModeAdapter {
public:
    using StreamerChatMessage = ZoStreamingService::StreamerChatMessage;

    // The exact chat texts of the modifier votes.
    static std::optional<GameSpecialMode> ModifierOfCommand(std::string_view msg);
    static std::string_view CommandOfModifier(GameSpecialMode mode);

    // Lines this long (UTF-16 units) or longer are no word suggestion / no guess.
    static constexpr std::size_t kSuggestionLimit = 47;
    static constexpr std::size_t kGuessLimit = 48;
    static constexpr double kPollIntervalSeconds = 1.0;

    // uniqueVotes: one counted vote per viewer (cleared only in the development editor).
    explicit IStreamingGameModeAdapter(bool uniqueVotes = true);
    virtual ~IStreamingGameModeAdapter();
    IStreamingGameModeAdapter(const IStreamingGameModeAdapter&) = delete;
    IStreamingGameModeAdapter& operator=(const IStreamingGameModeAdapter&) = delete;

    virtual void SignalError() = 0;
    virtual void ReceiveMsgBatch(const std::vector<StreamerChatMessage>& messages) = 0;
    virtual void ResetAndPrepareForNextRound();
    virtual void Dispose();

    void StartPoll();
    bool StopPoll();
    bool Polling() const { return pollRunner_ != nullptr; }
    // The hub's unregistering: stops the poll, also from inside a poll tick.
    void StopPollFromHub() { StopPoll(); }

    WireOrderedMap<GameSpecialMode, std::int32_t> ModeVoteCount() const;
    // Ties and picks are drawn from `random`; null: the cryptographic source.
    bool TryGetModifierWithMostVotes(GameSpecialMode& mode, RandomByteSource* random = nullptr) const;
    std::vector<StreamerChatMessage> GetWordSuggestions(int count, RandomByteSource* random = nullptr);
    std::vector<EndingPlayerInfo> GetWinners(int max) const;
    WireOrderedMap<Platform, std::int32_t> GetConfettiCountAndReset();
    static std::int32_t ConfettiClass(std::int32_t count);

    void MsgGuessNow();
    void MsgNoLongerGuess(const std::string& solution);
    void MsgSuggestWordsNow();
    void MsgVoteModifierNow();
    void MsgVoteWordMatchNow();
    void MsgTimeIsUp();
    void MsgTimeLeft(std::int32_t seconds);

    std::int32_t WordSuggestCount = 0;
    WireOrderedMap<GameSpecialMode, std::int32_t> ModifierVotes;
    std::map<Platform, std::int32_t> ConfettiCountSinceLastReset;
    std::map<std::string, std::int32_t> IdToTotalScore;
    std::map<std::string, std::string> IdToPlayerNick;
    std::map<std::string, Platform> IdToStreamService;

    // The chat's system line (ChatManager.ReceiveSystemChat). Required: the players learn
    // of a lost audience chat only through it (StreamingModeLinks fills it).
    RequiredHook<void(const std::string&)> ReceiveSystemChat{"IStreamingGameModeAdapter", "ReceiveSystemChat"};

protected:
    void CountModifierVotes(const std::vector<StreamerChatMessage>& messages);
    void CollectWordSuggestions(const std::vector<StreamerChatMessage>& messages);
    void CountConfetti(const std::vector<StreamerChatMessage>& messages);
    void PostConnectionLost();
    // Adds points to a viewer, remembering the order in which viewers first scored.
    void AddScore(const std::string& userId, std::int32_t points);

    bool _useUniqueModifierVotes = true;

private:
    platform::TimedStep PollStep(std::uint64_t generation);

    std::map<std::string, GameSpecialMode> _modifierVoteByAuthor;
    std::vector<std::string> _wordSuggestions;
    std::map<std::string, StreamerChatMessage> _wordSuggestAuthor;
    std::vector<std::string> firstScoredOrder_;

    platform::Runtime* runtime_ = nullptr;
    platform::SceneObject* pollObject_ = nullptr;
    platform::Component* pollRunner_ = nullptr;
    platform::StepHandle pollStep_;
    std::uint64_t pollGeneration_ = 0;
    bool inTick_ = false;
};

class ChainStreamingAdapter final : public IStreamingGameModeAdapter {
public:
    enum class Vote : std::int32_t { None = 0, Yes = 1, No = 2 };

    // What the adapter reads of the Chain match: whether a round manager runs and its
    // synced state (null until it has one).
    // Required, each: the adapter counts votes and guesses only against a live round's
    // state (RoundManagerView fills them).
    struct ModeView {
        RequiredHook<bool()> hasRoundManager{"ChainStreamingAdapter::ModeView", "hasRoundManager"};
        RequiredHook<const ChainModeMessages::ChainModeState*()> state{"ChainStreamingAdapter::ModeView", "state"};
    };
    // The view of the given match's round manager, while it lives.
    static ModeView RoundManagerView(ChainRoundManager& rm);

    explicit ChainStreamingAdapter(ModeView view, bool uniqueVotes = true);
    ~ChainStreamingAdapter() override;

    void SignalError() override;
    void ReceiveMsgBatch(const std::vector<StreamerChatMessage>& messages) override;
    void ResetAndPrepareForNextRound() override;

    std::int32_t VotesYes = 0;
    std::int32_t VotesNo = 0;

private:
    void CountWordMatchVotes(const std::vector<StreamerChatMessage>& messages);

    ModeView view_;
    bool _useUniqueWordMatchVotes = true;
    std::map<std::string, Vote> _votesWordMatchByUserId;
};

class SyncStreamingAdapter final : public IStreamingGameModeAdapter {
public:
    // Required, each: the adapter scores guesses only against a live round's state and
    // tells the match of the first right one (RoundManagerView fills them).
    struct ModeView {
        RequiredHook<bool()> hasRoundManager{"SyncStreamingAdapter::ModeView", "hasRoundManager"};
        RequiredHook<const SyncModeState*()> state{"SyncStreamingAdapter::ModeView", "state"};
        // The round manager's CurrentScoreGuesser at this moment.
        RequiredHook<std::int32_t()> currentScoreGuesser{"SyncStreamingAdapter::ModeView", "currentScoreGuesser"};
        // MatchSyncController.NotifyFirstCorrectAudienceGuesser.
        RequiredHook<void(const std::string& nick, Platform type)> notifyFirstCorrect{"SyncStreamingAdapter::ModeView",
                                                                                      "notifyFirstCorrect"};
    };
    static ModeView RoundManagerView(SyncRoundManager& rm);

    explicit SyncStreamingAdapter(ModeView view, bool uniqueVotes = true);
    ~SyncStreamingAdapter() override;

    void SignalError() override;
    void ReceiveMsgBatch(const std::vector<StreamerChatMessage>& messages) override;
    void ResetAndPrepareForNextRound() override;

    std::int32_t TotalGuesses = 0;
    std::int32_t CorrectGuesses = 0;
    std::int32_t EngagedPlayers() const { return static_cast<std::int32_t>(_guesserIds.size()); }

private:
    void EvaluateGuesses(const std::vector<StreamerChatMessage>& messages);

    ModeView view_;
    bool _nobodyGotSolutionYet = true;
    std::unordered_set<std::string> _correctPlayers;
    std::unordered_set<std::string> _guesserIds;
};

}  // namespace scrivora
