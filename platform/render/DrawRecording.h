#pragma once
// A backend that keeps what is drawn instead of drawing it: the clear colour, the clips and
// the meshes with their texture identity (id and version). Two recordings compare equal
// exactly when replaying them onto the same backend gives the same pixels, so a render
// target whose recording did not change since its last render need not be drawn again.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/render/RenderBackend.h"

namespace scrivora::platform {

// Rectangle helpers of the cached drawing (empty rects have no area).
PixelRect Intersect(PixelRect a, PixelRect b);
PixelRect Union(PixelRect a, PixelRect b);
// Pixels a shape with these pixel-space vertex bounds may cover, within a width x height
// frame (all of it when a bound is not finite).
PixelRect PixelBounds(float minX, float minY, float maxX, float maxY, int width, int height);
PixelRect MeshPixelBounds(const Mesh& mesh, int width, int height);

class DrawRecording final : public RenderBackend {
public:
    DrawRecording(int width, int height) : width_(width), height_(height) {}

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void BeginFrame(Color clear) override;
    void DrawMesh(const Mesh& mesh, const Texture* texture, FilterMode filter) override;
    void SetClip(std::optional<PixelRect> clip) override { clip_ = clip; }
    // A recording has no pixels.
    RgbaImage ReadPixels() override { return {}; }
    void EndFrame() override {}

    // Draws the recorded frame onto `backend` (begins the frame, does not end it). The
    // recorded textures must still be alive.
    void Replay(RenderBackend& backend) const;
    // Draws the recorded meshes only (no frame begun), clipped to `region` as well.
    void ReplayDraws(RenderBackend& backend, std::optional<PixelRect> region) const;
    bool SameAs(const DrawRecording& other) const;
    // The pixels the recorded meshes may touch (empty rect: none).
    PixelRect Bounds() const;

private:
    struct Draw {
        std::optional<PixelRect> clip;
        Mesh mesh;
        const Texture* texture = nullptr;
        std::uint64_t textureId = 0, textureVersion = 0;
        FilterMode filter = FilterMode::Bilinear;
    };
    int width_, height_;
    Color clear_{0, 0, 0, 0};
    std::optional<PixelRect> clip_;
    std::vector<Draw> draws_;
};

}  // namespace scrivora::platform
