#pragma once
// The ML mode's player object: one per starting player on every peer. It names the
// player's drawing of a round (MLDrawingId), the same on every peer, so the round manager,
// the routers' owner checks, the cutoff and the drawing store agree on who owns a drawing.
//
// The local player's object applies every state the round manager accepts to the match
// screen (modes/ai/ml/player/MLZoPlayerState.cpp), on the host exactly as on the other
// peers: a state whose phase differs from the last fully applied one enters the phase
// (word choice, tablet, presentation, end ceremony); a repeat only refreshes the
// submission marks and waiting screens. A state counts as applied only when every step
// succeeded. It also sends the word choice, the strokes and the finished drawing, re-sends
// after a reconnection and collects the accolade figures (MLZoPlayerActions.cpp).
// Screens it does not have (null pointers in Screens) are skipped. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "core/RequiredHook.h"
#include "match/accolades/AccoladeMessages.h"
#include "match/round/PhaseAccolades.h"
#include "match/round/ZoPlayer.h"
#include "modes/ai/ml/player/MLPlayerScreens.h"
#include "platform/runtime/StepHandle.h"
#include "platform/runtime/TimedStep.h"

namespace scrivora {

namespace MLModeMessages {
class MLModeState;
}
class MLRoundManager;

class MLZoPlayer : public ZoPlayer, public IMLCanvasSender {
public:
    static constexpr std::string_view kTypeName = "MLZoPlayer";

    explicit MLZoPlayer(MLRoundManager& rm);
    // The judge robot's entrance before the first round's choice.
    static constexpr double INTRO_ANIM_DURATION = 6.5;
    // The first round's choosing timer grows by the intro, rounded up.
    static constexpr std::int32_t kIntroExtraSeconds = 7;

    // The local player's object of `match`'s running ML match, or null.
    static MLZoPlayer* LocalOf(MatchContext& match);

    MLPlayerScreens Screens;
    MLPlayerHooks PlayerHooks;

    std::int32_t GenDrawingId(std::uint32_t round) const;
    std::int32_t GenDrawingId(const MLModeMessages::MLModeState& state) const;
    // The id for the running ML match's current round; false (logged, id 0) without one.
    bool TryGenDrawingId(std::int32_t& drawingId) const override;

    // ---- state application (every accepted state; the round manager guards errors)
    virtual void UpdateOnState(const std::shared_ptr<MLModeMessages::MLModeState>& state);
    const MLModeMessages::MLModeState* LastStateThatWasHandledFully() const { return lastHandled_.get(); }
    // The state under application, else the last fully applied one (null: none).
    const MLModeMessages::MLModeState* GetMostRecentState() const;
    // A state with a valid phase has configured the screen.
    bool StateConfiguredUI() const { return stateConfiguredUI_; }
    // A copy of the last handled state taken when the connection dropped, else null.
    const MLModeMessages::MLModeState* StateOnDisconnect() const { return stateOnDisconnect_.get(); }
    // Called at the end of every fully applied state; tests hook in here.
    // Optional: no listener needed.
    OptionalHook<void(const MLModeMessages::MLModeState&, bool newPhase)> stateApplied;

    // ---- the local player's sends
    void SendOwnWord(std::uint8_t index) override;
    using ZoPlayer::SendOwnWord;
    void SubmitFinalDrawing(std::int32_t drawingId, const std::vector<LineInformation>& lines) override;
    // One finished stroke of the own drawing, at the current line version.
    void DistributeDrawingPartial(const LineInformation& line) override;
    // Every own stroke again (after a reconnection), at the current line version: the
    // store ignores a lower version, so peers holding newer strokes would drop version 0.
    void DistributeDrawingFully();
    void DrawCallUpdatePrecise(std::int32_t lineId, platform::Color color) override;
    void DrawCallUpdatePosition(std::int32_t lineId, std::int32_t drawId, const LineInformation& line) override;
    void DrawCallClear() override;
    void DrawCallDeletePrecise(std::int32_t lineId) override;

    void SetPleaseWait(bool active) override;
    void SetPleaseWait(bool active, const MLModeMessages::MLModeState* state);
    static MLListAction GetPlayerListScreenState(const MLModeMessages::MLModeState* state);
    void SetHeaderChooseWord(bool active, bool choosing);

    void OnSelfDisconnected(std::int32_t skiffMatchId, bool userInitiated) override;
    // The accolade values collected in the current phase (null before the first state).
    const std::shared_ptr<AccoladeMessages::ClientAccoladeData>& LocalAccoladeDataThisPhase() const {
        return accoladeData_.Current();
    }

protected:
    void OnStartLocalClient() override;

private:
    MLRoundManager& rm_;
    struct Application;
    void ApplyWaitForConnect(Application& a);
    void ApplyChoosingWord(Application& a);
    void ActivateChoice();
    void ApplyDrawing(Application& a);
    void ApplyRoundEnding(Application& a);
    void ApplyMatchEnding(Application& a);
    void UpdatePlayerList(const MLModeMessages::MLModeState& state);
    void LogTransition(const MLModeMessages::MLModeState& state) const;
    void ArchiveWhenStored(std::uint32_t round, std::int32_t drawingId, const std::string& playerId,
                           const std::string& word, bool correct, float confidence, bool last);
    std::string LabelText(std::int16_t label, bool withPrefix) const;
    std::string Localise(const std::string& key) const;
    platform::TimedStep ShowChoicesAfterIntro();
    platform::TimedStep AnimateDrawAppear(std::function<void()> then);

    std::shared_ptr<MLModeMessages::MLModeState> lastHandled_;
    std::shared_ptr<MLModeMessages::MLModeState> applying_;
    std::shared_ptr<MLModeMessages::MLModeState> stateOnDisconnect_;
    PhaseAccolades accoladeData_;
    bool stateConfiguredUI_ = false;
    bool choiceRoundChanged_ = true;  // the word choice opens afresh (not after a reconnection)
    bool countedFinish_ = false;
    platform::StepHandle introStep_;
    platform::StepHandle appearStep_;
};

}  // namespace scrivora
