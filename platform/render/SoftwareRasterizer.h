#pragma once
// The software backend: rasterises meshes into an RGBA image in memory. Pixels are
// covered when their centre is inside a triangle (top-left rule, so triangles sharing an
// edge never blend a pixel twice); colours and texture coordinates are interpolated, the
// texture sampled nearest or bilinear, and the result blended source-over with straight
// alpha. No anti-aliasing: the output is exactly reproducible, which screenshot tests
// rely on.
//
// Triangles are filled a row span at a time: vertices are converted to fixed point once
// per mesh, each row's span is solved from the edge functions, and large meshes have their
// rows split into bands drawn on a few worker threads (each band draws the triangles in
// mesh order, so blending order is kept). The per-pixel reference rasteriser stays
// available; both give the same pixels.
#include <cstdint>
#include <unordered_map>
#include <vector>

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
    void DrawMeshes(std::span<const Mesh* const> meshes, const Texture* texture, FilterMode filter) override;
    void SetClip(std::optional<PixelRect> clip) override;
    RgbaImage ReadPixels() override { return image_; }
    const RgbaImage& Image() const { return image_; }
    void EndFrame() override {}

    bool SupportsLayers() const override { return true; }
    bool HasLayer(int id) const override;
    void BeginLayer(int id, std::optional<LayerClear> clear) override;
    void EndLayer() override;
    void DrawLayer(int id, PixelRect region) override;
    std::uint64_t FrameToken() const override { return token_; }

    // The per-pixel rasteriser the span one is checked against (tests and benchmarks).
    void UseReferenceRasterizer(bool reference) { reference_ = reference; }
    // Meshes with at least this many triangles are split into row bands across threads.
    void SetBandThreshold(std::size_t triangles) { bandThreshold_ = triangles; }

    struct FixedVertex {
        std::int64_t x = 0, y = 0;
        bool valid = false;
    };

private:
    void DrawTriangle(const Vertex& a, const Vertex& b, const Vertex& c, const Texture* texture, FilterMode filter);
    // The triangles' pixels in rows [rowBegin, rowEnd); returns how many triangles have
    // valid indices when `countAll`.
    std::size_t DrawSpans(const Mesh& mesh, const FixedVertex* fixed, const Texture* texture, FilterMode filter,
                          int rowBegin, int rowEnd, bool countAll);

    RgbaImage image_;
    PixelRect clip_;
    bool reference_ = false;
    std::size_t bandThreshold_ = 2048;
    void Touch();
    PixelRect Clamped(PixelRect rect) const;

    std::vector<FixedVertex> fixed_;
    struct MeshRows {
        int first = 0, last = -1;  // pixel rows a mesh's vertices span (empty: none valid)
    };
    std::vector<MeshRows> meshRows_;
    std::unordered_map<int, RgbaImage> layers_;
    int activeLayer_ = -1;
    RgbaImage frame_;  // the frame while a layer is drawn into
    std::uint64_t token_ = 0;
};

}  // namespace scrivora::platform
