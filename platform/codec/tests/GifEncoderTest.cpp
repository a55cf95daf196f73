// Animated GIFs: frame count, delays, loop block and colours read back with giflib's decoder.
#include "platform/codec/GifEncoder.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace scrivora::platform {
namespace {

struct Reading {
    const Bytes* bytes;
    std::size_t pos = 0;
};

int ReadFromBytes(GifFileType* gif, GifByteType* data, int length) {
    auto* reading = static_cast<Reading*>(gif->UserData);
    const auto count = std::min<std::size_t>(static_cast<std::size_t>(length), reading->bytes->size() - reading->pos);
    std::memcpy(data, reading->bytes->data() + reading->pos, count);
    reading->pos += count;
    return static_cast<int>(count);
}

RgbaImage Solid(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    RgbaImage image(8, 4);
    for (std::uint32_t y = 0; y < 4; ++y) {
        for (std::uint32_t x = 0; x < 8; ++x) {
            std::uint8_t* p = image.Pixel(x, y);
            p[0] = x < 4 ? r : 0;
            p[1] = g;
            p[2] = b;
            p[3] = 255;
        }
    }
    return image;
}

TEST(GifEncoder, FramesDelaysLoopAndColoursReadBack) {
    const std::vector<RgbaImage> frames = {Solid(255, 0, 0), Solid(0, 255, 0), Solid(10, 20, 200)};
    auto gif = EncodeGif(frames, {.frameDelayMs = 2000, .repeatCount = 0});
    ASSERT_TRUE(gif);
    EXPECT_EQ(std::string(gif->begin(), gif->begin() + 6), "GIF89a");

    Reading reading{&*gif};
    int status = 0;
    GifFileType* in = DGifOpen(&reading, ReadFromBytes, &status);
    ASSERT_NE(in, nullptr);
    ASSERT_EQ(DGifSlurp(in), GIF_OK);
    EXPECT_EQ(in->SWidth, 8);
    EXPECT_EQ(in->SHeight, 4);
    ASSERT_EQ(in->ImageCount, 3);
    for (int i = 0; i < 3; ++i) {
        GraphicsControlBlock control{};
        ASSERT_EQ(DGifSavedExtensionToGCB(in, i, &control), GIF_OK);
        EXPECT_EQ(control.DelayTime, 200);
    }
    // The loop block precedes the first frame: NETSCAPE2.0 with count 0.
    bool looped = false;
    const SavedImage& first = in->SavedImages[0];
    for (int e = 0; e + 1 < first.ExtensionBlockCount; ++e) {
        if (first.ExtensionBlocks[e].Function == APPLICATION_EXT_FUNC_CODE &&
            std::memcmp(first.ExtensionBlocks[e].Bytes, "NETSCAPE2.0", 11) == 0) {
            looped = first.ExtensionBlocks[e + 1].Bytes[1] == 0 && first.ExtensionBlocks[e + 1].Bytes[2] == 0;
        }
    }
    EXPECT_TRUE(looped);
    const SavedImage& third = in->SavedImages[2];
    const GifColorType& left = third.ImageDesc.ColorMap->Colors[third.RasterBits[0]];
    const GifColorType& right = third.ImageDesc.ColorMap->Colors[third.RasterBits[7]];
    EXPECT_NEAR(left.Red, 10, 8);
    EXPECT_NEAR(left.Blue, 200, 8);
    EXPECT_NEAR(right.Red, 0, 8);
    DGifCloseFile(in, &status);
}

TEST(GifEncoder, RefusesMissingOrMismatchedFrames) {
    std::string error;
    EXPECT_FALSE(EncodeGif({}, {}, &error));
    EXPECT_EQ(error, "no frames");
    const std::vector<RgbaImage> mixed = {RgbaImage(2, 2), RgbaImage(3, 2)};
    EXPECT_FALSE(EncodeGif(mixed, {}, &error));
    EXPECT_EQ(error, "frames differ in size");
}

}  // namespace
}  // namespace scrivora::platform
