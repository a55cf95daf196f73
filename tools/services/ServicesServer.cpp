// The local services' one HTTP server on 127.0.0.1, with every route group registered and secrets
// compared by digest.
#include "tools/services/ServicesServer.h"

#include <fcntl.h>
#include <httplib.h>
#include <sys/socket.h>

#include <array>
#include <atomic>
#include <chrono>

#include "platform/codec/JsonText.h"
#include "platform/crypto/SecureMemory.h"
#include "platform/crypto/Sha256.h"
#include "platform/web/LoopbackServing.h"
#include "tools/services/BackendStore.h"
#include "tools/services/BattleRoyaleStore.h"
#include "tools/services/EconomyStore.h"
#include "tools/services/ElasticTaskQueue.h"
#include "tools/services/LobbyStore.h"
#include "tools/services/ServiceRoutes.h"
#include "tools/services/TwitchStandIn.h"
#include "tools/services/YouTubeStandIn.h"

namespace scrivora {

namespace {

// Every route group of the services; a new group adds its registration here.
constexpr std::array<RouteGroup, 20> kRouteGroups{
    RegisterTrackerRoutes,        RegisterTranslateRoutes, RegisterLobbyRoutes,       RegisterBackendRoutes,
    RegisterEconomyRoutes,        RegisterAuthProxyRoutes, RegisterGiftRoutes,        RegisterMakersRoutes,
    RegisterArchiveRoutes,        RegisterTrustRoutes,     RegisterWordlistHubRoutes, RegisterBattleRoyaleRoutes,
    RegisterCreatorPartnerRoutes, RegisterRedeemRoutes,    RegisterPurchaseRoutes,    RegisterBattleRoyaleThumbRoutes,
    RegisterTwitchRoutes,         RegisterYouTubeRoutes,   RegisterRelayTicketRoutes, RegisterRelayHostRoutes};

}  // namespace

// Runs the local services as one HTTP server on the loopback address, and gives its routes a
// secret check and a common error reply. Construction opens the stores and sets the server's
// limits, but nothing listens yet. Start then binds the port, builds the context the routes share,
// registers the route groups and begins serving, in that order, because the context needs the
// final port and requests need their routes. Everything lives in Impl, so the stores, the server
// and the context share one lifetime, which the destructor ends by stopping the server first.
bool SecretMatches(std::string_view presented, std::string_view expected) {
    // An empty expected secret means that none is configured, so it matches nothing, not even an
    // empty presented one.
    if (expected.empty()) return false;
    // Digests have one length, so the comparison's time says nothing about either text.
    const auto a = platform::Sha256::Hash(presented);
    const auto b = platform::Sha256::Hash(expected);
    return platform::ConstantTimeEqual(a, b);
}

// Replaces the status and body with JSON such as {"errorMessages":["no such route"]}. The message
// passes through the JSON writer, so quotes in it are escaped.
void ReplyError(httplib::Response& response, int status, const std::string& message) {
    platform::Json body = platform::Json::object();
    body["errorMessages"] = platform::Json::array({message});
    response.status = status;
    response.set_content(platform::DumpJson(body), "application/json");
}

struct ServicesServer::Impl {
    ServicesConfig config;
    ServicesStore store;
    LobbyStore lobbies;
    BackendStore backend;
    EconomyStore economy;
    BattleRoyaleStore royale;
    // Held by a shared pointer and handed to the route context in Start, so the routes and
    // BattleRoyaleDrawings() work on the same object.
    std::shared_ptr<BattleRoyaleRoundDrawings> royaleDrawings = std::make_shared<BattleRoyaleRoundDrawings>();
    TwitchStandIn twitch;
    YouTubeStandIn youtube;
    httplib::Server server;
    platform::LoopbackServing serving;  // after the server: stops before it goes
    std::unique_ptr<RouteContext> context;
    // Stays 0 until Start has bound a port, and keeps the last one after Stop.
    int port = 0;
    // -1 until the socket callback has run; Start leaves the backlog alone in that case.
    std::atomic<int> listeningSocket{-1};
    bool started = false;

