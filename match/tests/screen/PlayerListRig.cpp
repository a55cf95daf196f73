// Peers in play with player list canvases behind plain types, for screen tests.
#include "match/tests/screen/PlayerListRig.h"

#include <map>

#include "core/GlobalVars.h"
#include "match/chatui/ChatPanelBuilder.h"
#include "match/playerlist/PlayerListFacade.h"
#include "match/tests/HarnessTestFixture.h"
#include "platform/ui/ScreenSettings.h"
#include "testsupport/ui/ScreenRig.h"

namespace scrivora::match_test {

// The log capture is a member initialiser, so it is running before the constructor creates the
// peers, and members are destroyed in reverse order, so it also outlasts them. The canvas pointers
// own nothing: NextMatch destroys the objects itself.
struct PlayerListRig::Impl {
    std::unique_ptr<sync_test::LogCapture> log = std::make_unique<sync_test::LogCapture>();
    std::unique_ptr<MatchPeers> peers;
    std::map<std::string, platform::SceneObject*> canvases;
    std::map<std::string, std::shared_ptr<TestShortcuts>> keys;

    // Called once by the constructor and again by NextMatch, so everything here must work for a
    // second match on the same peers.
    void Load(const std::vector<std::string>& ids) {
        peers->StartMatch<HarnessRoundManager>(HarnessRoundManager::Config{});
        peers->RunUntil(
            [&] {
                for (const auto& id : ids) {
                    // The cast gives null both for a peer without a round manager and for one of
                    // another type, so either keeps the wait going, for at most 5 seconds.
                    auto* rm = dynamic_cast<HarnessRoundManager*>(peers->Peer(id).Rm());
                    if (rm == nullptr || rm->SyncedState->Phase != 2) return false;
                }
                return true;
            },
            5.0);
        for (const auto& id : ids)
            peers->Peer(id).With([&] {
                // Made only on the first load. A later match installs the same object again, so a
                // reference from Keys stays good across NextMatch.
                if (!keys[id]) keys[id] = std::make_shared<TestShortcuts>();
                peers->Peer(id).client.Shortcuts().Install(keys[id]);
                peers->Peer(id).match.Chat().Hooks().activeScene = [] { return ChatScene::Match; };
                canvases[id] = &MakeMatchOverlayCanvas(peers->Peer(id).runtime, "ListCanvas", 0);
            });
    }
};

PlayerListRig::PlayerListRig(int players, bool mobile) : impl_(std::make_unique<Impl>()) {
    DeclareHarnessOnce();
    // This static list is shared by every rig in the process, so entries left by an earlier test
    // would carry over.
    HarnessPlayer::notReady.clear();
    GlobalVars::SetIsMobile(mobile);
    platform::ScreenSettings::Main().SetSizePixels({640, 360});
    for (int i = 0; i < players; ++i) ids.push_back("p" + std::to_string(i));
    impl_->peers = std::make_unique<MatchPeers>(ids);
    // Handed over before Load, so the set is in place when the match starts. It belongs to the
    // peer's client, so the pointer is good only while the peers exist.
    for (const auto& id : ids) Match(id).PlayerLists().Services().mutedPlayers = &Muted(id);
    impl_->Load(ids);
}

PlayerListRig::~PlayerListRig() {
    // Must come before the reset below, since Muted reaches the sets through impl_->peers. The
    // sets are persistent, so a mute is emptied here rather than left behind.
    for (const auto& id : ids) Muted(id).SetValue(std::set<std::string>{});
    impl_->peers.reset();
    // Goes back to false, not to an earlier value, and only after the peers are gone, so their
    // teardown still runs under the flag they were built with.
    GlobalVars::SetIsMobile(false);
}

void PlayerListRig::With(const std::string& id, const std::function<void()>& f) { impl_->peers->Peer(id).With(f); }

platform::SceneObject& PlayerListRig::Canvas(const std::string& id) { return *impl_->canvases.at(id); }

MatchContext& PlayerListRig::Match(const std::string& id) { return impl_->peers->Peer(id).match; }

PersistentHashSet<std::string>& PlayerListRig::Muted(const std::string& id) {
    return impl_->peers->Peer(id).client.MutedPlayers();
}

void PlayerListRig::Init(const std::string& id, const std::string& hostId,
                         std::function<void(const std::string&)> kick) {
    With(id, [&] {
        RoundManager* rm = impl_->peers->Peer(id).Rm();
        std::vector<ZoPlayer*> players;
        for (const auto& [playerId, player] : rm->SpawnedPlayersById) players.push_back(player);
        // The map is keyed by player id, so its order need not match the player indices.
        std::sort(players.begin(), players.end(),
                  [](const ZoPlayer* a, const ZoPlayer* b) { return a->PlayerIndex < b->PlayerIndex; });
        player_lists::InitPlayers(impl_->peers->Peer(id).match, players, hostId, std::move(kick));
    });
}

void PlayerListRig::Run(double seconds) { impl_->peers->RunFor(seconds); }

bool PlayerListRig::PlayerMuted(const std::string& peer, const std::string& playerId) {
    // Reads this peer's own copy of the player object, so two peers can give different answers
    // about the same player.
    return impl_->peers->Peer(peer).Rm()->SpawnedPlayersById.at(playerId)->IsMutedForLocalPlayer();
}

std::uint8_t PlayerListRig::IndexOf(const std::string& peer, const std::string& playerId) {
    return impl_->peers->Peer(peer).Rm()->SpawnedPlayersById.at(playerId)->PlayerIndex;
}

void PlayerListRig::PromoteHost(const std::string& newHost) {
    impl_->peers->relay.SetHost(newHost);
    Run(0.3);
}

// The lists built on the old canvases go with them, so callers must build lists and call Init
// again afterwards.
void PlayerListRig::NextMatch() {
    for (const auto& id : ids) {
        auto& peer = impl_->peers->Peer(id);
        peer.UnloadMatchScene();
        peer.With([&] { platform::SceneObject::DestroyImmediate(impl_->canvases[id]); });
    }
    impl_->canvases.clear();
    impl_->Load(ids);
}

void PlayerListRig::Say(const std::string& from, const std::string& text) {
    With(from, [&] { impl_->peers->Peer(from).match.ClientMatch().running->SendChatToAll(text); });
    // Gives the line time to travel, so ChatLines can be read as soon as this returns.
    Run(0.3);
}

std::size_t PlayerListRig::ChatLines(const std::string& peer) { return impl_->peers->Peer(peer).match.Chat().Count(); }

TestShortcuts& PlayerListRig::Keys(const std::string& id) { return *impl_->keys.at(id); }

platform::RgbaImage PlayerListRig::Render(const std::string& id) {
    // All the peers draw in one process, so the other canvases are switched off or they would
    // appear in this peer's image.
    for (auto& [other, canvas] : impl_->canvases) canvas->SetActive(other == id);
    platform::RgbaImage image;
    With(id, [&] {
        platform::ScreenSettings::Main().SetSizePixels({640, 360});
        image = testsupport::RenderScreen(640, 360);
    });
    // Switches every canvas on, including one that was inactive before the call.
    for (auto& [other, canvas] : impl_->canvases) canvas->SetActive(true);
    return image;
}

}  // namespace scrivora::match_test
