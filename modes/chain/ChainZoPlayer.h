#pragma once
// The Chain mode's player object: one per player on every peer. Every peer computes the
// id of a player's drawing itself from the player index, the turn and the round, so the
// host's chain bookkeeping, the cutoffs and the drawing store name a drawing alike.
//
// The local player's object applies every state the round manager accepts to the match
// screen (modes/chain/player/ChainZoPlayerState.cpp): a state that does not match the last
// fully applied one starts a new step (screens shown and hidden, timers and music
// started); a repeat only refreshes the marks and the header and re-sends what the host
// has not recorded yet. It also sends the player's submissions, the live stroke stream
// and the per-step accolade data (ChainZoPlayerSubmissions.cpp). Screens it does not have
// (null pointers in Screens) are skipped. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/RequiredHook.h"
#include "match/accolades/AccoladeMessages.h"
#include "match/round/PhaseAccolades.h"
#include "match/round/ZoPlayer.h"
#include "modes/chain/player/ChainPlayerHooks.h"
#include "modes/chain/player/ChainPlayerScreens.h"

namespace scrivora {

namespace ChainModeMessages {
class ChainModeState;
}
using ChainModeState = ChainModeMessages::ChainModeState;
class ChainRoundManager;

// 17, then h = h * 31 + value for the player index, the turn and the round (wrapping).
std::int32_t ChainDrawingId(std::uint8_t playerIndex, std::uint32_t turnInRound, std::uint32_t majorRound);

class ChainZoPlayer : public ZoPlayer, public IChainPlayerActions {
public:
    static constexpr std::string_view kTypeName = "ChainZoPlayer";
    // A drawing submitted this long ago (unscaled seconds) and not listed by the host is
    // sent again.
    static constexpr double kResendAfterSeconds = 2.0;
    // The get-ready animation plays while the phase timer is younger than this (real s).
    static constexpr std::int32_t kGetReadySeconds = 3;

    explicit ChainZoPlayer(ChainRoundManager& rm);

    // The local player's object of `match`'s running Chain match, or null.
    static ChainZoPlayer* LocalOf(MatchContext& match);

    // The local match screen's components (null: not present) and the services above.
    ChainPlayerScreens Screens;
    ChainPlayerHooks PlayerHooks;

    std::int32_t GenDrawingId(std::uint32_t turnInRound, std::uint32_t majorRound) const;
    std::int32_t GenDrawingId(const ChainModeState& state) const;
    // The id for the round manager's synced state; false (logged, id 0) without one.
    bool TryGenDrawingId(std::int32_t& drawingId) const override;

    // One accepted state, applied to the local player's screens (the round manager calls
    // it inside its error guard).
    virtual void UpdateOnState(const std::shared_ptr<ChainModeState>& state);
    // The host's vote result for the chain being presented (the presentation's vote box).
    virtual void HandleVoteResultForWordMatch(bool wordsMatch);

    // Called at the end of every UpdateOnState; tests hook in here.
    // Optional: no listener needed.
    OptionalHook<void(const ChainModeState&)> stateApplied;

    // ---- state application
    // The state under application, else the last fully applied one (null: none).
    const ChainModeState* GetMostRecentState() const;
    const ChainModeState* LastStateThatWasHandledFully() const { return lastHandled_.get(); }
    const ChainModeState* StateThatIsCurrentlyBeingApplied() const { return applying_.get(); }
    // The copy of the last fully applied state kept when the local connection ended.
    const ChainModeState* StateOnDisconnect();
    bool StateConfiguredUI() const { return stateConfiguredUI_; }

    bool IsGameTextInputActive() const override;
    void OnSelfDisconnected(std::int32_t skiffMatchId, bool userInitiated) override;
    void OnChatInactive() override;
    void SetPleaseWait(bool active) override;
    void SetPleaseWait(bool active, const ChainModeState* state);
    static ChainPlayerListAction GetPlayerListScreenState(const ChainModeState* state);
    // Own head and both neighbours in the state's player order (placeholder heads for
    // missing neighbours); std::out_of_range when the own index is not in the order.
    ChainHeaderHeads GetPlayersFromState(const ChainModeState& state) const;
    ChainPlayerHead OwnHead() const;

