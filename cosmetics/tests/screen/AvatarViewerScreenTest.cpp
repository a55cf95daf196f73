// The phone player viewer, built with the phone layout forced on and drawn by the software
// renderer: its buttons for oneself, another player, as host and with hidden names, the
// forwarding to its host, mute toggling and the sanitised nick. Reference screenshots in
// cosmetics/tests/data; SCRIVORA_UPDATE_SCREENSHOTS=1 rewrites them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/tests/DialogTestRig.h"
#include "core/GlobalVars.h"
#include "cosmetics/pickers/PickerScreens.h"
#include "platform/render/Camera2D.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SoftwareRasterizer.h"
#include "platform/render/tests/RenderTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScreenSettings.h"
#include "platform/ui/TextMeasurer.h"

namespace scrivora {
namespace {

// Opens the player viewer on a scripted slot and checks which buttons are shown and usable, what a
// press passes on, and two rendered pictures. The fixture builds one closed viewer per test; Show
// binds it to a host, UpdateIfOpen refreshes it for that host, and Forget closes it. Presses come
// back as strings in the host's calls list, in order. Text measurement and screen size are shared
// settings that SetUp fills in before the viewer is built.
constexpr int kWidth = 540, kHeight = 960;

void ExpectScreen(const platform::RgbaImage& actual, const std::string& name) {
    platform::testing::ExpectMatchesReferenceIn("cosmetics/tests/data", actual, name, 24, 0.01);
}

// A slot as the viewer sees it; it records what the viewer forwards.
struct ScriptedHost final : IAvatarViewerHost {
    // The defaults describe another, unmuted player seen by someone who is not the host. hostFlag
    // only answers LocalUserIsHost and is separate from the host argument passed to Show.
    bool self = false, muted = false, hostFlag = false;
    std::string nick = "Eve";
    SkiffPresence presence{"PID-EVE", "Eve"};
    std::vector<std::string> calls;

    bool IsSelf() const override { return self; }
    bool IsMuted() const override { return muted; }
    bool LocalUserIsHost() const override { return hostFlag; }
    std::string PlayerNick() const override { return nick; }
    // Null here and in the two other getters below: the viewer has to open for a slot without a
    // character, game player or step host.
    const scrivora::CharacterObject* CharacterObject() const override { return nullptr; }
    const SkiffPresence* Player() const override { return &presence; }
    const GameSpecPlayer* AssocSyncPlayer() const override { return nullptr; }
    platform::Component* TimedStepHost() override { return nullptr; }
    void Gift() override { calls.push_back("gift"); }
    void Kick() override { calls.push_back("kick"); }
    void OpenAvatarSelection() override { calls.push_back("avatar"); }
    void Report() override { calls.push_back("report"); }
    void ShowProfile() override { calls.push_back("profile"); }
    // Flips the state that IsMuted reports as well as recording the call. Muting and unmuting both
    // arrive here, so both are logged as "mute".
    void ToggleMute() override {
        calls.push_back("mute");
        muted = !muted;
    }
};

struct AvatarViewerScreen : ::testing::Test {
    std::shared_ptr<platform::FontLibrary> fonts = platform::testing::LoadTestFonts();
    // Constructed before SetUp runs, so the phone layout is already on when SetUp asserts it and
    // builds the viewer.
    testing::DialogRig rig{{true, true, {}, {}}};
    AvatarViewer_M* viewer = nullptr;
    bool hideNames = false;

