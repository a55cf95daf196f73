#pragma once
// One client's online objects above the application frame, built in the order they depend
// on each other: the backend client and the login (the accounts layer), then the lobby's
// services with the login as their identity, then the backend address choice over the
// lobby's "/playfab/ips". Torn down in reverse, before the application whose HTTP client
// they use.
//
//   OnlineServices online({http, preferences, owner, pingFacility, pings, ...}, settings);
//   online.Start();   // the address choice, the device login, the first relay fetch
//
// Main thread of the client only.
#include <functional>
#include <string>
#include <string_view>

#include "account/HttpBackendClient.h"
#include "account/MailServicerConnector.h"
#include "account/NetworkInit.h"
#include "account/PlayfabDirectIpHandler.h"
#include "account/PlayfabHasAgeChecker.h"
#include "account/PlayfabMailRegistration.h"
#include "account/ZoPlayfabLogin.h"
#include "app/startup/PingHelper.h"
#include "app/startup/VersionCheckHandler.h"
#include "core/DesignEvents.h"
#include "core/GameClock.h"
#include "core/RequiredHook.h"
#include "lobby/LobbyServices.h"
#include "lobby/trust/TrustManager.h"
#include "net/client/PingService.h"
#include "net/client/RelayLoginIdentity.h"

namespace scrivora {

// Where the online services are: the lobby service's addresses and the backend's base.
struct OnlineSettings {
    LobbyServiceSettings lobby;
    std::string backendAddress;        // with its scheme; empty: no backend, login fails and retries
    std::string makersServiceAddress;  // the makers' web service (badges, mail, referrals, profiles)
    std::string trustServiceAddress;   // the trust service ("/get/", "/rank")
    std::string wordlistHubAddress;    // the word-list hub (WORDLIST_HUB_ADDRESS)

    using EnvironmentLookup = std::function<const char*(const char* name)>;
    // SCRIVORA_SERVICES_URL: the local services' base, for both (what scripts/play.sh sets);
    // SCRIVORA_LOBBY_SERVICE: the lobby service's addresses, comma-separated, in its place;
    // SCRIVORA_BACKEND_URL: the backend's base in its place; SCRIVORA_MAKERS_URL: the makers'
    // web service in its place; SCRIVORA_TRUST_URL: the trust service in its place; SCRIVORA_WORDLIST_HUB_URL: the
    // word-list hub in its place. `lookup` none: the environment.
    static OnlineSettings FromEnvironment(const EnvironmentLookup& lookup = {});
};

struct OnlineDependencies {
    platform::HttpClient& http;
    platform::KeyValueStore& preferences;
    // Owns the timed steps of the requests: a component on an object kept across scenes.
    platform::Component& stepOwner;
    // The ping facility (ICMP, or a scripted one) and the ping service over it.
    PingService& pingFacility;
    PingHelper& pings;
    // The client's clock (the relay cache's); none: the cache never ages.
    const GameClock* clock = nullptr;
    // The version gate, which the login waits for; none: the login is not held up.
    std::function<bool()> versionCheckInProgress;
    std::function<bool()> clientHasMinVersion;
    // Where the relay for new games goes (the relay client's preferred relay); none: nowhere.
    std::function<void(const RelayServer&)> setPreferredRelay;
    DesignEvents* design = nullptr;
    bool isMobile = false;
};

class OnlineServices {
public:
    OnlineServices(OnlineDependencies dependencies, OnlineSettings settings);
    ~OnlineServices();
    OnlineServices(const OnlineServices&) = delete;
    OnlineServices& operator=(const OnlineServices&) = delete;

    // Starts the backend address choice, the device login with the desktop identity and
    // the first relay fetch.
    void Start();
    // The trust identity's and the relay choice's required seams that are not connected.
    void ListWiring(WiringGaps& gaps) const;

    // The version gate's requests, through the lobby service client with its address
    // rotation.
    VersionCheckServices VersionServices();
    // What the relay client's hello carries, from the login.
    RelayLoginIdentity RelayIdentity() const { return network.RelayIdentity(); }

    const OnlineSettings settings;
    platform::KeyValueStore& preferences;
    // Hooks of the login that the economy and gifting fill once they exist (before Start):
    // the post-login queue (none: login ends with the record) and the gift history's reader
    // of the login's user data.
    NetworkInit::FetchBaseData fetchBaseData;
    std::function<void(const platform::Json& userData)> checkUserdataForNewGifts;
    HttpBackendClient backend;
    MailServicerConnector mailService;
    PlayfabHasAgeChecker ageChecker;
    PlayfabMailRegistration mailRegistration;
    ZoPlayfabLogin login;
    NetworkInit network;
    // The trust ranks and ratings, with the login as identity.
    TrustManager trust;
    LobbyServices lobby;
    PlayfabDirectIpHandler ips;
};

}  // namespace scrivora
