#pragma once
// How the streaming subsystem plugs into the Chain and Sync round managers: the mode's
// audience interface implemented by this subsystem's adapters, and the hooks the
// composition root hands to each mode (is a stream connected, the streamer's options, a
// new adapter for the match). Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "modes/chain/ChainModeHooks.h"
#include "modes/sync/SyncModeHooks.h"
#include "streaming/StreamingGameModeAdapter.h"

namespace scrivora {

class StreamerOptions;

// The Sync round manager's audience, backed by a SyncStreamingAdapter it owns.
class SyncStreamingLink final : public ISyncStreamingAdapter {
public:
    explicit SyncStreamingLink(std::unique_ptr<SyncStreamingAdapter> adapter) : adapter_(std::move(adapter)) {}

    SyncStreamingAdapter& Adapter() { return *adapter_; }

    void ResetAndPrepareForNextRound() override { adapter_->ResetAndPrepareForNextRound(); }
    void StartPoll() override { adapter_->StartPoll(); }
    bool StopPoll() override { return adapter_->StopPoll(); }
    void MsgTimeIsUp() override { adapter_->MsgTimeIsUp(); }
    void MsgVoteModifierNow() override { adapter_->MsgVoteModifierNow(); }
    void MsgGuessNow() override { adapter_->MsgGuessNow(); }
    void MsgTimeLeft(std::int32_t seconds) override { adapter_->MsgTimeLeft(seconds); }
    void MsgNoLongerGuess(const std::string& solution) override { adapter_->MsgNoLongerGuess(solution); }
    WireOrderedMap<GameSpecialMode, std::int32_t> ModeVoteCount() const override { return adapter_->ModeVoteCount(); }
    bool TryGetModifierWithMostVotes(GameSpecialMode& winner) const override {
        return adapter_->TryGetModifierWithMostVotes(winner);
    }
    std::int32_t TotalGuesses() const override { return adapter_->TotalGuesses; }
    std::int32_t CorrectGuesses() const override { return adapter_->CorrectGuesses; }
    std::int32_t TotalEngagedPlayers() const override { return adapter_->EngagedPlayers(); }
    std::vector<EndingPlayerInfo> GetWinners(int count) const override { return adapter_->GetWinners(count); }
    WireOrderedMap<Platform, std::int32_t> GetConfettiCountAndReset() override {
        return adapter_->GetConfettiCountAndReset();
    }

private:
    std::unique_ptr<SyncStreamingAdapter> adapter_;
};

// The Chain round manager's audience, backed by a ChainStreamingAdapter it owns.
class ChainStreamingLink final : public IChainStreamingAdapter {
public:
    explicit ChainStreamingLink(std::unique_ptr<ChainStreamingAdapter> adapter) : adapter_(std::move(adapter)) {}

    ChainStreamingAdapter& Adapter() { return *adapter_; }

    void ResetAndPrepareForNextRound() override { adapter_->ResetAndPrepareForNextRound(); }
    void StartPoll() override { adapter_->StartPoll(); }
    void StopPoll() override { adapter_->StopPoll(); }
    bool PollRunning() const override { return adapter_->Polling(); }
    void MsgTimeIsUp() override { adapter_->MsgTimeIsUp(); }
    void MsgVoteModifierNow() override { adapter_->MsgVoteModifierNow(); }
    void MsgSuggestWordsNow() override { adapter_->MsgSuggestWordsNow(); }
    void MsgVoteWordMatchNow() override { adapter_->MsgVoteWordMatchNow(); }
    WireOrderedMap<GameSpecialMode, std::int32_t> ModeVoteCount() const override { return adapter_->ModeVoteCount(); }
    bool TryGetModifierWithMostVotes(GameSpecialMode& winner) const override {
        return adapter_->TryGetModifierWithMostVotes(winner);
    }
    std::int32_t WordSuggestCount() const override { return adapter_->WordSuggestCount; }
    std::vector<StreamerChatMessage> GetWordSuggestions(int count) override;
    std::int32_t VotesYes() const override { return adapter_->VotesYes; }
    std::int32_t VotesNo() const override { return adapter_->VotesNo; }
    WireOrderedMap<Platform, std::int32_t> GetConfettiCountAndReset() override {
        return adapter_->GetConfettiCountAndReset();
    }

private:
    std::unique_ptr<ChainStreamingAdapter> adapter_;
};

struct StreamingModeLinks {
    // Fills the streaming hooks of the modes: the client hub's AnyConnected, the client's
    // streamer options and an adapter on that hub made for each match. The hub and the
    // options outlive the hooks. systemChat is the game chat's system line (may be empty).
    static void Fill(SyncModeHooks& hooks, StreamingBridge& hub, const StreamerOptions& options,
                     std::function<void(const std::string&)> systemChat = {});
    static void Fill(ChainModeHooks& hooks, StreamingBridge& hub, const StreamerOptions& options,
                     std::function<void(const std::string&)> systemChat = {});
};

}  // namespace scrivora
