#pragma once
// The per-player match object: the round manager spawns one for every starting player
// on every peer. The local player's object runs the ready handshake with the host, reacts
// to its own connection ending, forwards word choices and leave-prompt requests; every
// object names its player (nick, index, character) and builds its ending entry. Each mode
// derives its own player class. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "match/ending/EndingPlayerInfo.h"
#include "match/round/RoundSession.h"
#include "net/sync/MatchPartyBehaviour.h"
#include "net/sync/MatchRouterPartners.h"
#include "net/sync/SyncController.h"
#include "platform/runtime/StepHandle.h"
#include "platform/runtime/TimedStep.h"

namespace scrivora {

class MatchContext;
class RoundManager;

class ZoPlayer : public MatchPartyBehaviour, public ILocalMatchPlayer {
public:
    static constexpr std::uint8_t kNoIndex = 255;
    // The ready handshake polls for a valid host state this long, in game seconds.
    static constexpr double kPollLimitSeconds = 11.0;
    static constexpr double kPollStepSeconds = 0.1;
    static constexpr double kReadyRepeatSeconds = 2.0;

    // The round manager that spawns this player; it outlives the player object.
    explicit ZoPlayer(RoundManager& owner);
    ~ZoPlayer() override;

    // The own-disconnect flag of this player's client.
    bool IsDisconnected() const;
    void SetDisconnected(bool disconnected);

    std::string CharacterName;
    std::string Nick;
    std::uint8_t PlayerIndex = kNoIndex;

    void Init(const std::shared_ptr<GameSpecPlayer>& ownerSpecPlayer) override;

    virtual bool IsGameTextInputActive() const { return false; }
    virtual void OnSelfDisconnected(std::int32_t skiffMatchId, bool userInitiated);
    virtual void OnChatInactive() {}
    virtual bool TryGenDrawingId(std::int32_t& drawingId) const = 0;
    virtual void SendOwnWord(const std::string& word);
    virtual void SendOwnWord(std::uint8_t index);
    virtual void SetPleaseWait(bool /*active*/) {}

    std::string DisplaySafeName() const;
    bool IsMutedForLocalPlayer() const { return mutedForLocalPlayer_; }
    void SetMutedForLocalPlayer(bool muted);
    // The player list's kick button (host only).
    void KickAction(const std::string& playerId);
    bool IsDevMode() const;

    void SendStartInfoWhenLocalUserReady();
    // ILocalMatchPlayer: the ready message (also the answer to a call to re-register), and
    // one restoration task of a reconnect done.
    void SendStartInfo() override;
    void RestorationDone(RestorationTasks task) override;

    void ForwardDCPromptToggle();
    void ForwardCancelDCPrompt();
    std::string ToStringTechnical() const;
    EndingPlayerInfo AsEndingPlayerInfo(const ModeState& state) const;
    // The round manager that spawned this player.
    RoundManager& Owner() const { return owner_; }

    // Polls of the ready handshake so far (tests read it).
    int HandshakePolls() const { return handshakePolls_; }
    bool HandshakeRunning() const { return handshake_.IsRunning(); }

protected:
    void OnStartLocalClient() override;
    void OnDestroyed() override;

    // The last step of a mode's application of a host state, reached only when every step
    // succeeded: a throw leaves the last applied copy, so the next broadcast of this state
    // enters the phase again. Keeps a copy of the state and lets go of the one in progress.
    template <class TState>
    static void KeepAppliedCopy(const TState& state, std::shared_ptr<TState>& lastHandled,
                                std::shared_ptr<TState>& applying) {
        auto copy = state.BaseClone();
        lastHandled = std::shared_ptr<TState>(static_cast<TState*>(copy.release()));
        applying.reset();
    }

    // The player list's first filling: the starting players in the settings' order, the
    // host, and the kick button of each (this player's KickAction).
    template <class TList, class TPlayers>
    void FillPlayerList(TList& list, const TPlayers& startingPlayers, const SyncController& sync) {
        std::vector<std::string> ids;
        for (const ZoPlayer* p : startingPlayers) ids.push_back(p->ObjectOwnerPlayfabUserId);
        const auto host = sync.GetHostPresence();
        list.Initialise(ids, host ? host->PlayfabUserId : std::string(),
                        [this](const std::string& playerId) { KickAction(playerId); });
    }

    MatchContext& Match() { return match_; }

private:
    platform::TimedStep ReadyHandshake();
    bool LocalIsBooted(const ModeState& state) const;
    void LeaveMatch(DCReason reason);

    RoundManager& owner_;
    MatchContext& match_;
    bool mutedForLocalPlayer_ = false;
    int handshakePolls_ = 0;
    platform::StepHandle handshake_;
};

}  // namespace scrivora
