// Rasterises meshes in 1/256-pixel fixed point with the top-left rule, so shared edges cover each
// pixel exactly once; rows are split over worker bands.
#include "platform/render/SoftwareRasterizer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>

#if defined(__linux__)
#include <sys/mman.h>
#endif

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

// The same values as ToFixed without a library call or a double: x * 256 is exact in a
// float within the clamp, and so are its whole and fractional parts, so this rounds half
// away from zero as llround. Clamped, the values fit in 32 bits.
SoftwareRasterizer::FixedVertex ToFixedVertex(Vector2 p) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return {};
    auto fixed = [](float v) {
        const float scaled = std::clamp(v, -kMaxCoordinate, kMaxCoordinate) * float(kOne);
        const auto whole = std::int32_t(scaled);  // towards zero, exact in range
        const float part = scaled - float(whole);
        return whole + std::int32_t(part >= 0.5f) - std::int32_t(part <= -0.5f);
    };
    return {fixed(p.x), fixed(p.y)};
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

// A new image made of 2 MiB pages where the system allows it. A frame is 8 MiB and its rows
// are 7.5 KiB long, so with 4 KiB pages each row a stroke touches is on a page of its own
// and nearly every one missed the address cache. The image's whole 2 MiB blocks are marked for
// huge pages, then their small pages are handed back: they hold only the zeroes a new image
// starts with, and private memory handed back reads as zeroes again, now from huge pages.
RgbaImage NewImage(std::uint32_t width, std::uint32_t height) {
    RgbaImage image(width, height);
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t kHugePage = std::uintptr_t(2) << 20;
    auto begin = reinterpret_cast<std::uintptr_t>(image.pixels.data());
    const std::uintptr_t end = (begin + image.pixels.size()) & ~(kHugePage - 1);
    begin = (begin + kHugePage - 1) & ~(kHugePage - 1);
    if (begin < end) {
        void* at = reinterpret_cast<void*>(begin);
        if (madvise(at, end - begin, MADV_HUGEPAGE) == 0) madvise(at, end - begin, MADV_DONTNEED);
    }
#endif
    return image;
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
    image_ = NewImage(std::uint32_t(std::max(width, 1)), std::uint32_t(std::max(height, 1)));
    clip_ = {0, 0, int(image_.width), int(image_.height)};
    layers_.clear();
    Touch();
}

