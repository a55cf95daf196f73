// The match settings page between two headless clients over the local relay and the
// local services: the host's confirmed changes reach the client, whose page posts the
// chat lines and unreadies it for a mode or word-list change, not for an options change.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "lobby/settings/MatchSettingsPage.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/runtime/SceneObject.h"
#include "tests/e2e/LobbyFlowRig.h"
#include "tests/e2e/LobbyServicesTest.h"

namespace scrivora::e2e {
namespace {

struct LinesChat final : ILobbyChat {
    std::vector<std::string> lines;
    void ReceiveSystemChat(const LobbySystemLine& line) override { lines.push_back(line.textKey); }
};

struct CountingSounds final : UiSounds {
    int unreadyClips = 0;
    void PlayOneShot(const UiClip&, float, float) override { ++unreadyClips; }
    void ButtonClick() override {}
    void ButtonBack() override {}
};

// One peer's settings page in its lobby scene.
struct PeerPage {
    platform::MemoryKeyValueStore store;
    LobbyMatchSettings settings{store};
    MatchSettingsState state;
    LinesChat chat;
    CountingSounds sounds;
    MatchSettingsServices services;
    MatchSettingsPage page;

    explicit PeerPage(LobbyFlowPeer& peer) {
        services.settings = &settings;
        services.state = &state;
        services.setPlayerLimitMin = NullSeam{"no player-limit control beside this page"};
        services.chat = &chat;
        services.sounds = &sounds;
        services.togglePlayerReady = [&peer] { peer.Lobby()->TogglePlayerReady(); };
        platform::Runtime& runtime = peer.Lobby()->GetRuntime();
        auto* holder = platform::SceneObject::Create(runtime, "MatchOptions");
        auto* canvas = platform::SceneObject::Create(runtime, "SettingsCanvas");
        page = BuildMatchSettingsPage(*holder, *canvas, services, peer.party);
    }
};

class LobbySettingsLoopbackTest : public LobbyServicesTest {
protected:
    // The pages go before their peers.
    void TearDown() override {
        pages.clear();
        LobbyServicesTest::TearDown();
    }

    // The host opens a lobby and confirms its settings once, as after coming from the
    // menu; then the guest joins by the room code.
    void Gather(LobbyFlowPeer& host, LobbyFlowPeer& guest) {
        host.handler->TryCreatePublicMatch();
        ASSERT_TRUE(RunUntil([&] { return host.Sync() && !host.Sync()->GameSpec->RoomCode.empty(); }));
        auto& hostPage = *pages.emplace_back(std::make_unique<PeerPage>(host));
        hostPage.page.options->RestoreFromPersistedValues(false);
        hostPage.page.options->SetValuesForHost();
        hostPage.page.options->OpenMatchOptions(false, true);
        RunFor(0.1);
        hostPage.page.ok->Press();
        RunFor(0.2);
        guest.handler->TryJoinByRoomCodeWWaitBox(host.Sync()->GameSpec->RoomCode);
        ASSERT_TRUE(RunUntil([&] {
            return guest.Sync() && guest.Sync()->GotFirstSpecMsg &&
                   host.Sync()->GameSpec->PlayersAtStartOfGame.size() == 2 && guest.Lobby()->ReadyButtonsInteractable();
        }));
        pages.emplace_back(std::make_unique<PeerPage>(guest));
    }

    bool ReadyAtHost(LobbyFlowPeer& host, LobbyFlowPeer& who, bool ready) {
        return RunUntil([&] {
            auto entry = host.Entry(who.client.Id());
            return entry && entry->Ready == ready;
        });
    }

    std::vector<std::unique_ptr<PeerPage>> pages;
};

TEST_F(LobbySettingsLoopbackTest, ModeOptionsAndWordListChangesOnBothPeers) {
    auto& ann = Peer("ann");
    auto& bob = Peer("bob");
    Gather(ann, bob);
    ASSERT_EQ(pages.size(), 2u);
    auto& host = *pages[0];
    auto& guest = *pages[1];
    RunFor(0.5);
    EXPECT_TRUE(host.chat.lines.empty());
    EXPECT_TRUE(guest.chat.lines.empty());  // the first record posts nothing
    EXPECT_TRUE(guest.page.options->ReadOnlyHub->LastReadonlySetting());
    EXPECT_FALSE(host.page.options->ReadOnlyHub->LastReadonlySetting());

    // A mode change: the line on both, and bob, ready, is unready with the sound.
    bob.Lobby()->TogglePlayerReady();
    ASSERT_TRUE(ReadyAtHost(ann, bob, true));
    host.page.options->OpenMatchOptions();
    host.page.modes->ChangeModeAsHost(GameMode::Sync, true);
    EXPECT_EQ(host.page.modes->PendingChanges(), (std::vector<std::string>{"mode"}));
    host.page.ok->Press();
    EXPECT_EQ(ann.Sync()->GameSpec->Mode, GameMode::Sync);
    EXPECT_FALSE(host.page.options->WindowOpen());
    ASSERT_TRUE(RunUntil([&] { return !guest.chat.lines.empty() && !host.chat.lines.empty(); }));
    EXPECT_EQ(guest.chat.lines, (std::vector<std::string>{"GameModeChanged"}));
    EXPECT_EQ(host.chat.lines, (std::vector<std::string>{"GameModeChanged"}));
    EXPECT_EQ(guest.sounds.unreadyClips, 1);
    ASSERT_TRUE(ReadyAtHost(ann, bob, false));
    EXPECT_EQ(bob.Sync()->GameSpec->Mode, GameMode::Sync);
    EXPECT_EQ(guest.page.modes->ActiveButton->AssignedGameMode(), GameMode::Sync);

    // A round-count change (the time section's own control comes later): only the
    // options line, and a ready bob stays ready.
    RunFor(1.2);  // the ready cooldown after the unready
    bob.Lobby()->TogglePlayerReady();
    ASSERT_TRUE(ReadyAtHost(ann, bob, true));
    ann.Sync()->GameSpec->RoundCount = 5;
    ann.party.UpdateGameSpec();
    ASSERT_TRUE(RunUntil([&] { return guest.chat.lines.size() == 2; }));
    EXPECT_EQ(guest.chat.lines.back(), "GameOptionsChanged");
    RunFor(0.5);
    EXPECT_EQ(guest.chat.lines.size(), 2u);
    EXPECT_TRUE(bob.Sync()->LocalOnlyStateReady());
    EXPECT_EQ(guest.sounds.unreadyClips, 1);

    // A word-source change acts like a mode change.
    host.page.options->OpenMatchOptions();
    RunFor(0.1);  // the sections wire their controls on their first frame
    host.page.modes->UseOwnWords->SetIsOn(true);
    EXPECT_EQ(host.page.modes->PendingChanges(), (std::vector<std::string>{"playerWords"}));
    host.page.ok->Press();
    EXPECT_TRUE(ann.Sync()->GameSpec->ProvideOwnWords);
    RunUntil([&] { return guest.chat.lines.size() == 3; });
    ASSERT_EQ(guest.chat.lines,
              (std::vector<std::string>{"GameModeChanged", "GameOptionsChanged", "GameWordlistChanged"}));
    EXPECT_EQ(guest.chat.lines.back(), "GameWordlistChanged");
    ASSERT_TRUE(ReadyAtHost(ann, bob, false));
    EXPECT_EQ(guest.sounds.unreadyClips, 2);
    EXPECT_TRUE(bob.Sync()->GameSpec->ProvideOwnWords);
    EXPECT_EQ(host.store.GetInt("playerwords"), 1);
}

}  // namespace
}  // namespace scrivora::e2e
