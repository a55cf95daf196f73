// Draws integers from four bytes of the cryptographic source, reduced into the range; a failing
// source is logged and gives the minimum.
#include "core/StrongRandom.h"

#include "core/log/LogHelper.h"
#include "platform/crypto/CryptoRandom.h"

namespace scrivora {

bool CryptoRandomByteSource::Fill(std::span<std::uint8_t> bytes, std::string& error) {
    return platform::FillRandomBytes(bytes, &error);
}

std::int32_t StrongRandom::RandInt(std::int32_t min, std::int32_t max) {
    CryptoRandomByteSource crypto;
    return RandInt(crypto, min, max);
}

std::int32_t StrongRandom::RandInt(RandomByteSource* source, std::int32_t min, std::int32_t max) {
    return source ? RandInt(*source, min, max) : RandInt(min, max);
}

std::int32_t StrongRandom::RandInt(RandomByteSource& source, std::int32_t min, std::int32_t max) {
    const auto range = static_cast<std::int32_t>(static_cast<std::uint32_t>(max) - static_cast<std::uint32_t>(min));
    if (range <= 0) return min;
    std::uint8_t bytes[4] = {};
    std::string error;
    if (!source.Fill(bytes, error)) {
        LogHelper::Error("Error when getting strong random number: " + error);
        return min;
    }
    const auto raw = static_cast<std::int32_t>(
        static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
        (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24));
    const std::int32_t clamped = raw < -2147483647 ? -2147483647 : raw;
    const std::int32_t magnitude = clamped < 0 ? -clamped : clamped;
    // min + remainder can exceed INT32_MAX only when the range wrapped, which returned above.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(min) + static_cast<std::uint32_t>(magnitude % range));
}

}  // namespace scrivora
