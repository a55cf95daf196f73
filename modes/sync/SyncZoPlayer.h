#pragma once
// The Sync mode's player object: one per starting player on every peer. It names the
// player's drawing of a major round (SyncDrawingId), the same on every peer, so the round
// manager, the router's edit check and the drawing store agree on who owns a drawing.
//
// The local player's object applies every state the round manager accepts to the match
// screen (modes/sync/player/SyncZoPlayerState.cpp), on the host exactly as on the other
// peers: a state that does not match the last fully applied one enters a new phase or
// turn (timers, music, canvas, curtain, word sign); a repeat only refreshes the figures.
// A state counts as applied only when every step succeeded; a failure leaves the last
// applied copy as it was, so the next broadcast repeats the entry. It also sends the
// word choice and guesses, streams the drawer's strokes, restores the picture after a
// reconnection and collects the accolade figures (SyncZoPlayerActions.cpp). Screens it
// does not have (null pointers in Screens) are skipped. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/RequiredHook.h"
#include "match/accolades/AccoladeMessages.h"
#include "match/round/PhaseAccolades.h"
#include "match/round/ZoPlayer.h"
#include "modes/sync/player/SyncPlayerScreens.h"
#include "platform/runtime/StepHandle.h"
#include "platform/runtime/TimedStep.h"

namespace scrivora {

namespace SyncModeMessages {
class SyncModeState;
}
class SyncRoundManager;

class SyncZoPlayer : public ZoPlayer, public ISyncCanvasSender {
public:
    static constexpr std::string_view kTypeName = "SyncZoPlayer";
    // The host ends an unsolved turn this long (game s) after its displayed timer ran out.
    static constexpr double TIME_FOR_DELAYED_RESPONSES = 2.0;

    explicit SyncZoPlayer(SyncRoundManager& rm);

    // The local player's object of `match`'s running Sync match, or null.
    static SyncZoPlayer* LocalOf(MatchContext& match);

    SyncPlayerScreens Screens;
    SyncPlayerHooks PlayerHooks;

    std::int32_t GenDrawingId(std::uint32_t majorRound) const;
    std::int32_t GenDrawingId(const SyncModeMessages::SyncModeState& state) const;
    // The id for the running Sync match's current round; false (logged, id 0) without one.
    bool TryGenDrawingId(std::int32_t& drawingId) const override;

    // ---- state application (every accepted state; the round manager guards errors)
    virtual void UpdateOnState(const std::shared_ptr<SyncModeMessages::SyncModeState>& state);
    const SyncModeMessages::SyncModeState* LastStateThatWasHandledFully() const { return lastHandled_.get(); }
    const SyncModeMessages::SyncModeState* StateThatIsCurrentlyBeingApplied() const { return applying_.get(); }
    // The state under application, else the last fully applied one (null: none).
    const SyncModeMessages::SyncModeState* GetMostRecentState() const;
    // Called at the end of every fully applied state; tests hook in here.
    // Optional: no listener needed.
    OptionalHook<void(const SyncModeMessages::SyncModeState&, bool newPhase)> stateApplied;

    // ---- every peer
    void AddCorrectGuess(const std::string& guesserId);
    // The post action of the displayed turn timer: input off, then the host ends the turn
    // TIME_FOR_DELAYED_RESPONSES later.
    void OnDrawTimerExpired();

    // ---- the local player's sends
    void SendGuess(const std::string& guess);
    void SendOwnWord(const std::string& word) override;
    void SendOwnWord(std::uint8_t index) override;
    void DrawAddLine(const LineInformation& line) override;
    void DrawCallClear() override;
    void DrawCallDeletePrecise(std::int32_t lineId) override;
    void DrawCallDeleteRow(std::int32_t from, std::int32_t to) override;
    void DrawCallUpdatePrecise(std::int32_t lineId, platform::Color color) override;
    void DrawCallUpdatePosition(std::int32_t lineId, std::int32_t drawId, const LineInformation& line) override;
    void DrawCallUpdateRow(std::int32_t from, std::int32_t to, platform::Color color) override;
    // The pixel grid as PNG with its hash: sent when it differs from the last one sent.
    void SendPixelArtStateIfDrawer(const std::vector<std::uint8_t>& png, std::int32_t hash) override;
    // The drawer's complete re-send after a reconnection.
    void DistributeDrawingFully();

    bool IsGameTextInputActive() const override;
    void OnSelfDisconnected(std::int32_t skiffMatchId, bool userInitiated) override;
    bool IsDrawing() const;
    bool IsActivePlayer() const;
    // The accolade values collected in the current phase (null before the first state).
    const std::shared_ptr<AccoladeMessages::ClientAccoladeData>& LocalAccoladeDataThisPhase() const {
        return accoladeData_.Current();
    }
    // The delayed end of turn is waiting (tests read it).
    bool DelayedEndPending() const { return delayedEnd_.IsRunning(); }

protected:
    void OnStartLocalClient() override;

private:
    struct Application;

    SyncRoundManager& rm_;
    void ApplyStreamVote(Application& a);
    void ApplyChoosingWord(Application& a);
    void ApplyDrawing(Application& a);
    void ApplyRoundEnding(Application& a);
    void ApplyMatchEnding(Application& a);
    void UpdatePlayerList(const SyncModeMessages::SyncModeState& state);
    std::vector<SyncDeskEntry> GetAudienceToShow(const SyncModeMessages::SyncModeState& state) const;
    void SetUpDesks(const SyncModeMessages::SyncModeState& state);
    void FillDesks(const SyncModeMessages::SyncModeState& state);
    void SetCorrectAudience(const SyncModeMessages::SyncModeState& state);
    void CheckTurnOrderControl(const SyncModeMessages::SyncModeState& state, bool forceRebuild);
    void StartDisplayedTimer(const SyncModeMessages::SyncModeState& state, bool withExpiry,
                             std::int32_t effectOverride = -1);
    void ShowPossiblePoints(const SyncModeMessages::SyncModeState& state);
    void SetGuessInput(bool on);
    void OpenCurtain();
    void CloseCurtain();
    void LogTransition(const SyncModeMessages::SyncModeState& state) const;
    void RecordDrawingFigures();
    void ArchiveRound(std::uint32_t round, std::uint8_t drawerIdx, const std::string& word,
                      const std::vector<LineInformation>& lines);
    void StoreRoundFromDrawingWhenReady(std::uint8_t drawerIdx, std::uint32_t round, const std::string& word);
    bool StreamingHere() const;
    // The own-word prompt's dice: a word of the match's list.
    std::function<std::string()> RandomWordSource() {
        return [this] { return PlayerHooks.randomWord(); };
    }
    platform::TimedStep EndTurnAfterDelay();

    std::shared_ptr<SyncModeMessages::SyncModeState> lastHandled_;
    std::shared_ptr<SyncModeMessages::SyncModeState> applying_;
    PhaseAccolades accoladeData_;
    std::int32_t lastHashThatWasHandledAsDrawer_ = 0;
    bool hasLastHash_ = false;
    platform::StepHandle delayedEnd_;
};

}  // namespace scrivora
