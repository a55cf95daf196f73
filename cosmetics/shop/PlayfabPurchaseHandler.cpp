// Buys an item with ink through the backend economy, one purchase at a time, with a bounded wait
// for the price.
#include "cosmetics/shop/PlayfabPurchaseHandler.h"

#include <cstdio>
#include <ctime>

#include "account/BackendClient.h"
#include "account/PlayfabEconomyPrices.h"
#include "account/ZoInventory.h"
#include "core/log/LogHelper.h"
#include "catalogue/CharacterObject.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepAwaitables.h"

namespace scrivora {

using PurchaseResult = PlayfabPurchaseHandler::PurchaseResult;

// Carries one purchase from request to result through a chain of callbacks. TryPurchaseItem takes
// the guard and goes on, at once or after WaitForPrices, to ContinueWithPrices, which checks the
// local price, the balance and ownership before SendPurchase calls the backend. Once the guard is
// taken, the endings go through Finish, which releases it and reports; the two early refusals call
// the handler directly. The steps share currentPurchase_, so it must not be replaced while the
// guard is set. RoundTripUtc turns the start time into the request's idempotency id.
std::string RoundTripUtc(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    // One tick is 100 ns, which gives the seven fraction digits printed below.
    const auto ticks = duration_cast<duration<std::int64_t, std::ratio<1, 10000000>>>(time.time_since_epoch()).count();
    std::int64_t seconds = ticks / 10000000;
    std::int64_t fraction = ticks % 10000000;
    // Division truncates towards zero, so a time before 1970 leaves a negative remainder. One tick
    // before the epoch gives seconds 0 and fraction -1; borrowing a second makes them -1 and
    // 9999999, printed as 1969-12-31T23:59:59.9999999Z.
    if (fraction < 0) {
        fraction += 10000000;
        --seconds;
    }
    const std::time_t whole = static_cast<std::time_t>(seconds);
    std::tm utc{};
    gmtime_r(&whole, &utc);
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%07lldZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<long long>(fraction));
    return text;
}

std::string_view PurchaseResultName(PurchaseResult result) {
    switch (result) {
        case PurchaseResult::None: return "None";
        case PurchaseResult::Success: return "Success";
        case PurchaseResult::NotConnected: return "NotConnected";
        case PurchaseResult::DifferentPurchaseInProgress: return "DifferentPurchaseInProgress";
        case PurchaseResult::UnableToPurchase: return "UnableToPurchase";
        case PurchaseResult::AlreadyOwned: return "AlreadyOwned";
        case PurchaseResult::NotEnoughFunds: return "NotEnoughFunds";
        case PurchaseResult::WrongPrice: return "WrongPrice";
    }
    // Reached only by a value that matches no enumerator, such as one cast from an integer.
    return "None";
}

PlayfabPurchaseHandler::PlayfabPurchaseHandler(BackendClient& backend, ZoInventory& inventory,
                                               PlayfabEconomyPrices& prices, platform::Component& owner,
                                               std::function<std::chrono::system_clock::time_point()> utcNow)
    : backend_(backend), inventory_(inventory), prices_(prices), owner_(owner), utcNow_(std::move(utcNow)) {}

PlayfabPurchaseHandler::~PlayfabPurchaseHandler() {
    *alive_ = false;
    // The price wait runs on owner_, which may outlive this object, and its coroutine uses this,
    // so it must not resume after destruction.
    step_.Stop();
}

PurchaseResult PlayfabPurchaseHandler::ResultForErrorCode(int code) {
    switch (code) {
        case 1047:  // ItemNotFound
        case 1049:  // ItemNotRecycleable
            return PurchaseResult::UnableToPurchase;
        case 1048:  // ItemNotOwned
            return PurchaseResult::WrongPrice;
        case 1050:  // ItemNotAffordable
        case 1059:  // InsufficientFunds
            return PurchaseResult::NotEnoughFunds;
        default: return PurchaseResult::UnableToPurchase;
    }
}

void PlayfabPurchaseHandler::TryPurchaseItem(const std::string& id, std::int32_t price, Handler handler) {
    LogHelper::Debug("Trying to purchase itemId '" + id + "' for expected price of " + std::to_string(price) + " ...");
    if (!backend_.IsClientLoggedIn()) {
        LogHelper::Warn("Unable to make purchase for id '" + id + "': User is not connected!");
        if (handler) handler(PurchaseResult::NotConnected);
        return;
    }
    // This refusal must not go through Finish: that would clear the running purchase's guard and
    // hand this result to its handler.
    if (purchaseOngoing_) {
        LogHelper::Warn("Unable to make purchase of id '" + id + "': Another purchase is ongoing!");
        if (handler) handler(PurchaseResult::DifferentPurchaseInProgress);
        return;
    }
    purchaseOngoing_ = true;
    // The timestamp is taken once here, so time spent waiting for prices does not change the
    // purchase's id. The local price stays 0 until ContinueWithPrices looks it up.
    currentPurchase_ = {id, price, 0, RoundTripUtc(utcNow_ ? utcNow_() : std::chrono::system_clock::now())};
    purchaseFinishedCallback_ = std::move(handler);
    if (prices_.StorePricesAvailable()) {
        ContinueWithPrices();
        return;
    }
    step_ = owner_.StartStep(WaitForPrices());
    // A step that has already ended through Finish has cleared the guard, so the second condition
    // keeps this branch from finishing the purchase twice.
    if (!step_.IsRunning() && purchaseOngoing_) {
        // The owner cannot run steps (inactive): no wait is possible.
        LogHelper::Warn("Unable to make purchase of id '" + id + "': the store prices are not available.");
        Finish(PurchaseResult::UnableToPurchase);
    }
}

