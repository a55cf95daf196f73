// The local Sync player's application of the host's states to the match screen: one
// section per phase, the entry actions only on a new phase or turn.
#include <algorithm>

#include "core/log/LogHelper.h"
#include "drawing/DrawingContainerLookup.h"
#include "match/MatchContext.h"
#include "match/accolades/DrawingFigures.h"
#include "match/chain/GameChainSegments.h"
#include "match/pause/ui/GamePauseView.h"
#include "match/round/StateApplication.h"
#include "modes/sync/SyncModeMessages.h"
#include "modes/sync/SyncRoundManager.h"
#include "modes/sync/SyncZoPlayer.h"

namespace scrivora {

using Phase = SyncModeRoundPhase;
using state_steps::Hide;
using state_steps::TimerOf;

namespace {

// A missing state and missing audience data both count as 0, no highlight. ApplyDrawing can
// therefore compare with a null previous state, and a first state that already carries a highlight
// still counts as a change.
std::int32_t HighlightOf(const SyncModeState* state) {
    return state != nullptr && state->StreamerAudienceGuessData
               ? state->StreamerAudienceGuessData->TimerHighlightOverride
               : 0;
}

// The solution's length in characters (UTF-8 code points), blanks included.
std::uint8_t CharacterCount(const std::string& word) {
    std::size_t n = 0;
    // UTF-8 continuation bytes have the bit pattern 10xxxxxx and are skipped, so each character
    // counts once, at its first byte. For "über" the bytes of "ü" are C3 and BC: C3 counts, BC
    // doesn't, and the five bytes give 4.
    for (unsigned char c : word)
        if ((c & 0xC0U) != 0x80U) ++n;
    // Capped before the narrowing cast; without the cap a length of 256 would wrap round to 0.
    return static_cast<std::uint8_t>(std::min<std::size_t>(n, 255));
}

}  // namespace

// Carries one state's application through the phase methods: the state, the round manager, the
// previous state, and the flags for "same phase and turn" and "was disconnected". All of these
// come from the base; this type only fixes its template arguments and takes over its constructors.
struct SyncZoPlayer::Application : StateApplication<SyncModeState, SyncRoundManager> {
    using StateApplication::StateApplication;
};

// Prefers the state being applied over the last finished one, so code called from within
// UpdateOnState sees the new state. Null until a first state has arrived.
const SyncModeState* SyncZoPlayer::GetMostRecentState() const {
    return applying_ ? applying_.get() : lastHandled_.get();
}

// Entry point for each state from the host. The order is fixed: compare with the previous state,
// refresh what belongs to all phases, run the phase's method, send the accolades, and only then
// store the state as the last one handled. The phase methods rely on the previous state still
// being in place while they run.
void SyncZoPlayer::UpdateOnState(const std::shared_ptr<SyncModeState>& state) {
    if (!state) return;
    // Built before anything else, because same, last and wasDisconnected describe the new state
    // against the old lastHandled_.
    Application a(state, rm_, applying_, lastHandled_);
    accoladeData_.StartIfNone(state->CurrentGameRound);

    // The counters of correct players and rounds are refreshed with each valid state, not just on
    // a new phase, since the number of correct players grows during a turn.
    if (state->IsValid()) {
        if (auto* guess = Screens.GuessModule) {
            const std::vector<std::uint8_t> correct(state->CorrectPlayerIdxsThisTurn.begin(),
                                                    state->CorrectPlayerIdxsThisTurn.end());
            guess->UpdateCorrectPlayers(correct, static_cast<int>(state->RegisteredAndNotBootedPlayerIds().size()));
        }
        if (auto* info = Screens.RoundInfoDisplay) info->SetRounds(state->CurrentGameRound, rm_.Spec().RoundCount);
    }
    // Tried again with each state until the list reports all its entries as initialised; after
    // that the fill is skipped.
    if (auto* list = Screens.PlayerList; list != nullptr && !list->AllInitialised())
        FillPlayerList(*list, rm_.StartingPlayersTyped(), *rm_.SyncController);
    // After a return the desks and the strip may be out of date, so they are rebuilt before the
    // phase's method runs. Here the strip is forced to rebuild, because the turns missed can't be
    // caught up by moving it on one step.
    if (a.wasDisconnected && state->RoundPhase != Phase::Invalid && state->RoundPhase != Phase::MatchEnding) {
        FillDesks(*state);
        CheckTurnOrderControl(*state, true);
    }
    if (state->RoundPhase == Phase::ChoosingWord || state->RoundPhase == Phase::Drawing ||
        state->RoundPhase == Phase::RoundEnding)
        UpdatePlayerList(*state);

    // The first three phases are applied with each broadcast and separate their entry actions
    // themselves by testing a.same. The two endings have nothing to refresh and run once, on
    // entry.
    switch (state->RoundPhase) {
        case Phase::StreamVoteModifiers: ApplyStreamVote(a); break;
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
    // Has to follow the switch: ApplyRoundEnding adds the drawing figures and the distraction mark
    // to the accolade data, and those must be in before it is sent and replaced by a fresh set.
    if (!a.same)
        accoladeData_.SendAndRenew(rm_.SyncController.get(), Match().FocusLosses().FocusLostCounter,
                                   state->CurrentGameRound);
    // Done last, since the phase methods and LogTransition still read the previous state. The
    // callback after it then receives the stored copy along with whether this was a new phase or
    // turn.
    KeepAppliedCopy(*state, lastHandled_, applying_);
    if (stateApplied) stateApplied(*lastHandled_, !a.same);
}

// Takes the old phase from lastHandled_, so it gives the right name only before the new state is
// stored. The name is empty for the first state, and after a disconnection it is that of the
// Invalid phase.
void SyncZoPlayer::LogTransition(const SyncModeState& state) const {
    LogHelper::Debug("[Round " + std::to_string(state.CurrentGameRound) + "] Transitioning from '" +
                     (lastHandled_ ? lastHandled_->PhaseName() : std::string()) + "' to '" + state.PhaseName() + "'");
}

// ---- phases ---------------------------------------------------------------------------

void SyncZoPlayer::ApplyStreamVote(Application& a) {
    auto* stage = Screens.Stage;
    auto* stream = Screens.StreamDisplays;
    if (!a.same) {
        LogTransition(a.state);
        if (stage != nullptr) {
            stage->ResetHighlighting();
            stage->HideSign();
        }
        if (stream != nullptr) stream->HideGuessCounter();
        CheckTurnOrderControl(a.state, false);
        // Started without an expiry callback: the end of the vote must not lock the drawing or set
        // off the delayed end of a turn.
        StartDisplayedTimer(a.state, false);
        PlayerHooks.playSyncSong(TimerOf(a.state));
    }
    if (stream != nullptr && a.state.StreamerModifierVoteState) {
        const auto& vote = *a.state.StreamerModifierVoteState;
        stream->DisplayVotes(vote.NumberOfVotes);
        // Runs for each broadcast that carries a finished poll, so it can be called more than once
        // with the same winner.
        if (vote.State == PollState::Finished) stream->FinaliseVote(vote.Winner);
    }
}

// Separates the caller, who picks the word, from the others, who get a closed curtain and an open
// guess input. A caller who streams is prompted in the moderation panel instead of on the match
// screen.
void SyncZoPlayer::ApplyChoosingWord(Application& a) {
    auto* stage = Screens.Stage;
    if (Screens.StreamDisplays != nullptr) Screens.StreamDisplays->HideVoteBox();
    const auto* choose = a.state.WordSelectState.get();
    // True only if the word-select state exists, so the uses of choose further down, all reached
    // by the caller alone, need no null test of their own.
    const bool isCaller = choose != nullptr && choose->CallerIdx == PlayerIndex;
    const bool ownWords = a.rm.Spec().ProvideOwnWords;
    if (!a.same) {
        LogTransition(a.state);
        // With a streaming host the strip is rebuilt on each new choice instead of being moved on
        // one step.
        CheckTurnOrderControl(a.state, a.rm.Spec().HostIsStreaming());
        if (stage != nullptr) stage->ResetHighlighting();
        FillDesks(a.state);
        if (stage != nullptr) stage->HideSign();
        if (Screens.StreamDisplays != nullptr) Screens.StreamDisplays->HideGuessCounter();
        // With expiry, so a word choice that runs out takes the same delayed path to the end of
        // the turn as a drawing that does.
        StartDisplayedTimer(a.state, true);
        ShowPossiblePoints(a.state);
        if (auto* draw = Screens.DrawModule) draw->Configure(false, true);
        PlayerHooks.playSyncSong(TimerOf(a.state));
        if (isCaller) {
            SetGuessInput(false);
            // A streaming caller is left out here, so the word choices don't appear on the screen
            // being streamed. The part below this block serves that case.
            if (!StreamingHere()) {
                OpenCurtain();
                // Own words and offered words exclude each other: one prompt is activated and the
                // other is hidden, in case it is still showing from before.
                if (ownWords) {
                    if (auto* prompt = Screens.TypeWordPrompt)
                        prompt->ActivateForSelf([this](const std::string& word) { SendOwnWord(word); },
                                                RandomWordSource(), CharacterName, DisplaySafeName());
                    Hide(Screens.ChooseWordModule);
                } else {
                    if (auto* words = Screens.ChooseWordModule)
                        words->Activate(choose->WordChoices, TimerOf(a.state), !a.wasDisconnected,
                                        [this](std::uint8_t index) { SendOwnWord(index); });
                    Hide(Screens.TypeWordPrompt);
                }
            }
        } else {
            // The stage stays covered for the others until ApplyDrawing opens the curtain on the
            // new turn.
            CloseCurtain();
            SetGuessInput(true);
        }
    }
    if (!isCaller) return;
    // Checked with each broadcast and not only on entry, so the prompt also appears when streaming
    // starts during the choice. EditActive keeps a prompt that is already being worked on from
    // being replaced.
    if (StreamingHere()) {
        if (auto* panel = Screens.Moderation; panel != nullptr && !panel->EditActive()) {
            CloseCurtain();
            if (ownWords)
                panel->ShowTextPrompt([this](const std::string& word) { SendOwnWord(word); }, RandomWordSource());
            else
                panel->ShowOptionsPrompt(choose->WordChoices, [this](std::uint8_t index) { SendOwnWord(index); });
        }
    }
    // A choice lost on the way reaches the host with a later broadcast.
    if (!ownWords)
        if (auto* words = Screens.ChooseWordModule; words != nullptr && words->HasSubmitted()) words->ResendToHost();
}

// Opens with what each broadcast refreshes: prompts, points and audience. The block for a new turn
// then sets up timer, chain, canvas and sign, with separate paths for drawer and guesser and for a
// player who has just returned. The audience's timer highlight comes last.
void SyncZoPlayer::ApplyDrawing(Application& a) {
    auto* stage = Screens.Stage;
    auto* draw = Screens.DrawModule;
    const auto* drawing = a.state.DrawingState.get();
    // Implies that the drawing state exists, so the drawer's branch can read the chosen word
    // directly.
    const bool isDrawer = drawing != nullptr && drawing->DrawerIdx == PlayerIndex;
    Hide(Screens.ChooseWordModule);
    Hide(Screens.TypeWordPrompt);
    if (Screens.StreamDisplays != nullptr) Screens.StreamDisplays->HideVoteBox();
    ShowPossiblePoints(a.state);
    if (auto* stream = Screens.StreamDisplays; stream != nullptr && !PlayerHooks.isMobile) {
        // The counter follows the data: it disappears again as soon as a state comes without
        // audience figures.
        if (const auto* audience = a.state.StreamerAudienceGuessData.get()) {
            stream->ShowGuessCounter(audience->TotalEngagedPlayers, audience->TotalGuesses, audience->CorrectGuesses);
        } else {
            stream->HideGuessCounter();
        }
    }
    if (stage != nullptr && !PlayerHooks.isMobile && a.state.StreamerAudienceGuessData &&
        !a.state.StreamerAudienceGuessData->Audience.empty()) {
        std::vector<SyncDeskEntry> entries = GetAudienceToShow(a.state);
        // GetAudienceToShow lists the match players first, so dropping that many entries leaves
        // the audience alone: with 4 players and 3 viewers, 7 entries become 3. The minimum keeps
        // the erased range inside the vector.
        entries.erase(entries.begin(), entries.begin() + std::min(entries.size(), a.rm.StartingPlayersTyped().size()));
        stage->AddAudiencePlayers(entries);
    }

    if (!a.same) {
        LogTransition(a.state);
        // Lets the first pixel-art snapshot of the new turn through, even if its hash equals the
        // last one sent in an earlier turn.
        hasLastHash_ = false;
        // The song started during the word choice goes on into the drawing. It is started here
        // only if that phase wasn't the one applied before, for instance after a return, when the
        // previous phase has been set to Invalid.
        if (a.last == nullptr || a.last->RoundPhase != Phase::ChoosingWord) {
            PlayerHooks.playSyncSong(TimerOf(a.state));
        }
        StartDisplayedTimer(a.state, true);
        if (drawing != nullptr) {
            if (SyncZoPlayer* drawer = a.rm.PlayerIndexToPlayer(drawing->DrawerIdx)) {
                auto& chains = Match().Chains();
                // The chain is created with the picked word before the drawing is added at its
                // end. The drawing's id is generated by the drawer's own player object, as in the
                // store lookups below, so that both refer to the same drawing. An index that
                // resolves to no player leaves the chains untouched.
                chains.CreateNewChainForPlayerIdx(drawing->DrawerIdx, a.state.CurrentGameRound,
                                                  std::make_shared<GameChainStartPickedWord>(
                                                      drawing->ChosenWord, a.rm.Spec().BrushOptions.StrokeMode));
                chains.AddAtEndOfChainByPlayerIdx(
                    drawing->DrawerIdx, a.state.CurrentGameRound,
                    std::make_shared<GameDrawing>(drawing->DrawerIdx, drawer->GenDrawingId(a.state)));
            }
        }
        SetGuessInput(!isDrawer);
        // Kept after a reconnection, so the figures gathered earlier in the same drawing still
        // count at the round's end.
        if (!a.wasDisconnected && draw != nullptr) draw->Accolades().Reset();
        OpenCurtain();
        if (isDrawer) {
            if (draw != nullptr) {
                if (a.wasDisconnected) {
                    // Read once, before the canvas is configured, because it decides both how the
                    // canvas is set up and where the lines come from. If lines survived locally,
                    // they are kept and sent to everyone again; with an empty canvas the drawing
                    // is fetched from the store instead.
                    const bool hadLines = draw->HasLines();
                    draw->Configure(true, !hadLines);
                    draw->Activate(drawing->ChosenWord, TimerOf(a.state), !hadLines, !hadLines);
                    if (hadLines) {
                        DistributeDrawingFully();
                    } else {
                        const std::int32_t id = GenDrawingId(a.state);
                        auto& store = a.rm.SyncController->Drawings();
                        store.SubscribeToDrawingUntilFinal(
                            id, [this, id](const DrawingContainerLookup::DrawingPtr& stored) {
                                const VectorDrawingContainer* vector = stored.get();
                                // An empty drawing is ignored without giving up the subscription,
                                // so a later one that does hold lines can still be restored.
                                if (vector == nullptr || vector->GetLines().empty()) return;
                                rm_.SyncController->Drawings().ClearCallbacksForId(id);
                                if (Screens.DrawModule != nullptr) Screens.DrawModule->RestoreOwnDrawing(*vector);
                            });
                    }
                } else {
                    // The drawer's tool settings are saved around the setup and put back after it,
                    // so they carry over from one turn to the next.
                    draw->SaveToolState();
                    draw->Configure(true, true);
                    draw->Activate(drawing->ChosenWord, TimerOf(a.state), false, true);
                    draw->RestoreToolState();
                }
            }
            if (stage != nullptr) {
                // While streaming, the sign shows the drawer just the length and the positions, as
                // it does for guessers, since the stream would give the word away. The word itself
                // goes to the moderation panel.
                if (StreamingHere()) {
                    stage->SetWordInfo(drawing->WordInfo.Count,
                                       std::vector<std::uint8_t>(drawing->WordInfo.Positions.begin(),
                                                                 drawing->WordInfo.Positions.end()));
                } else {
                    stage->SetWord(drawing->ChosenWord);
                }
                stage->SetNormal();
            }
            if (StreamingHere())
                if (auto* panel = Screens.Moderation) panel->ShowModerateText(drawing->ChosenWord);
        } else if (drawing != nullptr) {
            if (draw != nullptr) draw->Configure(false, true);
            if (stage != nullptr) {
                stage->SetWordInfo(
                    drawing->WordInfo.Count,
                    std::vector<std::uint8_t>(drawing->WordInfo.Positions.begin(), drawing->WordInfo.Positions.end()));
                stage->SetNormal();
            }
            // A guesser who returns has missed strokes, so the canvas is filled from the stored
            // drawing. The callback may run later than this method, which is why it tests the draw
            // module again.
            if (a.wasDisconnected) {
                if (SyncZoPlayer* drawer = a.rm.PlayerIndexToPlayer(drawing->DrawerIdx)) {
                    const std::int32_t id = drawer->GenDrawingId(a.state);
                    a.rm.SyncController->Drawings().GetOrWaitForDrawing(
                        id, [this](const DrawingContainerLookup::DrawingPtr& stored) {
                            const VectorDrawingContainer* vector = stored.get();
                            if (vector == nullptr || vector->GetLines().empty() || Screens.DrawModule == nullptr)
                                return;
                            Screens.DrawModule->Configure(false, true);
                            Screens.DrawModule->ShowDrawing(*vector, stored->IsPixelArt);
                        });
                }
            }
        }
    }
    if (stage != nullptr) stage->EnsureShadowVisibility(false);
    // Repeated with each broadcast, which also covers a drawer who starts streaming in the middle
    // of a turn.
    if (isDrawer && StreamingHere() && drawing != nullptr)
        if (auto* panel = Screens.Moderation) panel->ShowModerateText(drawing->ChosenWord);
    // The audience's cut of the timer: the displayed timer restarts once, highlighted.
    const std::int32_t highlight = HighlightOf(&a.state);
    // Fires on the change from no highlight to one. With 0 in the previous state and 10 in this
    // one the timer restarts; at the next broadcast both are 10 and it runs on undisturbed.
    if (highlight > 0 && HighlightOf(a.last) <= 0) StartDisplayedTimer(a.state, true, highlight);
}

// Runs once per round end. It stops the clock, archives the finished drawing, reveals the word and
// collects the drawer's figures, which UpdateOnState sends right afterwards.
void SyncZoPlayer::ApplyRoundEnding(Application& a) {
    auto* stage = Screens.Stage;
    auto* draw = Screens.DrawModule;
    const auto* end = a.state.RoundEndingState.get();
    // Without a round-ending state the word is empty and there is no drawer; the archive is then
    // skipped, but the screen is still brought to its end position.
    const std::string word = end != nullptr ? end->Word : std::string();
    const bool isDrawer = end != nullptr && end->DrawerIdx == PlayerIndex;
    SyncZoPlayer* drawer = end != nullptr ? a.rm.PlayerIndexToPlayer(end->DrawerIdx) : nullptr;

    LogTransition(a.state);
    if (auto* info = Screens.RoundInfoDisplay) info->StopTimer();
    // The turn is over, so a delayed end still waiting from the expired timer must not evaluate
    // scores any more.
    delayedEnd_.Stop();
    if (stage != nullptr) {
        stage->SetDarkExceptCorrect();
        SetUpDesks(a.state);
        stage->UpdatePlayerScores(GetAudienceToShow(a.state));
    }
    if (draw != nullptr) draw->ReinitSurface();
    if (isDrawer)
        if (auto* panel = Screens.Moderation) panel->ExitModeratedControl(true);

    // After a return the local canvas may lack strokes, so the drawing to show and archive comes
    // from the store once it is there. Otherwise the canvas itself is the source.
    if (a.wasDisconnected) {
        if (drawer != nullptr && draw != nullptr) {
            draw->Configure(false, true);
            StoreRoundFromDrawingWhenReady(end->DrawerIdx, a.state.CurrentGameRound, word);
        }
    } else if (drawer != nullptr && draw != nullptr) {
        ArchiveRound(a.state.CurrentGameRound, end->DrawerIdx, word, draw->GetDrawingAsLineInfo(true, true));
    }
    // Without a drawing phase before this one, the canvas and the sign were never set up for the
    // turn, so both are done here.
    if (a.last == nullptr || a.last->RoundPhase != Phase::Drawing) {
        // The turn ended during the word choice, or this peer came in during the round end.
        if (isDrawer) {
            if (draw != nullptr) draw->Configure(true, false);
            if (stage != nullptr) stage->HideSign();
        } else {
            if (draw != nullptr) draw->Configure(false, false);
            // No drawing state supplied the word's length, so it is counted from the solution; the
            // list of positions stays empty.
            if (stage != nullptr) stage->SetWordInfo(CharacterCount(word), {});
        }
    }
    OpenCurtain();
    PlayerHooks.stopMusic();
    SetGuessInput(false);
    Hide(Screens.ChooseWordModule);
    Hide(Screens.TypeWordPrompt);
    if (Screens.StreamDisplays != nullptr) Screens.StreamDisplays->HideVoteBox();
    if (stage != nullptr) {
        const std::size_t correct = a.state.CorrectPlayerIdxsThisTurn.size();
        const std::size_t players = a.state.RegisteredAndNotBootedPlayerIds().size();
        // The drawer can't guess, hence the + 1. With 4 players, 0 correct shows the incorrect
        // sign, 1 or 2 the partial one (2 + 1 < 4), and 3 the full one, because 3 + 1 is no longer
        // below 4.
        if (correct == 0) stage->SetIncorrect();
        else if (correct + 1 < players)
            stage->SetPartialCorrect();
        else
            stage->SetCorrectSign();
        // Comes after the length set further up, so the sign ends with the solution itself.
        stage->SetWord(word);
    }
    if (draw != nullptr) draw->SetUserCanDraw(false);
    PlayerHooks.setDefaultCursor();
    // Only the drawer has figures to report. This and the distraction mark must be finished before
    // UpdateOnState sends the accolade data.
    if (isDrawer) RecordDrawingFigures();
    accoladeData_.MarkDistracted(Match().FocusLosses().FocusLostCounter);
}

// Takes down the match screen once and hands over to the ending. The order matters at the guess
// module: it is hidden first, then the chat is destroyed, and after that the pointer is cleared.
void SyncZoPlayer::ApplyMatchEnding(Application& a) {
    if (auto* panel = Screens.Moderation) panel->ExitModeratedControl(true);
    GamePauseView::Views(Match()).TryHideButtons();
    PlayerHooks.stopMusic();
    SetGuessInput(false);
    Hide(Screens.GuessModule);
    if (Screens.Stage != nullptr) Screens.Stage->HideSign();
    if (Screens.StreamDisplays != nullptr) {
        Screens.StreamDisplays->HideGuessCounter();
        Screens.StreamDisplays->HideVoteBox();
    }
    if (a.wasDisconnected)
        if (auto* draw = Screens.DrawModule) draw->Configure(false, true);
    Hide(Screens.ChooseWordModule);
    Hide(Screens.TypeWordPrompt);
    if (auto* info = Screens.RoundInfoDisplay) {
        info->StopTimer();
        info->Deactivate();
    }
    // Keeps a delayed end of a turn from evaluating scores after the match is over.
    delayedEnd_.Stop();
    if (Screens.Stage != nullptr) Screens.Stage->DeactivateAudience();
    PlayerHooks.deactivateMatchObjects();
    PlayerHooks.countFinishedSyncMatch();
    a.rm.ForwardGameSpecToLobby();
    PlayerHooks.destroyIngameChat();
    // The in-match chat was the guess module: a later state must not reach it.
    Screens.GuessModule = nullptr;
    if (auto* list = Screens.PlayerList) list->Destroy();
    std::vector<EndingPlayerInfo> infos;
    // Without a match-end state the list stays empty, and the ending still starts.
    if (a.state.MatchEndState) infos = a.state.MatchEndState->Infos;
    a.rm.Ending().StartEnding(infos, a.wasDisconnected);
}

// ---- pieces ---------------------------------------------------------------------------

void SyncZoPlayer::UpdatePlayerList(const SyncModeState& state) {
    auto* list = Screens.PlayerList;
    // The list is destroyed in the match ending and mustn't be updated for that phase.
    if (list == nullptr || state.RoundPhase == Phase::MatchEnding) return;
    std::map<std::uint8_t, SyncListAction> actions;
    std::map<std::uint8_t, bool> submitted;
    const std::uint8_t active = state.ActivePlayerIdx();
    for (const auto& [id, player] : rm_.SpawnedPlayersById) {
        // Players who are booted or announced as disconnected get no entry in either map, so the
        // list receives no new status for them.
        if (state.AnnouncedDisconnectIds.contains(id) || state.BootedPlayerIds.contains(id)) continue;
        const std::uint8_t idx = player->PlayerIndex;
        if (idx == active) {
            // Anything but the word choice counts as drawing here, so the active player keeps that
            // action through the round end.
            actions[idx] =
                state.RoundPhase == Phase::ChoosingWord ? SyncListAction::ChoosingWord : SyncListAction::Drawing;
            submitted[idx] = false;
        } else {
            actions[idx] = SyncListAction::Guessing;
            submitted[idx] = state.IsCorrect(idx);
        }
    }
    list->UpdateSubmissionStates(actions, submitted);
}

// Builds one list with the starting players first and the streamer's audience after them.
// ApplyDrawing depends on that order when it cuts the players off the front.
std::vector<SyncDeskEntry> SyncZoPlayer::GetAudienceToShow(const SyncModeState& state) const {
    std::vector<SyncDeskEntry> entries;
    for (SyncZoPlayer* p : rm_.StartingPlayersTyped()) {
        SyncDeskEntry e;
        e.Id = p->ObjectOwnerPlayfabUserId;
        e.Nick = p->DisplaySafeName();
        e.Character = p->CharacterName;
        e.IsOwn = p == this;
        // A player without a score yet keeps the entry's default value.
        if (const std::int32_t* score = state.PlayerScoresByIdx.find_value(p->PlayerIndex)) e.Score = *score;
        e.IsDisconnected = state.BootedPlayerIds.contains(e.Id) || state.AnnouncedDisconnectIds.contains(e.Id);
        entries.push_back(std::move(e));
    }
    if (const auto* audience = state.StreamerAudienceGuessData.get()) {
        for (const EndingPlayerInfo& member : audience->Audience) {
            SyncDeskEntry e;
            e.Id = member.PlayerId;
            e.Nick = member.Nick;
            e.Score = member.Score;
            e.StreamingPlatform = member.StreamerService;
            // Audience members bring no character of their own, so one is derived from the
            // nickname.
            e.Character = PlayerHooks.characterFromName(member.Nick);
            entries.push_back(std::move(e));
        }
    }
    return entries;
}

// Decides how many desks are needed and whether there is room for an audience. A streaming host
// gets that room even before the first viewer appears; on mobile there is none.
void SyncZoPlayer::SetUpDesks(const SyncModeState& state) {
    if (Screens.Stage == nullptr) return;
    const bool audience = !PlayerHooks.isMobile &&
                          (rm_.Spec().HostIsStreaming() ||
                           (state.StreamerAudienceGuessData && !state.StreamerAudienceGuessData->Audience.empty()));
    Screens.Stage->SetUpDesks(static_cast<int>(rm_.StartingPlayersTyped().size()), audience);
}

// Desks are laid out first, then filled, then marked. The marks address a desk by its player's id,
// so the players must be in place before them.
void SyncZoPlayer::FillDesks(const SyncModeState& state) {
    auto* stage = Screens.Stage;
    if (stage == nullptr) return;
    SetUpDesks(state);
    stage->SetPlayers(GetAudienceToShow(state));
    SetCorrectAudience(state);
    if (state.HasActivePlayer())
        if (SyncZoPlayer* active = rm_.PlayerIndexToPlayer(state.ActivePlayerIdx()))
            stage->SetBrb(active->ObjectOwnerPlayfabUserId);
}

void SyncZoPlayer::SetCorrectAudience(const SyncModeState& state) {
    if (Screens.Stage == nullptr) return;
    for (std::uint8_t idx : state.CorrectPlayerIdxsThisTurn) {
        if (SyncZoPlayer* p = rm_.PlayerIndexToPlayer(idx)) {
            Screens.Stage->SetCorrect(p->ObjectOwnerPlayfabUserId);
        } else {
            // An index without a player is logged and skipped; the remaining correct players still
            // get their marks.
            LogHelper::Warn("Player with idx '" + std::to_string(idx) +
                            "' can not be resolved to playerID - unable to set their desk to correct!");
        }
    }
}

// Keeps the strip of upcoming players in step with the round, either by moving it on one place or
// by building it anew.
void SyncZoPlayer::CheckTurnOrderControl(const SyncModeState& state, bool forceRebuild) {
    auto* stage = Screens.Stage;
    if (stage == nullptr || !stage->HasStrip()) {
        // Mobile has no strip as a matter of course, so its absence is logged as an error only
        // elsewhere.
        if (!PlayerHooks.isMobile) LogHelper::Error("There is no PlayerCellManager available!");
        return;
    }
    switch (state.RoundPhase) {
        case Phase::Invalid:
        case Phase::WaitForConnect:
        case Phase::MatchEnding: return;
        case Phase::StreamVoteModifiers: stage->ResetStrip(); return;
        default: break;
    }
    // Equal counts mean the strip just has to move on. With 3 players remaining and a strip count
    // of 3 it steps to the next one; with 5 remaining and a count of 1 it is rebuilt, as happens
    // when a new round refills the list.
    if (static_cast<int>(state.RemainingPlayerIdsThisRound.size()) != stage->StripCount() || forceRebuild) {
        stage->ResetStrip();
        auto add = [&](const SyncZoPlayer* p) {
            const std::optional<platform::Color> color = PlayerHooks.playerColor(p->ObjectOwnerPlayfabUserId);
            stage->AddStripPlayer(p->ObjectOwnerPlayfabUserId, p->DisplaySafeName(), p->CharacterName, color);
        };
        // The active player heads the rebuilt strip, followed by the remaining ones in the order
        // of the state. Ids that resolve to no player are left out.
        if (state.HasActivePlayer())
            if (SyncZoPlayer* active = rm_.PlayerIndexToPlayer(state.ActivePlayerIdx())) add(active);
        for (const std::string& id : state.RemainingPlayerIdsThisRound)
            if (SyncZoPlayer* p = rm_.PlayerIdToPlayer(id)) add(p);
        stage->StartRound();
    } else {
        stage->NextPlayer();
    }
}

void SyncZoPlayer::StartDisplayedTimer(const SyncModeState& state, bool withExpiry, std::int32_t effectOverride) {
    auto* info = Screens.RoundInfoDisplay;
    if (info == nullptr) return;
    // Stays empty unless expiry is wanted. The callback holds a handle rather than this, because
    // the timer can outlive the player; if the player is gone by then, the expiry does nothing.
    std::function<void()> onExpiry;
    if (withExpiry)
        onExpiry = [handle = platform::Handle<SyncZoPlayer>(this)] {
            if (SyncZoPlayer* self = handle.Get()) self->OnDrawTimerExpired();
        };
    info->StartTimer(TimerOf(state), std::move(onExpiry), effectOverride);
}

// A player without an entry is shown as "+ 0"; an entry of 150 gives "+ 150".
void SyncZoPlayer::ShowPossiblePoints(const SyncModeState& state) {
    auto* info = Screens.RoundInfoDisplay;
    if (info == nullptr) return;
    const std::int32_t* points = state.PossiblePointsByIdx.find_value(PlayerIndex);
    info->SetPossiblePoints("+ " + std::to_string(points != nullptr ? *points : 0));
}

// Input and header buttons are switched together. Does nothing once the match ending has cleared
// the guess module.
void SyncZoPlayer::SetGuessInput(bool on) {
    if (auto* guess = Screens.GuessModule) {
        guess->SetInputActive(on);
        guess->EnableHeaderButtons(on);
    }
}

// Stages without a curtain are left as they are, so callers needn't check; the same goes for
// CloseCurtain.
void SyncZoPlayer::OpenCurtain() {
    if (Screens.Stage != nullptr && Screens.Stage->HasCurtain()) Screens.Stage->OpenCurtain();
}

void SyncZoPlayer::CloseCurtain() {
    if (Screens.Stage != nullptr && Screens.Stage->HasCurtain()) Screens.Stage->CloseCurtain();
}

// Asked anew at each call, so the answer can change between two broadcasts of the same phase.
bool SyncZoPlayer::StreamingHere() const { return PlayerHooks.streamingConnected(); }

// Passes a finished round to the archive hook, with the drawer's details looked up from the index.
// Nothing is stored if the hook isn't set or the drawer can't be resolved.
void SyncZoPlayer::ArchiveRound(std::uint32_t round, std::uint8_t drawerIdx, const std::string& word,
                                const std::vector<LineInformation>& lines) {
    if (!PlayerHooks.startOrSetSync) return;
    const SyncZoPlayer* drawer = rm_.PlayerIndexToPlayer(drawerIdx);
    if (drawer == nullptr) return;
    const scrivora::GameSpec& spec = rm_.Spec();
    const bool pixel = spec.BrushOptions.StrokeMode == GameSpecialMode::PixelArt;
    const auto* draw = Screens.DrawModule;
    // The canvas size matters for pixel art only; for other stroke modes, or without a draw
    // module, both values are -1.
    const std::int32_t width = pixel && draw != nullptr ? draw->PixelCanvasWidth() : -1;
    const std::int32_t height = pixel && draw != nullptr ? draw->PixelCanvasHeight() : -1;
    PlayerHooks.startOrSetSync(round, lines, drawer->Nick, drawer->ObjectOwnerPlayfabUserId, word, spec.WordListName,
                               drawer->CharacterName, spec.BrushOptions.StrokeMode, width, height);
}

// Used after a return, when the drawing may still be on its way. Round, drawer and word are
// captured by value, so a late callback archives the round it was meant for even if the match has
// moved on.
void SyncZoPlayer::StoreRoundFromDrawingWhenReady(std::uint8_t drawerIdx, std::uint32_t round,
                                                  const std::string& word) {
    const SyncZoPlayer* drawer = rm_.PlayerIndexToPlayer(drawerIdx);
    if (drawer == nullptr) return;
    const std::int32_t id = drawer->GenDrawingId(round);
    rm_.SyncController->Drawings().GetOrWaitForDrawing(
        id, [this, round, drawerIdx, word](const DrawingContainerLookup::DrawingPtr& stored) {
            const VectorDrawingContainer* vector = stored.get();
            // An empty drawing is neither shown nor archived.
            if (vector == nullptr || vector->GetLines().empty()) return;
            if (Screens.DrawModule != nullptr) Screens.DrawModule->ShowDrawing(*vector, stored->IsPixelArt);
            ArchiveRound(round, drawerIdx, word, vector->GetLines());
        });
}

// Called for the drawer at the round's end; without running accolade data or a draw module there
// is nothing to add to or read from.
void SyncZoPlayer::RecordDrawingFigures() {
    if (!accoladeData_ || Screens.DrawModule == nullptr) return;
    AddDrawingFigures(*accoladeData_, Screens.DrawModule->Accolades());
}

}  // namespace scrivora
