// Encodes PNGs with rows deflated in strips on several threads, each strip primed with the bytes
// before it so matches may reach back.
#include "platform/codec/PngStripEncoder.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <span>
#include <thread>
#include <vector>

#include "platform/codec/PngContainer.h"

namespace scrivora::platform {

namespace {

// The furthest a deflate match can reach back, and so the most that is worth priming.
constexpr std::size_t kWindowBytes = 32768;
constexpr std::uint8_t kNoFilter = 0;

// The unit of work: a run of whole rows and its result. One thread fills each strip, and the
// others are read only after all threads have joined.
struct Strip {
    std::uint32_t firstRow = 0;
    std::uint32_t rows = 0;
    Bytes packed;
    // Adler-32 of this strip's raw bytes alone, starting from 1, the checksum of no data.
    uLong adler = 1;
    // Includes one filter byte per row; combining the checksums needs this length.
    std::size_t rawBytes = 0;
    bool failed = false;
};

// Deflates strips of one picture; one per thread, its zlib state reused strip after strip.
class StripDeflater {
public:
    StripDeflater(const RgbaImage& image, int level) : image_(image) {
        // The negative window size selects raw deflate with a 32 KiB window and no zlib header or
        // trailer, because those are added once around the joined strips. A failed init is
        // remembered and makes Run fail each strip it is given.
        ready_ = deflateInit2(&stream_, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) == Z_OK;
    }
    ~StripDeflater() {
        if (ready_) deflateEnd(&stream_);
    }
    StripDeflater(const StripDeflater&) = delete;
    StripDeflater& operator=(const StripDeflater&) = delete;

    // Fills strip.packed with raw deflate data; `last` ends the stream with the final block.
    void Run(Strip& strip, bool last) {
        // The reset drops all history from the previous strip, so the output does not depend on
        // which strips this thread took before.
        if (!ready_ || deflateReset(&stream_) != Z_OK) {
            strip.failed = true;
            return;
        }
        z_stream& stream = stream_;
        const std::size_t rowBytes = std::size_t{image_.width} * 4;
        strip.rawBytes = std::size_t{strip.rows} * (rowBytes + 1);
        // A starting size only; Feed enlarges the buffer if it runs out.
        strip.packed.resize(deflateBound(&stream, static_cast<uLong>(strip.rawBytes)) + 64);
        stream.next_out = strip.packed.data();
        stream.avail_out = static_cast<uInt>(strip.packed.size());
        // The dictionary has to be set after the reset and before the first deflate call. The
        // first strip has nothing above it.
        if (strip.firstRow > 0 && !Prime(stream, strip.firstRow)) strip.failed = true;
        for (std::uint32_t row = 0; row < strip.rows && !strip.failed; ++row) {
            const std::uint8_t* pixels = image_.Pixel(0, strip.firstRow + row);
            // The checksum covers the filter byte and the pixels, in the order they are fed, but
            // not the priming bytes, which belong to the strip above.
            strip.adler = adler32(strip.adler, &kNoFilter, 1);
            strip.adler = adler32(strip.adler, pixels, static_cast<uInt>(rowBytes));
            if (!Feed(stream, strip, &kNoFilter, 1, Z_NO_FLUSH) || !Feed(stream, strip, pixels, rowBytes, Z_NO_FLUSH))
                strip.failed = true;
        }
        // A sync flush ends on a byte boundary without marking a final block, so the next strip's
        // bytes can follow directly. Only the last strip may finish the stream, as a reader stops
        // at the final block.
        if (!strip.failed && !Feed(stream, strip, nullptr, 0, last ? Z_FINISH : Z_SYNC_FLUSH)) strip.failed = true;
        strip.packed.resize(strip.packed.size() - stream.avail_out);
    }

private:
    // The raw bytes (filter bytes included) just before `row`, so that matches may reach
    // back into the strip above as they would in one stream.
    bool Prime(z_stream& stream, std::uint32_t row) {
        const std::size_t rowBytes = std::size_t{image_.width} * 4;
        // Rounds up to enough whole rows to fill the window. At 100 pixels a raw row is 401 bytes,
        // and (32768 + 400) / 401 gives 82 rows, or 32882 bytes; the keep step then takes the last
        // 32768.
        const auto rowsBack = static_cast<std::uint32_t>((kWindowBytes + rowBytes) / (rowBytes + 1));
        const std::uint32_t from = row > rowsBack ? row - rowsBack : 0;
        window_.clear();
        for (std::uint32_t r = from; r < row; ++r) {
            window_.push_back(kNoFilter);
            window_.insert(window_.end(), image_.Pixel(0, r), image_.Pixel(0, r) + rowBytes);
        }
        const std::size_t keep = std::min(window_.size(), kWindowBytes);
        return deflateSetDictionary(&stream, window_.data() + (window_.size() - keep), static_cast<uInt>(keep)) == Z_OK;
    }

    // Pushes one piece through deflate, growing the output as needed. Without Z_FINISH it is done
    // when the input is used up and output room remains; a full buffer may mean more is pending,
    // so it goes round again. With Z_FINISH only Z_STREAM_END counts.
    static bool Feed(z_stream& stream, Strip& strip, const std::uint8_t* data, std::size_t size, int flush) {
        stream.next_in = const_cast<Bytef*>(data);  // zlib does not write through it
        stream.avail_in = static_cast<uInt>(size);
        for (;;) {
            if (stream.avail_out == 0) {
                const std::size_t used = strip.packed.size();
                strip.packed.resize(used * 2);
                // The resize may move the storage, so the output pointer is taken afresh behind
                // the bytes already written.
                stream.next_out = strip.packed.data() + used;
                stream.avail_out = static_cast<uInt>(strip.packed.size() - used);
            }
            const int result = deflate(&stream, flush);
            if (result == Z_STREAM_ERROR) return false;
            if (flush == Z_FINISH ? result == Z_STREAM_END : (stream.avail_in == 0 && stream.avail_out > 0))
                return true;
        }
    }

