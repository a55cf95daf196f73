// The local Chain player's application of the host's states to the match screen.
#include <stdexcept>

#include "core/log/LogHelper.h"
#include "drawing/DrawingContainerLookup.h"
#include "match/MatchContext.h"
#include "modes/chain/ChainModeMessages.h"
#include "modes/chain/ChainRoundManager.h"
#include "modes/chain/ChainZoPlayer.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

using Phase = ChainModeRoundPhase;

namespace {

// The copy of the last fully applied state, kept in the client's match context when its
// connection ends (the player that applies the states after a reconnection may be another).
struct ChainDisconnectCopy {
    static constexpr std::string_view kStoreName = "ChainDisconnectCopy";
    // Null while no lost connection is waiting to be resumed. OnSelfDisconnected fills it,
    // ApplyDrawing and ApplyGuessing read it through StateOnDisconnect, and UpdateOnState empties
    // it once a state has been fully applied.
    std::shared_ptr<ChainModeState> state;
    // Kept across the match data reset: the next fully applied state drops it.
    void ResetData() {}
};

// Clones through the base class and passes ownership from the unique_ptr to a shared_ptr; the
// static cast relies on a ChainModeState cloning to its own type. The copy has to be separate
// because OnSelfDisconnected later switches the phase of lastHandled_, which must not reach the
// state object the host shares.
std::shared_ptr<ChainModeState> DeepCopy(const ChainModeState& state) {
    std::unique_ptr<ModeState> copy = state.BaseClone();
    return std::shared_ptr<ChainModeState>(static_cast<ChainModeState*>(copy.release()));
}

// Returns by value, with a default-constructed timer when the state carries none, so the phase
// code can hand a timer to screens, songs and callbacks without a null check and without tying it
// to the state's lifetime.
SyncedTimerState PhaseTimer(const ChainModeState& state) { return state.Timer ? *state.Timer : SyncedTimerState(); }

// Shown for a neighbour that cannot be resolved to a player and for a start word that was drawn at
// random, where there is no author to show.
ChainPlayerHead PlaceholderHead() { return ChainPlayerHead{.Name = "?", .Character = "GU-355", .IsPlaceholder = true}; }

// The result points into the map, or is null when the key is absent, so it may be used just as
// long as the state that holds the map lives. Null also keeps a missing entry apart from a stored
// false, 0 or empty word.
template <class Map, class Key>
const typename Map::mapped_type* FindIn(const Map& map, const Key& key) {
    return map.find_value(key);
}

// Whether a reconnected client is back in the very step it left: the same screen
// (Matches) of the same round and turn. Matches alone tells only the phase apart in most
// phases, and a drawing turn two turns later would keep the old turn's canvas.
bool SameStep(const ChainModeState& state, const ChainModeState& kept) {
    return state.Matches(&kept) && state.CurrentGameRound == kept.CurrentGameRound &&
           state.CurrentTurnInRound == kept.CurrentTurnInRound;
}

// The screen interfaces share no base class, so a template covers them; a screen that is not
// present is skipped here instead of at every call.
template <class Screen>
void Hide(Screen* screen) {
    if (screen != nullptr) screen->Hide();
}

}  // namespace

// The working set of one UpdateOnState call, passed to the phase handlers. It holds references to
// the caller's state, so callbacks that run later must not capture it; they capture the player and
// copies of what they need.
struct ChainZoPlayer::Application {
    const std::shared_ptr<ChainModeState>& shared;
    ChainModeState& state;
    ChainRoundManager& rm;
    // The last fully applied state, null before the first one. It is owned by lastHandled_ and so
    // becomes stale as soon as UpdateOnState replaces that copy, after the handlers have run.
    const ChainModeState* last = nullptr;
    // True for the first state applied after a reconnection. The handlers use it to keep the
    // canvas, a typed guess or an earlier word choice that a normal new turn would drop.
    bool wasDisconnected = false;
    // True when the state does not match the last fully applied one. Screens are opened and hidden
    // on a new step; a repeat, for instance because another player submitted, mostly refreshes
    // marks and resends what the host has not recorded.
    bool newStep = false;
};

// Borrowed from the match context and null when there is no copy. Handlers must read it during the
// application, because UpdateOnState drops the copy right after a completed one.
const ChainModeState* ChainZoPlayer::StateOnDisconnect() {
    return Match().ModeStore<ChainDisconnectCopy>().state.get();
}

// Prefers the state under application, so a drawing callback that fires inside a handler is
// checked against the new state and not the previous one. After an aborted application it keeps
// returning the aborted state; before the first state it is null.
const ChainModeState* ChainZoPlayer::GetMostRecentState() const {
    return applying_ ? applying_.get() : lastHandled_.get();
}

// Applies one host state in three stages: the steps common to the phases (flags, music, player
// list, marks), the handler of the phase, then the commit that makes the state the last handled
// one. An early return from the second stage skips the commit, so the next broadcast runs the
// whole step again. A null state is ignored.
void ChainZoPlayer::UpdateOnState(const std::shared_ptr<ChainModeState>& state) {
    if (!state) return;
    // On the host this is the looped-back synced state itself.
    applying_ = state;
    // The disconnected flag is read into the application before the next line clears it. In the
    // opposite order the handlers would treat a reconnection as an ordinary new turn and clear the
    // player's canvas.
    Application a{state, *state, rm_, lastHandled_.get(), IsDisconnected(), false};
    SetDisconnected(false);

    accoladeData_.StartIfNone(state->CurrentGameRound, state->CurrentTurnInRound);
    a.newStep = !state->Matches(a.last);
    if (a.newStep) {
        // From here on OnStartLocalClient leaves the screens alone. A state can thus be applied
        // before the client start runs without its screens being hidden again.
        if (state->RoundPhase != Phase::Invalid) stateConfiguredUI_ = true;
        // Has to come before the phase handler, which may start the song of the new phase;
        // stopping afterwards would silence it.
        if (PlayerHooks.stopMusic) PlayerHooks.stopMusic();
    }

    // Filled before the marks are set below, so that the marks find their players in the list.
    // Once the list reports itself initialised, later states skip this block.
    if (auto* overlay = Screens.WaitScreenWithAvatars; overlay != nullptr && !overlay->AllInitialised()) {
        overlay->ShowObject();
        FillPlayerList(*overlay, rm_.StartingPlayers(), *rm_.SyncController);
    }
    // Runs for repeats as well as new steps, so the overlay's marks follow the submissions even
    // while it is hidden and are current when it opens.
    if (state->RoundPhase != Phase::Invalid && state->RoundPhase != Phase::WaitForConnect &&
        state->RoundPhase != Phase::MatchEnding)
        SetPleaseWaitMarks(*state);

    // ApplyDrawing and ApplyRoundEnding can turn this false, when the own word or the chain to
    // present is missing. The other handlers count as completed unless they throw.
    bool completed = true;
    switch (state->RoundPhase) {
        case Phase::WaitForConnect: ApplyWaitForConnect(a); break;
        case Phase::StreamVoteModifiers: ApplyStreamVote(a, true); break;
        case Phase::StreamSuggestWords: ApplyStreamVote(a, false); break;
        case Phase::ChoosingWord: ApplyChoosingWord(a); break;
        case Phase::DecidingAcceptWord: ApplyDecidingAcceptWord(a); break;
        case Phase::Drawing: completed = ApplyDrawing(a); break;
        case Phase::Guessing: ApplyGuessing(a); break;
        case Phase::RoundEnding: completed = ApplyRoundEnding(a); break;
        // Guarded by the new-step check because the handler is not repeatable: it counts a
        // finished match, destroys the overlay and starts the ending. A second broadcast of the
        // ending state would otherwise count the match twice.
        case Phase::MatchEnding:
            if (a.newStep) ApplyMatchEnding(a);
            break;
        default: break;
    }
    // An aborted application keeps the state under application (GetMostRecentState
    // returns it) and the last fully applied one, so the next state is a new step again.
    if (!completed) return;

    if (a.newStep)
        accoladeData_.SendAndRenew(rm_.SyncController.get(), Match().FocusLosses().FocusLostCounter,
                                   state->CurrentGameRound, state->CurrentTurnInRound);
    // A deep copy is needed because on the host the applied object is the synced state itself. If
    // lastHandled_ shared it, the host's next change would show up on both sides of the Matches
    // comparison and a new phase would look like a repeat.
    lastHandled_ = DeepCopy(*state);
    applying_.reset();
    // Dropped after a completed application and not before: an aborted drawing turn still finds
    // the copy when it is retried.
    Match().ModeStore<ChainDisconnectCopy>().state.reset();
    // Listeners get the player's own copy, after the commit, so GetMostRecentState already agrees
    // with what they receive. This event fires for new steps, while stateApplied below also fires
    // for completed repeats.
    if (a.newStep) Match().Round().localStepApplied.Invoke(*lastHandled_);
    if (stateApplied) stateApplied(*lastHandled_);
}

