// The phone's in-match slider menu as the client builds it over a Chain match it hosts
// alone (the in-memory relay), in the software renderer against committed references:
// closed, only its tab shows at the right edge; open, the panel with its shadow, the
// players and menu buttons. The players button opens and closes the tab-menu player list,
// the wait screen switches it off and back on, a touch drag over the entries moves their
// slider, and the menu slides back. SCRIVORA_UPDATE_SCREENSHOTS=1 rewrites the references.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "client/MatchPlayerListServices.h"
#include "client/MatchSliderMenuWiring.h"
#include "client/tests/ClientRig.h"
#include "core/GlobalVars.h"
#include "drawing/factory/DrawingSortingLayers.h"
#include "match/playerlist/PlayerListFacade.h"
#include "modes/chain/ChainMatchScene.h"
#include "modes/chain/playerlist/ChainPlayerListScreen.h"
#include "platform/render/Camera2D.h"
#include "platform/ui/ScreenSettings.h"
#include "testsupport/TempDir.h"
#include "testsupport/ui/ScreenRig.h"
#include "ui/anim/UiSounds.h"
#include "ui/forms/FormsContext.h"
#include "ui/forms/sliders/SliderMenuButton.h"

namespace scrivora {
namespace {

using testing::FindNamed;

constexpr int kMenuShotWidth = 640, kMenuShotHeight = 360;

struct SliderMenuPhoneLayout {
    SliderMenuPhoneLayout() { GlobalVars::SetIsMobile(true); }
    ~SliderMenuPhoneLayout() { GlobalVars::SetIsMobile(false); }
};

// The client's Chain scene with the root's slider menu and player-list switch.
struct SliderMenuMatch : testing::MatchClientRig {
    explicit SliderMenuMatch(const std::filesystem::path& folder)
        : MatchClientRig(folder), sounds(app->Audio()), menus(*app, match, sounds) {
        MatchPlayerListSources lists;
        lists.isMobile = true;
        lists.setPlayersButtonActive = menus.PlayersButtonSwitch();
        FillMatchPlayerListServices(match, std::move(lists));
        ChainMatchSceneConfig scene;
        scene.link = [this] { return link; };
        scene.uiTexts = &app->Client().Text();
        scene.buildSliderMenu = menus.Builder(scene.uiTexts, input);
        RegisterChainMatchScene(runtime, match, std::move(scene));
        match.Round().hooks.lowPlayerStartAllowed = [] { return true; };  // a match of one
    }
    ~SliderMenuMatch() { FillMatchPlayerListServices(match, {}); }

    platform::SceneObject* TryNamed(const std::string& name) {
        for (platform::SceneObject* root : runtime.Scenes().ActiveScene()->RootObjects())
            if (platform::SceneObject* found = FindNamed(*root, name)) return found;
        return nullptr;
    }
    platform::SceneObject& Named(const std::string& name) {
        if (platform::SceneObject* found = TryNamed(name)) return *found;
        ADD_FAILURE() << "no " << name;
        throw std::runtime_error(name);
    }
    void Press(const std::string& name) { Named(name).GetComponent<platform::Button>()->onClick.Invoke(); }
    void Click(const std::string& name) {
        Press(name);
        Frame();
    }
    // The centre of a widget in screen pixels (overlay canvases draw in screen pixels).
    platform::Vector2 Centre(const std::string& name) {
        const auto corners = platform::RectTransform::Of(Named(name)).WorldCorners();
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }

