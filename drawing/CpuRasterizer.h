#pragma once
// Software rasteriser of the exports: round-capped strokes, discs and non-zero
// polygons, opaque and without anti-aliasing. A pixel is painted when its centre lies
// inside the shape. Stateless; safe on any thread for distinct images, or for distinct
// row bands (RowBand) of one image.
#include <cstdint>
#include <span>

#include "platform/codec/RgbaImage.h"
#include "drawing/SerializableV2.h"

namespace scrivora {

struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

class CpuRasterizer {
public:
    static Rgba8 FromHex(std::int32_t color) {
        return {static_cast<std::uint8_t>((color >> 16) & 0xFF), static_cast<std::uint8_t>((color >> 8) & 0xFF),
                static_cast<std::uint8_t>(color & 0xFF), 255};
    }

    // While one lives, every call on its thread paints only rows [first, last): bands of one
    // picture drawn on several threads give the very pixels of one pass, as each row is
    // computed from the shapes alone.
    class RowBand {
    public:
        RowBand(int first, int last);
        ~RowBand();
        RowBand(const RowBand&) = delete;
        RowBand& operator=(const RowBand&) = delete;

    private:
        int previousFirst_;
        int previousLast_;
    };

    static void Fill(platform::RgbaImage& image, Rgba8 color);
    static void FillRect(platform::RgbaImage& image, int left, int top, int width, int height, Rgba8 color);
    static void FillDisc(platform::RgbaImage& image, Vector2 centre, float radius, Rgba8 color);
    // A segment of the given width with round caps (a capsule).
    static void StrokeSegment(platform::RgbaImage& image, Vector2 a, Vector2 b, float width, Rgba8 color);
    // Consecutive points joined by round-capped segments; closed adds the last side.
    static void StrokePolyline(platform::RgbaImage& image, std::span<const Vector2> points, float width, bool closed,
                               Rgba8 color);
    static void FillPolygonNonZero(platform::RgbaImage& image, std::span<const Vector2> points, Rgba8 color);
};

}  // namespace scrivora
