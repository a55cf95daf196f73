// Picks the fastest backend address: pings the cached and listed IP literals with the host name and
// keeps the winner; non-IP entries from the service are dropped.
#include "account/PlayfabDirectIpHandler.h"

#include <arpa/inet.h>

#include "core/log/LogHelper.h"
#include "net/client/PingService.h"
#include "platform/codec/JsonText.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/KeyValueStore.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepAwaitables.h"

namespace scrivora {

namespace {

// Only IP literals pin the host name; anything else from the service is dropped.
bool IsIpLiteral(const std::string& text) {
    in_addr v4{};
    in6_addr v6{};
    // inet_pton returns 1 only when the whole text is a valid address, so a host name or an
    // address with a port fails both calls. The parsed bytes are not needed.
    return inet_pton(AF_INET, text.c_str(), &v4) == 1 || inet_pton(AF_INET6, text.c_str(), &v6) == 1;
}

}  // namespace

PlayfabDirectIpHandler::PlayfabDirectIpHandler(FetchIps fetchIps, PingService& pings,
                                               platform::KeyValueStore& preferences, platform::Component& owner,
                                               std::string hostname)
    : fetchIps_(std::move(fetchIps)),
      pings_(pings),
      preferences_(preferences),
      owner_(owner),
      hostname_(std::move(hostname)) {}

PlayfabDirectIpHandler::~PlayfabDirectIpHandler() {
    *alive_ = false;
    // The ping step uses this object's members after each wait, so it must not resume once they
    // are gone.
    step_.Stop();
}

std::string PlayfabDirectIpHandler::PlayfabIp() const { return preferences_.GetString(kPreferredIpKey).value_or(""); }

std::set<std::string> PlayfabDirectIpHandler::CachedIps() const {
    std::set<std::string> ips;
    // A missing or unreadable cache gives an empty set. Entries are checked again on reading,
    // since the preferences can hold anything.
    const auto json = platform::ParseJson(preferences_.GetString(kCachedIpsKey).value_or(""));
    if (json && json->is_array())
        for (const auto& ip : *json)
            if (ip.is_string() && IsIpLiteral(ip.get<std::string>())) ips.insert(ip.get<std::string>());
    return ips;
}

void PlayfabDirectIpHandler::StoreCachedIps(const std::set<std::string>& ips) {
    platform::Json list = platform::Json::array();
    for (const auto& ip : ips) list.push_back(ip);
    preferences_.SetString(kCachedIpsKey, platform::DumpJson(list));
    preferences_.Save();
}

void PlayfabDirectIpHandler::UpdateIpState() {
    // Stays true through the fetch and the pings. It is cleared on the two ways out: no address to
    // try, or the end of PingStep.
    updateInProgress_ = true;
    std::weak_ptr<bool> alive = alive_;
    fetchIps_([this, alive](const std::vector<std::string>& answer) {
        // The answer may arrive after this object is destroyed. The weak pointer has then expired,
        // and no member may be touched.
        if (alive.expired()) return;
        std::set<std::string> fetched;
        for (const auto& ip : answer)
            if (IsIpLiteral(ip)) fetched.insert(ip);
        // An empty or unusable answer leaves the cache alone, and the addresses of an earlier run
        // are pinged instead.
        if (!fetched.empty()) StoreCachedIps(fetched);
        const std::set<std::string> ips = fetched.empty() ? CachedIps() : fetched;
        if (ips.empty()) {
            updateInProgress_ = false;
            return;
        }
        step_ = owner_.StartStep(PingStep(ips));
    });
}

// Takes the set by value: the coroutine goes on after UpdateIpState's callback has returned and
// its local set is gone.
platform::TimedStep PlayfabDirectIpHandler::PingStep(std::set<std::string> ips) {
    std::vector<std::pair<std::string, std::shared_ptr<PendingPing>>> pending;
    for (const auto& ip : ips) pending.emplace_back(ip, pings_.Start(ip));
    // The host name goes last. As a later entry must be strictly faster to win, a tie goes to the
    // listed address.
    pending.emplace_back(hostname_, pings_.Start(hostname_));
    const auto finished = [&pending] {
        int done = 0;
        for (const auto& [ip, ping] : pending) done += ping && ping->IsDone() ? 1 : 0;
        return done;
    };
    const platform::Runtime& runtime = owner_.GetRuntime();
    const double giveUpAt = runtime.RealtimeSinceStartup() + kPingWaitSeconds;
    // Three finished pings end the wait early. With one address and the host name there are just
    // two, so the wait lasts the full 3 seconds.
    co_await platform::WaitUntil(
        [&finished, &runtime, giveUpAt] { return finished() > 2 || runtime.RealtimeSinceStartup() >= giveUpAt; });
    // Gives pings that are nearly back a last chance to be compared, so the whole choice takes
    // about 3.2 seconds at most.
    co_await platform::WaitRealSeconds(kSettleSeconds);
    std::string best;
    int bestMs = 0;
    for (const auto& [ip, ping] : pending) {
        // A ping that could not start, is still running or reports no positive time is left out; a
        // time of 0 would otherwise beat each real answer.
        if (!ping || !ping->IsDone() || ping->TimeMs() <= 0) continue;
        if (best.empty() || ping->TimeMs() < bestMs) {
            best = ip;
            bestMs = ping->TimeMs();
        }
    }
    // Both a win by the host name and no answer at all are stored as empty text, which PlayfabIp
    // returns as the sign to use the host name. This also clears an older preferred address.
    preferences_.SetString(kPreferredIpKey, best == hostname_ ? std::string() : best);
    preferences_.Save();
    // Cleared after the result is stored, so whoever waits on UpdateInProgress then reads the new
    // choice.
    updateInProgress_ = false;
}

}  // namespace scrivora