    const RgbaImage& image_;
    z_stream stream_{};
    bool ready_ = false;
    std::vector<std::uint8_t> window_;
};

// The count includes the calling thread and never exceeds the strips. hardware_concurrency may
// return 0, which the clamp turns into 1.
unsigned ThreadCount(const PngStripOptions& options, std::size_t strips) {
    unsigned wanted = options.maxThreads;
    if (wanted == 0) wanted = std::clamp(std::thread::hardware_concurrency(), 1U, 8U);
    return static_cast<unsigned>(std::min<std::size_t>(wanted, strips));
}

}  // namespace

std::optional<Bytes> EncodeUnfilteredPng(const RgbaImage& image, const PngStripOptions& options, std::string* error) {
    auto fail = [&](const std::string& reason) -> std::optional<Bytes> {
        if (error != nullptr) *error = reason;
        return std::nullopt;
    };
    if (image.Empty()) return fail("empty image");
    if (image.pixels.size() != std::size_t{image.width} * image.height * 4) return fail("pixel buffer size mismatch");
    if (image.width > 0x7FFFFFFFU || image.height > 0x7FFFFFFFU) return fail("image too large for PNG");
    const std::size_t rowBytes = std::size_t{image.width} * 4 + 1;
    // Keeps one row within zlib's 32-bit counters, even when it is a strip by itself.
    if (rowBytes > 0x3FFFFFFFU) return fail("image too wide");

    // Whole rows per strip, each strip small enough for zlib's uInt counters.
    const std::size_t rawBytes = rowBytes * image.height;
    // The strip count is not known yet, so ThreadCount gets the largest size_t as no cap. For 1000
    // x 1000 pixels and 8 threads, 4001000 / 48 gives 83354 bytes, hence 20 rows a strip and 50
    // strips.
    const std::size_t chosenBytes =
        options.stripBytes > 0
            ? options.stripBytes
            : std::max<std::size_t>(std::size_t{64} << 10,
                                    rawBytes / (std::size_t{ThreadCount(options, ~std::size_t{0})} * 6));
    const std::size_t wantedBytes = std::clamp<std::size_t>(chosenBytes, 1, std::size_t{1} << 28);
    // At least one row, or the loop below would not advance.
    const auto rowsPerStrip = static_cast<std::uint32_t>(std::clamp<std::size_t>(
        wantedBytes / rowBytes, 1, std::max<std::size_t>(1, (std::size_t{1} << 28) / rowBytes)));
    std::vector<Strip> strips;
    for (std::uint32_t row = 0; row < image.height; row += rowsPerStrip) {
        Strip strip;
        strip.firstRow = row;
        strip.rows = std::min(rowsPerStrip, image.height - row);
        strips.push_back(std::move(strip));
    }
    const int level = std::clamp(options.zlibLevel, 0, 9);
    // Hands out each strip index once, so threads need no lock and write only to their own strip.
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        StripDeflater deflater(image, level);
        for (std::size_t index; (index = next.fetch_add(1)) < strips.size();) {
            try {
                deflater.Run(strips[index], index + 1 == strips.size());
            } catch (const std::exception&) {
                strips[index].failed = true;  // out of memory
            }
        }
    };
    std::vector<std::thread> helpers;
    try {
        // Starts at 1 because the calling thread works too.
        for (unsigned i = 1; i < ThreadCount(options, strips.size()); ++i) helpers.emplace_back(work);
    } catch (const std::exception&) {
        // Fewer threads than wanted: the ones running (and this one) take every strip.
    }
    work();
    // The helpers hold references to locals of this function, so they must end before it returns
    // and before the results are read.
    for (auto& helper : helpers) helper.join();

    uLong adler = 1;
    for (const Strip& strip : strips) {
        if (strip.failed) return fail("deflate failed");
        // Joins the checksums in row order as if the raw bytes had been summed in one run.
        adler = adler32_combine(adler, strip.adler, static_cast<z_off_t>(strip.rawBytes));
    }
    // CMF 0x78: deflate with a 32 KiB window; FLG carries the level and the check bits.
    const std::uint8_t levelBits = level >= 7 ? 3 : (level == 6 ? 2 : (level >= 2 ? 1 : 0));
    std::uint8_t header[2] = {0x78, static_cast<std::uint8_t>(levelBits << 6)};
    // The two header bytes, read as a big-endian number, must be a multiple of 31. At level 9 they
    // start as 0x78 0xC0, or 30912, with remainder 5; adding 26 gives 0xDA.
    header[1] = static_cast<std::uint8_t>(header[1] + (31 - (header[0] * 256 + header[1]) % 31) % 31);
    const std::uint8_t trailer[4] = {static_cast<std::uint8_t>(adler >> 24), static_cast<std::uint8_t>(adler >> 16),
                                     static_cast<std::uint8_t>(adler >> 8), static_cast<std::uint8_t>(adler)};
    // The spans only refer to the header, strips and trailer, which stay alive until the container
    // is written.
    std::vector<std::span<const std::uint8_t>> pieces;
    pieces.reserve(strips.size() + 2);
    pieces.emplace_back(header);
    for (const Strip& strip : strips) pieces.emplace_back(strip.packed);
    pieces.emplace_back(trailer);
    return WriteRgbaPngContainer(image.width, image.height, pieces, options.idatChunkBytes);
}

}  // namespace scrivora::platform
