#pragma once
// gzip (RFC 1952) compression of byte buffers on zlib. Decompression of outside data is
// bounded in output size, so a small hostile stream cannot expand without limit.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/codec/ProtoFields.h"

namespace scrivora::platform {

struct GzipLimits {
    std::size_t maxOutputBytes = 64U * 1024U * 1024U;
};

// The usual balance of size and speed (zlib's level 6); 9 is the smallest.
inline constexpr int kDefaultDeflateLevel = 6;

// One gzip member holding `data`.
Bytes GzipCompress(std::span<const std::uint8_t> data, int level = kDefaultDeflateLevel);

// All members of a gzip stream, concatenated. Nothing on damaged, truncated or oversized
// input, with the reason in `error` when given.
std::optional<Bytes> GzipDecompress(std::span<const std::uint8_t> data, std::string* error = nullptr,
                                    const GzipLimits& limits = {});

}  // namespace scrivora::platform
