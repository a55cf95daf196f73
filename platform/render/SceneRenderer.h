#pragma once
// Draws the loaded scenes through a backend: every camera (render-target cameras first,
// into their targets, then the screen cameras by depth) draws the world renderers sorted
// by sorting layer, then order, then creation, followed by the canvases bound to it;
// overlay canvases (and canvases whose camera draws nowhere) come last. The UI order is
// the UI model's draw list. Neighbouring meshes with the same
// texture, filter and clip are merged, so strokes of one layer go out as one batch.
// A render target is drawn again only when what its camera would draw changed (the
// meshes, clips, textures and their versions, the clear colour): an unchanged shadow or
// preview costs a key of its renderers and UI, not a recording, a fill and a read-back.
//
// On a backend with cached layers the first screen camera's background and world (the
// strokes of a drawing) are kept in a layer: a frame copies it, a renderer added on top is
// drawn onto it, and a change elsewhere redraws only the renderers whose bounds meet the
// changed region, clipped to it. Meshes are mapped to pixels once per change. The draw
// order is kept between frames (sorted again only when renderers leave the registry, are
// inserted below others or change their sorting keys), and a frame checks the renderers
// against what the layer holds in place, so a frame with nothing changed or a stroke added
// on top builds nothing for the renderers already drawn. A backend
// that keeps its frame between frames gets only the changed pixels. The UI above is built
// again only when the draw list's key (UiFrameKey) differs from the shown frame's, so an
// idle screen costs the key, not a layout of every glyph. Main thread only.
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/render/DrawRecording.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/UiFrameKey.h"

namespace scrivora::platform {

class Camera2D;
class UiCamera;
struct UiDrawItem;

class SceneRenderer {
public:
    // Without fonts, labels draw nothing.
    explicit SceneRenderer(std::shared_ptr<FontLibrary> fonts = nullptr);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // One frame on `screen`: sets the screen size to the backend's, brings the canvases'
    // layout up to date, draws, and ends the frame.
    void Render(RenderBackend& screen);
    // Draws only `camera` (the world it sees and the canvases bound to it) into `backend`,
    // sized to the backend: an off-screen capture that leaves the screen, the other cameras
    // and their targets alone.
    void RenderCamera(Camera2D& camera, RenderBackend& backend);
    // Colour of the screen where no camera clears it.
    Color fallbackClearColor{0, 0, 0, 1};
    const RenderStats& LastFrameStats() const { return stats_; }
    // Render-target frames drawn (not skipped as unchanged) in the last frame.
    std::size_t LastFrameTargetsDrawn() const { return targetsDrawn_; }
    // Render-target frames recorded to be compared in the last frame (the others' cameras
    // saw what they drew last).
    std::size_t LastFrameTargetsRecorded() const { return targetsRecorded_; }
    // Frames left undrawn and unpresented because the window already showed them.
    std::size_t FramesSkipped() const { return framesSkipped_; }
    // Frames whose UI was not built at all: its draw list was the one on the window.
    std::size_t UiBuildsSkipped() const { return uiBuildsSkipped_; }
    // Off: every frame draws everything (the reference the cached frames are checked against).
    bool cacheWorldLayer = true;

private:
    class Batcher;
    // What was last stored into a target by this renderer.
    struct TargetState {
        std::weak_ptr<RenderTarget> target;
        std::uint64_t renderCount = 0;
        DrawRecording recording{0, 0};
        UiFrameKey key;  // what `recording` was drawn from
    };
    struct WorldLayer;
    void DrawTarget(Camera2D& camera, const std::vector<UiDrawItem>& ui);
    void RenderLayered(RenderBackend& screen, Camera2D& first, const std::vector<Camera2D*>& cameras,
                       const std::vector<UiDrawItem>& ui, const std::vector<UiDrawItem>& overlay);
    // A frame no camera draws to (only overlay UI), drawn when it differs from the last.
    void RenderUiOnly(RenderBackend& screen, const std::vector<UiDrawItem>& overlay);
    // What the frame draws above the world layer: screenRest_ when `kept` (its key is this
    // frame's), else `built`, filled by `build`. This frame's key becomes restKey_.
    template <class Build>
    const DrawRecording& KeptOrBuilt(bool kept, DrawRecording& built, Build build);
    // Brings the world layer up to date; returns the pixels that changed.
    PixelRect UpdateWorldLayer(RenderBackend& screen, const Affine3& worldToPixels, Color clear);
    void DrawCamera(Camera2D& camera, RenderBackend& backend, const std::vector<UiDrawItem>& ui);
    void DrawWorld(const Affine3& worldToPixels, RenderBackend& backend);
    // The UI items seen through `camera` (none: the overlay items) in list order.
    void DrawUi(const std::vector<UiDrawItem>& ui, const UiCamera* camera, const Affine3& worldToPixels,
                RenderBackend& backend);

    std::shared_ptr<FontLibrary> fonts_;
    RenderStats stats_;
    std::size_t targetsDrawn_ = 0, targetsRecorded_ = 0;
    std::unordered_map<const RenderTarget*, TargetState> targets_;
    std::unique_ptr<WorldLayer> world_;
    // The screen as the last layered frame left it.
    std::uint64_t screenToken_ = 0;
    DrawRecording screenRest_{0, 0};
    bool presentedRest_ = false;    // screenRest_ is what the window shows above the world layer
    bool uiOnlyPresented_ = false;  // screenRest_ is the whole frame the window shows
    // What screenRest_ was built from, and this frame's key (kept to reuse their storage).
    UiFrameKey restKey_, frameKey_;
    UiFrameKey worldKey_;  // this frame's world renderers, part of every target's key
    std::size_t framesSkipped_ = 0;
    std::size_t uiBuildsSkipped_ = 0;
};

}  // namespace scrivora::platform
