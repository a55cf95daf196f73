// Draws the loaded scenes camera by camera: world renderers by sorting layer, then canvases, with
// the frame's clears and clips.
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
#include "platform/ui/RectTransform.h"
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

// Which path drew the frame a key describes.
enum class FrameKind : std::uint8_t { UiOnly, Layered };

// Bit for bit the same colour, in two 64-bit compares: a frame checks every held renderer's.
static_assert(sizeof(Color) == 16);
bool SameBits(const Color& a, const Color& b) {
    std::uint64_t x[2], y[2];
    std::memcpy(x, &a, sizeof(x));
    std::memcpy(y, &b, sizeof(y));
    return ((x[0] ^ y[0]) | (x[1] ^ y[1])) == 0;
}

// The transforms ObjectToWorld multiplies for an object, nearest first, and what lies above
// the farthest: valid while the objects' components and parents stay as they were
// (SceneObject::StructureVersion), so a frame reads the transforms' fields and nothing else.
struct TransformChain {
    static constexpr int kMax = 4;
    enum class Top : std::uint8_t { None, Identity, Rect };
    const Transform2D* transforms[kMax] = {};
    const RectTransform* rect = nullptr;
    std::uint8_t count = 0;
    Top top = Top::None;
    bool known = false;  // false: deeper than kMax, ObjectToWorld asked each time

    // The chain of `object` as its components and ancestors are now.
    static TransformChain Of(const SceneObject& object) {
        TransformChain c;
        c.Find(object);
        return c;
    }
    // No transform on the way up and no rect at the top: World is the identity whatever
    // the fields read, so a frame need not work it out again.
    bool Constant() const { return known && count == 0 && top != Top::Rect; }
    // The same product as ObjectToWorld, in the same order.
    Affine3 World(const SceneObject& object) const {
        if (!known) return ObjectToWorld(object);
        if (count == 0) return top == Top::Rect ? rect->LocalToWorld() : Affine3::Identity();
        const Affine3 farthest = transforms[count - 1]->LocalToParent();
        Affine3 m = top == Top::Rect       ? rect->LocalToWorld() * farthest
                    : top == Top::Identity ? Affine3::Identity() * farthest
                                           : farthest;
        for (int i = count - 2; i >= 0; --i) m = m * transforms[i]->LocalToParent();
        return m;
    }

private:
    void Find(const SceneObject& object) {
        const SceneObject* o = &object;
        while (o) {
            if (const auto* t = o->GetComponent<Transform2D>()) {
                if (count == kMax) return;
                transforms[count++] = t;
                o = o->Parent();
                top = o ? Top::Identity : Top::None;  // the farthest so far: a parent above it or not
                continue;
            }
            if (const auto* r = o->GetComponent<RectTransform>()) {
                rect = r;
                top = Top::Rect;
                break;
            }
            o = o->Parent();
        }
        known = true;
    }
};

struct SortedRenderer {
    int layerValue;
    int layerId, order;  // the renderer's sorting keys when it was sorted
    Renderer2D* renderer;
};

bool SortsBefore(const SortedRenderer& a, const SortedRenderer& b) {
    if (a.layerValue != b.layerValue) return a.layerValue < b.layerValue;
    return a.order < b.order;
}

// all[from...] by sorting layer, then order, then creation, appended to `sorted`. The
// registry is in creation order, which is most often the sorted order already: then the
// check is all the sorting costs.
void AppendSorted(const std::vector<Renderer2D*>& all, std::size_t from, std::vector<SortedRenderer>& sorted) {
    const std::size_t begin = sorted.size();
    for (std::size_t i = from; i < all.size(); ++i) {
        if (i + 8 < all.size()) __builtin_prefetch(all[i + 8]);
        Renderer2D* r = all[i];
        sorted.push_back(
            {SortingLayers::GetLayerValueFromID(r->sortingLayerID), r->sortingLayerID, r->sortingOrder, r});
    }
    const auto first = sorted.begin() + std::ptrdiff_t(begin);
    if (!std::is_sorted(first, sorted.end(), SortsBefore)) std::stable_sort(first, sorted.end(), SortsBefore);
}

