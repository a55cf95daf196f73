// Builds one client's account screens and their browser login; the system browser is opened with
// xdg-open and the address as one argument, never a shell text.
#include "client/AccountScreensRoot.h"

#include "account/browser/BrowserLoginBox.h"
#include "account/screens/LinkAccountDialogue.h"
#include "account/screens/NicknameDialogs.h"
#include "app/dialogs/BoxManager.h"
#include "platform/netio/ProcessRunner.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

namespace {

// Opens addresses in the desktop's browser with xdg-open; the address is one argument,
// never a shell text. xdg-open hands it over and ends at once.
AuthProxyBridge::Hooks BridgeHooks(const AccountScreensSettings& settings, platform::ProcessRunner& opener) {
    AuthProxyBridge::Hooks hooks;
    hooks.openUrl = [&opener](const std::string& url, std::string* error) {
        // One runner serves all addresses, so an earlier xdg-open that is still running is stopped
        // before the next one starts.
        if (opener.IsRunning()) opener.Stop(false);
        platform::ProcessSpec spec;
        spec.program = "xdg-open";
        spec.arguments = {url};
        spec.timeLimit = std::chrono::seconds(20);
        const platform::NetStatus status = opener.Start(spec, {}, {});
        if (!status && error) *error = status.Error();
        // True means that xdg-open was started, not that a page was opened; its end is not waited
        // for. The error text is optional and is written only on failure.
        return static_cast<bool>(status);
    };
    hooks.assetFolder = settings.assetFolder;
    hooks.useLoopback = true;
    return hooks;
}

PlayfabUsernameReg::Hooks NicknameHooks(OnlineServices& online, const AccountScreensSettings& settings) {
    PlayfabUsernameReg::Hooks hooks;
    hooks.isLoggedIn = [&online] { return online.network.Initialized(); };
    // The pointer leads into the network's own record, so callers should ask again instead of
    // keeping it. It is null while there is no user.
    hooks.user = [&online]() -> const PlayfabData* {
        return online.network.PlayfabUser ? &*online.network.PlayfabUser : nullptr;
    };
    hooks.markShouldSendLogs = settings.markShouldSendLogs;
    return hooks;
}

// The seams above the accounts layer: where the player is, and the record's rename limit
// (the main menu's MenuUsername.CanChangeNickname reads the same).
void ConnectMenuSeams(AccountScreenServices& services, OnlineServices& online, const AccountScreensSettings& settings) {
    services.inLobbyOrMatch = settings.inLobbyOrMatch;
    // Without a connection or a record the answer is no. IsRateLimited also reports the time left,
    // which is not needed here.
    services.canChangeNickname = [&online] {
        if (!online.network.Initialized() || !online.network.PlayfabUser) return false;
        std::chrono::system_clock::duration left{};
        return !online.network.PlayfabUser->IsRateLimited(left);
    };
}

}  // namespace

// The constructor gathers the parts in services and hands copies on at the end, so each field has
// to be set before the nickname dialogs are installed. The bridge's hook keeps a reference to
// browserOpener_, which must therefore live as long as the bridge can open addresses.
AccountScreensRoot::AccountScreensRoot(OnlineServices& online, BoxManager& boxes, MenuSettings& settings,
                                       platform::Component& persistentOwner, AccountScreensSettings accountSettings)
    : nicknames_(online.backend, NicknameHooks(online, accountSettings)),
      bridge_(BridgeHooks(accountSettings, browserOpener_)) {
    AccountScreenServices services;
    services.boxes = &boxes;
    services.login = &online.login;
    services.network = &online.network;
    services.registration = &online.mailRegistration;
    services.ageChecker = &online.ageChecker;
    services.nicknames = &nicknames_;
    services.settings = &settings;
    services.recordContext = online.login.RecordContext();
    ConnectMenuSeams(services, online, accountSettings);

    // An empty base address has to stay empty. With the path added it would become
    // "/authproxy/steam", and the next check would take that for a configured service.
    const std::string local = accountSettings.localServicesUrl.empty()
                                  ? std::string()
                                  : accountSettings.localServicesUrl + "/authproxy/steam";
    if (!accountSettings.steamStartUrl.empty() || !local.empty()) {
        BrowserLoginConf conf;
        conf._supportedProviders.push_back(
            OAuthProviderConf{OAuthProvider::Steam, accountSettings.steamStartUrl, local});
        auto* holder =
            platform::SceneObject::Create(persistentOwner.GetRuntime(), "BrowserLogin", &persistentOwner.Object());
        BrowserLogin* login = holder->AddComponent<BrowserLogin>(bridge_, online.backend, std::move(conf));
        // The real start address goes first: the local server is used only if that address is
        // empty, even when both are configured.
        login->_useLocalServer = accountSettings.steamStartUrl.empty();
        // The scene owns the login and may destroy it before this object goes, so a handle is kept
        // that can be asked whether it still exists.
        browserLogin_ = platform::Handle<BrowserLogin>(login);
        services.browserLogin = login;
        services.showBrowserLogin = InstallBrowserLoginBox(boxes, *login);
        InstallLinkAccountDialogue(boxes, *login);
    }
    if (!accountSettings.localServicesUrl.empty()) {
        // The local sign-in asks for a name in a text box. Both endings call done: submit with an
        // account made from the name, cancel with an empty outcome, so the caller gets an answer
        // either way. It refers to boxes, which has to outlive it.
        google_ = std::make_unique<FakeGoogleSignIn>([&boxes](std::function<void(GoogleSignInOutcome)> done) {
            GetTextRequest request;
            request.prompt = "Google account name (local stand-in)";
            request.maxLength = 32;
            request.validator = [](const std::string& text) { return !text.empty(); };
            request.submit = [done](const std::string& name) { done(FakeGoogleSignIn::SignedInAs(name)); };
            request.cancel = [done] { done(GoogleSignInOutcome{}); };
            boxes.ShowGetTextBox(std::move(request), MsgPriority::HighPriority);
        });
        services.google = google_.get();
    }
    InstallNicknameDialogs(services);
    // The copy is kept so that ListWiring can check the two menu functions after the constructor
    // has returned.
    seams_ = services;
    panels_ = std::make_unique<AccountPanelHost>(services);
    panels_->ShowWhenRegistrationRequired(online.network);
}

AccountScreensRoot::~AccountScreensRoot() {
    // The order runs from user to used. The panels hold pointers to the login and the nicknames
    // and go first; the login was built on the bridge and goes next, unless the scene has already
    // removed it; the bridge is shut down last.
    panels_.reset();
    if (BrowserLogin* login = browserLogin_.Get()) platform::SceneObject::DestroyImmediate(&login->Object());
    bridge_.Shutdown();
}

void AccountScreensRoot::ListWiring(WiringGaps& gaps) const {
    const PlayfabUsernameReg::Hooks& nicknames = nicknames_.WiringHooks();
    gaps.Check(nicknames.isLoggedIn, nicknames.user, nicknames.markShouldSendLogs);
    gaps.Check(seams_.inLobbyOrMatch, seams_.canChangeNickname, bridge_.WiringHooks().openUrl);
}

}  // namespace scrivora
