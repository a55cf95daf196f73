// JPEG writing: a real stream comes out, quality changes its size, bad images give nothing.
#include <gtest/gtest.h>

#include "platform/codec/JpegImage.h"

namespace scrivora::platform {
namespace {

RgbaImage Gradient(std::uint32_t w, std::uint32_t h) {
    RgbaImage image(w, h);
    for (std::uint32_t y = 0; y < h; ++y) {
        for (std::uint32_t x = 0; x < w; ++x) {
            std::uint8_t* p = image.Pixel(x, y);
            p[0] = static_cast<std::uint8_t>(x * 7);
            p[1] = static_cast<std::uint8_t>(y * 5);
            p[2] = static_cast<std::uint8_t>((x ^ y) * 3);
            p[3] = 255;
        }
    }
    return image;
}

TEST(JpegImageTest, WritesAStreamFromStartToEndMarker) {
    const auto low = EncodeJpeg(Gradient(64, 48), 10);
    const auto high = EncodeJpeg(Gradient(64, 48), 95);
    ASSERT_GE(low.size(), 4u);
    EXPECT_EQ(low[0], 0xFF);
    EXPECT_EQ(low[1], 0xD8);
    EXPECT_EQ(low[low.size() - 2], 0xFF);
    EXPECT_EQ(low.back(), 0xD9);
    EXPECT_LT(low.size(), high.size());
}

TEST(JpegImageTest, EmptyOrInconsistentImagesGiveNoBytes) {
    std::string error;
    EXPECT_TRUE(EncodeJpeg(RgbaImage{}, 65, &error).empty());
    EXPECT_FALSE(error.empty());
    RgbaImage broken(4, 4);
    broken.pixels.resize(10);
    EXPECT_TRUE(EncodeJpeg(broken, 65).empty());
}

}  // namespace
}  // namespace scrivora::platform
