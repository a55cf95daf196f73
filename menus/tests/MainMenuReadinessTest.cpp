// The main menu's readiness rules over a scripted login, version check and relay list:
// the first rule that applies wins, the analytics strings with and without a platform
// identity, re-runs on every event (each subscription once, removed with the menu) and
// the account pages asked for after success.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "app/dialogs/InfoBox.h"
#include "core/GlobalVars.h"
#include "menus/mainmenu/MainMenu.h"
#include "menus/screens/MainMenuScreen.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/ui/Button.h"
#include "testsupport/core/SharedInterfaceFakes.h"
#include "ui/effects/RandomShaker.h"
#include "menus/tests/MenuRigOptions.h"
#include "ui/forms/readonly/ReadOnlyHub.h"

namespace scrivora {
namespace {

// Every flag of the readiness sources, by name.
struct ScriptedState {
    // Describes a client that is ready to play. Names missing from the map, such as isBanned or
    // loginInProgress, read as false, so a test sets only what deviates.
    std::map<std::string, bool> flags{{"initialized", true},         {"hasVersionDataCached", true},
                                      {"clientHasMinVersion", true}, {"hasRelaysCached", true},
                                      {"emailVerified", true},       {"userNameAvailable", true},
                                      {"birthYearAvailable", true},  {"acceptedToS", true},
                                      {"platformAvailable", true},   {"initializedButNotFullyLoggedIn", true}};
    std::vector<std::string> dirs;
    // The store name appears as the second part of the analytics string; an empty optional leaves
    // that part out.
    std::optional<StorePlatform> store = StorePlatform::Steam;
    platform::Event<> loginEnd, versionChange, relaysChanged;

    // Looks the flag up at each call, so changes made after the menu was built are seen at its
    // next check. operator[] adds an unknown name as false, which means a misspelt name goes
    // unnoticed.
    std::function<bool()> F(const std::string& name) {
        return [this, name] { return flags[name]; };
    }
    // Hands the menu live functions and pointers to the three events instead of a snapshot. The
    // functions capture `this`, so the state must stay at its address.
    MenuReadinessSources Sources() {
        MenuReadinessSources s;
        s.dirsWithoutAccess = [this] { return dirs; };
        s.isBanned = F("isBanned");
        s.requireRegistration = F("requireRegistration");
        s.platformAvailable = F("platformAvailable");
        s.platformAuthTicketAvailable = F("platformAuthTicketAvailable");
        s.loginInProgress = F("loginInProgress");
        s.initialized = F("initialized");
        s.initializedButNotFullyLoggedIn = F("initializedButNotFullyLoggedIn");
        s.localPlatformStore = [this] { return store; };
        s.emailVerified = F("emailVerified");
        s.userNameAvailable = F("userNameAvailable");
        s.birthYearAvailable = F("birthYearAvailable");
        s.acceptedToS = F("acceptedToS");
        s.versionCheckInProgress = F("versionCheckInProgress");
        s.hasVersionDataCached = F("hasVersionDataCached");
        s.clientHasMinVersion = F("clientHasMinVersion");
        s.isUpdatingRelayData = F("isUpdatingRelayData");
        s.hasRelaysCached = F("hasRelaysCached");
        s.onLoginEnd = &loginEnd;
        s.onVersionCheckChange = &versionChange;
        s.onRelaysChanged = &relaysChanged;
        return s;
    }
};

struct MenuRig {
    testing::DialogRig rig;
    ScriptedState state;
    MainMenu* menu = nullptr;
    ReadOnlyHub* hub = nullptr;
    std::vector<std::string> events, pages, calls;
    // Writes into `events` by reference, so it has to be declared after that vector, as members
    // are built in declaration order.
    testsupport::RecordingDesignEvents designSink{events};
    bool signUpPrompt = true;

