// gzip and one-entry zip archives: standard streams in and out, damage and size limits.
#include <gtest/gtest.h>

#include <string>

#include "platform/codec/Gzip.h"
#include "platform/codec/ZipArchive.h"

namespace scrivora::platform {
namespace {

Bytes FromText(std::string_view text) { return Bytes(text.begin(), text.end()); }

// "hello" and " world" as two gzip members, from a standard gzip tool.
const Bytes kTwoMembers = {0x1f, 0x8b, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03, 0xcb, 0x48, 0xcd,
                           0xc9, 0xc9, 0x07, 0x00, 0x86, 0xa6, 0x10, 0x36, 0x05, 0x00, 0x00, 0x00, 0x1f,
                           0x8b, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x03, 0x53, 0x28, 0xcf, 0x2f,
                           0xca, 0x49, 0x01, 0x00, 0xcb, 0x42, 0x3b, 0x4a, 0x06, 0x00, 0x00, 0x00};

TEST(Gzip, ReadsStandardStreamsAndRoundTrips) {
    auto text = GzipDecompress(kTwoMembers);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, FromText("hello world"));

    const Bytes input = FromText(std::string(10000, 'x') + "\xC3\xA9nd");
    const Bytes packed = GzipCompress(input, 9);
    EXPECT_EQ(packed[0], 0x1F);
    EXPECT_EQ(packed[1], 0x8B);
    EXPECT_LT(packed.size(), 200U);
    EXPECT_EQ(GzipDecompress(packed), input);
    EXPECT_EQ(GzipDecompress(GzipCompress({})), Bytes{});
}

TEST(Gzip, DamagedTruncatedAndOversizedInputFail) {
    std::string error;
    EXPECT_FALSE(GzipDecompress(Bytes(kTwoMembers.begin(), kTwoMembers.begin() + 20), &error));
    EXPECT_EQ(error, "truncated gzip data");
    Bytes damaged = kTwoMembers;
    damaged[18] ^= 0x55;  // the CRC of the first member
    EXPECT_FALSE(GzipDecompress(damaged, &error));
    EXPECT_EQ(error, "damaged gzip data");
    EXPECT_FALSE(GzipDecompress(FromText("plain text"), &error));
    EXPECT_FALSE(GzipDecompress(Bytes{}, &error));

    const Bytes bomb = GzipCompress(Bytes(1U << 20U, 0));
    EXPECT_FALSE(GzipDecompress(bomb, &error, GzipLimits{.maxOutputBytes = 1000}));
    EXPECT_EQ(error, "gzip data expands beyond the limit");
    // Exactly at the limit is fine, one byte over is not.
    const Bytes thousand = GzipCompress(Bytes(1000, 'a'));
    EXPECT_TRUE(GzipDecompress(thousand, &error, GzipLimits{.maxOutputBytes = 1000}));
    EXPECT_FALSE(GzipDecompress(thousand, &error, GzipLimits{.maxOutputBytes = 999}));
}

TEST(ZipArchive, OneEntryWithNameTimeAndContent) {
    const Bytes content = FromText(std::string(5000, 'L') + "og end");
    const Bytes archive = ZipSingleEntry("log_abc.txt", content, ZipEntryTime{2026, 12, 27, 15, 42, 10}, 9);
    // Local file header: signature, deflate method, DOS time and date, then the name.
    ASSERT_GT(archive.size(), 41U);
    EXPECT_EQ(Bytes(archive.begin(), archive.begin() + 4), (Bytes{'P', 'K', 3, 4}));
    EXPECT_EQ(archive[8], 8);
    const unsigned dosTime = archive[10] | (archive[11] << 8);
    const unsigned dosDate = archive[12] | (archive[13] << 8);
    EXPECT_EQ(dosTime, (15U << 11) | (42U << 5) | 5U);
    EXPECT_EQ(dosDate, ((2026U - 1980U) << 9) | (12U << 5) | 27U);
    EXPECT_EQ(std::string(archive.begin() + 30, archive.begin() + 41), "log_abc.txt");
    // End of central directory: one entry.
    EXPECT_EQ(Bytes(archive.end() - 22, archive.end() - 18), (Bytes{'P', 'K', 5, 6}));
    EXPECT_EQ(archive[archive.size() - 12], 1);

    auto entry = ReadFirstZipEntry(archive);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->name, "log_abc.txt");
    EXPECT_EQ(entry->content, content);
}

TEST(ZipArchive, DamagedOrOversizedArchivesFail) {
    const Bytes archive = ZipSingleEntry("a.txt", FromText(std::string(3000, 'a')));
    std::string error;
    EXPECT_FALSE(ReadFirstZipEntry(FromText("not a zip"), &error));
    EXPECT_FALSE(ReadFirstZipEntry(Bytes(archive.begin(), archive.end() - 5), &error));
    Bytes damaged = archive;
    damaged[40] ^= 0xFF;  // inside the deflated data
    EXPECT_FALSE(ReadFirstZipEntry(damaged, &error));
    EXPECT_FALSE(ReadFirstZipEntry(archive, &error, ZipReadLimits{.maxEntryBytes = 100}));
    EXPECT_EQ(error, "zip entry larger than the limit");
    auto empty = ReadFirstZipEntry(ZipSingleEntry("empty.txt", {}));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->content.empty());
}

}  // namespace
}  // namespace scrivora::platform
