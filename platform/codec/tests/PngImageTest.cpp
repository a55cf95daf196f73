// PNG writing with the caller's filter and level, reading of any colour type, and damaged input.
#include "platform/codec/PngImage.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

namespace scrivora::platform {
namespace {

void PutU32(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

std::uint32_t GetU32(const Bytes& in, std::size_t at) {
    return (std::uint32_t{in[at]} << 24) | (std::uint32_t{in[at + 1]} << 16) | (std::uint32_t{in[at + 2]} << 8) |
           in[at + 3];
}

void PutChunk(Bytes& out, const char* type, const Bytes& data) {
    PutU32(out, static_cast<std::uint32_t>(data.size()));
    Bytes body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    PutU32(out, static_cast<std::uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}

// A PNG built by hand: 8-bit grey, one filter byte 0 per row.
Bytes GreyPng(std::uint32_t width, std::uint32_t height, std::uint8_t grey) {
    Bytes out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    Bytes ihdr;
    PutU32(ihdr, width);
    PutU32(ihdr, height);
    ihdr.insert(ihdr.end(), {8, 0, 0, 0, 0});
    PutChunk(out, "IHDR", ihdr);
    Bytes raw;
    for (std::uint32_t y = 0; y < height && y < 4; ++y) {
        raw.push_back(0);
        raw.insert(raw.end(), width, grey);
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    Bytes packed(packedSize);
    compress(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()));
    packed.resize(packedSize);
    PutChunk(out, "IDAT", packed);
    PutChunk(out, "IEND", {});
    return out;
}

// The filter byte of every row, read back from the IDAT stream.
std::vector<int> RowFilters(const Bytes& png, std::uint32_t width, std::uint32_t height, int bytesPerPixel) {
    Bytes idat;
    for (std::size_t at = 8; at + 8 <= png.size();) {
        const std::uint32_t length = GetU32(png, at);
        if (std::string(png.begin() + static_cast<std::ptrdiff_t>(at + 4),
                        png.begin() + static_cast<std::ptrdiff_t>(at + 8)) == "IDAT") {
            idat.insert(idat.end(), png.begin() + static_cast<std::ptrdiff_t>(at + 8),
                        png.begin() + static_cast<std::ptrdiff_t>(at + 8 + length));
        }
        at += 12 + length;
    }
    const std::size_t stride = std::size_t{width} * bytesPerPixel + 1;
    Bytes raw(stride * height);
    uLongf rawSize = static_cast<uLongf>(raw.size());
    EXPECT_EQ(uncompress(raw.data(), &rawSize, idat.data(), static_cast<uLong>(idat.size())), Z_OK);
    std::vector<int> filters;
    for (std::uint32_t y = 0; y < height; ++y) filters.push_back(raw[y * stride]);
    return filters;
}

RgbaImage Gradient(std::uint32_t w, std::uint32_t h) {
    RgbaImage image(w, h);
    for (std::uint32_t y = 0; y < h; ++y) {
        for (std::uint32_t x = 0; x < w; ++x) {
            std::uint8_t* p = image.Pixel(x, y);
            p[0] = static_cast<std::uint8_t>(x * 9);
            p[1] = static_cast<std::uint8_t>(y * 7);
            p[2] = static_cast<std::uint8_t>(x + y);
            p[3] = static_cast<std::uint8_t>((x * y) % 256);
        }
    }
    return image;
}

TEST(PngImage, RoundTripsWithTheChosenFilterAndLevel) {
    const RgbaImage image = Gradient(33, 17);
    for (PngFilter filter : {PngFilter::None, PngFilter::Paeth, PngFilter::Adaptive}) {
        auto png = EncodePng(image, {.filter = filter, .zlibLevel = 9});
        ASSERT_TRUE(png);
        auto back = DecodePng(*png);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->width, 33U);
        EXPECT_EQ(back->height, 17U);
        EXPECT_EQ(back->pixels, image.pixels);
        if (filter != PngFilter::Adaptive) {
            const int expected = filter == PngFilter::None ? 0 : 4;
            EXPECT_EQ(RowFilters(*png, 33, 17, 4), std::vector<int>(17, expected));
        }
    }
}

TEST(PngImage, WritesRgbWithoutAlphaWhenAsked) {
    auto png = EncodePng(Gradient(4, 3), {.withAlpha = false});
    ASSERT_TRUE(png);
    EXPECT_EQ((*png)[25], 2);  // IHDR colour type: RGB
    auto back = DecodePng(*png);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Pixel(1, 2)[3], 255);
    EXPECT_EQ(back->Pixel(1, 2)[1], 14);
}

TEST(PngImage, ReadsGreyAsRgba) {
    auto back = DecodePng(GreyPng(3, 2, 0x80));
    ASSERT_TRUE(back);
    const std::uint8_t* p = back->Pixel(2, 1);
    EXPECT_EQ(std::vector<int>(p, p + 4), (std::vector<int>{0x80, 0x80, 0x80, 0xFF}));
}

TEST(PngImage, DamagedOrHugeInputIsAnError) {
    const Bytes good = *EncodePng(Gradient(8, 8));
    std::string error;
    EXPECT_FALSE(DecodePng(Bytes{1, 2, 3}, &error));
    EXPECT_EQ(error, "not a PNG");
    EXPECT_FALSE(DecodePng(Bytes(good.begin(), good.begin() + 60), &error));
    EXPECT_FALSE(error.empty());
    Bytes flipped = good;
    flipped[40] ^= 0xFF;  // inside IDAT: CRC or inflate fails
    EXPECT_FALSE(DecodePng(flipped, &error));
    EXPECT_FALSE(DecodePng(GreyPng(5000, 5000, 1), &error));  // over the pixel limit
    EXPECT_FALSE(DecodePng(GreyPng(20000, 1, 1), &error));    // over the width limit
    EXPECT_FALSE(EncodePng(RgbaImage{}, {}, &error));
    EXPECT_EQ(error, "empty image");
}

}  // namespace
}  // namespace scrivora::platform
