#pragma once
// What the lobby needs from layers that are not built yet or sit beside it. The
// composition root fills each hook at start-up.
#include <functional>
#include <optional>
#include <set>
#include <string>

namespace scrivora {

// The login identity's session ticket; empty while nobody is logged in.
class SessionTicketSource {
public:
    virtual ~SessionTicketSource() = default;
    virtual std::string SessionTicket() const = 0;
    // True when the identity's login country is China (the relay choice maps ASIA to CNMAIN).
    virtual bool LoginLocationIsChina() const { return false; }
};

// The application frame's ping service as the relay choice uses it: ping a set of relay
// addresses, and the latest measured round trip of one.
class RelayPingHook {
public:
    virtual ~RelayPingHook() = default;
    // `onAllDone` runs once on the main thread when every ping has ended (or at once).
    virtual void PingAll(const std::set<std::string>& ips, bool forceRefresh, double timeoutSeconds,
                         double cacheValiditySeconds, std::function<void()> onAllDone) = 0;
    virtual std::optional<int> LatestPingMs(const std::string& ip) const = 0;
};

}  // namespace scrivora
