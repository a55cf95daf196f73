// Runs Sync matches between headless peers over the in-memory relay, each with its own client
// context and stepped clock.
#include "modes/sync/tests/SyncMatchRig.h"

#include <algorithm>

#include "match/MatchMessageCatalog.h"
#include "modes/chain/ChainModeMessages.h"
#include "modes/sync/SyncModeMessages.h"
#include "net/party/PartyMessageCatalog.h"
#include "net/sync/SyncMessageCatalog.h"
#include "testsupport/match/DeclareMessagesOnce.h"

namespace scrivora::sync_test {

using Phase = SyncModeRoundPhase;

// Passed to the base rig as its declareMessages callback and also called directly by the screens
// tests before they start a match, so both routes register the same five message sets.
void DeclareOnce() {
    testsupport::DeclareMessagesOnce<DeclareNetPartyMessages, DeclareSyncPartyMessages, DeclareMatchPartyMessages,
                                     DeclareChainPartyMessages, DeclareSyncModePartyMessages>();
}

SyncRig::SyncRig(const std::vector<std::string>& ids)
    : ModeMatchRig(ids, {.declareMessages = DeclareOnce,
                         .assets = kAssets,
                         .mode = GameMode::Sync,
                         .roundCount = 2,
                         .roundSeconds = 60}) {
    // The chat keeps player lines only in a match scene.
    for (auto& peer : peers.peers) peer->match.Chat().Hooks().activeScene = [] { return ChatScene::SyncMatch; };
}

SyncRig::~SyncRig() = default;

std::string SyncRig::IdOf(std::uint8_t idx) { return HostRm().PlayerIndexToId(idx); }

// The active player is read from the host's state at the moment of the call, so the result changes
// from turn to turn. Peers whose scene is null are left out as well.
std::vector<std::string> SyncRig::Others() {
    const std::string active = IdOf(HostState().ActivePlayerIdx());
    std::vector<std::string> ids;
    for (auto& peer : peers.peers)
        if (peer->id != active && peer->scene != nullptr) ids.push_back(peer->id);
    return ids;
}

void SyncRig::Guess(const std::string& id, const std::string& text) {
    // As runs the send under this peer's own client context; the guess then travels as that peer's
    // and not as the host's.
    As(id, [&] { Rm(id).SyncController->SendGuess(text); });
    Frame();
}

void SyncRig::Choose(std::uint8_t index) {
    // Resolved once from the host's state, so the context entered and the round manager used
    // belong to the same peer.
    const std::string caller = CallerId();
    As(caller, [&] { Rm(caller).SyncController->SendWordChoice(index); });
    Frame();
}

std::vector<SeenLine> SyncRig::LinesOf(const std::string& id) {
    std::vector<SeenLine> lines;
    for (const auto& entry : peers.Peer(id).match.Chat().GetAllMsgs(ChatManager::IterateDirection::Forward, 1000)) {
        // The log mixes entry types; the cast yields null for anything but a player message, and
        // those entries are skipped.
        const auto* line = dynamic_cast<const chat::PlayerMessageLogEntry*>(entry.get());
        if (line != nullptr) lines.push_back({line->SenderId, line->Text, line->HiddenForGuessingPlayersInSync});
    }
    return lines;
}

void SyncRig::Act(testsupport::MatchPeer& peer) {
    if (!autoChoose || silent.contains(peer.id)) return;
    auto* rm = dynamic_cast<SyncRoundManager*>(peer.Rm());
    if (rm == nullptr || !rm->SyncedState) return;
    const SyncModeState& state = *rm->SyncedState;
    SyncZoPlayer* self = rm->PlayerIdToPlayer(peer.id);
    // The null test on WordSelectState must come before CallerIdx is read, and the index
    // comparison leaves just the caller to go on.
    if (self == nullptr || state.RoundPhase != Phase::ChoosingWord || !state.WordSelectState ||
        state.WordSelectState->CallerIdx != self->PlayerIndex)
        return;
    // The phase stays ChoosingWord until the host's answer arrives, so Act can get here again in
    // the same turn. A key such as "1/ann" for round 1 limits each peer to one automatic choice
    // per round, and it is stored before the send.
    const std::string key = std::to_string(state.CurrentGameRound) + "/" + peer.id;
    if (chosen_.contains(key)) return;
    chosen_.insert(key);
    rm->SyncController->SendWordChoice(static_cast<std::uint8_t>(0));
}

}  // namespace scrivora::sync_test