void ChainZoPlayer::OnStartLocalClient() {
    ZoPlayer::OnStartLocalClient();
    if (Screens.WaitScreenWithAvatars != nullptr) Screens.WaitScreenWithAvatars->ShowObject();
    // Puts the screens into their hidden starting condition when no valid state has been applied
    // yet. If one has, its screens are already up and hiding them here would leave the player with
    // an empty match screen until the next step.
    if (!stateConfiguredUI_) {
        if (Screens.RoundInfoDisplay != nullptr) Screens.RoundInfoDisplay->Deactivate();
        Hide(Screens.GetReadyPrompt);
        if (Screens.PresentationManager != nullptr) Screens.PresentationManager->HideOnWrongState();
        if (Screens.DrawModule != nullptr) {
            Screens.DrawModule->Hide();
            Screens.DrawModule->SetPixelArtHostActive(false);
        }
        Hide(Screens.GuessModule);
        Hide(Screens.ChooseWordModule);
        Hide(Screens.AcceptWordPrompt);
        Hide(Screens.ChainHeader);
        if (Screens.WaitScreenWithAvatars != nullptr) Screens.WaitScreenWithAvatars->HideOverlay();
    }
    SendStartInfoWhenLocalUserReady();
}

// Prepares the return: a copy of the last applied state goes to the match context, and the
// player's own copy is made invalid. If no state was ever applied, nothing is stored and a later
// drawing or guessing turn treats the missing copy as the same step.
void ChainZoPlayer::OnSelfDisconnected(std::int32_t skiffMatchId, bool userInitiated) {
    if (lastHandled_) {
        // The copy must be taken before the phase is switched below. It keeps the real phase,
        // round and turn, which SameStep compares after the reconnection; a copy marked Invalid
        // would not match the resumed turn and the canvas would be cleared.
        Match().ModeStore<ChainDisconnectCopy>().state = DeepCopy(*lastHandled_);
        // The first state after the reconnection then starts a new step.
        lastHandled_->SwitchToPhase(Phase::Invalid);
    }
    if (Screens.PresentationManager != nullptr) Screens.PresentationManager->HideOnWrongState();
    ZoPlayer::OnSelfDisconnected(skiffMatchId, userInitiated);
}

// Covers the two places where the Chain screens take typed text: the guess bubble in the header
// and the word prompt. On a peer without these screens the answer is false.
bool ChainZoPlayer::IsGameTextInputActive() const {
    if (Screens.ChainHeader != nullptr && Screens.ChainHeader->IsGuessInputActiveAndSelected()) return true;
    return Screens.TypeWordPrompt != nullptr && Screens.TypeWordPrompt->InputHasFocus();
}

void ChainZoPlayer::OnChatInactive() {
    if (Screens.GuessModule != nullptr) Screens.GuessModule->SetInputFocus();
}

void ChainZoPlayer::HandleVoteResultForWordMatch(bool wordsMatch) {
    if (Screens.PresentationManager != nullptr) Screens.PresentationManager->HandleVoteResultForWordMatch(wordsMatch);
}

// Phases in which nobody guesses, draws or picks a word, deciding on a proposed word among them,
// map to Other, as does a missing state.
ChainPlayerListAction ChainZoPlayer::GetPlayerListScreenState(const ChainModeState* state) {
    if (state == nullptr) return ChainPlayerListAction::Other;
    switch (state->RoundPhase) {
        case Phase::Guessing: return ChainPlayerListAction::Guessing;
        case Phase::Drawing: return ChainPlayerListAction::Drawing;
        case Phase::ChoosingWord: return ChainPlayerListAction::ChoosingWord;
        default: return ChainPlayerListAction::Other;
    }
}

// Translates the state's player indices to the account ids the overlay is keyed by. An index that
// resolves to no player is skipped. With marks {0: true, 2: false} in a drawing turn, player 0 is
// marked as submitted and player 2 as still drawing.
void ChainZoPlayer::SetPleaseWaitMarks(const ChainModeState& state) {
    auto* overlay = Screens.WaitScreenWithAvatars;
    if (overlay == nullptr) return;
    const ChainPlayerListAction action = GetPlayerListScreenState(&state);
    for (const auto& [idx, submitted] : state.PlayerSubmittedByIdx) {
        if (const ChainZoPlayer* p = rm_.PlayerIndexToPlayer(idx))
            overlay->SetSubmitted(p->ObjectOwnerPlayfabUserId, submitted, action);
    }
}

// For callers that have no state at hand. The phase handlers pass the state they are applying to
// the other overload.
void ChainZoPlayer::SetPleaseWait(bool active) { SetPleaseWait(active, GetMostRecentState()); }