// The enabled renderers by sorting layer, then order, then creation, into `sorted`.
void SortedRenderers(std::vector<SortedRenderer>& sorted) {
    const std::vector<Renderer2D*>& all = Renderer2D::ActiveRenderers();
    sorted.clear();
    if (sorted.capacity() < all.size()) sorted.reserve(all.size() + all.size() / 2 + 16);
    AppendSorted(all, 0, sorted);
}

// Adds to `key` what DrawWorld reads of each renderer, in its order (a mesh's content by its
// build), before the view: the same for every camera of a frame.
void AddWorldKey(UiFrameKey& key) {
    std::vector<SortedRenderer> sorted;
    SortedRenderers(sorted);
    for (const SortedRenderer& s : sorted) {
        const Renderer2D* renderer = s.renderer;
        if (renderer->color.a <= 0 || renderer->LocalMesh().Empty()) continue;
        const Texture* texture = renderer->MeshTexture();
        key.Add(static_cast<const void*>(renderer));
        key.Add(renderer->CreationIndex());
        key.Add(renderer->BuildCount());
        key.Add(ObjectToWorld(renderer->Object()));
        key.Add(renderer->color);
        key.Add(texture ? texture->Id() : std::uint64_t{0});
        key.Add(texture ? texture->Version() : std::uint64_t{0});
        key.Add(renderer->MeshFilter());
        key.Add(s.layerValue);
    }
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
        TransformChain chain;  // how toPixels was found
        Affine3 world;         // object to world, toPixels before the view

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

        bool Maps(const Entry& e) const {
            return creation == e.creation && build == e.build &&
                   std::memcmp(&toPixels, &e.toPixels, sizeof(Affine3)) == 0 &&
                   std::memcmp(&color, &e.color, sizeof(Color)) == 0;
        }
    };

    const Mesh& PixelsOf(const Entry& e) {
        PixelMesh& m = meshes[e.renderer];
        if (!m.Maps(e)) {
            m.mesh.Clear();
            m.mesh.Append(e.renderer->LocalMesh(), e.toPixels, e.color);
            m.creation = e.creation;
            m.build = e.build;
            m.toPixels = e.toPixels;
            m.color = e.color;
        }
        return m.mesh;
    }
    // The pixels of a renderer drawn onto the layer as it stands (a stroke added on top):
    // mapped into reused storage (`slot` < kOnce) and not kept, as most such strokes are never
    // drawn again; a later redraw maps them through PixelsOf. Fresh storage for every new
    // stroke cost more (allocation, first-touch page faults) than the mapping itself.
    static constexpr std::size_t kOnce = 4;
    const Mesh& PixelsOnce(const Entry& e, std::size_t slot) {
        const auto at = meshes.find(e.renderer);
        if (at != meshes.end() && at->second.Maps(e)) return at->second.mesh;
        Mesh& m = once[slot];
        m.Clear();
        m.Append(e.renderer->LocalMesh(), e.toPixels, e.color);
        return m;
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

    // The entry of a renderer as it would be drawn now; false when it draws nothing.
    // `chain`: the renderer's transforms, when they are known to be still valid.
    static bool Describe(const SortedRenderer& s, const Affine3& worldToPixels, Entry& e,
                         const TransformChain* chain = nullptr) {
        const Renderer2D* r = s.renderer;
        if (r->color.a <= 0 || r->LocalMesh().Empty()) return false;
        e.renderer = r;
        e.creation = r->CreationIndex();
        e.build = r->BuildCount();
        e.chain = chain ? *chain : TransformChain::Of(r->Object());
        e.world = e.chain.World(r->Object());
        e.toPixels = worldToPixels * e.world;
        e.color = r->color;
        e.texture = r->MeshTexture();
        e.textureId = e.texture ? e.texture->Id() : 0;
        e.textureVersion = e.texture ? e.texture->Version() : 0;
        e.filter = r->MeshFilter();
        e.layer = s.layerValue;
        e.order = s.order;
        return true;
    }
    enum class Match { Same, Differs, NotDrawn };
    // Whether `s`'s renderer would be drawn now as `held` was, its transforms still those of
    // held's chain and the view unchanged: the fields are compared where they stand, no
    // entry is built.
    static Match Compare(const SortedRenderer& s, const Entry* held) {
        const Renderer2D* r = s.renderer;
        if (r->color.a <= 0 || r->LocalMesh().Empty()) return Match::NotDrawn;
        if (!held || held->renderer != r || held->creation != r->CreationIndex() || held->build != r->BuildCount() ||
            !SameBits(held->color, r->color) || held->layer != s.layerValue || held->order != s.order)
            return Match::Differs;
        const Texture* texture = r->MeshTexture();
        if (held->textureId != (texture ? texture->Id() : 0) ||
            held->textureVersion != (texture ? texture->Version() : 0) || held->filter != r->MeshFilter())
            return Match::Differs;
        if (held->chain.Constant()) return Match::Same;
        const Affine3 world = held->chain.World(r->Object());
        return std::memcmp(&world, &held->world, sizeof(Affine3)) == 0 ? Match::Same : Match::Differs;
    }
    // Renderers live apart on the heap: the ones ahead are fetched while this one is read
    // (with their objects, when those are read too).
    static void FetchAhead(const Renderer2D* ahead, bool object) {
        __builtin_prefetch(ahead);
        __builtin_prefetch(reinterpret_cast<const char*>(ahead) + 64);
        __builtin_prefetch(reinterpret_cast<const char*>(ahead) + 128);
        if (object) __builtin_prefetch(&ahead->Object());
    }

    std::vector<Entry> entries;  // as the layer holds them
    std::vector<Entry> spare;    // storage for the next frame's entries
    // Every registered renderer in draw order, kept between frames: it stays valid while
    // the registry only grows at its end, no renderer's sorting keys change and the
    // sorting layers stay as they were.
    std::vector<SortedRenderer> sorted;
    std::size_t sortedRegistrySize = 0;
    // Whose runtime's renderers they are.
    const std::vector<Renderer2D*>* sortedRegistry = nullptr;
    std::uint64_t chainsVersion = ~std::uint64_t(0);  // the structure the entries' chains were found in
    Affine3 worldToPixels;                            // the view the entries were mapped through
    std::uint64_t sortedReorders = ~std::uint64_t(0), sortedLayers = ~std::uint64_t(0);
    std::unordered_map<const Renderer2D*, PixelMesh> meshes;
    Mesh once[kOnce];  // storage of PixelsOnce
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

    targetsDrawn_ = targetsRecorded_ = 0;
    std::erase_if(targets_, [](const auto& entry) { return entry.second.target.expired(); });
    const std::vector<Camera2D*> cameras = Camera2D::ActiveCameras();
    worldKey_.Clear();
    if (std::any_of(cameras.begin(), cameras.end(), [](Camera2D* c) { return c->targetTexture != nullptr; }))
        AddWorldKey(worldKey_);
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
        uiOnlyPresented_ = false;
        RenderLayered(screen, *first, cameras, ui, overlay);
        return;
    }
    world_.reset();
    screenToken_ = 0;
    presentedRest_ = false;
    if (cacheWorldLayer && first == nullptr) {
        RenderUiOnly(screen, overlay);
        return;
    }
    uiOnlyPresented_ = false;

    screen.BeginFrame(first && first->clearBackground ? first->backgroundColor : fallbackClearColor);
    for (Camera2D* camera : cameras)
        if (!camera->targetTexture) DrawCamera(*camera, screen, ui);
    DrawUi(overlay, nullptr, ScreenToPixels(screen.Height()), screen);
    screen.SetClip(std::nullopt);
    screen.EndFrame();
}