void SoftwareRasterizer::EachRow(PixelRect r, const std::function<void(int y)>& row) {
    // A full-frame clear or copy is several megabytes: the workers share it.
    auto& workers = detail::RowBandWorkers::Shared();
    const std::size_t pixels = std::size_t(std::max(r.width, 0)) * std::size_t(std::max(r.height, 0));
    if (pixels < (std::size_t(1) << 18) || workers.Bands() == 1 || r.height < 64) {
        for (int y = r.y; y < r.y + r.height; ++y) row(y);
        return;
    }
    const int tasks = std::min(r.height / 16, workers.Bands() * 2);
    workers.RunTasks(tasks, [&](int task) {
        const int end = r.y + r.height * (task + 1) / tasks;
        for (int y = r.y + r.height * task / tasks; y < end; ++y) row(y);
    });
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
    if (layer.width != image_.width || layer.height != image_.height) layer = NewImage(image_.width, image_.height);
    frame_ = std::move(image_);
    image_ = std::move(layer);
    activeLayer_ = id;
    SetClip(std::nullopt);
    if (!clear) return;
    const PixelRect r = Clamped(clear->rect);
    const Color c = clear->color;
    const std::uint8_t bytes[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    EachRow(
        r, [&](int y) { FillPixels(image_.Pixel(std::uint32_t(r.x), std::uint32_t(y)), std::size_t(r.width), bytes); });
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
    EachRow(r, [&](int y) {
        std::memcpy(image_.Pixel(std::uint32_t(r.x), std::uint32_t(y)),
                    layer.Pixel(std::uint32_t(r.x), std::uint32_t(y)), bytes);
    });
}

void SoftwareRasterizer::BeginFrame(Color clear) {
    const std::uint8_t c[4] = {ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a)};
    const PixelRect all{0, 0, int(image_.width), int(image_.height)};
    EachRow(all, [&](int y) { FillPixels(image_.Pixel(0, std::uint32_t(y)), image_.width, c); });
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
    auto& workers = detail::RowBandWorkers::Shared();
    const bool parallel = triangles >= bandThreshold_ && workers.Bands() > 1;
    // Runs `work(i)` for i in [0, count) in tasks of about `grain` each, on the workers
    // when the draw is big.
    auto forEach = [&](std::size_t count, std::size_t grain, const auto& work) {
        const std::size_t tasks = parallel ? std::max<std::size_t>(1, count / grain) : 1;
        if (tasks == 1) {
            for (std::size_t i = 0; i < count; ++i) work(i);
            return;
        }
        workers.RunTasks(int(tasks), [&](int task) {
            const std::size_t end = count * std::size_t(task + 1) / tasks;
            for (std::size_t i = count * std::size_t(task) / tasks; i < end; ++i) work(i);
        });
    };

    // Vertices to fixed point once (each mesh's run starts at its offset), in pieces of
    // at most kPieceSize, noting which meshes are one colour (strokes are: their triangles
    // then need no vertex read at all).
    constexpr std::size_t kPieceSize = 8192;
    pieces_.clear();
    meshBase_.resize(meshes.size());
    chunkBase_.resize(meshes.size() + 1);
    chunks_.clear();
    std::size_t base = 0;
    for (std::size_t m = 0; m < meshes.size(); ++m) {
        meshBase_[m] = base;
        const std::size_t n = meshes[m]->vertices.size();
        for (std::size_t at = 0; at < n; at += kPieceSize) pieces_.push_back({m, at, std::min(n, at + kPieceSize)});
        base += n;
        chunkBase_[m] = chunks_.size();
        const auto t = std::uint32_t(meshes[m]->TriangleCount());
        for (std::uint32_t at = 0; at < t; at += kChunkTriangles)
            chunks_.push_back({std::uint32_t(m), at, std::min(t, at + kChunkTriangles)});
    }
    chunkBase_[meshes.size()] = chunks_.size();
    fixed_.resize(vertices);
    forEach(pieces_.size(), 4, [&](std::size_t p) {
        MeshPiece& piece = pieces_[p];
        const Mesh& mesh = *meshes[piece.mesh];
        FixedVertex* out = fixed_.data() + meshBase_[piece.mesh];
        // Bit for bit the first colour (a colour that is not equal to itself never is).
        const Color first = mesh.vertices[0].color;
        bool uniform = first == first;
        for (std::size_t v = piece.vertexBegin; v < piece.vertexEnd; ++v) {
            const Vertex& vertex = mesh.vertices[v];
            out[v] = ToFixedVertex(vertex.position);
            uniform &= std::memcmp(&vertex.color, &first, sizeof(Color)) == 0;
        }
        piece.uniform = uniform;
    });
    uniform_.assign(meshes.size(), 1);
    for (const MeshPiece& piece : pieces_) uniform_[piece.mesh] &= piece.uniform;

    // Then the rows each run of kChunkTriangles triangles reaches, so a band reads only the
    // triangles near it, and how many triangles have indices in range.
    forEach(chunks_.size(), 64, [&](std::size_t k) {
        TriangleChunk& chunk = chunks_[k];
        const Mesh& mesh = *meshes[chunk.mesh];
        const FixedVertex* fixed = fixed_.data() + meshBase_[chunk.mesh];
        const std::size_t count = mesh.vertices.size();
        const std::uint32_t* index = mesh.indices.data();
        std::int32_t top = std::numeric_limits<std::int32_t>::max(), bottom = std::numeric_limits<std::int32_t>::min();
        std::int32_t left = top, right = bottom;
        std::uint32_t valid = 0;
        for (std::size_t i = std::size_t(chunk.begin) * 3; i < std::size_t(chunk.end) * 3; i += 3) {
            if (index[i] >= count || index[i + 1] >= count || index[i + 2] >= count) continue;
            ++valid;
            const FixedVertex a = fixed[index[i]], b = fixed[index[i + 1]], c = fixed[index[i + 2]];
            if (!a.Valid() || !b.Valid() || !c.Valid()) continue;
            top = std::min({top, a.y, b.y, c.y});
            bottom = std::max({bottom, a.y, b.y, c.y});
            left = std::min({left, a.x, b.x, c.x});
            right = std::max({right, a.x, b.x, c.x});
        }
        chunk.valid = valid;
        chunk.left = top <= bottom ? FirstPixel(left) : 0;
        chunk.right = top <= bottom ? LastPixel(right) : -1;
        chunk.first = top <= bottom ? FirstPixel(top) : std::numeric_limits<int>::max();
        chunk.last = top <= bottom ? LastPixel(bottom) : std::numeric_limits<int>::min();
    });
    meshRows_.assign(meshes.size(), MeshRows{std::numeric_limits<int>::max(), std::numeric_limits<int>::min()});
    std::size_t valid = 0;
    for (const TriangleChunk& chunk : chunks_) {
        MeshRows& rows = meshRows_[chunk.mesh];
        rows.first = std::min(rows.first, chunk.first);
        rows.last = std::max(rows.last, chunk.last);
        valid += chunk.valid;
    }
    stats_.triangles += valid;

    const bool drawable = clip_.width > 0 && clip_.height > 0 && !(texture && texture->Pixels().Empty());
    if (!drawable) return;
    auto band = [&](int rowBegin, int rowEnd) {
        for (std::size_t m = 0; m < meshes.size(); ++m) {
            if (meshRows_[m].first >= rowEnd || meshRows_[m].last < rowBegin) continue;
            const Mesh& mesh = *meshes[m];
            const Color* uniform = uniform_[m] && !mesh.vertices.empty() ? &mesh.vertices[0].color : nullptr;
            DrawSpans(mesh, fixed_.data() + meshBase_[m], chunks_.data() + chunkBase_[m],
                      chunkBase_[m + 1] - chunkBase_[m], uniform, texture, filter, rowBegin, rowEnd);
        }
    };
    const int rowBegin = clip_.y, rows = clip_.height;
    if (!parallel || rows < 64) {
        band(rowBegin, rowBegin + rows);
        return;
    }
    // More bands than threads, taken in turn: strokes crowd some rows more than others, and
    // a helper the machine schedules late leaves its share to the rest.
    const int bands = std::clamp(rows / 16, 1, workers.Bands() * 4);
    workers.RunTasks(bands,
                     [&](int index) { band(rowBegin + rows * index / bands, rowBegin + rows * (index + 1) / bands); });
}