    // ---- submissions (IChainPlayerActions)
    void SendOwnWord(const std::string& word) override;
    void SendOwnWord(std::uint8_t index) override;
    void ForwardWordChoiceToHost(const std::string& word) override;
    void ForwardWordAcceptToHost(bool accept) override;
    void SubmitGuess(const std::string& guess, bool isResend) override;
    void SubmitFinalDrawing(std::int32_t drawingId, const std::vector<LineInformation>& lines, bool isResend) override;
    LineInformation DistributeDrawingPartial(const LineInformation& line) override;
    void DistributeDrawingFully() override;
    void SendPixelArtUpdate(const std::vector<std::uint8_t>& png) override;
    void DrawCallUpdatePrecise(std::int32_t lineId, std::int32_t color) override;
    void DrawCallUpdatePosition(std::int32_t lineId, std::int32_t drawId, const LineInformation& line) override;
    void DrawCallUpdateRow(std::int32_t fromId, std::int32_t toId, std::int32_t color) override;
    void DrawCallDeletePrecise(std::int32_t lineId) override;
    void DrawCallDeleteRow(std::int32_t fromId, std::int32_t toId) override;
    void DrawCallClear() override;

    // The accolade values collected in the current step (null before the first state).
    const std::shared_ptr<AccoladeMessages::ClientAccoladeData>& LocalAccoladeDataThisPhase() const {
        return accoladeData_.Current();
    }

protected:
    void OnStartLocalClient() override;

private:
    struct Application;

    ChainRoundManager& rm_;

    // Phase sections of the state application; false aborts the application.
    void ApplyWaitForConnect(Application& a);
    void ApplyStreamVote(Application& a, bool modifierVote);
    void ApplyChoosingWord(Application& a);
    void ApplyDecidingAcceptWord(Application& a);
    bool ApplyDrawing(Application& a);
    void ApplyGuessing(Application& a);
    bool ApplyRoundEnding(Application& a);
    void ApplyMatchEnding(Application& a);
    void OnGuessDrawingArrived(const std::shared_ptr<VectorDrawingContainer>& drawing,
                               std::shared_ptr<const SyncedTimerState> timer, bool wasDisconnected);
    void RefreshHeader(const ChainModeState& state, bool newStep, bool drawPhase);
    void RejectAcceptWord(const std::string& warning);
    void OpenAcceptPrompt(const ChainModeState& state, const ChainPlayerHead& provider, const std::string& word);
    void LogTransition(const ChainModeState& state) const;
    void HideTurnScreens();
    void HideAudienceDisplays();
    void HideHeadRow();
    void UpdateHeadRowMarks(const ChainModeState& state);
    void CloseAndOpenTimeRecord(const ChainModeState& state, bool close, bool open);
    // Flags the logs and asks the host for its own, once per step and reason.
    void AskForLogs(const std::string& reason, const ChainModeState& state);
    void SetPleaseWaitMarks(const ChainModeState& state);
    // Sends one stroke of the own drawing, simplified when it does not fit one message.
    LineInformation StreamStroke(const LineInformation& line, std::int32_t drawingId);
    void RecordLightning(const ChainModeState& state);
    std::uint32_t RoundCount() const;
    bool PixelArtMode() const;
    double UnscaledNow() const;
    ChainPlayerHead HeadOf(const ChainZoPlayer* player) const;

    std::shared_ptr<ChainModeState> lastHandled_;
    std::shared_ptr<ChainModeState> applying_;
    bool stateConfiguredUI_ = false;
    PhaseAccolades accoladeData_;
    std::string logsAskedForStep_;
    // The strokes of drawing simplifiedFor_ that went out simplified, by stroke id.
    std::int32_t simplifiedFor_ = 0;
    std::map<std::int32_t, LineInformation> simplifiedStrokes_;
};

}  // namespace scrivora
