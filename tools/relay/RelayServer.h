#pragma once
// The local relay server: one transport listener per configured port, all feeding one
// RelaySessions. Transport events arrive on the network I/O thread; the sessions run
// under one lock and what they produce is sent after the lock is released.
//
// Test and play infrastructure: it implements what the client relies on of a relay and
// speaks exactly the client's forms, with SenderID always set from the sending
// connection. Hellos must carry a title user id; with the services' address (or a ticket
// table) the session ticket must be one issued to it too. Tickets are never logged.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "net/relay/SkiffStatLogger.h"
#include "tools/relay/RelayHostReport.h"
#include "tools/relay/RelaySessions.h"
#include "tools/relay/RelayTicketCheck.h"
#include "transport/ILogger.h"
#include "transport/SystemTransportRuntime.h"

namespace scrivora {

class UdpConnection;
class UdpConnectionListener;
struct NewConnectionEventArgs;
struct DataReceivedEventArgs;
struct DisconnectedEventArgs;

class LocalRelayServer : public std::enable_shared_from_this<LocalRelayServer> {
public:
    using Clock = std::function<std::int64_t()>;

    // The clock times missing players; empty: the runtime's clock. The transport logger
    // receives the connections' own lines; empty: none.
    static std::shared_ptr<LocalRelayServer> Create(RelayServerConfig config,
                                                    std::shared_ptr<SystemTransportRuntime> runtime,
                                                    std::shared_ptr<ILogger> transportLogger = nullptr,
                                                    Clock clock = {});
    LocalRelayServer(RelayServerConfig config, std::shared_ptr<SystemTransportRuntime> runtime,
                     std::shared_ptr<ILogger> transportLogger, Clock clock);
    ~LocalRelayServer();
    LocalRelayServer(const LocalRelayServer&) = delete;
    LocalRelayServer& operator=(const LocalRelayServer&) = delete;

    // Binds every port; a port that cannot be bound is logged and skipped, and when none
    // can, one port of the system's choice is bound. Throws std::runtime_error for a bad
    // configuration, an unreadable ticket table or when no port could be bound.
    void Start();
    // Closes every connection and listener; logs the statistics.
    void Stop();
    // The bound ports, in configuration order.
    std::vector<std::uint16_t> Ports() const;

    int InjectSystemMessage(std::optional<std::int32_t> matchId, SystemMessages message);
    // Expires missing players now (the timer does it every housekeeping interval).
    void RunHousekeeping();

    struct MatchSnapshot {
        std::int32_t id = 0;
        std::string hostId;
        MatchState state = MatchState::Invalid;
        std::vector<RelayMember> members;
    };
    std::optional<MatchSnapshot> Match(std::int32_t matchId) const;
    std::vector<std::int32_t> MatchIds() const;
    RelayCounters Counters() const;
    // Counters, connections and per-match transport statistics as log text.
    std::string Summary() const;

    // Tests: holds every send of `tag` (in order) until ReleaseHeldSends, which sends them
    // and stops holding. Lets a test open a window a race would otherwise open by chance
    // (the match has taken a joiner in, the joiner has no answer yet).
    void HoldSendsOf(PlayerMessageTags tag);
    void ReleaseHeldSends();
    std::size_t HeldSends() const;

private:
    bool AcceptHello(std::span<const std::uint8_t> helloPacket, std::vector<std::uint8_t>& response);
    void OnNewConnection(const NewConnectionEventArgs& args);
    void OnData(RelayConnectionId id, const DataReceivedEventArgs& args);
    void OnDisconnected(RelayConnectionId id, const DisconnectedEventArgs& args);
    void Execute(RelayActions& actions);
    std::shared_ptr<UdpConnection> Lookup(RelayConnectionId id) const;
    void LoadTicketTable();
    // A started listener on the port; none (logged) when the port cannot be bound.
    std::shared_ptr<UdpConnectionListener> Listen(std::uint16_t port);

    RelayServerConfig config_;
    std::shared_ptr<SystemTransportRuntime> runtime_;
    std::shared_ptr<ILogger> transportLogger_;
    Clock clock_;
    SkiffStatLogger stats_;  // the ended connections' statistics per match, in the summary

    mutable std::mutex mutex_;  // everything below
    RelaySessions sessions_;
    std::unordered_map<RelayConnectionId, std::shared_ptr<UdpConnection>> connections_;
    RelayConnectionId lastConnectionId_ = 0;
    bool running_ = false;
    std::vector<std::shared_ptr<UdpConnectionListener>> listeners_;
    std::unique_ptr<TransportTimer> housekeeping_;
    std::unordered_map<std::string, std::string> tickets_;  // title user id -> ticket
    std::unique_ptr<RelayTicketCheck> ticketCheck_;         // set in Start, read by AcceptHello
    std::unique_ptr<RelayHostReport> hostReport_;           // set in Start; goes before ticketCheck_

    mutable std::mutex heldMutex_;  // the two below
    std::optional<PlayerMessageTags> holdTag_;
    std::vector<RelayOutgoing> held_;
};

}  // namespace scrivora