template <class Build>
const DrawRecording& SceneRenderer::KeptOrBuilt(bool kept, DrawRecording& built, Build build) {
    std::swap(restKey_, frameKey_);  // the key of what is returned, and of screenRest_ once it is stored
    if (kept) {
        ++uiBuildsSkipped_;
        return screenRest_;
    }
    built.BeginFrame({0, 0, 0, 0});
    build(built);
    return built;
}

void SceneRenderer::RenderUiOnly(RenderBackend& screen, const std::vector<UiDrawItem>& overlay) {
    const int width = screen.Width(), height = screen.Height();
    const Affine3 toPixels = ScreenToPixels(height);
    frameKey_.Clear();
    frameKey_.Add(FrameKind::UiOnly);
    frameKey_.Add(width);
    frameKey_.Add(height);
    frameKey_.AddItems(overlay, nullptr, toPixels);
    // The draw list of the frame last drawn: screenRest_ is this frame.
    const bool restValid = uiOnlyPresented_ && screenRest_.Width() == width && screenRest_.Height() == height &&
                           frameKey_.SameAs(restKey_);
    if (restValid && screen.ShowsLastFrame()) {
        ++framesSkipped_;
        ++uiBuildsSkipped_;
        return;
    }
    DrawRecording built(width, height);
    const DrawRecording& frame =
        KeptOrBuilt(restValid, built, [&](DrawRecording& into) { DrawUi(overlay, nullptr, toPixels, into); });
    // A menu of UI only that did not change: the window keeps what it shows.
    if (uiOnlyPresented_ && screen.ShowsLastFrame() && frame.SameAs(screenRest_) && screenRest_.Width() == width &&
        screenRest_.Height() == height) {
        ++framesSkipped_;
        return;
    }
    screen.BeginFrame(fallbackClearColor);
    frame.ReplayDraws(screen, std::nullopt);
    screen.SetClip(std::nullopt);
    screen.EndFrame();
    if (!restValid) screenRest_ = std::move(built);
    uiOnlyPresented_ = true;
}

