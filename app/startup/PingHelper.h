#pragma once
// Round-trip times to server addresses over the relay client's ping facility. Concurrent
// requests for one address share one ping, recent results come from a cache, the latest
// result and the whole history are kept per address, and a time maps to a coarse latency
// level. A failed or timed-out ping is -9999 everywhere, also in the averages.
//
// Pings are polled by Update(realSeconds), which the owner calls each frame; callbacks run
// there (or at once for cached and empty addresses). Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/client/PingService.h"
#include "platform/runtime/Callback.h"

namespace scrivora {

enum class LatencyLevel { Low = 0, Medium = 1, High = 2, Timeout = 3 };
std::string_view LatencyLevelName(LatencyLevel level);

class PingHelper {
public:
    static constexpr int PING_TIMEOUT = -9999;
    static constexpr int MIN_PINGS_FOR_STATS = 3;
    static constexpr double DEFAULT_CACHE_TIME = 60.0;
    static constexpr double DEFAULT_TIMEOUT = 5.0;

    using ResultCallback = std::function<void(int)>;
    using AllCallback = Callback<void(const std::map<std::string, int>&)>;

    // `loginFinished`: PingMultiple waits for it; none: no wait.
    explicit PingHelper(PingService& pings, std::function<bool()> loginFinished = {});

    void Ping(const std::string& ipAddress, ResultCallback resultCallback, bool forceRefresh = false,
              double timeout = DEFAULT_TIMEOUT, double cacheValidSeconds = DEFAULT_CACHE_TIME);
    void PingMultiple(const std::vector<std::string>& ips, AllCallback onCompleteAll, bool forceRefresh = false,
                      double timeout = DEFAULT_TIMEOUT, double cacheValidSeconds = DEFAULT_CACHE_TIME);
    bool TryGetLatestPingByIP(const std::string& ipAddress, int& ping) const;
    static LatencyLevel MapPingToLatencyLevel(int ping);
    std::map<std::string, LatencyLevel> GetAverageLatencyPerIp() const;

    // Polls the running pings and the waiting PingMultiple calls.
    void Update(double realSeconds);
    std::size_t RunningPings() const { return active_.size(); }

private:
    struct PingRequest {
        std::shared_ptr<PendingPing> ping;
        double started = 0;
        double timeout = 0;
        std::vector<ResultCallback> callbacks;
    };
    struct PingData {
        int TimeInMs = 0;
        double Timestamp = 0;
    };
    struct MultipleRequest {
        std::vector<std::string> ips;
        AllCallback onCompleteAll;
        bool forceRefresh = false;
        double timeout = 0;
        double cacheValidSeconds = 0;
        bool started = false;
        bool waitedAFrame = false;
        std::shared_ptr<std::map<std::string, int>> results;
        std::shared_ptr<int> remaining;
    };
    void Finish(const std::string& address, int result);

    PingService& pings_;
    Callback<bool()> loginFinished_;
    double now_ = 0;
    std::map<std::string, PingRequest> active_;
    std::map<std::string, PingData> latest_;
    std::map<std::string, std::vector<int>> recorded_;
    std::vector<MultipleRequest> multiple_;
};

}  // namespace scrivora