// Refreshes the marks before the overlay opens, so it does not appear with those of an earlier
// turn. A null state gives a warning and changes nothing, even when the request was to hide.
void ChainZoPlayer::SetPleaseWait(bool active, const ChainModeState* state) {
    if (state == nullptr) {
        LogHelper::Warn("ModeState null?");
        return;
    }
    auto* overlay = Screens.WaitScreenWithAvatars;
    if (overlay == nullptr) return;
    if (!active) {
        overlay->HideOverlay();
        return;
    }
    SetPleaseWaitMarks(*state);
    overlay->ShowOverlay();
}

ChainPlayerHead ChainZoPlayer::HeadOf(const ChainZoPlayer* player) const {
    if (player == nullptr) return PlaceholderHead();
    ChainPlayerHead head;
    head.Name = player->DisplaySafeName();
    head.Character = player->CharacterName;
    return head;
}

ChainPlayerHead ChainZoPlayer::OwnHead() const { return HeadOf(this); }

// Works out the neighbours from the order in the host's state, not from the local ring, so the
// header follows what the host plays by. A neighbour index without a player is logged and shown as
// the placeholder head; it does not stop the application.
ChainHeaderHeads ChainZoPlayer::GetPlayersFromState(const ChainModeState& state) const {
    const Ring<std::uint8_t> ring(state.PlayerOrder
                                      ? std::vector<std::uint8_t>(state.PlayerOrder->begin(), state.PlayerOrder->end())
                                      : std::vector<std::uint8_t>{});
    // An own index missing from the order throws (the round manager reports it).
    const std::uint8_t prevIdx = ring.GetLeft(PlayerIndex, 1);
    const std::uint8_t nextIdx = ring.GetRight(PlayerIndex, 1);
    ChainHeaderHeads heads;
    heads.Me = OwnHead();
    const ChainZoPlayer* prev = rm_.PlayerIndexToPlayer(prevIdx);
    const ChainZoPlayer* next = rm_.PlayerIndexToPlayer(nextIdx);
    if (prev == nullptr)
        LogHelper::Error("[ChainHeader][State] Unable to find previous neighbour with Idx " + std::to_string(prevIdx));
    if (next == nullptr)
        LogHelper::Error("[ChainHeader][State] Unable to find next neighbour with Idx " + std::to_string(nextIdx));
    heads.Prev = HeadOf(prev);
    heads.Next = HeadOf(next);
    return heads;
}

// ---- shared steps ------------------------------------------------------------------------

void ChainZoPlayer::LogTransition(const ChainModeState& state) const {
    // Reads lastHandled_ for the phase being left, so it has to run before the commit. The old
    // name is empty for the first state, and after a lost connection it is the name of the Invalid
    // phase.
    LogHelper::Debug("[Round " + std::to_string(state.CurrentGameRound) + "] Transitioning from '" +
                     (lastHandled_ ? lastHandled_->PhaseName() : std::string()) + "' to '" + state.PhaseName() + "'");
}

void ChainZoPlayer::HideAudienceDisplays() {
    if (Screens.StreamVoteDisplays == nullptr) return;
    Screens.StreamVoteDisplays->HideSuggestHat();
    Screens.StreamVoteDisplays->HideModeVoteBox();
}

// For the phases in which no turn is being played: waiting, the audience polls, and choosing or
// accepting a word. Drawing and guessing hide their screens one by one instead, because they still
// need the pixel-art host or one of the turn screens.
void ChainZoPlayer::HideTurnScreens() {
    if (Screens.DrawModule != nullptr) {
        Screens.DrawModule->Hide();
        Screens.DrawModule->SetPixelArtHostActive(false);
    }
    if (Screens.PresentationManager != nullptr) Screens.PresentationManager->HideOnWrongState();
    Hide(Screens.GetReadyPrompt);
    Hide(Screens.GuessModule);
}

void ChainZoPlayer::HideHeadRow() { Hide(Screens.WaitForPlayersCharHeadRow); }

void ChainZoPlayer::UpdateHeadRowMarks(const ChainModeState& state) {
    if (Screens.WaitForPlayersCharHeadRow != nullptr)
        Screens.WaitForPlayersCharHeadRow->UpdateMarks(state.PlayerSubmittedByIdx);
}

// Closing uses the round, turn and timer of lastHandled_, opening those of the new state, so this
// must run before the commit. Going from turn 1 to turn 2 of round 1 ends record 1/1 and starts
// record 1/2. Without a last state, or without a timer in it, the closing part is skipped.
void ChainZoPlayer::CloseAndOpenTimeRecord(const ChainModeState& state, bool close, bool open) {
    auto& times = Match().RoundTimes();
    if (close && lastHandled_ && lastHandled_->Timer)
        times.EndRoundPhase(lastHandled_->CurrentGameRound, lastHandled_->CurrentTurnInRound, *lastHandled_->Timer);
    if (open) times.TrackNewRoundPhase(state.CurrentGameRound, state.CurrentTurnInRound, PhaseTimer(state));
}

void ChainZoPlayer::AskForLogs(const std::string& reason, const ChainModeState& state) {
    // Once per step: an aborted step is retried on every broadcast of the same state.
    const std::string step = state.PhaseName() + "/" + std::to_string(state.CurrentGameRound) + "/" +
                             std::to_string(state.CurrentTurnInRound) + "/" + reason;
    // The key joins phase name, round, turn and reason, and just the latest one is remembered. A
    // retry with the same key stops here, while another turn or another reason in the same turn
    // asks again.
    if (step == logsAskedForStep_) return;
    logsAskedForStep_ = step;
    rm_.MarkShouldSendLogs(reason);
    // The host marks its own logs above and has nobody else to ask; a client also requests the
    // host's, since a missing word or chain has to be followed on both sides.
    if (!rm_.SyncController->IsHost()) rm_.SyncController->RequestHostLogs(reason);
}

// Zero while the sync controller or the game settings are not available, so the round counter can
// still be set. PixelArtMode answers false in the same case.
std::uint32_t ChainZoPlayer::RoundCount() const {
    auto* sync = MatchSyncController();
    return sync != nullptr && sync->GameSpec ? sync->GameSpec->RoundCount : 0;
}

bool ChainZoPlayer::PixelArtMode() const {
    auto* sync = MatchSyncController();
    return sync != nullptr && sync->GameSpec && sync->GameSpec->BrushOptions.StrokeMode == GameSpecialMode::PixelArt;
}

// The same unscaled clock that IChainDrawModule::TimeOfLastSubmission reports in; ApplyDrawing
// subtracts one from the other, which would mean nothing across two clocks.
double ChainZoPlayer::UnscaledNow() const { return GetRuntime().UnscaledTime(); }

// ---- phases ------------------------------------------------------------------------------

