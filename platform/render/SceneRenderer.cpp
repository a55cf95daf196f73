#include "platform/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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

using LayerClearRect = PixelRect;

struct SortedRenderer {
    int layerValue;
    Renderer2D* renderer;
};

// The enabled renderers by sorting layer, then order, then creation, into `sorted`. The
// registry is in creation order, which is most often the sorted order already: then the
// check is all the sorting costs.
void SortedRenderers(std::vector<SortedRenderer>& sorted) {
    const std::vector<Renderer2D*>& all = Renderer2D::ActiveRenderers();
    sorted.clear();
    if (sorted.capacity() < all.size()) sorted.reserve(all.size() + all.size() / 2 + 16);
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (i + 8 < all.size()) __builtin_prefetch(all[i + 8]);
        sorted.push_back({SortingLayers::GetLayerValueFromID(all[i]->sortingLayerID), all[i]});
    }
    auto before = [](const SortedRenderer& a, const SortedRenderer& b) {
        if (a.layerValue != b.layerValue) return a.layerValue < b.layerValue;
        return a.renderer->sortingOrder < b.renderer->sortingOrder;
    };
    if (!std::is_sorted(sorted.begin(), sorted.end(), before)) std::stable_sort(sorted.begin(), sorted.end(), before);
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
        Switch(texture, filter, clip, layer);
        if (!pieces_.empty()) Flush();
        batch_.Append(mesh, transform, tint);
    }
    // A mesh already in pixels with its colour applied: drawn as it is, not copied.
    void AddPixels(const Mesh& mesh, const Texture* texture, FilterMode filter, std::optional<PixelRect> clip,
                   int layer) {
        if (mesh.Empty()) return;
        Switch(texture, filter, clip, layer);
        if (!batch_.Empty()) Flush();
        pieces_.push_back(&mesh);
        pieceTriangles_ += mesh.TriangleCount();
    }

    void Flush() {
        if (!pieces_.empty()) {
            backend_.SetClip(clip_);
            backend_.DrawMeshes(pieces_, texture_, filter_);
            ++stats_.drawCalls;
            stats_.triangles += pieceTriangles_;
            pieces_.clear();
            pieceTriangles_ = 0;
        }
        if (batch_.Empty()) return;
        backend_.SetClip(clip_);
        backend_.DrawMesh(batch_, texture_, filter_);
        ++stats_.drawCalls;
        stats_.triangles += batch_.TriangleCount();
        batch_.Clear();
    }

private:
    void Switch(const Texture* texture, FilterMode filter, std::optional<PixelRect> clip, int layer) {
        if (texture == texture_ && filter == filter_ && clip == clip_ && layer == layer_) return;
        Flush();
        texture_ = texture;
        filter_ = filter;
        clip_ = clip;
        layer_ = layer;
    }

    RenderBackend& backend_;
    RenderStats& stats_;
    Mesh batch_;
    std::vector<const Mesh*> pieces_;
    std::size_t pieceTriangles_ = 0;
    const Texture* texture_ = nullptr;
    FilterMode filter_ = FilterMode::Bilinear;
    std::optional<PixelRect> clip_;
    int layer_ = 0;
};

// The first screen camera's background and world renderers, kept in a backend layer.
struct SceneRenderer::WorldLayer {
    static constexpr int kId = 1;
    // One renderer as drawn: everything its pixels depend on.
    struct Entry {
        const Renderer2D* renderer = nullptr;
        std::uint64_t creation = 0, build = 0;
        Affine3 toPixels;
        Color color;
        const Texture* texture = nullptr;
        std::uint64_t textureId = 0, textureVersion = 0;
        FilterMode filter = FilterMode::Bilinear;
        int layer = 0, order = 0;  // with the creation index, where it is drawn
        PixelRect bounds;

        bool SameAs(const Entry& o) const {
            return renderer == o.renderer && creation == o.creation && build == o.build &&
                   std::memcmp(&toPixels, &o.toPixels, sizeof(Affine3)) == 0 &&
                   std::memcmp(&color, &o.color, sizeof(Color)) == 0 && textureId == o.textureId &&
                   textureVersion == o.textureVersion && filter == o.filter && layer == o.layer && order == o.order;
        }
    };
    // A renderer's mesh mapped to pixels, kept while it does not move or change.
    struct PixelMesh {
        std::uint64_t creation = ~std::uint64_t(0), build = 0;
        Affine3 toPixels;
        Color color;
        Mesh mesh;
    };

