#pragma once
// Tells the rest of the client whether the network is reachable: pings the relay's
// address about every 2 s while up and every 0.5 s while down, turns connected after two
// successful pings in a row and not connected after more than 5 counted failures. It does
// not use the relay connection. It also holds the development switch
// PingsDisabledTemporarily that makes the network look dead for some seconds (no new
// pings, no party messages in or out).
//
// A scene component; its state is per instance so that several clients can share a test
// process (the program has one). Main thread only; the ping itself is only polled.
#include <functional>
#include <memory>
#include <string>

#include "net/client/PingService.h"
#include "platform/runtime/Callback.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/StepHandle.h"

namespace scrivora {

class SkiffRelayServerHandler;

struct NetworkAccessConfig {
    int MAX_FAILED_PINGS = 5;
    double MIN_TIME_SINCE_LAST_PING_WHEN_CONNECTED = 2.0;      // seconds
    double MIN_TIME_SINCE_LAST_PING_WHEN_NOT_CONNECTED = 0.5;  // seconds
    double MAX_PING_TIME = 3.0;                                // seconds of ping lifetime
    double RelayPollRealSeconds = 0.5;                         // how often the start step looks for a chosen relay
    // Empty when usable, else what is wrong (platform/runtime/ConfigCheck.h).
    std::string Validate() const {
        if (MAX_FAILED_PINGS < 0) return "MAX_FAILED_PINGS must not be negative";
        if (!(MIN_TIME_SINCE_LAST_PING_WHEN_CONNECTED >= 0))
            return "MIN_TIME_SINCE_LAST_PING_WHEN_CONNECTED must not be negative";
        if (!(MIN_TIME_SINCE_LAST_PING_WHEN_NOT_CONNECTED >= 0))
            return "MIN_TIME_SINCE_LAST_PING_WHEN_NOT_CONNECTED must not be negative";
        if (!(MAX_PING_TIME > 0)) return "MAX_PING_TIME must be above 0";
        if (!(RelayPollRealSeconds > 0)) return "RelayPollRealSeconds must be above 0";
        return {};
    }
};

// One ping attempt and how the checker judges it.
class WrappedPing {
public:
    WrappedPing(std::string address, double startTime, std::shared_ptr<PendingPing> ping);
    bool IsLocal() const { return address_ == "127.0.0.1"; }
    bool isDone() const { return ping_ && ping_->IsDone(); }
    float time() const { return ping_ ? static_cast<float>(ping_->TimeMs()) : 0.0f; }
    double PingLifeTime(double now) const { return now - PingStartTime; }
    bool WasLessThan(double duration, double now) const;
    bool IsExpired(double duration, double now) const { return PingLifeTime(now) >= duration; }
    std::string ToString(double now) const;

    const double PingStartTime;

private:
    std::string address_;
    std::shared_ptr<PendingPing> ping_;
};

class NetworkAccessChecker final : public platform::Component {
public:
    // The address of the relay last connected to (the lobby's LastConnectedRelayServer), or
    // empty when there is none (the reconnection root answers it from the lobby's connection
    // handler).
    using LastConnectedRelayIp = Callback<std::string()>;

    NetworkAccessChecker(std::shared_ptr<PingService> pings, SkiffRelayServerHandler& relays,
                         LastConnectedRelayIp lastConnected = {}, NetworkAccessConfig config = {});

    bool IsConnected() const { return isConnected_; }
    bool PingsDisabledTemporarily() const { return pingsDisabledTemporarily_; }
    int FailedPingCount() const { return failedPingCount_; }
    bool LastPingWasSuccessful() const { return lastPingWasSuccessful_; }
    bool PingInFlight() const { return ping_ != nullptr; }
    int PingsStarted() const { return pingsStarted_; }

    void DEBUG_DisableRCPingsForSec(int secsToDisablePings);
    void SetNetworkStatus(bool connected);
    std::string GetIPToPing() const;

    platform::Event<bool> DebugOnPingDisabledChanged;

protected:
    void OnStarted() override;

private:
    platform::TimedStep RunStart();
    platform::TimedStep StartPing();
    platform::TimedStep ReenablePings(int seconds);
    bool RelayKnown() const;
    void SetIsConnected(bool connected) { isConnected_ = connected; }

    std::shared_ptr<PingService> pings_;
    SkiffRelayServerHandler& relays_;
    LastConnectedRelayIp lastConnected_;
    NetworkAccessConfig config_;

    int failedPingCount_ = 0;
    bool lastPingWasSuccessful_ = false;
    std::unique_ptr<WrappedPing> ping_;
    double timeSinceLastPing_ = 0.0;
    bool pingsDisabledTemporarily_ = false;
    platform::StepHandle reenablePingStep_;
    bool isConnected_ = false;
    int pingsStarted_ = 0;
};

}  // namespace scrivora
