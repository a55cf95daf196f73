// The sign-in panel: which buttons show and can be clicked by sign-in and connection state,
// the connect and disconnect buttons with their wait box (the disconnect 0.05 s later on a
// stepped clock), the shown name and the toggle, and the Twitch panel over its sign-in
// logic and the hub.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "core/GlobalVars.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Toggle.h"
#include "streaming/StreamingPrompt.h"
#include "streaming/tests/StreamingTestSupport.h"

namespace scrivora::testing {
namespace {

// A panel whose answers the test sets and whose operations it counts.
class ScriptedPrompt final : public StreamingPrompt {
public:
    // The two flags are set independently, so a test can also make the pair connected but not
    // signed in, which the button table covers as its last row.
    bool signedIn = false;
    bool connected = false;
    std::string name;
    bool saveLogin = true;
    int connects = 0, disconnects = 0, logins = 0, logouts = 0;
    // Keeps the values in call order, so a missing, a surplus and a wrong call to the toggle
    // handler all show up in one comparison.
    std::vector<bool> toggleClicks;

    void ConnectStreamingService() override { ++connects; }
    // The flag drops inside the call, so a button refresh that follows the disconnect already
    // reads the panel as unconnected. ConnectStreamingService has no such effect: a test sets
    // connected itself when the attempt is meant to succeed.
    void DisconnectStreamingService() override {
        ++disconnects;
        connected = false;
    }
    bool IsLoggedInAndCanConnect() const override { return signedIn; }
    void HandleLoginToggleClick(bool value) override { toggleClicks.push_back(value); }
    // Ends the sign-in but leaves the name and the connection flag as they were; a test that needs
    // those changed sets them itself.
    void ClearCachedLoginData() override {
        ++logouts;
        signedIn = false;
    }
    void StartOauthLogin() override { ++logins; }
    Platform Type() const override { return Platform::Twitch; }
    bool StreamingServiceConnected() const override { return connected; }
    std::string CachedName() const override { return name; }
    bool CachedSaveLogin() const override { return saveLogin; }
    StreamingBridge* LiveHub() const override { return hub; }
    // Not owned. MakePanel points it at the fixture's hub while the panel is still inactive, so
    // LiveHub answers with it by the time the panel is enabled.
    StreamingBridge* hub = nullptr;
};

class StreamingPromptTest : public StreamingTest {
protected:
    // Builds a panel with all its parts and hooks in place before it is first enabled. With
    // enabled false the object stays inactive, so the caller can set answers or call Bind and then
    // activate it; the tests of what enabling itself does depend on that gap.
    template <class Panel>
    Panel* MakePanel(bool enabled = true) {
        auto* object = platform::SceneObject::Create("panel");
        // Has to come before AddComponent: on an active object the panel could be enabled while
        // its labels, buttons and hooks are still unset.
        object->SetActive(false);
        auto* panel = object->AddComponent<Panel>();
        // Compiled for ScriptedPrompt only. TwitchStreamingPrompt gets its sign-in through Bind,
        // which the test calls before activating the object.
        if constexpr (std::is_same_v<Panel, ScriptedPrompt>) panel->hub = &hub;
        panel->NameText = Part(object, "name")->AddComponent<platform::Label>();
        panel->SaveLoginToggle = Part(object, "save")->AddComponent<platform::Toggle>();
        panel->ButtonLogin = Part(object, "login")->AddComponent<platform::Button>();
        panel->ButtonLogout = Part(object, "logout")->AddComponent<platform::Button>();
        panel->ButtonConnect = Part(object, "connect")->AddComponent<platform::Button>();
        panel->ButtonDisconnect = Part(object, "disconnect")->AddComponent<platform::Button>();
        // The hooks capture the fixture and append to one string, so both which sound played and
        // the order of sounds can be compared. The trailing space separates entries.
        panel->hooks.clickSound = [this] { sounds += "click "; };
        panel->hooks.backSound = [this] { sounds += "back "; };
        // Showing the box hands back the function that closes it. Openings and closings are
        // counted apart, so a box left open (1 and 0) and one closed twice (1 and 2) both fail a
        // test.
        panel->hooks.showWaitBox = [this] {
            ++waitBoxes;
            return [this] { ++waitCloses; };
        };
        if (enabled) object->SetActive(true);
        return panel;
    }

