#include "modes/sync/tests/SyncMatchRig.h"

#include <algorithm>

#include "match/MatchMessageCatalog.h"
#include "modes/chain/ChainModeMessages.h"
#include "modes/sync/SyncModeMessages.h"
#include "net/party/PartyMessageCatalog.h"
#include "net/sync/SyncMessageCatalog.h"

namespace scrivora::sync_test {

using Phase = SyncModeRoundPhase;

void DeclareOnce() {
    static const bool declared = [] {
        DeclareNetPartyMessages();
        DeclareSyncPartyMessages();
        DeclareMatchPartyMessages();
        DeclareChainPartyMessages();
        DeclareSyncModePartyMessages();
        MessageDispatcher::InitTypes();
        return true;
    }();
    (void)declared;
}

SyncRig::SyncRig(const std::vector<std::string>& ids) : peers(ids) {
    DeclareOnce();
    for (auto& peer : peers.peers) {
        peer->With([&] { peer->match.LoadAssets(kAssets); });
        // The chat keeps player lines only in a match scene.
        peer->match.Chat().Hooks().activeScene = [] { return ChatScene::SyncMatch; };
    }
}

SyncRig::~SyncRig() = default;

void SyncRig::Start(const std::function<void(GameSpec&)>& tweak,
                    const std::function<SyncModeHooks(const std::string&)>& hooksOf) {
    auto spec = peers.SpecOfAll();
    spec->Mode = GameMode::Sync;
    spec->RoundCount = 2;
    spec->BrushOptions.STime = 60;
    if (tweak) tweak(*spec);
    for (auto& peer : peers.peers)
        peer->LoadMatchScene<SyncRoundManager>(spec, hooksOf ? hooksOf(peer->id) : SyncModeHooks{});
    Frame();  // the scenes start: the players are spawned
}

bool SyncRig::StartAndReachChoosing(const std::function<void(GameSpec&)>& tweak,
                                    const std::function<SyncModeHooks(const std::string&)>& hooksOf) {
    Start(tweak, hooksOf);
    return RunUntilPhase(Phase::ChoosingWord, 30.0);
}

SyncRoundManager& SyncRig::Rm(const std::string& id) { return peers.Rm<SyncRoundManager>(id); }

std::uint8_t SyncRig::IndexOf(const std::string& id) {
    std::uint8_t idx = 255;
    HostRm().TryGetPlayerIdxFromId(id, idx);
    return idx;
}

std::string SyncRig::IdOf(std::uint8_t idx) { return HostRm().PlayerIndexToId(idx); }

std::vector<std::string> SyncRig::Others() {
    const std::string active = IdOf(HostState().ActivePlayerIdx());
    std::vector<std::string> ids;
    for (auto& peer : peers.peers)
        if (peer->id != active && peer->scene != nullptr) ids.push_back(peer->id);
    return ids;
}

void SyncRig::Frame() {
    peers.Frame();
    for (auto& peer : peers.peers)
        if (peer->scene != nullptr && peer->Rm() != nullptr) peer->With([&] { Act(*peer); });
}

void SyncRig::RunFor(double seconds) {
    const auto frames = static_cast<long>(seconds / testsupport::MatchPeers::kFrameSeconds + 0.5);
    for (long i = 0; i < frames; ++i) Frame();
}

bool SyncRig::RunUntil(const std::function<bool()>& done, double maxSeconds) {
    for (double t = 0.0; t < maxSeconds; t += testsupport::MatchPeers::kFrameSeconds) {
        if (done()) return true;
        Frame();
    }
    return done();
}

bool SyncRig::RunUntilPhase(SyncModeRoundPhase phase, double maxSeconds) {
    return RunUntil([&] { return HostState().RoundPhase == phase; }, maxSeconds);
}

void SyncRig::Guess(const std::string& id, const std::string& text) {
    As(id, [&] { Rm(id).SyncController->SendGuess(text); });
    Frame();
}

void SyncRig::Choose(std::uint8_t index) {
    const std::string caller = CallerId();
    As(caller, [&] { Rm(caller).SyncController->SendWordChoice(index); });
    Frame();
}

std::vector<SeenLine> SyncRig::LinesOf(const std::string& id) {
    std::vector<SeenLine> lines;
    for (const auto& entry : peers.Peer(id).match.Chat().GetAllMsgs(ChatManager::IterateDirection::Forward, 1000)) {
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
    SyncZoPlayer* self = rm->IdToPlayer(peer.id);
    if (self == nullptr || state.RoundPhase != Phase::ChoosingWord || !state.WordSelectState ||
        state.WordSelectState->CallerIdx != self->PlayerIndex)
        return;
    const std::string key = std::to_string(state.CurrentGameRound) + "/" + peer.id;
    if (chosen_.contains(key)) return;
    chosen_.insert(key);
    rm->SyncController->SendWordChoice(static_cast<std::uint8_t>(0));
}

}  // namespace scrivora::sync_test
