#include "platform/render/SoftwareRasterizer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/render/detail/RowBandWorkers.h"

namespace scrivora::platform {
namespace {

std::uint8_t ToByte(float v) { return std::uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Positions in 1/256 pixel, so edge functions are exact integers: the two triangles of
// a shared edge see exactly opposite values, and stepping along a row adds no error.
constexpr int kSubpixelBits = 8;
constexpr std::int64_t kOne = 1 << kSubpixelBits;
constexpr std::int64_t kHalf = kOne / 2;
// Beyond about two million pixels a vertex is clamped, which keeps every product in 64 bits.
constexpr float kMaxCoordinate = 2097152.0f;

struct FixedPoint {
    std::int64_t x = 0, y = 0;
    bool valid = false;
};

// The same values as ToFixed without a library call: x * 256 is exact in a double, and
// its whole and fractional parts are too, so this rounds half away from zero as llround.
SoftwareRasterizer::FixedVertex ToFixedVertex(Vector2 p) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return {};
    const double x = double(std::clamp(p.x, -kMaxCoordinate, kMaxCoordinate)) * kOne;
    const double y = double(std::clamp(p.y, -kMaxCoordinate, kMaxCoordinate)) * kOne;
    auto round = [](double v) {
        const auto whole = std::int64_t(v);  // towards zero, exact in range
        const double part = v - double(whole);
        return whole + (part >= 0.5 ? 1 : part <= -0.5 ? -1 : 0);
    };
    return {round(x), round(y), true};
}

FixedPoint ToFixed(Vector2 p) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return {};
    const float x = std::clamp(p.x, -kMaxCoordinate, kMaxCoordinate),
                y = std::clamp(p.y, -kMaxCoordinate, kMaxCoordinate);
    return {std::llround(double(x) * kOne), std::llround(double(y) * kOne), true};
}

// Twice the signed area of (a, b, p) in subpixel units; positive when p is right of
// a->b in y-down space.
std::int64_t FixedEdge(const FixedPoint& a, const FixedPoint& b, std::int64_t px, std::int64_t py) {
    return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
}

bool IsTopLeft(const FixedPoint& a, const FixedPoint& b) {
    const std::int64_t dy = b.y - a.y, dx = b.x - a.x;
    return (dy == 0 && dx > 0) || dy < 0;
}

struct Texel {
    float r, g, b, a;
};

Texel Fetch(const RgbaImage& image, int x, int y) {
    x = std::clamp(x, 0, int(image.width) - 1);
    y = std::clamp(y, 0, int(image.height) - 1);
    const std::uint8_t* p = image.Pixel(std::uint32_t(x), std::uint32_t(y));
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

Texel Sample(const RgbaImage& image, float u, float v, FilterMode filter) {
    const float x = u * float(image.width), y = v * float(image.height);
    if (filter == FilterMode::Point) return Fetch(image, int(std::floor(x)), int(std::floor(y)));
    const float fx = x - 0.5f, fy = y - 0.5f;
    const int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
    const float tx = fx - float(x0), ty = fy - float(y0);
    const Texel a = Fetch(image, x0, y0), b = Fetch(image, x0 + 1, y0);
    const Texel c = Fetch(image, x0, y0 + 1), d = Fetch(image, x0 + 1, y0 + 1);
    auto mix = [&](float pa, float pb, float pc, float pd) { return Lerp(Lerp(pa, pb, tx), Lerp(pc, pd, tx), ty); };
    return {mix(a.r, b.r, c.r, d.r), mix(a.g, b.g, c.g, d.g), mix(a.b, b.b, c.b, d.b), mix(a.a, b.a, c.a, d.a)};
}

void Blend(std::uint8_t* dst, float r, float g, float b, float a) {
    if (a <= 0) return;
    if (a >= 1) {
        dst[0] = ToByte(r);
        dst[1] = ToByte(g);
        dst[2] = ToByte(b);
        dst[3] = 255;
        return;
    }
    const float da = dst[3] / 255.0f;
    const float outA = a + da * (1 - a);
    auto channel = [&](std::uint8_t d, float s) {
        return outA > 0 ? (s * a + (d / 255.0f) * da * (1 - a)) / outA : 0.0f;
    };
    dst[0] = ToByte(channel(dst[0], r));
    dst[1] = ToByte(channel(dst[1], g));
    dst[2] = ToByte(channel(dst[2], b));
    dst[3] = ToByte(outA);
}

// A single colour blended into many pixels: bytes worked out once per triangle.
struct FlatColor {
    std::uint8_t bytes[4];
    float r, g, b, a;
    static FlatColor From(Color c) { return {{ToByte(c.r), ToByte(c.g), ToByte(c.b), 255}, c.r, c.g, c.b, c.a}; }
    void BlendInto(std::uint8_t* dst) const {
        if (a >= 1) {
            std::memcpy(dst, bytes, 4);
            return;
        }
        Blend(dst, r, g, b, a);
    }
};

// `count` pixels set to `rgba`, a 32-bit store each.
void FillPixels(std::uint8_t* dst, std::size_t count, const std::uint8_t rgba[4]) {
    std::uint32_t value;
    std::memcpy(&value, rgba, 4);
    for (std::size_t i = 0; i < count; ++i) std::memcpy(dst + i * 4, &value, 4);
}


// Pixels whose centre (x + 0.5) can lie inside: ceil((v - half) / one) and floor.
int FirstPixel(std::int64_t v) { return int((v - kHalf + kOne - 1) >> kSubpixelBits); }
int LastPixel(std::int64_t v) { return int((v - kHalf) >> kSubpixelBits); }

std::size_t ValidTriangles(const Mesh& mesh) {
    const std::size_t count = mesh.vertices.size();
    std::size_t valid = 0;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
        valid += mesh.indices[i] < count && mesh.indices[i + 1] < count && mesh.indices[i + 2] < count;
    return valid;
}

}  // namespace

SoftwareRasterizer::SoftwareRasterizer(int width, int height) { Resize(width, height); }

void SoftwareRasterizer::Touch() {
    // Unique across rasterisers, so a token never matches another rasteriser's frame.
    static std::atomic<std::uint64_t> next{0};
    token_ = ++next;
}

void SoftwareRasterizer::Resize(int width, int height) {
    if (activeLayer_ >= 0) EndLayer();
    image_ = RgbaImage(std::uint32_t(std::max(width, 1)), std::uint32_t(std::max(height, 1)));
    clip_ = {0, 0, int(image_.width), int(image_.height)};
    layers_.clear();
    Touch();
}

PixelRect SoftwareRasterizer::Clamped(PixelRect r) const {
    const int x0 = std::clamp(r.x, 0, int(image_.width)), y0 = std::clamp(r.y, 0, int(image_.height));
    const int x1 = std::clamp(r.x + r.width, x0, int(image_.width));
    const int y1 = std::clamp(r.y + r.height, y0, int(image_.height));
    return {x0, y0, x1 - x0, y1 - y0};
}

bool SoftwareRasterizer::HasLayer(int id) const {
    if (id == activeLayer_) return true;
    const auto at = layers_.find(id);
    return at != layers_.end() && at->second.width == image_.width && at->second.height == image_.height;
}

void SoftwareRasterizer::BeginLayer(int id, std::optional<LayerClear> clear) {
    if (activeLayer_ >= 0) EndLayer();
    RgbaImage& layer = layers_[id];
    if (layer.width != image_.width || layer.height != image_.height) layer = RgbaImage(image_.width, image_.height);
    frame_ = std::move(image_);
    image_ = std::move(layer);
    activeLayer_ = id;
    SetClip(std::nullopt);
    if (!clear) return;
    const PixelRect r = Clamped(clear->rect);
    const Color c = clear->color;
    const std::uint8_t bytes[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    for (int y = r.y; y < r.y + r.height; ++y)
        FillPixels(image_.Pixel(std::uint32_t(r.x), std::uint32_t(y)), std::size_t(r.width), bytes);
}

void SoftwareRasterizer::EndLayer() {
    if (activeLayer_ < 0) return;
    layers_[activeLayer_] = std::move(image_);
    image_ = std::move(frame_);
    activeLayer_ = -1;
    SetClip(std::nullopt);
}

void SoftwareRasterizer::DrawLayer(int id, PixelRect region) {
    const auto at = layers_.find(id);
    if (at == layers_.end() || id == activeLayer_) return;
    const RgbaImage& layer = at->second;
    if (layer.width != image_.width || layer.height != image_.height) return;
    const PixelRect r = Clamped(region);
    if (r.width <= 0 || r.height <= 0) return;
    Touch();
    const std::size_t bytes = std::size_t(r.width) * 4;
    for (int y = r.y; y < r.y + r.height; ++y)
        std::memcpy(image_.Pixel(std::uint32_t(r.x), std::uint32_t(y)),
                    layer.Pixel(std::uint32_t(r.x), std::uint32_t(y)), bytes);
}

void SoftwareRasterizer::BeginFrame(Color clear) {
    const std::uint8_t c[4] = {ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a)};
    FillPixels(image_.pixels.data(), image_.pixels.size() / 4, c);
    stats_ = {};
    SetClip(std::nullopt);
    Touch();
}

void SoftwareRasterizer::SetClip(std::optional<PixelRect> clip) {
    const PixelRect full{0, 0, int(image_.width), int(image_.height)};
    if (!clip) {
        clip_ = full;
        return;
    }
    const int x0 = std::clamp(clip->x, 0, full.width), y0 = std::clamp(clip->y, 0, full.height);
    const int x1 = std::clamp(clip->x + clip->width, x0, full.width);
    const int y1 = std::clamp(clip->y + clip->height, y0, full.height);
    clip_ = {x0, y0, x1 - x0, y1 - y0};
}

void SoftwareRasterizer::DrawMesh(const Mesh& mesh, const Texture* texture, FilterMode filter) {
    const Mesh* one = &mesh;
    DrawMeshes({&one, 1}, texture, filter);
}

void SoftwareRasterizer::DrawMeshes(std::span<const Mesh* const> meshes, const Texture* texture, FilterMode filter) {
    std::size_t vertices = 0, triangles = 0;
    for (const Mesh* m : meshes) {
        vertices += m->vertices.size();
        triangles += m->TriangleCount();
    }
    if (triangles == 0) return;
    ++stats_.drawCalls;
    Touch();
    if (reference_) {
        for (const Mesh* mesh : meshes) {
            const std::size_t count = mesh->vertices.size();
            for (std::size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
                const auto ia = mesh->indices[i], ib = mesh->indices[i + 1], ic = mesh->indices[i + 2];
                if (ia >= count || ib >= count || ic >= count) continue;
                ++stats_.triangles;
                DrawTriangle(mesh->vertices[ia], mesh->vertices[ib], mesh->vertices[ic], texture, filter);
            }
        }
        return;
    }
    // Vertices to fixed point once (each mesh's run starts at its offset), with the rows
    // each mesh can reach, so a band skips the meshes outside it without reading them.
    fixed_.resize(vertices);
    meshRows_.resize(meshes.size());
    std::size_t at = 0;
    for (std::size_t m = 0; m < meshes.size(); ++m) {
        std::int64_t top = std::numeric_limits<std::int64_t>::max(), bottom = std::numeric_limits<std::int64_t>::min();
        for (const Vertex& v : meshes[m]->vertices) {
            const FixedVertex f = ToFixedVertex(v.position);
            fixed_[at++] = f;
            if (!f.valid) continue;
            top = std::min(top, f.y);
            bottom = std::max(bottom, f.y);
        }
        meshRows_[m] = top > bottom ? MeshRows{std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}
                                    : MeshRows{FirstPixel(top), LastPixel(bottom)};
    }
    std::size_t valid = 0;
    auto band = [&](int rowBegin, int rowEnd, bool count) {
        std::size_t base = 0, drawn = 0;
        for (std::size_t m = 0; m < meshes.size(); ++m) {
            const Mesh& mesh = *meshes[m];
            const bool reaches = meshRows_[m].first < rowEnd && meshRows_[m].last >= rowBegin;
            if (reaches) drawn += DrawSpans(mesh, fixed_.data() + base, texture, filter, rowBegin, rowEnd, count);
            else if (count)
                drawn += ValidTriangles(mesh);
            base += mesh.vertices.size();
        }
        if (count) valid = drawn;
    };
    const bool drawable = clip_.width > 0 && clip_.height > 0 && !(texture && texture->Pixels().Empty());
    const int rowBegin = drawable ? clip_.y : 0, rowEnd = drawable ? clip_.y + clip_.height : 0;
    auto& workers = detail::RowBandWorkers::Shared();
    if (!drawable || triangles < bandThreshold_ || workers.Bands() == 1 || clip_.height < 64) {
        band(rowBegin, rowEnd, true);
    } else {
        // Band 0 runs on this thread and counts the triangles.
        workers.Run([&](int index, int bands) {
            const int rows = rowEnd - rowBegin;
            band(rowBegin + rows * index / bands, rowBegin + rows * (index + 1) / bands, index == 0);
        });
    }
    stats_.triangles += valid;
}

std::size_t SoftwareRasterizer::DrawSpans(const Mesh& mesh, const FixedVertex* fixed, const Texture* texture,
                                          FilterMode filter, int rowBegin, int rowEnd, bool countAll) {
    const std::size_t count = mesh.vertices.size();
    const RgbaImage* image = texture ? &texture->Pixels() : nullptr;
    const int clipX0 = clip_.x, clipX1 = clip_.x + clip_.width - 1;
    std::size_t valid = 0;
    // Strokes are one colour: its bytes are worked out once, not per triangle.
    Color solidColor{-1, -1, -1, -1};
    FlatColor solid{};
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        auto ia = mesh.indices[i], ib = mesh.indices[i + 1], ic = mesh.indices[i + 2];
        if (ia >= count || ib >= count || ic >= count) continue;
        if (countAll) ++valid;
        if (rowBegin >= rowEnd) continue;
        FixedVertex a = fixed[ia], b = fixed[ib], c = fixed[ic];
        if (!a.valid || !b.valid || !c.valid) continue;
        // Rows first: most triangles miss a band entirely.
        const int y0 = std::max(rowBegin, FirstPixel(std::min({a.y, b.y, c.y})));
        const int y1 = std::min(rowEnd - 1, LastPixel(std::max({a.y, b.y, c.y})));
        if (y0 > y1) continue;
        std::int64_t area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        if (area == 0) continue;
        if (area < 0) {
            std::swap(ib, ic);
            std::swap(b, c);
            area = -area;
        }
        const int x0 = std::max(clipX0, FirstPixel(std::min({a.x, b.x, c.x})));
        const int x1 = std::min(clipX1, LastPixel(std::max({a.x, b.x, c.x})));
        if (x0 > x1) continue;
        const Vertex& va = mesh.vertices[ia];
        const Vertex& vb = mesh.vertices[ib];
        const Vertex& vc = mesh.vertices[ic];

        // Edge k of the triangle, at pixel x of a row: w = base + (x - x0) * stepX; the pixel is
        // inside when w - bias >= 0 for all three (the top-left rule sets the bias).
        struct Edge {
            std::int64_t w, stepX, stepY, bias;
            double inverseStep;
        };
        const FixedPoint pa{a.x, a.y, true}, pb{b.x, b.y, true}, pc{c.x, c.y, true};
        const std::int64_t px = std::int64_t(x0) * kOne + kHalf, py = std::int64_t(y0) * kOne + kHalf;
        Edge e[3] = {
            {FixedEdge(pb, pc, px, py), -(c.y - b.y) * kOne, (c.x - b.x) * kOne, IsTopLeft(pb, pc) ? 0 : 1, 0},
            {FixedEdge(pc, pa, px, py), -(a.y - c.y) * kOne, (a.x - c.x) * kOne, IsTopLeft(pc, pa) ? 0 : 1, 0},
            {FixedEdge(pa, pb, px, py), -(b.y - a.y) * kOne, (b.x - a.x) * kOne, IsTopLeft(pa, pb) ? 0 : 1, 0},
        };
        const bool flat = !texture && va.color == vb.color && va.color == vc.color;
        if (flat && !(std::memcmp(&solidColor, &va.color, sizeof(Color)) == 0)) {
            solidColor = va.color;
            solid = FlatColor::From(va.color);
        }
        const double inv = flat ? 0.0 : 1.0 / double(area);
        const int width = x1 - x0;
        // Narrow triangles find their span by stepping; wider ones solve each edge with an
        // estimate from the reciprocal that integer checks then make exact.
        const bool solve = width > 3;
        if (solve)
            for (Edge& edge : e) edge.inverseStep = edge.stepX != 0 ? 1.0 / double(edge.stepX) : 0.0;
        for (int y = y0; y <= y1; ++y, e[0].w += e[0].stepY, e[1].w += e[1].stepY, e[2].w += e[2].stepY) {
            // The span [lo, hi] (offsets from x0) where every edge function passes.
            std::int64_t lo = 0, hi = width;
            if (solve) {
                for (const Edge& edge : e) {
                    const std::int64_t need = edge.bias - edge.w;  // passes where (x - x0) * stepX >= need
                    if (edge.stepX == 0) {
                        if (need > 0) hi = -1;
                    } else if (edge.stepX > 0) {
                        if (need <= 0) continue;
                        if (need > std::int64_t(width) * edge.stepX) {
                            hi = -1;
                            continue;
                        }
                        auto q = std::int64_t(double(need) * edge.inverseStep);  // within one or two
                        while (q * edge.stepX < need) ++q;
                        while (q > 0 && (q - 1) * edge.stepX >= need) --q;
                        lo = std::max(lo, q);
                    } else {
                        const std::int64_t room = -need, step = -edge.stepX;  // x * step <= room
                        if (room < 0) {
                            hi = -1;
                            continue;
                        }
                        if (room >= std::int64_t(width) * step) continue;
                        auto q = std::int64_t(double(room) * -edge.inverseStep);
                        while (q > 0 && q * step > room) --q;
                        while ((q + 1) * step <= room) ++q;
                        hi = std::min(hi, q);
                    }
                }
            } else {
                std::int64_t w0 = e[0].w - e[0].bias, w1 = e[1].w - e[1].bias, w2 = e[2].w - e[2].bias;
                while (lo <= hi && (w0 < 0 || w1 < 0 || w2 < 0)) {
                    ++lo;
                    w0 += e[0].stepX;
                    w1 += e[1].stepX;
                    w2 += e[2].stepX;
                }
                if (lo > hi) continue;
                std::int64_t end = lo;
                while (end < hi) {
                    w0 += e[0].stepX;
                    w1 += e[1].stepX;
                    w2 += e[2].stepX;
                    if (w0 < 0 || w1 < 0 || w2 < 0) break;
                    ++end;
                }
                hi = end;
            }
            if (lo > hi) continue;
            std::uint8_t* dst = image_.Pixel(std::uint32_t(x0 + lo), std::uint32_t(y));
            if (flat) {
                if (solid.a >= 1) FillPixels(dst, std::size_t(hi - lo + 1), solid.bytes);
                else
                    for (std::int64_t x = lo; x <= hi; ++x, dst += 4) solid.BlendInto(dst);
                continue;
            }
            for (std::int64_t x = lo; x <= hi; ++x, dst += 4) {
                const std::int64_t w0 = e[0].w + x * e[0].stepX, w1 = e[1].w + x * e[1].stepX;
                const float l0 = float(double(w0) * inv), l1 = float(double(w1) * inv), l2 = 1.0f - l0 - l1;
                float r = va.color.r * l0 + vb.color.r * l1 + vc.color.r * l2;
                float g = va.color.g * l0 + vb.color.g * l1 + vc.color.g * l2;
                float bl = va.color.b * l0 + vb.color.b * l1 + vc.color.b * l2;
                float al = va.color.a * l0 + vb.color.a * l1 + vc.color.a * l2;
                if (image) {
                    const float u = va.uv.x * l0 + vb.uv.x * l1 + vc.uv.x * l2;
                    const float v = va.uv.y * l0 + vb.uv.y * l1 + vc.uv.y * l2;
                    const Texel t = Sample(*image, u, v, filter);
                    r *= t.r;
                    g *= t.g;
                    bl *= t.b;
                    al *= t.a;
                }
                Blend(dst, r, g, bl, al);
            }
        }
    }
    return valid;
}