    static platform::SceneObject* Part(platform::SceneObject* parent, const char* name) {
        return platform::SceneObject::Create(name, parent);
    }
    // Reads the button's own active flag and not that of its parents, so the answer still tells
    // the last refresh after the whole panel has been switched off.
    static bool Shown(const platform::Button* button) { return button->Object().ActiveSelf(); }

    testsupport::SteppedRuntime rt;
    std::string sounds;
    int waitBoxes = 0, waitCloses = 0;
};

TEST_F(StreamingPromptTest, ButtonsFollowTheSignInAndTheConnection) {
    // Inputs first, then the expected state. Being shown and being clickable are separate columns
    // because a hidden button still has a clickable flag, and the test checks it too.
    struct Case {
        bool signedIn, connected;
        bool login, logout, logoutClickable, connect, connectClickable, disconnect, readOnly;
    };
    // Each column follows one input. Login is shown when signed out and logout when signed in;
    // connect is clickable when signed in. Logout is clickable and connect is shown while
    // unconnected; disconnect is shown and the name read-only while connected. So signed in and
    // connected gives a visible logout that cannot be clicked.
    const Case cases[] = {
        {false, false, true, false, true, true, false, false, false},
        {true, false, false, true, true, true, true, false, false},
        {true, true, false, true, false, false, true, true, true},
        {false, true, true, false, false, false, false, true, true},
    };
    auto* panel = MakePanel<ScriptedPrompt>();
    // One panel goes through all rows, so each refresh must also undo what the row before it set,
    // not just switch things on.
    for (const Case& c : cases) {
        panel->signedIn = c.signedIn;
        panel->connected = c.connected;
        panel->RefreshButtons();
        // Names the failing row: signed in but not connected prints as 1/0.
        const std::string at = std::to_string(c.signedIn) + "/" + std::to_string(c.connected);
        EXPECT_EQ(Shown(panel->ButtonLogin), c.login) << at;
        EXPECT_EQ(Shown(panel->ButtonLogout), c.logout) << at;
        EXPECT_EQ(panel->ButtonLogout->Interactable(), c.logoutClickable) << at;
        EXPECT_EQ(Shown(panel->ButtonConnect), c.connect) << at;
        EXPECT_EQ(panel->ButtonConnect->Interactable(), c.connectClickable) << at;
        EXPECT_EQ(Shown(panel->ButtonDisconnect), c.disconnect) << at;
        EXPECT_EQ(panel->NameReadOnly, c.readOnly) << at;
        EXPECT_EQ(panel->SaveLoginToggle->Interactable(), !c.readOnly) << at;
    }
}

TEST_F(StreamingPromptTest, EnablingShowsTheNameAndToggleAndTheButtonsAreBound) {
    auto* panel = MakePanel<ScriptedPrompt>(false);
    // A name of blanks only counts as no name, so the label is expected to show the dash instead.
    panel->name = "  ";
    panel->saveLogin = false;
    // Starts the toggle at the opposite of the saved answer; finding it off afterwards proves that
    // enabling copied the value.
    panel->SaveLoginToggle->SetIsOn(true);
    panel->Object().SetActive(true);
    EXPECT_EQ(panel->NameText->Text(), " - ");
    EXPECT_FALSE(panel->SaveLoginToggle->IsOn());
    rt.Frame();  // the first frame binds the parts
    // Covers two changes: the SetIsOn before activation and the reset made by enabling. Either one
    // reaching the handler would look like a click by the user.
    EXPECT_TRUE(panel->toggleClicks.empty()) << "setting the toggle on enable raises no change";

    // The same call as before activation, but now after binding, so it does reach the handler, and
    // just once.
    panel->SaveLoginToggle->SetIsOn(true);
    EXPECT_EQ(panel->toggleClicks, std::vector<bool>{true});
    panel->ButtonLogin->Press();
    EXPECT_EQ(panel->logins, 1);

    panel->signedIn = true;
    panel->name = "streamer";
    // Changing the answers does not redraw anything. The panel reads them when asked, the name and
    // the buttons through separate calls.
    panel->ShowCachedName();
    panel->RefreshButtons();
    EXPECT_EQ(panel->NameText->Text(), "streamer");
    panel->ButtonLogout->Press();
    EXPECT_EQ(panel->logouts, 1);

    // A connection coming or going elsewhere refreshes the buttons.
    panel->signedIn = true;
    panel->connected = true;
    // The event only prompts a refresh; what the buttons then show comes from the panel's own
    // answer, which is why the flag is set first.
    hub.OnStreamingConnectionStatusChange().Invoke(true);
    EXPECT_TRUE(Shown(panel->ButtonDisconnect));
    panel->Object().SetActive(false);
    // A refresh would now hide the disconnect button, so its staying visible shows that the event
    // no longer reaches the panel.
    panel->connected = false;
    hub.OnStreamingConnectionStatusChange().Invoke(false);
    EXPECT_TRUE(Shown(panel->ButtonDisconnect)) << "a disabled panel is not subscribed";
}

TEST_F(StreamingPromptTest, ConnectShowsTheWaitBoxUntilTheAttemptEnds) {
    auto* panel = MakePanel<ScriptedPrompt>();
    panel->signedIn = true;
    panel->RefreshButtons();
    // Buttons are bound on the first frame, so a press before it would not reach the panel.
    rt.Frame();
    panel->ButtonConnect->Press();
    EXPECT_EQ(panel->connects, 1);
    EXPECT_EQ(sounds, "click ");
    EXPECT_EQ(waitBoxes, 1);
    panel->connected = true;
    // Stands for the end of the attempt: it closes the wait box and refreshes the buttons. The
    // repeated call must find no box left to close.
    panel->FinishConnectionAttempt();
    panel->FinishConnectionAttempt();
    EXPECT_EQ(waitCloses, 1) << "the wait box closes once";
    EXPECT_TRUE(Shown(panel->ButtonDisconnect));

    panel->TryConnect();  // already connected: nothing but a refresh
    EXPECT_EQ(panel->connects, 1);
    EXPECT_EQ(waitBoxes, 1);
}

TEST_F(StreamingPromptTest, DisconnectWaitsFiftyMillisecondsThenClosesTheWaitBox) {
    auto* panel = MakePanel<ScriptedPrompt>();
    panel->signedIn = true;
    panel->connected = true;
    panel->RefreshButtons();
    rt.Frame();
    panel->ButtonDisconnect->Press();
    EXPECT_EQ(sounds, "back ");
    EXPECT_EQ(waitBoxes, 1);
    // Only 0.02 s have passed since the press, short of the 0.05 s wait. Three more frames bring
    // it to 0.08 s, past the wait, and the disconnect must have run exactly once by then.
    rt.Frame(0.02);
    EXPECT_EQ(panel->disconnects, 0);
    rt.Frames(3, 0.02);
    EXPECT_EQ(panel->disconnects, 1);
    EXPECT_EQ(waitCloses, 1);
    // The buttons are refreshed after the disconnect and not before it; otherwise they would still
    // show the connected state.
    EXPECT_TRUE(Shown(panel->ButtonConnect));
    EXPECT_FALSE(Shown(panel->ButtonDisconnect));

    panel->TryDisconnect();  // not connected: nothing
    EXPECT_EQ(waitBoxes, 1);
}

// The sign-ins outlive the panel: a later panel over the same sign-in works, and one that
// went is no longer refreshed.
TEST_F(StreamingPromptTest, TwitchPanelClearsAPartialSavedLoginAndDisconnectsThroughTheHub) {
    platform::MemoryKeyValueStore preferences;
    preferences.SetString(TwitchPrompt::kUsernameKey, "streamer");  // no tokens kept
    auto* signIns = platform::SceneObject::Create("signIns")->AddComponent<StreamingSignIns>();
    StreamingSignIns::Deps deps;
    // The sign-ins get a pointer to the test's local store, which is declared first and so lives
    // to the end of the test.
    deps.preferences = &preferences;
    signIns->Init(hub, std::move(deps));

    auto* first = MakePanel<TwitchStreamingPrompt>(false);
    // Bind comes before activation because enabling already consults the sign-in: it is what
    // clears the incomplete saved login checked next.
    first->Bind(signIns->Twitch(), signIns->TwitchSlot());
    first->Object().SetActive(true);
    EXPECT_EQ(preferences.GetString(TwitchPrompt::kUsernameKey, "?"), "");
    EXPECT_EQ(first->NameText->Text(), " - ");
    EXPECT_TRUE(Shown(first->ButtonLogin));
    EXPECT_FALSE(first->ButtonConnect->Interactable());
    platform::SceneObject::DestroyImmediate(&first->Object());
    // The sign-in keeps the slot beyond the panel's life, so the destroyed panel has to take its
    // pointer out. A pointer left there would dangle when the next call asks for a refresh.
    EXPECT_EQ(signIns->TwitchSlot()->panel, nullptr);
    signIns->Twitch().ClearCachedLoginData();  // refreshes no panel

    auto* panel = MakePanel<TwitchStreamingPrompt>(false);
    panel->Bind(signIns->Twitch(), signIns->TwitchSlot());
    panel->Object().SetActive(true);
    // The service goes straight to the hub, not through the panel, yet the panel must report it
    // and show disconnect, even though nobody is signed in.
    const auto service = Connect(Platform::Twitch);
    EXPECT_TRUE(panel->StreamingServiceConnected());
    EXPECT_TRUE(Shown(panel->ButtonDisconnect));
    rt.Frame();
    panel->ButtonDisconnect->Press();
    // Two frames of 0.05 s make 0.1 s, enough to get past the wait before the disconnect.
    rt.Frames(2, 0.05);
    EXPECT_EQ(service->DisconnectCalls, 1);
    EXPECT_FALSE(panel->StreamingServiceConnected());
    EXPECT_FALSE(Shown(panel->ButtonDisconnect));
}

TEST_F(StreamingPromptTest, BackToTheMainMenuWithAYouTubeChatDisconnectsEveryChat) {
    auto* object = platform::SceneObject::Create("signIns");
    // The component has to survive the scene loads below in order to react to them.
    object->KeepAcrossSceneLoads();
    auto* signIns = object->AddComponent<StreamingSignIns>();
    signIns->Init(hub, {});
    platform::SceneManager& scenes = rt.runtime.Scenes();
    scenes.RegisterScene(GlobalVars::SCENE_ACTIVE_PLATFORM_MENU(), [](platform::Scene&) {});
    scenes.RegisterScene("Lobby", [](platform::Scene&) {});

    const auto twitch = Connect(Platform::Twitch);
    // The check for a loaded scene matters: had the load failed, a disconnect count of 0 would
    // prove nothing.
    ASSERT_NE(scenes.LoadScene(GlobalVars::SCENE_ACTIVE_PLATFORM_MENU()), nullptr);
    EXPECT_EQ(twitch->DisconnectCalls, 0) << "no YouTube chat: the Twitch chat stays";

    const auto youtube = Connect(Platform::YouTube);
    // Loading another scene with YouTube connected leaves it alone, so it takes both the menu
    // scene and a YouTube chat to disconnect. The menu load that follows then ends the Twitch chat
    // as well.
    ASSERT_NE(scenes.LoadScene("Lobby"), nullptr);
    EXPECT_EQ(youtube->DisconnectCalls, 0);
    ASSERT_NE(scenes.LoadScene(GlobalVars::SCENE_ACTIVE_PLATFORM_MENU()), nullptr);
    EXPECT_EQ(youtube->DisconnectCalls, 1);
    EXPECT_EQ(twitch->DisconnectCalls, 1);
    EXPECT_FALSE(hub.AnyConnected());
}

}  // namespace
}  // namespace scrivora::testing
