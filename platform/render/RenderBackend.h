#pragma once
// What a renderer backend does: clear a frame, draw triangle meshes given in pixel
// coordinates of the frame (origin top-left, y down) with an optional texture, clip to a
// rectangle, read the pixels back and show the frame. Two backends: the software
// rasteriser (headless, screenshots) and the SDL window. Main thread only.
#include <cstdint>
#include <optional>
#include <span>

#include "platform/codec/PngImage.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

namespace scrivora::platform {

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;  // top-left origin
    bool operator==(const PixelRect&) const = default;
};

struct RenderStats {
    std::size_t drawCalls = 0;
    std::size_t triangles = 0;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // Frame size in pixels (the window's drawable size, or the image size).
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void BeginFrame(Color clear) = 0;
    virtual void DrawMesh(const Mesh& mesh, const Texture* texture, FilterMode filter) = 0;
    // Several meshes in order as one draw call (by default merged into one mesh first).
    virtual void DrawMeshes(std::span<const Mesh* const> meshes, const Texture* texture, FilterMode filter) {
        Mesh merged;
        for (const Mesh* m : meshes) merged.AppendAsIs(*m);
        DrawMesh(merged, texture, filter);
    }
    // None: no clipping.
    virtual void SetClip(std::optional<PixelRect> clip) = 0;
    // The frame drawn so far, RGBA with row 0 at the top.
    virtual RgbaImage ReadPixels() = 0;
    virtual void EndFrame() = 0;
    const RenderStats& Stats() const { return stats_; }

    // Cached layers: off-screen images of the frame's size the backend keeps between frames
    // (the scene renderer keeps the drawn world in one, so an unchanged drawing is not drawn
    // again). A backend without them draws every frame from scratch.
    virtual bool SupportsLayers() const { return false; }
    // Whether layer `id` exists at the frame's size with the pixels last drawn into it.
    virtual bool HasLayer(int /*id*/) const { return false; }
    // Draws go into layer `id` (made at the frame's size if needed) until EndLayer(); with
    // `clear`, its `rect` is first set to `color` (no blending).
    struct LayerClear {
        PixelRect rect;
        Color color;
    };
    virtual void BeginLayer(int /*id*/, std::optional<LayerClear> /*clear*/) {}
    virtual void EndLayer() {}
    // Replaces the frame's pixels in `region` with the layer's.
    virtual void DrawLayer(int /*id*/, PixelRect /*region*/) {}
    // Changes whenever the frame's pixels may have changed; 0 when the backend cannot tell
    // (or does not keep them between frames), so every frame is drawn in full.
    virtual std::uint64_t FrameToken() const { return 0; }
    // Whether the window still shows the last presented frame, so a frame equal to it need
    // be neither drawn nor presented (false: the backend cannot tell, or it was damaged).
    virtual bool ShowsLastFrame() const { return false; }

protected:
    RenderStats stats_;
};

}  // namespace scrivora::platform
