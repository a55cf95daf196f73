// Pings server addresses with shared in-flight requests and a result cache, and maps the round trip
// to a latency level.
#include "app/startup/PingHelper.h"

#include <cmath>
#include <set>

namespace scrivora {

// Measures round trips by polling: Ping answers from latest_, joins a running request in active_
// or starts a new one, and Update collects finished or expired pings and hands them to Finish,
// which stores the result and runs the callbacks. PingMultiple only queues a group; Update later
// starts it through Ping and reports once its shared counter reaches zero. Time comes solely from
// the value passed to Update, so cache ages and timeouts stand still between calls.
std::string_view LatencyLevelName(LatencyLevel level) {
    switch (level) {
        case LatencyLevel::Low: return "Low";
        case LatencyLevel::Medium: return "Medium";
        case LatencyLevel::High: return "High";
        case LatencyLevel::Timeout: return "Timeout";
    }
    return "Timeout";
}

PingHelper::PingHelper(PingService& pings, std::function<bool()> loginFinished)
    : pings_(pings), loginFinished_(std::move(loginFinished)) {}

void PingHelper::Ping(const std::string& ipAddress, ResultCallback resultCallback, bool forceRefresh, double timeout,
                      double cacheValidSeconds) {
    if (ipAddress.empty()) {
        if (resultCallback) resultCallback(PING_TIMEOUT);
        return;
    }
    if (!forceRefresh) {
        // The age limit is inclusive: a result stored at 100 s is still used at 160 s with the
        // default 60 s. Stored timeouts count as results too, so a failed address is not pinged
        // again until its entry ages or the caller forces a refresh.
        if (auto it = latest_.find(ipAddress);
            it != latest_.end() && cacheValidSeconds >= now_ - it->second.Timestamp) {
            if (resultCallback) resultCallback(it->second.TimeInMs);
            return;
        }
    }
    // A caller that joins a running ping gets that ping's result under the timeout of the first
    // caller; its own timeout is not used. This holds for a forced refresh as well.
    if (auto it = active_.find(ipAddress); it != active_.end()) {
        it->second.callbacks.push_back(std::move(resultCallback));
        return;
    }
    PingRequest request;
    request.ping = pings_.Start(ipAddress);
    request.started = now_;
    request.timeout = timeout;
    request.callbacks.push_back(std::move(resultCallback));
    active_.emplace(ipAddress, std::move(request));
}

void PingHelper::PingMultiple(const std::vector<std::string>& ips, AllCallback onCompleteAll, bool forceRefresh,
                              double timeout, double cacheValidSeconds) {
    MultipleRequest request;
    std::set<std::string> seen;
    // Empty and repeated addresses are dropped and the first occurrence keeps its place. The
    // counter set up in Update relies on this, as it expects one answer per listed address.
    for (const auto& ip : ips)
        if (!ip.empty() && seen.insert(ip).second) request.ips.push_back(ip);
    if (request.ips.empty()) {
        if (onCompleteAll) onCompleteAll({});
        return;
    }
    request.onCompleteAll = std::move(onCompleteAll);
    request.forceRefresh = forceRefresh;
    request.timeout = timeout;
    request.cacheValidSeconds = cacheValidSeconds;
    // Nothing is pinged here. The group waits for Update, so its callback does not run inside this
    // call unless no usable address was given.
    multiple_.push_back(std::move(request));
}

bool PingHelper::TryGetLatestPingByIP(const std::string& ipAddress, int& ping) const {
    const auto it = latest_.find(ipAddress);
    if (it == latest_.end()) {
        // The output is written on failure too, so a caller that ignores the return value reads a
        // timeout and not an old number.
        ping = PING_TIMEOUT;
        return false;
    }
    ping = it->second.TimeInMs;
    return true;
}

LatencyLevel PingHelper::MapPingToLatencyLevel(int ping) {
    // Zero and negative values, PING_TIMEOUT among them, are timeouts. At the edges, 99 is Low,
    // 100 is Medium, 299 is Medium, 300 and 5000 are High, and 5001 is Timeout again.
    if (ping < 1) return LatencyLevel::Timeout;
    if (ping < 100) return LatencyLevel::Low;
    if (ping < 300) return LatencyLevel::Medium;
    if (ping <= 5000) return LatencyLevel::High;
    return LatencyLevel::Timeout;
}

std::map<std::string, LatencyLevel> PingHelper::GetAverageLatencyPerIp() const {
    std::map<std::string, LatencyLevel> levels;
    for (const auto& [address, results] : recorded_) {
        // Addresses with fewer than three results are left out of the map altogether, so a caller
        // must expect missing keys.
        if (results.size() < std::size_t(MIN_PINGS_FOR_STATS)) continue;
        double sum = 0;
        // Timeouts enter the sum as -9999, so one of them outweighs normal times: 50, 60 and -9999
        // average to about -3296, which maps to Timeout.
        for (int r : results) sum += r;
        // Halves round to the even neighbour.
        const double mean = std::nearbyint(sum / double(results.size()));
        levels[address] = MapPingToLatencyLevel(int(mean));
    }
    return levels;
}

void PingHelper::Finish(const std::string& address, int result) {
    recorded_[address].push_back(result);
    latest_[address] = PingData{result, now_};
    // The request leaves active_ before its callbacks run, so a callback may ping the same address
    // again: unforced it can be served from the result just stored, forced it starts a fresh ping.
    // The extracted node keeps the callback list alive during the loop.
    auto node = active_.extract(address);
    for (auto& callback : node.mapped().callbacks)
        if (callback) callback(result);
}

void PingHelper::Update(double realSeconds) {
    now_ = realSeconds;
    // Results are gathered first because Finish removes entries from active_ and its callbacks may
    // add some, either of which would upset a loop over the map.
    std::vector<std::pair<std::string, int>> finished;
    for (const auto& [address, request] : active_) {
        // A request that got no ping object counts as timed out on the next Update. A finished
        // ping is taken even if its timeout has passed in the same frame.
        const bool done = request.ping && request.ping->IsDone();
        if (done) {
            const int time = request.ping->TimeMs();
            finished.emplace_back(address, time > 0 ? time : PING_TIMEOUT);
        } else if (!request.ping || now_ - request.started >= request.timeout) {
            finished.emplace_back(address, PING_TIMEOUT);
        }
    }
    for (const auto& [address, result] : finished) Finish(address, result);

    // Calls may add more waiting requests; run those from the next frame.
    std::vector<MultipleRequest> waiting = std::move(multiple_);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly before groups are
    // put back into it.
    multiple_.clear();
    for (auto& request : waiting) {
        if (!request.started) {
            if (loginFinished_ && !loginFinished_()) {
                multiple_.push_back(std::move(request));
                continue;
            }
            request.started = true;
            request.results = std::make_shared<std::map<std::string, int>>();
            // The counter and the result map are shared with the callbacks because those can run
            // at once, for cached addresses, or frames later, when the request itself has been
            // moved elsewhere.
            request.remaining = std::make_shared<int>(int(request.ips.size()));
            for (const auto& ip : request.ips) {
                auto results = request.results;
                auto remaining = request.remaining;
                Ping(
                    ip,
                    [results, remaining, ip](int result) {
                        (*results)[ip] = result;
                        --*remaining;
                    },
                    request.forceRefresh, request.timeout, request.cacheValidSeconds);
            }
            multiple_.push_back(std::move(request));  // waits one frame at least
            continue;
        }
        // Single pings were finished earlier in this Update, so a started group whose last answer
        // has just arrived is reported in the same frame.
        if (*request.remaining > 0) {
            multiple_.push_back(std::move(request));
            continue;
        }
        if (request.onCompleteAll) request.onCompleteAll(*request.results);
    }
}

}  // namespace scrivora
