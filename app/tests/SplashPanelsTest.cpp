// The start of one whole client beyond the splash's fades: the desktop language and
// server region at the first frame, the time scale after scene loads, the update panel
// over the version gate, the content error panel, the report button, and the quit steps
// that higher subsystems fill. Time is stepped; nothing waits for real time.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "app/startup/ClientStartup.h"
#include "app/startup/SplashScreenErrorMessage.h"
#include "app/startup/TalvenSplashScreen.h"
#include "app/tests/StartedClient.h"
#include "core/GlobalVars.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "testsupport/TempDir.h"
#include "testsupport/core/LogCapture.h"

namespace scrivora {
namespace {

// A lobby service that answers the version request from a script; nothing once it is used up.
VersionCheckServices Answering(std::deque<std::optional<std::string>>& answers, int& requests) {
    // The lambda keeps references to answers and requests, so both must outlive the services and
    // the client they are moved into. The callers declare them before the client for that reason.
    VersionCheckServices services;
    // The address count sets how often the gate retries. With two addresses there is one retry, so
    // a lobby that stays silent gets two requests before the check counts as failed.
    services.lobbyAddressCount = 2;
    services.getVersion = [&answers, &requests](std::string_view, VersionCheckServices::VersionCallback done) {
        ++requests;
        // An empty script leaves the answer without a value, which the gate sees in the same way
        // as a scripted std::nullopt.
        std::optional<std::string> answer;
        if (!answers.empty()) {
            answer = answers.front();
            answers.pop_front();
        }
        // The callback runs before getVersion returns, so a test can look at the outcome right
        // after the call that made the request.
        done(answer);
    };
    return services;
}

// Goes down one child name per path entry. A null start or a missing child gives null, and an
// empty path gives the start itself. Several callers use the result without a check, so renaming a
// panel or button in the splash shows up there as a null access.
platform::SceneObject* Find(platform::SceneObject* from, const std::vector<std::string>& path) {
    for (const std::string& name : path) {
        if (!from) return nullptr;
        from = from->FindChild(name);
    }
    return from;
}

void ExpectOneReport(StartedClient& client, const std::string& reason) {
    const auto reasons = client.app->Logs().DistinctReasons();
    // The assertion guards the reasons[0] access below. It leaves this helper alone, so the
    // calling test runs on after a failure here.
    ASSERT_EQ(reasons.size(), 1u);
    EXPECT_NE(reasons[0].find(reason), std::string::npos) << reasons[0];
}

class SplashPanels : public ::testing::Test {
protected:
    // Searches the root objects of the active scene by name and gives null if none matches. The
    // scene pointer is used unchecked, so a scene must have been loaded first.
    platform::SceneObject* Splash(StartedClient& client) {
        for (auto* object : client.runtime.Scenes().ActiveScene()->RootObjects())
            if (object->Name() == "Splash") return object;
        return nullptr;
    }
    testsupport::ScopedLogCapture log;
    // GoogleTest builds a new fixture for each test, so what one test stores under this folder
    // does not reach the next. Clients are locals of the test body and are gone before the folder
    // and the log capture are.
    testsupport::TempDir root;
};

// Runs the same data folder twice. The first run finds no stored language, takes English and
// stores the region for it; the second run must keep both stored values, even though the language
// has changed in between.
TEST_F(SplashPanels, AFirstDesktopRunSetsEnglishAndStoresItsRegionOnce) {
    // Builds a new configuration per client because each client takes its own by value. The hook
    // gives a different region for any language but English, which lets the second run tell a
    // stored region from one asked for again.
    const auto globalForEnglish = [] {
        ClientStartupConfig config;
        config.serverRegionForLanguage = [](Language language) {
            return std::string(language == Language::English ? "Global" : "EMEA");
        };
        return config;
    };
    {
        // The enclosing block ends this client before the next one opens the same folder, so the
        // second client starts from what the first one left behind.
        StartedClient client(root / "ann", globalForEnglish());
        client.runtime.Scenes().LoadScene(ClientStartup::SplashSceneName());
        client.Frames(1);
        EXPECT_TRUE(client.startup->State().LanguageNeedRefresh);
        EXPECT_EQ(client.app->Loc().ActiveLanguage(), Language::English);
        EXPECT_EQ(client.app->Settings().ServerRegionLimiter(), "Global");
        EXPECT_TRUE(client.app->Settings().HasServerRegionLimiter());
        EXPECT_NE(log.Text().find("Initialising preferred server region based on language ... Global"),
                  std::string::npos);
        client.app->Loc().SetLanguage(Language::German);  // chosen later in the menus
    }
    // German is stored now, and the hook would answer EMEA for it. Reading Global below therefore
    // shows that the stored region won over the hook.
    StartedClient again(root / "ann", globalForEnglish());
    again.runtime.Scenes().LoadScene(ClientStartup::SplashSceneName());
    again.Frames(1);
    EXPECT_FALSE(again.startup->State().LanguageNeedRefresh);
    EXPECT_EQ(again.app->Loc().ActiveLanguage(), Language::German);
    EXPECT_EQ(again.app->Settings().ServerRegionLimiter(), "Global") << "a stored region stays";
}

TEST_F(SplashPanels, AStoredLanguageChoosesTheRegionThroughTheHook) {
    ClientStartupConfig config;
    // Records the language of each hook call, so the test can check both what was asked and how
    // often.
    std::vector<Language> asked;
    config.serverRegionForLanguage = [&](Language language) {
        asked.push_back(language);
        return std::string("ASIA");
    };
    // The unnamed client lives until the end of this statement. It is torn down before the next
    // line starts a second client on the same folder.
    StartedClient(root / "ann").app->Loc().SetLanguage(Language::Japanese);  // an earlier run's choice
    StartedClient client(root / "ann", std::move(config));
    client.runtime.Scenes().LoadScene(ClientStartup::SplashSceneName());
    client.Frames(1);
    EXPECT_FALSE(client.startup->State().LanguageNeedRefresh);
    EXPECT_EQ(asked, std::vector<Language>{Language::Japanese});
    EXPECT_EQ(client.app->Settings().ServerRegionLimiter(), "ASIA");
    // With a region already stored, this call must not reach the hook again, so the list of asked
    // languages stays at one entry.
    client.startup->SetServerRegionForInitialisation();  // the phone picker's call: already stored
    EXPECT_EQ(asked.size(), 1u);
}

TEST_F(SplashPanels, EverySceneLoadRunsTheGameAtNormalSpeed) {
    StartedClient client(root / "ann");
    client.runtime.Scenes().LoadScene(ClientStartup::SplashSceneName());
    client.Frames(1);
    // Set after the splash has had its frame, so the 1.0 read at the end can come from the menu
    // load and not from the earlier splash load.
    client.runtime.SetTimeScale(0);  // as a paused match would leave it
    client.runtime.Scenes().LoadScene(ClientStartup::kMenuScene);
    client.Frames(1);
    EXPECT_EQ(client.Active(), ClientStartup::kMenuScene);
    EXPECT_DOUBLE_EQ(client.runtime.TimeScale(), 1.0);
}

// Phones: the splash waits for the content check, so its panels stay on screen.
struct ForcedPhone {
    // The mobile flag is static and outlives a single client. Resetting it in the destructor also
    // covers an ASSERT that leaves the test early; it goes back to false, not to an earlier value,
    // so instances must not be nested.
    ForcedPhone() { GlobalVars::SetIsMobile(true); }
    ~ForcedPhone() { GlobalVars::SetIsMobile(false); }
};

// Runs the gate's three outcomes through the real splash: the minimum is met, a newer version
// exists, or the lobby gives no answer. The parent panel may open once the logo animation is over,
// and it shows the one child that fits the outcome.
TEST_F(SplashPanels, TheUpdatePanelShowsTheGatesOutcomeAfterTheFades) {
    struct Case {
        std::deque<std::optional<std::string>> answers;
        const char* shown;  // the panel left active, or none
    };
    // The failing case needs two empty answers, one for the first request and one for the single
    // retry that two addresses allow.
    const std::vector<Case> cases{{{"2.1022"}, nullptr},
                                  {{"9.0"}, "ConfirmUpdatePanel"},
                                  {{std::nullopt, std::nullopt}, "UpdateCheckFailedPanel"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown ? c.shown : "nothing");
        // A working copy, because the lobby script removes the answers it gives and the case table
        // is const. It is also the queue that the retry branch fills again.
        auto answers = c.answers;
        int requests = 0;
        // Declared before the client, so the flag is on while the client is built and goes off
        // after the client is destroyed.
        ForcedPhone phone;
        ClientStartupConfig config;
        config.version = Answering(answers, requests);
        config.contentInitialized = [] { return false; };
        StartedClient client(root / "ann", std::move(config));
        client.runtime.Scenes().LoadScene(ClientStartup::SplashSceneName());
        platform::SceneObject* checking = Find(Splash(client), {"UpdateCheckingPanel"});
        ASSERT_TRUE(checking);
        client.Frames(10);  // 1 s: the logo animation runs, the panel waits
        EXPECT_FALSE(checking->ActiveSelf());
        // 22 frames of 0.1 s make 2.2 s. The fades take 0.5 + 1 + 0.5 = 2 s and the gate's retry
        // comes after 2 s, so both are over here.
        client.Frames(12);  // past the fades and the gate's 2 s retry
        EXPECT_EQ(checking->ActiveSelf(), c.shown != nullptr);
        // Checks both child panels in each case, so that a wrong second panel would be noticed
        // too. Testing c.shown first keeps a null pointer out of the std::string constructor.
        for (const char* panel : {"ConfirmUpdatePanel", "UpdateCheckFailedPanel"})
            EXPECT_EQ(Find(checking, {panel})->ActiveSelf(), c.shown && std::string(c.shown) == panel) << panel;
        if (!c.shown) continue;
        if (std::string(c.shown) == "UpdateCheckFailedPanel") {
            // Refilled before the press, because pressing Retry makes the request at once. That is
            // the third request, after the first one and its retry.
            answers = {"2.1022"};
            Find(checking, {"UpdateCheckFailedPanel", "RetryButton"})->GetComponent<platform::Button>()->Press();
            // The answer is already in at this point, but the panel still shows its loading state.
            // It closes at the next frame.
            EXPECT_TRUE(Find(checking, {"LoadingPanel"})->ActiveSelf());
            EXPECT_EQ(requests, 3);
            client.Frames(1);
            EXPECT_FALSE(checking->ActiveSelf()) << "the retry got the minimum";
        } else {
            // A newer version leaves the parent panel open and turns the redirect button off after
            // one press. No store update hook is configured here, and the button is disabled all
            // the same.
            auto* redirect = Find(checking, {"ConfirmUpdatePanel", "UpdateRedirectButton"});
            redirect->GetComponent<platform::Button>()->Press();
            EXPECT_FALSE(redirect->GetComponent<platform::Button>()->Interactable());
        }
    }
}

// Stands in for the phone's permission service: the listed ones are granted.
struct ScriptedPermissions final : StoragePermissions {
    // Looked up anew at each Granted call, so a test can grant a permission in the middle of a run
    // by adding it here.
    std::vector<std::string> granted;
    std::vector<std::vector<std::string>> requests;
    bool Granted(std::string_view permission) const override {
        return std::find(granted.begin(), granted.end(), permission) != granted.end();
    }
    // Records the request and grants nothing, as if the player had not answered yet.
    void Request(const std::vector<std::string>& permissions) override { requests.push_back(permissions); }
};

// Follows the error panel through its queue: one error waits at a time, a second is dropped, and
// an access request is kept separately until the error has been closed.
TEST_F(SplashPanels, TheErrorPanelShowsOneWaitingErrorThenAnAccessRequest) {
    ScriptedPermissions permissions;
    // Read access is there from the start, so the later request must name write access alone.
    permissions.granted = {SplashScreenErrorMessage::kReadStorage};
    ClientStartupConfig config;
    // The client gets a plain pointer, so the permissions object is declared first and outlives
    // it.
    config.storagePermissions = &permissions;
    int skipped = 0;
    config.skipCharacterDownload = [&] { ++skipped; };
    StartedClient client(root / "ann", std::move(config));
    client.runtime.Scenes().LoadScene(ClientStartup::SplashSceneName());
    platform::SceneObject* splash = Splash(client);
    platform::SceneObject* panel = Find(splash, {"ErrorMessagePanel"});
    platform::SceneObject* logo = Find(splash, {"Logo"});
    ASSERT_TRUE(panel && logo);
    // These are the hooks through which the content check reaches the splash. The test calls them
    // directly and needs no real download to fail.
    const AssetBundleUi ui = client.startup->ContentCheckUi();

    // The second argument, true, is what makes the Skip button visible below.
    ui.showError(ContentErrorType::InternetError, true);
    ui.showError(ContentErrorType::ApkError, false);  // one waits already: dropped
    ui.askForAccess();
    EXPECT_FALSE(panel->ActiveSelf()) << "shown at the next frame";
    client.Frames(1);
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_FALSE(logo->ActiveSelf());
    EXPECT_EQ(Find(panel, {"ErrorMessageText"})->GetComponent<platform::Label>()->Text(),
              "Error Please check your internet connection.");
    EXPECT_TRUE(Find(panel, {"SkipButton"})->ActiveSelf());
    EXPECT_FALSE(Find(panel, {"CancelButton"})->ActiveSelf());
    // Skipping calls the configured hook once and leaves the panel open, so the same panel can go
    // on to the report and return buttons.
    Find(panel, {"SkipButton"})->GetComponent<platform::Button>()->Press();
    EXPECT_EQ(skipped, 1);
    Find(panel, {"ReportButton"})->GetComponent<platform::Button>()->Press();
    // The second press must not add a reason: the check below expects exactly one.
    Find(panel, {"ReportButton"})->GetComponent<platform::Button>()->Press();
    ExpectOneReport(client, SplashScreenErrorMessage::kManualReportReason);

    Find(panel, {"ReturnButton"})->GetComponent<platform::Button>()->Press();
    // Closing happens within the press itself, while opening waits for a frame. The logo comes
    // back at the same moment.
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_TRUE(logo->ActiveSelf());

    client.Frames(1);  // the access request waited behind the error
    EXPECT_TRUE(panel->ActiveSelf());
    // The access request offers no way back. The panel is the same object as before, so the button
    // left over from the error has to be switched off.
    EXPECT_FALSE(Find(panel, {"ReturnButton"})->ActiveSelf());
    auto* authorise = Find(panel, {"AuthorizePermissionButton"});
    ASSERT_TRUE(authorise->ActiveSelf());
    authorise->GetComponent<platform::Button>()->Press();
    EXPECT_EQ(permissions.requests, (std::vector<std::vector<std::string>>{{SplashScreenErrorMessage::kWriteStorage}}));

    // Both granted: an access request shows nothing.
    permissions.granted.push_back(SplashScreenErrorMessage::kWriteStorage);
    // The access panel has no Return button, so it is closed by hand. Otherwise the last check
    // could not tell a panel that stayed open from one that was opened again.
    Splash(client)->GetComponent<SplashScreenErrorMessage>()->HideErrorPanel();
    ui.askForAccess();
    client.Frames(1);
    EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(SplashPanels, TheReportButtonFilesOneReport) {
    StartedClient client(root / "ann");
    client.runtime.Scenes().LoadScene(ClientStartup::SplashSceneName());
    auto* button = Find(Splash(client), {"IssueReportButton"});
    ASSERT_TRUE(button);
    button->SetActive(true);  // shown by the stall timer; pressed here at once
    button->GetComponent<platform::Button>()->Press();
    // Pressed twice on purpose: the report must be filed once however often the player presses.
    button->GetComponent<platform::Button>()->Press();
    ExpectOneReport(client, TalvenSplashScreen::kManualReportReason);
}

// Fills the three quit hooks and triggers the quit by two routes. The runtime's request runs the
// steps in the order lobby, relay, trace routes; the direct call afterwards reports success
// without running them again.
TEST_F(SplashPanels, TheQuitRunsTheHigherSubsystemsStepsOnceInOrder) {
    std::vector<std::string> steps;
    ClientStartupConfig config;
    config.isTestClient = true;
    config.quit.leaveLobby = [&] { steps.push_back("lobby"); };
    config.quit.leaveRelayMatch = [&] { steps.push_back("relay"); };
    config.quit.stopTraceRoutes = [&] { steps.push_back("traceroute"); };
    StartedClient client(root / "ann", std::move(config));
    EXPECT_TRUE(client.runtime.RequestQuit());
    EXPECT_TRUE(client.startup->HandleAppQuitRequest());
    EXPECT_EQ(steps, (std::vector<std::string>{"lobby", "relay", "traceroute"}));
}

}  // namespace
}  // namespace scrivora