void ChainZoPlayer::ApplyWaitForConnect(Application& a) {
    // There is no new-step check in this handler: each state of the phase hides the screens again,
    // so nothing of an interrupted turn stays visible while players connect.
    LogTransition(a.state);
    HideAudienceDisplays();
    HideTurnScreens();
    Hide(Screens.ChainHeader);
    HideHeadRow();
    Hide(Screens.ChooseWordModule);
    Hide(Screens.AcceptWordPrompt);
    Hide(Screens.TypeWordPrompt);
    SetPleaseWait(false, &a.state);
}

// Serves both audience phases, with modifierVote choosing between the modifier poll and the word
// suggestions. The new-step block clears the match screen and starts song and timer; the part
// after it runs for each state, because the numbers change while the phase lasts.
void ChainZoPlayer::ApplyStreamVote(Application& a, bool modifierVote) {
    auto* counter = Screens.RoundInfoDisplay;
    auto* displays = Screens.StreamVoteDisplays;
    if (counter != nullptr) counter->Show();
    if (a.newStep) {
        LogTransition(a.state);
        // Hides the display of the other audience phase. The one for this phase is left alone and
        // gets its numbers at the end of the handler.
        if (displays != nullptr) modifierVote ? displays->HideSuggestHat() : displays->HideModeVoteBox();
        HideTurnScreens();
        Hide(Screens.AcceptWordPrompt);
        Hide(Screens.ChooseWordModule);
        Hide(Screens.TypeWordPrompt);
        HideHeadRow();
        Hide(Screens.ChainHeader);
        SetPleaseWait(false, &a.state);
        const SyncedTimerState timer = PhaseTimer(a.state);
        if (PlayerHooks.playGuessSong) PlayerHooks.playGuessSong(timer);
        if (counter != nullptr) {
            // Stays empty for word suggestions, which StartTimer takes as no expiry action. In the
            // modifier poll the music is stopped when the time runs out, even if the host's next
            // state has not arrived.
            std::function<void()> onExpiry;
            if (modifierVote)
                onExpiry = [this] {
                    if (PlayerHooks.stopMusic) PlayerHooks.stopMusic();
                };
            counter->StartTimer(timer, std::move(onExpiry));
        }
        // Ends the record of the phase before but opens none, so the audience's voting time is not
        // tracked as a round phase.
        CloseAndOpenTimeRecord(a.state, true, false);
    }
    if (displays == nullptr) return;
    if (modifierVote) {
        // The poll may be missing from the state, in which case the box keeps what it showed.
        // Votes are updated before the winner is announced, so the final counts are in place when
        // the poll finishes.
        if (const auto& vote = a.state.StreamerModifierVoteState) {
            displays->ShowModeVoteCounts(vote->NumberOfVotes);
            if (vote->State == PollState::Finished) displays->FinaliseModeVote(static_cast<std::int32_t>(vote->Winner));
        }
    } else {
        const std::int32_t suggested =
            a.state.StreamerWordSuggestState ? a.state.StreamerWordSuggestState->NumberOfSuggestedWords : 0;
        displays->ShowSuggestHat(suggested, IsHost());
    }
}

// Opens one of two screens, depending on the match setting: typing a word for a neighbour, or
// picking from offered words. The part after the new-step block decides on each state whether the
// player still chooses, waits, or has to send the choice again.
void ChainZoPlayer::ApplyChoosingWord(Application& a) {
    const bool ownWords = GameSpec()->ProvideOwnWords;
    if (Screens.RoundInfoDisplay != nullptr) Screens.RoundInfoDisplay->Show();
    if (a.newStep) {
        LogTransition(a.state);
        HideAudienceDisplays();
        HideTurnScreens();
        Hide(Screens.AcceptWordPrompt);
        Hide(Screens.ChainHeader);
        SetPleaseWait(false, &a.state);
        if (Screens.WaitForPlayersCharHeadRow != nullptr) {
            std::vector<std::uint8_t> players;
            for (const auto& [idx, submitted] : a.state.PlayerSubmittedByIdx) players.push_back(idx);
            Screens.WaitForPlayersCharHeadRow->Activate(players);
        }
        CloseAndOpenTimeRecord(a.state, true, true);
        const auto* choose = a.state.ChooseWordState.get();
        // Null both when the state has no word offers and when there is none for this player. It
        // points into the state, so the callbacks below do not capture it. Someone who reconnects
        // after submitting needs no entry and gets neither a prompt nor the warning.
        const auto* entry = choose != nullptr ? FindIn(choose->WordsForPlayerIdx, PlayerIndex) : nullptr;
        if (!a.state.HasSubmitted(PlayerIndex) && entry == nullptr) {
            LogHelper::Warn("GameState did not offer us any words to choose from");
        } else if (!a.state.HasSubmitted(PlayerIndex)) {
            const SyncedTimerState timer = PhaseTimer(a.state);
            if (ownWords) {
                Hide(Screens.ChooseWordModule);
                if (Screens.TypeWordPrompt != nullptr) {
                    Screens.TypeWordPrompt->ActivateForNeighbour(
                        OwnHead(), HeadOf(a.rm.PlayerIndexToPlayer(entry->NeighborPlayerIdx)),
                        [this](const std::string& word) { ForwardWordChoiceToHost(word); },
                        [this] { return PlayerHooks.randomWord(); });
                }
                if (PlayerHooks.playChoiceSong) PlayerHooks.playChoiceSong(timer);
                // When the time runs out an empty word is sent, and the host then picks one. The
                // branch for offered words starts no counter here, since the word chooser has the
                // timer and settles its own expiry.
                if (Screens.RoundInfoDisplay != nullptr)
                    Screens.RoundInfoDisplay->StartTimer(timer, [this] { ForwardWordChoiceToHost(std::string()); });
            } else {
                Hide(Screens.TypeWordPrompt);
                if (Screens.ChooseWordModule != nullptr)
                    Screens.ChooseWordModule->Activate(entry->Words, timer, !a.wasDisconnected);
                if (PlayerHooks.playChoiceSong) PlayerHooks.playChoiceSong(timer);
            }
        }
    }
    // The host's mark decides. If it is set, the player waits. If it is not set but the chooser
    // already holds a choice, the message may have been lost, so it is sent again and the player
    // waits all the same. Typed words have no such resend here; in the remaining cases the head
    // row is updated.
    if (a.state.HasSubmitted(PlayerIndex)) {
        HideHeadRow();
        SetPleaseWait(true, &a.state);
        if (!ownWords && Screens.ChooseWordModule != nullptr) Screens.ChooseWordModule->SetSubmitted();
    } else if (ownWords) {
        UpdateHeadRowMarks(a.state);
    } else if (Screens.ChooseWordModule != nullptr && Screens.ChooseWordModule->HasSubmitted()) {
        Screens.ChooseWordModule->ResendToHost();
        HideHeadRow();
        SetPleaseWait(true, &a.state);
    } else {
        UpdateHeadRowMarks(a.state);
    }
}

