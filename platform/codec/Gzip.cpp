// gzip on zlib; decompression stops one byte past the output limit so a hostile stream cannot
// expand without bound.
#include "platform/codec/Gzip.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace scrivora::platform {

namespace {

constexpr int kGzipWindowBits = 15 + 16;  // 32 KiB window, gzip wrapper
// Output grows by at most this much per pass, so memory follows the data really produced and not
// the limit.
constexpr std::size_t kChunkBytes = 64U * 1024U;

// zlib's own -1 for "default level" does not pass through: it becomes 0, which stores without
// compressing.
int ClampLevel(int level) { return std::clamp(level, 0, 9); }

}  // namespace

Bytes GzipCompress(std::span<const std::uint8_t> data, int level) {
    z_stream stream{};
    if (deflateInit2(&stream, ClampLevel(level), Z_DEFLATED, kGzipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("deflateInit2 failed");  // only when out of memory
    }
    // Room for the worst case lets a single Z_FINISH call complete the stream.
    Bytes out(deflateBound(&stream, static_cast<uLong>(data.size())));
    stream.next_in = const_cast<Bytef*>(data.data());  // zlib does not write through it
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    // The result is tested only after deflateEnd, so the throw does not leave zlib's state
    // allocated.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END) throw std::runtime_error("deflate did not finish");  // bound was too small
    return out;
}

std::optional<Bytes> GzipDecompress(std::span<const std::uint8_t> data, std::string* error, const GzipLimits& limits) {
    auto fail = [&](const char* reason) -> std::optional<Bytes> {
        if (error != nullptr) *error = reason;
        return std::nullopt;
    };
    if (data.empty()) return fail("empty gzip data");
    if (data.size() > UINT32_MAX) return fail("gzip data too large");
    z_stream stream{};
    if (inflateInit2(&stream, kGzipWindowBits) != Z_OK) return fail("cannot start inflating");
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    Bytes out;
    const char* failure = nullptr;
    // Each pass adds room, inflates into it and trims what was not filled. Failures leave by
    // break, not return, so that inflateEnd below is reached.
    for (;;) {
        // One byte of room past the limit tells "ends exactly at the limit" from "goes on".
        if (out.size() > limits.maxOutputBytes) {
            failure = "gzip data expands beyond the limit";
            break;
        }
        // With a limit of 100 and no output yet, room is 101. The check above keeps the
        // subtraction from wrapping.
        const std::size_t room = std::min(kChunkBytes, limits.maxOutputBytes + 1 - out.size());
        const std::size_t before = out.size();
        out.resize(before + room);
        stream.next_out = out.data() + before;
        stream.avail_out = static_cast<uInt>(room);
        const uInt inputBefore = stream.avail_in;
        const int result = inflate(&stream, Z_NO_FLUSH);
        out.resize(before + (room - stream.avail_out));
        // Consumed input counts too: a pass over a header may give no output. A pass with neither
        // would otherwise repeat forever.
        const bool progressed = out.size() != before || stream.avail_in != inputBefore;
        if (result == Z_STREAM_END) {
            // Leftover bytes must form another complete gzip member; anything else after the first
            // one fails the whole call.
            if (stream.avail_in == 0) break;
            inflateReset(&stream);  // another member follows
            continue;
        }
        // Tested before the general case, which would report input that merely ends early as
        // damaged.
        if (result == Z_BUF_ERROR && stream.avail_in == 0) {
            failure = "truncated gzip data";
            break;
        }
        if ((result != Z_OK && result != Z_BUF_ERROR) || !progressed) {
            failure = "damaged gzip data";
            break;
        }
    }
    inflateEnd(&stream);
    // The stream may end inside the spare byte and skip the check at the loop's top: with a limit
    // of 100, 101 bytes are refused here and 100 pass.
    if (failure == nullptr && out.size() > limits.maxOutputBytes) failure = "gzip data expands beyond the limit";
    if (failure != nullptr) return fail(failure);
    return out;
}

}  // namespace scrivora::platform
