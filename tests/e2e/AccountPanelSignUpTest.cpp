// A new player's first start against the local services: the device login finds no
// account, the account panel opens, the player signs up by mail (age and terms first) and
// logs in, and login ends logged in. The next start on the same device logs in by device
// without the panel.
#include <gtest/gtest.h>

#include <memory>

#include "account/HttpBackendClient.h"
#include "account/NetworkInit.h"
#include "account/PlatformData.h"
#include "account/PlayfabHasAgeChecker.h"
#include "account/PlayfabMailRegistration.h"
#include "account/ZoPlayfabLogin.h"
#include "account/screens/AcceptToS.h"
#include "account/screens/AccountScreens.h"
#include "account/screens/AgeVerification.h"
#include "account/screens/CreateAccountViaMail.h"
#include "account/screens/GoogleSignIn.h"
#include "app/dialogs/HangingPaper.h"
#include "app/settings/MenuSettingKeys.h"
#include "app/tests/DialogTestRig.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputSource.h"
#include "platform/web/HttpClient.h"
#include "testsupport/BoundedWait.h"
#include "tools/services/BackendStore.h"
#include "tools/services/ServicesServer.h"

namespace scrivora::e2e {
namespace {

using Page = SignUpOrLogin::SignUpActivePage;

// One start of the client: its login objects and the account panel over one preference store.
struct ClientStart {
    // Members are built in the order of their declaration. Context therefore runs while ageChecker
    // and platformData don't exist yet: it may take an address or capture this, but must not read
    // them. Services runs for panels, after everything it points to.
    ClientStart(testing::DialogRig& rig, const std::string& baseUrl)
        : http(rig.scene.runtime.Queue()),
          backend(http, baseUrl, std::chrono::milliseconds(5000)),
          login(backend, *rig.manager, {}, Context(rig)),
          network(login, backend),
          ageChecker(backend, [this] { return network.PlayfabUser ? &*network.PlayfabUser : nullptr; }),
          registration(backend, ageChecker, [this] { return network.Initialized(); }),
          settings(rig.store),
          platformData(PlatformHandler::GetOnDesktop(rig.store, "tester")),
          panels(Services(rig)) {
        panels.ShowWhenRegistrationRequired(network);
        // Subscribed before the test passes in the platform data, so the first login end is
        // counted too.
        network.SubscribeLoginEnd([this] { ++loginEnds; });
    }
    PlayfabData::Context Context(testing::DialogRig& rig) {
        PlayfabData::Context context;
        context.preferences = &rig.store;
        context.ageChecker = &ageChecker;
        // The device id is read when the login asks for it, not here, because platformData is
        // built later than login.
        context.deviceId = [this] { return platformData.UserOrDeviceId; };
        return context;
    }
    // Holds pointers into this client and the rig, so the result must not outlive either. No
    // Google sign-in is set; a test that needs one adds it to its copy.
    AccountScreenServices Services(testing::DialogRig& rig) {
        AccountScreenServices s;
        s.boxes = rig.manager;
        s.login = &login;
        s.network = &network;
        s.registration = &registration;
        s.ageChecker = &ageChecker;
        s.settings = &settings;
        return s;
    }

