// One connectivity test: connects on a random port of the server's range and answers its challenge;
// the step keeps the handler alive.
#include "net/challenge/ChallengeConnectionHandler.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "core/log/LogHelper.h"
#include "net/challenge/SkiffChallengeLogger.h"
#include "platform/netio/IpAddress.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepAwaitables.h"
#include "transport/MessageReader.h"
#include "transport/MessageWriter.h"

namespace scrivora {
namespace {

// Runs one connectivity test from port choice to teardown. TryGetInstance validates the endpoint
// and builds the handler; StartChallenge then opens the connection, subscribes to its events and
// waits over frames until it is up, gone or timed out. Incoming packets pass through HandleMessage
// to AnswerChallenge, which replies on the same connection. Main and transport threads share
// connection_, so it is read through ConnectionToServer and given up through TakeConnection, which
// hands it to a single teardown path.
SkiffChallengeLogger& Log() { return *SkiffChallengeLogger::Instance(); }

// The error text of a range that cannot give a port; empty when it can.
std::string RangeError(const std::pair<std::int32_t, std::int32_t>& ports) {
    if (ports.first > ports.second) return "the port range starts after its end";
    if (ports.first < 1 || ports.first > 65535) return "the port range starts outside 1-65535";
    // The end is exclusive, so the highest port drawn is second - 1: (65535, 65536) passes and
    // yields 65535, while (27100, 70000) fails. With equal ends only the start is used, and it has
    // been checked above.
    if (ports.second > ports.first && ports.second - 1 > 65535) return "the port range ends outside 1-65535";
    return {};
}

}  // namespace

std::mt19937& ChallengeConnectionHandler::PortRandomizer() {
    // The default seed makes the sequence of draws the same in each process. The generator has no
    // lock, so draws must stay on the main thread.
    static std::mt19937 randomizer;
    return randomizer;
}

bool ChallengeConnectionHandler::TryGetInstance(const ChallengeEndPoint& endpoint, ChallengeHandlerContext context,
                                                std::shared_ptr<ChallengeConnectionHandler>& handler) {
    handler.reset();
    const auto [x, y] = endpoint.Ports;
    std::string error = RangeError(endpoint.Ports);
    // Starts as x so that the failure line below has a port to show even when the range is
    // rejected and nothing is drawn.
    std::int32_t port = x;
    // The distribution includes both of its bounds, hence y - 1: (27100, 27110) draws from 27100
    // to 27109. An empty range such as (27100, 27100) skips the draw and keeps x.
    if (error.empty() && y > x) port = std::uniform_int_distribution<std::int32_t>(x, y - 1)(PortRandomizer());
    std::optional<platform::IpAddress> address;
    if (error.empty()) {
        address = platform::IpAddress::Parse(endpoint.Host);
        if (!address || !address->IsV4()) error = "'" + endpoint.Host + "' is not an IPv4 address";
    }
    if (!error.empty()) {
        Log().WriteInfo("Failure to connect to " + endpoint.Host + ":" + std::to_string(port) + ":\n" + error);
        return false;
    }
    handler = std::make_shared<ChallengeConnectionHandler>(
        endpoint, IPEndPoint{address->ToString(), static_cast<std::uint16_t>(port)}, std::move(context));
    return true;
}

ChallengeConnectionHandler::ChallengeConnectionHandler(ChallengeEndPoint endpoint, IPEndPoint target,
                                                       ChallengeHandlerContext context)
    : TargetEndPoint(std::move(endpoint)), TargetIPEndPoint(std::move(target)), context_(std::move(context)) {}

// Unsubscribes before Dispose, so that tearing down does not call back into a handler that is
// being destroyed.
ChallengeConnectionHandler::~ChallengeConnectionHandler() {
    if (auto connection = TakeConnection()) {
        connection->DataReceived.Clear();
        connection->Disconnected.Clear();
        connection->Dispose();
    }
}

// Returns a shared copy, so the caller can use the connection after the lock is released even if
// another thread takes it meanwhile.
std::shared_ptr<PolledUdpClientConnection> ChallengeConnectionHandler::ConnectionToServer() const {
    std::lock_guard lock(mutex_);
    return connection_;
}

// Swaps in null under the lock. The destructor, the connect step and HandleDisconnect may compete
// for the connection; just one of them gets it and disposes of it, the others see null.
std::shared_ptr<PolledUdpClientConnection> ChallengeConnectionHandler::TakeConnection() {
    std::lock_guard lock(mutex_);
    return std::exchange(connection_, nullptr);
}

platform::TimedStep ChallengeConnectionHandler::StartChallenge(platform::Runtime& runtime,
                                                               std::vector<std::uint8_t> handshake) {
    // The step keeps its handler alive: the test may end (and leave Connections) meanwhile.
    const auto keepAlive = shared_from_this();
    const std::string target = TargetIPEndPoint.ToString();
    Log().WriteInfo("Connecting to " + target + " ...");
    auto connection = PolledUdpClientConnection::Create(SkiffChallengeLogger::Instance(), TargetIPEndPoint,
                                                        IPMode::IPv4, context_.transport);
    std::weak_ptr<ChallengeConnectionHandler> weak = weak_from_this();
    // The handler owns the connection and the connection holds this callback; a strong pointer
    // here would close a cycle and keep both alive. Once the handler is gone, nobody else takes
    // the message, so it is recycled here.
    connection->DataReceived.Subscribe([weak](const DataReceivedEventArgs& args) {
        if (auto self = weak.lock()) {
            self->HandleMessage(args);
        } else if (args.Message) {
            args.Message->Recycle();
        }
    });
    connection->Disconnected.Subscribe([weak](Connection* sender, const DisconnectedEventArgs& args) {
        if (auto self = weak.lock()) self->HandleDisconnect(sender, args);
    });
    {
        // Published before ConnectAsync, because callbacks on transport threads may need the
        // connection as soon as the hello is out.
        std::lock_guard lock(mutex_);
        connection_ = connection;
    }
    bool connectFailed = false;
    try {
        connection->ConnectAsync(handshake);
    } catch (const std::exception& error) {
        Log().WriteError(std::string("Failed to connect: ") + error.what());
        connectFailed = true;
    }
    double waited = 0.0;
    const auto connecting = [this] {
        auto current = ConnectionToServer();
        return current && current->State() != ConnectionState::Connected;
    };
    // Ends when the connect threw, the state became Connected, HandleDisconnect took the
    // connection, or the time ran out. Time is tested before each wait, so the limit can be passed
    // by up to a frame: with a limit of 10 and frames of 4 seconds it stops at 12.
    while (!connectFailed && connecting() && waited < context_.connectTimeoutSeconds) {
        co_await platform::NextFrame();
        waited += runtime.UnscaledDeltaTime();
    }
    // Read again because a transport thread may have taken the connection since the last check;
    // null here means the disconnect was already handled.
    auto current = ConnectionToServer();
    const bool connected = current && current->State() == ConnectionState::Connected;
    std::string line = "Connection to " + TargetIPEndPoint.Address + ":" + std::to_string(TargetIPEndPoint.Port) +
                       " was successful: " + (connected ? "True" : "False") + ".";
    if (current) {
        line += " DisconnectTimeout: " + std::to_string(current->DisconnectTimeoutMs) +
                "ms, ResendTimeout: " + std::to_string(current->ResendTimeoutMs) + "ms";
    } else {
        line += " Connection is null!";
    }
    Log().WriteInfo(line);
    // A connected test is left running, driven by RunPeriodicStep and the callbacks.
    // TakeConnection may still return null if a disconnect arrives at this moment.
    if (current && !connected) {
        // Dropped without a disconnect event: the test of this server simply ends here.
        if (auto dropped = TakeConnection()) {
            dropped->DataReceived.Clear();
            dropped->Disconnected.Clear();
            dropped->Dispose();
        }
    }
}

void ChallengeConnectionHandler::RunPeriodicStep() {
    if (auto connection = ConnectionToServer()) connection->RunPeriodicStep();
}

void ChallengeConnectionHandler::HandleMessage(const DataReceivedEventArgs& args) {
    // The pooled reader holds the packet for the whole method, so the early returns and the catch
    // need no recycling of their own.
    PooledReader packet(args.Message);
    if (!packet) return;
    try {
        // One packet may carry several messages, answered in order. The first one with another tag
        // ends the test and leaves the rest unread.
        while (packet->BytesRemaining() > 0) {
            MessageReader message = packet->ParseNextMessageSharedBuffer();
            if (message.Tag != static_cast<std::uint8_t>(ChallengeMessages::ChallengeMessageTags::Challenge)) {
                Log().WriteWarning("Received a message that is not a challenge!");
                context_.markShouldSendLogs("bad challenge");
                DisconnectClientAndLogTestResults(ChallengeResult::NotAChallengeMsg, std::nullopt);
                return;
            }
            AnswerChallenge(message);
        }
    } catch (const std::exception& error) {
        Log().WriteInfo(std::string("Failed to parse a challenge message: ") + error.what());
    }
}

void ChallengeConnectionHandler::AnswerChallenge(MessageReader& message) {
    ChallengeMessages::ChallengeMsg challenge;
    challenge.ReadFrom(message);
    ChallengeMessages::ChallengeResponse response;
    response.ResponseVal = challenge.CreateResponseVal();
    Log().WriteInfo("Received challenge from " + TargetEndPoint.ToString() + ": '" + challenge.ChallengeVal + "' => '" +
                    response.ResponseVal + "'");
    auto connection = ConnectionToServer();
    if (!connection) throw std::runtime_error("the connection is gone");
    PooledWriter writer = GetPooledWriter(SendOption::Reliable);
    writer->StartMessage(static_cast<std::uint8_t>(ChallengeMessages::ChallengeMessageTags::Response));
    response.WriteTo(*writer);
    writer->EndMessage();
    // Send reports failure by its return value; throwing passes it to the catch in HandleMessage,
    // which logs it.
    if (const SendErrors error = connection->Send(*writer); error != SendErrors::None)
        throw std::runtime_error("the answer could not be sent (" + std::to_string(static_cast<int>(error)) + ")");
}

void ChallengeConnectionHandler::DisconnectClientAndLogTestResults(ChallengeResult result,
                                                                   const std::optional<std::string>& detail) {
    const std::string name = EnumToString(result);
    Log().WriteInfo("Terminating connection with reason: " + name + (detail ? " " + *detail : std::string()));
    // The detail appears only in the log line above; the peer is given just the result's name.
    if (auto connection = ConnectionToServer()) connection->Disconnect(name, nullptr);
}

void ChallengeConnectionHandler::HandleDisconnect(Connection*, const DisconnectedEventArgs& args) {
    std::string detail;
    if (args.Message != nullptr && args.Message->BytesRemaining() > 0) {
        // An unreadable detail must not stop the teardown below, so the error is logged and the
        // reason is used alone.
        try {
            detail = args.Message->ReadString();
        } catch (const std::exception& error) {
            Log().WriteInfo(std::string("The disconnect's detail is unreadable: ") + error.what());
        }
    }
    std::string line = args.Reason;
    if (!detail.empty()) line += " (" + detail + ")";
    Log().WriteWarning("Handling disconnect message: " + line);
    // Released before onEnded, so the handler no longer holds a connection when the challenger is
    // told to forget it.
    if (auto connection = TakeConnection()) connection->Dispose();
    context_.onEnded(TargetEndPoint);
}

}  // namespace scrivora
