// The software backend: shared edges, texture sampling, blending and clipping.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/render/SoftwareRasterizer.h"

namespace scrivora::platform {
namespace {

Mesh Quad(float x0, float y0, float x1, float y1, Color color) {
    Mesh m;
    const auto a = m.AddVertex({x0, y0}, color, {0, 0});
    const auto b = m.AddVertex({x1, y0}, color, {1, 0});
    const auto c = m.AddVertex({x1, y1}, color, {1, 1});
    const auto d = m.AddVertex({x0, y1}, color, {0, 1});
    m.AddTriangle(a, b, c);
    m.AddTriangle(a, c, d);
    return m;
}

TEST(SoftwareRasterizer, QuadsSharingEdgesBlendEachPixelOnce) {
    SoftwareRasterizer raster(16, 16);
    raster.BeginFrame({0, 0, 0, 0});
    const Color half{0, 0, 1, 0.5f};
    raster.DrawMesh(Quad(0, 0, 8.3f, 16, half), nullptr, FilterMode::Point);
    raster.DrawMesh(Quad(8.3f, 0, 16, 16, half), nullptr, FilterMode::Point);
    const RgbaImage image = raster.ReadPixels();
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) ASSERT_EQ(image.pixels[i], 128) << "pixel " << i / 4;
}

TEST(SoftwareRasterizer, TexturesSampleNearestAndTintByVertexColour) {
    // 2 x 2 texture: red, green / blue, white.
    const std::uint8_t rgba[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    auto texture = Texture::FromPixels(2, 2, rgba);
    ASSERT_TRUE(texture);
    SoftwareRasterizer raster(4, 4);
    raster.BeginFrame({0, 0, 0, 1});
    raster.DrawMesh(Quad(0, 0, 4, 4, {1, 1, 0.5f, 1}), texture.get(), FilterMode::Point);
    const RgbaImage image = raster.ReadPixels();
    auto px = [&](int x, int y) { return image.Pixel(std::uint32_t(x), std::uint32_t(y)); };
    EXPECT_EQ(px(0, 0)[0], 255);  // red, top-left
    EXPECT_EQ(px(3, 0)[1], 255);  // green, top-right
    EXPECT_EQ(px(0, 3)[2], 128);  // blue halved by the tint
    EXPECT_EQ(px(3, 3)[0], 255);
    EXPECT_EQ(px(3, 3)[2], 128);
}

TEST(SoftwareRasterizer, BlendsSourceOverAndClips) {
    SoftwareRasterizer raster(10, 10);
    raster.BeginFrame({1, 1, 1, 1});
    raster.SetClip(PixelRect{2, 2, 3, 3});
    raster.DrawMesh(Quad(0, 0, 10, 10, {0, 0, 0, 0.25f}), nullptr, FilterMode::Point);
    const RgbaImage image = raster.ReadPixels();
    EXPECT_EQ(image.Pixel(3, 3)[0], 191);  // 75 % white over black
    EXPECT_EQ(image.Pixel(3, 3)[3], 255);
    EXPECT_EQ(image.Pixel(1, 3)[0], 255);  // left of the clip
    EXPECT_EQ(image.Pixel(5, 3)[0], 255);  // right of it
}

TEST(SoftwareRasterizer, IgnoresBrokenIndicesAndDegenerateTriangles) {
    SoftwareRasterizer raster(8, 8);
    raster.BeginFrame({0, 0, 0, 0});
    Mesh m = Quad(0, 0, 8, 8, Color::White());
    m.indices.push_back(0);
    m.indices.push_back(1);
    m.indices.push_back(99);                                                       // out of range: skipped
    m.AddTriangle(m.AddVertex({1, 1}), m.AddVertex({2, 2}), m.AddVertex({3, 3}));  // no area
    raster.DrawMesh(m, nullptr, FilterMode::Point);
    EXPECT_EQ(raster.Stats().triangles, 3u);
    EXPECT_EQ(raster.ReadPixels().Pixel(7, 7)[3], 255);
}

// Frame-sized images are laid on huge pages by handing their fresh pages back: they must
// still start as zeroes, hold what is drawn on them and leave the memory around them alone.
TEST(SoftwareRasterizer, FrameSizedImagesStartClearAndKeepWhatIsDrawn) {
    auto allEqual = [](const std::vector<std::uint8_t>& bytes, std::uint8_t value) {
        return std::all_of(bytes.begin(), bytes.end(), [value](std::uint8_t b) { return b == value; });
    };
    const std::vector<std::uint8_t> before(4096, 7);
    SoftwareRasterizer raster(1920, 1080);
    const std::vector<std::uint8_t> after(4096, 9);
    EXPECT_TRUE(allEqual(raster.Image().pixels, 0));
    raster.BeginFrame({1, 1, 1, 1});
    raster.DrawMesh(Quad(0, 0, 1920, 1080, {0, 0, 0, 1}), nullptr, FilterMode::Point);
    for (std::size_t i = 0; i < raster.Image().pixels.size(); i += 4)
        ASSERT_EQ(raster.Image().pixels[i + 3], 255) << "pixel " << i / 4;
    raster.BeginLayer(1, std::nullopt);  // a new layer, not cleared
    raster.EndLayer();
    raster.DrawLayer(1, {0, 0, 1920, 1080});
    EXPECT_TRUE(allEqual(raster.Image().pixels, 0));
    raster.DrawMesh(Quad(0, 0, 1920, 1080, {0, 0, 0, 1}), nullptr, FilterMode::Point);
    raster.Resize(1920, 1080);
    EXPECT_TRUE(allEqual(raster.Image().pixels, 0));
    EXPECT_TRUE(allEqual(before, 7));
    EXPECT_TRUE(allEqual(after, 9));
}

}  // namespace
}  // namespace scrivora::platform