    explicit MenuRig(bool mobile = false) : rig(testing::PhoneRig(mobile)) {}
    // The mobile setting is global. Resetting it keeps a phone test from turning the following
    // tests into phone tests.
    ~MenuRig() { GlobalVars::SetIsMobile(false); }
    // Kept apart from the constructor so that a test can script the state before the menu makes
    // its first check.
    void Build() {
        MainMenuServices services;
        services.state = state.Sources();
        services.boxes = rig.manager;
        services.loc = rig.loc.get();
        services.design = &designSink;
        services.configureCrashAnalytics = [this] { calls.push_back("crash"); };
        if (signUpPrompt) services.showSignUpPrompt = [this] { calls.push_back("signup"); };
        services.signUpGoToPage = [this](const std::string& page) { pages.push_back(page); };
        auto* root = platform::SceneObject::Create(rig.scene.runtime, "MainMenu");
        hub = platform::SceneObject::Create(rig.scene.runtime, "Play", root)->AddComponent<ReadOnlyHub>();
        menu = root->AddComponent<MainMenu>(std::move(services));
        // The hub and the connecting object are attached before any frame runs. The two frames
        // below then let the menu start and check its state, so results can be read as soon as
        // Build returns.
        menu->ReadOnlyHub = hub;
        menu->Connecting = platform::SceneObject::Create(rig.scene.runtime, "Connecting", root);
        rig.Frames(2);
    }
    // Collects the messages of the open info boxes. Other kinds of box and boxes without a message
    // are skipped, so an empty result does not prove that no box is open.
    std::vector<std::string> Infos() const {
        std::vector<std::string> out;
        for (auto* box : rig.VariableBoxes())
            if (auto* info = box->GetComponent<InfoBox>(); info && info->Message) out.push_back(info->Message->Text());
        return out;
    }
    std::string Loc(TranslateKey key) const { return rig.loc->GetLoc(key); }
};

TEST(MainMenuReadiness, TheFirstRuleThatAppliesWins) {
    const struct {
        const char* name;
        std::function<void(ScriptedState&)> script;
        TranslateKey box;  // Error: none
        const char* event;
    } cases[] = {
        {"folders before ban",
         [](ScriptedState& s) {
             // Both conditions hold at once, and only the folder message may appear.
             s.dirs = {"/data/a", "/data/b"};
             s.flags["isBanned"] = true;
         },
         TranslateKey::Error, ""},
        {"banned", [](ScriptedState& s) { s.flags["isBanned"] = true; }, TranslateKey::AccountIsBanned, ""},
        {"outdated", [](ScriptedState& s) { s.flags["clientHasMinVersion"] = false; }, TranslateKey::VersionMismatch,
         "ConnectionFailure:Steam:VersionOutdated"},
        {"lobby service down",
         [](ScriptedState& s) {
             // Version data and relays are both missing, yet the outcome is a single box and a
             // single event, the same as for missing relays alone.
             s.flags["hasVersionDataCached"] = false;
             s.flags["hasRelaysCached"] = false;
         },
         TranslateKey::UICouldNotConnectToMatchmaking, "ConnectionFailure:Steam:LobbyServerUnreachable"},
        {"no relays", [](ScriptedState& s) { s.flags["hasRelaysCached"] = false; },
         TranslateKey::UICouldNotConnectToMatchmaking, "ConnectionFailure:Steam:LobbyServerUnreachable"},
        {"no platform",
         [](ScriptedState& s) {
             // Without a store there is no name to report, so the event string has two parts
             // instead of three.
             s.flags["initialized"] = false;
             s.flags["initializedButNotFullyLoggedIn"] = false;
             s.flags["platformAvailable"] = false;
             s.store.reset();
         },
         TranslateKey::Error, "ConnectionFailure:PlatformNotAvailable"},
        {"account server failed",
         [](ScriptedState& s) {
             // The platform did deliver its ticket, so the failure is put down to the account
             // server and the player sees a login message.
             s.flags["initialized"] = false;
             s.flags["platformAuthTicketAvailable"] = true;
         },
         TranslateKey::LoginFailure, "ConnectionFailure:Steam:PlayfabTimeout"},
        {"no ticket",
         [](ScriptedState& s) {
             // The ticket flag is left at false. Using another store also shows that the event
             // carries the actual store name and not a fixed one.
             s.flags["initialized"] = false;
             s.store = StorePlatform::GooglePlay;
         },
         TranslateKey::Error, "ConnectionFailure:GooglePlay:PlatformNoAuthTicket"},
    };
    for (const auto& c : cases) {
        // Each case gets its own rig, so no box or event carries over from the case before.
        MenuRig m;
        c.script(m.state);
        m.Build();
        // Extra frames give a repeated message or event time to show up; the comparisons below
        // expect exactly one.
        m.rig.Frames(3);
        EXPECT_FALSE(m.menu->RequirementsMetToUnlock) << c.name;
        EXPECT_TRUE(m.hub->LastReadonlySetting()) << c.name;
        EXPECT_FALSE(m.menu->Connecting.Get()->ActiveSelf()) << c.name;
        const auto infos = m.Infos();
        // This message has the folder paths worked into it, so it is searched for a path instead
        // of being compared with the plain translation.
        if (std::string(c.name) == "folders before ban") {
            ASSERT_EQ(infos.size(), 1u);
            EXPECT_NE(infos[0].find("/data/a"), std::string::npos);
        } else if (c.box == TranslateKey::Error) {
            EXPECT_TRUE(infos.empty()) << c.name;
        } else {
            // Comparing the whole vector checks the text and also that it is the only info box.
            EXPECT_EQ(infos, std::vector<std::string>{m.Loc(c.box)}) << c.name;
        }
        // Tests the first character: an empty string in the table means that no event may be sent.
        if (*c.event) EXPECT_EQ(m.events, std::vector<std::string>{c.event}) << c.name;
        else
            EXPECT_TRUE(m.events.empty()) << c.name;
    }
}

TEST(MainMenuReadiness, PendingStatesWaitAndReRunOnEachEventUntilReady) {
    MenuRig m;
    m.state.flags["versionCheckInProgress"] = true;
    m.state.flags["hasVersionDataCached"] = false;
    m.state.flags["loginInProgress"] = true;
    m.state.flags["initialized"] = false;
    m.Build();
    EXPECT_FALSE(m.menu->RequirementsMetToUnlock);
    EXPECT_TRUE(m.menu->Connecting.Get()->ActiveSelf());
    EXPECT_TRUE(m.menu->RegisteredToNetworkInit);
    EXPECT_TRUE(m.menu->RegisteredToLobbyHandler);
    // The relays are already cached, so the menu has nothing to wait for there and does not
    // subscribe.
    EXPECT_FALSE(m.menu->RegisteredToRelayHandler);
    // The baseline for the next event. Comparing the difference avoids relying on how many checks
    // the start-up needed.
    const int runs = m.menu->CheckRuns();

    // The login ends first: the version check still runs, so the menu keeps waiting.
    m.state.flags["loginInProgress"] = false;
    // The flags change before the event is raised, because the handler reads them during Invoke.
    m.state.flags["initialized"] = true;
    m.state.loginEnd.Invoke();
    // Exactly one more run: a second subscription to the same event would show up as two.
    EXPECT_EQ(m.menu->CheckRuns(), runs + 1);
    EXPECT_FALSE(m.menu->RequirementsMetToUnlock);
    EXPECT_TRUE(m.menu->Connecting.Get()->ActiveSelf());

    m.state.flags["versionCheckInProgress"] = false;
    m.state.flags["hasVersionDataCached"] = true;
    // The menu unlocks inside this call; no frame runs between the event and the checks.
    m.state.versionChange.Invoke();
    EXPECT_TRUE(m.menu->RequirementsMetToUnlock);
    EXPECT_FALSE(m.hub->LastReadonlySetting());
    EXPECT_FALSE(m.menu->Connecting.Get()->ActiveSelf());
    // Crash analytics is set up on success only: one call in total, although the menu has been
    // checked several times by now.
    EXPECT_EQ(m.calls, std::vector<std::string>{"crash"});

    // Subscriptions stay: a later relay failure seen through another login end locks again.
    m.state.flags["hasRelaysCached"] = false;
    m.state.loginEnd.Invoke();
    EXPECT_FALSE(m.menu->RequirementsMetToUnlock);
    // Destroyed: the events reach nothing (a dangling handler would trip the sanitizer).
    platform::SceneObject::DestroyImmediate(&m.menu->Object());
    m.state.loginEnd.Invoke();
    m.state.versionChange.Invoke();
    m.state.relaysChanged.Invoke();
}

TEST(MainMenuReadiness, AccountPagesAfterSuccessAndTheTermsOnlyOnPhones) {
    {
        MenuRig m;
        // Two details are missing but a single page is requested, and the age page goes first. The
        // menu is unlocked all the same.
        m.state.flags["userNameAvailable"] = false;
        m.state.flags["birthYearAvailable"] = false;
        m.Build();
        EXPECT_TRUE(m.menu->RequirementsMetToUnlock);
        EXPECT_EQ(m.pages, std::vector<std::string>{"AgeVerification"});
    }
    {
        MenuRig desktop;
        // Missing consent is not raised on the desktop; the phone case below differs only in the
        // platform.
        desktop.state.flags["acceptedToS"] = false;
        desktop.Build();
        EXPECT_TRUE(desktop.menu->RequirementsMetToUnlock);
        EXPECT_TRUE(desktop.pages.empty());
    }
    {
        MenuRig phone(true);
        phone.state.flags["acceptedToS"] = false;
        phone.Build();
        EXPECT_TRUE(phone.menu->RequirementsMetToUnlock);
        EXPECT_EQ(phone.pages, std::vector<std::string>{"AcceptTos"});
    }
    {
        MenuRig m;  // must register: waits with the prompt open
        // Registration takes precedence over the failed login that `initialized` being false would
        // otherwise mean: no error ends the wait, and the login subscription lets the menu
        // continue afterwards.
        m.state.flags["requireRegistration"] = true;
        m.state.flags["initialized"] = false;
        m.Build();
        EXPECT_FALSE(m.menu->RequirementsMetToUnlock);
        EXPECT_TRUE(m.menu->Connecting.Get()->ActiveSelf());
        EXPECT_EQ(m.calls, std::vector<std::string>{"signup"});
        EXPECT_TRUE(m.menu->RegisteredToNetworkInit);
    }
}

// A new account waits for its mail in the menu: it is asked for its nickname meanwhile
// (the menu stays locked); an account with a nickname is not asked.
TEST(MainMenuReadiness, AnAccountWaitingForItsMailIsAskedForAMissingNickname) {
    for (const bool named : {false, true}) {
        MenuRig m;
        m.state.flags["emailVerified"] = false;
        m.state.flags["userNameAvailable"] = named;
        int asked = 0;
        // Replaces the nickname dialog with a counter, so the test sees the request without
        // building a real box. It must be in place before Build, where the first check happens.
        const BoxTemplate count = [&asked](platform::SceneObject&, BoxManager&) { ++asked; };
        m.rig.manager->SetTemplate(BoxKind::UsernameReg, {count, count, {}});
        m.Build();
        EXPECT_FALSE(m.menu->RequirementsMetToUnlock) << named;
        // Checks only whether the nickname was asked for, not how often.
        EXPECT_EQ(asked > 0, !named) << named;
    }
}

TEST(MainMenuReadiness, LoginStatusReport) {
    MenuRig m;
    m.state.flags["initialized"] = false;
    m.Build();
    // The report is compared as a whole, so the labels, their order, the tabs and the blank line
    // between the login and version parts are all fixed by this test.
    EXPECT_EQ(m.menu->GetLoginStatus(),
              "LogIn status:\n\tNetworkInit.LoginInProgress: False\n\tNetworkInit.PlatformAvailable: True\n"
              "\tNetworkInit.PlatformAuthTicketAvailable: False\n\tNetworkInit.PlayfabUser != null: True\n"
              "\tNetworkInit.Initialized: False\n\n\tVersionCheckHandler.VersionCheckInProgress: False\n"
              "\tVersionCheckHandler.HasVersionDataCached: True\n\tVersionCheckHandler.ClientHasMinVersion: True"
              "\n\tZoLobbyRelaysHandler.IsUpdatingRelayData: False\n\tZoLobbyRelaysHandler.HasRelaysCached: True");
}

}  // namespace
}  // namespace scrivora