void SoftwareRasterizer::DrawTriangle(const Vertex& va, const Vertex& vb0, const Vertex& vc0, const Texture* texture,
                                      FilterMode filter) {
    const Vertex* vb = &vb0;
    const Vertex* vc = &vc0;
    FixedPoint a = ToFixed(va.position), b = ToFixed(vb->position), c = ToFixed(vc->position);
    if (!a.valid || !b.valid || !c.valid) return;
    std::int64_t area = FixedEdge(a, b, c.x, c.y);
    if (area == 0) return;
    if (area < 0) {
        std::swap(vb, vc);
        std::swap(b, c);
        area = -area;
    }
    // Pixels whose centre (x + 0.5) can lie inside, within the clip.
    auto firstPixel = [](std::int64_t v) {
        return int((v - kHalf + kOne - 1) >> kSubpixelBits);
    };                                                                                  // ceil((v - half) / one)
    auto lastPixel = [](std::int64_t v) { return int((v - kHalf) >> kSubpixelBits); };  // floor
    const int x0 = std::max(clip_.x, firstPixel(std::min({a.x, b.x, c.x})));
    const int x1 = std::min(clip_.x + clip_.width - 1, lastPixel(std::max({a.x, b.x, c.x})));
    const int y0 = std::max(clip_.y, firstPixel(std::min({a.y, b.y, c.y})));
    const int y1 = std::min(clip_.y + clip_.height - 1, lastPixel(std::max({a.y, b.y, c.y})));
    if (x0 > x1 || y0 > y1) return;

    // A pixel on an edge belongs to the triangle only when the edge is a top or left one.
    const std::int64_t bias0 = IsTopLeft(b, c) ? 0 : 1, bias1 = IsTopLeft(c, a) ? 0 : 1,
                       bias2 = IsTopLeft(a, b) ? 0 : 1;
    const std::int64_t stepX0 = -(c.y - b.y) * kOne, stepX1 = -(a.y - c.y) * kOne, stepX2 = -(b.y - a.y) * kOne;
    const bool flat = !texture && va.color == vb->color && va.color == vc->color;
    const RgbaImage* image = texture && !texture->Pixels().Empty() ? &texture->Pixels() : nullptr;
    if (texture && !image) return;
    const double inv = 1.0 / double(area);
    const FlatColor solid = FlatColor::From(va.color);

    for (int y = y0; y <= y1; ++y) {
        const std::int64_t py = std::int64_t(y) * kOne + kHalf;
        const std::int64_t px = std::int64_t(x0) * kOne + kHalf;
        std::int64_t w0 = FixedEdge(b, c, px, py), w1 = FixedEdge(c, a, px, py), w2 = FixedEdge(a, b, px, py);
        std::uint8_t* dst = image_.Pixel(std::uint32_t(x0), std::uint32_t(y));
        bool entered = false;
        for (int x = x0; x <= x1; ++x, dst += 4, w0 += stepX0, w1 += stepX1, w2 += stepX2) {
            if (w0 - bias0 < 0 || w1 - bias1 < 0 || w2 - bias2 < 0) {
                if (entered) break;  // triangles are convex: the row's span has ended
                continue;
            }
            entered = true;
            if (flat) {
                solid.BlendInto(dst);
                continue;
            }
            const float l0 = float(double(w0) * inv), l1 = float(double(w1) * inv), l2 = 1.0f - l0 - l1;
            const Color& ca = va.color;
            const Color& cb = vb->color;
            const Color& cc = vc->color;
            float r = ca.r * l0 + cb.r * l1 + cc.r * l2;
            float g = ca.g * l0 + cb.g * l1 + cc.g * l2;
            float bl = ca.b * l0 + cb.b * l1 + cc.b * l2;
            float al = ca.a * l0 + cb.a * l1 + cc.a * l2;
            if (image) {
                const float u = va.uv.x * l0 + vb->uv.x * l1 + vc->uv.x * l2;
                const float v = va.uv.y * l0 + vb->uv.y * l1 + vc->uv.y * l2;
                const Texel t = Sample(*image, u, v, filter);
                r *= t.r;
                g *= t.g;
                bl *= t.b;
                al *= t.a;
            }
            Blend(dst, r, g, bl, al);
        }
    }
}

}  // namespace scrivora::platform
