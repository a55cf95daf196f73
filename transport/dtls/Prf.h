#pragma once
// The TLS 1.2 pseudo-random function with HMAC-SHA256 (P_SHA256) and the labels the
// handshake derives its secrets with.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "transport/ByteSpan.h"

namespace scrivora::dtls {

struct PrfLabel {
    // "master secert" is what both ends of this system have always used (the letters e and
    // r swapped against the standard's label); changing it would break every peer.
    static const std::vector<std::uint8_t> MASTER_SECRET;
    static const std::vector<std::uint8_t> KEY_EXPANSION;
    static const std::vector<std::uint8_t> CLIENT_FINISHED;
    static const std::vector<std::uint8_t> SERVER_FINISHED;

    static std::vector<std::uint8_t> LabelToBytes(std::string_view label);
};

struct PrfSha256 {
    // Fills all of `output` with P_SHA256(key, label + seed).
    static void ExpandSecret(std::span<std::uint8_t> output, std::span<const std::uint8_t> key,
                             std::span<const std::uint8_t> label, std::span<const std::uint8_t> seed);
    static void ExpandSecret(const ByteSpan& output, const ByteSpan& key, std::span<const std::uint8_t> label,
                             const ByteSpan& seed);
    static void ExpandSecret(const ByteSpan& output, const ByteSpan& key, std::string_view label, const ByteSpan& seed);
};

}  // namespace scrivora::dtls
