// The ML host's set-up, lookups, word choice, drawing round, presentation and match end,
// departures, the state broadcast and every peer's application of it. The evaluation of a
// round's drawings: MLRoundManagerEvaluation.cpp.
#include "modes/ai/ml/MLRoundManager.h"

#include <algorithm>
#include <exception>
#include <set>
#include <typeinfo>

#include "core/log/LogHelper.h"
#include "core/text/TalvenStringExt.h"
#include "modes/ai/ml/MLModeMsgRouter.h"
#include "modes/ai/ml/MLRoundCutoffController.h"

namespace scrivora {

using Phase = MLModeRoundPhase;

namespace {

// The lowest label index not excluded: the stand-in of a host without label dictionary.
std::int16_t LowestFree(const std::set<std::int16_t>& exclude) {
    // Counts up from 0 to the first gap: {0, 1, 3} gives 2, an empty set gives 0.
    std::int16_t idx = 0;
    while (exclude.contains(idx)) ++idx;
    return idx;
}

}  // namespace

MLRoundManager::MLRoundManager(MatchContext& match, std::shared_ptr<ISkiffMatchLink> link, MLModeHooks mlHooks,
                               SyncControllerHooks controllerHooks)
    : ModeRoundManager(match, std::move(link), std::move(controllerHooks)), MLHooks(std::move(mlHooks)) {
    // Made in the body, after the base is constructed, because it needs the SyncController.
    CutoffController = std::make_unique<MLRoundCutoffController>(*this, *SyncController);
}

// Defaulted in this file, where the included header gives the full type of the cutoff controller.
MLRoundManager::~MLRoundManager() = default;

// A wrong label scores 0, a right one 1 to 3 by confidence, plus 1 if difficult. Both limits are
// exclusive: exactly 0.9 gives 2 points and exactly 0.6 gives 1, while 0.95 on a difficult word
// gives 4.
std::int32_t MLRoundManager::GetScoreChange(std::int32_t predictionIdx, float confidence, std::int16_t actualWordIdx,
                                            bool difficult) {
    // No prediction (-1) never matches, also not a word that was never chosen (-1).
    if (predictionIdx < 0 || predictionIdx != actualWordIdx) return 0;
    std::int32_t points = 1;
    if (confidence > 0.9f) {
        points = 3;
    } else if (confidence > 0.6f) {
        points = 2;
    }
    return difficult ? points + 1 : points;
}

// ---- the contract ------------------------------------------------------------------------

bool MLRoundManager::GameCanContinue() const { return MinPlayersRegistered() || LowPlayerStartAllowed(); }

// The manager keeps ownership; the pointer is good only as long as the manager lives.
scrivora::CutoffController<MLModeState>* MLRoundManager::GetCutoffController() { return CutoffController.get(); }

void MLRoundManager::OnStarted() {
    RoundManagerOf::OnStarted();
    // The players are spawned before the router, which takes the local one as an argument.
    MLZoPlayer* local = SpawnAndEquipPlayers<MLZoPlayer>(*this);
    StartRouter<MLModeMsgRouter>(*this, local);
    SyncedState->SwitchToPhase(Phase::WaitForConnect);
    SetStateDirtyAsHost();
}

void MLRoundManager::RegisterNewPlayerOnHostModeSpecific(ZoPlayer& player) {
    // The entry makes AllSubmitted wait for this player. Registering again sets an existing flag
    // back to false.
    SyncedState->PlayerSubmittedByIdx.insert_or_assign(player.PlayerIndex, false);
}

// ---- lookups -----------------------------------------------------------------------------

bool MLRoundManager::StreamingConnected() const {
    // An empty hook is caught before the call and reads as no stream.
    return MLHooks.anyStreamingConnected && MLHooks.anyStreamingConnected();
}

// ---- rounds ------------------------------------------------------------------------------

void MLRoundManager::InitGameMode() {
    LogHelper::Debug("Starting ML Mode");
    // Rounds count from 1, so the last round's number equals RoundCount; NextTurn relies on that.
    SyncedState->CurrentGameRound = 1;
    CreateInitialWords();
    SyncedState->Dump(false);
    SetStateDirtyAsHost();
}

void MLRoundManager::CreateInitialWords() {
    auto& state = *SyncedState;
    // Cleared, so that nobody keeps a word from the previous round.
    state.ChosenWordsByIdx.clear();
    std::set<std::int16_t> exclude;
    // Both pickers hold exclude by reference and so see each label added between the calls.
    // Without hooks the three picks are 0, 1 and 2.
    const auto easy = [&] { return MLHooks.easyLabel ? MLHooks.easyLabel(exclude) : LowestFree(exclude); };
    const auto difficult = [&] {
        return MLHooks.difficultLabel ? MLHooks.difficultLabel(exclude) : LowestFree(exclude);
    };
    state.WordChoices.assign(3, kNoWord);
    state.WordChoices[0] = easy();
    exclude.insert(state.WordChoices[0]);
    state.WordChoices[1] = easy();
    exclude.insert(state.WordChoices[1]);
    state.WordChoices[2] = difficult();
    // The switch also drops the previous round's verdicts.
    state.SwitchToPhase(Phase::ChoosingWord);
    state.Timer = std::make_shared<SyncedTimerState>(kChoosingWordSeconds, 0);
    // ReceiveWordChoice ignores an index without a word entry, so a player left out here cannot
    // choose this round.
    for (MLZoPlayer* player : RegisteredAndNotBootedPlayersTyped()) {
        state.ChosenWordsByIdx.insert_or_assign(player->PlayerIndex, kNoWord);
        state.DifficultiesByIdx.insert_or_assign(player->PlayerIndex, false);
        state.PlayerSubmittedByIdx.insert_or_assign(player->PlayerIndex, false);
    }
    SetStateDirtyAsHost();
}

void MLRoundManager::ReceiveWordChoice(ZoPlayer& player, std::uint8_t wordIdx) {
    auto& state = *SyncedState;
    const std::uint8_t idx = player.PlayerIndex;
    // Only while choosing: a stray choice later must not restart the drawing round.
    if (state.RoundPhase != Phase::ChoosingWord) {
        LogHelper::Warn("Received word choice of playerIdx '" + std::to_string(idx) + "', but we're in phase " +
                        state.PhaseName());
        return;
    }
    // The first choice stands: a repeat changes nothing, nor does a choice by a player who was
    // dealt no word entry.
    if (state.HasSubmitted(idx) || !state.ChosenWordsByIdx.contains(idx)) return;
    state.PlayerSubmittedByIdx.insert_or_assign(idx, true);
    // Slots 0 and 1 are easy and 2 is difficult. An index of 7 falls back to slot 0 and so counts
    // as easy.
    const std::size_t slot = wordIdx >= 3 ? 0 : wordIdx;
    state.DifficultiesByIdx.insert_or_assign(idx, slot == 2);
    // Should the list be shorter than the slot, kNoWord is stored and nothing is read past its
    // end.
    state.ChosenWordsByIdx.insert_or_assign(idx, slot < state.WordChoices.size() ? state.WordChoices[slot] : kNoWord);
    // The last choice starts the drawing at once, without waiting for the timer.
    if (state.AllSubmitted()) StartRound();
    SetStateDirtyAsHost();
}

// Only logs; the player stays unsubmitted and can still choose by slot.
void MLRoundManager::ReceiveWordChoice(ZoPlayer& player, const std::string& /*word*/) {
    LogHelper::Warn("Received a word choice as text from playerIdx '" + std::to_string(player.PlayerIndex) +
                    "': the ML mode only takes label slots");
}

void MLRoundManager::StartRound() {
    auto& state = *SyncedState;
    state.CurrentDrawingsByIdx.clear();
    state.SwitchToPhase(Phase::Drawing);
    state.Timer = std::make_shared<SyncedTimerState>(Spec().BrushOptions.STime, 0);
    // The flags are still true from the word choice. Left so, each drawing would be ignored as a
    // repeat and the first notice would start the evaluation.
    state.ResetSubmissionStates();
    // The ids are known before anyone has drawn, as they follow from the player and the round.
    for (MLZoPlayer* player : RegisteredAndNotBootedPlayersTyped())
        state.CurrentDrawingsByIdx.insert_or_assign(player->PlayerIndex, player->GenDrawingId(state.CurrentGameRound));
    SetStateDirtyAsHost();
}

// Checks a notice that came over the network, then hands it to the overload by index, which the
// cutoff controller calls directly.
void MLRoundManager::ReceiveDrawing(const std::string& playerId, std::int32_t drawingId) {
    if (!SyncedState || !SyncedState->IsValid()) {
        LogHelper::Warn("Received Drawing but we're not initialized yet! Discarding drawing...");
        return;
    }
    if (playerId.empty()) {
        LogHelper::Warn("[" + std::to_string(drawingId) + "] Received final drawing but no sender was specified!");
        return;
    }
    MLZoPlayer* player = PlayerIdToPlayer(playerId);
    if (player == nullptr) {
        LogHelper::Warn("[" + std::to_string(drawingId) +
                        "] Received final drawing but we don't know sender with id '" + playerId + "'!");
        return;
    }
    // A notice counts only for the sender's own drawing of this round.
    if (drawingId != player->GenDrawingId(SyncedState->CurrentGameRound)) {
        LogHelper::Warn("[" + std::to_string(drawingId) + "] Ignoring final drawing from '" + playerId +
                        "': not their drawing of round " + std::to_string(SyncedState->CurrentGameRound));
        return;
    }
    ReceiveDrawing(player->PlayerIndex, drawingId);
}

void MLRoundManager::ReceiveDrawing(std::uint8_t playerIdx, std::int32_t drawingId) {
    auto& state = *SyncedState;
    // Once the phase has moved on, a late notice can neither change a flag nor start a second
    // evaluation.
    if (state.RoundPhase != Phase::Drawing) {
        LogHelper::Warn("Received confirmation that playerIdx '" + std::to_string(playerIdx) +
                        "' is done drawing, but we're in phase " + state.PhaseName());
        return;
    }
    // A player gone for good has no entry and gets none back.
    if (state.PlayerSubmittedByIdx.contains(playerIdx) && !state.HasSubmitted(playerIdx)) {
        state.PlayerSubmittedByIdx.insert_or_assign(playerIdx, true);
        state.CurrentDrawingsByIdx.insert_or_assign(playerIdx, drawingId);
    }
    // Checked after each notice, even one that changed nothing above.
    if (state.AllSubmitted()) EvaluateDrawingsOnHost();
    SetStateDirtyAsHost();
}

void MLRoundManager::RecordPresentationDone(const std::string& playerId) {
    std::uint8_t idx = ModeState::NO_PLAYER_IDX_AVAILABLE;
    // An id without a player index is dropped silently.
    if (!TryGetPlayerIdxFromId(playerId, idx)) return;
    RecordPresentationDone(idx);
}

void MLRoundManager::RecordPresentationDone(std::uint8_t playerIdx) {
    auto& state = *SyncedState;
    // Without this a late confirmation would mark the player as submitted in the next word choice,
    // and their real choice would then be ignored.
    if (state.RoundPhase != Phase::RoundEnding) return;
    // Only an existing entry is set, so a player who is gone does not come back into the count.
    if (state.PlayerSubmittedByIdx.contains(playerIdx)) state.PlayerSubmittedByIdx.insert_or_assign(playerIdx, true);
    if (state.AllSubmitted()) NextTurn();
    SetStateDirtyAsHost();
}

void MLRoundManager::NextTurn() {
    auto& state = *SyncedState;
    // With a RoundCount of 3, rounds 1 and 2 lead to another and round 3 ends the match. Too few
    // players end it earlier.
    if (state.CurrentGameRound < Spec().RoundCount && GameCanContinue()) {
        state.CurrentGameRound += 1;
        CreateInitialWords();
    } else {
        EndGame();
    }
    SetStateDirtyAsHost();
}

void MLRoundManager::EndGame() {
    GameIsEnding = true;
    // An exception from the accolades is logged and goes no further, so the match still reaches
    // its end phase.
    try {
        Match().MLAccolades().EvaluateDataOnGameEnd(*this);
    } catch (const std::exception& e) {
        LogHelper::Error(std::string("Failed to parse accolades: ") + e.what() + "\n\n---------------\n");
    }
    auto& state = *SyncedState;
    std::vector<EndingPlayerInfo> infos = StartingPlayersEndingInfos();
    // Stable, so players with equal scores keep their order: scores 5, 7, 5 become 7, 5, 5 with
    // the first 5 still ahead.
    std::stable_sort(infos.begin(), infos.end(), [](const auto& a, const auto& b) { return a.Score > b.Score; });
    // Must come before the record is made, since the switch resets MatchEndState.
    state.SwitchToPhase(Phase::MatchEnding);
    state.MatchEndState = std::make_shared<MLModeMessages::MatchEndState>();
    state.MatchEndState->Infos = std::move(infos);
    SetStateDirtyAsHost();
}

// ---- accolades, departures and host changes ------------------------------------------------

void MLRoundManager::RegisterClientAccoladeData(const std::string& playerId,
                                                const std::shared_ptr<AccoladeMessages::ClientAccoladeData>& data) {
    if (!data) return;
    auto& tracker = Match().AccoladeCandidates();
    if (data->Bools.contains(AccoladeEnum::Draw_Tools_Artist))
        tracker.AddNewAccolade(playerId, AccoladeEnum::Draw_Tools_Artist);
    if (data->Bools.contains(AccoladeEnum::Chat_Silence)) tracker.AddNewAccolade(playerId, AccoladeEnum::Chat_Silence);
    // Filed under the drawing of the round the data names, not the current round, so data that
    // arrives late still reaches the right drawing.
    if (MLZoPlayer* player = PlayerIdToPlayer(playerId))
        Match().MLAccolades().PersistClientData(playerId, player->GenDrawingId(data->MajorRound), *data);
}

void MLRoundManager::HandlePlayerGoneForGoodOnHost(const std::string& playerId, bool intentionalDC) {
    auto& state = *SyncedState;
    const bool inEnding = state.RoundPhase == Phase::RoundEnding || state.RoundPhase == Phase::MatchEnding;
    MLZoPlayer* player = PlayerIdToPlayer(playerId);
    // The block comes first in the condition, so it runs even for an id without a player; only
    // then does a null player end the method.
    if (!BlockPlayerForGood(playerId, intentionalDC, inEnding) || player == nullptr) return;
    // The chosen word and the difficulty stay for the presentation.
    state.PlayerSubmittedByIdx.erase(player->PlayerIndex);
    state.CurrentDrawingsByIdx.erase(player->PlayerIndex);
    SetStateDirtyAsHost();
    // With too few players left, no new evaluation or drawing round is started from here.
    if (!GameCanContinue() && !inEnding) return;
    if (state.RoundPhase == Phase::Drawing && state.AllSubmitted()) {
        EvaluateDrawingsOnHost();
    } else if (state.RoundPhase == Phase::ChoosingWord && state.AllSubmitted()) {
        StartRound();
    }
}

void MLRoundManager::OnNotificationPlayerLeftForGood(const CommonConnectionMessages::HostNotifyAboutPermaLeave& msg) {
    if (!IsDepartureOfMatchPlayer(msg)) return;
    SystemChatLine line;
    line.textKey = msg.Intentional ? "UILeftLobbyIntentional" : "UILeftLobby";
    // The nick is sanitised before it is hashed, so the hash, where one is needed, is made from
    // the cleaned text.
    line.nick = ChatPartner().HashNickIfNeeded(TalvenStringExt::SanitizeNick(msg.NickThatLeft));
    ChatPartner().ReceiveSystemChat(line);
}

void MLRoundManager::AdjustStateOnHostPromo() {
    // A new host may take over after the last drawing came in but before it was evaluated. No
    // further notice would then start the evaluation, so it is checked here.
    if (SyncedState->RoundPhase == Phase::Drawing && SyncedState->AllSubmitted()) EvaluateDrawingsOnHost();
}

std::optional<std::string> MLRoundManager::DrawingOwner(std::int32_t drawingId) {
    // Before there is a state, round 0 is used; play itself starts with round 1.
    return OwnerOfRoundDrawing<MLZoPlayer>(drawingId, SyncedState ? SyncedState->CurrentGameRound : 0);
}

// ---- broadcast and application --------------------------------------------------------------

void MLRoundManager::DoSyncStateNow() {
    if (Session().isDisconnected) return;
    // Refreshed right before the send, so each broadcast carries the current streaming status.
    SyncedState->HostIsStreaming = StreamingConnected();
    SyncController->UpdateMatchState(SyncedState);
}

bool MLRoundManager::MatchStateUpdated(const std::shared_ptr<MLModeState>& state) {
    // Logs a change of phase, and each state while waiting for connections; repeats in other
    // phases stay quiet. Compared before the base handles the new state.
    if (!SyncedState || SyncedState->RoundPhase != state->RoundPhase ||
        SyncedState->RoundPhase == Phase::WaitForConnect) {
        LogSyncedStateUpdate(*state);
    }
    // A state the base refuses has no further effect: no note, no reconnect prompt, and the local
    // player does not see it.
    if (!RoundManagerOf::MatchStateUpdated(state)) return false;
    NoteAcceptedState(*state);
    Hooks().updateReconnectPrompt(*state);
    ApplyToLocalPlayer(state);
    return true;
}

void MLRoundManager::ApplyToLocalPlayer(const std::shared_ptr<MLModeState>& state) {
    ApplyToLocalPlayerAs<MLZoPlayer>(state, MLHooks.applyStateToLocalPlayer);
}

}  // namespace scrivora