// Without a word no prompt opens and no timer is started, so nothing else on this client would
// send a decision. Rejecting at once spares the host the wait.
void ChainZoPlayer::RejectAcceptWord(const std::string& warning) {
    LogHelper::Warn(warning);
    ForwardWordAcceptToHost(false);
}

// Shared by words from players and from the audience, which differ just in the head shown. Letting
// the timer run out counts as a rejection, and the timer is started even when the prompt itself is
// not present.
void ChainZoPlayer::OpenAcceptPrompt(const ChainModeState& state, const ChainPlayerHead& provider,
                                     const std::string& word) {
    if (Screens.AcceptWordPrompt != nullptr)
        Screens.AcceptWordPrompt->Activate(
            OwnHead(), provider, [this](bool accept) { ForwardWordAcceptToHost(accept); }, word);
    const SyncedTimerState timer = PhaseTimer(state);
    if (PlayerHooks.playChoiceSong) PlayerHooks.playChoiceSong(timer);
    if (Screens.RoundInfoDisplay != nullptr)
        Screens.RoundInfoDisplay->StartTimer(timer, [this] { ForwardWordAcceptToHost(false); });
}

// Looks for the word in a fixed order: player words win whenever there are any, and audience words
// are consulted when that map is empty. A missing state, a missing map or a missing own entry ends
// in a rejection, so each new step either opens the prompt or answers the host.
void ChainZoPlayer::ApplyDecidingAcceptWord(Application& a) {
    if (Screens.RoundInfoDisplay != nullptr) Screens.RoundInfoDisplay->Show();
    if (a.newStep) {
        LogTransition(a.state);
        HideAudienceDisplays();
        HideTurnScreens();
        Hide(Screens.ChainHeader);
        SetPleaseWait(false, &a.state);
        const auto* words = a.state.DistributeWordsState.get();
        if (words == nullptr) {
            RejectAcceptWord(
                "GameState did not contain a word to accept. Rejecting it so that host falls back to a random one ...");
        } else if (!words->PlayerWords.empty()) {
            if (Screens.WaitForPlayersCharHeadRow != nullptr) {
                std::vector<std::uint8_t> players;
                for (const auto& [idx, submitted] : a.state.PlayerSubmittedByIdx) players.push_back(idx);
                Screens.WaitForPlayersCharHeadRow->Activate(players);
            }
            const std::string* own = FindIn(words->PlayerWords, PlayerIndex);
            if (own == nullptr) {
                RejectAcceptWord(
                    "GameState did not contain a player word to accept. Rejecting it so that host falls back to a "
                    "random one ...");
            } else {
                // Stays null when the ring throws because this player is not in it. HeadOf then
                // gives the placeholder, and the player can still decide on the word without a
                // known neighbour.
                const ChainZoPlayer* left = nullptr;
                try {
                    left = a.rm.PlayerOrderLocalRing.GetLeft(this, 1);
                } catch (const std::exception&) {
                    LogHelper::Error("[ChainHeader][State] Unable to find previous neighbour in the local ring");
                }
                OpenAcceptPrompt(a.state, HeadOf(left), *own);
            }
        } else if (!words->AudienceWords || words->AudienceWords->PlayerIdxToWord.empty()) {
            RejectAcceptWord(
                "GameState did not contain any words to accept. Rejecting it so that host falls back to a random one "
                "...");
        } else {
            const auto& audience = *words->AudienceWords;
            const std::string* own = FindIn(audience.PlayerIdxToWord, PlayerIndex);
            if (own == nullptr) {
                RejectAcceptWord(
                    "GameState did not contain an audience word to accept. Rejecting it so that host falls back to a "
                    "random one ...");
            } else {
                ChainPlayerHead provider;
                // A missing mark counts as not random. The author is then looked up, with "?" as
                // the name and no platform when the state does not have them, so incomplete
                // audience data still opens the prompt.
                const bool* random = FindIn(audience.PlayerIdxToWasRandom, PlayerIndex);
                if (random != nullptr && *random) {
                    provider = PlaceholderHead();
                } else {
                    const std::string* author = FindIn(audience.PlayerIdxToWordAuthor, PlayerIndex);
                    provider.Name = author != nullptr ? *author : std::string("?");
                    provider.Character = PlayerHooks.characterFromName(provider.Name);
                    const Platform* platform = FindIn(audience.PlayerIdxToAuthorPlatform, PlayerIndex);
                    provider.HeadPlatform = platform != nullptr ? *platform : Platform::None;
                }
                OpenAcceptPrompt(a.state, provider, *own);
            }
        }
    }
    if (a.state.HasSubmitted(PlayerIndex)) {
        HideHeadRow();
        SetPleaseWait(true, &a.state);
    } else {
        UpdateHeadRowMarks(a.state);
    }
}

// Takes one of three ways: special heads for a chain that starts from a proposed stream word, a
// plain move to the bubble when nothing about the turn changed, or a full set-up of heads, buttons
// and past bubbles. The bubbles must exist already, so callers run SetNrOfBubbles first.
void ChainZoPlayer::RefreshHeader(const ChainModeState& state, bool newStep, bool drawPhase) {
    auto* header = Screens.ChainHeader;
    if (header == nullptr) return;
    // Turns count from 1 and bubbles from 0, so turn 3 belongs to bubble 2.
    const std::int32_t b = static_cast<std::int32_t>(state.CurrentTurnInRound) - 1;
    // In the first drawing turn the word has no previous player in the ring when it came from the
    // stream, so the left head has to show its source. If the chain start is not known yet, or is
    // of another kind, the normal neighbours below are used.
    if (drawPhase && state.CurrentTurnInRound == 1) {
        const IGameChainStart* first = nullptr;
        if (rm_.Match().Chains().TryGetFirstChainElementByPlayerIdx(PlayerIndex, state.CurrentGameRound, first)) {
            if (const auto* stream = dynamic_cast<const GameChainStartStreamProposedWord*>(first)) {
                ChainHeaderHeads heads = GetPlayersFromState(state);
                // The author is shown when the audience's word was really used. If the chain
                // starter took a random word instead, or the word did not come from the audience,
                // the left head becomes the placeholder.
                if (stream->IsWordFromStreamAudience && !stream->ChainStarterUsedRandomWordInsteadOfProposedWord) {
                    heads.Prev = ChainPlayerHead{};
                    heads.Prev.Name = stream->AuthorName;
                    heads.Prev.Character = PlayerHooks.characterFromName(stream->AuthorName);
                    heads.Prev.HeadPlatform = stream->StreamPlatform;
                } else {
                    heads.Prev = PlaceholderHead();
                }
                header->SetUpPlayers(b, heads);
                header->GoToBubble(b, false);
                return;
            }
        }
    }
    // A different player order means different neighbours, so the heads are set up again even in
    // the same turn. Before the first applied state there is nothing to compare with, and the
    // order counts as unchanged.
    const bool sameOrder = !lastHandled_ || lastHandled_->PlayerOrder == state.PlayerOrder;
    if (!newStep && sameOrder && header->ActiveBubbleIndex() == b) {
        header->GoToBubble(b, false);
        return;
    }
    if (!header->HasHeaderBubble(b)) {
        LogHelper::Error(std::string(drawPhase ? "[ChainHeader][Draw]" : "[ChainHeader][Guess]") +
                         " Tried to refresh header bubbles, but we couldn't find bubbleIdx " + std::to_string(b) + "!");
        return;
    }
    header->SetUpPlayers(b, GetPlayersFromState(state));
    header->ShowSpine();
    header->GoToBubble(b, false);
    // Marks the bubbles before the current one as past, which also brings the row up to date for a
    // player who joins the turn late. In turn 4 these are bubbles 0 to 2; in turn 1 the range runs
    // from 0 to -1 and is empty. No animation, as several may change at once.
    header->SetBubblesDone(0, b - 1, false);
}

