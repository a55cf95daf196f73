// The browser-login box built by its templates in the real dialog manager over the real
// browser login and bridge (a scripted backend; the browser is a recorded address). The
// phone box starts the attempt as it opens and offers the prompt after an error; the
// desktop box waits for the player. The link dialogue of the settings runs the same login.
// SCRIVORA_UPDATE_SCREENSHOTS=1 rewrites the references.
#include <gtest/gtest.h>

#include "account/browser/BrowserLogin.h"
#include "account/browser/BrowserLoginBox_D.h"
#include "account/browser/BrowserLoginBox_M.h"
#include "account/screens/LinkAccountDialogue.h"
#include "account/tests/ScriptedBackend.h"
#include "app/tests/DialogTestRig.h"
#include "platform/render/Camera2D.h"
#include "platform/render/tests/RenderTestSupport.h"
#include "testsupport/ui/ScreenRig.h"

namespace scrivora {
namespace {

using LoginError = AuthProxyLoginResult::LoginError;

struct BrowserBoxRig {
    // A phone screen (2340x1080 at a third).
    static constexpr int kWidth = 780, kHeight = 360;

    explicit BrowserBoxRig(bool phone) : rig(Options(phone)) {
        platform::ScreenSettings::Main().SetSizePixels({kWidth, kHeight});
        auto* camera = platform::SceneObject::Create(rig.scene.runtime, "Camera")->AddComponent<platform::Camera2D>();
        camera->backgroundColor = {0.22f, 0.30f, 0.36f, 1};
        BrowserLoginConf conf;
        conf._supportedProviders = {OAuthProviderConf{OAuthProvider::Steam, "https://auth.example/steam", ""}};
        login = platform::SceneObject::Create(rig.scene.runtime, "BrowserLogin")
                    ->AddComponent<BrowserLogin>(bridge, backend, conf);
        show = InstallBrowserLoginBox(*rig.manager, *login);
        InstallLinkAccountDialogue(*rig.manager, *login);
        rig.Frames(2);
    }
    static testing::DialogRigOptions Options(bool phone) {
        testing::DialogRigOptions options;
        options.mobile = phone;
        return options;
    }
    AuthProxyBridge::Hooks Hooks() {
        AuthProxyBridge::Hooks hooks;
        hooks.openUrl = [this](const std::string& url, std::string*) {
            opened.push_back(url);
            return true;
        };
        hooks.useLoopback = false;  // the deep link, as on phones
        return hooks;
    }
    BrowserLoginBox* Box() { return rig.Last<BrowserLoginBox>(); }
    // The browser comes back to this attempt's callback address without a result.
    void ReturnWithoutResult() {
        const std::string& url = opened.back();
        const std::size_t from = url.find("zoReturnUri=") + 12;
        bridge.HandleDeepLinkCall(url.substr(from, url.find('&', from) - from));
    }
    platform::RgbaImage Render() { return testsupport::RenderScreen(kWidth, kHeight); }

    testing::DialogRig rig;
    std::vector<std::string> opened;
    testing_account::ScriptedBackend backend;
    AuthProxyBridge bridge{Hooks()};
    BrowserLogin* login = nullptr;
    std::function<void(OAuthProvider, bool)> show;
};

void ExpectScreen(const platform::RgbaImage& actual, const std::string& name) {
    platform::testing::ExpectMatchesReferenceIn("account/browser/tests/data", actual, name, 24, 0.01);
}

TEST(BrowserLoginBoxScreenTest, PhoneBoxStartsAtOnceAndRetriesFromThePromptAfterAnError) {
    BrowserBoxRig r(true);
    r.show(OAuthProvider::Steam, false);
    r.rig.Frames(10);
    auto* box = dynamic_cast<BrowserLoginBox_M*>(r.Box());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(r.opened.size(), 1u) << "the phone box opens the browser without a prompt";
    EXPECT_TRUE(box->LoaderWrapper->ActiveSelf());
    EXPECT_FALSE(box->PromptUserButtonWrapper->ActiveSelf());
    ExpectScreen(r.Render(), "browser-login-phone-waiting.png");

    r.ReturnWithoutResult();
    r.rig.Frames(10);
    ASSERT_EQ(box->LastLoginError(), LoginError::IncompleteResponse);
    ASSERT_TRUE(box->ErrorAckButtonWrapper->ActiveSelf());
    box->ErrorAckButton->Press();
    r.rig.Frames(10);
    EXPECT_TRUE(box->PromptUserButtonWrapper->ActiveSelf());
    EXPECT_EQ(box->Message->Text(), "Log in via Steam in your browser");
    ExpectScreen(r.Render(), "browser-login-phone-prompt.png");

    box->StartButton->Press();
    EXPECT_EQ(r.opened.size(), 2u);
}

TEST(BrowserLoginBoxScreenTest, DesktopBoxWaitsForThePlayer) {
    BrowserBoxRig r(false);
    r.show(OAuthProvider::Steam, false);
    r.rig.Frames(10);
    auto* box = dynamic_cast<BrowserLoginBox_D*>(r.Box());
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(r.opened.empty());
    EXPECT_TRUE(box->PromptUserButtonWrapper->ActiveSelf());
    box->StartButton->Press();
    EXPECT_EQ(r.opened.size(), 1u);
}

// The settings menu's link dialogue: Steam in the browser, an error shown with its
// acknowledgement, and no way out while the attempt runs.
TEST(BrowserLoginBoxScreenTest, LinkAccountDialogueRunsASteamBrowserLogin) {
    BrowserBoxRig r(true);
    ASSERT_NE(r.rig.manager->ShowAccountLinkBox(), nullptr);
    r.rig.Frames(10);
    auto* dialogue = r.rig.Last<LinkAccountDialogue>();
    ASSERT_NE(dialogue, nullptr);
    ASSERT_NE(dialogue->nameOptionButton_Mobile, nullptr) << "the phone layout";
    EXPECT_EQ(dialogue->nameOptionText_Mobile->Text(), "Log in via Steam in your browser");
    ExpectScreen(r.Render(), "link-account-phone.png");

    dialogue->nameOptionButton_Mobile->Press();
    ASSERT_EQ(r.opened.size(), 1u);
    EXPECT_NE(r.opened[0].find("zoCreateAccount=False"), std::string::npos) << "linking never creates an account";
    r.rig.Escape();
    r.rig.Frames(5);
    ASSERT_EQ(r.rig.Last<LinkAccountDialogue>(), dialogue) << "a running attempt cannot be abandoned";

    r.ReturnWithoutResult();
    r.rig.Frames(10);
    EXPECT_EQ(dialogue->LastLoginError(), LoginError::IncompleteResponse);
    EXPECT_TRUE(dialogue->StatusDialogue->ActiveSelf());
    EXPECT_EQ(dialogue->statusDialogueText->Text(), r.login->GetMsgForError(LoginError::IncompleteResponse));
    dialogue->statusDialogueButton->Press();
    EXPECT_TRUE(dialogue->NameOptionsDialogue->ActiveSelf());
    r.rig.Escape();
    r.rig.Frames(5);
    EXPECT_EQ(r.rig.Last<LinkAccountDialogue>(), nullptr);
}

}  // namespace
}  // namespace scrivora
