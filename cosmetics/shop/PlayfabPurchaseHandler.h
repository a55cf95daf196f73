#pragma once
// Buys one catalogue item with ink through the backend economy: checks the login, the one
// purchase at a time guard, the catalogue price (waiting for the prices at most
// kPriceWaitSeconds), a fresh inventory read (enough ink, not owned yet), then sends
// "PurchaseInventoryItems" for one unit at the shown price with the start time as its
// idempotency id. The handler is called exactly once, on the main thread, and every ending
// clears the guard. Main thread only.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/RequiredHook.h"
#include "platform/runtime/Callback.h"
#include "platform/runtime/StepHandle.h"
#include "platform/runtime/TimedStep.h"

namespace scrivora {

class BackendClient;
class PlayfabEconomyPrices;
class ZoInventory;
struct BackendError;

namespace platform {
class Component;
}

// A UTC time in the round-trip form "2026-12-28T20:51:27.1234567Z".
std::string RoundTripUtc(std::chrono::system_clock::time_point time);

class PlayfabPurchaseHandler {
public:
    static constexpr double kPriceWaitSeconds = 10.0;

    enum class PurchaseResult {
        None = 0,
        Success = 1,
        NotConnected = 2,
        DifferentPurchaseInProgress = 3,
        UnableToPurchase = 4,
        AlreadyOwned = 5,
        NotEnoughFunds = 6,
        WrongPrice = 7
    };
    struct PurchaseDescription {
        std::string ItemId;
        std::int32_t WhatWeWantToPay = 0;
        std::int32_t PriceInLocalStoreData = 0;
        std::string PurchaseTimestamp;
    };
    using Handler = Callback<void(PurchaseResult)>;

    // The waits run on `owner` (kept across scene loads); `utcNow` empty: the system clock.
    PlayfabPurchaseHandler(BackendClient& backend, ZoInventory& inventory, PlayfabEconomyPrices& prices,
                           platform::Component& owner,
                           std::function<std::chrono::system_clock::time_point()> utcNow = {});
    ~PlayfabPurchaseHandler();
    PlayfabPurchaseHandler(const PlayfabPurchaseHandler&) = delete;
    PlayfabPurchaseHandler& operator=(const PlayfabPurchaseHandler&) = delete;

    void TryPurchaseItem(const std::string& id, std::int32_t price, Handler handler);

    bool PurchaseOngoing() const { return purchaseOngoing_; }
    const PurchaseDescription& CurrentPurchase() const { return currentPurchase_; }
    // The result for a backend error code.
    static PurchaseResult ResultForErrorCode(int code);

private:
    platform::TimedStep WaitForPrices();
    void ContinueWithPrices();
    void Finish(PurchaseResult result);
    void SendPurchase();
    void OnPurchaseError(const BackendError& error);

    BackendClient& backend_;
    ZoInventory& inventory_;
    PlayfabEconomyPrices& prices_;
    platform::Component& owner_;
    // Optional: tests fix the purchase ids' clock; empty reads the system clock.
    OptionalHook<std::chrono::system_clock::time_point()> utcNow_;
    bool purchaseOngoing_ = false;
    PurchaseDescription currentPurchase_;
    Handler purchaseFinishedCallback_;
    platform::StepHandle step_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

std::string_view PurchaseResultName(PlayfabPurchaseHandler::PurchaseResult result);

}  // namespace scrivora
