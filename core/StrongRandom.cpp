#include "core/StrongRandom.h"

#include <mutex>

#include "core/LogHelper.h"
#include "platform/crypto/CryptoRandom.h"

namespace scrivora {
namespace {

struct SourceSlot {
    std::mutex mutex;
    std::shared_ptr<RandomByteSource> crypto = std::make_shared<CryptoRandomByteSource>();
    std::shared_ptr<RandomByteSource> current = crypto;
};

SourceSlot& Slot() {
    static SourceSlot slot;
    return slot;
}

}  // namespace

bool CryptoRandomByteSource::Fill(std::span<std::uint8_t> bytes, std::string& error) {
    return platform::FillRandomBytes(bytes, &error);
}

void StrongRandom::SetByteSource(std::shared_ptr<RandomByteSource> source) {
    auto& slot = Slot();
    std::lock_guard lock(slot.mutex);
    slot.current = source ? std::move(source) : slot.crypto;
}

std::shared_ptr<RandomByteSource> StrongRandom::RNG() {
    auto& slot = Slot();
    std::lock_guard lock(slot.mutex);
    return slot.current;
}

std::int32_t StrongRandom::RandInt(std::int32_t min, std::int32_t max) {
    const auto range = static_cast<std::int32_t>(static_cast<std::uint32_t>(max) - static_cast<std::uint32_t>(min));
    if (range <= 0) return min;
    std::uint8_t bytes[4] = {};
    std::string error;
    if (!RNG()->Fill(bytes, error)) {
        LogHelper::Error("Error when getting strong random number: " + error);
        return min;
    }
    const auto raw = static_cast<std::int32_t>(static_cast<std::uint32_t>(bytes[0]) |
                                               (static_cast<std::uint32_t>(bytes[1]) << 8) |
                                               (static_cast<std::uint32_t>(bytes[2]) << 16) |
                                               (static_cast<std::uint32_t>(bytes[3]) << 24));
    const std::int32_t clamped = raw < -2147483647 ? -2147483647 : raw;
    const std::int32_t magnitude = clamped < 0 ? -clamped : clamped;
    // min + remainder can exceed INT32_MAX only when the range wrapped, which returned above.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(min) + static_cast<std::uint32_t>(magnitude % range));
}

}  // namespace scrivora