namespace {

// floor(n / d) and its remainder for d > 0, from a floating estimate that integer checks
// then make exact. The estimate is truncated, not floored (floor is a library call on the
// baseline processor): the step down a negative quotient then needs is taken without a
// branch, as its sign is anyone's guess; the loops are for the rare estimate further off.
struct Division {
    std::int64_t quotient, remainder;
};
Division FloorDivide(std::int64_t n, std::int64_t d, double inverse) {
    auto q = std::int64_t(double(n) * inverse);
    std::int64_t r = n - q * d;
    const bool under = r < 0;
    q -= std::int64_t(under);
    r += under ? d : 0;
    for (; r < 0; r += d) --q;
    for (; r >= d; r -= d) ++q;
    return {q, r};
}

// One sloped edge of a triangle over the rows of its span. A pixel at offset x along a row
// passes the edge when x * stepX + room >= 0, where room is the edge function less the
// top-left bias; from row to row room grows by stepY. With t = |stepX| the edge bounds the
// span at x <= floor(room / t) (stepX < 0, a right edge) or x >= -floor(room / t) (stepX >
// 0, a left edge). That quotient is kept with its remainder and stepped with integers:
// exact, and no division per row.
struct EdgeStep {
    std::int64_t quotient, remainder, divisor, quotientStep, remainderStep;

