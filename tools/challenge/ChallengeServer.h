#pragma once
// The local connectivity test server: a transport listener that takes the challenge
// handshake in the hello, sends its challenges in one reliable packet right after the
// hello's acknowledgement (a client takes no message before it), judges the answers
// in order and closes the connection with the outcome's name as the detail string of its
// disconnect. For tests and for trying the client's challenge on one machine.
//
// Transport events arrive on the network I/O thread; the per-connection state is kept
// under one lock and every send happens after it is released.
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "net/challenge/ChallengeRecords.h"
#include "transport/ILogger.h"
#include "transport/SystemTransportRuntime.h"

namespace scrivora {

class UdpConnection;
class UdpConnectionListener;
struct NewConnectionEventArgs;
struct DataReceivedEventArgs;

struct ChallengeServerConfig {
    std::string bindAddress = "127.0.0.1";
    // 0: a port the system chooses (LocalPort tells which).
    std::uint16_t port = 0;
    // Challenges per test, all in the first packet.
    int challengesPerTest = 2;
    // Fixed challenge texts (tests); empty: random texts of 16 letters and digits.
    std::vector<std::string> fixedChallenges;
    // Tests: the tag the challenges go out with (the client must refuse anything but 0).
    std::uint8_t challengeTag = 0;
    // Empty when usable, else what is wrong.
    std::string Validate() const {
        if (challengesPerTest < 1 || challengesPerTest > 64) return "challengesPerTest must be 1 to 64";
        if (!fixedChallenges.empty() && static_cast<int>(fixedChallenges.size()) != challengesPerTest)
            return "fixedChallenges must hold challengesPerTest texts";
        return {};
    }
};

// How one test ended, as the server judged it.
struct ChallengeOutcome {
    std::string titleUserId;
    std::int32_t clientVersionMajor = 0;
    std::int32_t clientVersionMinor = 0;
    std::vector<std::string> answers;
    // The server's judgement; NoConnection when the client ended the test (clientReason).
    ChallengeResult result = ChallengeResult::NoConnection;
    std::string clientReason;
};

class ChallengeServer : public std::enable_shared_from_this<ChallengeServer> {
public:
    static std::shared_ptr<ChallengeServer> Create(ChallengeServerConfig config,
                                                   std::shared_ptr<SystemTransportRuntime> runtime,
                                                   std::shared_ptr<ILogger> transportLogger = nullptr);
    ChallengeServer(ChallengeServerConfig config, std::shared_ptr<SystemTransportRuntime> runtime,
                    std::shared_ptr<ILogger> transportLogger);
    ~ChallengeServer();
    ChallengeServer(const ChallengeServer&) = delete;
    ChallengeServer& operator=(const ChallengeServer&) = delete;

    // Binds; std::runtime_error for a bad configuration or a port that cannot be bound.
    void Start();
    void Stop();
    std::uint16_t LocalPort() const;

    // Tests that have ended, in the order they ended.
    std::vector<ChallengeOutcome> Outcomes() const;
    int OpenTests() const;

private:
    struct Test {
        std::shared_ptr<UdpConnection> connection;
        // Sends the challenges once the hello's acknowledgement is out.
        std::unique_ptr<TransportTimer> sendTimer;
        ChallengeOutcome outcome;
        std::vector<std::string> challenges;
        std::vector<std::string> expected;
    };

    void OnNewConnection(const NewConnectionEventArgs& args);
    void OnData(std::uint64_t id, const DataReceivedEventArgs& args);
    void OnClientGone(std::uint64_t id, const std::string& reason);
    void SendChallenges(std::uint64_t id);
    // Ends a test under the lock; returns the connection to close after it.
    std::shared_ptr<UdpConnection> EndTest(std::uint64_t id, ChallengeResult result);
    std::vector<std::string> NextChallenges();

    ChallengeServerConfig config_;
    std::shared_ptr<SystemTransportRuntime> runtime_;
    std::shared_ptr<ILogger> transportLogger_;
    std::shared_ptr<UdpConnectionListener> listener_;

    mutable std::mutex mutex_;  // everything below
    std::unordered_map<std::uint64_t, Test> tests_;
    std::vector<ChallengeOutcome> ended_;
    std::uint64_t lastId_ = 0;
};

// Closes `connection` with the result's name as the disconnect's detail string.
void CloseChallengeConnection(UdpConnection& connection, ChallengeResult result);

}  // namespace scrivora
