// The main menu's controller: keeps the play controls locked until the client can play, and a new
// account names itself first.
#include "menus/mainmenu/MainMenu.h"

#include "app/dialogs/BoxManager.h"
#include "app/text/Localisation.h"
#include "core/GlobalVars.h"
#include "core/log/LogHelper.h"
#include "menus/lobbies/LobbyList.h"
#include "platform/runtime/StepAwaitables.h"
#include "ui/forms/readonly/ReadOnlyHub.h"

namespace scrivora {

namespace {
// Decides whether the player may use the play controls and tells them why not. Start shows the
// connecting state, waits out a scene change and runs CheckRequirementsForReady, which tests the
// requirements in a fixed order and stops at the first that settles the matter. If an answer is
// still outstanding, it subscribes to the matching event, and that event runs the whole check
// again. The outcome goes through SetReady, which locks or unlocks the controls, and connection
// failures are also sent as design events.
std::string TrueFalse(bool value) { return value ? "True" : "False"; }
}  // namespace

// There is no default label, so a value the cases miss leaves the switch and is returned as its
// number. The names become part of the events sent by TrackConnectionFailure, so renaming one
// changes the event.
std::string MainMenu::FailureName(ConnectionFailureType type) {
    switch (type) {
        case ConnectionFailureType::None: return "None";
        case ConnectionFailureType::LobbyServerUnreachable: return "LobbyServerUnreachable";
        case ConnectionFailureType::VersionOutdated: return "VersionOutdated";
        case ConnectionFailureType::PlatformNotAvailable: return "PlatformNotAvailable";
        case ConnectionFailureType::PlatformNotConnected: return "PlatformNotConnected";
        case ConnectionFailureType::PlatformNoAuthTicket: return "PlatformNoAuthTicket";
        case ConnectionFailureType::PlayfabTimeout: return "PlayfabTimeout";
    }
    return std::to_string(static_cast<int>(type));
}

void MainMenu::OnCreated() {
    services_.clearCachedGameSpec();
    services_.showDisconnectReason();
}

// The handlers capture this menu, so they are dropped here; a later event would otherwise call
// into a destroyed object.
void MainMenu::OnDestroyed() {
    loginEnd_.Reset();
    versionCheck_.Reset();
    relays_.Reset();
}

platform::TimedStep MainMenu::Start() {
    // Without the hook this test is skipped. If it fails, the menu stays locked without the
    // connecting display, as nothing is under way that could unlock it.
    if (services_.bootstrapInitialised && !services_.bootstrapInitialised()) {
        SetReady(false, false);
        LogHelper::Error("Bootstrap class was not initialised! Was the splashscreen skipped?");
        co_return;
    }
    services_.playMenuSong();
    services_.logNetworkType();
    // Comes before the wait, so the controls are already locked while the scene is still changing.
    SetReady(false, true);
    co_await platform::WaitUntil([this] { return !services_.isChangingScene(); });
    CheckRequirementsForReady();
}

void MainMenu::Info(TranslateKey key) {
    // Without a localisation the box shows the key's name.
    if (services_.boxes) services_.boxes->ShowInfoBox(services_.loc ? services_.loc->GetLoc(key) : EnumToString(key));
}

void MainMenu::SubscribeLoginEnd() {
    // The check can run many times while a login is pending, and the flag keeps it to one
    // subscription. It is set only after subscribing, so a missing event is tried again on the
    // next run. The two methods below work the same way.
    if (RegisteredToNetworkInit || !services_.state.onLoginEnd) return;
    loginEnd_ = {*services_.state.onLoginEnd, [this] { CheckRequirementsForReady(); }};
    RegisteredToNetworkInit = true;
}

void MainMenu::SubscribeVersionCheck() {
    if (RegisteredToLobbyHandler || !services_.state.onVersionCheckChange) return;
    versionCheck_ = {*services_.state.onVersionCheckChange, [this] { CheckRequirementsForReady(); }};
    RegisteredToLobbyHandler = true;
}

void MainMenu::SubscribeRelays() {
    if (RegisteredToRelayHandler || !services_.state.onRelaysChanged) return;
    relays_ = {*services_.state.onRelaysChanged, [this] { CheckRequirementsForReady(); }};
    RegisteredToRelayHandler = true;
}

void MainMenu::CheckRequirementsForReady() {
    ++checkRuns_;
    const MenuReadinessSources& s = services_.state;
    const auto dirs = s.dirsWithoutAccess ? s.dirsWithoutAccess() : std::vector<std::string>{};
    // Read once here, so the rules below judge the busy and cached flags by the same values
    // throughout a run. What they ask from the sources directly is read later and may have moved
    // on.
    const bool versionBusy = s.versionCheckInProgress(), versionCached = s.hasVersionDataCached();
    const bool relaysBusy = s.isUpdatingRelayData(), relaysCached = s.hasRelaysCached();
    const bool loginBusy = s.loginInProgress(), initialized = s.initialized();

    // The blocking rules come first and each one returns, so the player sees one reason at a time
    // even if several apply.
    if (!dirs.empty()) {
        LogHelper::Warn("Unable to play: We're unable to access some director(y/ies)!");
        if (services_.boxes) {
            // Only the first folder is named, also when several are out of reach.
            const SmartArgs args{{"Path", dirs.front()}};
            services_.boxes->ShowInfoBox(
                services_.loc ? services_.loc->GetLoc(SmartTLKey::FilePathNoAccess, args) : dirs.front(), false,
                std::nullopt, MsgPriority::HighPriority);
        }
        SetReady(false, false);
        return;
    }
    if (s.isBanned()) {
        LogHelper::Warn("Unable to play: We're banned!");
        Info(TranslateKey::AccountIsBanned);
        SetReady(false, false);
        return;
    }
    if (s.initializedButNotFullyLoggedIn() && !s.emailVerified()) {
        LogHelper::Warn("Unable to play: Email address is not verified yet!");
        if (services_.boxes) services_.boxes->ShowMailConfirmationDialogue();
        SetReady(false, false);
        // A new account waits for its mail here: it chooses its nickname meanwhile, or it
        // would reach its first lobby nameless.
        AskForNicknameIfMissing();
        return;
    }
    // The version is judged only once its data is here. While the check is still busy this rule
    // and the next are passed over, and the waiting rule further down takes over.
    if (!versionBusy && versionCached && !s.clientHasMinVersion()) {
        LogHelper::Warn("Unable to play: Client version is outdated!");
        Info(TranslateKey::VersionMismatch);
        TrackConnectionFailure(ConnectionFailureType::VersionOutdated);
        SetReady(false, false);
        return;
    }
    // Not busy and nothing cached means that the check ended without a result. Busy and nothing
    // cached is no failure yet.
    if (!versionBusy && !versionCached) {
        LogHelper::Warn("Unable to play: Failed to contact lobby server or parse response!");
        Info(TranslateKey::UICouldNotConnectToMatchmaking);
        TrackConnectionFailure(ConnectionFailureType::LobbyServerUnreachable);
        SetReady(false, false);
        return;
    }
    // The same test for the relays; it is reported under the same failure type as the version
    // check.
    if (!relaysBusy && !relaysCached) {
        LogHelper::Warn("Unable to play: Failed to retrieve relay data or parse response!");
        Info(TranslateKey::UICouldNotConnectToMatchmaking);
        TrackConnectionFailure(ConnectionFailureType::LobbyServerUnreachable);
        SetReady(false, false);
        return;
    }
    if (!loginBusy && s.requireRegistration() && services_.showSignUpPrompt) {
        LogHelper::Warn("Unable to play right now: Player is not logged in, they need to log in or register first!");
        SetReady(false, true);
        // Subscribed before the prompt opens, so a login that ends while it is showing starts a
        // new check.
        SubscribeLoginEnd();
        services_.showSignUpPrompt();
        return;
    }
    // Waits only for what is outstanding. If just the relays are busy and the login is complete,
    // only the relay event is subscribed; a login that is idle but not initialised is watched as
    // well.
    if (loginBusy || versionBusy || relaysBusy) {
        if (loginBusy || !initialized) SubscribeLoginEnd();
        if (versionBusy) SubscribeVersionCheck();
        if (relaysBusy) SubscribeRelays();
        SetReady(false, true);
        return;
    }
    if (initialized && s.clientHasMinVersion()) {  // versions and relays are known here
        LogHelper::Debug("We're connected and have at least the min version. Ready to play!");
        services_.configureCrashAnalytics();
        SetReady(true, false);
        AskForNicknameIfMissing();
        // At most one page is asked for in each run, the birth year first; the terms are asked for
        // on mobile only.
        if (!s.birthYearAvailable()) {
            LogHelper::Warn("Unable to play right now: User did not enter a birth year yet!");
            if (services_.showSignUpPrompt) services_.showSignUpPrompt();
            if (services_.signUpGoToPage) services_.signUpGoToPage("AgeVerification");
        } else if (!s.acceptedToS() && GlobalVars::IsMobile()) {
            LogHelper::Warn("Unable to play right now: User did not agree to our Terms of Service!");
            if (services_.showSignUpPrompt) services_.showSignUpPrompt();
            if (services_.signUpGoToPage) services_.signUpGoToPage("AcceptTos");
        }
        return;
    }
    if (initialized || loginBusy) return;  // the state changed while the rules ran
    // Reached only with versions and relays cached, nothing busy and still no initialised login,
    // so what remains is a failed login. The branches below find the cause.
    LogHelper::Debug("Failed to log in! " + GetLoginStatus());
    SetReady(false, false);
    if (!s.platformAvailable()) {
        LogHelper::Warn("Unable to log in: No Platform available");
        // The causes are tested from the platform outwards: no platform at all, then a platform
        // that did deliver a ticket, which leaves the account server as the cause, and last a
        // platform without a ticket.
        TrackConnectionFailure(ConnectionFailureType::PlatformNotAvailable);
    } else if (s.platformAuthTicketAvailable()) {
        LogHelper::Warn("Unable to log in: Account server failed us.");
        TrackConnectionFailure(ConnectionFailureType::PlayfabTimeout);
        Info(TranslateKey::LoginFailure);
    } else {
        const auto store = s.localPlatformStore ? s.localPlatformStore() : std::nullopt;
        LogHelper::Warn("Unable to log in: Platform '" + StorePlatformName(store.value_or(StorePlatform::None)) +
                        "' does not provide an authentication ticket");
        TrackConnectionFailure(ConnectionFailureType::PlatformNoAuthTicket);
    }
}

void MainMenu::AskForNicknameIfMissing() {
    // Called both while a new account waits for its mail and when the menu becomes ready, so a
    // name that is already set must end it here.
    if (services_.state.userNameAvailable()) return;
    LogHelper::Debug("User has not selected a username. Show the prompt for it!");
    if (services_.boxes) services_.boxes->ShowUserNameRegDialogue();
}

// Showing the connecting display matters only while locked, since a ready menu hides it in any
// case. The state is also copied to the shared flag, if there is one, for readers outside the
// menu.
void MainMenu::SetReady(bool ready, bool showConnecting) {
    RequirementsMetToUnlock = ready;
    if (services_.unlocked != nullptr) *services_.unlocked = ready;
    if (auto* hub = ReadOnlyHub.Get()) hub->SetReadOnly(!ready);
    if (auto* c = Connecting.Get()) c->SetActive(!ready && showConnecting);
    if (auto* c = ConnectingText.Get()) c->SetActive(!ready && showConnecting);
    // Runs on every check that ends ready, not just the first, so the call has to bear repetition.
    if (ready && !showConnecting) services_.platformIntegrationInit();
}

void MainMenu::TrackConnectionFailure(ConnectionFailureType failureType) {
    // Builds the event from parts joined by colons. An outdated client without a known store gives
    // "ConnectionFailure:VersionOutdated"; with one, the store's name stands between the two.
    std::string event = "ConnectionFailure:";
    if (services_.state.localPlatformStore)
        if (const auto store = services_.state.localPlatformStore()) event += StorePlatformName(*store) + ":";
    event += FailureName(failureType);
    SendDesignEvent(services_.design, event);
}

std::string MainMenu::GetLoginStatus() const {
    // Asks the sources anew, so the text shows the state at the time of the call, which can differ
    // from what the check read at its start.
    const MenuReadinessSources& s = services_.state;
    return "LogIn status:\n\tNetworkInit.LoginInProgress: " + TrueFalse(s.loginInProgress()) +
           "\n\tNetworkInit.PlatformAvailable: " + TrueFalse(s.platformAvailable()) +
           "\n\tNetworkInit.PlatformAuthTicketAvailable: " + TrueFalse(s.platformAuthTicketAvailable()) +
           "\n\tNetworkInit.PlayfabUser != null: " + TrueFalse(s.initializedButNotFullyLoggedIn()) +
           "\n\tNetworkInit.Initialized: " + TrueFalse(s.initialized()) +
           "\n\n\tVersionCheckHandler.VersionCheckInProgress: " + TrueFalse(s.versionCheckInProgress()) +
           "\n\tVersionCheckHandler.HasVersionDataCached: " + TrueFalse(s.hasVersionDataCached()) +
           "\n\tVersionCheckHandler.ClientHasMinVersion: " + TrueFalse(s.clientHasMinVersion()) +
           "\n\tZoLobbyRelaysHandler.IsUpdatingRelayData: " + TrueFalse(s.isUpdatingRelayData()) +
           "\n\tZoLobbyRelaysHandler.HasRelaysCached: " + TrueFalse(s.hasRelaysCached());
}

void MainMenu::ClickHostStrangerMatch() {
    services_.clickSound();
    services_.tryCreatePublicMatch();
}

void MainMenu::ClickFriendsMatch() {
    services_.clickSound();
    services_.requestPrivateMatch();
}

void MainMenu::ClickJoinStrangerMatch() {
    services_.clickSound();
    // The browser clears its old selection and starts a fetch by itself.
    if (auto* list = LobbyList.Get()) list->SetActive();
}

void MainMenu::OpenShop() {
    services_.clickSound();
    // Does nothing beyond the sound when no shop is connected.
    if (services_.openShop) services_.openShop();
}

void MainMenu::OpenSketchbook() {
    if (services_.openSketchbook) services_.openSketchbook();
}

void MainMenu::OpenWordEditor() {
    if (services_.openWordEditor) services_.openWordEditor();
}

void MainMenu::OpenPollNotificationDialogue() {
    // Without a box manager the request is dropped silently.
    if (services_.boxes) services_.boxes->ShowPollNotificationDialogue();
}

void MainMenu::Exit() {
    services_.backSound();
    services_.quit();
}

}  // namespace scrivora