    EdgeStep() = default;
    EdgeStep(std::int64_t room, std::int64_t stepX, std::int64_t stepY) {
        divisor = stepX > 0 ? stepX : -stepX;
        const double inverse = 1.0 / double(divisor);
        const Division start = FloorDivide(room, divisor, inverse), step = FloorDivide(stepY, divisor, inverse);
        quotient = start.quotient;
        remainder = start.remainder;
        quotientStep = step.quotient;
        remainderStep = step.remainder;
    }
    void NextRow() {
        quotient += quotientStep;
        remainder += remainderStep;
        const bool carry = remainder >= divisor;
        quotient += carry;
        remainder -= carry ? divisor : 0;
    }
};

// Calls span(row, lo, hi) for each of `rows` rows with the offsets [lo, hi] within
// [0, width] that pass every edge (lo > hi: none), for L left and R right edges.
template <int L, int R, typename Span>
void WalkRows(const EdgeStep* leftEdges, const EdgeStep* rightEdges, int rows, std::int64_t width, Span&& span) {
    EdgeStep left[L], right[R];
    for (int k = 0; k < L; ++k) left[k] = leftEdges[k];
    for (int k = 0; k < R; ++k) right[k] = rightEdges[k];
    for (int row = 0; row < rows; ++row) {
        std::int64_t lo = 0, hi = width;
        for (int k = 0; k < L; ++k) {
            lo = std::max(lo, -left[k].quotient);
            left[k].NextRow();
        }
        for (int k = 0; k < R; ++k) {
            hi = std::min(hi, right[k].quotient);
            right[k].NextRow();
        }
        span(row, lo, hi);
    }
}

template <typename Span>
void WalkRows(const EdgeStep* left, int lefts, const EdgeStep* right, int rights, int rows, std::int64_t width,
              Span&& span) {
    if (lefts == 1 && rights == 1) WalkRows<1, 1>(left, right, rows, width, span);
    else if (lefts == 2 && rights == 1)
        WalkRows<2, 1>(left, right, rows, width, span);
    else if (lefts == 1 && rights == 2)
        WalkRows<1, 2>(left, right, rows, width, span);
}

// An EdgeStep with its quotient and remainder in one 64-bit value (quotient in the high
// half, remainder in the low), so a row is one add and a conditional carry, and a
// triangle's edges and the row stay in registers during the walk (with five values an
// edge, the row index was spilled to the stack). Exact for a triangle within kPackedExtent
// pixels each way: its divisors are then below 2^27, so a remainder never carries into the
// high half, and its quotients (where an edge's line crosses a row: within the extent plus
// the extent times the steepest slope, 256 * kPackedExtent) below 2^29.
constexpr std::int64_t kPackedExtent = 1024;
struct PackedEdge {
    std::uint64_t value, step, divisor, wrap;

