// The pause controls and block screens over each peer's GamePause on a harness match: only
// the host sees the buttons (or, with DisableButtonIfNoHost off, clients see them inactive),
// the host's press pauses everybody with the host's and the clients' overlays, play lifts
// them, a pause without visuals leaves the overlays alone, and the views' Instance/MyPause
// choice and TryHideButtons.
#include <gtest/gtest.h>

#include "match/pause/ui/GamePauseView.h"
#include "match/tests/HarnessTestFixture.h"

namespace scrivora {
namespace {

using namespace match_test;

class GamePauseViewTest : public HarnessTest {
protected:
    void BuildViews() {
        for (const auto& id : ids) {
            auto& peer = peers->Peer(id);
            views[id] = peer.With([&]() -> GamePauseView* {
                auto* canvas = platform::SceneObject::Create(peer.runtime, "Canvas");
                GamePauseView& view = BuildGamePauseView(*canvas, peer.match, [&peer] { return peer.Rm(); }, {});
                view.BecomeLocal();
                return &view;
            });
        }
        peers->RunFor(0.1);
    }
    static bool Shown(const platform::Handle<platform::Button>& b) { return b && b->Object().ActiveInHierarchy(); }
    static bool Shown(const platform::Handle<platform::SceneObject>& o) { return o && o->ActiveInHierarchy(); }

    std::map<std::string, GamePauseView*> views;
};

TEST_F(GamePauseViewTest, HostPausesAndResumesEverybodyWithTheBlockScreens) {
    StartPlaying({"ann", "bob"});
    BuildViews();
    GamePauseView& host = *views["ann"];
    GamePauseView& client = *views["bob"];
    EXPECT_TRUE(Shown(host.PauseButton));
    EXPECT_FALSE(Shown(host.PlayButton));
    EXPECT_FALSE(Shown(client.PauseButton));
    EXPECT_FALSE(Shown(client.PlayButton));

    // A client's action sends nothing.
    peers->Peer("bob").With([&] { client.PauseForEveryone(); });
    peers->RunFor(0.3);
    EXPECT_FALSE(peers->Peer("bob").match.Pause().Paused());

    peers->Peer("ann").With([&] { host.PauseButton->onClick.Invoke(); });
    peers->RunFor(0.3);
    for (const auto& id : ids) EXPECT_TRUE(peers->Peer(id).match.Pause().Paused()) << id;
    EXPECT_TRUE(Shown(host.BlockScreenHost));
    EXPECT_FALSE(Shown(host.BlockScreenClient));
    EXPECT_TRUE(Shown(client.BlockScreenClient));
    EXPECT_FALSE(Shown(client.BlockScreenHost));
    EXPECT_FALSE(Shown(host.PauseButton));
    EXPECT_TRUE(Shown(host.PlayButton));

    peers->Peer("ann").With([&] { host.PlayButton->onClick.Invoke(); });
    peers->RunFor(0.3);
    for (const auto& id : ids) EXPECT_FALSE(peers->Peer(id).match.Pause().Paused()) << id;
    EXPECT_FALSE(Shown(host.BlockScreenHost));
    EXPECT_FALSE(Shown(client.BlockScreenClient));
    EXPECT_TRUE(Shown(host.PauseButton));
}

TEST_F(GamePauseViewTest, APauseWithoutVisualsKeepsTheOverlaysAndClientsCanSeeInactiveButtons) {
    StartPlaying({"ann", "bob"});
    BuildViews();
    GamePauseView& client = *views["bob"];
    client.DisableButtonIfNoHost = false;
    peers->RunFor(0.1);
    EXPECT_TRUE(Shown(client.PauseButton));
    EXPECT_FALSE(client.PauseButton->Interactable());

    GamePause& pause = peers->Peer("bob").match.Pause();
    pause.SetPauseLocally(true, false, PauseReason::Reconnect, false, true);
    peers->Peer("bob").Frame(0.05);
    EXPECT_FALSE(Shown(client.BlockScreenClient));  // no visuals asked
    EXPECT_TRUE(Shown(client.PlayButton));
    pause.SetPauseLocally(true, true, PauseReason::User, false, true);
    peers->Peer("bob").Frame(0.05);
    EXPECT_TRUE(Shown(client.BlockScreenClient));
    pause.SetPauseLocally(false, false, PauseReason::Reconnect, false, true);
    peers->Peer("bob").Frame(0.05);
    EXPECT_TRUE(Shown(client.BlockScreenClient));  // the user pause holds
}

TEST_F(GamePauseViewTest, InstanceFollowsTheLocalViewAndTryHideButtonsHidesItsRow) {
    StartPlaying({"ann", "bob"});
    auto& peer = peers->Peer("ann");
    peer.With([&] {
        auto* canvas = platform::SceneObject::Create(peer.runtime, "Canvas");
        GamePauseView& first = BuildGamePauseView(*canvas, peer.match, {}, {});
        GamePauseViews& registry = GamePauseView::Views(peer.match);
        EXPECT_EQ(registry.Instance.Get(), &first);  // the first view, no local one yet
        EXPECT_EQ(registry.MyPause.Get(), nullptr);
        GamePauseView& local = BuildGamePauseView(*canvas, peer.match, {}, {});
        local.BecomeLocal();
        GamePauseView& later = BuildGamePauseView(*canvas, peer.match, {}, {});
        EXPECT_EQ(registry.Instance.Get(), &local);  // a later view does not take over
        EXPECT_EQ(registry.MyPause.Get(), &local);
        registry.TryHideButtons();
        EXPECT_FALSE(local.ButtonWrapper->ActiveSelf());
        EXPECT_TRUE(later.ButtonWrapper->ActiveSelf());
    });
}

}  // namespace
}  // namespace scrivora
