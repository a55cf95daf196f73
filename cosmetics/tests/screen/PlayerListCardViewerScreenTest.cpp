// The phone player viewer on the match's phone player-list cards (phone layout forced on),
// driven by scripted taps: the own card does nothing, another player's card opens the
// viewer on it with the card's nick (sanitised), host mark and the local role; kick,
// report and mute act through the card, gift and wardrobe do nothing in a match, a mute
// or host change on the card shows in the open viewer, and the viewer closes when the
// card goes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/dialogs/BoxWidgets.h"
#include "core/GlobalVars.h"
#include "cosmetics/pickers/PickerScreens.h"
#include "cosmetics/pickers/PlayerListCardViewerHost.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScreenSettings.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/tests/UiTestScene.h"
#include "testsupport/ui/ScreenRig.h"

namespace scrivora {
namespace {

using State = PlayerListCharacterCard::State;

struct CardViewerRig {
    platform::testing::UiTestScene scene;
    platform::Input input;
    platform::ScriptedInputSource script;
    platform::SceneObject* canvas = nullptr;
    AvatarViewer_M* viewer = nullptr;
    bool hideNames = false;
    std::vector<std::string> sounds, kickBoxes, reportBoxes, mutes, kicked;
    std::shared_ptr<PlayerListCharacterCard::KickAction> kick =
        std::make_shared<PlayerListCharacterCard::KickAction>([this](const std::string& id) { kicked.push_back(id); });
    std::vector<std::function<void()>> confirmKick;

    CardViewerRig() {
        GlobalVars::SetIsMobile(true);
        platform::ScreenSettings::Main().SetSizePixels({1280, 720});
        canvas = &testsupport::MakeRigScreen(scene.runtime, "MatchCanvas", {0.2f, 0.2f, 0.25f, 1}, input, script);
        viewer = BuildAvatarViewer(scene.runtime, nullptr);
        viewer->hidePlayerNames = [this] { return hideNames; };
        Run();
    }
    ~CardViewerRig() { GlobalVars::SetIsMobile(false); }

    // A phone card as the list fills it; the local player hosts when `localIsHost`.
    PlayerListCharacterCard_M& Card(const std::string& id, const std::string& nick, float x, bool self, bool host,
                                    bool localIsHost) {
        PlayerCardServices services;
        services.isMobile = true;
        services.showKickBox = [this](const std::string& n, const std::string&, std::function<void()> onKick) {
            kickBoxes.push_back(n);
            confirmKick.push_back(std::move(onKick));
        };
        services.showReportBox = [this](PlayerReportContext, const std::string& n, const std::string&,
                                        const std::string&,
                                        std::function<void(const std::string&)>) { reportBoxes.push_back(n); };
        platform::Image* face =
            boxwidgets::Panel(*canvas, "Card." + nick, {x, 0}, {300, 120}, boxwidgets::PanelColour());
        auto* card = face->Object().AddComponent<PlayerListCharacterCard_M>(
            services, MatchPlayerListViewer([this] { return viewer; }, nullptr, [this] { sounds.push_back("click"); }));
        card->SetName(id, static_cast<std::uint8_t>(x > 0 ? 2 : 1), nick, self, nullptr);
        card->SetIsHost(host, localIsHost);
        card->SetStatus(State::Guessing, kick);
        card->SetOnMuteToggleCallback([this](const std::string& player, bool muted) {
            mutes.push_back(player + (muted ? " muted" : " unmuted"));
        });
        return *card;
    }