// Returns false when the state has no word for this player. By then the old screens are hidden but
// the drawing screen is not opened; because the state is not committed, the next broadcast is a
// new step again and can supply the word.
bool ChainZoPlayer::ApplyDrawing(Application& a) {
    auto* draw = Screens.DrawModule;
    const bool pixelArt = PixelArtMode();
    if (Screens.RoundInfoDisplay != nullptr) Screens.RoundInfoDisplay->Show();
    // The first bubble is opened wide except after a reconnection in a later turn: coming back in
    // turn 3 passes false, coming back in turn 1 passes true. It precedes RefreshHeader, which
    // looks up one of these bubbles.
    if (Screens.ChainHeader != nullptr)
        Screens.ChainHeader->SetNrOfBubbles(a.state.TotalTurnsPerRound,
                                            a.state.CurrentTurnInRound == 1 || !a.wasDisconnected);
    RefreshHeader(a.state, a.newStep, true);
    const std::int32_t ownId = GenDrawingId(a.state);
    if (a.newStep) {
        LogTransition(a.state);
        HideAudienceDisplays();
        if (Screens.PresentationManager != nullptr) Screens.PresentationManager->HideOnWrongState();
        Hide(Screens.GetReadyPrompt);
        LogHelper::Debug("Guess module will be hidden here...");
        Hide(Screens.GuessModule);
        LogHelper::Debug("Guess module was hidden! No crash!");
        Hide(Screens.AcceptWordPrompt);
        Hide(Screens.ChooseWordModule);
        Hide(Screens.TypeWordPrompt);
        HideHeadRow();
        if (draw != nullptr) {
            draw->ClearPixelArtHost();
            draw->SetPixelArtHostActive(pixelArt);
            // Kept after a reconnection, because the player may be continuing the same drawing and
            // its counts so far still belong to it.
            if (!a.wasDisconnected) draw->Accolades().Reset();
        }
        // A first state has no earlier record to close. Otherwise the records change when the
        // phase did and the last state is valid; two drawing states in a row leave them as they
        // are.
        if (a.last == nullptr) {
            CloseAndOpenTimeRecord(a.state, false, true);
        } else if (a.last->RoundPhase != a.state.RoundPhase && a.last->IsValid()) {
            CloseAndOpenTimeRecord(a.state, true, true);
        }
        const auto* words = a.state.DrawState.get();
        const std::string* own = words != nullptr ? FindIn(words->PlayerWords, PlayerIndex) : nullptr;
        if (own == nullptr) {
            LogHelper::Error(
                "Host did not send a word for us! Skipping state transition in case we get another one soon");
            AskForLogs("Host did not send a word for us!", a.state);
            return false;
        }
        DrawingContainerLookup& store = a.rm.Drawings();
        // Enters a drawing for each registered player who can be resolved, under the id that
        // GenDrawingId derives from this state. This comes before the subscription further down,
        // which looks for the own drawing under the same kind of id.
        for (const std::string& id : a.state.RegisteredAndNotBootedPlayerIds()) {
            const ChainZoPlayer* p = a.rm.PlayerIdToPlayer(id);
            if (p == nullptr) continue;
            auto placeholder = std::make_shared<VectorDrawingContainer>();
            placeholder->DrawingId = p->GenDrawingId(a.state);
            placeholder->Mode = DrawingContainer::RecordMode::Lazy;
            placeholder->IsPixelArt = pixelArt;
            store.Upsert(placeholder);
        }
        if (draw != nullptr) {
            const ChainModeState* kept = StateOnDisconnect();
            // The canvas is kept in two cases, both after a reconnection: no copy was stored, or
            // the copy is of this same step. Someone who left in turn 2 and returns in turn 4 gets
            // an empty canvas, and so does everyone entering a turn normally.
            const bool clearCanvas = !(a.wasDisconnected && (kept == nullptr || SameStep(a.state, *kept)));
            const SyncedTimerState timer = PhaseTimer(a.state);
            // The get-ready animation plays while the phase timer is younger than
            // kGetReadySeconds. A player who enters later goes straight to drawing and loses no
            // more time.
            draw->SetActive(*own, timer, timer.ElapsedRealtimeInSec() < kGetReadySeconds, clearCanvas, true);
        }
        if (Screens.RoundInfoDisplay != nullptr)
            Screens.RoundInfoDisplay->SetRound(a.state.CurrentGameRound, RoundCount());
    }
    if (a.state.HasSubmitted(PlayerIndex)) {
        // The host has the drawing. Otherwise a submitted one is sent again, but not before
        // kResendAfterSeconds have passed: states also arrive because other players submit, and
        // one sent before the host recorded this drawing does not mean that it was lost.
        SetPleaseWait(true, &a.state);
    } else if (draw != nullptr && draw->HasSubmitted() &&
               UnscaledNow() - draw->TimeOfLastSubmission() > kResendAfterSeconds) {
        LogHelper::Debug(
            "We received a message from host that they think we haven't submitted yet, but we actually have. Resend "
            "just to make sure!");
        SubmitFinalDrawing(ownId, draw->GetDrawingAsLineInfo(true, true), true);
    }
    if (a.wasDisconnected && draw != nullptr) {
        // Strokes still on the canvas are newer than anything the others hold, so they are
        // streamed again. With an empty canvas, for instance after a restart, the flow is reversed
        // and the drawing is taken back from the store.
        if (draw->HoldsOwnLines()) {
            DistributeDrawingFully();
        } else {
            DrawingContainerLookup& store = a.rm.Drawings();
            // The callback can come with an empty drawing, such as the placeholder entered above,
            // and waits on for one with lines. It then clears the subscription before restoring,
            // so that later versions do not replace strokes the player has added since. The
            // callback captures the id by value because it outlives this call.
            store.SubscribeToDrawingUntilFinal(
                ownId, [this, &store, ownId](const std::shared_ptr<VectorDrawingContainer>& drawing) {
                    if (!drawing || drawing->NumLines() == 0) return;
                    store.ClearCallbacksForId(ownId);
                    if (Screens.DrawModule != nullptr) Screens.DrawModule->RestoreOwnDrawing(*drawing, true);
                });
        }
    }
    return true;
}

