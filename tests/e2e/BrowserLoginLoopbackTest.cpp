// The browser login on loopback against the local services' fake auth proxy: the real
// account panel, browser login box, bridge and loopback server; the test plays the browser
// (it follows the redirects with an HTTP client). Time-outs run on the rig's stepped clock.
#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>

#include "account/HttpBackendClient.h"
#include "account/NetworkInit.h"
#include "account/ZoPlayfabLogin.h"
#include "account/browser/BrowserLogin.h"
#include "account/browser/BrowserLoginBox.h"
#include "account/screens/AccountScreens.h"
#include "app/tests/DialogTestRig.h"
#include "platform/codec/TextEncoding.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputSource.h"
#include "platform/web/HttpClient.h"
#include "testsupport/BoundedWait.h"
#include "testsupport/TempDir.h"
#include "testsupport/core/SharedInterfaceFakes.h"
#include "tools/services/BackendStore.h"
#include "tools/services/ServicesServer.h"

namespace scrivora::e2e {
namespace {

using LoginError = AuthProxyLoginResult::LoginError;

// Plays a browser sign-in from end to end: BrowserRig starts the local services and builds the
// account panel, login box and bridge on them, and its openUrl hook records the start address
// instead of launching a browser. A test hands that address to Browse, which follows the redirects
// through the proxy to the loopback callback and its result page. Browse blocks the test thread
// and steps no frame, so a test then pumps frames until the outcome lands in finished. Tests
// append parameters such as an account name to the recorded address to steer the proxy.
struct Visit {
    int status = 0;
    std::string body;
    std::string contentType;
    std::vector<std::string> path;  // every address the browser went to
};

// Plays the system browser: GET, and follow redirects (absolute or relative).
Visit Browse(std::string url) {
    // The status stays 0 when the first request gets no answer. When a later hop gets none, the
    // visit keeps the redirect's status and body, but path already ends with the address that
    // failed.
    Visit visit;
    // Six requests at most, so a redirect loop ends here; the visit returned then still carries
    // status 302.
    for (int hop = 0; hop < 6; ++hop) {
        visit.path.push_back(url);
        const std::size_t schemeEnd = url.find("://") + 3;
        const std::size_t pathStart = url.find('/', schemeEnd);
        const std::string origin = url.substr(0, pathStart);
        const std::string target = pathStart == std::string::npos ? "/" : url.substr(pathStart);
        httplib::Client client(origin);
        client.set_connection_timeout(5);
        client.set_read_timeout(5);
        const auto answer = client.Get(target);
        if (!answer) return visit;
        visit.status = answer->status;
        visit.body = answer->body;
        visit.contentType = answer->get_header_value("Content-Type");
        if (answer->status != 302) return visit;
        const std::string location = answer->get_header_value("Location");
        if (location.find("://") != std::string::npos) {
            url = location;
        } else {
            // The query goes first because it may contain slashes that would mislead rfind. From
            // target "/a/b?x=/y" the folder is "/a/", so the location "done.html" becomes origin +
            // "/a/done.html".
            const std::string withoutQuery = target.substr(0, target.find('?'));
            url = origin + withoutQuery.substr(0, withoutQuery.rfind('/') + 1) + location;
        }
    }
    return visit;
}

// The member order below matters: later members are built from earlier ones, and the constructor
// body wires them once all exist. Each test makes its own rig, so opened and finished start empty.
struct BrowserRig {
    BrowserRig() {
        platform::ScreenSettings::Main().SetSizePixels({960, 540});
        auto* es = platform::SceneObject::Create(rig.scene.runtime, "EventSystem");
        auto* events = es->AddComponent<platform::EventSystem>();
        events->SetInput(&rig.input);
        events->SetInputSource(&script);
        std::filesystem::create_directories(assets / "AuthProxyHosting");
        std::ofstream(assets / "AuthProxyHosting" / "style.css") << "body { color: #333; }";
        // Lies one level above the folder with the style sheet, so the path test can ask for a
        // file that really exists.
        std::ofstream(assets.Path() / "secret.txt") << "not for the browser";
        BrowserLoginConf conf;
        // The list may hold empty entries. Steam's address points at the local services, so the
        // attempt never leaves this machine.
        conf._supportedProviders = {
            std::nullopt, OAuthProviderConf{OAuthProvider::Steam, "", services.BaseUrl() + "/authproxy/steam"}};
        browserLogin = platform::SceneObject::Create(rig.scene.runtime, "BrowserLogin")
                           ->AddComponent<BrowserLogin>(bridge, backend, conf);
        browserLogin->_useLocalServer = true;
        browserLogin->design = &designSink_;
        // Keeps every outcome rather than the last one, so a test also notices an attempt that
        // finishes twice.
        browserLogin->OnLoginFinished.Subscribe(
            [this](LoginError error, OAuthProvider, const std::optional<BrowserLoginData>&) {
                finished.push_back(error);
            });
        AccountScreenServices s;
        s.boxes = rig.manager;
        s.login = &login;
        s.network = &network;
        s.browserLogin = browserLogin;
        s.showBrowserLogin = InstallBrowserLoginBox(*rig.manager, *browserLogin);
        panels = std::make_unique<AccountPanelHost>(s);
        rig.Frames(2);
    }
    // Runs while bridge is being initialised, so it may use only members declared above bridge;
    // assets and opened are.
    AuthProxyBridge::Hooks Hooks() {
        AuthProxyBridge::Hooks hooks;
        hooks.openUrl = [this](const std::string& url, std::string*) {
            opened.push_back(url);
            // Tells the bridge that a browser was opened; the test visits the recorded address
            // later, when it chooses.
            return true;
        };
        hooks.assetFolder = assets.Path().string();
        return hooks;
    }
    static platform::Vector2 Centre(const platform::Component& c) {
        // Corners 0 and 2 are diagonal opposites, so their midpoint is the centre: (100, 40) and
        // (300, 80) give (200, 60). The cast is needed because Of wants a mutable object; nothing
        // is changed here.
        const auto corners = platform::RectTransform::Of(const_cast<platform::SceneObject&>(c.Object())).WorldCorners();
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }
    // The click is only scripted at first. Frames run until the script is used up, then ten more
    // let the interface react before the caller looks at it.
    void Click(const platform::Component& c) {
        script.Click(Centre(c)).NextFrame();
        while (script.FramesLeft() > 0) rig.Frame();
        rig.Frames(10);
    }
    // Null while no login box is open, which the tests use to check that it has closed.
    BrowserLoginBox* Box() { return rig.Last<BrowserLoginBox>(); }
    // Opens the panel, presses the Steam button and the box's start button.
    void StartSteamLogin() {
        SignUpOrLogin& panel = panels->ShowSignUpOrLogin();
        rig.Frames(10);
        Click(*panel.LoginButtonSteam);
        // A failed ASSERT leaves only this helper, not the calling test, but it keeps the next
        // line from using a null box.
        ASSERT_NE(Box(), nullptr);
        Click(*Box()->StartButton);
        ASSERT_EQ(opened.size(), 1u);
    }
    // The callback address the bridge put into the start address.
    std::string Callback() const {
        const std::string& url = opened.back();
        // 12 is the length of "zoReturnUri=". The value runs to the next '&' and is taken as it
        // stands, without URL decoding. An address must have been opened before this is called.
        const std::size_t from = url.find("zoReturnUri=") + 12;
        return url.substr(from, url.find('&', from) - from);
    }
    // Steps frames while waiting, since the sign-in's outcome reaches the game objects through
    // them; returns false if done never holds within the bounded wait.
    bool WaitFor(const std::function<bool()>& done) {
        return testsupport::PumpUntil(done, [this] { rig.Frame(); });
    }

