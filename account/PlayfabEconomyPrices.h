#pragma once
// The ink prices of every catalogue item, fetched once per run after login in batches of
// 150 ids. A failed batch ends that fetch but not the run's chance of prices: the fetch
// starts again after a back-off (2 s, doubling up to 60 s). Main thread only.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/StepHandle.h"
#include "platform/runtime/TimedStep.h"

namespace scrivora {

class BackendClient;
class CharacterDictionary;

class PlayfabEconomyPrices {
public:
    static constexpr std::size_t kBatchSize = 150;
    static constexpr double kFirstRetrySeconds = 2.0;
    static constexpr double kMaxRetrySeconds = 60.0;

    // The retries wait on `owner` (its steps stop with it).
    PlayfabEconomyPrices(BackendClient& backend, const CharacterDictionary& characters, platform::Component& owner);
    ~PlayfabEconomyPrices();
    PlayfabEconomyPrices(const PlayfabEconomyPrices&) = delete;
    PlayfabEconomyPrices& operator=(const PlayfabEconomyPrices&) = delete;

    // False (with a warning) when not logged in or the catalogue is not ready; otherwise
    // starts the fetch unless one is running or done, and returns true.
    bool FetchNewestStorePrices();
    bool TryGetPriceFor(const std::string& itemId, std::int32_t& price) const;
    bool StorePricesAvailable() const { return storePricesAvailable_; }
    platform::Event<> OnStorePricesUpdated;

    std::size_t BatchesSent() const { return batchesSent_; }
    bool RetryPending() const { return retry_.IsRunning(); }

private:
    void SendBatch();
    void OnBatchFailed(const std::string& message);
    platform::TimedStep RetryAfter(double seconds);

    BackendClient& backend_;
    const CharacterDictionary& characters_;
    platform::Component& owner_;
    bool storePricesAvailable_ = false;
    bool requestOngoing_ = false;
    std::unordered_map<std::string, std::int32_t> cachedPriceDictionary_;
    std::deque<std::string> idsEnqueuedToFetch_;
    std::vector<std::string> idsInCurrentRequest_;
    std::size_t batchesSent_ = 0;
    double nextRetrySeconds_ = kFirstRetrySeconds;
    platform::StepHandle retry_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace scrivora