    void Run(int settle = 3) {
        while (script.FramesLeft() > 0) scene.Frame();
        for (int i = 0; i < settle; ++i) scene.Frame();
    }
    void Tap(platform::SceneObject& object) {
        platform::UiDriver::Click(script, platform::RectTransform::Of(object));
        Run();
    }
    static bool Shown(const platform::Handle<platform::Button>& b) { return b.Get()->Object().ActiveSelf(); }
    static bool Usable(const platform::Handle<platform::Button>& b) { return b.Get()->Interactable(); }
};

TEST(PlayerListCardViewer, ATapOnAnotherPlayersCardOpensTheViewerWhoseButtonsActThroughTheCard) {
    CardViewerRig rig;
    // Ann is the local player; Bob hosts the match.
    PlayerListCharacterCard_M& ann = rig.Card("p-ann", "Ann", -400, true, false, false);
    PlayerListCharacterCard_M& bob = rig.Card("p-bob", "Bob", 0, false, true, false);
    rig.Run();
    ASSERT_FALSE(rig.viewer->IsOpen());

    // The own card does nothing in a match.
    rig.Tap(ann.Object());
    EXPECT_FALSE(rig.viewer->IsOpen());
    EXPECT_TRUE(rig.sounds.empty());

    rig.Tap(bob.Object());
    ASSERT_TRUE(rig.viewer->IsOpen());
    EXPECT_EQ(rig.sounds, std::vector<std::string>{"click"});
    IAvatarViewerHost* host = rig.viewer->playerInfo;
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->PlayerNick(), "Bob");
    EXPECT_EQ(host->Player(), nullptr) << "an in-match card has no presence";
    EXPECT_EQ(host->AssocSyncPlayer(), nullptr);
    LobbyPlayerInfo_OnlyVisuals* visuals = rig.viewer->CharPreviewUntyped.Get();
    EXPECT_EQ(visuals->NickLabel.Get()->Text(), "Bob");
    EXPECT_TRUE(visuals->HostCrown.Get()->ActiveSelf()) << "the card's player hosts";
    EXPECT_FALSE(CardViewerRig::Usable(rig.viewer->KickButton)) << "the local player does not host";
    EXPECT_TRUE(CardViewerRig::Usable(rig.viewer->ReportButton));
    EXPECT_TRUE(CardViewerRig::Usable(rig.viewer->SendGiftButton));
    EXPECT_FALSE(rig.viewer->AvatarSelectButton.Get()->Enabled());

    // Gift and wardrobe do nothing on a match card; report and mute act through it.
    rig.viewer->ForwardGift();
    rig.viewer->ForwardAvatar();
    rig.viewer->ReportButton.Get()->Press();
    EXPECT_EQ(rig.reportBoxes, std::vector<std::string>{"Bob"});
    rig.viewer->MuteButton.Get()->Press();
    EXPECT_TRUE(bob.IsMuted);
    EXPECT_EQ(rig.mutes, std::vector<std::string>{"p-bob muted"});
    EXPECT_TRUE(CardViewerRig::Shown(rig.viewer->UnmuteButton));
    EXPECT_FALSE(CardViewerRig::Shown(rig.viewer->MuteButton));

    // Unmuted in another list (the card is told without a callback): the viewer follows.
    bob.SetIsMutedWithoutNotify(false);
    EXPECT_TRUE(CardViewerRig::Shown(rig.viewer->MuteButton));
    EXPECT_FALSE(CardViewerRig::Shown(rig.viewer->UnmuteButton));

    // The host moves to Ann: the crown goes and the kick goes through the card's confirmation.
    bob.SetIsHost(false, true);
    EXPECT_FALSE(visuals->HostCrown.Get()->ActiveSelf());
    ASSERT_TRUE(CardViewerRig::Usable(rig.viewer->KickButton));
    rig.viewer->KickButton.Get()->Press();
    ASSERT_EQ(rig.kickBoxes, std::vector<std::string>{"Bob"});
    rig.confirmKick.front()();
    EXPECT_EQ(rig.kicked, std::vector<std::string>{"p-bob"});
}

TEST(PlayerListCardViewer, ShownNicksAreSanitisedGiftsFollowTheNameSettingAndAGoneCardClosesTheViewer) {
    CardViewerRig rig;
    rig.hideNames = true;
    PlayerListCharacterCard_M& eve = rig.Card("p-eve", "<color=#ff0000>Eve</color>", 0, false, false, true);
    PlayerListCharacterCard_M& bob = rig.Card("p-bob", "Bob", 400, false, false, true);
    rig.Run();
    rig.Tap(eve.Object());
    ASSERT_TRUE(rig.viewer->IsOpen());
    EXPECT_EQ(rig.viewer->CharPreviewUntyped.Get()->NickLabel.Get()->Text().find("<color"), std::string::npos);
    EXPECT_FALSE(CardViewerRig::Usable(rig.viewer->SendGiftButton)) << "player names are hidden";
    EXPECT_TRUE(CardViewerRig::Usable(rig.viewer->KickButton)) << "the local player hosts";

    // A refresh of another card leaves the open viewer alone.
    bob.SetIsMutedWithoutNotify(true);
    EXPECT_TRUE(CardViewerRig::Shown(rig.viewer->MuteButton));

    // The card goes with its list: the viewer forgets it and closes.
    platform::SceneObject::DestroyImmediate(&eve.Object());
    EXPECT_FALSE(rig.viewer->IsOpen());
    EXPECT_EQ(rig.viewer->playerInfo, nullptr);

    // The same viewer then opens on the next card tapped.
    rig.Tap(bob.Object());
    ASSERT_TRUE(rig.viewer->IsOpen());
    EXPECT_EQ(rig.viewer->playerInfo->PlayerNick(), "Bob");
    EXPECT_TRUE(CardViewerRig::Shown(rig.viewer->UnmuteButton));
}

}  // namespace
}  // namespace scrivora