void SceneRenderer::RenderCamera(Camera2D& camera, RenderBackend& backend) {
    stats_ = {};
    if (fonts_) fonts_->BeginFrame();
    std::vector<UiDrawItem> ui;
    UiDrawList::Build(ui);
    backend.BeginFrame(camera.clearBackground ? camera.backgroundColor : Color{0, 0, 0, 0});
    DrawCamera(camera, backend, ui);
    backend.SetClip(std::nullopt);
    backend.EndFrame();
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

    // The key of everything above the world layer; a second screen camera would draw world
    // renderers there, which the key does not cover.
    frameKey_.Clear();
    frameKey_.Add(FrameKind::Layered);
    frameKey_.Add(width);
    frameKey_.Add(height);
    for (Camera2D* camera : cameras)
        if (!camera->targetTexture && camera != &first) frameKey_.MarkUnusable();
    if (frameKey_.Usable()) {
        frameKey_.AddItems(ui, &first.View(), firstToPixels);
        frameKey_.AddItems(overlay, nullptr, ScreenToPixels(height));
    }
    // The draw list of the frame last drawn: screenRest_ is what this frame has above the layer.
    const bool restValid =
        presentedRest_ && screenRest_.Width() == width && screenRest_.Height() == height && frameKey_.SameAs(restKey_);
    const bool worldKept = changed.width <= 0 && changed.height <= 0;
    if (restValid && worldKept && screen.ShowsLastFrame()) {
        ++framesSkipped_;
        ++uiBuildsSkipped_;
        return;
    }
    // Everything above the world layer, in the order a full frame draws it.
    DrawRecording built(width, height);
    const DrawRecording& rest = KeptOrBuilt(restValid, built, [&](DrawRecording& into) {
        DrawUi(ui, &first.View(), firstToPixels, into);
        for (Camera2D* camera : cameras)
            if (!camera->targetTexture && camera != &first) DrawCamera(*camera, into, ui);
        DrawUi(overlay, nullptr, ScreenToPixels(height), into);
    });

    // Nothing differs from what the window shows: no draw and no present (an idle screen
    // costs the frame's update only).
    if (worldKept && screen.ShowsLastFrame() && presentedRest_ && rest.SameAs(screenRest_) &&
        screenRest_.Width() == width && screenRest_.Height() == height) {
        ++framesSkipped_;
        return;
    }
    presentedRest_ = true;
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
    if (!restValid) screenRest_ = std::move(built);
}