namespace scrivora {
namespace {

// Searches depth first, starting with the root itself, and returns the first object with that name
// or null. With duplicate names, the earlier branch wins over one that is closer to the root.
platform::SceneObject* FindDeep(platform::SceneObject& root, std::string_view name) {
    if (root.Name() == name) return &root;
    for (platform::SceneObject* child : root.Children())
        if (platform::SceneObject* found = FindDeep(*child, name)) return found;
    return nullptr;
}

TEST(MainMenuEventButton, ShowsTheNewsMarkAndFollowsTheQuestManagersConfiguration) {
    testing::DialogRig rig;
    ScriptedState state;
    platform::MemoryKeyValueStore preferences;
    MainMenuScreenServices services;
    services.preferences = &preferences;
    services.menu.state = state.Sources();
    services.menu.boxes = rig.manager;
    services.menu.loc = rig.loc.get();
    int opened = 0;
    // Filled while the screen is being built: the link service receives the button's configuration
    // function, and the test then calls it in the quest manager's place.
    std::function<void(bool, bool)> configure;
    services.openEvents = [&] { ++opened; };
    services.linkEventButton = [&](std::function<void(bool, bool)> c) { configure = std::move(c); };
    MainMenuScreen screen = BuildMainMenu(rig.scene.runtime, std::move(services));
    rig.Frames(2);
    // Stops here if the screen did not hand over its function, since calling an empty one would
    // throw.
    ASSERT_TRUE(configure);
    // Starts at the menu's parent so that objects placed beside the menu are searched too.
    platform::SceneObject* events = FindDeep(*screen.menu->Object().Parent(), "Events");
    ASSERT_NE(events, nullptr);
    platform::SceneObject* mark = events->FindChild("NewMark");
    ASSERT_NE(mark, nullptr);
    auto* button = events->GetComponent<platform::Button>();
    EXPECT_FALSE(mark->ActiveSelf());
    // The first argument controls the mark, the second whether the button can be pressed. Passing
    // them with opposite values, and then swapped, shows that they are not mixed up.
    configure(true, false);
    EXPECT_TRUE(mark->ActiveSelf());
    EXPECT_TRUE(events->GetComponent<RandomShaker>()->Enabled());
    EXPECT_FALSE(button->Interactable());
    configure(false, true);
    EXPECT_FALSE(mark->ActiveSelf());
    EXPECT_TRUE(button->Interactable());
    // Pressed only once the button is enabled; the single call shows that it is connected to the
    // events service.
    button->Press();
    EXPECT_EQ(opened, 1);
}

}  // namespace
}  // namespace scrivora