    const Mesh& PixelsOf(const Entry& e) {
        PixelMesh& m = meshes[e.renderer];
        if (m.creation != e.creation || m.build != e.build ||
            std::memcmp(&m.toPixels, &e.toPixels, sizeof(Affine3)) != 0 ||
            std::memcmp(&m.color, &e.color, sizeof(Color)) != 0) {
            m.mesh.Clear();
            m.mesh.Append(e.renderer->LocalMesh(), e.toPixels, e.color);
            m.creation = e.creation;
            m.build = e.build;
            m.toPixels = e.toPixels;
            m.color = e.color;
        }
        return m.mesh;
    }
    // Forgets the pixel meshes of renderers no longer drawn.
    void Prune() {
        std::unordered_map<const Renderer2D*, std::uint64_t> live;
        for (const Entry& e : entries) live.emplace(e.renderer, e.creation);
        std::erase_if(meshes, [&](const auto& m) {
            const auto at = live.find(m.first);
            return at == live.end() || at->second != m.second.creation;
        });
    }

    std::vector<Entry> entries;  // as the layer holds them
    std::vector<Entry> spare;    // storage for the next frame's entries
    std::vector<SortedRenderer> sorted;
    std::unordered_map<const Renderer2D*, PixelMesh> meshes;
    const RenderBackend* backend = nullptr;
    int width = 0, height = 0;
    Color clear{0, 0, 0, 0};
};

SceneRenderer::SceneRenderer(std::shared_ptr<FontLibrary> fonts) : fonts_(std::move(fonts)) {}
SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::Render(RenderBackend& screen) {
    stats_ = {};
    if (fonts_) fonts_->BeginFrame();
    ScreenSettings::Main().SetSizePixels({float(screen.Width()), float(screen.Height())});
    std::vector<UiDrawItem> ui;
    UiDrawList::Build(ui);  // also brings canvases and layout up to date

    targetsDrawn_ = 0;
    std::erase_if(targets_, [](const auto& entry) { return entry.second.target.expired(); });
    const std::vector<Camera2D*> cameras = Camera2D::ActiveCameras();
    for (Camera2D* camera : cameras)
        if (camera->targetTexture) DrawTarget(*camera, ui);

    Camera2D* first = nullptr;
    for (Camera2D* camera : cameras)
        if (!camera->targetTexture) {
            first = camera;
            break;
        }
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
    if (cacheWorldLayer && first && screen.SupportsLayers()) {
        RenderLayered(screen, *first, cameras, ui, overlay);
        return;
    }
    world_.reset();
    screenToken_ = 0;

    screen.BeginFrame(first && first->clearBackground ? first->backgroundColor : fallbackClearColor);
    for (Camera2D* camera : cameras)
        if (!camera->targetTexture) DrawCamera(*camera, screen, ui);
    DrawUi(overlay, nullptr, ScreenToPixels(screen.Height()), screen);
    screen.SetClip(std::nullopt);
    screen.EndFrame();
}

void SceneRenderer::RenderLayered(RenderBackend& screen, Camera2D& first, const std::vector<Camera2D*>& cameras,
                                  const std::vector<UiDrawItem>& ui, const std::vector<UiDrawItem>& overlay) {
    const int width = screen.Width(), height = screen.Height();
    const PixelRect frame{0, 0, width, height};
    const Color clear = first.clearBackground ? first.backgroundColor : fallbackClearColor;
    // Whether the screen still shows the last frame (taken before the layer is drawn into).
    const bool kept = screen.FrameToken() != 0 && screen.FrameToken() == screenToken_ && screenRest_.Width() == width &&
                      screenRest_.Height() == height;
    first.SyncView(width, height);
    const Affine3 firstToPixels = ViewToPixels(first.View(), width, height);
    const PixelRect changed = UpdateWorldLayer(screen, firstToPixels, clear);

    // Everything above the world layer, in the order a full frame draws it.
    DrawRecording rest(width, height);
    rest.BeginFrame({0, 0, 0, 0});
    DrawUi(ui, &first.View(), firstToPixels, rest);
    for (Camera2D* camera : cameras)
        if (!camera->targetTexture && camera != &first) DrawCamera(*camera, rest, ui);
    DrawUi(overlay, nullptr, ScreenToPixels(height), rest);

    PixelRect region = frame;
    if (kept) {
        region = changed;
        if (!rest.SameAs(screenRest_)) region = Union(region, Union(rest.Bounds(), screenRest_.Bounds()));
    }
    if (region == frame) {
        screen.BeginFrame(clear);
        screen.DrawLayer(WorldLayer::kId, frame);
        rest.ReplayDraws(screen, std::nullopt);
    } else if (region.width > 0 && region.height > 0) {
        screen.DrawLayer(WorldLayer::kId, region);
        rest.ReplayDraws(screen, region);
    }
    screen.SetClip(std::nullopt);
    screen.EndFrame();
    screenToken_ = screen.FrameToken();
    screenRest_ = std::move(rest);
}

