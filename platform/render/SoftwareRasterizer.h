#pragma once
// The software backend: rasterises meshes into an RGBA image in memory. Pixels are
// covered when their centre is inside a triangle (top-left rule, so triangles sharing an
// edge never blend a pixel twice); colours and texture coordinates are interpolated, the
// texture sampled nearest or bilinear, and the result blended source-over with straight
// alpha. No anti-aliasing: the output is exactly reproducible, which screenshot tests
// rely on.
//
// Triangles are filled a row span at a time: vertices are converted to fixed point once
// per draw, each edge's bound on a row's span is stepped from row to row with integers
// (exact, no division per row), and a large draw has its rows split into bands that a few
// worker threads take in turn (each band draws the triangles in mesh order, so blending
// order is kept; runs of triangles outside a band are skipped unread). A mesh of one
// colour, as a stroke is, needs no vertex read per triangle. The per-pixel reference
// rasteriser stays available; both give the same pixels.
#include <cstdint>
#include <functional>
#include <climits>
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
    void EndFrame() override { presentedToken_ = token_; }

    bool SupportsLayers() const override { return true; }
    bool HasLayer(int id) const override;
    void BeginLayer(int id, std::optional<LayerClear> clear) override;
    void EndLayer() override;
    void DrawLayer(int id, PixelRect region) override;
    std::uint64_t FrameToken() const override { return token_; }
    // Untouched since the last frame ended: the image is that frame.
    bool ShowsLastFrame() const override { return presentedToken_ != 0 && presentedToken_ == token_; }

    // The per-pixel rasteriser the span one is checked against (tests and benchmarks).
    void UseReferenceRasterizer(bool reference) { reference_ = reference; }
    // Meshes with at least this many triangles are split into row bands across threads.
    void SetBandThreshold(std::size_t triangles) { bandThreshold_ = triangles; }

    // A vertex in 1/256 pixel; x holds kInvalid for a vertex that is not finite.
    struct FixedVertex {
        static constexpr std::int32_t kInvalid = INT32_MIN;
        std::int32_t x = kInvalid, y = 0;
        bool Valid() const { return x != kInvalid; }
    };

private:
    void DrawTriangle(const Vertex& a, const Vertex& b, const Vertex& c, const Texture* texture, FilterMode filter);
    RgbaImage image_;
    PixelRect clip_;
    bool reference_ = false;
    std::size_t bandThreshold_ = 2048;
    void Touch();
    PixelRect Clamped(PixelRect rect) const;
    // row(y) for every row of `rect` (within the image), on the workers when it is large.
    static void EachRow(PixelRect rect, const std::function<void(int y)>& row);

    std::vector<FixedVertex> fixed_;
    struct MeshRows {
        int first = 0, last = -1;  // pixel rows a mesh's vertices span (empty: none valid)
    };
    std::vector<MeshRows> meshRows_;
    // A run of one mesh's vertices converted by one task.
    struct MeshPiece {
        std::size_t mesh, vertexBegin, vertexEnd;
        bool uniform = true;  // every vertex has the mesh's first colour
    };
    // A run of one mesh's triangles and the pixel rows they reach.
    static constexpr std::uint32_t kChunkTriangles = 32;
    struct TriangleChunk {
        std::uint32_t mesh, begin, end;
        int first = 0, last = -1;  // pixel rows
        int left = 0, right = -1;  // pixel columns
        std::uint32_t valid = 0;   // triangles with indices in range
    };
    // The triangles of the chunks that reach rows [rowBegin, rowEnd), in those rows;
    // `uniform`: the colour of every vertex, when they all have the same.
    void DrawSpans(const Mesh& mesh, const FixedVertex* fixed, const TriangleChunk* chunks, std::size_t chunkCount,
                   const Color* uniform, const Texture* texture, FilterMode filter, int rowBegin, int rowEnd);

    std::vector<MeshPiece> pieces_;
    std::vector<TriangleChunk> chunks_;
    std::vector<std::size_t> meshBase_;   // each mesh's first vertex in fixed_
    std::vector<std::size_t> chunkBase_;  // each mesh's first chunk
    std::vector<std::uint8_t> uniform_;   // each mesh is one colour
    std::unordered_map<int, RgbaImage> layers_;
    int activeLayer_ = -1;
    RgbaImage frame_;  // the frame while a layer is drawn into
    std::uint64_t token_ = 0;
    std::uint64_t presentedToken_ = 0;
};

}  // namespace scrivora::platform
