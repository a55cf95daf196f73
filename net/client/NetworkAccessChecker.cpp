// Tells whether the network is reachable by pinging the relay, less often while up than while down.
#include "net/client/NetworkAccessChecker.h"

#include <sstream>

#include "core/log/LogHelper.h"
#include "net/client/SkiffRelayServerHandler.h"
#include "platform/runtime/ConfigCheck.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepAwaitables.h"

namespace scrivora {

WrappedPing::WrappedPing(std::string address, double startTime, std::shared_ptr<PendingPing> ping)
    : PingStartTime(startTime), address_(std::move(address)), ping_(std::move(ping)) {}

// Decides whether a finished ping counts as a success. The local address passes without a reply;
// elsewhere a time below 1 ms means that none came.
bool WrappedPing::WasLessThan(double duration, double now) const {
    if (IsLocal()) return true;
    if (time() < 1.0f) return false;  // no reply
    // This is the ping's age when it is looked at, not its round trip: started at 10.0 and seen at
    // 12.9 it is 2.9 s old and passes a limit of 3.
    return PingLifeTime(now) < duration;
}

std::string WrappedPing::ToString(double now) const {
    std::ostringstream text;
    text << "Ping to " << address_ << " | Lifetime " << PingLifeTime(now)
         << " | Done: " << (isDone() ? "True" : "False") << " | PingTime " << time() << " ms";
    return text.str();
}

NetworkAccessChecker::NetworkAccessChecker(std::shared_ptr<PingService> pings, SkiffRelayServerHandler& relays,
                                           LastConnectedRelayIp lastConnected, NetworkAccessConfig config)
    : pings_(std::move(pings)),
      relays_(relays),
      lastConnected_(std::move(lastConnected)),
      config_(platform::RequireValid(config, "NetworkAccessConfig")) {}

void NetworkAccessChecker::OnStarted() { Component::StartStep(RunStart()); }

bool NetworkAccessChecker::RelayKnown() const {
    return relays_.RelayForNewGames().has_value() || (lastConnected_ && !lastConnected_().empty());
}

// The relay last connected to comes before the one chosen for new games, so the address can change
// from one ping to the next.
std::string NetworkAccessChecker::GetIPToPing() const {
    if (lastConnected_) {
        std::string last = lastConnected_();
        if (!last.empty()) return last;
    }
    return relays_.RelayIpForNewGame();
}

// Pinging starts only once a relay for new games is chosen; a last connected relay alone does not
// end this wait.
platform::TimedStep NetworkAccessChecker::RunStart() {
    while (!relays_.RelayForNewGames()) co_await platform::WaitRealSeconds(config_.RelayPollRealSeconds);
    LogHelper::Debug("Starting manual pings to Server, starting with '" + relays_.RelayForNewGames()->Name + "'");
    Component::StartStep(StartPing());
}

platform::TimedStep NetworkAccessChecker::StartPing() {
    platform::Runtime& runtime = GetRuntime();
    for (;;) {
        co_await platform::EndOfFrame();
        // Without an address to ping the frame is skipped whole: no time is added and a pending
        // ping is not judged.
        if (!RelayKnown()) continue;
        timeSinceLastPing_ += runtime.UnscaledDeltaTime();
        const double now = runtime.RealtimeSinceStartup();
        if (ping_) {
            if (ping_->isDone() && ping_->WasLessThan(config_.MAX_PING_TIME, now)) {
                // Two successes in a row are needed: the first only sets the flag, the second
                // reports the network as up. The failure count is cleared only here too, so a
                // single success between failures leaves it standing.
                if (lastPingWasSuccessful_) {
                    SetNetworkStatus(true);
                    failedPingCount_ = 0;
                }
                lastPingWasSuccessful_ = true;
                ping_.reset();
            } else if (ping_->PingLifeTime(now) < config_.MAX_PING_TIME) {
                // A ping that ended without a reply also waits here until its age reaches
                // MAX_PING_TIME. An address that fails at once is therefore still counted only
                // about every 3 s.
                continue;
            } else {
                lastPingWasSuccessful_ = false;
                ++failedPingCount_;
                ping_.reset();
                // With a limit of 5 the sixth counted failure turns the status off. At 3 s for
                // each failed ping that is about 18 s of silence.
                if (failedPingCount_ > config_.MAX_FAILED_PINGS) SetNetworkStatus(false);
            }
        }
        // Read after the ping was judged, so a change of status applies to the very next gap.
        const double minGap = isConnected_ ? config_.MIN_TIME_SINCE_LAST_PING_WHEN_CONNECTED
                                           : config_.MIN_TIME_SINCE_LAST_PING_WHEN_NOT_CONNECTED;
        if (!ping_ && !pingsDisabledTemporarily_ && timeSinceLastPing_ > minGap) {
            // Reset at the start of a ping, so the gap runs from start to start. After a ping that
            // timed out at 3 s the gap of 2 s is already over, and the next one starts in the same
            // frame.
            timeSinceLastPing_ = 0.0;
            const std::string address = GetIPToPing();
            ping_ = std::make_unique<WrappedPing>(address, now, pings_->Start(address));
            ++pingsStarted_;
        }
    }
}

void NetworkAccessChecker::SetNetworkStatus(bool connected) {
    if (connected == isConnected_) return;
    LogHelper::Debug(std::string("Network Access State changed from ") + (isConnected_ ? "True" : "False") + " to " +
                     (connected ? "True" : "False"));
    SetIsConnected(connected);
}

void NetworkAccessChecker::DEBUG_DisableRCPingsForSec(int secsToDisablePings) {
    if (pingsDisabledTemporarily_) {
        // A repeated call replaces the remaining time instead of adding to it: 5 s asked for when
        // 8 s are left ends the block after 5 s. The event does not fire again, as the state has
        // not changed.
        reenablePingStep_.Stop();
        reenablePingStep_ = Component::StartStep(ReenablePings(secsToDisablePings));
        return;
    }
    pingsDisabledTemporarily_ = true;
    SetIsConnected(false);
    reenablePingStep_ = Component::StartStep(ReenablePings(secsToDisablePings));
    DebugOnPingDisabledChanged.Invoke(true);
}

// Only lifts the block. isConnected_ stays as it is until StartPing has seen enough successful
// pings.
platform::TimedStep NetworkAccessChecker::ReenablePings(int seconds) {
    co_await platform::WaitRealSeconds(seconds);
    pingsDisabledTemporarily_ = false;
    DebugOnPingDisabledChanged.Invoke(false);
}

}  // namespace scrivora