// Prepares the turn but does not open the guessing screen itself: that happens in
// OnGuessDrawingArrived, once the assigned drawing is there. The part after the new-step block
// runs for each state and handles waiting and resending.
void ChainZoPlayer::ApplyGuessing(Application& a) {
    auto* guess = Screens.GuessModule;
    if (Screens.RoundInfoDisplay != nullptr) Screens.RoundInfoDisplay->Show();
    if (Screens.ChainHeader != nullptr)
        Screens.ChainHeader->SetNrOfBubbles(a.state.TotalTurnsPerRound,
                                            a.state.CurrentTurnInRound == 1 || !a.wasDisconnected);
    RefreshHeader(a.state, a.newStep, false);
    if (a.newStep) {
        LogTransition(a.state);
        HideAudienceDisplays();
        HideHeadRow();
        if (Screens.DrawModule != nullptr) {
            Screens.DrawModule->Hide();
            Screens.DrawModule->ClearPixelArtHost();
            Screens.DrawModule->SetPixelArtHostActive(PixelArtMode());
        }
        Hide(Screens.AcceptWordPrompt);
        if (Screens.PresentationManager != nullptr) Screens.PresentationManager->HideOnWrongState();
        Hide(Screens.GetReadyPrompt);
        Hide(Screens.ChooseWordModule);

        a.rm.SyncController->RequestDrawingContainerLookupSync(false);
        if (a.last != nullptr && a.last->RoundPhase != Phase::Guessing) {
            CloseAndOpenTimeRecord(a.state, true, true);
        } else if (a.last == nullptr) {
            CloseAndOpenTimeRecord(a.state, false, true);
        }
        // Needs a drawing turn as the last applied state, so a client that has just reconnected
        // skips it: its last state was made Invalid. The summaries are built before they are read
        // for the store below, which would otherwise get the chains without the turn just
        // finished.
        if (a.last != nullptr && a.last->RoundPhase == Phase::Drawing) {
            // The drawings of this round's turn are complete: keep the chains so far.
            auto& chains = Match().Chains();
            std::vector<GameChainLookup::StarterOfRound> starters;
            for (const ChainZoPlayer* p : a.rm.StartingPlayersTyped())
                starters.push_back({p->PlayerIndex, p->ObjectOwnerPlayfabUserId});
            chains.BuildAllSummariesForRound(a.state.CurrentGameRound, starters);
            // Also requires the drawing screen, since the canvas size is read from it. In all
            // other cases width and height are both passed as -1.
            const bool pixelArt = PixelArtMode() && Screens.DrawModule != nullptr;
            if (PlayerHooks.startOrSetChain)
                PlayerHooks.startOrSetChain(a.state.CurrentGameRound, GameSpec()->WordListName,
                                            chains.GetSummariesForRound(a.state.CurrentGameRound),
                                            pixelArt ? Screens.DrawModule->LastCanvasWidth() : -1,
                                            pixelArt ? Screens.DrawModule->LastCanvasHeight() : -1);
            // Off is also assumed when the setting cannot be read. Own and All act alike at this
            // point: both export the player's own images.
            const ChainAutosave autosave =
                PlayerHooks.autosaveSetting ? PlayerHooks.autosaveSetting() : ChainAutosave::Off;
            if (autosave != ChainAutosave::Off && PlayerHooks.exportOwnImages) PlayerHooks.exportOwnImages();
        }
        DrawingContainerLookup& store = a.rm.Drawings();
        const bool pixelArt = PixelArtMode();
        if (a.state.GuessState) {
            // Here the ids come from the host's assignment rather than from GenDrawingId, since a
            // player guesses somebody else's drawing. The entries are made before the subscription
            // to the own one below.
            for (const auto& [idx, drawingId] : a.state.GuessState->PlayerToDrawings) {
                auto placeholder = std::make_shared<VectorDrawingContainer>();
                placeholder->DrawingId = drawingId;
                placeholder->Mode = DrawingContainer::RecordMode::Lazy;
                placeholder->IsPixelArt = pixelArt;
                store.Upsert(placeholder);
            }
        }
        // For one guessing turn directly after another. If the old screen stayed up,
        // OnGuessDrawingArrived would treat the new drawing as an update of the old one and would
        // not start the new timer or drop the old guess.
        if (a.last != nullptr && a.last->RoundPhase == Phase::Guessing && guess != nullptr && guess->IsShowing()) {
            LogHelper::Debug(
                "Resetting guess module since state changed drastically! (Guess module will be hidden here)");
            guess->Hide();
            LogHelper::Debug("Guess module was hidden! No crash!");
        }
        const auto* assignment = a.state.GuessState.get();
        const std::int32_t* own = assignment != nullptr ? FindIn(assignment->PlayerToDrawings, PlayerIndex) : nullptr;
        // Unlike a missing word in the drawing turn, this throws. The exception leaves
        // UpdateOnState before the commit, so lastHandled_ keeps the previous step.
        if (own == nullptr)
            throw std::runtime_error("The guessing state holds no drawing for player " + std::to_string(PlayerIndex));
        const ChainModeState* kept = StateOnDisconnect();
        // The same rule as for the canvas in ApplyDrawing: a typed guess survives just a
        // reconnection into the same step, or one without a stored copy.
        const bool clearCachedGuess = !a.wasDisconnected || (kept != nullptr && !SameStep(a.state, *kept));
        // The callback may run long after this state is gone, so it shares ownership of its own
        // timer copy. The elapsed time is read when the drawing arrives, and a late drawing
        // therefore opens without the get-ready animation.
        auto timer = std::make_shared<const SyncedTimerState>(PhaseTimer(a.state));
        store.SubscribeToDrawingUntilFinal(
            *own, [this, timer, clearCachedGuess](const std::shared_ptr<VectorDrawingContainer>& drawing) {
                OnGuessDrawingArrived(drawing, timer, clearCachedGuess);
            });
        // Placed after the subscription: should the drawing be delivered at once, the screen has
        // been opened by then and this mark is not overwritten by the opening.
        if (a.state.HasSubmitted(PlayerIndex) && guess != nullptr) guess->SetSubmitted();
    }
    if (a.state.HasSubmitted(PlayerIndex)) {
        SetPleaseWait(true, &a.state);
    } else if (guess != nullptr && guess->HasSubmitted()) {
        guess->ResendGuessToHost();
        SetPleaseWait(true, &a.state);
    }
}

