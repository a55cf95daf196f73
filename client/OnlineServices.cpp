// Builds one client's online objects in dependency order, with their addresses from the
// environment.
#include "client/OnlineServices.h"

#include <cstdlib>

#include "account/PlatformData.h"
#include "client/AccountLoginWiring.h"
#include "client/LobbyVersionServices.h"
#include "core/log/LogHelper.h"
#include "lobby/browse/ServerRegionSetting.h"

namespace scrivora {

namespace {

// Turns environment settings into service addresses and builds the online objects on them.
// FromEnvironment gives each service its own address or, where that is empty, the shared base. The
// constructor then creates the members in declaration order and joins them with callbacks that
// look up the login state only when called. Nothing is requested until Start, which leaves the
// owner time to fill the login hooks first. Start runs the address choice, then the login, then
// the lobby.
std::vector<std::string> SplitAddresses(std::string_view text) {
    std::vector<std::string> addresses;
    while (!text.empty()) {
        const auto comma = text.find(',');
        // Without a comma, find gives npos and substr takes the whole rest. Empty pieces are
        // dropped: "a,,b," gives "a" and "b", and an empty text gives an empty list.
        const std::string_view part = text.substr(0, comma);
        if (!part.empty()) addresses.emplace_back(part);
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    }
    return addresses;
}

std::string WithoutTrailingSlash(std::string address) {
    while (!address.empty() && address.back() == '/') address.pop_back();
    return address;
}

// "http://host:port/path" → "host"; the backend address choice pins this name.
std::string HostNameOf(std::string_view address) {
    const auto scheme = address.find("://");
    // Skips the three characters of "://", so the colon of the scheme is not taken for the one
    // before a port. An address without a scheme is read from its start.
    if (scheme != std::string_view::npos) address.remove_prefix(scheme + 3);
    // The path goes before the port is looked for, so a colon in the path does no harm: "host/a:b"
    // becomes "host".
    address = address.substr(0, address.find_first_of("/?#"));
    // An IPv6 literal has colons of its own, so it is cut after its bracket: "[::1]:8080" gives
    // "[::1]", where the cut at the first colon below would leave only "[".
    if (!address.empty() && address.front() == '[') return std::string(address.substr(0, address.find(']') + 1));
    return std::string(address.substr(0, address.find(':')));
}

// The trust service knows this client by the login's title user id and session ticket.
TrustIdentity LoginTrustIdentity(const NetworkInit& network) {
    // Both callbacks keep a reference to the login and read it on each call. The identity can
    // therefore be made before anyone is logged in; until a record exists the user id is empty.
    TrustIdentity identity;
    identity.ownTitleUserId = [&network] {
        return network.PlayfabUser ? network.PlayfabUser->PlayfabTitleUserId : std::string();
    };
    identity.sessionTicket = [&network] { return network.SessionTicket(); };
    return identity;
}

// The relay for new games follows the stored server region and goes to the relay clients.
ZoLobbyRelaysHandler::Hooks RelayChoiceHooks(const OnlineDependencies& d) {
    ZoLobbyRelaysHandler::Hooks hooks;
    hooks.clock = d.clock;
    // Reads the store on each call, so a region changed later counts for the next relay choice.
    // The store must outlive the hooks.
    hooks.serverRegion = [&store = d.preferences] { return ServerRegionSetting::Read(store); };
    hooks.setPreferredRelay = d.setPreferredRelay;
    return hooks;
}

}  // namespace

OnlineSettings OnlineSettings::FromEnvironment(const EnvironmentLookup& lookup) {
    const auto get = [&](const char* name) -> std::string {
        const char* value = lookup ? lookup(name) : std::getenv(name);
        // An unset variable gives a null pointer, from which a string must not be built. It
        // becomes empty here, so unset and empty settings fall back alike.
        return value ? value : "";
    };
    OnlineSettings settings;
    const std::string services = WithoutTrailingSlash(get("SCRIVORA_SERVICES_URL"));
    auto lobbies = SplitAddresses(get("SCRIVORA_LOBBY_SERVICE"));
    // The shared base stands in only when the list has no address at all. With neither set the
    // list stays empty, and Start warns about it.
    if (lobbies.empty() && !services.empty()) lobbies.push_back(services);
    for (auto& a : lobbies) a = WithoutTrailingSlash(std::move(a));
    settings.lobby.addresses = std::move(lobbies);
    const std::string backend = WithoutTrailingSlash(get("SCRIVORA_BACKEND_URL"));
    settings.backendAddress = backend.empty() ? services : backend;
    const std::string makers = WithoutTrailingSlash(get("SCRIVORA_MAKERS_URL"));
    settings.makersServiceAddress = makers.empty() ? services : makers;
    const std::string trust = WithoutTrailingSlash(get("SCRIVORA_TRUST_URL"));
    settings.trustServiceAddress = trust.empty() ? services : trust;
    const std::string hub = WithoutTrailingSlash(get("SCRIVORA_WORDLIST_HUB_URL"));
    settings.wordlistHubAddress = hub.empty() ? services : hub;
    return settings;
}

// The initialisers read the member settings, since s has been moved from, and settings must stay
// declared before the objects that use it. Callbacks given to mailService, ageChecker and
// mailRegistration go through this to reach members, network among them, that are built later, so
// they must not be called during construction.
OnlineServices::OnlineServices(OnlineDependencies d, OnlineSettings s)
    : settings(std::move(s)),
      preferences(d.preferences),
      backend(d.http, settings.backendAddress),
      mailService(d.http, d.stepOwner, MakersServiceSettings{settings.makersServiceAddress},
                  [this] { return backend.IsClientLoggedIn(); }),
      ageChecker(backend, [this]() -> PlayfabData* { return network.PlayfabUser ? &*network.PlayfabUser : nullptr; }),
      mailRegistration(backend, ageChecker, [this] { return network.PlayfabUser.has_value(); }),
      login(backend, d.stepOwner, client::LoginHooks(*this, d), client::RecordContext(*this, d)),
      network(login, backend,
              [this](PlayfabData& record, std::function<void()> done) {
                  // Looked up at each login and not copied here, because the hook is filled after
                  // construction. Without it done must still be called, or the login would never
                  // finish.
                  if (fetchBaseData) fetchBaseData(record, std::move(done));
                  else
                      done();
              }),
      trust(d.http, TrustServiceSettings{settings.trustServiceAddress}, LoginTrustIdentity(network)),
      lobby(LobbyServicesDependencies{
          d.http, d.preferences, d.stepOwner, network, d.pings, settings.lobby, RelayChoiceHooks(d), {}}),
      ips([this](PlayfabDirectIpHandler::IpsCallback done) { lobby.client.GetPlayfabIPs(std::move(done)); },
          d.pingFacility, d.preferences, d.stepOwner, HostNameOf(settings.backendAddress)) {}

OnlineServices::~OnlineServices() = default;

void OnlineServices::Start() {
    if (settings.lobby.addresses.empty()) LogHelper::Warn("No lobby service address is set: nothing goes online");
    // Asks for the addresses through lobby.client, which the constructor has already built.
    ips.UpdateIpState();
    network.OnPlatformDataReceived(PlatformHandler::GetOnDesktop(preferences, PlatformHandler::DesktopLoginName()));
    lobby.Start();
}

void OnlineServices::ListWiring(WiringGaps& gaps) const {
    const TrustIdentity& identity = trust.Identity();
    gaps.Check(identity.ownTitleUserId, identity.sessionTicket);
    const ZoLobbyRelaysHandler::Hooks& relays = lobby.relays.ConnectedHooks();
    gaps.Check(relays.serverRegion, relays.setPreferredRelay);
}

VersionCheckServices OnlineServices::VersionServices() {
    return LobbyVersionServices(lobby.client, static_cast<int>(settings.lobby.addresses.size()));
}

}  // namespace scrivora