    // The initializers read the member config, since the parameter has been moved from by then.
    // The expiry is widened to 64 bits before it is multiplied: 30 seconds become 30000 ms.
    explicit Impl(ServicesConfig c)
        : config(std::move(c)),
          store(config.databasePath),
          lobbies(config.databasePath, {}, std::int64_t{config.lobbyExpirySeconds} * 1000),
          backend(config.databasePath),
          economy(config.databasePath),
          royale(config.databasePath),
          twitch(config.twitch),
          youtube(config.youtube) {}
};

ServicesServer::ServicesServer(ServicesConfig config) : impl_(std::make_unique<Impl>(std::move(config))) {
    auto& server = impl_->server;
    const ServicesConfig& settings = impl_->config;
    // Only the listening socket passes through here; it is kept to widen its backlog.
    server.set_socket_options([impl = impl_.get()](int sock) {
        // Address reuse lets a restarted process bind the same port while old connections are
        // still in TIME_WAIT. Close-on-exec keeps the listening socket out of programs this
        // process starts, which would otherwise hold the port open.
        int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        ::fcntl(sock, F_SETFD, FD_CLOEXEC);
        impl->listeningSocket = sock;
    });
    // The library takes ownership of the returned queue and deletes it. The thread limit is copied
    // into the closure, so the closure does not depend on the settings.
    server.new_task_queue = [threads = static_cast<std::size_t>(settings.maxWorkerThreads)] {
        return new ElasticTaskQueue(8, threads);
    };
    server.set_payload_max_length(settings.maxRequestBodyBytes);
    server.set_read_timeout(std::chrono::milliseconds(settings.readTimeoutMs));
    server.set_write_timeout(std::chrono::milliseconds(settings.writeTimeoutMs));
    server.set_keep_alive_timeout(settings.keepAliveSeconds);
    server.set_keep_alive_max_count(1000);
    // An answer goes out as header and body: without this the body waits for the client's
    // delayed acknowledgement, some 40 ms per request.
    server.set_tcp_nodelay(true);
    // Called for error statuses. A route that has written its own error body keeps it; an empty
    // one is filled so that clients get JSON here as well.
    server.set_error_handler([](const httplib::Request&, httplib::Response& response) {
        if (response.body.empty()) {
            const int status = response.status;
            ReplyError(response, status, status == 413 ? "request body too large" : "no such route");
        }
    });
}

// The context is declared after the serving member and so would be destroyed before it; stopping
// here ends the requests while the context they use still exists.
ServicesServer::~ServicesServer() { Stop(); }

// A second call while running does nothing and reports success. After a failed bind nothing has
// been registered or marked as started, so the call can be repeated.
bool ServicesServer::Start(std::string* error) {
    if (impl_->started) return true;
    const int port = impl_->serving.Bind(impl_->server, impl_->config.port, error);
    if (port <= 0) return false;
    impl_->port = port;
    // The library listens with a backlog of 5: a burst of clients would wait for SYN retries.
    if (const int sock = impl_->listeningSocket; sock >= 0) ::listen(sock, impl_->config.listenBacklog);
    // Kept in Impl and not on the stack, as the routes need it after this call returns. BaseUrl()
    // is right here because the port was stored above.
    impl_->context = std::make_unique<RouteContext>(RouteContext{
        impl_->store, impl_->lobbies, impl_->backend, impl_->economy, impl_->royale, impl_->config, BaseUrl(), {}});
    impl_->context->royaleDrawings = impl_->royaleDrawings;
    impl_->context->twitch = &impl_->twitch;
    impl_->context->youtube = &impl_->youtube;
    // All groups register before Run, so no request meets a partly filled route table. The library
    // tries handlers in order of registration, so where two patterns overlap the earlier group
    // wins.
    for (RouteGroup group : kRouteGroups) group(impl_->server, *impl_->context);
    impl_->started = true;
    impl_->serving.Run(impl_->server);
    return true;
}

// Does nothing unless started, so the destructor can follow an explicit Stop.
void ServicesServer::Stop() {
    if (!impl_->started) return;
    impl_->serving.Stop();
    impl_->started = false;
}

std::uint16_t ServicesServer::Port() const { return static_cast<std::uint16_t>(impl_->port); }

// Ends in ":0" before Start has succeeded.
std::string ServicesServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(impl_->port); }

// Like the accessors below, returns a reference into Impl: usable before Start, since the
// constructor has built the object, and valid until the server is destroyed.
ServicesStore& ServicesServer::Store() { return impl_->store; }

LobbyStore& ServicesServer::Lobbies() { return impl_->lobbies; }

BackendStore& ServicesServer::Backend() { return impl_->backend; }

EconomyStore& ServicesServer::Economy() { return impl_->economy; }

BattleRoyaleStore& ServicesServer::BattleRoyale() { return impl_->royale; }

BattleRoyaleRoundDrawings& ServicesServer::BattleRoyaleDrawings() { return *impl_->royaleDrawings; }

TwitchStandIn& ServicesServer::Twitch() { return impl_->twitch; }

YouTubeStandIn& ServicesServer::YouTube() { return impl_->youtube; }

}  // namespace scrivora