platform::TimedStep PlayfabPurchaseHandler::WaitForPrices() {
    // A failed price fetch retries on its own; the wait is bounded so that it cannot hold
    // the purchase guard for the rest of the run.
    const double giveUp = owner_.GetRuntime().UnscaledTime() + kPriceWaitSeconds;
    bool updated = false;
    // The lambda writes to a local of this coroutine. Declared after that local, the subscription
    // is destroyed before it.
    platform::Event<>::Scoped subscription(prices_.OnStorePricesUpdated, [&updated] { updated = true; });
    co_await platform::WaitUntil([this, &updated, giveUp] {
        return updated || prices_.StorePricesAvailable() || owner_.GetRuntime().UnscaledTime() >= giveUp;
    });
    // The wait can end for three reasons, so availability is asked again. An update that still
    // leaves no prices fails the purchase at once, without using up the rest of the wait.
    if (!prices_.StorePricesAvailable()) {
        LogHelper::Warn("Unable to make purchase of id '" + currentPurchase_.ItemId +
                        "': the store prices did not arrive in time.");
        Finish(PurchaseResult::UnableToPurchase);
        co_return;
    }
    ContinueWithPrices();
}

void PlayfabPurchaseHandler::ContinueWithPrices() {
    const std::string id = currentPurchase_.ItemId;
    std::int32_t price = 0;
    if (!prices_.TryGetPriceFor(id, price)) {
        LogHelper::Warn("Unable to make purchase of id '" + id + "': cant find the item in local price list.");
        Finish(PurchaseResult::UnableToPurchase);
        return;
    }
    currentPurchase_.PriceInLocalStoreData = price;
    std::weak_ptr<bool> alive = alive_;
    // The purchase goes on in one of the two callbacks below, and the guard stays set until then.
    inventory_.GetInventoryData(
        [this, alive, id](const ZoInventory::InventoryData& data) {
            // alive_ is released with this object, so an expired pointer means that this is gone.
            // The test has to come before any member is touched.
            if (alive.expired()) return;
            // The balance must cover both the price the caller expected and the local one. With
            // 500 expected, 600 in the local list and 550 ink, the purchase ends as
            // NotEnoughFunds. This runs before the ownership check, so a player who owns the item
            // but lacks the ink also gets NotEnoughFunds.
            if (data.Ink < currentPurchase_.WhatWeWantToPay || data.Ink < currentPurchase_.PriceInLocalStoreData) {
                LogHelper::Warn("Unable to make purchase of id '" + id + "': only " + std::to_string(data.Ink) +
                                " Ink available, but the item costs " +
                                std::to_string(currentPurchase_.PriceInLocalStoreData));
                Finish(PurchaseResult::NotEnoughFunds);
                return;
            }
            for (const CharacterObject* owned : data.OwnedCharacters) {
                if (owned != nullptr && owned->PlayfabCatalogID == id) {
                    LogHelper::Warn("Unable to make purchase of id '" + id + "': Player already has this item.");
                    Finish(PurchaseResult::AlreadyOwned);
                    return;
                }
            }
            SendPurchase();
        },
        [this, alive, id] {
            if (alive.expired()) return;
            LogHelper::Warn("Unable to make purchase of id '" + id + "': failed to check current user inventory!");
            Finish(PurchaseResult::UnableToPurchase);
        },
        ZoInventory::AcceptedDataAge::UpToDate);
}

void PlayfabPurchaseHandler::SendPurchase() {
    const PurchaseDescription purchase = currentPurchase_;
    LogHelper::Debug("Sending playfab purchase request for item '" + purchase.ItemId + "', price '" +
                     std::to_string(purchase.WhatWeWantToPay) + "'");
    platform::Json request = platform::Json::object();
    request["Amount"] = 1;
    request["Item"] = platform::Json::object({{"Id", purchase.ItemId}});
    // The offer is the price passed to TryPurchaseItem, not the local list's: with 500 expected
    // and 600 listed, 500 is sent.
    request["PriceAmounts"] = platform::Json::array(
        {platform::Json::object({{"ItemId", ZoInventory::INK_ID}, {"Amount", purchase.WhatWeWantToPay}})});
    // The id lets the backend recognise a repeat of the same request instead of charging for a
    // second purchase.
    request["IdempotencyId"] = purchase.PurchaseTimestamp;
    std::weak_ptr<bool> alive = alive_;
    backend_.Call(
        "PurchaseInventoryItems", std::move(request),
        [this, alive, id = purchase.ItemId](const platform::Json&) {
            if (alive.expired()) return;
            LogHelper::Debug("Purchase of itemId '" + id + "' was successful!");
            Finish(PurchaseResult::Success);
        },
        [this, alive](const BackendError& error) {
            if (alive.expired()) return;
            OnPurchaseError(error);
        });
}

void PlayfabPurchaseHandler::OnPurchaseError(const BackendError& error) {
    LogHelper::Warn("Playfab purchase request failed: " + error.name);
    Finish(ResultForErrorCode(error.code));
}

void PlayfabPurchaseHandler::Finish(PurchaseResult result) {
    // The guard is cleared before the handler runs, so a handler may start the next purchase.
    purchaseOngoing_ = false;
    // The handler is moved to a local because it may call TryPurchaseItem, which assigns
    // purchaseFinishedCallback_ again while this one is still running. currentPurchase_ is left as
    // it was, so CurrentPurchase still describes the finished purchase until the next one starts.
    Handler handler = std::move(purchaseFinishedCallback_);
    purchaseFinishedCallback_ = nullptr;
    if (handler) handler(result);
}

}  // namespace scrivora
