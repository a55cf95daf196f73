// Packs text as gzip or as a one-entry zip archive, and unpacks gzip defensively.
#include "core/ZipUtility.h"

#include "platform/codec/Gzip.h"
#include "platform/codec/ZipArchive.h"
#include "platform/text/Utf.h"

namespace scrivora {

namespace {

std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

ZipUtility::Bytes ZipUtility::Compress(std::string_view input) {
    return platform::GzipCompress(AsBytes(input), platform::kDefaultDeflateLevel);
}

std::optional<std::string> ZipUtility::Decompress(std::span<const std::uint8_t> buffer, std::string* error) {
    auto bytes = platform::GzipDecompress(buffer, error);
    if (!bytes) return std::nullopt;
    const std::string_view raw(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    // A round trip through UTF-16 replaces every invalid sequence by U+FFFD.
    return platform::Utf16ToUtf8(platform::Utf8ToUtf16(raw));
}

ZipUtility::Bytes ZipUtility::AsZipArchive(std::string_view input, std::string_view filenameInZip) {
    return platform::ZipSingleEntry(filenameInZip, AsBytes(input), platform::ZipEntryTime::Now(),
                                    platform::kDefaultDeflateLevel);
}

}  // namespace scrivora
