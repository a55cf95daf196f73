#pragma once
// The software backend: rasterises meshes into an RGBA image in memory. Pixels are
// covered when their centre is inside a triangle (top-left rule, so triangles sharing an
// edge never blend a pixel twice); colours and texture coordinates are interpolated, the
// texture sampled nearest or bilinear, and the result blended source-over with straight
// alpha. No anti-aliasing: the output is exactly reproducible, which screenshot tests
// rely on.
#include "platform/render/RenderBackend.h"

namespace scrivora::platform {

class SoftwareRasterizer final : public RenderBackend {
public:
    SoftwareRasterizer(int width, int height);

    int Width() const override { return int(image_.width); }
    int Height() const override { return int(image_.height); }
    void Resize(int width, int height);
    void BeginFrame(Color clear) override;
    void DrawMesh(const Mesh& mesh, const Texture* texture, FilterMode filter) override;
    void SetClip(std::optional<PixelRect> clip) override;
    RgbaImage ReadPixels() override { return image_; }
    const RgbaImage& Image() const { return image_; }
    void EndFrame() override {}

private:
    void DrawTriangle(const Vertex& a, const Vertex& b, const Vertex& c, const Texture* texture, FilterMode filter);

    RgbaImage image_;
    PixelRect clip_;
};

}  // namespace scrivora::platform
