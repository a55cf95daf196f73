#include "platform/render/SoftwareRasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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

}  // namespace

SoftwareRasterizer::SoftwareRasterizer(int width, int height) { Resize(width, height); }

void SoftwareRasterizer::Resize(int width, int height) {
    image_ = RgbaImage(std::uint32_t(std::max(width, 1)), std::uint32_t(std::max(height, 1)));
    clip_ = {0, 0, int(image_.width), int(image_.height)};
}

void SoftwareRasterizer::BeginFrame(Color clear) {
    const std::uint8_t c[4] = {ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a)};
    for (std::size_t i = 0; i < image_.pixels.size(); i += 4) std::copy(c, c + 4, image_.pixels.begin() + long(i));
    stats_ = {};
    SetClip(std::nullopt);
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
    if (mesh.Empty()) return;
    ++stats_.drawCalls;
    const std::size_t count = mesh.vertices.size();
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const auto ia = mesh.indices[i], ib = mesh.indices[i + 1], ic = mesh.indices[i + 2];
        if (ia >= count || ib >= count || ic >= count) continue;
        DrawTriangle(mesh.vertices[ia], mesh.vertices[ib], mesh.vertices[ic], texture, filter);
        ++stats_.triangles;
    }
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
