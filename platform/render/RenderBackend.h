#pragma once
// What a renderer backend does: clear a frame, draw triangle meshes given in pixel
// coordinates of the frame (origin top-left, y down) with an optional texture, clip to a
// rectangle, read the pixels back and show the frame. Two backends: the software
// rasteriser (headless, screenshots) and the SDL window. Main thread only.
#include <optional>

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
    // None: no clipping.
    virtual void SetClip(std::optional<PixelRect> clip) = 0;
    // The frame drawn so far, RGBA with row 0 at the top.
    virtual RgbaImage ReadPixels() = 0;
    virtual void EndFrame() = 0;
    const RenderStats& Stats() const { return stats_; }

protected:
    RenderStats stats_;
};

}  // namespace scrivora::platform
