#pragma once
// The client of the lobby service: the public lobby list, room-code lookups, the host's
// lobby record, the relay list, the minimum client version and the backend's addresses.
// Each operation starts a timed step on the owner component and returns at once; results
// reach the callbacks on the main thread (absent callbacks are skipped). Every request
// reads the service address once when it starts. One per client; main thread only. The
// owner component must outlive no step of this object: the destructor stops them.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "lobby/LobbyHooks.h"
#include "lobby/LobbyModels.h"
#include "lobby/LobbyServiceAddresses.h"
#include "platform/runtime/StepHandle.h"
#include "platform/runtime/TimedStep.h"
#include "platform/web/HttpClient.h"

namespace scrivora::platform {
class Component;
}

namespace scrivora {

struct LobbyClientTimings {
    int maxAttempts = 3;
    float retryDelaySeconds = 1.0f;
    double ticketPollSeconds = 0.1;
    double ticketWaitSeconds = 10.0;
    std::chrono::milliseconds attemptTimeout{10000};  // a retried GET, the heartbeat, the delete
    std::chrono::milliseconds quickTimeout{4000};     // version and backend addresses
};

class LobbyServiceClient {
public:
    enum class VersionEndpoint { Steam = 0, APK = 1, GooglePlay = 2, AppleStore = 3 };
    static std::string_view VersionEndpointName(VersionEndpoint endpoint);

    using LobbyListCallback = std::function<void(const std::vector<TrackedLobby>&)>;
    using FailureCallback = std::function<void(AuthError)>;
    using LobbyCallback = std::function<void(const std::optional<TrackedLobby>&)>;
    using UpdatedCallback = std::function<void(const TrackedLobby&)>;
    using RelaysCallback = std::function<void(const std::optional<std::vector<RelayServer>>&)>;
    using VersionCallback = std::function<void(const std::optional<std::string>&)>;
    using IpsCallback = std::function<void(const std::vector<std::string>&)>;

    LobbyServiceClient(platform::HttpClient& http, LobbyServiceAddresses& addresses, const SessionTicketSource& tickets,
                       platform::Component& stepOwner, LobbyClientTimings timings = {});
    ~LobbyServiceClient();
    LobbyServiceClient(const LobbyServiceClient&) = delete;
    LobbyServiceClient& operator=(const LobbyServiceClient&) = delete;

    LobbyServiceAddresses& Addresses() { return addresses_; }
    int AddressOptions() const { return addresses_.AddressOptions(); }

    void GetLobbies(const std::vector<Language>& languages, const std::vector<ServerRegion>& regions,
                    LobbyListCallback onLobbyListRetrieval, FailureCallback onLobbyRetrievalFailed);
    void GetLobbyFromRoomCode(const std::string& roomCode, LobbyCallback onTryLobbyRetrieval,
                              FailureCallback onLobbyRetrievalFailed);
    void HeartbeatLobby(Language hostLanguage, const UpsertLobbyRequest& request, UpdatedCallback onLobbyUpdated,
                        FailureCallback onUpdateFailed);
    void DeleteLobby(const std::string& roomCode);
    void GetRelays(RelaysCallback onLobbyVersionRetrieval);
    void GetVersion(VersionCallback onVersionCodeRetrieved, VersionEndpoint endpoint);
    void GetPlayfabIPs(IpsCallback onIpsRetrieved);

    static AuthError ParseError(std::string_view text) { return ParseAuthError(text); }
    // "lang=en&lang=ge&region=EMEA&" (the trailing "&" stays).
    static std::string LobbyQuery(const std::vector<Language>& languages, const std::vector<ServerRegion>& regions);
    // "/lobbies/v2/?lang=en&lang=ge&", or "/lobbies/v2/" without a query.
    static std::string LobbiesPath(const std::vector<Language>& languages, const std::vector<ServerRegion>& regions);

private:
    void Start(platform::TimedStep step);
    std::vector<platform::HttpHeader> TicketHeader(const std::string& ticket) const;

    platform::TimedStep GetLobbiesStep(std::string url, std::string ticket, LobbyListCallback onList,
                                       FailureCallback onFailed);
    platform::TimedStep RoomCodeStep(std::string roomCode, LobbyCallback onLobby, FailureCallback onFailed);
    platform::TimedStep HeartbeatStep(std::string url, std::string body, std::string ticket, UpdatedCallback onUpdated,
                                      FailureCallback onFailed);
    platform::TimedStep RelaysStep(std::string url, RelaysCallback onRelays);
    platform::TimedStep VersionStep(std::string address, std::string url, VersionCallback onVersion);
    platform::TimedStep IpsStep(std::string address, std::string url, IpsCallback onIps);

    platform::HttpClient& http_;
    LobbyServiceAddresses& addresses_;
    const SessionTicketSource& tickets_;
    platform::Component& owner_;
    LobbyClientTimings timings_;
    std::vector<platform::StepHandle> steps_;
};

}  // namespace scrivora
