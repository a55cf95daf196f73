// The lobby's mode-dependent widgets as the root places them on a lobby screen: the word
// source rows of the match settings hide in the modes without words and the topic shows
// in the lobby drawing only, once the mode is confirmed (not while the page is open), and
// the lobby controller's new records reach them through the screen.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "client/LobbyModeHides.h"
#include "lobby/tests/screen/LobbyScreenRig.h"

namespace scrivora {
namespace {

struct ModeHidesRig {
    UiKitContext kit;
    lobby_test::LobbyScreenRig lobby{2, false, "p0", "p0", [this](LobbyScreenDependencies& d) {
                                         d.extendSettingsServices = [this](MatchSettingsServices& services) {
                                             services.refreshModeObjects = [this](GameMode mode) {
                                                 GameModeConditionalHide::Refresh(kit, mode);
                                             };
                                         };
                                     }};
    LobbyModeHideContext context{lobby.party, lobby.context.state, [] { return true; }};
    platform::SceneObject* words = nullptr;

    ModeHidesRig() {
        kit.lobby = &context;
        words = lobby.screen->Settings.options->SettingsWindow->FindChild("Words");
    }
    // Which of the rows show, by name.
    std::map<std::string, bool> Shown() const {
        std::map<std::string, bool> shown;
        for (const char* name : {"UseWordlist", "UseOwnWords", "Wordlist", "TopicCaption", "Topic"})
            shown[name] = words->FindChild(name)->ActiveSelf();
        return shown;
    }
    void Confirm(GameMode mode) {
        lobby.sync->GameSpec->Mode = mode;
        lobby.screen->RefreshModeObjects(*lobby.sync->GameSpec);
    }
};

std::map<std::string, bool> Rows(bool wordSource, bool topic) {
    return {{"UseWordlist", wordSource},
            {"UseOwnWords", wordSource},
            {"Wordlist", wordSource},
            {"TopicCaption", topic},
            {"Topic", topic}};
}

TEST(LobbyModeWidgets, WordSourceAndTopicFollowTheConfirmedMode) {
    ModeHidesRig rig;
    ASSERT_NE(rig.words, nullptr);
    ASSERT_EQ(PlaceLobbyModeHides(*rig.lobby.screen, rig.kit), 5);
    EXPECT_EQ(rig.kit.hides.Count(), 5u) << "registered while the settings window is hidden";
    struct Case {
        GameMode mode;
        bool wordSource, topic;
    };
    for (const Case c : {Case{GameMode::Chain, true, false}, Case{GameMode::OnlyLobbyDrawing, false, true},
                         Case{GameMode::ML, false, false}, Case{GameMode::Sync, true, false},
                         Case{GameMode::AIBattleRoyal, false, false}}) {
        rig.Confirm(c.mode);
        EXPECT_EQ(rig.Shown(), Rows(c.wordSource, c.topic)) << static_cast<int>(c.mode);
    }
    // While the host's page is open the rows keep the confirmed mode's state.
    rig.lobby.context.state.LobbySettingsOpen = true;
    rig.Confirm(GameMode::OnlyLobbyDrawing);
    EXPECT_EQ(rig.Shown(), Rows(false, false));
    rig.lobby.context.state.LobbySettingsOpen = false;
    rig.Confirm(GameMode::OnlyLobbyDrawing);
    EXPECT_EQ(rig.Shown(), Rows(false, true));
}

}  // namespace
}  // namespace scrivora
