#pragma once
// A headless game client: the relay client as the game runs it (port race, connection
// handler, relay match) on its own runtime with a hand-stepped clock, its own settings
// store and port history, and the party-message layer (a match send controller over the
// relay match) made on first use. Clients share nothing but the sockets' I/O service, so
// many of them live in one process. A client does not run by itself: a ClientFleet (or the
// test) steps its frames. The seed of the bots; see testsupport/net/README.md.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "net/client/SkiffConnectionHandler.h"
#include "net/client/RelayClientHooks.h"
#include "net/client/SkiffMatch.h"
#include "net/client/SkiffRelayServerHandler.h"
#include "net/sync/MatchSyncController.h"
#include "platform/runtime/ManualClock.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/runtime/Runtime.h"

namespace scrivora::testsupport {

struct HeadlessClientConfig {
    // Ports raced before the relay's own range (tests give closed ones).
    std::vector<std::int32_t> blessedPorts;
    RelayConnectionConfig connection;
    // The runtime's clock at start, in seconds.
    double startSeconds = 1000.0;
};

// The relay client's hooks of a headless client: the match pause is a flag the test sets.
class HeadlessRelayHooks final : public RelayClientHooks {
public:
    bool matchPaused = false;
    bool MatchPaused() override { return matchPaused; }
};

class HeadlessClient {
public:
    // The title user id is `id`, the nickname "nick-<id>", the session ticket "ticket-<id>".
    HeadlessClient(std::string id, std::shared_ptr<SystemTransportRuntime> transport, HeadlessClientConfig config = {});
    ~HeadlessClient();
    HeadlessClient(const HeadlessClient&) = delete;
    HeadlessClient& operator=(const HeadlessClient&) = delete;

    const std::string& Id() const { return identity.PlayfabTitleUserId; }
    // New matches are made on this relay; `port` is its whole advertised range.
    void UseRelay(const std::string& address, std::uint16_t port);
    // Advances the clock and runs one frame.
    void Frame(double seconds);

    // Start a create or a join; the outcome lands in createdOrJoined or failure, in the
    // frame that settles it.
    void StartCreate();
    void StartJoin(std::int32_t matchId, const std::string& host = "127.0.0.1");
    bool Settled() const { return createdOrJoined.has_value() || failure.has_value(); }
    void Leave(DCReason reason = DCReason::UserCancelled) { match->TryLeaveNetwork(reason); }

    // Remote player ids in the match's order, "?" after a missing one.
    std::vector<std::string> RemoteIds() const;

    // The party-message layer: sends and receives typed party messages through this
    // client's match. The message catalogs must be declared (the program does so at start).
    MatchSyncController& Party();
    template <typename Message, typename Handler>
    void OnParty(Handler handler) {
        Party().MessageDispatcher().Register<Message>(std::move(handler));
    }

    std::shared_ptr<platform::ManualClock> clock;
    platform::Runtime runtime;
    platform::MemoryKeyValueStore store;
    RelayLoginIdentity identity;
    std::unique_ptr<SkiffRelayServerHandler> relays;
    std::shared_ptr<HeadlessRelayHooks> hooks = std::make_shared<HeadlessRelayHooks>();
    std::shared_ptr<SkiffConnectionHandler> handler;
    std::shared_ptr<SkiffMatch> match;

    // What the match raised, in order.
    std::vector<std::string> joined, left, leftBuffered, promotions;
    std::vector<std::pair<std::int32_t, DCReason>> networkLeft;
    std::vector<std::pair<std::string, std::string>> received;  // (sender id, payload as text)
    std::optional<std::int32_t> createdOrJoined;
    std::optional<std::pair<bool, CreateOrJoinErrorCode>> failure;

private:
    std::unique_ptr<MatchSyncController> party_;
};

}  // namespace scrivora::testsupport