    void SetUp() override {
        ASSERT_TRUE(fonts);
        ASSERT_TRUE(GlobalVars::IsMobile());
        platform::TextMeasurement::Install(std::make_shared<platform::FontTextMeasurer>(fonts));
        platform::ScreenSettings::Main().SetSizePixels({kWidth, kHeight});
        platform::SceneObject::Create(rig.scene.runtime, "Camera")
            ->AddComponent<platform::Camera2D>()
            ->backgroundColor = {0.22f, 0.30f, 0.36f, 1};
        viewer = BuildAvatarViewer(rig.scene.runtime, nullptr);
        // Reads the fixture's flag at each call, so a test can change hideNames between two Show
        // calls on the same viewer.
        viewer->hidePlayerNames = [this] { return hideNames; };
        rig.Frames(2);
    }
    // The measurer is installed globally, so it is removed here to keep it from reaching later
    // tests.
    void TearDown() override { platform::TextMeasurement::Install(nullptr); }
    platform::RgbaImage Render() {
        // Runs frames first so that changes made by Show are laid out before drawing. The raster
        // has the same size as the screen set in SetUp.
        rig.Frames(3);
        platform::SoftwareRasterizer screen(kWidth, kHeight);
        platform::SceneRenderer renderer(fonts);
        renderer.Render(screen);
        return screen.Image();
    }
    // Looks at the button's own active flag, not its parents', so it says nothing about whether
    // the viewer is open.
    static bool Shown(const platform::Handle<platform::Button>& b) { return b.Get()->Object().ActiveSelf(); }
    // Separate from Shown: for oneself the mute button is visible but cannot be pressed.
    static bool Usable(const platform::Handle<platform::Button>& b) { return b.Get()->Interactable(); }
};

TEST_F(AvatarViewerScreen, ButtonsForOneselfAnotherPlayerAsHostAndWithHiddenNames) {
    EXPECT_FALSE(viewer->IsOpen()) << "hidden when it starts";
    EXPECT_FALSE(Shown(viewer->ShowProfileButton)) << "nothing shows profiles";
    struct Case {
        const char* name;
        // The first three flags are inputs, the five after them the expected state. In the last
        // case a host with hidden names can still kick, report and mute, but the gift button is
        // off.
        bool self, isHost, hideNames;
        bool kick, report, gift, muteUsable, avatar;
    };
    for (const Case c : {
             Case{"self", true, false, false, false, false, false, false, true},
             Case{"self as host", true, true, false, false, false, false, false, true},
             Case{"other", false, false, false, false, true, true, true, false},
             Case{"other as host", false, true, false, true, true, true, true, false},
             Case{"other, names hidden", false, true, true, true, true, false, true, false},
         }) {
        SCOPED_TRACE(c.name);
        ScriptedHost host;
        host.self = c.self;
        hideNames = c.hideNames;
        // host.hostFlag stays false in every case, so the kick button in "other as host" follows
        // the argument given here. hideNames has to be set before this call.
        viewer->Show(host, c.isHost);
        EXPECT_TRUE(viewer->IsOpenOn(host));
        EXPECT_EQ(Usable(viewer->KickButton), c.kick);
        EXPECT_EQ(Usable(viewer->ReportButton), c.report);
        EXPECT_EQ(Usable(viewer->SendGiftButton), c.gift);
        EXPECT_TRUE(Shown(viewer->MuteButton));
        EXPECT_EQ(Usable(viewer->MuteButton), c.muteUsable);
        EXPECT_FALSE(Shown(viewer->UnmuteButton));
        EXPECT_EQ(viewer->AvatarSelectButton.Get()->Enabled(), c.avatar);
        EXPECT_FALSE(Shown(viewer->ShowProfileButton));
        // The host dies at the end of each pass while the viewer lives on, so it must let go of
        // the host first.
        viewer->Forget(host);
        EXPECT_FALSE(viewer->IsOpen());
    }
}

TEST_F(AvatarViewerScreen, AnotherPlayerAsHostForwardsAndTogglesMute) {
    ScriptedHost host;
    // Markup in a nick must not reach the label, where it could restyle the text; the find below
    // expects no colour tag.
    host.nick = "<color=#ff0000>Eve</color>";
    viewer->Show(host, true);
    ExpectScreen(Render(), "viewer-other-as-host.png");
    EXPECT_EQ(viewer->CharPreviewUntyped.Get()->NickLabel.Get()->Text().find("<color"), std::string::npos);

    viewer->KickButton.Get()->Press();
    viewer->ReportButton.Get()->Press();
    viewer->SendGiftButton.Get()->Press();
    viewer->MuteButton.Get()->Press();
    // No frame runs between the press and these checks, so the two mute buttons have to swap
    // within the press itself.
    EXPECT_TRUE(host.muted);
    EXPECT_FALSE(Shown(viewer->MuteButton));
    EXPECT_TRUE(Shown(viewer->UnmuteButton));
    viewer->UnmuteButton.Get()->Press();
    EXPECT_TRUE(Shown(viewer->MuteButton));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"kick", "report", "gift", "mute", "mute"}));

    // Another slot's refresh leaves the open viewer alone.
    ScriptedHost other;
    // The open host is unmuted again after two toggles, so accepting this muted slot would swap
    // Mute for Unmute and fail the check.
    other.muted = true;
    viewer->UpdateIfOpen(other, true);
    EXPECT_TRUE(Shown(viewer->MuteButton));
}

TEST_F(AvatarViewerScreen, OneselfOpensTheWardrobe) {
    ScriptedHost host;
    host.self = true;
    // Host on both routes, the flag and the argument, yet kicking oneself stays impossible: the
    // list ends up holding only "avatar".
    host.hostFlag = true;
    viewer->Show(host, true);
    ExpectScreen(Render(), "viewer-self.png");
    viewer->AvatarSelectButton.Get()->Press();
    viewer->KickButton.Get()->Press();  // not interactable: nothing
    EXPECT_EQ(host.calls, std::vector<std::string>{"avatar"});
}

}  // namespace
}  // namespace scrivora
