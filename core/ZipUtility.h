#pragma once
// Text packed as gzip data or as a one-entry zip archive (the issue reporter attaches the
// log files and the chat log this way). Pure functions, safe from any thread.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace scrivora {

class ZipUtility {
public:
    using Bytes = std::vector<std::uint8_t>;

    // The UTF-8 bytes of `input` (no byte-order mark) as one gzip member.
    static Bytes Compress(std::string_view input);
    // gzip data back to text; invalid UTF-8 becomes U+FFFD. Nothing for damaged data,
    // with the reason in `error` when given.
    static std::optional<std::string> Decompress(std::span<const std::uint8_t> buffer, std::string* error = nullptr);
    // A complete zip archive holding one deflated entry `filenameInZip` with the UTF-8
    // bytes of `input`, stamped with the local time of its creation.
    static Bytes AsZipArchive(std::string_view input, std::string_view filenameInZip);
};

}  // namespace scrivora
