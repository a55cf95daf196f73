// Maps the version gate's requests to the lobby service client's version endpoints, with a retry
// budget from its address count.
#include "client/LobbyVersionServices.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/log/LogHelper.h"

namespace scrivora {

namespace {

// Turns an endpoint's text into the client's enum and hands the version gate a service that asks
// for it. The text is compared with the names the client itself gives, so the spelling is kept in
// one place.
std::optional<LobbyServiceClient::VersionEndpoint> EndpointNamed(std::string_view name) {
    using Endpoint = LobbyServiceClient::VersionEndpoint;
    for (const Endpoint e : {Endpoint::Steam, Endpoint::APK, Endpoint::GooglePlay, Endpoint::AppleStore}) {
        if (LobbyServiceClient::VersionEndpointName(e) == name) return e;
    }
    return std::nullopt;
}

}  // namespace

VersionCheckServices LobbyVersionServices(LobbyServiceClient& client, int addressCount) {
    VersionCheckServices services;
    // Never below one: a count of 0 gives 1, while 3 stays 3.
    services.lobbyAddressCount = std::max(1, addressCount);
    services.getVersion = [&client](std::string_view endpoint, VersionCheckServices::VersionCallback done) {
        const auto which = EndpointNamed(endpoint);
        if (!which) {
            LogHelper::Error("No version endpoint is named " + std::string(endpoint));
            // An unknown name still answers, with no version; nothing else would call `done` for
            // this request.
            done(std::nullopt);
            return;
        }
        client.GetVersion([done = std::move(done)](const std::optional<std::string>& answer) { done(answer); }, *which);
    };
    return services;
}

}  // namespace scrivora