    explicit PackedEdge(const EdgeStep& edge)
        : value((std::uint64_t(edge.quotient) << 32) + std::uint64_t(edge.remainder)),
          step((std::uint64_t(edge.quotientStep) << 32) + std::uint64_t(edge.remainderStep)),
          divisor(std::uint64_t(edge.divisor)),
          wrap((std::uint64_t(1) << 32) - divisor) {}
    PackedEdge() = default;
    std::int64_t Quotient() const { return std::int32_t(value >> 32); }
    void NextRow() {
        value += step;
        if (std::uint32_t(value) >= divisor) value += wrap;  // remainder - divisor, quotient + 1
    }
};

// fill(row, lo, hi) for the `rows` rows from `first` a `stride` apart, the row's offsets
// [lo, hi] within [0, width] passing every edge. The row pointer is the loop's only
// counter, one register fewer than a row index.
template <int L, int R, typename Fill>
void WalkPackedRows(const PackedEdge* leftEdges, const PackedEdge* rightEdges, std::uint8_t* first, int rows,
                    std::size_t stride, std::int64_t width, Fill fill) {
    PackedEdge left[L], right[R];
    for (int k = 0; k < L; ++k) left[k] = leftEdges[k];
    for (int k = 0; k < R; ++k) right[k] = rightEdges[k];
    std::uint8_t* const end = first + std::size_t(rows) * stride;
    for (std::uint8_t* row = first; row != end; row += stride) {
        std::int64_t lo = 0, hi = width;
        for (int k = 0; k < L; ++k) {
            lo = std::max(lo, -left[k].Quotient());
            left[k].NextRow();
        }
        for (int k = 0; k < R; ++k) {
            hi = std::min(hi, right[k].Quotient());
            right[k].NextRow();
        }
        fill(row, lo, hi);
    }
}

// The packed walk of a triangle within kPackedExtent pixels each way.
template <typename Fill>
void WalkPackedRows(const EdgeStep* left, int lefts, const EdgeStep* right, int rights, std::uint8_t* first, int rows,
                    std::size_t stride, std::int64_t width, const Fill& fill) {
    // A triangle with an area has an edge on either side; a second one is the exception.
    const PackedEdge l[2] = {PackedEdge(left[0]), lefts > 1 ? PackedEdge(left[1]) : PackedEdge()};
    const PackedEdge r[2] = {PackedEdge(right[0]), rights > 1 ? PackedEdge(right[1]) : PackedEdge()};
    if (lefts == 1 && rights == 1) WalkPackedRows<1, 1>(l, r, first, rows, stride, width, fill);
    else if (lefts == 2 && rights == 1)
        WalkPackedRows<2, 1>(l, r, first, rows, stride, width, fill);
    else if (lefts == 1 && rights == 2)
        WalkPackedRows<1, 2>(l, r, first, rows, stride, width, fill);
}

// Sets pixels [lo, hi] of a row to one colour. A stroke's spans are a few pixels long: 2 to
// 8 pixels are written with 8-byte stores from both ends that meet or overlap in the
// middle, so such a span costs two branches whatever its length; others loop.
class ShortSpanFill {
public:
    explicit ShortSpanFill(const std::uint8_t rgba[4]) {
        std::memcpy(&value_, rgba, 4);
        pair_ = std::uint64_t(value_) * 0x100000001ull;
    }
    void operator()(std::uint8_t* row, std::int64_t lo, std::int64_t hi) const {
        const std::int64_t n = hi - lo + 1;
        if (n <= 0) return;
        std::uint8_t* dst = row + lo * 4;
        std::uint8_t* last = row + hi * 4;
        if (n >= 4 && n <= 8) {
            std::memcpy(dst, &pair_, 8);
            std::memcpy(dst + 8, &pair_, 8);
            std::memcpy(last - 12, &pair_, 8);
            std::memcpy(last - 4, &pair_, 8);
            return;
        }
        if (n >= 2 && n < 4) {
            std::memcpy(dst, &pair_, 8);
            std::memcpy(last - 4, &pair_, 8);
            return;
        }
        for (std::int64_t x = 0; x < n; ++x) std::memcpy(dst + x * 4, &value_, 4);
    }

private:
    std::uint32_t value_;
    std::uint64_t pair_;
};

// floor(n / d) for any d != 0 (the rare horizontal edges; a plain division is fine).
std::int64_t FloorDivideAny(std::int64_t n, std::int64_t d) {
    std::int64_t q = n / d;
    if ((n % d != 0) && ((n < 0) != (d < 0))) --q;
    return q;
}

}  // namespace

