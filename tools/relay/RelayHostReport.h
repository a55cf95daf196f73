#pragma once
// Tells the local services who hosts a match after a host change, so the lobby service
// lets the promoted host keep the match's lobby record (and its room code) alive. The
// report carries the relays' shared key (SCRIVORA_RELAY_KEY), never logged. Host changes
// happen on the transport's thread, so Report never waits: a worker of its own posts them,
// in order, the latest per match winning when they pile up.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace scrivora {

class RelayHostReport {
public:
    using ServicesUrl = std::function<std::optional<std::string>()>;

    RelayHostReport(ServicesUrl servicesUrl, std::string key);
    ~RelayHostReport();
    RelayHostReport(const RelayHostReport&) = delete;
    RelayHostReport& operator=(const RelayHostReport&) = delete;

    void Report(std::int32_t matchId, const std::string& hostId);

    // Matches whose report waits at most; past it the report is dropped (and logged).
    static constexpr std::size_t kMaxWaiting = 1024;
    static constexpr int kAttempts = 3;

private:
    void Work();

    ServicesUrl servicesUrl_;
    const std::string key_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::map<std::int32_t, std::string> waiting_;
    std::thread worker_;  // last: started after the members above exist
};

}  // namespace scrivora
