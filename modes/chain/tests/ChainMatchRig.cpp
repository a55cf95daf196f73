// Runs Chain matches between peers over the in-memory relay with scripted clients answering their
// own applied state.
#include "modes/chain/tests/ChainMatchRig.h"

#include <algorithm>

#include "drawing/VectorDrawingContainer.h"
#include "match/MatchMessageCatalog.h"
#include "modes/chain/ChainModeMessages.h"
#include "net/party/PartyMessageCatalog.h"
#include "net/sync/SyncMessageCatalog.h"
#include "testsupport/match/DeclareMessagesOnce.h"

namespace scrivora::chain_test {

using Phase = ChainModeRoundPhase;
using ChainModeMessages::RoundEndSubPhase;

// Starts matches through ModeMatchRig and supplies the Chain part of it: what each bot answers and
// what is recorded of the host. Act reads the peer's own synced state, sends at most one answer
// per step and notes the step in `answered`. A step that cannot be answered yet is left unnoted,
// so a later call tries again. Observe only reads the host's state and appends to `steps` and
// `presented` when something changed.
void DeclareOnce() {
    testsupport::DeclareMessagesOnce<DeclareNetPartyMessages, DeclareSyncPartyMessages, DeclareMatchPartyMessages,
                                     DeclareChainPartyMessages>();
}

// These are the defaults of a match; the tweak given to Start can still change them, as the tests
// do when they set RoundCount to 1.
ChainRig::ChainRig(const std::vector<std::string>& ids)
    : ModeMatchRig(ids, {.declareMessages = DeclareOnce,
                         .assets = kAssets,
                         .mode = GameMode::Chain,
                         .roundCount = 2,
                         .roundSeconds = 60,
                         .guessSeconds = 30}) {}

ChainRig::~ChainRig() = default;

void ChainRig::Start(const std::function<void(GameSpec&)>& tweak, const ChainModeHooks& hooks) {
    // Each peer gets its own copy of the hooks, but the lambda refers to the caller's object, so
    // it must not be kept beyond this call.
    ModeMatchRig::Start(tweak, [&hooks](const std::string&) { return hooks; });
}

void ChainRig::StartWith(const std::function<void(GameSpec&)>& tweak,
                         const std::function<ChainModeHooks(const std::string&)>& hooksOf,
                         const std::vector<std::string>& loading) {
    // Turns the list of loading peers into its opposite. With peers ann, bob and mal and loading
    // {ann, bob}, absent becomes {mal}; an empty list leaves absent empty, so everyone loads.
    std::set<std::string> absent;
    for (const auto& peer : peers.peers)
        if (!loading.empty() && std::find(loading.begin(), loading.end(), peer->id) == loading.end())
            absent.insert(peer->id);
    ModeMatchRig::Start(tweak, hooksOf, absent);
}

void ChainRig::LoseHost(const std::string& next) {
    // A copy, because the relay's hostId changes below while the old id is still needed at the
    // end.
    const std::string old = peers.relay.hostId;
    peers.Peer(old).UnloadMatchScene();
    peers.relay.Leave(old, DCReason::UserCancelled);
    peers.relay.SetHost(next);
    // One frame passes between the change of host and the drop-out call, so the peers can take in
    // the change first. `next` needs a loaded match scene, as its round manager makes the call.
    Frame();
    As(next, [&] { Rm(next).HandlePlayerGoneForGoodOnHost(old, false); });
}

std::string ChainRig::IdOf(std::uint8_t idx) { return HostRm().PlayerIndexToId(idx); }

void ChainRig::Observe() {
    // The host may have no round manager, for instance before its scene is loaded; HostState is
    // not asked for then.
    if (peers.Peer(peers.relay.hostId).Rm() == nullptr) return;
    const auto& state = HostState();
    if (state.RoundPhase != Phase::RoundEnding || !state.RoundEndState) return;
    const auto& end = *state.RoundEndState;
    const std::pair<std::uint8_t, RoundEndSubPhase> step{end.CurrentChainStarterIdx, end.RoundEndPhase};
    // Compared with the last entry only: a step that lasts many frames is stored once, but the
    // same pair is stored again if another came in between.
    if (steps.empty() || steps.back() != step) steps.push_back(step);
    if (end.RoundEndPhase != RoundEndSubPhase::PresentAndVote) return;
    const Presented now{state.CurrentGameRound, end.CurrentChainStarterIdx};
    // The round is part of the entry, so starter 0 presented in rounds 1 and 2 gives two entries,
    // {1, 0} and {2, 0}.
    if (presented.empty() || !(presented.back() == now)) presented.push_back(now);
}

void ChainRig::Act(testsupport::MatchPeer& peer) {
    auto* rm = dynamic_cast<ChainRoundManager*>(peer.Rm());
    // A peer without a Chain scene, or without a valid state so far, has nothing to answer.
    if (rm == nullptr || !rm->SyncedState || !rm->SyncedState->IsValid()) return;
    const ChainModeState& state = *rm->SyncedState;
    ChainZoPlayer* self = rm->PlayerIdToPlayer(peer.id);
    if (self == nullptr || script.silent.contains(peer.id)) return;
    // Returns before anything is noted, so a peer silenced for a moment still answers the step
    // once the test lets it.
    if (script.silentNow && script.silentNow(peer.id, state)) return;
    // Round and turn tell repeats of a phase apart: round 1, turn 2 gives a key ending in "/1/2".
    std::string key = state.PhaseName() + "/" + std::to_string(state.CurrentGameRound) + "/" +
                      std::to_string(state.CurrentTurnInRound);
    auto& done = answered[peer.id];
    if (done.contains(key)) return;
    const std::uint8_t me = self->PlayerIndex;
    // Having no entry differs from not having submitted: a player missing from the map is not
    // expected to answer this step.
    const bool waiting = state.PlayerSubmittedByIdx.contains(me) && !state.HasSubmitted(me);
    auto& sync = *rm->SyncController;
    switch (state.RoundPhase) {
        case Phase::ChoosingWord:
            if (!waiting) return;
            if (sync.GameSpec->ProvideOwnWords) {
                const std::string word = script.typedWord
                                             ? script.typedWord(peer.id, state)
                                             : "word of " + peer.id + " " + std::to_string(state.CurrentGameRound);
                script.viaPlayer ? self->ForwardWordChoiceToHost(word) : sync.SendWordChoice(word);
            } else {
                // Takes the first word on offer, through the overload for an index rather than the
                // one for a typed word.
                script.viaPlayer ? self->SendOwnWord(static_cast<std::uint8_t>(0))
                                 : sync.SendWordChoice(static_cast<std::uint8_t>(0));
            }
            break;
        case Phase::DecidingAcceptWord:
            if (!waiting) return;
            if (script.viaPlayer) {
                self->ForwardWordAcceptToHost(script.accept ? script.accept(peer.id) : true);
            } else {
                sync.SendWordAccept(script.accept ? script.accept(peer.id) : true);
            }
            break;
        case Phase::Drawing: {
            if (!waiting) return;
            auto drawing = std::make_shared<VectorDrawingContainer>();
            drawing->DrawingId = self->GenDrawingId(state);
            // One to three lines depending on the player: indices 0, 1, 2 and 3 draw 1, 2, 3 and 1
            // lines.
            std::vector<LineInformation> lines(1 + me % 3);
            for (std::size_t i = 0; i < lines.size(); ++i) {
                lines[i].Owner = peer.id;
                // On the direct path a line carries just its owner; idents and points are filled
                // in for the player object's stroke stream.
                if (!script.viaPlayer) continue;
                lines[i].Ident = static_cast<std::int32_t>(i + 1);
                // Twenty points from x 0 to 0.19 at a constant height: the second line (i = 1) of
                // player 2 lies at y 0.3.
                for (int p = 0; p < 20; ++p)
                    lines[i].Points.emplace_back(0.01f * static_cast<float>(p), 0.1f * static_cast<float>(i + me));
            }
            if (script.viaPlayer) {
                // The strokes are streamed first and the same lines then submitted as the final
                // drawing, under the id made for this turn.
                for (const auto& line : lines) self->DistributeDrawingPartial(line);
                self->SubmitFinalDrawing(drawing->DrawingId, lines, false);
                break;
            }
            // The lines are moved out here, so nothing below may read them. They must be in place
            // before Hash is called, or the final hash would describe a drawing without them.
            drawing->SetLines(std::move(lines));
            drawing->Mode = DrawingContainer::RecordMode::Overwrite;
            sync.RecordDrawing(drawing);
            sync.FinalizeDrawing(drawing->DrawingId, drawing->Hash());
            break;
        }
        case Phase::Guessing: {
            // The submission entry alone is not enough: until the state also holds drawings for
            // this player, the step stays open.
            if (!waiting || !state.GuessState || !state.GuessState->PlayerToDrawings.contains(me)) return;
            const std::string guess = script.guess
                                          ? script.guess(peer.id, state)
                                          : "guess of " + peer.id + " " + std::to_string(state.CurrentTurnInRound);
            script.viaPlayer ? self->SubmitGuess(guess, false) : sync.SendGuessToHost(guess);
            break;
        }
        case Phase::RoundEnding: {
            if (!state.RoundEndState) return;
            const auto& end = *state.RoundEndState;
            // Several votes and picks can share one round and turn, so the sub-phase and the
            // starter join the key: sub-phase value 1 with starter 2 adds "/1/2".
            key += "/" + std::to_string(static_cast<int>(end.RoundEndPhase)) + "/" +
                   std::to_string(end.CurrentChainStarterIdx);
            // Checked again because the short key tested above is never stored for this phase.
            if (done.contains(key)) return;
            if (end.RoundEndPhase == RoundEndSubPhase::PresentAndVote) {
                // There is no waiting test here: each peer that is not silenced votes, the chain's
                // starter included.
                sync.DistributeWordMatchVote(script.vote ? script.vote(peer.id, end.CurrentChainStarterIdx) : true,
                                             false);
            } else if (end.RoundEndPhase == RoundEndSubPhase::Picking && end.CurrentChainStarterIdx == me) {
                auto summary = rm->CurrentChainSummary();
                // Without a summary there is nothing to pick from yet, and the step is not noted.
                if (!summary) return;
                // Stays -1, and is sent like that, when the starter drew each segment.
                std::int32_t pick = -1;
                if (script.curate) {
                    pick = script.curate(peer.id, *summary);
                } else {
                    for (std::size_t i = 0; i < summary->ChainSegments->size(); ++i) {
                        // Looks for the first drawing by someone else: for player 0 and drawers 0,
                        // 2, 3 the pick is position 1.
                        if ((*summary->ChainSegments)[i].DrawerIdx != me) {
                            pick = static_cast<std::int32_t>(i);
                            break;
                        }
                    }
                }
                sync.SendCuratedDrawingChoice(pick);
            } else {
                // Reached in the remaining sub-phases and by players who are not the starter
                // during Picking.
                return;
            }
            break;
        }
        default: return;
    }
    // Each return above skips this line, so a step counts as answered only after something was
    // sent for it.
    done.insert(key);
}

}  // namespace scrivora::chain_test