void SoftwareRasterizer::DrawSpans(const Mesh& mesh, const FixedVertex* fixed, const TriangleChunk* chunks,
                                   std::size_t chunkCount, const Color* uniform, const Texture* texture,
                                   FilterMode filter, int rowBegin, int rowEnd) {
    const std::size_t count = mesh.vertices.size();
    const RgbaImage* image = texture ? &texture->Pixels() : nullptr;
    const int clipX0 = clip_.x, clipX1 = clip_.x + clip_.width - 1;
    const std::size_t stride = std::size_t(image_.width) * 4;
    // Strokes are one colour: its bytes are worked out once, not per triangle.
    Color solidColor{-1, -1, -1, -1};
    FlatColor solid{};
    if (uniform) {
        solidColor = *uniform;
        solid = FlatColor::From(*uniform);
    }
    const std::uint32_t* indices = mesh.indices.data();
    // The pixels of the next run of triangles are fetched while this one is drawn: a
    // drawing's rows lie a page apart, which the processor does not foresee by itself.
    auto prefetch = [&](const TriangleChunk& chunk) {
        const int y0 = std::max(chunk.first, rowBegin), y1 = std::min(chunk.last, rowEnd - 1);
        const int x0 = std::max(chunk.left, clipX0), x1 = std::min(chunk.right, clipX1);
        if (y0 > y1 || x0 > x1 || std::int64_t(y1 - y0 + 1) * ((x1 - x0) / 16 + 1) > 1024) return;
        for (int y = y0; y <= y1; ++y) {
            const std::uint8_t* row = image_.Pixel(0, std::uint32_t(y));
            for (int x = x0 & ~15; x <= x1; x += 16) __builtin_prefetch(row + std::size_t(x) * 4, 1);
        }
    };
    for (std::size_t k = 0; k < chunkCount; ++k) {
        const TriangleChunk& chunk = chunks[k];
        if (chunk.first >= rowEnd || chunk.last < rowBegin) continue;
        if (k + 1 < chunkCount) prefetch(chunks[k + 1]);
        for (std::size_t i = std::size_t(chunk.begin) * 3; i < std::size_t(chunk.end) * 3; i += 3) {
            auto ia = indices[i], ib = indices[i + 1], ic = indices[i + 2];
            if (ia >= count || ib >= count || ic >= count) continue;
            const FixedVertex fa = fixed[ia], fb = fixed[ib], fc = fixed[ic];
            if (!fa.Valid() || !fb.Valid() || !fc.Valid()) continue;
            // Rows first: most triangles miss a band entirely.
            int y0 = std::max(rowBegin, FirstPixel(std::min({fa.y, fb.y, fc.y})));
            int y1 = std::min(rowEnd - 1, LastPixel(std::max({fa.y, fb.y, fc.y})));
            if (y0 > y1) continue;
            FixedPoint a{fa.x, fa.y, true}, b{fb.x, fb.y, true}, c{fc.x, fc.y, true};
            std::int64_t area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
            if (area == 0) continue;
            if (area < 0) {
                std::swap(ib, ic);
                std::swap(b, c);
                area = -area;
            }
            const std::int64_t minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
            const int x0 = std::max(clipX0, FirstPixel(minX));
            const int x1 = std::min(clipX1, LastPixel(maxX));
            if (x0 > x1) continue;
            const bool packed = maxX - minX < kPackedExtent * kOne &&
                                std::max({a.y, b.y, c.y}) - std::min({a.y, b.y, c.y}) < kPackedExtent * kOne;

            // Edge k (from -> to) at offset x of a row: w = base + x * stepX, the base growing by
            // stepY a row; the pixel is inside when w - bias >= 0 for all three (the top-left
            // rule sets the bias). A horizontal edge (stepX == 0) passes whole rows: it narrows
            // the rows; the others bound each row's span from the left or the right.
            const FixedPoint* from[3] = {&b, &c, &a};
            const FixedPoint* to[3] = {&c, &a, &b};
            std::int64_t bias[3];
            for (int k = 0; k < 3; ++k) {
                bias[k] = IsTopLeft(*from[k], *to[k]) ? 0 : 1;
                if (to[k]->y != from[k]->y) continue;
                const std::int64_t stepY = (to[k]->x - from[k]->x) * kOne;
                const std::int64_t room =
                    (to[k]->x - from[k]->x) * (std::int64_t(y0) * kOne + kHalf - from[k]->y) - bias[k];
                if (stepY > 0) {
                    y0 += int(std::max<std::int64_t>(0, -FloorDivideAny(room, stepY)));
                } else if (room < 0) {
                    y0 = y1 + 1;
                } else {
                    y1 = int(std::min<std::int64_t>(y1, y0 + FloorDivideAny(room, -stepY)));
                }
            }
            if (y0 > y1) continue;
            const std::int64_t px = std::int64_t(x0) * kOne + kHalf, py = std::int64_t(y0) * kOne + kHalf;
            std::int64_t w[3], stepX[3], stepY[3];
            EdgeStep left[2], right[2];
            int lefts = 0, rights = 0;
            for (int k = 0; k < 3; ++k) {
                w[k] = FixedEdge(*from[k], *to[k], px, py);
                stepX[k] = -(to[k]->y - from[k]->y) * kOne;
                stepY[k] = (to[k]->x - from[k]->x) * kOne;
                if (stepX[k] > 0 && lefts < 2) left[lefts++] = EdgeStep(w[k] - bias[k], stepX[k], stepY[k]);
                else if (stepX[k] < 0 && rights < 2)
                    right[rights++] = EdgeStep(w[k] - bias[k], stepX[k], stepY[k]);
            }
            const std::int64_t width = x1 - x0;
            const int rows = y1 - y0 + 1;
            std::uint8_t* const first = image_.Pixel(std::uint32_t(x0), std::uint32_t(y0));
            // The common case: an opaque stroke, a plain fill a span.
            const auto fillOpaque = [&] {
                // Captured by value: the pixel stores may alias anything reached by reference,
                // which would then be loaded again for every row.
                const ShortSpanFill fill(solid.bytes);
                if (packed) {
                    WalkPackedRows(left, lefts, right, rights, first, rows, stride, width, fill);
                    return;
                }
                WalkRows(left, lefts, right, rights, rows, width,
                         [fill, first, stride](int row, std::int64_t lo, std::int64_t hi) {
                             fill(first + std::size_t(row) * stride, lo, hi);
                         });
            };
            if (uniform && !texture && solid.a >= 1) {
                fillOpaque();  // no vertex read
                continue;
            }
            const Vertex& va = mesh.vertices[ia];
            const Vertex& vb = mesh.vertices[ib];
            const Vertex& vc = mesh.vertices[ic];
            const bool flat = !texture && (uniform || (va.color == vb.color && va.color == vc.color));
            if (flat && !(std::memcmp(&solidColor, &va.color, sizeof(Color)) == 0)) {
                solidColor = va.color;
                solid = FlatColor::From(va.color);
            }
            if (flat && solid.a >= 1) {
                fillOpaque();
                continue;
            }
            if (flat) {
                WalkRows(left, lefts, right, rights, rows, width, [&](int row, std::int64_t lo, std::int64_t hi) {
                    std::uint8_t* dst = first + std::size_t(row) * stride + lo * 4;
                    for (std::int64_t x = lo; x <= hi; ++x, dst += 4) solid.BlendInto(dst);
                });
                continue;
            }
            const double inv = 1.0 / double(area);
            WalkRows(left, lefts, right, rights, rows, width, [&](int row, std::int64_t lo, std::int64_t hi) {
                std::uint8_t* dst = first + std::size_t(row) * stride + lo * 4;
                const std::int64_t rowW0 = w[0] + row * stepY[0], rowW1 = w[1] + row * stepY[1];
                for (std::int64_t x = lo; x <= hi; ++x, dst += 4) {
                    const std::int64_t l0w = rowW0 + x * stepX[0], l1w = rowW1 + x * stepX[1];
                    const float l0 = float(double(l0w) * inv), l1 = float(double(l1w) * inv), l2 = 1.0f - l0 - l1;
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
            });
        }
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
