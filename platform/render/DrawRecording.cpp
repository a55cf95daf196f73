// The recording backend: keeps clears, clips and meshes, compared bitwise so NaNs compare equal to
// themselves.
#include "platform/render/DrawRecording.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace scrivora::platform {
namespace {

// Bitwise, so a recording equals itself even where a float is NaN.
template <typename T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
    // Sizes are checked first so memcmp never reads past the shorter vector, and empty vectors
    // skip it because their data() may be null. Bitwise also means that 0.0 and -0.0 count as
    // different.
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

bool SameColor(const Color& a, const Color& b) { return std::memcmp(&a, &b, sizeof(Color)) == 0; }

}  // namespace

PixelRect Intersect(PixelRect a, PixelRect b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    // Rects that are apart or merely share an edge give the default rect, so a negative width or
    // height never gets out. For example, {0,0,10,10} and {8,8,10,10} give {8,8,2,2}.
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect Union(PixelRect a, PixelRect b) {
    // An empty rect must not take part in the min/max below, or its corner would stretch the
    // result. Bounds() relies on this when it starts from a default rect.
    if (a.width <= 0 || a.height <= 0) return b;
    if (b.width <= 0 || b.height <= 0) return a;
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect PixelBounds(float minX, float minY, float maxX, float maxY, int width, int height) {
    const PixelRect frame{0, 0, width, height};
    // This has to come before the clamps, since std::clamp lets a NaN through and converting a NaN
    // to int is undefined.
    if (!std::isfinite(minX) || !std::isfinite(minY) || !std::isfinite(maxX) || !std::isfinite(maxY)) return frame;
    // A pixel is covered when its centre is inside, so one pixel of margin is plenty.
    const float limit = 1e8f;
    // Clamping keeps the float-to-int conversion in range for huge coordinates. With minX 2.3 and
    // maxX 5.1, x0 is 2 - 1 = 1 and x1 is 6 + 1 = 7, so the rect is 6 wide before it is cut to the
    // frame.
    const int x0 = int(std::floor(std::clamp(minX, -limit, limit))) - 1;
    const int y0 = int(std::floor(std::clamp(minY, -limit, limit))) - 1;
    const int x1 = int(std::ceil(std::clamp(maxX, -limit, limit))) + 1;
    const int y1 = int(std::ceil(std::clamp(maxY, -limit, limit))) + 1;
    return Intersect({x0, y0, x1 - x0, y1 - y0}, frame);
}

PixelRect MeshPixelBounds(const Mesh& mesh, int width, int height) {
    if (mesh.vertices.empty()) return {};
    float minX = mesh.vertices[0].position.x, maxX = minX, minY = mesh.vertices[0].position.y, maxY = minY;
    bool finite = true;
    for (const Vertex& v : mesh.vertices) {
        // Tracked separately because std::min and std::max keep the old bound when a later vertex
        // is NaN, so the bounds alone would not show it.
        finite = finite && std::isfinite(v.position.x) && std::isfinite(v.position.y);
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y);
        maxY = std::max(maxY, v.position.y);
    }
    if (!finite) return {0, 0, width, height};
    return PixelBounds(minX, minY, maxX, maxY, width, height);
}

void DrawRecording::BeginFrame(Color clear) {
    clear_ = clear;
    clip_.reset();
    draws_.clear();
    stats_ = {};
}

void DrawRecording::DrawMesh(const Mesh& mesh, const Texture* texture, FilterMode filter) {
    if (mesh.Empty()) return;
    ++stats_.drawCalls;
    stats_.triangles += mesh.TriangleCount();
    // The id and version are taken now because SameAs compares these and not the pointer, which
    // only replaying uses. No texture is recorded as 0 and 0.
    draws_.push_back({clip_, mesh, texture, texture ? texture->Id() : 0, texture ? texture->Version() : 0, filter});
}

void DrawRecording::Replay(RenderBackend& backend) const {
    backend.BeginFrame(clear_);
    ReplayDraws(backend, std::nullopt);
}

void DrawRecording::ReplayDraws(RenderBackend& backend, std::optional<PixelRect> region) const {
    for (const Draw& d : draws_) {
        std::optional<PixelRect> clip = d.clip;
        // Where the recorded clip and the region do not overlap, the draw is still sent, with an
        // empty clip.
        if (region) clip = clip ? Intersect(*clip, *region) : *region;
        backend.SetClip(clip);
        backend.DrawMesh(d.mesh, d.texture, d.filter);
    }
    // The backend is left unclipped, whatever clip it had before the call.
    backend.SetClip(std::nullopt);
}

PixelRect DrawRecording::Bounds() const {
    PixelRect all;
    for (const Draw& d : draws_) {
        PixelRect r = MeshPixelBounds(d.mesh, width_, height_);
        if (d.clip) r = Intersect(r, *d.clip);
        all = Union(all, r);
    }
    return all;
}

bool DrawRecording::SameAs(const DrawRecording& other) const {
    // Eight packed floats leave no padding, whose indeterminate bytes could make equal vertices
    // compare as different.
    static_assert(sizeof(Vertex) == 8 * sizeof(float), "vertices are compared as bytes");
    if (width_ != other.width_ || height_ != other.height_ || !SameColor(clear_, other.clear_) ||
        draws_.size() != other.draws_.size())
        return false;
    for (std::size_t i = 0; i < draws_.size(); ++i) {
        const Draw& a = draws_[i];
        const Draw& b = other.draws_[i];
        if (a.clip != b.clip || a.textureId != b.textureId || a.textureVersion != b.textureVersion ||
            a.filter != b.filter || !SameBytes(a.mesh.indices, b.mesh.indices) ||
            !SameBytes(a.mesh.vertices, b.mesh.vertices))
            return false;
    }
    return true;
}

}  // namespace scrivora::platform
