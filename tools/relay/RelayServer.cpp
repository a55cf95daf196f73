// The local relay server: transport listeners feeding one session table, hellos decoded and refused
// with a reason packet.
#include "tools/relay/RelayServer.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "core/log/LogHelper.h"
#include "net/relay/SkiffStatLogger.h"
#include "platform/runtime/ConfigCheck.h"
#include "transport/MessageReader.h"
#include "transport/MessageWriter.h"
#include "transport/UdpConnectionListener.h"

namespace scrivora {
namespace {

// Runs the relay between the UDP transport and the session table. A hello passes AcceptHello, then
// OnNewConnection gives the connection an id and registers it with sessions_; from there OnData
// and OnDisconnected feed the sessions. Each of these entry points, like the housekeeping timer
// and the console's system messages, collects RelayActions under mutex_ and hands them to Execute
// after unlocking, because Execute takes mutex_ again for each lookup. Start must run on an object
// owned by a shared_ptr, since the callbacks reach the server through weak pointers.
void Info(const std::string& text) { LogHelper::Debug("[Relay] " + text); }
void Warn(const std::string& text) { LogHelper::Warn("[Relay] " + text); }

// The hello packet: option byte, 16-bit id, a zero byte, then the handshake bytes.
constexpr std::size_t kHandshakeOffsetInHello = 4;

// Bytes that do not decode give none instead of an exception, so a malformed hello does not throw
// into the transport callback that delivered it.
std::optional<HandshakeMsg> DecodeHandshake(std::span<const std::uint8_t> bytes) {
    try {
        PooledReader reader(MessageReader::Get(bytes));
        HandshakeMsg hello;
        hello.ReadFrom(*reader);
        return hello;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The loop goes on after a mismatch, so its duration does not tell where the first difference
// lies. Differences pile up as bits: "abc" against "abd" leaves 0x63 ^ 0x64 = 7, and unequal
// lengths set bit 0 even when the shared part matches.
bool SameSecret(const std::string& a, const std::string& b) {
    unsigned difference = a.size() == b.size() ? 0u : 1u;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) difference |= static_cast<unsigned>(a[i] ^ b[i]);
    return difference == 0;
}

// A disconnect packet as the client reads it: [9], the reason name, the optional key.
std::vector<std::uint8_t> RefusalPacket(DCReason reason) {
    PooledWriter writer = GetPooledWriter(SendOption::None);
    writer->Write(DCReasonName(reason));
    std::vector<std::uint8_t> packet = writer->ToByteArray(false);
    packet.insert(packet.begin(), static_cast<std::uint8_t>(UdpSendOption::Disconnect));
    return packet;
}

}  // namespace

// The shared_ptr made here is what weak_from_this in Start and Listen depends on. On an object
// without such an owner the weak pointers would be empty and every callback would find no server.
std::shared_ptr<LocalRelayServer> LocalRelayServer::Create(RelayServerConfig config,
                                                           std::shared_ptr<SystemTransportRuntime> runtime,
                                                           std::shared_ptr<ILogger> transportLogger, Clock clock) {
    return std::make_shared<LocalRelayServer>(std::move(config), std::move(runtime), std::move(transportLogger),
                                              std::move(clock));
}

// The members are built in declaration order, so config_ has gone through RequireValid before
// sessions_ is built from it.
LocalRelayServer::LocalRelayServer(RelayServerConfig config, std::shared_ptr<SystemTransportRuntime> runtime,
                                   std::shared_ptr<ILogger> transportLogger, Clock clock)
    : config_(platform::RequireValid(config, "RelayServerConfig")),
      runtime_(std::move(runtime)),
      transportLogger_(std::move(transportLogger)),
      clock_(std::move(clock)),
      sessions_(config_) {
    // Captures a copy of runtime_, as the parameter has been moved from by now; the copy also
    // keeps the runtime alive as long as the clock exists.
    if (!clock_) clock_ = [runtime = runtime_] { return runtime->NowMs(); };
}

LocalRelayServer::~LocalRelayServer() { Stop(); }

void LocalRelayServer::LoadTicketTable() {
    if (config_.ticketTablePath.empty()) return;
    std::ifstream file(config_.ticketTablePath);
    if (!file) throw std::runtime_error("cannot read the ticket table " + config_.ticketTablePath);
    std::string line;
    int number = 0;
    while (std::getline(file, line)) {
        // Counts comment lines and empty lines too, so the number in an error is the line's
        // position in the file.
        ++number;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string id, ticket, extra;
        // Exactly two fields are allowed: "ID1 t1" passes, while "ID1" and "ID1 t1 x" throw. A
        // line of blanks alone is not empty for the test above and throws as well.
        if (!(fields >> id >> ticket) || (fields >> extra))
            throw std::runtime_error("ticket table line " + std::to_string(number) + " is not 'titleUserId ticket'");
        // An id listed twice keeps the ticket of its last line.
        tickets_[id] = ticket;
    }
}

void LocalRelayServer::Start() {
    // The ticket table and the ticket check must be in place before the first Listen, because
    // AcceptHello reads both without taking mutex_ and can run as soon as a listener has started.
    LoadTicketTable();
    hostReport_.reset();  // it reads the ticket check's address
    if (!config_.servicesUrl.empty() || !config_.servicesUrlFile.empty())
        ticketCheck_ = std::make_unique<RelayTicketCheck>(config_.servicesUrl, config_.servicesUrlFile);
    if (ticketCheck_ && !config_.hostReportKey.empty()) {
        // The report's worker calls the ticket check through a plain pointer, so the check has to
        // outlive the report.
        hostReport_ = std::make_unique<RelayHostReport>([check = ticketCheck_.get()] { return check->ServicesUrl(); },
                                                        config_.hostReportKey);
        // The sessions run under mutex_, so this listener must neither wait nor call back into the
        // server. Report only stores the change under its own lock and leaves the posting to its
        // worker.
        sessions_.SetHostChangeListener([report = hostReport_.get()](std::int32_t matchId, const std::string& hostId) {
            report->Report(matchId, hostId);
        });
    }
    std::vector<std::shared_ptr<UdpConnectionListener>> bound;
    std::string portsText;
    // A port that fails yields null from Listen and is passed over, so bound and portsText name
    // only ports that really listen.
    for (std::uint16_t port : config_.ListeningPorts()) {
        if (auto listener = Listen(port)) {
            portsText += (portsText.empty() ? "" : ", ") + std::to_string(listener->LocalPort());
            bound.push_back(std::move(listener));
        }
    }
    if (bound.empty()) {
        // Another relay holds every fixed port: a port of the system's choice keeps this
        // one usable (whoever starts it lists the port it names below).
        Warn("None of the relay's ports is free; listening on a port the system picks");
        if (auto listener = Listen(0)) {
            // The listener was asked for port 0, so the number to announce has to come from the
            // listener itself.
            portsText = std::to_string(listener->LocalPort());
            bound.push_back(std::move(listener));
        }
    }
    if (bound.empty()) throw std::runtime_error("the relay could not bind any of its ports");

    std::weak_ptr<LocalRelayServer> weak = weak_from_this();
    std::lock_guard lock(mutex_);
    listeners_ = std::move(bound);
    running_ = true;
    // The timer holds only a weak pointer; a shared one would form a cycle with housekeeping_ and
    // keep the server from ever being destroyed.
    housekeeping_ = runtime_->CreateTimer(config_.housekeepingIntervalMs, config_.housekeepingIntervalMs, [weak] {
        if (auto self = weak.lock()) self->RunHousekeeping();
    });
    Info("Listening on " + config_.bindAddress + " ports " + portsText);
    if (ticketCheck_)
        Info("Session tickets are checked against the services at " +
             (config_.servicesUrl.empty() ? "the address in " + config_.servicesUrlFile : config_.servicesUrl));
    else if (tickets_.empty())
        Warn("Session tickets are not checked (no ticket table): any title user id is accepted");
    if (ticketCheck_ && !hostReport_)
        Warn("No SCRIVORA_RELAY_KEY: host changes are not reported, so a promoted host cannot keep the lobby record");
}

std::shared_ptr<UdpConnectionListener> LocalRelayServer::Listen(std::uint16_t port) {
    std::weak_ptr<LocalRelayServer> weak = weak_from_this();
    ListenerConfig listenerConfig;
    listenerConfig.PendingConnectionTimeoutMs = config_.pendingHelloTimeoutMs;
    listenerConfig.MaxPendingPerAddress = config_.maxPendingHellosPerAddress;
    auto listener = UdpConnectionListener::Create({config_.bindAddress, port}, IPMode::IPv4, transportLogger_, runtime_,
                                                  listenerConfig);
    // Both handlers are attached before the listener starts, so the first hello already finds
    // them. When the server is gone, the hello is turned down without a reason packet.
    listener->AcceptConnection = [weak](const IPEndPoint&, std::span<const std::uint8_t> hello,
                                        std::vector<std::uint8_t>& response) {
        auto self = weak.lock();
        return self && self->AcceptHello(hello, response);
    };
    listener->NewConnection.Subscribe([weak](const NewConnectionEventArgs& args) {
        if (auto self = weak.lock()) self->OnNewConnection(args);
    });
    try {
        listener->Start();
    } catch (const std::exception& error) {
        Warn("Cannot listen on " + config_.bindAddress + ":" + std::to_string(port) + ": " + error.what());
        // A listener that failed to start is disposed here, and the null tells Start to go on with
        // the next port.
        listener->Dispose();
        return nullptr;
    }
    return listener;
}

void LocalRelayServer::Stop() {
    std::vector<std::shared_ptr<UdpConnectionListener>> listeners;
    std::unique_ptr<TransportTimer> timer;
    {
        std::lock_guard lock(mutex_);
        // Makes a second Stop, such as the one from the destructor after an explicit call, return
        // without logging the statistics again.
        if (!running_) return;
        running_ = false;
        // The listeners and the timer are moved out under the lock but ended after it, because an
        // event raised meanwhile may need mutex_, which cannot be locked twice by one thread.
        listeners.swap(listeners_);
        timer = std::move(housekeeping_);
    }
    if (timer) timer->Cancel();
    // Comes before the listeners are disposed and connections_ is cleared, so the text counts the
    // connections still open at this moment. Summary locks mutex_ itself and so cannot be called
    // inside the block above.
    Info(Summary());
    for (auto& listener : listeners) listener->Dispose();
    std::lock_guard lock(mutex_);
    connections_.clear();
}

std::vector<std::uint16_t> LocalRelayServer::Ports() const {
    // After Stop the list is empty, since listeners_ has been swapped out.
    std::lock_guard lock(mutex_);
    std::vector<std::uint16_t> ports;
    for (const auto& listener : listeners_) ports.push_back(listener->LocalPort());
    return ports;
}

// ---- transport events ------------------------------------------------------------------

bool LocalRelayServer::AcceptHello(std::span<const std::uint8_t> helloPacket, std::vector<std::uint8_t>& response) {
    // Runs under the listener's table lock: decides from the bytes alone.
    const auto hello = helloPacket.size() >= kHandshakeOffsetInHello
                           ? DecodeHandshake(helloPacket.subspan(kHandshakeOffsetInHello))
                           : std::nullopt;
    // Empty means accepted. An undecodable hello or a blank id is refused in every setup; after
    // that the ticket check decides if there is one, otherwise the ticket table if it has entries,
    // and with neither the hello passes.
    std::string problem;
    if (!hello) problem = "the handshake does not decode";
    else if (IsBlank(hello->PlayfabTitleUserId))
        problem = "no title user id";
    else if (ticketCheck_) {
        switch (ticketCheck_->Check(hello->PlayfabTitleUserId, hello->PlayfabSessionTicket)) {
            case RelayTicketCheck::Verdict::Valid: break;
            case RelayTicketCheck::Verdict::Invalid:
                // The id is the sender's text: logged only when it is a plausible id.
                problem = RelayTicketCheck::IsPlausibleTitleUserId(hello->PlayfabTitleUserId)
                              ? "the session ticket of '" + hello->PlayfabTitleUserId + "' is not valid"
                              : std::string("the title user id is not one the services give out");
                break;
            case RelayTicketCheck::Verdict::Unknown: return false;  // unanswered: the resent hello finds the verdict
        }
    } else if (!tickets_.empty()) {
        // An id missing from the table and a wrong ticket get the same message and the same
        // refusal, so the answer does not tell which ids are listed.
        const auto known = tickets_.find(hello->PlayfabTitleUserId);
        if (known == tickets_.end() || !SameSecret(known->second, hello->PlayfabSessionTicket))
            problem = "the session ticket of '" + hello->PlayfabTitleUserId + "' is not valid";
    }
    if (problem.empty()) return true;
    Warn("Refusing a hello: " + problem);
    response = RefusalPacket(DCReason::InvalidRegisterState);
    return false;
}

void LocalRelayServer::OnNewConnection(const NewConnectionEventArgs& args) {
    auto connection = std::dynamic_pointer_cast<UdpConnection>(args.Connection);
    // Decoded a second time, because AcceptHello keeps nothing of what it read. No offset is
    // skipped here, unlike in AcceptHello, which gets the whole packet with its leading bytes.
    const auto hello = DecodeHandshake(args.HandshakeData->Content());
    if (!connection || !hello) return;  // AcceptHello let only decodable hellos through
    connection->SetKeepAliveInterval(config_.keepAliveIntervalMs);
    connection->MissingPingsUntilDisconnect = config_.missingPingsUntilDisconnect;
    connection->DisconnectTimeoutMs = config_.disconnectTimeoutMs;

    RelayConnectionId id = 0;
    {
        std::lock_guard lock(mutex_);
        // Stop may have run since the hello was accepted; registering now would put an entry into
        // a table that has already been shut down.
        if (!running_) return;
        // Counted up before use, so the first connection gets 1 and 0 is never handed out. Ids are
        // not reused, so a late event for an ended connection cannot hit a newer one.
        id = ++lastConnectionId_;
        connections_[id] = connection;
        // The session entry exists before the handlers below are subscribed, so the first packet
        // or disconnect they deliver finds its id known.
        sessions_.AddConnection(id, *hello);
    }
    std::weak_ptr<LocalRelayServer> weak = weak_from_this();
    // The handler is responsible for the message it receives: OnData hands it to a PooledReader,
    // and when the server is gone it is recycled here so that it still returns to the pool.
    connection->DataReceived.Subscribe([weak, id](const DataReceivedEventArgs& data) {
        if (auto self = weak.lock()) self->OnData(id, data);
        else
            data.Message->Recycle();
    });
    connection->Disconnected.Subscribe([weak, id](Connection*, const DisconnectedEventArgs& ended) {
        if (auto self = weak.lock()) self->OnDisconnected(id, ended);
    });
}

void LocalRelayServer::OnData(RelayConnectionId id, const DataReceivedEventArgs& args) {
    // Takes the message over before the running_ test, so the early return below releases it too.
    PooledReader packet(args.Message);
    RelayActions actions;
    {
        std::lock_guard lock(mutex_);
        if (!running_) return;
        sessions_.HandlePacket(id, *packet, clock_(), actions);
    }
    // Runs after the lock is released, as Execute looks up each receiver under the same mutex.
    Execute(actions);
}

void LocalRelayServer::OnDisconnected(RelayConnectionId id, const DisconnectedEventArgs& args) {
    // A disconnect packet from the peer means the player chose to go; a transport failure
    // (keep-alive or resend time-out) means the player is missing for now.
    const bool announced = args.Message != nullptr;
    RelayActions actions;
    {
        std::lock_guard lock(mutex_);
        auto found = connections_.find(id);
        // The first event for an id removes its entry, so a repeated one, or one that arrives
        // after Stop cleared the table, changes nothing.
        if (found == connections_.end()) return;
        // The match is asked for before ConnectionEnded runs, since ending the connection can
        // detach it from its match, and the statistics are read before the erase drops the table's
        // pointer.
        if (const auto matchId = sessions_.MatchOf(id))
            stats_.AddStats(*matchId, SkiffStatLogger::Stats::FromConnection(found->second->Statistics));
        connections_.erase(found);
        Info("Connection " + std::to_string(id) + " ended: " + args.Reason);
        // While the server stops, the statistics above are still collected, but the sessions stay
        // as they are: no member is marked missing and no host is elected because of the shutdown.
        if (running_) sessions_.ConnectionEnded(id, announced, clock_(), actions);
    }
    Execute(actions);
}

// Returns a shared pointer, so the connection stays alive for the caller even if OnDisconnected
// erases the entry right after the unlock. None means the connection has ended.
std::shared_ptr<UdpConnection> LocalRelayServer::Lookup(RelayConnectionId id) const {
    std::lock_guard lock(mutex_);
    const auto found = connections_.find(id);
    return found == connections_.end() ? nullptr : found->second;
}

void LocalRelayServer::Execute(RelayActions& actions) {
    // One relay message per reliable packet, in the order the sessions produced them.
    for (const auto& send : actions.sends) {
        {
            // Locked for this test only and released before Lookup takes mutex_; the two mutexes
            // are never held together, so they need no locking order.
            std::lock_guard lock(heldMutex_);
            if (holdTag_ && send.tag == *holdTag_) {
                held_.push_back(send);
                continue;
            }
        }
        auto connection = Lookup(send.to);
        // The receiver may have gone between the session's decision and this send; its message is
        // dropped and the others still go out.
        if (!connection) continue;
        try {
            PooledWriter writer = GetPooledWriter(SendOption::Reliable);
            writer->StartMessage(static_cast<std::uint8_t>(send.tag));
            writer->Write(std::span<const std::uint8_t>(send.payload));
            writer->EndMessage();
            // The try covers a single send, so a failure is logged and the loop goes on with the
            // next receiver.
            connection->Send(*writer);
        } catch (const std::exception& error) {
            Warn("Could not send a " + EnumToString(send.tag) + " message of " + std::to_string(send.payload.size()) +
                 " bytes to connection " + std::to_string(send.to) + ": " + error.what());
        }
    }
    // Closes follow all sends, so a message produced for a connection in the same step is handed
    // to it before it is disconnected.
    for (const auto& close : actions.closes) {
        auto connection = Lookup(close.connection);
        if (!connection) continue;
        Info("Closing connection " + std::to_string(close.connection) + " with " + DCReasonName(close.reason) +
             (close.translateKey ? " (" + *close.translateKey + ")" : std::string()));
        PooledWriter writer = GetPooledWriter(SendOption::None);
        // Same content as in RefusalPacket, the reason name first and then the key if there is
        // one, but without the disconnect byte that RefusalPacket puts in front itself.
        writer->Write(DCReasonName(close.reason));
        if (close.translateKey) writer->Write(*close.translateKey);
        connection->Disconnect(DCReasonName(close.reason), writer.get());
    }
}

// ---- control and inspection ------------------------------------------------------------

void LocalRelayServer::HoldSendsOf(PlayerMessageTags tag) {
    std::lock_guard lock(heldMutex_);
    // One tag is held at a time. A second call replaces it, and sends already held under the
    // earlier tag stay in held_ until the release.
    holdTag_ = tag;
}

void LocalRelayServer::ReleaseHeldSends() {
    RelayActions actions;
    {
        std::lock_guard lock(heldMutex_);
        // Cleared before Execute runs, which would otherwise put the same sends straight back into
        // held_. The swap leaves held_ empty and keeps the order in which the sends were held.
        holdTag_.reset();
        actions.sends.swap(held_);
    }
    Execute(actions);
}

std::size_t LocalRelayServer::HeldSends() const {
    std::lock_guard lock(heldMutex_);
    return held_.size();
}

int LocalRelayServer::InjectSystemMessage(std::optional<std::int32_t> matchId, SystemMessages message) {
    RelayActions actions;
    int reached = 0;
    {
        std::lock_guard lock(mutex_);
        if (!running_) return 0;
        // The count comes from the sessions and is fixed before anything is sent, so a connection
        // that ends before Execute reaches it is still included.
        reached = sessions_.InjectSystemMessage(matchId, message, actions);
    }
    Execute(actions);
    return reached;
}

void LocalRelayServer::RunHousekeeping() {
    RelayActions actions;
    {
        std::lock_guard lock(mutex_);
        // A timer call already under way when Stop runs ends here, without expiring players.
        if (!running_) return;
        sessions_.ExpireMissing(clock_(), actions);
    }
    Execute(actions);
}

std::optional<LocalRelayServer::MatchSnapshot> LocalRelayServer::Match(std::int32_t matchId) const {
    std::lock_guard lock(mutex_);
    const RelayMatch* match = sessions_.FindMatch(matchId);
    if (!match) return std::nullopt;
    // The snapshot copies the host id and the members, so the caller can read it after the unlock
    // while the match changes or disappears.
    return MatchSnapshot{match->Id(), match->HostId(), match->State(), match->Members()};
}

std::vector<std::int32_t> LocalRelayServer::MatchIds() const {
    std::lock_guard lock(mutex_);
    return sessions_.MatchIds();
}

RelayCounters LocalRelayServer::Counters() const {
    std::lock_guard lock(mutex_);
    return sessions_.Counters();
}

std::string LocalRelayServer::Summary() const {
    RelayCounters c;
    std::size_t connections = 0;
    std::size_t matches = 0;
    {
        // One lock covers the counters and both sizes, so they describe the same moment; the text
        // is put together after the lock is released.
        std::lock_guard lock(mutex_);
        c = sessions_.Counters();
        connections = connections_.size();
        matches = sessions_.MatchIds().size();
    }
    std::ostringstream text;
    text << "Relay statistics: " << connections << " connection(s), " << matches << " open match(es); created "
         << c.matchesCreated << ", joins " << c.joinsAccepted << ", create/join errors " << c.createOrJoinErrors
         << ", presence messages " << c.presenceMessagesSent << ", missing " << c.playersWentMissing << ", back "
         << c.playersCameBack << ", timed out " << c.playersTimedOut << ", host changes " << c.hostChanges
         << ", broadcasts " << c.broadcastsForwarded << ", selective " << c.selectiveForwarded
         << ", forged sender ids stamped " << c.forgedSenderIdsStamped << ", kicks " << c.kicks << " (refused "
         << c.kicksRefused << "), match states " << c.matchStatesRecorded << " (refused " << c.matchStatesRefused
         << "), system messages " << c.systemMessagesSent << "; dropped: bad payloads " << c.badPayloads
         << ", unknown tags " << c.unknownTags << ", not in a match " << c.notInMatch << "\n"
         << stats_.GetSummary();
    return text.str();
}

}  // namespace scrivora
