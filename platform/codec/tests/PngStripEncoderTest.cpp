// The strip-parallel PNG writer: the container's bytes for a tiny picture, and pictures
// cut into many strips and chunks that libpng decodes to the source pixels, with filter
// byte 0 on every row and a zlib stream whose Adler-32 zlib accepts.
#include "platform/codec/PngStripEncoder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

#include "platform/codec/PngContainer.h"
#include "platform/codec/PngImage.h"

namespace scrivora::platform {
namespace {

std::uint32_t GetU32(const Bytes& in, std::size_t at) {
    return (std::uint32_t{in[at]} << 24) | (std::uint32_t{in[at + 1]} << 16) | (std::uint32_t{in[at + 2]} << 8) |
           in[at + 3];
}

struct Chunk {
    std::string type;
    std::size_t length = 0;
    bool crcOk = false;
};

// Walks the chunks; IDAT data is joined into `stream`.
std::vector<Chunk> Chunks(const Bytes& png, Bytes* stream) {
    std::vector<Chunk> chunks;
    for (std::size_t at = 8; at + 12 <= png.size();) {
        Chunk chunk;
        chunk.length = GetU32(png, at);
        chunk.type.assign(png.begin() + static_cast<std::ptrdiff_t>(at + 4),
                          png.begin() + static_cast<std::ptrdiff_t>(at + 8));
        const auto crc = crc32(0, png.data() + at + 4, static_cast<uInt>(4 + chunk.length));
        chunk.crcOk = crc == GetU32(png, at + 8 + chunk.length);
        if (chunk.type == "IDAT")
            stream->insert(stream->end(), png.begin() + static_cast<std::ptrdiff_t>(at + 8),
                           png.begin() + static_cast<std::ptrdiff_t>(at + 8 + chunk.length));
        chunks.push_back(chunk);
        at += 12 + chunk.length;
    }
    return chunks;
}

// Stripes with runs and noise, so that matches reach across strip borders.
RgbaImage Picture(std::uint32_t w, std::uint32_t h) {
    RgbaImage image(w, h);
    std::uint32_t noise = 12345;
    for (std::uint32_t y = 0; y < h; ++y) {
        for (std::uint32_t x = 0; x < w; ++x) {
            noise = noise * 1103515245U + 12345U;
            std::uint8_t* p = image.Pixel(x, y);
            const bool plain = ((x / 7 + y / 3) % 4) != 0;
            p[0] = plain ? 255 : static_cast<std::uint8_t>(noise >> 24);
            p[1] = static_cast<std::uint8_t>(plain ? 255 : x * 3);
            p[2] = static_cast<std::uint8_t>(plain ? 255 : y);
            p[3] = static_cast<std::uint8_t>(plain ? 255 : (noise >> 16));
        }
    }
    return image;
}

TEST(PngStripEncoder, TinyPictureContainerBytes) {
    RgbaImage image(2, 1);
    const std::uint8_t pixels[] = {0xFF, 0x00, 0x00, 0xFF, 0x00, 0x00, 0xFF, 0x80};
    image.pixels.assign(std::begin(pixels), std::end(pixels));
    const auto png = EncodeUnfilteredPng(image);
    ASSERT_TRUE(png);
    const Bytes expected = {
        0x89, 'P',  'N',  'G',  0x0D, 0x0A, 0x1A, 0x0A,                          // signature
        0x00, 0x00, 0x00, 0x0D, 'I',  'H',  'D',  'R',                           // IHDR, 13 bytes
        0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00,  // 2 x 1, 8-bit RGBA
        0x00, 0xF4, 0x22, 0x7F, 0x8A,                                            // no interlace, CRC
        0x00, 0x00, 0x00, 0x0E, 'I',  'D',  'A',  'T',                           // IDAT, 14 bytes
        0x78, 0xDA,                                                              // zlib header, level 9
        0x63, 0xF8, 0xCF, 0xC0, 0x00, 0x42, 0x0D, 0x00,                          // final fixed block
        0x0F, 0x7A, 0x03, 0x7E,                                                  // Adler-32
        0x6A, 0x81, 0x31, 0xE1,                                                  // CRC
        0x00, 0x00, 0x00, 0x00, 'I',  'E',  'N',  'D',  0xAE, 0x42, 0x60, 0x82,  // IEND
    };
    EXPECT_EQ(*png, expected);
    const auto back = DecodePng(*png);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pixels, image.pixels);
}

TEST(PngStripEncoder, StripsAndChunksDecodeToTheSourcePixels) {
    struct Case {
        std::uint32_t width, height;
        PngStripOptions options;
    };
    const Case cases[] = {
        {1, 1, {}},
        {37, 53, {.maxThreads = 4, .stripBytes = 1, .idatChunkBytes = 7}},  // a strip per row
        {300, 200, {.maxThreads = 3, .stripBytes = 5000, .idatChunkBytes = 4096}},
        {4096, 40, {.maxThreads = 8, .stripBytes = 40000}},  // strips of 2 full-width rows
        {64, 64, {.zlibLevel = 1, .maxThreads = 2, .stripBytes = 1000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const RgbaImage image = Picture(c.width, c.height);
        const auto png = EncodeUnfilteredPng(image, c.options);
        ASSERT_TRUE(png);
        const auto back = DecodePng(*png);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->width, c.width);
        EXPECT_EQ(back->height, c.height);
        EXPECT_EQ(back->pixels, image.pixels);

        Bytes stream;
        const auto chunks = Chunks(*png, &stream);
        ASSERT_GE(chunks.size(), 3U);
        EXPECT_EQ(chunks.front().type, "IHDR");
        EXPECT_EQ(chunks.back().type, "IEND");
        for (std::size_t i = 0; i < chunks.size(); ++i) {
            EXPECT_TRUE(chunks[i].crcOk) << i;
            if (i == 0 || i + 1 == chunks.size()) continue;
            EXPECT_EQ(chunks[i].type, "IDAT");
            // Every IDAT but the last is full.
            if (i + 2 < chunks.size()) {
                EXPECT_EQ(chunks[i].length, c.options.idatChunkBytes);
            }
            EXPECT_LE(chunks[i].length, c.options.idatChunkBytes);
        }
        // zlib checks the combined Adler-32 here.
        const std::size_t stride = std::size_t{c.width} * 4 + 1;
        Bytes raw(stride * c.height + 1);
        uLongf rawSize = static_cast<uLongf>(raw.size());
        ASSERT_EQ(uncompress(raw.data(), &rawSize, stream.data(), static_cast<uLong>(stream.size())), Z_OK);
        ASSERT_EQ(rawSize, stride * c.height);
        for (std::uint32_t y = 0; y < c.height; ++y) ASSERT_EQ(raw[y * stride], 0) << "row " << y;

        // The bytes depend on the strips, not on how many threads deflated them.
        PngStripOptions alone = c.options;
        alone.maxThreads = 1;
        EXPECT_EQ(EncodeUnfilteredPng(image, alone), png);
    }
}

TEST(PngStripEncoder, PrimedStripsCostLittleSize) {
    const RgbaImage image = Picture(256, 256);
    const auto whole = EncodeUnfilteredPng(image, {.stripBytes = std::size_t{1} << 24});
    const auto strips = EncodeUnfilteredPng(image, {.stripBytes = 20000});
    ASSERT_TRUE(whole && strips);
    EXPECT_LT(strips->size(), whole->size() + whole->size() / 50);  // within 2%
}

TEST(PngStripEncoder, RefusesBrokenPictures) {
    std::string error;
    EXPECT_FALSE(EncodeUnfilteredPng(RgbaImage{}, {}, &error));
    EXPECT_EQ(error, "empty image");
    RgbaImage cut(4, 4);
    cut.pixels.resize(10);
    EXPECT_FALSE(EncodeUnfilteredPng(cut, {}, &error));
    EXPECT_EQ(error, "pixel buffer size mismatch");
}

}  // namespace
}  // namespace scrivora::platform
