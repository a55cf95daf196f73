// The lobby's word-list buttons follow who may choose the list: the host, unless the
// players bring their own words or a Chain stream's audience suggests them; a non-host's
// buttons are left alone, and nothing happens before the lobby has its controller.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "lobby/tests/LobbySyncTestSupport.h"
#include "menus/mainmenu/WordlistButtonDisabler.h"
#include "testsupport/platform/SteppedRuntime.h"

namespace scrivora {
namespace {

// Puts one disabler and two word-list buttons in a small lobby, changes the game mode, the host
// and the word sources, and checks whether the buttons can be clicked. The streaming and
// suggestion flags are read through lambdas, so a test just flips a bool. Host() must run before a
// test touches sync or its GameSpec. The disabler first decides on a frame once the lobby has its
// controller, and later when one of its events fires.
struct WordlistButtonsRig {
    testsupport::SteppedRuntime frames;
    std::shared_ptr<lobby_test::FakeMatchLink> link;
    std::unique_ptr<LobbySyncController> sync;
    LobbyPartyContext party;
    MatchSettingsState state;
    platform::Event<bool> streamingChanged;
    bool streaming = false;
    bool suggest = false;
    platform::Button* lobbyButton = nullptr;
    platform::Button* chooserButton = nullptr;
    WordlistButtonDisabler* disabler = nullptr;

    WordlistButtonsRig() {
        auto* root = platform::SceneObject::Create("Lobby");
        lobbyButton = platform::SceneObject::Create("ViewWordlist", root)->AddComponent<platform::Button>();
        chooserButton = platform::SceneObject::Create("Wordlist", root)->AddComponent<platform::Button>();
        WordlistButtonDisablerServices services;
        services.state = &state;
        services.streamingConnected = [this] { return streaming; };
        services.viewersSuggestWords = [this] { return suggest; };
        services.streamingStatusChanged = &streamingChanged;
        disabler = root->AddComponent<WordlistButtonDisabler>(std::move(services));
        disabler->BindLobby(&party);
        disabler->WordlistButtons = {lobbyButton, chooserButton};
    }
    // The destructor body runs before the members are destroyed, so the party lets go of the
    // controller while sync still exists.
    ~WordlistButtonsRig() { party.SetLobbySync(nullptr); }
    void Host() { lobby_test::StartHostedLobby(link, sync, party); }
    bool Usable() const {
        // Both buttons must agree, so the state of one can stand for the pair.
        EXPECT_EQ(lobbyButton->IsInteractable(), chooserButton->IsInteractable());
        return lobbyButton->IsInteractable();
    }
};

TEST(WordlistButtonDisabler, TheHostChoosesUnlessPlayersOrTheChainAudienceBringTheWords) {
    struct Case {
        GameMode mode;
        bool ownWords, streaming, suggest, usable;
    };
    // Own words lock the buttons in both modes. Streaming and suggestions lock them only in Chain
    // and only together; Sync ignores the two.
    const Case cases[] = {
        {GameMode::Chain, false, false, false, true}, {GameMode::Chain, true, false, false, false},
        {GameMode::Chain, false, true, true, false},  {GameMode::Chain, false, true, false, true},
        {GameMode::Chain, false, false, true, true},  {GameMode::Sync, false, true, true, true},
        {GameMode::Sync, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << int(c.mode) << " own " << c.ownWords << " streaming "
                                          << c.streaming << " suggest " << c.suggest);
        WordlistButtonsRig rig;
        rig.Host();
        // The settings go in after Host(), which creates the controller, and before the first
        // frame, so the first decision already sees them.
        rig.sync->GameSpec->Mode = c.mode;
        rig.state.LocalPlayerWords = c.ownWords;
        rig.streaming = c.streaming;
        rig.suggest = c.suggest;
        rig.frames.Frame();
        EXPECT_EQ(rig.Usable(), c.usable);
    }
}

TEST(WordlistButtonDisabler, WaitsForTheLobbyThenFollowsItsThreeEvents) {
    WordlistButtonsRig rig;
    // Own words would lock a host's buttons, so buttons still usable after three frames show that
    // no decision was made.
    rig.state.LocalPlayerWords = true;
    rig.frames.Frames(3);
    EXPECT_TRUE(rig.Usable()) << "no lobby controller yet: nothing decided";
    rig.Host();
    rig.frames.Frame();
    EXPECT_FALSE(rig.Usable());

    rig.state.LocalPlayerWords = false;
    // No frame runs between the event and the check, so the handler itself must update the
    // buttons.
    rig.state.OnLocalPlayerWordsChanged.Invoke();
    EXPECT_TRUE(rig.Usable());
    rig.streaming = rig.suggest = true;
    rig.streamingChanged.Invoke(true);
    EXPECT_FALSE(rig.Usable());
    rig.sync->GameSpec->Mode = GameMode::Sync;
    // Streaming and suggestions are still on here, so only the change to Sync can free the
    // buttons.
    rig.state.OnNewGameSpec.Invoke(*rig.sync->GameSpec);
    EXPECT_TRUE(rig.Usable());

    // A player who is not the host keeps what the host's record shows them.
    rig.link->hostId = "bob";
    rig.sync->GameSpec->Mode = GameMode::Chain;
    rig.state.OnNewGameSpec.Invoke(*rig.sync->GameSpec);
    // Chain with both flags on would lock a host's buttons. They stay usable because the local
    // player is no longer the host.
    EXPECT_TRUE(rig.Usable());
}

}  // namespace
}  // namespace scrivora