    ServicesServer services{ServicesConfig{}};
    // Kept as a member so that each test can assert it; gtest's fatal assertions cannot be used in
    // a constructor.
    bool started = services.Start();  // before the backend client reads the address
    testing::DialogRig rig;
    platform::ScriptedInputSource script;
    testsupport::TempDir assets;
    platform::HttpClient http{rig.scene.runtime.Queue()};
    HttpBackendClient backend{http, services.BaseUrl(), std::chrono::milliseconds(5000)};
    ZoPlayfabLogin login{backend, *rig.manager, {}, {}};
    NetworkInit network{login, backend};
    std::vector<std::string> opened;
    AuthProxyBridge bridge{Hooks()};
    BrowserLogin* browserLogin = nullptr;
    std::unique_ptr<AccountPanelHost> panels;
    std::vector<LoginError> finished;
    std::vector<std::string> events_;
    // Writes into events_, which therefore has to be declared first.
    testsupport::RecordingDesignEvents designSink_{events_};
};

TEST(BrowserLoginLoopback, SteamSignInThroughTheFakeProxyLogsThePlayerIn) {
    BrowserRig s;
    ASSERT_TRUE(s.started);
    s.StartSteamLogin();
    const std::string callback = s.Callback();
    // rfind with position 0 is a starts-with check: the port varies, the host does not.
    EXPECT_EQ(callback.rfind("http://127.0.0.1:", 0), 0u);
    EXPECT_NE(s.opened.back().find("&zoCreateAccount=True"), std::string::npos);
    // A running attempt cannot be abandoned: neither cancel nor Escape closes the box.
    s.rig.Escape();
    s.rig.Frames(3);
    EXPECT_NE(s.Box(), nullptr);

    const Visit visit = Browse(s.opened.back() + "&account=Ada");
    EXPECT_EQ(visit.status, 200);
    EXPECT_NE(visit.body.find("You have successfully logged in."), std::string::npos);
    EXPECT_EQ(visit.contentType.rfind("text/html", 0), 0u);
    // At least the start address, the callback with the result, and the page. The exact match
    // below also shows that the result's query is gone from the last address.
    ASSERT_GE(visit.path.size(), 3u);
    EXPECT_EQ(visit.path.back(), callback + "login_success.html");

    ASSERT_TRUE(s.WaitFor([&] { return s.network.Initialized(); }));
    // Comparing the whole list proves that the attempt finished once, not just that it succeeded.
    ASSERT_EQ(s.finished, std::vector<LoginError>{LoginError::None});
    EXPECT_FALSE(s.panels->Panel()->Object().ActiveSelf());
    s.rig.Frames(5);
    EXPECT_EQ(s.Box(), nullptr);  // closed after the identity record was handed over
    // The account was created on the way: "Ada" signed in with zoCreateAccount=True and is now
    // stored under this address.
    EXPECT_TRUE(s.services.Backend().ByEmail("ada@steam.proxy.test").has_value());
}

// Both refusals end on the same page file with different text, so the body is checked as well as
// the address.
TEST(BrowserLoginLoopback, RefusedAndUnknownAccountsShowTheirPages) {
    struct Case {
        std::string extra;
        bool create;
        LoginError error;
        std::string page;
    };
    const Case cases[] = {
        {"&outcome=fail", true, LoginError::AuthFailed, "Failed to sign you in!"},
        {"&account=Nobody", false, LoginError::AccountNotFound, "No associated account found."},
    };
    for (const Case& c : cases) {
        BrowserRig s;
        ASSERT_TRUE(s.started);
        // Called directly rather than through the panel, whose Steam button asks for account
        // creation; the unknown account needs create to be false.
        s.browserLogin->TryBrowserLogin(OAuthProvider::Steam, c.create);
        ASSERT_EQ(s.opened.size(), 1u);
        const Visit visit = Browse(s.opened.back() + c.extra);
        EXPECT_NE(visit.body.find(c.page), std::string::npos) << visit.body;
        EXPECT_NE(visit.path.back().find("login_failed.html"), std::string::npos);
        ASSERT_TRUE(s.WaitFor([&] { return !s.finished.empty(); }));
        EXPECT_EQ(s.finished, std::vector<LoginError>{c.error});
        EXPECT_FALSE(s.network.Initialized());
    }
}

TEST(BrowserLoginLoopback, OnlyTheAttemptsAddressWithAResultIsTaken) {
    BrowserRig s;
    ASSERT_TRUE(s.started);
    s.StartSteamLogin();
    const std::string callback = s.Callback();
    const std::size_t portEnd = callback.find('/', 7);
    const std::string origin = callback.substr(0, portEnd);
    // A complete result without a failure, so only the address can be why it is turned down.
    // Base64 may contain '+', '/' and '=', hence the URL encoding. The third target below is the
    // reverse case: the right address with no result.
    const std::string forged = "loginResult=" + platform::UrlEncode(platform::Base64Encode(std::string(
                                                    R"({"SessionTicket":"T","PlayfabId":"P","EntityToken":"E",)"
                                                    R"("EntityId":"I","FailureType":0})")));
    for (const std::string& target : {"/?" + forged, "/someone-else/?" + forged, callback.substr(portEnd)}) {
        const Visit visit = Browse(origin + target);
        EXPECT_EQ(visit.status, 404) << target;
    }
    // Gives anything the requests may have queued time to arrive before checking that nothing did.
    s.rig.Frames(5);
    EXPECT_TRUE(s.bridge.LoginInProgress());
    EXPECT_TRUE(s.finished.empty());
    // The loopback server's other routes.
    const Visit health = Browse(origin + "/health");
    EXPECT_EQ(health.status, 200);
    EXPECT_EQ(health.body, "OK");
    const Visit style = Browse(callback + "style.css");
    EXPECT_EQ(style.status, 200);
    EXPECT_EQ(style.contentType.rfind("text/css", 0), 0u);
    // The same existing file by a plain parent step, a percent-encoded one and its absolute path.
    for (const std::string& escape : {std::string("/../secret.txt"), std::string("/%2e%2e/secret.txt"),
                                      "/" + s.assets.Path().string() + "/secret.txt"})
        EXPECT_EQ(Browse(origin + escape).status, 404) << escape;
    // A malformed result on the right address ends the attempt as incomplete.
    const Visit broken = Browse(callback + "?loginResult=bm90IGpzb24=");
    EXPECT_NE(broken.path.back().find("login_failed.html"), std::string::npos);
    ASSERT_TRUE(s.WaitFor([&] { return !s.finished.empty(); }));
    EXPECT_EQ(s.finished, std::vector<LoginError>{LoginError::IncompleteResponse});
    // After the error the box can be closed.
    ASSERT_NE(s.Box(), nullptr);
    EXPECT_EQ(s.Box()->Message->Text(), s.browserLogin->Conf()._failMsgToUser);
    s.Click(*s.Box()->ErrorAckButton);
    s.Click(*s.Box()->CancelButton);
    s.rig.Frames(3);
    EXPECT_EQ(s.Box(), nullptr);
}

TEST(BrowserLoginLoopback, NoAnswerWithinTheTimeOutEndsTheAttempt) {
    BrowserRig s;
    ASSERT_TRUE(s.started);
    s.StartSteamLogin();
    // One frame carrying 59 s of stepped time, with no real waiting. The attempt still runs here;
    // the further 1.5 s makes 60.5 s plus the short frames, which is past the limit.
    s.rig.Frame(59.0);
    s.rig.Frames(2);
    EXPECT_TRUE(s.finished.empty());
    EXPECT_TRUE(s.bridge.LoginInProgress());
    s.rig.Frame(1.5);
    s.rig.Frames(2);
    ASSERT_EQ(s.finished, std::vector<LoginError>{LoginError::Timeout});
    // Exactly one event, although more frames ran after the time-out.
    EXPECT_EQ(std::count(s.events_.begin(), s.events_.end(), "BrowserLogin:Timeout"), 1);
    ASSERT_NE(s.Box(), nullptr);
    EXPECT_EQ(s.Box()->Message->Text(), s.browserLogin->Conf()._failMsgTimeout);
    // An answer after the time-out reaches nobody.
    Browse(s.Callback() + "?loginResult=x");
    s.rig.Frames(3);
    EXPECT_EQ(s.finished.size(), 1u);
}

}  // namespace
}  // namespace scrivora::e2e