PixelRect SceneRenderer::UpdateWorldLayer(RenderBackend& screen, const Affine3& worldToPixels, Color clear) {
    using Entry = WorldLayer::Entry;
    if (!world_) world_ = std::make_unique<WorldLayer>();
    WorldLayer& layer = *world_;
    const int width = screen.Width(), height = screen.Height();
    const PixelRect frame{0, 0, width, height};

    std::vector<SortedRenderer>& renderers = layer.sorted;
    SortedRenderers(renderers);
    // The entries of the last frame but one: their storage is reused, not allocated again.
    std::vector<Entry> next = std::move(layer.spare);
    next.clear();
    // With headroom: a drawing grows by a stroke at a time.
    if (next.capacity() < renderers.size()) next.reserve(renderers.size() + renderers.size() / 2 + 16);
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        // Renderers live apart on the heap: the next ones are fetched while this one is read.
        if (i + 8 < renderers.size()) {
            const Renderer2D* ahead = renderers[i + 8].renderer;
            __builtin_prefetch(ahead);
            __builtin_prefetch(reinterpret_cast<const char*>(ahead) + 64);
            __builtin_prefetch(reinterpret_cast<const char*>(ahead) + 128);
            __builtin_prefetch(&ahead->Object());
        }
        const auto& [layerValue, r] = renderers[i];
        if (r->color.a <= 0 || r->LocalMesh().Empty()) continue;
        Entry e;
        e.renderer = r;
        e.creation = r->CreationIndex();
        e.build = r->BuildCount();
        e.toPixels = worldToPixels * ObjectToWorld(r->Object());
        e.color = r->color;
        e.texture = r->MeshTexture();
        e.textureId = e.texture ? e.texture->Id() : 0;
        e.textureVersion = e.texture ? e.texture->Version() : 0;
        e.filter = r->MeshFilter();
        e.layer = layerValue;
        e.order = r->sortingOrder;
        next.push_back(e);
    }
    // Pixel bounds are worked out for renderers that changed; the others keep theirs.
    auto computeBounds = [&](Entry& e) {
        const Rect& b = e.renderer->LocalBounds();
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        for (int corner = 0; corner < 4; ++corner) {
            const Vector3 p =
                e.toPixels.Apply({corner & 1 ? b.x + b.width : b.x, corner & 2 ? b.y + b.height : b.y, 0});
            x0 = corner ? std::min(x0, p.x) : p.x;
            x1 = corner ? std::max(x1, p.x) : p.x;
            y0 = corner ? std::min(y0, p.y) : p.y;
            y1 = corner ? std::max(y1, p.y) : p.y;
        }
        e.bounds = PixelBounds(x0, y0, x1, y1, width, height);
    };

    // Draws next[from...] (those meeting `clip`, clipped to it) into the layer.
    auto draw = [&](std::size_t from, std::optional<LayerClearRect> clearRect, std::optional<PixelRect> clip) {
        std::optional<RenderBackend::LayerClear> wipe;
        if (clearRect) wipe = RenderBackend::LayerClear{*clearRect, clear};
        screen.BeginLayer(WorldLayer::kId, wipe);
        {
            Batcher batcher(screen, stats_);
            for (std::size_t i = from; i < next.size(); ++i) {
                const Entry& e = next[i];
                if (clip && Intersect(e.bounds, *clip).width <= 0) continue;
                batcher.AddPixels(layer.PixelsOf(e), e.texture, e.filter, clip, e.layer);
            }
        }
        screen.EndLayer();
    };

    const bool rebuild = layer.backend != &screen || layer.width != width || layer.height != height ||
                         std::memcmp(&layer.clear, &clear, sizeof(Color)) != 0 || !screen.HasLayer(WorldLayer::kId);
    PixelRect changed;
    if (rebuild) {
        for (Entry& e : next) computeBounds(e);
        draw(0, frame, std::nullopt);
        changed = frame;
    } else {
        const std::vector<Entry>& old = layer.entries;
        std::size_t same = 0;
        for (; same < old.size() && same < next.size() && old[same].SameAs(next[same]); ++same)
            next[same].bounds = old[same].bounds;
        if (same == old.size() && same == next.size()) {
            layer.spare = std::move(next);
            return {};
        }
        if (same == old.size()) {
            // Only additions on top (a new stroke): drawn onto what is there.
            for (std::size_t i = same; i < next.size(); ++i) {
                computeBounds(next[i]);
                changed = Union(changed, next[i].bounds);
            }
            draw(same, std::nullopt, std::nullopt);
        } else {
            // Renderers changed, removed or added below others: the pixels of the old and
            // new ones are drawn again.
            std::unordered_map<const Renderer2D*, const Entry*> before;
            for (std::size_t i = same; i < old.size(); ++i) before.emplace(old[i].renderer, &old[i]);
            for (std::size_t i = same; i < next.size(); ++i) {
                const auto at = before.find(next[i].renderer);
                if (at != before.end() && at->second->SameAs(next[i])) {
                    next[i].bounds = at->second->bounds;
                    before.erase(at);
                    continue;
                }
                computeBounds(next[i]);
                changed = Union(changed, next[i].bounds);
                if (at != before.end()) {
                    changed = Union(changed, at->second->bounds);
                    before.erase(at);
                }
            }
            for (const auto& [renderer, entry] : before) changed = Union(changed, entry->bounds);
            // Beyond about half the screen a full redraw costs no more.
            if (std::int64_t(changed.width) * changed.height * 2 > std::int64_t(width) * height) changed = frame;
            if (changed.width > 0 && changed.height > 0)
                draw(0, changed, changed == frame ? std::nullopt : std::optional<PixelRect>(changed));
        }
    }
    const bool dropped = next.size() < layer.entries.size() || rebuild;
    layer.spare = std::move(layer.entries);
    layer.entries = std::move(next);
    if (dropped || layer.meshes.size() > layer.entries.size()) layer.Prune();
    layer.backend = &screen;
    layer.width = width;
    layer.height = height;
    layer.clear = clear;
    return changed;
}

