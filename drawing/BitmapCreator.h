#pragma once
// Rasterises drawing records into RGBA bitmaps: vector drawings in a world box or
// normalised to their own extent, and pixel drawings block by block. Works on copies
// of the records and keeps no state, so it may run on a worker thread. A picture is drawn
// in bands of rows on a few threads of the call's own (CpuRasterizer::RowBand), with the
// pixels of one pass.
#include <span>
#include <utility>
#include <vector>

#include "drawing/LineInformation.h"
#include "platform/codec/RgbaImage.h"

namespace scrivora {

class BitmapCreator {
public:
    static constexpr float FILL_STROKE_WIDTH = 6.0f;  // outline of shapes and fills, before BrushFac
    // Pixel drawings are exported at most this wide and high (in pixels) before rounding.
    static constexpr float kPixelArtMaxWidthPx = 3500.0f;
    static constexpr float kPixelArtMaxHeightPx = 1500.0f;

    using Size = std::pair<int, int>;  // width, height in pixels

    // Points must already be in pixel coordinates.
    static platform::RgbaImage Create(std::span<const LineInformation> lines, Size targetSize, bool transparent,
                                      float brushFac, float discFac);
    // Maps the box downLeft..upRight onto the image (scale = max - min per axis).
    static platform::RgbaImage CreateCanvas(std::span<const LineInformation> lines, Size targetSize, Vector2 downLeft,
                                            Vector2 upRight, bool transparent, float brushFac, float discFac);
    // Maps the drawing's own extent, keeping its proportions.
    static platform::RgbaImage CreateNormalised(std::span<const LineInformation> lines, Size targetSize,
                                                bool transparent, float brushFac, float discFac);
    // targetCanvasSize is the grid (columns, rows).
    static platform::RgbaImage CreatePixelCanvas(std::span<const LineInformation> lines, Size targetCanvasSize,
                                                 bool transparent);
    static platform::RgbaImage CreatePixelArt(std::span<const LineInformation> lines, Size canvasSize, int sizeOfPixel,
                                              bool transparent);

    static int PixelSizeForGrid(Size grid);
    // Layer ascending (-1 first), fills before other elements of a layer, then sorting
    // order ascending; stable.
    static std::vector<LineInformation> OrderedCopy(std::span<const LineInformation> lines);

    static void ApplyBG(platform::RgbaImage& b, bool transparent);
    static void DrawLine(platform::RgbaImage& g, const LineInformation& l, float brushFac);
    static void DrawDisc(platform::RgbaImage& g, const LineInformation& l, float discFac);
    static void DrawShape(platform::RgbaImage& g, const LineInformation& l, float brushFac);
    static void DrawPixel(platform::RgbaImage& g, const LineInformation& l, int pixelSize);

private:
    static void PreparePointCoordinates(std::vector<LineInformation>& lines, Vector2 corner, Vector2 scale, Size size);
    static platform::RgbaImage NewBitmap(Size size);
};

}  // namespace scrivora
