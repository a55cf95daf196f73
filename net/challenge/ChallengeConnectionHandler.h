#pragma once
// One connectivity test against one test server: connects on a port drawn from the
// server's range with the challenge handshake in the hello, answers every challenge the
// server sends over the reliable channel, and logs each step through SkiffChallengeLogger.
//
// Threads: StartChallenge, RunPeriodicStep and TryGetInstance run on the main thread;
// HandleMessage and HandleDisconnect run on transport threads. The connection pointer is
// guarded by the handler's lock; the end of a test reaches the challenger through
// `onEnded`, which the challenger hands to its main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "core/RequiredHook.h"
#include "net/challenge/ChallengeEndPoint.h"
#include "net/challenge/ChallengeRecords.h"
#include "platform/runtime/TimedStep.h"
#include "transport/ConnectionTypes.h"
#include "transport/PolledUdpClientConnection.h"
#include "transport/SystemTransportRuntime.h"

namespace scrivora {

namespace platform {
class Runtime;
}

struct ChallengeHandlerContext {
    std::shared_ptr<SystemTransportRuntime> transport;
    // Flags the automatic log upload with a reason; may run on a transport thread.
    // Required: a bad challenge answer is otherwise never uploaded (SkiffChallenger fills it).
    RequiredHook<void(const std::string& reason)> markShouldSendLogs{"ChallengeHandlerContext", "markShouldSendLogs"};
    // The test ended with a disconnect (any thread). Required: the challenger forgets an
    // ended connection only through it.
    RequiredHook<void(const ChallengeEndPoint&)> onEnded{"ChallengeHandlerContext", "onEnded"};
    // How long a hello may stay unacknowledged, in unscaled seconds of frames.
    double connectTimeoutSeconds = 10.0;
};

class ChallengeConnectionHandler final : public std::enable_shared_from_this<ChallengeConnectionHandler> {
public:
    // Made once per process with the default seed.
    static std::mt19937& PortRandomizer();
    // Draws the port and parses the host; false (after the failure line) for a host that is
    // not an IPv4 literal or a range that is not one of valid ports with x <= y.
    static bool TryGetInstance(const ChallengeEndPoint& endpoint, ChallengeHandlerContext context,
                               std::shared_ptr<ChallengeConnectionHandler>& handler);

    ChallengeConnectionHandler(ChallengeEndPoint endpoint, IPEndPoint target, ChallengeHandlerContext context);
    ~ChallengeConnectionHandler();

    const ChallengeEndPoint TargetEndPoint;
    const IPEndPoint TargetIPEndPoint;

    // The connect phase of one test, on `runtime`'s frames.
    platform::TimedStep StartChallenge(platform::Runtime& runtime, std::vector<std::uint8_t> handshake);
    // The resend step of the connection while there is one (the challenger's fixed step).
    void RunPeriodicStep();

    void HandleMessage(const DataReceivedEventArgs& args);
    void HandleDisconnect(Connection* sender, const DisconnectedEventArgs& args);
    // Ends the test from the client side with a bare disconnect named after the result.
    void DisconnectClientAndLogTestResults(ChallengeResult result, const std::optional<std::string>& detail);

    std::shared_ptr<PolledUdpClientConnection> ConnectionToServer() const;

private:
    void AnswerChallenge(MessageReader& message);
    std::shared_ptr<PolledUdpClientConnection> TakeConnection();

    ChallengeHandlerContext context_;
    mutable std::mutex mutex_;
    std::shared_ptr<PolledUdpClientConnection> connection_;
};

}  // namespace scrivora
