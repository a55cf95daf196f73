// ML: machine learning. Runs ML matches between headless peers over the in-memory relay, with
// stand-in classifiers that give fixed verdicts.
#include "modes/ai/ml/tests/MLMatchRig.h"

#include <filesystem>

#include "match/MatchMessageCatalog.h"
#include "modes/ai/ml/MLModeMessages.h"
#include "modes/chain/ChainModeMessages.h"
#include "net/party/PartyMessageCatalog.h"
#include "net/sync/SyncMessageCatalog.h"
#include "testsupport/match/DeclareMessagesOnce.h"
#include "testsupport/match/BoundMatch.h"

namespace scrivora::ml_test {

using Phase = MLModeRoundPhase;

// The rig's constructor hands this to its base as declareMessages, so the round, chain, sync and
// party messages are declared through one call that may be repeated.
void DeclareOnce() {
    testsupport::DeclareMessagesOnce<DeclareNetPartyMessages, DeclareSyncPartyMessages, DeclareMatchPartyMessages,
                                     DeclareChainPartyMessages, DeclareMLModePartyMessages>();
}

// The returned function keeps only the confidence and looks the label up at each call, so it
// follows the round as it advances. Without a bound match, or for an author with no recorded
// choice, it answers -1, which scores nothing.
std::function<MLVerdict(const MLDrawingInput&)> EchoChosenLabel(float confidence) {
    // Stand-in for the on-device classifier: "recognises" whatever the author chose.
    return [confidence](const MLDrawingInput& input) {
        // The classifier is asked on the host's turn, with the host's match bound.
        MatchContext* match = testsupport::CurrentMatch();
        // The cast also yields null for a round manager of another mode, which leads to label -1.
        const auto* rm =
            match != nullptr ? dynamic_cast<const MLRoundManager*>(match->Round().activeRoundManager) : nullptr;
        return MLVerdict{rm != nullptr ? rm->SyncedState->ChosenWordOf(input.AuthorIdx) : -1, confidence};
    };
}

std::function<MLVerdict(const MLDrawingInput&)> ConstantLabel(std::int32_t label, float confidence) {
    // Stand-in for the on-device classifier: the same verdict for every drawing.
    return [label, confidence](const MLDrawingInput&) { return MLVerdict{label, confidence}; };
}

std::vector<LineInformation> TwoStrokes() {
    std::vector<LineInformation> lines(2);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Idents count from 1, so the strokes are 1 and 2; they start at x 0.0 and 0.1 and share
        // their end point.
        lines[i].Ident = static_cast<std::int32_t>(i + 1);
        lines[i].BrushSize = 10;
        lines[i].Points = {{0.1f * static_cast<float>(i), 0.2f}, {0.5f, 0.6f}};
    }
    return lines;
}

MLRig::MLRig(const std::vector<std::string>& ids)
    : ModeMatchRig(ids, {.declareMessages = DeclareOnce,
                         .assets = std::filesystem::path(SCRIVORA_SOURCE_DIR) / "assets",
                         .mode = GameMode::ML,
                         .roundCount = 2,
                         .roundSeconds = 30}) {}

MLRig::~MLRig() = default;

void MLRig::Choose(const std::string& id, std::uint8_t slot) {
    As(id, [&] { Rm(id).SyncController->SendWordChoice(slot); });
    Frame();
}

// The drawing id comes from the sender's own synced round, so that peer must have reached the
// round before this is called. The hash is taken over the same strokes and id that were streamed.
void MLRig::Draw(const std::string& id, const std::vector<LineInformation>& lines) {
    As(id, [&] {
        auto& rm = Rm(id);
        const std::int32_t drawingId = rm.PlayerIdToPlayer(id)->GenDrawingId(rm.SyncedState->CurrentGameRound);
        for (const auto& line : lines) rm.SyncController->SendSingleLine(line, drawingId, 1, true);
        rm.SyncController->FinalizeDrawing(drawingId, VectorDrawingContainer::Hash(lines, drawingId));
    });
    Frame();
}

// Id and hash go out as given, so a test can announce a drawing that has no strokes behind it.
void MLRig::Finalize(const std::string& id, std::int32_t drawingId, std::int32_t finalHash) {
    As(id, [&] { Rm(id).SyncController->FinalizeDrawing(drawingId, finalHash); });
    Frame();
}

void MLRig::Watched(const std::string& id) {
    As(id, [&] { Rm(id).SyncController->SendMLPresentationDone(); });
    Frame();
}

// May run repeatedly: until the peer has an ML round manager, a synced state and its own player it
// returns without marking anything, and a later call tries again.
void MLRig::Act(testsupport::MatchPeer& peer) {
    if (!autoPlay || silent.contains(peer.id)) return;
    auto* rm = dynamic_cast<MLRoundManager*>(peer.Rm());
    if (rm == nullptr || !rm->SyncedState || rm->PlayerIdToPlayer(peer.id) == nullptr) return;
    const MLModeState& state = *rm->SyncedState;
    const Phase phase = state.RoundPhase;
    if (phase != Phase::ChoosingWord && phase != Phase::Drawing && phase != Phase::RoundEnding) return;
    // Returns before the key is stored, so a peer taken out of noPresentation during the phase can
    // still confirm.
    if (phase == Phase::RoundEnding && noPresentation.contains(peer.id)) return;
    // For example "ChoosingWord/1/ann"; without the round number a peer would play round 1 only.
    const std::string key = state.PhaseName() + "/" + std::to_string(state.CurrentGameRound) + "/" + peer.id;
    if (done_.contains(key)) return;
    // Marked before sending, so a part counts as played whatever becomes of its messages and is
    // not retried.
    done_.insert(key);
    auto& sync = *rm->SyncController;
    if (phase == Phase::ChoosingWord) {
        // Slot 0 is also what the cutoff gives a silent chooser, so the word alone does not tell
        // the two apart.
        sync.SendWordChoice(static_cast<std::uint8_t>(0));
    } else if (phase == Phase::Drawing) {
        const auto lines = TwoStrokes();
        const std::int32_t drawingId = rm->PlayerIdToPlayer(peer.id)->GenDrawingId(state.CurrentGameRound);
        for (const auto& line : lines) sync.SendSingleLine(line, drawingId, 1, true);
        sync.FinalizeDrawing(drawingId, VectorDrawingContainer::Hash(lines, drawingId));
    } else {
        sync.SendMLPresentationDone();
    }
}

}  // namespace scrivora::ml_test