PixelRect SceneRenderer::UpdateWorldLayer(RenderBackend& screen, const Affine3& worldToPixels, Color clear) {
    using Entry = WorldLayer::Entry;
    if (!world_) world_ = std::make_unique<WorldLayer>();
    WorldLayer& layer = *world_;
    const int width = screen.Width(), height = screen.Height();
    const PixelRect frame{0, 0, width, height};
    const std::vector<Renderer2D*>& registry = Renderer2D::ActiveRenderers();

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
    // Draws entries[from...] (those meeting `clip`, clipped to it) into the layer; `added`:
    // they are renderers added on top, drawn once onto what is there.
    auto draw = [&](const std::vector<Entry>& entries, std::size_t from, std::optional<LayerClearRect> clearRect,
                    std::optional<PixelRect> clip, bool added = false) {
        std::optional<RenderBackend::LayerClear> wipe;
        if (clearRect) wipe = RenderBackend::LayerClear{*clearRect, clear};
        screen.BeginLayer(WorldLayer::kId, wipe);
        {
            Batcher batcher(screen, stats_);
            std::size_t slot = 0;
            for (std::size_t i = from; i < entries.size(); ++i) {
                const Entry& e = entries[i];
                if (clip && Intersect(e.bounds, *clip).width <= 0) continue;
                const Mesh& pixels =
                    added && slot < WorldLayer::kOnce ? layer.PixelsOnce(e, slot++) : layer.PixelsOf(e);
                batcher.AddPixels(pixels, e.texture, e.filter, clip, e.layer);
            }
        }
        screen.EndLayer();
    };

    const bool rebuild = layer.backend != &screen || layer.width != width || layer.height != height ||
                         std::memcmp(&layer.clear, &clear, sizeof(Color)) != 0 || !screen.HasLayer(WorldLayer::kId);
    std::vector<SortedRenderer>& sorted = layer.sorted;
    const bool sortedValid = layer.sortedRegistry == &registry &&
                             layer.sortedReorders == Renderer2D::RegistryReorders() &&
                             layer.sortedLayers == SortingLayers::Version() &&
                             layer.sortedRegistrySize <= registry.size() && sorted.size() == layer.sortedRegistrySize;

    // The common frames, nothing changed or renderers added on top, are told apart from the
    // rest without building the entries again: the entries held are compared with the
    // renderers where they stand, and only renderers new to the registry are described.
    const std::uint64_t structure = SceneObject::StructureVersion();
    if (!rebuild && sortedValid && layer.chainsVersion == structure &&
        std::memcmp(&layer.worldToPixels, &worldToPixels, sizeof(Affine3)) == 0) {
        // Plain pointers and counts: the renderers' virtual calls would otherwise make the
        // vectors' bounds be read again for every renderer.
        const Entry* const held = layer.entries.data();
        const std::size_t heldCount = layer.entries.size(), count = sorted.size();
        const SortedRenderer* const order = sorted.data();
        bool same = true;
        std::size_t j = 0;
        for (std::size_t i = 0; i < count; ++i) {
            if (i + 8 < count) WorldLayer::FetchAhead(order[i + 8].renderer, false);
            const SortedRenderer& s = order[i];
            if (s.renderer->sortingLayerID != s.layerId || s.renderer->sortingOrder != s.order) {
                same = false;
                break;
            }
            const WorldLayer::Match match = WorldLayer::Compare(s, j < heldCount ? &held[j] : nullptr);
            if (match == WorldLayer::Match::NotDrawn) continue;
            if (match == WorldLayer::Match::Differs) {
                same = false;
                break;
            }
            ++j;
        }
        same = same && j == heldCount;
        if (same && registry.size() == sorted.size()) return {};
        if (same) {
            // New renderers: drawn onto what is there when they all sort above the others.
            std::vector<SortedRenderer> added;
            AppendSorted(registry, sorted.size(), added);
            if (sorted.empty() || !SortsBefore(added.front(), sorted.back())) {
                sorted.insert(sorted.end(), added.begin(), added.end());
                layer.sortedRegistrySize = registry.size();
                const std::size_t from = layer.entries.size();
                PixelRect changed;
                Entry now;
                for (const SortedRenderer& s : added) {
                    if (!WorldLayer::Describe(s, worldToPixels, now)) continue;
                    computeBounds(now);
                    changed = Union(changed, now.bounds);
                    layer.entries.push_back(now);
                }
                if (layer.entries.size() > from) draw(layer.entries, from, std::nullopt, std::nullopt, true);
                return changed;
            }
        }
    }

    SortedRenderers(sorted);
    layer.chainsVersion = structure;
    layer.worldToPixels = worldToPixels;
    layer.sortedRegistrySize = registry.size();
    layer.sortedRegistry = &registry;
    layer.sortedReorders = Renderer2D::RegistryReorders();
    layer.sortedLayers = SortingLayers::Version();
    // The entries of the last frame but one: their storage is reused, not allocated again.
    std::vector<Entry> next = std::move(layer.spare);
    next.clear();
    // With headroom: a drawing grows by a stroke at a time.
    if (next.capacity() < sorted.size()) next.reserve(sorted.size() + sorted.size() / 2 + 16);
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        if (i + 8 < sorted.size()) WorldLayer::FetchAhead(sorted[i + 8].renderer, true);
        Entry e;
        if (WorldLayer::Describe(sorted[i], worldToPixels, e)) next.push_back(e);
    }

    PixelRect changed;
    if (rebuild) {
        for (Entry& e : next) computeBounds(e);
        draw(next, 0, frame, std::nullopt);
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
            draw(next, same, std::nullopt, std::nullopt, true);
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
                draw(next, 0, changed, changed == frame ? std::nullopt : std::optional<PixelRect>(changed));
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
    auto [at, added] = targets_.try_emplace(&target);
    TargetState& state = at->second;
    // Someone else (another renderer, another camera on the same target) may have stored
    // into the target since: then its pixels are not this renderer's.
    const bool ours =
        !added && state.target.lock() == camera.targetTexture && state.renderCount == target.RenderCount();
    // What the camera would draw, summed up: unchanged, not even recorded.
    camera.SyncView(target.Width(), target.Height());
    const Affine3 worldToPixels = ViewToPixels(camera.View(), target.Width(), target.Height());
    frameKey_.Clear();
    frameKey_.Add(target.Width());
    frameKey_.Add(target.Height());
    frameKey_.Add(camera.clearBackground ? camera.backgroundColor : Color{0, 0, 0, 0});
    frameKey_.Add(worldToPixels);
    frameKey_.Add(worldKey_);
    frameKey_.AddItems(ui, &camera.View(), worldToPixels);
    if (ours && frameKey_.SameAs(state.key)) return;
    std::swap(state.key, frameKey_);
    ++targetsRecorded_;

    DrawRecording recording(target.Width(), target.Height());
    recording.BeginFrame(camera.clearBackground ? camera.backgroundColor : Color{0, 0, 0, 0});
    DrawCamera(camera, recording, ui);
    if (ours && state.recording.SameAs(recording)) return;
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
    for (const SortedRenderer& s : renderers) {
        const Renderer2D* renderer = s.renderer;
        if (renderer->color.a <= 0) continue;
        const Mesh& mesh = renderer->LocalMesh();
        batcher.Add(mesh, worldToPixels * ObjectToWorld(renderer->Object()), renderer->color, renderer->MeshTexture(),
                    renderer->MeshFilter(), std::nullopt, s.layerValue);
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
