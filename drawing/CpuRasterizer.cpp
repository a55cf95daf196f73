// Paints round-capped strokes, discs and non-zero polygons by pixel-centre spans within the
// thread's row band.
#include "drawing/CpuRasterizer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace scrivora {
namespace {

// The rows this thread may paint (CpuRasterizer::RowBand); all of them by default.
thread_local int tBandFirst = std::numeric_limits<int>::min();
// The end is exclusive, so the last paintable row is tBandLast - 1. Both bounds are thread-local,
// so one thread's band has no effect on what another thread paints.
thread_local int tBandLast = std::numeric_limits<int>::max();

// One row's horizontal extent, starting inverted (+inf, -inf) so that the first Join simply takes
// over its arguments. Join also covers any gap between the parts, which suits the capsule of
// StrokeSegment: it is convex, so a row meets it in one unbroken piece.
struct Interval {
    float lo = std::numeric_limits<float>::infinity();
    float hi = -std::numeric_limits<float>::infinity();
    // Written as a negated comparison so that a NaN bound counts as empty too.
    bool Empty() const { return !(lo <= hi); }
    void Join(float a, float b) {
        lo = std::min(lo, a);
        hi = std::max(hi, b);
    }
};

// Paints the pixels of row y whose centres lie in [lo, hi].
void Span(platform::RgbaImage& image, int y, float lo, float hi, Rgba8 c) {
    const int width = static_cast<int>(image.width), height = static_cast<int>(image.height);
    // A row that the shape misses arrives here with its inverted interval and is dropped by the
    // last test, so callers need no check of their own.
    if (y < 0 || y >= height || y < tBandFirst || y >= tBandLast || !(lo <= hi)) return;
    // Pixel x has its centre at x + 0.5. For lo = 2.3 and hi = 4.5 this gives ceil(1.8) = 2 and
    // floor(4.0) = 4, so pixels 2 to 4 are painted; a centre exactly on a bound counts as inside.
    const float first = std::ceil(lo - 0.5f);
    const float last = std::floor(hi - 0.5f);
    // The limits are compared as floats before the cast, because converting a float beyond the int
    // range is undefined. A span wholly to the right gets x0 = width and one wholly to the left
    // gets x1 = -1, and either leaves the loop empty.
    const int x0 = first < 0.0f ? 0 : (first > static_cast<float>(width) ? width : static_cast<int>(first));
    const int x1 = last >= static_cast<float>(width - 1) ? width - 1 : (last < -1.0f ? -1 : static_cast<int>(last));
    for (int x = x0; x <= x1; ++x) {
        std::uint8_t* px = image.Pixel(x, y);
        px[0] = c.r;
        px[1] = c.g;
        px[2] = c.b;
        px[3] = c.a;
    }
}

// Rows whose centres can lie in [top, bottom], clipped to the image.
void RowRange(const platform::RgbaImage& image, float top, float bottom, int& y0, int& y1) {
    // Same centre rule as Span, applied to rows. The result is inclusive at both ends, and y0 > y1
    // means that there is nothing to paint.
    const float first = std::ceil(top - 0.5f);
    const float last = std::floor(bottom - 0.5f);
    const int height = static_cast<int>(image.height);
    y0 = first < 0.0f ? 0 : (first > static_cast<float>(height) ? height : static_cast<int>(first));
    y1 = last >= static_cast<float>(height - 1) ? height - 1 : (last < -1.0f ? -1 : static_cast<int>(last));
    // Cutting to the band here spares callers the work on rows that Span would refuse anyway. The
    // - 1 turns the exclusive band end into an inclusive row.
    y0 = std::max(y0, tBandFirst);
    y1 = std::min(y1, tBandLast - 1);
}

// Adds the chord that the circle cuts from the line at height y, and leaves the span alone when
// the line misses. With r = 5 and dy = 3 the half-width is sqrt(25 - 9) = 4, so the chord runs
// from c.x - 4 to c.x + 4.
void CircleRow(Interval& span, Vector2 c, float r, float y) {
    const float dy = y - c.y;
    const float h = r * r - dy * dy;
    if (h < 0.0f) return;
    const float w = std::sqrt(h);
    span.Join(c.x - w, c.x + w);
}

// Intersects x with lo <= k * x + m <= hi into [xl, xh].
bool LinearBand(float k, float m, float lo, float hi, float& xl, float& xh) {
    // With k = 0 the condition does not depend on x: it holds for the whole row or for none of it,
    // so xl and xh stay as they are.
    if (k == 0.0f) return m >= lo && m <= hi;
    float a = (lo - m) / k, b = (hi - m) / k;
    // Dividing by a negative k reverses the inequality, so the two limits come out in the wrong
    // order.
    if (a > b) std::swap(a, b);
    xl = std::max(xl, a);
    xh = std::min(xh, b);
    return xl <= xh;
}

bool Finite(Vector2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

}  // namespace

// Saving the previous band lets guards nest, provided they end in reverse order on the thread that
// made them. An inner band replaces the outer one and is not intersected with it.
CpuRasterizer::RowBand::RowBand(int first, int last) : previousFirst_(tBandFirst), previousLast_(tBandLast) {
    tBandFirst = first;
    tBandLast = last;
}

CpuRasterizer::RowBand::~RowBand() {
    tBandFirst = previousFirst_;
    tBandLast = previousLast_;
}

void CpuRasterizer::Fill(platform::RgbaImage& image, Rgba8 c) {
    const std::size_t rowBytes = std::size_t{image.width} * 4;
    // The row count comes from the buffer's size, and a zero width is caught before the division.
    const std::size_t rows = rowBytes == 0 ? 0 : image.pixels.size() / rowBytes;
    const std::size_t first = std::clamp<long long>(tBandFirst, 0, static_cast<long long>(rows));
    // Clamping against first keeps last from falling below it, so a band outside the picture gives
    // an empty loop. A band [2, 5) on a picture of 4 rows fills rows 2 and 3.
    const std::size_t last =
        std::clamp<long long>(tBandLast, static_cast<long long>(first), static_cast<long long>(rows));
    for (std::size_t i = first * rowBytes; i + 3 < last * rowBytes; i += 4) {
        image.pixels[i] = c.r;
        image.pixels[i + 1] = c.g;
        image.pixels[i + 2] = c.b;
        image.pixels[i + 3] = c.a;
    }
}

void CpuRasterizer::FillRect(platform::RgbaImage& image, int left, int top, int width, int height, Rgba8 c) {
    const int x0 = std::max(left, 0), y0 = std::max(top, 0);
    // The sum is formed in long before it is cut to the image; x1 and y1 are exclusive.
    const int x1 = std::min<long>(static_cast<long>(left) + width, static_cast<long>(image.width));
    const int y1 = std::min<long>(static_cast<long>(top) + height, static_cast<long>(image.height));
    // The half-pixel shifts pass the centres of the first and last pixel. For left = 2 and width =
    // 3 the span is 2.5 to 4.5, which is pixels 2, 3 and 4; a zero width gives hi < lo and paints
    // nothing.
    for (int y = y0; y < y1; ++y) Span(image, y, static_cast<float>(x0) + 0.5f, static_cast<float>(x1) - 0.5f, c);
}

void CpuRasterizer::FillDisc(platform::RgbaImage& image, Vector2 centre, float radius, Rgba8 c) {
    if (!Finite(centre) || !(radius > 0.0f)) return;
    int y0, y1;
    RowRange(image, centre.y - radius, centre.y + radius, y0, y1);
    for (int y = y0; y <= y1; ++y) {
        Interval span;
        CircleRow(span, centre, radius, static_cast<float>(y) + 0.5f);
        Span(image, y, span.lo, span.hi, c);
    }
}

// Each row is the union of three parts: the chord of the disc at a, the chord of the disc at b,
// and the slice of the rectangle between them.
void CpuRasterizer::StrokeSegment(platform::RgbaImage& image, Vector2 a, Vector2 b, float width, Rgba8 c) {
    const float r = width * 0.5f;
    if (!Finite(a) || !Finite(b) || !(r > 0.0f)) return;
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    int y0, y1;
    RowRange(image, std::min(a.y, b.y) - r, std::max(a.y, b.y) + r, y0, y1);
    // A zero-length segment gets a zero direction in place of a division by zero; the rectangle is
    // then skipped and the two equal caps leave a disc.
    const float ux = length > 0.0f ? dx / length : 0.0f, uy = length > 0.0f ? dy / length : 0.0f;
    for (int y = y0; y <= y1; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        Interval span;
        CircleRow(span, a, r, py);
        CircleRow(span, b, r, py);
        if (length > 0.0f) {
            // The rectangle between the caps: 0 <= (p - a).u <= length, |(p - a).n| <= r.
            float xl = -std::numeric_limits<float>::infinity(), xh = std::numeric_limits<float>::infinity();
            const float ry = py - a.y;
            // Both conditions are linear in x, with u = (ux, uy) and n = (-uy, ux). For a = (2,
            // 5), b = (8, 5), width 4 and py = 5.5, the first gives x from 2 to 8 and the second
            // holds for the whole row, as 0.5 lies within 2 of the axis. The caps then widen the
            // span to about 0.06 to 9.94.
            if (LinearBand(ux, ry * uy - a.x * ux, 0.0f, length, xl, xh) &&
                LinearBand(-uy, ry * ux + a.x * uy, -r, r, xl, xh) && std::isfinite(xl) && std::isfinite(xh))
                span.Join(xl, xh);
        }
        Span(image, y, span.lo, span.hi, c);
    }
}

void CpuRasterizer::StrokePolyline(platform::RgbaImage& image, std::span<const Vector2> points, float width,
                                   bool closed, Rgba8 c) {
    // Neighbouring segments both paint their shared joint. That does not show, since Span
    // overwrites pixels and does not blend them.
    for (std::size_t i = 1; i < points.size(); ++i) StrokeSegment(image, points[i - 1], points[i], width, c);
    if (closed && points.size() > 2) StrokeSegment(image, points.back(), points.front(), width, c);
}

void CpuRasterizer::FillPolygonNonZero(platform::RgbaImage& image, std::span<const Vector2> points, Rgba8 c) {
    if (points.size() < 3) return;
    for (const auto& p : points)
        if (!Finite(p)) return;
    float top = points[0].y, bottom = points[0].y;
    for (const auto& p : points) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    int y0, y1;
    RowRange(image, top, bottom, y0, y1);
    struct Crossing {
        float x;
        int winding;
    };
    std::vector<Crossing> crossings;
    for (int y = y0; y <= y1; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        crossings.clear();
        // j trails i and starts at the last point, so the closing side is included without
        // repeating the first point.
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const Vector2 p = points[j], q = points[i];
            // Using <= on both ends counts a vertex lying exactly on the centre line with one side
            // only, so an outline passing through it crosses once. Horizontal edges are skipped as
            // well, which keeps the divisor below non-zero.
            if ((p.y <= py) == (q.y <= py)) continue;  // the edge does not cross this row's centre line
            const float t = (py - p.y) / (q.y - p.y);
            crossings.push_back({p.x + t * (q.x - p.x), q.y > p.y ? 1 : -1});
        }
        std::sort(crossings.begin(), crossings.end(), [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
        int winding = 0;
        for (std::size_t k = 0; k + 1 < crossings.size(); ++k) {
            // The running sum tells how often the outline winds around the gap up to the next
            // crossing. Two overlapping loops of the same direction give 1, 2, 1, 0, so their
            // overlap is filled too.
            winding += crossings[k].winding;
            // Centres in [x_k, x_k+1): the half-open span keeps shared edges single-painted.
            if (winding != 0) Span(image, y, crossings[k].x, std::nextafter(crossings[k + 1].x, -INFINITY), c);
        }
    }
}

}  // namespace scrivora
