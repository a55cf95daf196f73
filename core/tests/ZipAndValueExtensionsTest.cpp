// Checks the gzip and zip output with zlib and minizip themselves, and the value helpers.
#include <gtest/gtest.h>

#include <minizip/unzip.h>
#include <zlib.h>

#include <chrono>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/ValueExtensions.h"
#include "core/ZipUtility.h"
#include "testsupport/TempDir.h"

namespace scrivora {
namespace {

// gzip read back with zlib itself, not through our own codec.
std::string InflateWithZlib(const std::vector<std::uint8_t>& gz) {
    // Zero-filling leaves the allocator fields null, which makes zlib use its own.
    z_stream s{};
    // Adding 16 to the window bits makes zlib demand a gzip header and check the trailer's CRC and
    // length.
    if (inflateInit2(&s, 16 + MAX_WBITS) != Z_OK) return "<init failed>";
    s.next_in = const_cast<Bytef*>(gz.data());
    s.avail_in = static_cast<uInt>(gz.size());
    std::string out;
    char buffer[4096];
    int rc = Z_OK;
    // Runs until the stream ends or inflate reports an error. Input that stops early ends it too,
    // because a call that can make no progress returns Z_BUF_ERROR.
    while (rc == Z_OK) {
        s.next_out = reinterpret_cast<Bytef*>(buffer);
        s.avail_out = sizeof buffer;
        rc = inflate(&s, Z_NO_FLUSH);
        // avail_out is what inflate left unused, so the rest of the buffer is new output; 20000
        // letters need five buffers of 4096.
        out.append(buffer, sizeof buffer - s.avail_out);
    }
    inflateEnd(&s);
    return rc == Z_STREAM_END ? out : "<damaged>";
}

TEST(ZipUtilityTest, GzipRoundTripsAndIsReadableByZlib) {
    const std::vector<std::string> texts{"", "plain log line\n", "Grüße 😀 𝄞 — 漢字", std::string(20000, 'a')};
    for (const auto& text : texts) {
        const auto gz = ZipUtility::Compress(text);
        // 18 bytes are the 10-byte header and the 8-byte trailer, present even for the empty text.
        ASSERT_GE(gz.size(), 18u);
        EXPECT_EQ(gz[0], 0x1F);
        EXPECT_EQ(gz[1], 0x8B);
        EXPECT_EQ(InflateWithZlib(gz), text);
        EXPECT_EQ(ZipUtility::Decompress(gz), text);
    }
    std::string error;
    // The signature and method byte are right, so the failure comes from the header ending after 6
    // of its 10 bytes.
    const std::vector<std::uint8_t> damaged{0x1F, 0x8B, 0x08, 0x00, 0x01, 0x02};
    EXPECT_FALSE(ZipUtility::Decompress(damaged, &error).has_value());
    EXPECT_FALSE(error.empty());
}

TEST(ZipUtilityTest, ZipArchiveHoldsOneEntryReadableByMinizip) {
    testsupport::TempDir dir;
    for (const std::string& text : {std::string("chat log\nline two"), std::string()}) {
        const auto archive = ZipUtility::AsZipArchive(text, "chat.txt");
        const auto path = (dir / "report.zip").string();
        // The temporary stream closes at the end of the statement, so the archive is complete
        // before minizip opens it.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(archive.data()), static_cast<std::streamsize>(archive.size()));
        unzFile zip = unzOpen64(path.c_str());
        ASSERT_NE(zip, nullptr);
        unz_global_info64 info{};
        ASSERT_EQ(unzGetGlobalInfo64(zip, &info), UNZ_OK);
        EXPECT_EQ(info.number_entry, 1u);
        ASSERT_EQ(unzGoToFirstFile(zip), UNZ_OK);
        char name[64] = {};
        unz_file_info64 file{};
        ASSERT_EQ(unzGetCurrentFileInfo64(zip, &file, name, sizeof name, nullptr, 0, nullptr, 0), UNZ_OK);
        EXPECT_STREQ(name, "chat.txt");
        EXPECT_EQ(file.compression_method, static_cast<uLong>(Z_DEFLATED));
        EXPECT_EQ(file.uncompressed_size, text.size());
        ASSERT_EQ(unzOpenCurrentFile(zip), UNZ_OK);
        // Has room for 16 bytes more than expected, so an entry that is too long shows up as a
        // mismatch.
        std::string content(text.size() + 16, '\0');
        const int read = unzReadCurrentFile(zip, content.data(), static_cast<unsigned>(content.size()));
        // A negative count is an error code and leaves an empty string.
        content.resize(read > 0 ? static_cast<std::size_t>(read) : 0);
        EXPECT_EQ(content, text);
        unzCloseCurrentFile(zip);
        unzClose(zip);
    }
}

TEST(ValueExtensionsTest, FloatsVectorsAndGrids) {
    EXPECT_TRUE(FloatExtensions::Approximately(1.0f, 1.05f, 0.1f));
    EXPECT_FALSE(FloatExtensions::Approximately(1.0f, 1.2f, 0.1f));
    // Equal values pass with a tolerance of 0, while NaN is not near anything, not even itself.
    EXPECT_TRUE(FloatExtensions::Approximately(3.0f, 3.0f, 0.0f));
    EXPECT_FALSE(FloatExtensions::Approximately(NAN, NAN, 1.0f));

    const auto p = VectorExtensions::RotatePointAroundPivot({1, 0}, {0, 0, 0}, {0, 0, 90});
    EXPECT_NEAR(p.x, 0, 1e-6f);
    EXPECT_NEAR(p.y, 1, 1e-6f);
    EXPECT_NEAR(p.z, 0, 1e-6f);
    // The offset from the pivot, (1, 0), turns into (-1, 0); adding the pivot (1, 1) back gives
    // (0, 1).
    const auto q = VectorExtensions::RotatePointAroundPivot({2, 1}, {1, 1, 0}, {0, 0, 180});
    EXPECT_NEAR(q.x, 0, 1e-6f);
    EXPECT_NEAR(q.y, 1, 1e-6f);

    // cells [0][0] = 1, [1][0] = -1, [0][1] = -5, [1][1] = 0
    const std::vector<std::vector<std::int32_t>> grid{{1, -5}, {-1, 0}};
    // The outer index is the column, so the first text row joins [0][0] and [1][0]. The delimiter
    // follows the last cell of a row too.
    EXPECT_EQ(MatrixExt::ToMatrixString(grid, ","), "1,#,\nS,0,\n");
    // -4 and -6 print as 0, and 12 must come out as a number although streams treat std::int8_t as
    // a character.
    const std::vector<std::vector<std::int8_t>> codes{{-3, -2, -4, -6, 12}};
    EXPECT_EQ(MatrixExt::ToMatrixString(codes, ""), "X\n@\n0\n0\n12\n");
}

TEST(ValueExtensionsTest, AgeTestsAndTimingText) {
    using namespace std::chrono;
    const auto now = system_clock::now();
    EXPECT_TRUE(DateTimeExt::IsOlderThanUtcHours(now - hours(25), 24, now));
    EXPECT_FALSE(DateTimeExt::IsOlderThanUtcHours(now - hours(23), 24, now));
    // An age of exactly 24 hours is not older: the limit itself is excluded.
    EXPECT_FALSE(DateTimeExt::IsOlderThanUtcHours(now - hours(24), 24, now));
    // 65 minutes must count as 65 and not as the 5 left over after a full hour, which would not
    // exceed the limit.
    EXPECT_TRUE(DateTimeExt::IsOlderThanUtcMinutes(now - minutes(65), 5, now));
    EXPECT_FALSE(DateTimeExt::IsOlderThanUtcSeconds(now + seconds(10), 0, now));
    EXPECT_TRUE(DateTimeExt::IsOlderThanUtcMillis(now - milliseconds(2), 1, now));

    Stopwatch sw;
    EXPECT_EQ(StopWatchExt::ReportText(sw, "load"), "Operation load took 0 ticks (0 ms)");
}

// Throws a range error wrapped in `levels` runtime errors.
[[noreturn]] void ThrowNested(int levels) {
    if (levels == 0) throw std::out_of_range("wanted");
    try {
        ThrowNested(levels - 1);
    } catch (...) {
        // Must be called inside the handler, where it attaches the exception being handled to the
        // new one.
        std::throw_with_nested(std::runtime_error("wrapper"));
    }
}

// Returns a copy, which stays valid after the handler has ended.
std::optional<std::out_of_range> FindRangeError(int levels) {
    try {
        ThrowNested(levels);
    } catch (const std::exception& e) {
        return ExceptionExt::TryGetOfType<std::out_of_range>(e);
    }
}

// With 0 the thrown error itself matches; behind five wrappers it is still found, behind six the
// search has stopped.
TEST(ValueExtensionsTest, NestedErrorsAreSearchedFiveLevelsDeep) {
    EXPECT_TRUE(FindRangeError(0).has_value());
    EXPECT_TRUE(FindRangeError(5).has_value());
    EXPECT_FALSE(FindRangeError(6).has_value());
}

TEST(ValueExtensionsTest, AccessDeniedPathsAndNestedErrors) {
    EXPECT_EQ(ExceptionExt::TryGetPath("Access to the path '/data/app/x.log' is denied."), "/data/app/x.log");
    EXPECT_EQ(ExceptionExt::TryGetPath("access to the path 'a' IS DENIED."), "a");
    // Empty quotes give an empty path, which is different from no path.
    EXPECT_EQ(ExceptionExt::TryGetPath("Access to the path '' is denied."), "");
    EXPECT_FALSE(ExceptionExt::TryGetPath("Disk full").has_value());
    EXPECT_FALSE(ExceptionExt::TryGetPath("   ").has_value());
    // No quoted path: refused instead of cutting a negative length.
    EXPECT_FALSE(ExceptionExt::TryGetPath("Access to the path is denied.").has_value());

    try {
        try {
            try {
                try {
                    try {
                        throw std::out_of_range("deep");
                    } catch (...) {
                        std::throw_with_nested(std::runtime_error("1"));
                    }
                } catch (...) {
                    std::throw_with_nested(std::runtime_error("2"));
                }
            } catch (...) {
                std::throw_with_nested(std::runtime_error("3"));
            }
        } catch (...) {
            std::throw_with_nested(std::runtime_error("4"));
        }
    } catch (const std::exception& outer) {
        // The chain from the outside in is 4, 3, 2, 1, deep: four wrappers, within the search
        // limit.
        auto found = ExceptionExt::TryGetOfType<std::out_of_range>(outer);
        ASSERT_TRUE(found.has_value());
        EXPECT_STREQ(found->what(), "deep");
        EXPECT_FALSE(ExceptionExt::TryGetOfType<std::bad_alloc>(outer).has_value());
        // The search starts at the outer error, so "4" is returned before the other runtime
        // errors.
        EXPECT_STREQ(ExceptionExt::TryGetOfType<std::runtime_error>(outer)->what(), "4");
    }
}

}  // namespace
}  // namespace scrivora
