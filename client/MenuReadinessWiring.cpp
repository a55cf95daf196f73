// The main menu's readiness flags read from the login, the version check and the relay list.
#include "client/MenuReadinessWiring.h"

#include "account/NetworkInit.h"
#include "app/startup/VersionCheckHandler.h"
#include "lobby/ZoLobbyRelaysHandler.h"
#include "menus/mainmenu/MainMenuServices.h"

namespace scrivora {

// Nothing is sampled here: each flag is a lambda that reads its object when the menu asks, so the
// answers follow the login, version check and relay list as they change. All four objects must
// outlive the use of `s`.
void ConnectMenuReadiness(MenuReadinessSources& s, NetworkInit& network, VersionCheckHandler& version,
                          ZoLobbyRelaysHandler& relays, platform::Event<>& loginEnd) {
    s.isBanned = [&network] { return network.IsBanned; };
    s.requireRegistration = [&network] { return network.RequireRegistration; };
    s.platformAvailable = [&network] { return network.PlatformAvailable; };
    s.platformAuthTicketAvailable = [&network] { return network.PlatformAuthTicketAvailable; };
    s.loginInProgress = [&network] { return network.LoginInProgress; };
    s.initialized = [&network] { return network.Initialized(); };
    s.initializedButNotFullyLoggedIn = [&network] { return network.InitializedButNotFullyLoggedIn(); };
    // The user may be absent, so it is tested before its field is read. This flag and the next
    // three are then false: with no user, emailVerified and acceptedToS both answer "no" instead
    // of failing.
    s.emailVerified = [&network] { return network.PlayfabUser && network.PlayfabUser->EmailVerified; };
    s.userNameAvailable = [&network] { return network.PlayfabUser && network.PlayfabUser->PlayfabUserNameAvailable; };
    s.birthYearAvailable = [&network] { return network.PlayfabUser && network.PlayfabUser->BirthYearAvailable; };
    s.acceptedToS = [&network] { return network.PlayfabUser && network.PlayfabUser->AcceptedToS; };
    // The version flags are independent reads, so a caller that combines them should ask for them
    // together.
    s.versionCheckInProgress = [&version] { return version.VersionCheckInProgress(); };
    s.hasVersionDataCached = [&version] { return version.HasVersionDataCached(); };
    s.clientHasMinVersion = [&version] { return version.ClientHasMinVersion(); };
    s.isUpdatingRelayData = [&relays] { return relays.IsUpdatingRelayData(); };
    s.hasRelaysCached = [&relays] { return relays.HasRelaysCached(); };
    // The three events are passed as pointers to the originals, so a subscriber hears the real
    // source being raised. They signal that something changed; the new values come from the flags
    // above.
    s.onLoginEnd = &loginEnd;
    s.onVersionCheckChange = &version.OnVersionCheckChange;
    s.onRelaysChanged = &relays.OnRelaysChanged;
}

}  // namespace scrivora