void SceneRenderer::DrawTarget(Camera2D& camera, const std::vector<UiDrawItem>& ui) {
    RenderTarget& target = *camera.targetTexture;
    DrawRecording recording(target.Width(), target.Height());
    recording.BeginFrame(camera.clearBackground ? camera.backgroundColor : Color{0, 0, 0, 0});
    DrawCamera(camera, recording, ui);
    auto [at, added] = targets_.try_emplace(&target);
    TargetState& state = at->second;
    // Someone else (another renderer, another camera on the same target) may have stored
    // into the target since: then its pixels are not this recording's.
    if (!added && state.target.lock() == camera.targetTexture && state.renderCount == target.RenderCount() &&
        state.recording.SameAs(recording))
        return;
    // Targets render in software: deterministic, and read back without a GPU stall.
    SoftwareRasterizer pixels(target.Width(), target.Height());
    recording.Replay(pixels);
    target.Store(pixels.ReadPixels());
    ++targetsDrawn_;
    state.target = camera.targetTexture;
    state.renderCount = target.RenderCount();
    state.recording = std::move(recording);
}

void SceneRenderer::DrawCamera(Camera2D& camera, RenderBackend& backend, const std::vector<UiDrawItem>& ui) {
    camera.SyncView(backend.Width(), backend.Height());
    const Affine3 worldToPixels = ViewToPixels(camera.View(), backend.Width(), backend.Height());
    DrawWorld(worldToPixels, backend);
    DrawUi(ui, &camera.View(), worldToPixels, backend);
}

void SceneRenderer::DrawWorld(const Affine3& worldToPixels, RenderBackend& backend) {
    std::vector<SortedRenderer> renderers;
    SortedRenderers(renderers);
    Batcher batcher(backend, stats_);
    for (const auto& [layerValue, renderer] : renderers) {
        if (renderer->color.a <= 0) continue;
        const Mesh& mesh = renderer->LocalMesh();
        batcher.Add(mesh, worldToPixels * ObjectToWorld(renderer->Object()), renderer->color, renderer->MeshTexture(),
                    renderer->MeshFilter(), std::nullopt, layerValue);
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
