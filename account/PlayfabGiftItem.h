#pragma once
// Sends a gift through the backend script "giftInventoryItem": the recipient's master id,
// the catalogue id and the ink price the sender expects to pay. The script charges the
// sender and moves the item; its answer names a GiftingResponseStatus. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "account/GiftTypes.h"

namespace scrivora {

class BackendClient;

class PlayfabGiftItem {
public:
    using OnResult = std::function<void(const GiftingResponse&)>;

    explicit PlayfabGiftItem(BackendClient& backend) : backend_(backend) {}

    // One gift at a time: a later call forgets the callback of an earlier one still waiting.
    void TrySendGift(const std::string& receiverMasterId, const std::string& itemIdToSend,
                     std::int32_t expectedPriceToPay, OnResult onResultCallback);

private:
    BackendClient& backend_;
    std::shared_ptr<int> pending_ = std::make_shared<int>(0);
};

}  // namespace scrivora
