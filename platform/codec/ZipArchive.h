#pragma once
// In-memory zip archives (PKWARE .ZIP) on minizip: writing an archive of one deflated entry,
// and reading the first entry of an archive with bounded size.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/codec/Gzip.h"
#include "platform/codec/ProtoFields.h"

namespace scrivora::platform {

// The local date and time an entry carries (zip stores it at two-second resolution).
struct ZipEntryTime {
    int year = 1980;  // 1980 .. 2107
    int month = 1;    // 1 .. 12
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    static ZipEntryTime Now();  // the local clock
};

struct ZipEntry {
    std::string name;
    Bytes content;
};

struct ZipReadLimits {
    std::size_t maxEntryBytes = 64U * 1024U * 1024U;
};

// A complete archive (central directory written) holding exactly one entry.
Bytes ZipSingleEntry(std::string_view entryName, std::span<const std::uint8_t> content,
                     const ZipEntryTime& time = ZipEntryTime::Now(), int level = kDefaultDeflateLevel);

// The first entry of an archive. Nothing on damaged or oversized input, with the reason
// in `error` when given.
std::optional<ZipEntry> ReadFirstZipEntry(std::span<const std::uint8_t> archive, std::string* error = nullptr,
                                          const ZipReadLimits& limits = {});

}  // namespace scrivora::platform
