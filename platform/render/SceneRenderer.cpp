#include "platform/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Camera2D.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/SoftwareRasterizer.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/Transform2D.h"
#include "platform/render/UiMeshBuilder.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/ScreenSettings.h"
#include "platform/ui/UiDrawList.h"

namespace scrivora::platform {
namespace {

// World (y up) to frame pixels (y down) through an orthographic view.
Affine3 ViewToPixels(const UiCamera& view, int width, int height) {
    const float k = view.UnitsPerPixel();
    Affine3 a;
    if (k <= 0) return a;
    a.m[0][0] = 1.0f / k;
    a.m[1][1] = -1.0f / k;
    a.t = {-view.position.x / k + float(width) * 0.5f, view.position.y / k + float(height) * 0.5f, 0};
    return a;
}

// Overlay canvases: world units are screen pixels with y up.
Affine3 ScreenToPixels(int height) {
    Affine3 a;
    a.m[1][1] = -1.0f;
    a.t = {0, float(height), 0};
    return a;
}

float ScaleOf(const Affine3& a) {
    const Vector3 x = a.ApplyVector({1, 0, 0});
    return std::sqrt(x.x * x.x + x.y * x.y);
}

}  // namespace

// Collects meshes and sends them as few draw calls as their texture, filter and clip allow.
class SceneRenderer::Batcher {
public:
    Batcher(RenderBackend& backend, RenderStats& stats) : backend_(backend), stats_(stats) {}
    ~Batcher() { Flush(); }

    void Add(const Mesh& mesh, const Affine3& transform, Color tint, const Texture* texture, FilterMode filter,
             std::optional<PixelRect> clip, int layer) {
        if (mesh.Empty()) return;
        if (texture != texture_ || filter != filter_ || clip != clip_ || layer != layer_) {
            Flush();
            texture_ = texture;
            filter_ = filter;
            clip_ = clip;
            layer_ = layer;
        }
        batch_.Append(mesh, transform, tint);
    }

    void Flush() {
        if (batch_.Empty()) return;
        backend_.SetClip(clip_);
        backend_.DrawMesh(batch_, texture_, filter_);
        ++stats_.drawCalls;
        stats_.triangles += batch_.TriangleCount();
        batch_.Clear();
    }

private:
    RenderBackend& backend_;
    RenderStats& stats_;
    Mesh batch_;
    const Texture* texture_ = nullptr;
    FilterMode filter_ = FilterMode::Bilinear;
    std::optional<PixelRect> clip_;
    int layer_ = 0;
};

SceneRenderer::SceneRenderer(std::shared_ptr<FontLibrary> fonts) : fonts_(std::move(fonts)) {}

void SceneRenderer::Render(RenderBackend& screen) {
    stats_ = {};
    if (fonts_) fonts_->BeginFrame();
    ScreenSettings::Main().SetSizePixels({float(screen.Width()), float(screen.Height())});
    std::vector<UiDrawItem> ui;
    UiDrawList::Build(ui);  // also brings canvases and layout up to date

    const std::vector<Camera2D*> cameras = Camera2D::ActiveCameras();
    for (Camera2D* camera : cameras) {
        if (!camera->targetTexture) continue;
        // Targets render in software: deterministic, and read back without a GPU stall.
        SoftwareRasterizer target(camera->targetTexture->Width(), camera->targetTexture->Height());
        target.BeginFrame(camera->clearBackground ? camera->backgroundColor : Color{0, 0, 0, 0});
        DrawCamera(*camera, target, ui);
        camera->targetTexture->Store(target.ReadPixels());
    }

    Camera2D* first = nullptr;
    for (Camera2D* camera : cameras)
        if (!camera->targetTexture) {
            first = camera;
            break;
        }
    screen.BeginFrame(first && first->clearBackground ? first->backgroundColor : fallbackClearColor);
    for (Camera2D* camera : cameras)
        if (!camera->targetTexture) DrawCamera(*camera, screen, ui);

    // Overlay items, and items whose camera draws nowhere, on top in screen pixels.
    std::vector<UiDrawItem> overlay;
    for (const UiDrawItem& item : ui) {
        const bool bound = item.camera && std::any_of(cameras.begin(), cameras.end(),
                                                      [&](Camera2D* c) { return &c->View() == item.camera; });
        if (!bound) {
            overlay.push_back(item);
            overlay.back().camera = nullptr;
        }
    }
    DrawUi(overlay, nullptr, ScreenToPixels(screen.Height()), screen);
    screen.SetClip(std::nullopt);
    screen.EndFrame();
}

void SceneRenderer::DrawCamera(Camera2D& camera, RenderBackend& backend, const std::vector<UiDrawItem>& ui) {
    camera.SyncView(backend.Width(), backend.Height());
    const Affine3 worldToPixels = ViewToPixels(camera.View(), backend.Width(), backend.Height());
    DrawWorld(worldToPixels, backend);
    DrawUi(ui, &camera.View(), worldToPixels, backend);
}

void SceneRenderer::DrawWorld(const Affine3& worldToPixels, RenderBackend& backend) {
    std::vector<Renderer2D*> renderers = Renderer2D::ActiveRenderers();
    std::stable_sort(renderers.begin(), renderers.end(), [](const Renderer2D* a, const Renderer2D* b) {
        const int la = SortingLayers::GetLayerValueFromID(a->sortingLayerID);
        const int lb = SortingLayers::GetLayerValueFromID(b->sortingLayerID);
        if (la != lb) return la < lb;
        return a->sortingOrder < b->sortingOrder;
    });
    Batcher batcher(backend, stats_);
    for (Renderer2D* renderer : renderers) {
        if (renderer->color.a <= 0) continue;
        const Mesh& mesh = renderer->LocalMesh();
        batcher.Add(mesh, worldToPixels * ObjectToWorld(renderer->Object()), renderer->color, renderer->MeshTexture(),
                    renderer->MeshFilter(), std::nullopt, SortingLayers::GetLayerValueFromID(renderer->sortingLayerID));
    }
}

void SceneRenderer::DrawUi(const std::vector<UiDrawItem>& ui, const UiCamera* camera, const Affine3& worldToPixels,
                           RenderBackend& backend) {
    Batcher batcher(backend, stats_);
    std::vector<UiMeshPart> parts;
    for (const UiDrawItem& item : ui) {
        if (item.camera != camera || !item.graphic) continue;
        const Affine3 toPixels = worldToPixels * item.localToWorld;
        std::optional<PixelRect> clip;
        if (item.clipped) {
            const Vector3 a = worldToPixels.Apply(Vector3(item.clipWorld.Min()));
            const Vector3 b = worldToPixels.Apply(Vector3(item.clipWorld.Max()));
            const int x0 = int(std::floor(std::min(a.x, b.x))), x1 = int(std::ceil(std::max(a.x, b.x)));
            const int y0 = int(std::floor(std::min(a.y, b.y))), y1 = int(std::ceil(std::max(a.y, b.y)));
            clip = PixelRect{x0, y0, x1 - x0, y1 - y0};
        }
        parts.clear();
        UiMeshBuilder(fonts_.get(), ScaleOf(toPixels)).Build(item, parts);
        for (const UiMeshPart& part : parts)
            batcher.Add(part.mesh, toPixels, Color::White(), part.texture, part.filter, clip, 0);
    }
}

}  // namespace scrivora::platform