    // Keep this order: each object refers to ones above it, and the reverse order of destruction
    // takes the panels down before the services they use.
    platform::HttpClient http;
    HttpBackendClient backend;
    ZoPlayfabLogin login;
    NetworkInit network;
    PlayfabHasAgeChecker ageChecker;
    PlayfabMailRegistration registration;
    MenuSettings settings;
    PlatformData platformData;
    AccountPanelHost panels;
    // Counts each end of a login, including one that finds no account, so a value above 0 does not
    // mean the player is logged in.
    int loginEnds = 0;
};

// Plays the user: a scripted pointer and keyboard drive the real event system, so a click lands on
// whatever lies at that point of the screen.
struct Screen {
    Screen() {
        platform::ScreenSettings::Main().SetSizePixels({960, 540});
        auto* es = platform::SceneObject::Create(rig.scene.runtime, "EventSystem");
        auto* events = es->AddComponent<platform::EventSystem>();
        events->SetInput(&rig.input);
        events->SetInputSource(&script);
        rig.Frames(2);
    }
    // Corners 0 and 2 are opposite ones: (100, 40) and (300, 80) give (200, 60). The position is
    // taken at the moment of the call, so the layout must have come to rest before it.
    static platform::Vector2 Centre(const platform::Component& c) {
        const auto corners = platform::RectTransform::Of(const_cast<platform::SceneObject&>(c.Object())).WorldCorners();
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }
    // Plays the script to its end, then 30 more frames, so that a page change begun by the input
    // can finish before the next click measures its target.
    void Settle() {
        while (script.FramesLeft() > 0) rig.Frame();
        rig.Frames(30);
    }
    void Click(const platform::Component& c) {
        script.Click(Centre(c)).NextFrame();
        Settle();
    }
    void TypeInto(platform::InputField& field, const std::string& text) {
        if (field.IsFocused()) field.DeactivateInputField();  // the next click selects all again
        // The text comes a frame after the click, when the field has had the chance to take the
        // focus.
        script.Click(Centre(field)).NextFrame().Type(text).NextFrame();
        Settle();
    }
    // Steps frames while waiting, since the client's web answers come in through the scene's
    // queue. The result tells whether the condition came true, so callers assert it.
    bool WaitFor(const std::function<bool()>& done) {
        return testsupport::PumpUntil(done, [this] { rig.Frame(); });
    }

