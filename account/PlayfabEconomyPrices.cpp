// Fetches the store prices in batches of 150 ids; a failed batch ends the fetch and schedules
// another after a back-off, so purchases are not blocked for the run.
#include "account/PlayfabEconomyPrices.h"

#include <algorithm>

#include "account/BackendClient.h"
#include "account/EconomyAnswers.h"
#include "account/ZoInventory.h"
#include "core/log/LogHelper.h"
#include "catalogue/CharacterDictionary.h"
#include "platform/runtime/StepAwaitables.h"

namespace scrivora {

// Copies the catalogue ids into a queue and sends them one batch at a time: the answer to one
// batch stores its prices and sends the next, and the last one sets the availability flag and
// raises the event. A failed batch hands over to a timed step that calls the public fetch again,
// which rebuilds the queue from the start. Prices from batches that did arrive stay in the
// dictionary meanwhile. Backend callbacks hold a weak pointer to alive_, so an answer that comes
// after destruction is dropped.
PlayfabEconomyPrices::PlayfabEconomyPrices(BackendClient& backend, const CharacterDictionary& characters,
                                           platform::Component& owner)
    : backend_(backend), characters_(characters), owner_(owner) {}

PlayfabEconomyPrices::~PlayfabEconomyPrices() { retry_.Stop(); }

bool PlayfabEconomyPrices::FetchNewestStorePrices() {
    if (!backend_.IsClientLoggedIn()) {
        LogHelper::Warn("Unable to fetch newest store prices: Not logged in");
        return false;
    }
    if (!characters_.IsInitialised()) {
        LogHelper::Warn("Unable to fetch newest store prices: Character Dictionary not initialised!");
        return false;
    }
    // Once every batch is in, the prices stand for the run.
    if (requestOngoing_ || storePricesAvailable_ || retry_.IsRunning()) return true;
    requestOngoing_ = true;
    // A fetch after a failure starts over, so ids left from the broken one must go first or they
    // would be requested twice.
    idsEnqueuedToFetch_.clear();
    idsInCurrentRequest_.clear();
    for (const auto& [id, entry] : characters_.Catalogue().CharObjectById()) idsEnqueuedToFetch_.push_back(id);
    if (idsEnqueuedToFetch_.empty()) {
        LogHelper::Warn("Failed to read character data from " +
                        std::to_string(characters_.Catalogue().CharObjectById().Count()) +
                        " char entries. Cannot enqueue price requests!");
        return true;
    }
    SendBatch();
    return true;
}

bool PlayfabEconomyPrices::TryGetPriceFor(const std::string& itemId, std::int32_t& price) const {
    const auto it = cachedPriceDictionary_.find(itemId);
    // On a miss the caller's price stays as it was. Single prices can be found here before the
    // whole fetch is done.
    if (it == cachedPriceDictionary_.end()) return false;
    price = it->second;
    return true;
}

void PlayfabEconomyPrices::SendBatch() {
    if (idsInCurrentRequest_.empty()) {
        // With 400 ids the batches hold 150, 150 and 100.
        while (!idsEnqueuedToFetch_.empty() && idsInCurrentRequest_.size() < kBatchSize) {
            idsInCurrentRequest_.push_back(std::move(idsEnqueuedToFetch_.front()));
            idsEnqueuedToFetch_.pop_front();
        }
    }
    platform::Json ids = platform::Json::array();
    for (const auto& id : idsInCurrentRequest_) ids.push_back(id);
    ++batchesSent_;
    backend_.Call(
        "GetItems", platform::Json::object({{"Ids", std::move(ids)}}),
        [this, alive = std::weak_ptr<bool>(alive_)](const platform::Json& result) {
            if (alive.expired()) return;
            const auto prices = DecodeItemPrices(result, ZoInventory::INK_ID);
            if (!prices) return OnBatchFailed("unreadable answer");
            for (const auto& [id, price] : *prices) cachedPriceDictionary_[id] = price;
            idsInCurrentRequest_.clear();
            if (!idsEnqueuedToFetch_.empty()) return SendBatch();
            // Set before the event, so that a listener asking StorePricesAvailable already gets
            // true.
            storePricesAvailable_ = true;
            nextRetrySeconds_ = kFirstRetrySeconds;
            OnStorePricesUpdated();
        },
        [this, alive = std::weak_ptr<bool>(alive_)](const BackendError& error) {
            if (alive.expired()) return;
            OnBatchFailed(error.message);
        });
}

void PlayfabEconomyPrices::OnBatchFailed(const std::string& message) {
    LogHelper::Warn("Request for item prices failed:\n" + message);
    // A failure must not block purchases for the rest of the run: try again later.
    requestOngoing_ = false;
    const double wait = nextRetrySeconds_;
    // The waits run 2, 4, 8, 16, 32 and then 60 seconds. Only a complete fetch sets them back to
    // 2, not a single good batch.
    nextRetrySeconds_ = std::min(nextRetrySeconds_ * 2, kMaxRetrySeconds);
    retry_ = owner_.StartStep(RetryAfter(wait));
}

platform::TimedStep PlayfabEconomyPrices::RetryAfter(double seconds) {
    co_await platform::WaitRealSeconds(seconds);
    // This step is the one retry_ refers to, and the fetch returns early while retry_ counts as
    // running, so the handle must be cleared first.
    retry_.Reset();
    FetchNewestStorePrices();
}

}  // namespace scrivora
