#pragma once
// The connectivity challenge test: once per process, after login, one test per configured
// test server, all started in the same frame and run side by side (ChallengeConnectionHandler).
// The outcome is only logged; nothing in the client acts on it. With no servers configured
// (the default), on a test client and in the editor nothing runs and nothing is logged.
//
// A scene component. Connections is main-thread state: the end of a test, found on a
// transport thread, reaches it through the runtime's main-thread queue.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/RequiredHook.h"
#include "net/challenge/ChallengeConnectionHandler.h"
#include "net/challenge/ChallengeEndPoint.h"
#include "platform/runtime/Component.h"
#include "transport/SystemTransportRuntime.h"

namespace scrivora {

struct SkiffChallengerDependencies {
    std::shared_ptr<SystemTransportRuntime> transport;
    // Required, the four: the test must not run on a test client nor before the login, its
    // handshake names the player and a bad answer flags the log upload (ChallengeRoot
    // fills them).
    // The editor or a test client (Bootstrap's IsTestClient): the test does not run.
    RequiredHook<bool()> isEditorOrTestClient{"SkiffChallengerDependencies", "isEditorOrTestClient"};
    // Login has finished (NetworkInit.Initialized).
    RequiredHook<bool()> loginFinished{"SkiffChallengerDependencies", "loginFinished"};
    // The logged-in player's PlayfabTitleUserId, for the handshake.
    RequiredHook<std::string()> titleUserId{"SkiffChallengerDependencies", "titleUserId"};
    // LoggingClient.MarkShouldSendLogs; may be called on a transport thread.
    RequiredHook<void(const std::string& reason)> markShouldSendLogs{"SkiffChallengerDependencies",
                                                                     "markShouldSendLogs"};
    double connectTimeoutSeconds = 10.0;
    // The client's record that its test ran: the test runs once per client, whichever of its
    // challengers starts first. None: once per challenger.
    bool* sent = nullptr;
};

class SkiffChallenger final : public platform::Component {
public:
    using EndPoint = ChallengeEndPoint;

    SkiffChallenger(std::vector<EndPoint> endpoints, SkiffChallengerDependencies dependencies);
    ~SkiffChallenger() override;

    const std::vector<EndPoint> Endpoints;

    // Set when a test run starts: the test runs once per client (see `sent`).
    bool HasSentChallenges() const { return *sent_; }

    // The tests started and not yet ended by a disconnect.
    const std::map<EndPoint, std::shared_ptr<ChallengeConnectionHandler>>& Connections() const { return connections_; }
    void ReportDisconnect(const EndPoint& endpoint) { connections_.erase(endpoint); }

    // The hello's handshake bytes: the player's title user id and the client version, built
    // on first use.
    const std::vector<std::uint8_t>& GetMiniHandshake();

protected:
    void OnStarted() override;
    void OnFixedUpdate() override;

private:
    platform::TimedStep RunTests();

    SkiffChallengerDependencies d_;
    std::map<EndPoint, std::shared_ptr<ChallengeConnectionHandler>> connections_;
    std::vector<std::uint8_t> miniHandshake_;
    bool handshakeBuilt_ = false;
    bool ownSent_ = false;
    bool* sent_ = d_.sent != nullptr ? d_.sent : &ownSent_;
    // Lets late transport notices find out that this challenger is gone.
    std::shared_ptr<SkiffChallenger*> self_ = std::make_shared<SkiffChallenger*>(this);
};

}  // namespace scrivora
