#pragma once
// Draws the loaded scenes through a backend: every camera (render-target cameras first,
// into their targets, then the screen cameras by depth) draws the world renderers sorted
// by sorting layer, then order, then creation, followed by the canvases bound to it;
// overlay canvases (and canvases whose camera draws nowhere) come last. The UI order is
// the UI model's draw list. Neighbouring meshes with the same
// texture, filter and clip are merged, so strokes of one layer go out as one batch.
// Main thread only.
#include <memory>
#include <optional>
#include <vector>

#include "platform/render/FontLibrary.h"
#include "platform/render/RenderBackend.h"

namespace scrivora::platform {

class Camera2D;
class UiCamera;
struct UiDrawItem;

class SceneRenderer {
public:
    // Without fonts, labels draw nothing.
    explicit SceneRenderer(std::shared_ptr<FontLibrary> fonts = nullptr);

    // One frame on `screen`: sets the screen size to the backend's, brings the canvases'
    // layout up to date, draws, and ends the frame.
    void Render(RenderBackend& screen);
    // Colour of the screen where no camera clears it.
    Color fallbackClearColor{0, 0, 0, 1};
    const RenderStats& LastFrameStats() const { return stats_; }

private:
    class Batcher;
    void DrawCamera(Camera2D& camera, RenderBackend& backend, const std::vector<UiDrawItem>& ui);
    void DrawWorld(const Affine3& worldToPixels, RenderBackend& backend);
    // The UI items seen through `camera` (none: the overlay items) in list order.
    void DrawUi(const std::vector<UiDrawItem>& ui, const UiCamera* camera, const Affine3& worldToPixels,
                RenderBackend& backend);

    std::shared_ptr<FontLibrary> fonts_;
    RenderStats stats_;
};

}  // namespace scrivora::platform