// Opens the guessing screen with the first version of the drawing and updates it with later ones.
// The subscription can outlast its turn, so each call first checks that the drawing is still the
// one assigned to this player.
void ChainZoPlayer::OnGuessDrawingArrived(const std::shared_ptr<VectorDrawingContainer>& drawing,
                                          std::shared_ptr<const SyncedTimerState> timer, bool clearCachedGuess) {
    if (!drawing) return;
    auto* guess = Screens.GuessModule;
    if (guess == nullptr) {
        LogHelper::Warn("[" + std::to_string(drawing->DrawingId) + "] Not applying callback: GuessModule not set!");
        return;
    }
    // The state under application matters here. When the callback fires while the guessing turn is
    // being applied, lastHandled_ still holds the previous turn and the drawing would be turned
    // away.
    const ChainModeState* recent = GetMostRecentState();
    if (recent == nullptr) {
        LogHelper::Warn("[" + std::to_string(drawing->DrawingId) +
                        "] Not applying callback: we don't have a current state!");
        return;
    }
    const auto* assignment = recent->GuessState.get();
    const bool stillOurs = recent->RoundPhase == Phase::Guessing && assignment != nullptr &&
                           FindIn(assignment->PlayerToDrawings, PlayerIndex) != nullptr &&
                           *FindIn(assignment->PlayerToDrawings, PlayerIndex) == drawing->DrawingId;
    if (!stillOurs) {
        // The turn has moved on, so the subscription is ended as well; otherwise each further
        // version of that drawing would come here to be dropped.
        rm_.Drawings().ClearCallbacksForId(drawing->DrawingId);
        return;
    }
    if (guess->IsShowing()) {
        guess->UpdateDrawing(drawing->GetLines());
    } else {
        guess->SetActive(drawing->GetLines(), *timer, timer->ElapsedRealtimeInSec() < kGetReadySeconds,
                         clearCachedGuess);
    }
}

// Returns false when the chain to present cannot be found locally, which leaves the state
// uncommitted, so the next broadcast tries again. With a chain at hand, each state goes to the
// presentation, not just the first one.
bool ChainZoPlayer::ApplyRoundEnding(Application& a) {
    if (a.newStep) {
        LogTransition(a.state);
        HideAudienceDisplays();
        Hide(Screens.DrawModule);
        Hide(Screens.GetReadyPrompt);
        Hide(Screens.GuessModule);
        Hide(Screens.ChooseWordModule);
        Hide(Screens.AcceptWordPrompt);
        HideHeadRow();
        SetPleaseWait(false, &a.state);
        if (Screens.ChainHeader != nullptr) Screens.ChainHeader->ClearAndHide();
        if (Screens.RoundInfoDisplay != nullptr) Screens.RoundInfoDisplay->Deactivate();
    }
    auto& chains = Match().Chains();
    // A missing round-end state leaves the starter and then the summary null, so the function
    // returns in the block below before this pointer is dereferenced for the presentation.
    const auto* end = a.state.RoundEndState.get();
    const ChainZoPlayer* starter = end != nullptr ? a.rm.PlayerIndexToPlayer(end->CurrentChainStarterIdx) : nullptr;
    std::shared_ptr<ChainSummary> summary =
        starter != nullptr ? chains.TryGetChainSummary(a.state.CurrentGameRound, starter->PlayerIndex,
                                                       starter->ObjectOwnerPlayfabUserId)
                           : nullptr;
    if (!summary) {
        LogHelper::Error("Local client does not have chain from player [" +
                         (starter != nullptr ? starter->ToStringTechnical() : std::string("none")) + "]:\n" +
                         chains.GetChainDumped(a.state.CurrentGameRound));
        AskForLogs("player chain unavailable in RoundEnd", a.state);
        // The host moves on to the next chain, so that one missing chain does not hold up the
        // match. A client cannot decide that and shows the waiting overlay, which the new-step
        // block hides again when the next state arrives.
        if (a.rm.SyncController->IsHost()) {
            a.rm.GoToNextChainInRoundEnd(true);
        } else {
            SetPleaseWait(true, &a.state);
        }
        return false;
    }
    const SyncedTimerState timer = PhaseTimer(a.state);
    if (auto* presentation = Screens.PresentationManager) {
        const ChainSummary* current = presentation->CurrentChain();
        // The chain is prepared again when it differs from the one on screen, and also after a
        // reconnection, when the presentation may have stopped midway. Further states of the same
        // chain skip this and just advance it. The pixel-art host is set up first, so it is ready
        // when the new chain starts.
        if (a.wasDisconnected || current == nullptr || !current->Equals(summary.get())) {
            if (Screens.DrawModule != nullptr) Screens.DrawModule->SetUpPixelArtHost(GameSpec()->PAGranularity);
            presentation->PrepareNewChain(summary);
        }
        presentation->HandleNewState(*end, timer);
    }
    return true;
}

// Tears the match screen down and hands over to the ending. The caller runs it for a new step
// alone, since counting the match and destroying the overlay must not happen twice.
void ChainZoPlayer::ApplyMatchEnding(Application& a) {
    LogTransition(a.state);
    HideAudienceDisplays();
    if (Screens.DrawModule != nullptr) {
        Screens.DrawModule->Hide();
        Screens.DrawModule->SetPixelArtHostActive(false);
    }
    Hide(Screens.GetReadyPrompt);
    Hide(Screens.GuessModule);
    Hide(Screens.AcceptWordPrompt);
    Hide(Screens.ChooseWordModule);
    HideHeadRow();
    Hide(Screens.ChainHeader);
    SetPleaseWait(false, &a.state);
    if (Screens.PresentationManager != nullptr) Screens.PresentationManager->HideOnWrongState();
    if (Screens.RoundInfoDisplay != nullptr) Screens.RoundInfoDisplay->Deactivate();
    a.rm.ForwardGameSpecToLobby();
    // The match screen's objects under the local player go; the ending brings its own.
    for (platform::SceneObject* child : Object().Children()) child->SetActive(false);
    if (PlayerHooks.countFinishedChainMatch) PlayerHooks.countFinishedChainMatch();
    if (Screens.WaitScreenWithAvatars != nullptr) {
        Screens.WaitScreenWithAvatars->Destroy();
        // Cleared at once because UpdateOnState and SetPleaseWait look at this pointer on later
        // states; null makes them skip the overlay that was destroyed.
        Screens.WaitScreenWithAvatars = nullptr;
    }
    if (PlayerHooks.destroyIngameChat) PlayerHooks.destroyIngameChat();
    if (PlayerHooks.startEnding) {
        // An ending state without results passes this empty list, so the ceremony starts with no
        // entries instead of not starting. It is static so that the reference handed over does not
        // depend on a temporary.
        static const std::vector<EndingPlayerInfo> kNone;
        PlayerHooks.startEnding(a.state.MatchEndState ? a.state.MatchEndState->Infos : kNone, a.wasDisconnected);
    }
}

}  // namespace scrivora