    AudioContextUiSounds sounds;
    MatchSliderMenuRoot menus;
};

void ExpectMenuScreen(const std::string& name) {
    testsupport::ExpectScreenIn("client/tests/data", testsupport::RenderScreen(kMenuShotWidth, kMenuShotHeight), name);
}

TEST(MatchSliderMenuScreen, TheMenuSlidesOverTheMatchAndItsPlayersButtonFollowsTheLists) {
    DrawingSortingLayers::RegisterAll();
    testing::DeclareOnce();
    const SliderMenuPhoneLayout phone;
    testsupport::TempDir folder;
    platform::ScreenSettings::Main().SetSizePixels({kMenuShotWidth, kMenuShotHeight});
    SliderMenuMatch m(folder / "ann");
    m.StartMatch(GameMode::Chain, "char-ann", 1);
    // The scene loads, then the local player fills the lists (true while there are none).
    for (int i = 0; i < 40 && !(m.TryNamed("SliderMenu") != nullptr && player_lists::AllInitialised(m.match)); ++i)
        m.Frame();
    ASSERT_TRUE(player_lists::AllInitialised(m.match));
    // The tab menu is open while its UI is shown.
    platform::SceneObject& tab = *FindNamed(m.Named("PlayerListScreen_M.TabMenu"), "UI");
    platform::SceneObject::Create(m.runtime, "Main Camera")->AddComponent<platform::Camera2D>()->backgroundColor = {
        0.55f, 0.62f, 0.7f, 1};
    // Not under a match player: the players button is the local player's from the start.
    SliderMenuPlayersButton* players = m.menus.Forms().sliderPlayersButton.Get();
    ASSERT_NE(players, nullptr);
    EXPECT_FALSE(m.Named("SliderMenu.Buttons").ActiveSelf()) << "the entries show only while open";
    m.Frame();
    ExpectMenuScreen("match-slider-menu-closed.png");

    m.Press("SliderMenu.Open");
    const float early = platform::RectTransform::Of(m.Named("SliderMenu.Panel")).AnchoredPosition().x;
    EXPECT_LT(early, 0.0f);
    EXPECT_GT(early, -280.0f) << "sliding: 0.1 s of its 0.15 s";
    m.Frame();
    m.Frame();  // the time ran out: at its end exactly
    EXPECT_EQ(platform::RectTransform::Of(m.Named("SliderMenu.Panel")).AnchoredPosition().x, -280.0f);
    EXPECT_TRUE(m.Named("SliderMenu.Close").ActiveSelf());
    ExpectMenuScreen("match-slider-menu-open.png");

    // The players button opens the tab menu and swaps for the one that closes it.
    m.Click("SliderMenu.Players");
    EXPECT_TRUE(tab.ActiveSelf());
    EXPECT_TRUE(m.Named("SliderMenu.PlayersClose").ActiveSelf());
    m.Click("SliderMenu.PlayersClose");
    EXPECT_FALSE(tab.ActiveSelf());
    EXPECT_TRUE(m.Named("SliderMenu.Players").ActiveSelf());

    // The wait screen takes the players button away and gives it back.
    m.Click("SliderMenu.Players");
    auto* overlay = m.Named("ChatAndPlayerLists").GetComponent<ChainPlayerListScreen>();
    ASSERT_NE(overlay, nullptr);
    overlay->ShowOverlay();
    EXPECT_FALSE(tab.ActiveSelf());
    EXPECT_FALSE(players->OpenPlayerButton->Interactable());
    EXPECT_TRUE(players->OpenPlayerButton->Object().ActiveSelf()) << "back in its closed state";
    EXPECT_FALSE(m.Named("SliderMenu.PlayersClose").ActiveSelf());
    overlay->HideOverlay();
    EXPECT_TRUE(players->OpenPlayerButton->Interactable());

    // A touch dragged over the entries moves their slider; one outside them does not.
    auto* scroll = m.Named("SliderMenu.Scroll").GetComponent<platform::Slider>();
    const float top = scroll->Value();
    const platform::Vector2 entries = m.Centre("SliderMenu.Entries");
    using platform::InputEvent;
    using platform::InputEventKind;
    m.input.ApplyFrame({InputEvent{.kind = InputEventKind::TouchBegan, .position = {20, 20}, .touchId = 1}});
    m.input.ApplyFrame({InputEvent{.kind = InputEventKind::TouchMoved, .position = {20, 60}, .touchId = 1}});
    m.Frame();
    EXPECT_EQ(scroll->Value(), top);
    m.input.ApplyFrame({InputEvent{.kind = InputEventKind::TouchEnded, .position = {20, 60}, .touchId = 1}});
    m.input.ApplyFrame({InputEvent{.kind = InputEventKind::TouchBegan, .position = entries, .touchId = 2}});
    m.input.ApplyFrame(
        {InputEvent{.kind = InputEventKind::TouchMoved, .position = {entries.x, entries.y - 30}, .touchId = 2}});
    m.Frame();
    // Dragged down by 30 pixels over entries 148 high: the slider goes up by 30 / 148 x 1.1.
    EXPECT_NEAR(scroll->Value(), top + 30.0f / 148.0f * 1.1f, 1e-4);
    m.input.ApplyFrame({InputEvent{.kind = InputEventKind::TouchEnded, .position = entries, .touchId = 2}});

    m.Click("SliderMenu.Close");
    for (int i = 0; i < 3; ++i) m.Frame();
    EXPECT_EQ(platform::RectTransform::Of(m.Named("SliderMenu.Panel")).AnchoredPosition().x, 0.0f);
    EXPECT_FALSE(m.Named("SliderMenu.Buttons").ActiveSelf());
}

}  // namespace
}  // namespace scrivora
