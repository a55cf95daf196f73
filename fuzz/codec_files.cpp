// Outside bytes through the file and text decoders of the codec area: PNG, gzip, zip,
// Base64 and URL decoding. The first byte picks the decoder.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "platform/codec/Gzip.h"
#include "platform/codec/PngImage.h"
#include "platform/codec/TextEncoding.h"
#include "platform/codec/ZipArchive.h"

using namespace scrivora::platform;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::span<const std::uint8_t> rest(data + 1, size - 1);
    const std::string_view text(reinterpret_cast<const char*>(rest.data()), rest.size());
    switch (data[0] % 5) {
        case 0: {
            // Small limits keep each run fast; a decoded image must match its header size.
            auto image =
                DecodePng(rest, nullptr, PngReadLimits{.maxWidthPx = 512, .maxHeightPx = 512, .maxPixels = 65536});
            if (image && image->pixels.size() != std::size_t{image->width} * image->height * 4) std::abort();
            break;
        }
        case 1: {
            auto plain = GzipDecompress(rest, nullptr, GzipLimits{.maxOutputBytes = 1U << 20U});
            if (plain && plain->size() > (1U << 20U)) std::abort();
            break;
        }
        case 2: {
            auto entry = ReadFirstZipEntry(rest, nullptr, ZipReadLimits{.maxEntryBytes = 1U << 20U});
            if (entry && entry->content.size() > (1U << 20U)) std::abort();
            break;
        }
        case 3: {
            for (auto alphabet : {Base64Alphabet::Standard, Base64Alphabet::Url}) {
                auto bytes = Base64Decode(text, alphabet);
                if (bytes && Base64Decode(Base64Encode(*bytes, alphabet), alphabet) != bytes) std::abort();
            }
            break;
        }
        default: {
            auto decoded = UrlDecode(text, SpaceEncoding::Plus);
            if (decoded && UrlDecode(UrlEncode(*decoded, SpaceEncoding::Plus), SpaceEncoding::Plus) != decoded) {
                std::abort();
            }
            break;
        }
    }
    return 0;
}