    testing::DialogRig rig;
    platform::ScriptedInputSource script;
};

TEST(AccountPanelSignUp, NewPlayerSignsUpThroughThePanelAndNextStartLogsInByDevice) {
    // The server outlives both client starts, so the account and device link made by the first are
    // there for the second.
    ServicesServer services{ServicesConfig{}};
    ASSERT_TRUE(services.Start());
    Screen s;
    {
        // The block ends the first client before the second is built. The rig and its preference
        // store live on, as they would on one device between two starts.
        ClientStart first(s.rig, services.BaseUrl());
        first.network.OnPlatformDataReceived(first.platformData);
        ASSERT_TRUE(s.WaitFor([&] { return first.loginEnds > 0; }));
        ASSERT_TRUE(first.network.RequireRegistration);
        SignUpOrLogin* panel = first.panels.Panel();
        ASSERT_NE(panel, nullptr);
        // The panel has only just opened; its buttons need their final places before a click can
        // hit them.
        s.Settle();

        // The mail button does not open the form directly: the age page and then the terms come
        // first, and the form is the active page only after both are accepted.
        s.Click(*panel->ButtonSignupViaMail);
        AgeVerification& age = *panel->AgeVerificationPage;
        age.Month->SetValue(4);
        s.TypeInto(*age.Year, "1995");
        s.Click(*age.SubmitButton);
        AcceptToS& terms = *panel->AcceptToSSegment;
        s.Click(*terms.AcceptToSToggle);
        s.Click(*terms.AcceptPPToggle);
        s.Click(*terms.ButtonAccept);
        ASSERT_EQ(panel->ActivePage(), Page::CreateViaMail);
        auto& form = *panel->PageCreateViaMail->GetComponent<CreateAccountViaMail>();
        s.TypeInto(*form.InputFieldRegistrationMail, "first.player@example.org");
        s.TypeInto(*form.InputFieldRegistrationPassword, "drawing-is-fun");
        s.Click(*form.ButtonSendSignupRequest);
        // The page changes only when the server's answer has come, so this waits instead of
        // checking at once.
        ASSERT_TRUE(s.WaitFor([&] { return panel->ActivePage() == Page::LoginViaMail; }));
        s.Settle();
        // The paper asks to confirm the mail; the player closes it and logs in.
        ASSERT_TRUE(panel->Paper->Object().ActiveSelf());
        s.Click(*panel->Paper->HangingPaperCloseButton);

        s.TypeInto(*panel->InputFieldLoginMail, "first.player@example.org");
        s.TypeInto(*panel->InputFieldLoginPassword, "drawing-is-fun");
        s.Click(*panel->ButtonSendLoginRequest);
        ASSERT_TRUE(s.WaitFor([&] { return first.network.Initialized(); }));
        // One end for the device login without an account, one for the login by mail.
        EXPECT_EQ(first.loginEnds, 2);
        EXPECT_FALSE(panel->Object().ActiveSelf());
        // The device link goes out after the login; the next start needs it.
        const std::string device = first.platformData.UserOrDeviceId;
        // Asks the server's own store, because leaving the block destroys the client and its HTTP
        // client with it. A link still on its way could be lost, and the second start would then
        // find no account.
        ASSERT_TRUE(s.WaitFor([&] { return services.Backend().ByDevice(device).has_value(); }));
    }
    // Built from the same store and the same "tester" name as the first start, so it presents the
    // device id that was just linked.
    ClientStart second(s.rig, services.BaseUrl());
    second.network.OnPlatformDataReceived(second.platformData);
    ASSERT_TRUE(s.WaitFor([&] { return second.loginEnds > 0; }));
    EXPECT_TRUE(second.network.Initialized());
    EXPECT_FALSE(second.network.RequireRegistration);
    // No panel was ever made, which is stronger than a hidden one: in the first start Panel() gave
    // an object as soon as registration was required.
    EXPECT_EQ(second.panels.Panel(), nullptr);
}

// The platform data is never passed in here, so no device login runs and the panel is opened by
// hand.
TEST(AccountPanelSignUp, GoogleSignUpMakesTheAccountOnTheLocalBackend) {
    ServicesServer services{ServicesConfig{}};
    ASSERT_TRUE(services.Start());
    Screen s;
    ClientStart client(s.rig, services.BaseUrl());
    // Stands for the platform's Google sign-in: the player is "Cleo".
    FakeGoogleSignIn google(
        [](std::function<void(GoogleSignInOutcome)> done) { done(FakeGoogleSignIn::SignedInAs("Cleo")); });
    // The client's own panel host was built without Google, so a second host gets a copy of the
    // services with it added. The fake is declared before that host and so outlives it.
    AccountScreenServices withGoogle = client.Services(s.rig);
    withGoogle.google = &google;
    AccountPanelHost host(withGoogle);
    SignUpOrLogin& panel = host.ShowSignUpOrLogin();
    s.Settle();
    // Logging in with an unknown Google user makes no account.
    s.Click(*panel.LoginButtonGoogle);
    ASSERT_TRUE(s.WaitFor([&] { return panel.Paper->HangingPaperCloseButton->Object().ActiveInHierarchy(); }));
    EXPECT_FALSE(services.Backend().ByEmail("cleo@google.proxy.test").has_value());
    s.Click(*panel.Paper->HangingPaperCloseButton);
    // Signing up goes through the age and terms pages, then makes it.
    s.Click(*panel.ButtonSignupViaGoogle);
    panel.AgeVerificationPage->Month->SetValue(7);
    s.TypeInto(*panel.AgeVerificationPage->Year, "1990");
    s.Click(*panel.AgeVerificationPage->SubmitButton);
    s.Click(*panel.AcceptToSSegment->AcceptToSToggle);
    s.Click(*panel.AcceptToSSegment->AcceptPPToggle);
    s.Click(*panel.AcceptToSSegment->ButtonAccept);
    // Unlike the mail path there is no separate login step: accepting the terms makes the account
    // and leaves the player logged in.
    ASSERT_TRUE(s.WaitFor([&] { return client.network.Initialized(); }));
    EXPECT_FALSE(panel.Object().ActiveSelf());
    EXPECT_TRUE(services.Backend().ByEmail("cleo@google.proxy.test").has_value());
}

}  // namespace
}  // namespace scrivora::e2e
