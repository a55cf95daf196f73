// The local ML player's application of the host's states to the match screen: one
// section per phase, the entry actions only when the phase changed.
#include <algorithm>

#include "core/log/LogHelper.h"
#include "drawing/DrawingContainerLookup.h"
#include "match/MatchContext.h"
#include "match/chain/GameChainSegments.h"
#include "match/round/StateApplication.h"
#include "modes/ai/ml/MLModeMessages.h"
#include "modes/ai/ml/MLRoundManager.h"
#include "modes/ai/ml/MLZoPlayer.h"
#include "platform/runtime/StepAwaitables.h"

namespace scrivora {

using Phase = MLModeRoundPhase;

using state_steps::Hide;
using state_steps::TimerOf;

// Applies each state the round manager accepts to the local player's screens, dispatching by round
// phase. Entry work runs when the phase changed, while choosing and drawing also have parts that
// run on repeated states, such as marks, resends and the wait screen. While a state is being
// applied it is held in applying_, and at the end a copy goes to lastHandled_, so until then
// lastHandled_ still describes the previous state. Two delayed steps, introStep_ and appearStep_,
// outlive the call that starts them, and later phases stop them so they can't open a screen that
// no longer belongs. Screens and most hooks are tested before use, since a peer may lack them.
struct MLZoPlayer::Application : StateApplication<MLModeState, MLRoundManager> {
    using StateApplication::StateApplication;
};

// During an application this is the state being applied, afterwards the last one applied; null
// before the first. Code that can run both inside an application and later from a step, such as
// ActivateChoice, relies on this.
const MLModeState* MLZoPlayer::GetMostRecentState() const { return applying_ ? applying_.get() : lastHandled_.get(); }

// A null state is ignored. The order matters: the player list is filled before its submission
// marks are updated, the phase is applied next, and lastHandled_ is replaced last because the
// phase code still logs it as the state being left.
void MLZoPlayer::UpdateOnState(const std::shared_ptr<MLModeState>& state) {
    if (!state) return;
    // The very object the round manager accepted: on the host that is its own state, so
    // what this application changes (the first round's longer choosing timer) is what the
    // host's cutoff uses and the next broadcast carries.
    Application a(state, rm_, applying_, lastHandled_);
    accoladeData_.StartIfNone(state->CurrentGameRound);
    if (auto* info = Screens.RoundInfo)
        info->SetRounds(state->CurrentGameRound, static_cast<std::uint32_t>(rm_.Spec().RoundCount));
    if (!a.same && state->IsValid()) stateConfiguredUI_ = true;

    if (auto* list = Screens.WaitScreen; list != nullptr && !list->AllInitialised())
        FillPlayerList(*list, rm_.StartingPlayersTyped(), *rm_.SyncController);
    UpdatePlayerList(*state);

    // Round and match ending have nothing to refresh, so a repeated state skips them; running them
    // again would archive the drawings twice or restart the ending. The other phases are called
    // for each state and check a.same themselves where needed.
    switch (state->RoundPhase) {
        case Phase::WaitForConnect: ApplyWaitForConnect(a); break;
        case Phase::ChoosingWord: ApplyChoosingWord(a); break;
        case Phase::Drawing: ApplyDrawing(a); break;
        case Phase::RoundEnding:
            if (!a.same) ApplyRoundEnding(a);
            break;
        case Phase::MatchEnding:
            if (!a.same) ApplyMatchEnding(a);
            break;
        default: break;
    }
    if (!a.same)
        accoladeData_.SendAndRenew(rm_.SyncController.get(), Match().FocusLosses().FocusLostCounter,
                                   state->CurrentGameRound);
    KeepAppliedCopy(*state, lastHandled_, applying_);
    // The state held since the connection dropped is done with once a state applied fully.
    stateOnDisconnect_.reset();
    // Called after the copy is stored, so the listener gets the finished state and
    // GetMostRecentState agrees with it.
    if (stateApplied) stateApplied(*lastHandled_, !a.same);
}

// Must run before KeepAppliedCopy, as the phase being left is read from lastHandled_; on the first
// state that is null and "<null>" is logged.
void MLZoPlayer::LogTransition(const MLModeState& state) const {
    LogHelper::Debug("[Round " + std::to_string(state.CurrentGameRound) + "] Transitioning from '" +
                     (lastHandled_ ? lastHandled_->PhaseName() : std::string("<null>")) + "' to '" + state.PhaseName() +
                     "'");
}

// ---- phases ---------------------------------------------------------------------------

void MLZoPlayer::ApplyWaitForConnect(Application&) {
    LogHelper::Debug("Transitioning to 'WaitForConnect'");
    if (auto* scenery = Screens.Scenery) {
        scenery->HideTabletNow();
        scenery->ShowRobot(false);
    }
    Hide(Screens.ChooseWordModule);
    Hide(Screens.DrawModule);
    if (auto* presentation = Screens.PresentationModule) presentation->Deactivate();
    if (PlayerHooks.stopMusic) PlayerHooks.stopMusic();
    SetPleaseWait(false, &*applying_);
}

// Works in three parts: the entry actions on a phase change, the head row of who has chosen, and
// this player's own waiting state. The last two run on every choosing state, because submissions
// arrive one by one within the phase.
void MLZoPlayer::ApplyChoosingWord(Application& a) {
    auto* scenery = Screens.Scenery;
    auto* choose = Screens.ChooseWordModule;
    if (!a.same) {
        LogTransition(a.state);
        if (scenery != nullptr && PlayerHooks.isMobile) scenery->ShowGeneral(true);
        Hide(Screens.DrawModule);
        if (auto* presentation = Screens.PresentationModule) presentation->Deactivate();
        if (PlayerHooks.stopMusic) PlayerHooks.stopMusic();
        SetPleaseWait(false, &a.state);
        if (scenery != nullptr) scenery->ShowRobot(true);
        StopStep(introStep_);
        // Kept in a member because ActivateChoice may run only after the intro, when this
        // Application is gone. After a reconnection it is false, so the module keeps a pick it has
        // already sent.
        choiceRoundChanged_ = !a.wasDisconnected;
        // A player the host already lists as submitted gets no buttons; the waiting part below
        // takes over.
        if (!a.state.HasSubmitted(PlayerIndex)) {
            // Only a fresh entry into round 1 plays the entrance. Someone reconnecting in round 1,
            // or anyone in round 2, goes straight to the buttons.
            if (a.state.CurrentGameRound == 1 && !a.wasDisconnected) {
                if (scenery != nullptr) scenery->HideTabletNow();
                // The robot's entrance runs on the phase's time; a state that already
                // carries the longer timer (the host's next broadcast) is not extended again.
                if (a.state.Timer && a.state.Timer->RuntimeInSeconds <= MLRoundManager::kChoosingWordSeconds)
                    a.state.Timer->RuntimeInSeconds += kIntroExtraSeconds;
                if (choose != nullptr) choose->PlayIntroAnimation();
                SetHeaderChooseWord(false, false);
                introStep_ = StartStep(ShowChoicesAfterIntro());
            } else {
                if (scenery != nullptr) scenery->SlideTabletAway();
                ActivateChoice();
            }
        }
    }
    const std::vector<MLZoPlayer*> present = a.rm.RegisteredAndNotBootedPlayersTyped();
    // With fewer than two players present there is nobody else to wait for, so the row, or the
    // header where the layout has no row, is hidden.
    if (present.size() < 2) {
        if (scenery != nullptr && scenery->HasHeadRow()) {
            scenery->HideHeadRow();
        } else {
            SetHeaderChooseWord(false, false);
        }
    } else if (scenery != nullptr && scenery->HasHeadRow()) {
        // The heads are laid out once on entry, while the marks below are rebuilt from the full
        // submission list on each state.
        if (!a.same) {
            std::vector<std::string> ids;
            for (const MLZoPlayer* p : present) ids.push_back(p->ObjectOwnerPlayfabUserId);
            scenery->FillHeadRow(ids);
        }
        std::vector<std::string> chosen;
        for (const MLZoPlayer* p : present)
            if (a.state.HasSubmitted(p->PlayerIndex)) chosen.push_back(p->ObjectOwnerPlayfabUserId);
        scenery->MarkHeadRowChosen(chosen);
    }

    bool waiting = false;
    // The host's list decides. Once it contains this player the buttons go and the waiting screen
    // shows; a pick the host doesn't list yet also shows the waiting screen, but leaves the module
    // as it is.
    if (a.state.HasSubmitted(PlayerIndex)) {
        SetPleaseWait(true, &a.state);
        if (choose != nullptr) {
            choose->Hide();
            choose->SetHasSubmitted();
        }
        waiting = true;
    } else if (choose != nullptr && choose->HasChosen()) {
        // The host missed the choice (a reconnection, a lost packet): send it again.
        choose->ResendToHost();
        SetPleaseWait(true, &a.state);
        waiting = true;
    }
    // Replaces the prompt to choose with the text about waiting for the others.
    if (waiting && scenery != nullptr && scenery->HasHeader()) SetHeaderChooseWord(true, false);
}

// Shows the labels, starts the countdown and the song, and sets the phone header. Called directly
// on entry or by the intro step, so it reads the state anew rather than taking it as a parameter.
// Without a word module, pick stays empty and the countdown has nothing to run at its end.
void MLZoPlayer::ActivateChoice() {
    const MLModeState* state = GetMostRecentState();
    if (state == nullptr) return;
    std::function<void()> pick;
    if (auto* choose = Screens.ChooseWordModule) pick = choose->Activate(state->WordChoices, choiceRoundChanged_);
    // The shown countdown starts now from the phase's game time.
    const auto fresh = state->Timer ? state->Timer->Clone(true) : std::make_shared<SyncedTimerState>();
    if (auto* timer = Screens.TimerSelectWord) timer->Start(*fresh, std::move(pick));
    // The song follows the phase, so every peer hears the same part of it.
    if (PlayerHooks.playChoiceSong) PlayerHooks.playChoiceSong(state->Timer ? *state->Timer : *fresh);
    SetHeaderChooseWord(true, true);
}

// Held in introStep_, which a new choosing phase, the drawing phase and the match end stop, so the
// buttons don't appear after the choice is over.
platform::TimedStep MLZoPlayer::ShowChoicesAfterIntro() {
    co_await platform::WaitSeconds(INTRO_ANIM_DURATION);
    ActivateChoice();
}

// On entry it clears the choosing screens, prepares the store, opens the canvas and starts the
// chains. After that come the waiting screen for a submitted player and, after a reconnection, the
// recovery of the own strokes.
void MLZoPlayer::ApplyDrawing(Application& a) {
    auto* draw = Screens.DrawModule;
    auto* scenery = Screens.Scenery;
    auto& store = a.rm.SyncController->Drawings();
    if (!a.same) {
        LogTransition(a.state);
        if (scenery != nullptr) scenery->ShowRobot(false);
        Hide(Screens.ChooseWordModule);
        if (auto* presentation = Screens.PresentationModule) presentation->Deactivate();
        if (PlayerHooks.stopMusic) PlayerHooks.stopMusic();
        SetPleaseWait(false, &a.state);
        SetHeaderChooseWord(false, false);
        // Who is still choosing means nothing while drawing, and the row lies where the
        // tablet's colours are.
        if (scenery != nullptr && scenery->HasHeadRow()) scenery->HideHeadRow();
        StopStep(introStep_);
        // Stopped here because the countdown's end would otherwise run the random pick during the
        // drawing phase.
        if (auto* timer = Screens.TimerSelectWord) timer->Stop();
        if (scenery != nullptr) scenery->ShowGeneral(true);
        // After a reconnection the counters are kept, since they may belong to the drawing still
        // in progress.
        if (!a.wasDisconnected && draw != nullptr) draw->Accolades().Reset();
        const std::int16_t own = a.state.ChosenWordOf(PlayerIndex);
        const std::string word = LabelText(own, false);
        // Null when the state has no entry for this player, which counts as not difficult.
        const bool* difficult = a.state.DifficultiesByIdx.find_value(PlayerIndex);
        // Puts an empty container under each expected drawing id into the store. That is why the
        // reconnection callback at the end of this method has to skip containers without lines: a
        // placeholder is not a drawing to restore.
        for (const auto& [idx, drawingId] : a.state.CurrentDrawingsByIdx) {
            auto placeholder = std::make_shared<VectorDrawingContainer>();
            placeholder->DrawingId = drawingId;
            placeholder->IsPixelArt = false;
            placeholder->Mode = DrawingContainer::RecordMode::Lazy;
            store.Upsert(placeholder);
        }
        // Decides whether the canvas plays its prepare animation: 2.4 seconds into the phase it
        // does, from 3 seconds on it is skipped. A state without a timer counts as in sync.
        const bool nearlyInSync = a.state.Timer == nullptr || a.state.Timer->ElapsedRealtimeInSec() < 3;
        if (auto* info = Screens.RoundInfo) info->SetWord(word, difficult != nullptr && *difficult);
        const SyncedTimerState timer = TimerOf(a.state);
        if (a.wasDisconnected) {
            if (scenery != nullptr) scenery->PlaceTabletNow();
            // The canvas stays when the connection dropped in this same drawing round.
            const MLModeState* before = stateOnDisconnect_.get();
            // Example: dropped while drawing in round 2 and back in round 2's drawing phase, the
            // canvas keeps its strokes; back in round 3's, it is cleared.
            const bool sameRound = before != nullptr && before->RoundPhase == a.state.RoundPhase &&
                                   before->CurrentGameRound == a.state.CurrentGameRound;
            if (draw != nullptr) draw->Activate(word, timer, nearlyInSync, !sameRound);
        } else {
            // The lambda holds copies of the word and timer because it runs after the animation,
            // when the locals here no longer exist. The screen is looked up again at that point
            // for the same reason.
            StopStep(appearStep_);
            appearStep_ = StartStep(AnimateDrawAppear([this, word, timer, nearlyInSync] {
                if (Screens.DrawModule != nullptr) Screens.DrawModule->Activate(word, timer, nearlyInSync, true);
            }));
        }
        auto& chains = Match().Chains();
        // Each player with a chosen word gets a chain for this round: first the word, then the
        // drawing that answers it. The chain has to be created before the drawing can be appended.
        for (const auto& [idx, chosen] : a.state.ChosenWordsByIdx) {
            chains.CreateNewChainForPlayerIdx(idx, a.state.CurrentGameRound,
                                              std::make_shared<GameChainStartPickedWord>(
                                                  LabelText(chosen, false), a.rm.Spec().BrushOptions.StrokeMode));
            chains.AddAtEndOfChainByPlayerIdx(
                idx, a.state.CurrentGameRound,
                std::make_shared<GameDrawing>(idx, MLModeMessages::MLDrawingId(idx, a.state.CurrentGameRound)));
        }
    }
    if (a.state.HasSubmitted(PlayerIndex)) {
        LogHelper::Debug("Local player has already submitted a drawing!");
        SetPleaseWait(true, &a.state);
    }
    if (!a.wasDisconnected || draw == nullptr) return;
    // Strokes still on the canvas are the newest copy, so they are sent out in full instead of
    // being fetched back.
    if (draw->HasOwnLines()) {
        DistributeDrawingFully();
        return;
    }
    // An empty canvas takes the own strokes back from the copy the others hold.
    const std::int32_t id = GenDrawingId(a.state);
    store.SubscribeToDrawingUntilFinal(id, [this, id](const DrawingContainerLookup::DrawingPtr& stored) {
        // The subscription may report several times. The first report with lines ends it before
        // restoring, so a later one can't overwrite what the player has drawn since.
        if (stored == nullptr || stored->GetLines().empty()) return;
        rm_.SyncController->Drawings().ClearCallbacksForId(id);
        if (Screens.DrawModule != nullptr) Screens.DrawModule->RestoreOwnDrawing(*stored);
    });
}

// Slides the tablet in, opens the drawing app, then runs the callback. Without scenery the
// callback runs at once. Stopping the step before its end means the callback never runs, which the
// round and match endings use to keep the canvas closed.
platform::TimedStep MLZoPlayer::AnimateDrawAppear(std::function<void()> then) {
    if (auto* scenery = Screens.Scenery) {
        scenery->SlideTabletIn();
        // Waits a fifth longer than the slide itself: a slide of 0.5 seconds gives 0.6 seconds
        // before the app opens.
        co_await platform::WaitSeconds(scenery->TabletSlideSeconds() * 1.2);
        if (Screens.Scenery != nullptr) Screens.Scenery->OpenDrawingApp();
        co_await platform::WaitSeconds(scenery->AppAppearSeconds());
    }
    then();
}

// Runs once per round end. It closes the drawing and choosing screens, hands each verdict's
// drawing to the archive and opens the presentation.
void MLZoPlayer::ApplyRoundEnding(Application& a) {
    auto* scenery = Screens.Scenery;
    LogTransition(a.state);
    if (scenery != nullptr) scenery->ShowRobot(false);
    // Stopped before the canvas is hidden; a step still waiting would open it again over the
    // verdicts.
    StopStep(appearStep_);
    Hide(Screens.DrawModule);
    Hide(Screens.ChooseWordModule);
    if (PlayerHooks.stopMusic) PlayerHooks.stopMusic();
    SetPleaseWait(false, &a.state);
    SetHeaderChooseWord(false, false);
    if (auto* timer = Screens.TimerSelectWord) timer->Stop();
    // Phones keep the general panel during the presentation.
    if (scenery != nullptr && !PlayerHooks.isMobile) scenery->ShowGeneral(false);
    if (const auto* end = a.state.RoundEndState.get()) {
        // The sign of the score change serves as the archive's correct flag, and only the final
        // entry carries last: with three players, the one at index 2.
        for (std::size_t i = 0; i < end->Players.size(); ++i) {
            const auto& verdict = end->Players[i];
            const std::int32_t score =
                MLRoundManager::GetScoreChange(verdict.Prediction, verdict.Confidence, verdict.Word, verdict.Difficult);
            std::string word = LabelText(verdict.Word, false);
            // A negative label gives an empty text, which is archived as the localised "Nothing".
            if (word.empty()) word = Localise("Nothing");
            ArchiveWhenStored(a.state.CurrentGameRound, verdict.DrawingId, verdict.PlayerId, word, score > 0,
                              verdict.Confidence, i + 1 == end->Players.size());
        }
    }
    // A reconnecting player may have missed the slide-in, so the tablet is put in place without
    // animation.
    if (a.wasDisconnected && scenery != nullptr) scenery->PlaceTabletNow();
    if (auto* presentation = Screens.PresentationModule) {
        // Stands in when the state carries no verdicts, so the presentation still opens with the
        // phase timer.
        const MLModeMessages::MLRoundEndState none;
        presentation->Activate(a.state.RoundEndState ? *a.state.RoundEndState : none, TimerOf(a.state));
    }
}

// Stops both steps and the countdown and closes the screens before the match objects are
// deactivated; the ending sequence starts last, on a cleared screen.
void MLZoPlayer::ApplyMatchEnding(Application& a) {
    auto* scenery = Screens.Scenery;
    LogTransition(a.state);
    if (scenery != nullptr) scenery->ShowRobot(false);
    StopStep(introStep_);
    StopStep(appearStep_);
    Hide(Screens.DrawModule);
    Hide(Screens.ChooseWordModule);
    if (scenery != nullptr) scenery->SlideTabletAway();
    if (PlayerHooks.stopMusic) PlayerHooks.stopMusic();
    SetPleaseWait(false, &a.state);
    if (scenery != nullptr) scenery->ShowGeneral(false);
    SetHeaderChooseWord(false, false);
    if (auto* timer = Screens.TimerSelectWord) timer->Stop();
    if (auto* presentation = Screens.PresentationModule) presentation->Deactivate();
    if (PlayerHooks.deactivateMatchObjects) PlayerHooks.deactivateMatchObjects();
    // Once per match, also when a reconnection enters the match end a second time.
    if (!countedFinish_) {
        countedFinish_ = true;
        if (PlayerHooks.countFinishedMLMatch) PlayerHooks.countFinishedMLMatch();
    }
    a.rm.ForwardGameSpecToLobby();
    if (PlayerHooks.destroyIngameChat) PlayerHooks.destroyIngameChat();
    // Stays empty when the state has no match end data; the ending is started all the same.
    std::vector<EndingPlayerInfo> infos;
    if (a.state.MatchEndState) infos = a.state.MatchEndState->Infos;
    a.rm.Ending().StartEnding(infos, a.wasDisconnected);
}

// ---- pieces ---------------------------------------------------------------------------

MLListAction MLZoPlayer::GetPlayerListScreenState(const MLModeState* state) {
    if (state == nullptr) return MLListAction::Other;
    switch (state->RoundPhase) {
        case Phase::Drawing: return MLListAction::Drawing;
        case Phase::ChoosingWord: return MLListAction::ChoosingWord;
        default: return MLListAction::Other;
    }
}

// Copies the state's submissions into the ordered map the list expects. Called for each state and
// again just before the waiting screen is shown.
void MLZoPlayer::UpdatePlayerList(const MLModeState& state) {
    if (auto* list = Screens.WaitScreen) {
        const std::map<std::uint8_t, bool> submitted(state.PlayerSubmittedByIdx.begin(),
                                                     state.PlayerSubmittedByIdx.end());
        list->UpdateSubmissionStates(GetPlayerListScreenState(&state), submitted);
    }
}

void MLZoPlayer::SetPleaseWait(bool active) { SetPleaseWait(active, GetMostRecentState()); }

// Without a state the screen stays as it was and a warning is logged. Showing refreshes the list
// first, so it doesn't open with old marks; hiding needs no refresh.
void MLZoPlayer::SetPleaseWait(bool active, const MLModeState* state) {
    if (state == nullptr) {
        LogHelper::Warn("ModeState null?");
        return;
    }
    auto* list = Screens.WaitScreen;
    if (list == nullptr) return;
    if (active) UpdatePlayerList(*state);
    list->Show(active);
}

// Does nothing off phones or in a layout without a header. Active with choosing asks for a word,
// active without it tells the player to wait for the others; inactive hides the header and
// choosing has no effect.
void MLZoPlayer::SetHeaderChooseWord(bool active, bool choosing) {
    auto* scenery = Screens.Scenery;
    if (!PlayerHooks.isMobile || scenery == nullptr || !scenery->HasHeader()) return;
    scenery->SetHeader(active,
                       active ? Localise(choosing ? "PleaseTypeOwnWord" : "WaitingForPlayerToChoose") : std::string());
}

// A negative label means no word and gives an empty text. Without the hook, label 12 becomes
// "label 12" whatever withPrefix says.
std::string MLZoPlayer::LabelText(std::int16_t label, bool withPrefix) const {
    if (label < 0) return {};
    if (PlayerHooks.labelText) return PlayerHooks.labelText(label, withPrefix);
    return "label " + std::to_string(label);
}

std::string MLZoPlayer::Localise(const std::string& key) const { return UiTextOf(PlayerHooks.uiTexts, key); }

// Hands one drawing to the archive hook once the store can deliver it, which may be later than
// this call. Nick and character are therefore looked up now and captured by value; an unknown
// player id leaves both empty. A null drawing is not archived.
void MLZoPlayer::ArchiveWhenStored(std::uint32_t round, std::int32_t drawingId, const std::string& playerId,
                                   const std::string& word, bool correct, float confidence, bool last) {
    if (!PlayerHooks.startOrSetML) return;
    const MLZoPlayer* drawer = rm_.PlayerIdToPlayer(playerId);
    const std::string nick = drawer != nullptr ? drawer->Nick : std::string();
    const std::string character = drawer != nullptr ? drawer->CharacterName : std::string();
    const GameSpecialMode mode = rm_.Spec().BrushOptions.StrokeMode;
    rm_.SyncController->Drawings().GetOrWaitForDrawing(
        drawingId, [hook = PlayerHooks.startOrSetML, round, nick, playerId, word, character, correct, mode, confidence,
                    last](const DrawingContainerLookup::DrawingPtr& stored) {
            if (stored == nullptr) return;
            hook(round, stored->GetLines(), nick, playerId, word, character, correct, mode, confidence, last);
        });
}

}  // namespace scrivora
