// Rasterises vector and pixel drawings into RGBA bitmaps of at most 4096 x 4096, drawing bands of
// rows on a few threads.
#include "drawing/BitmapCreator.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <thread>

#include "drawing/CpuRasterizer.h"
#include "drawing/LineMinMaxHelper.h"

namespace scrivora {
namespace {

// 4096 x 4096 is the largest export we build (the full-size image is 4096 x 2250).
constexpr long kMaxExportPixels = 4096L * 4096L;

std::vector<Vector2> AsVectors(const std::vector<SerializableV2>& points) {
    std::vector<Vector2> out;
    out.reserve(points.size());
    for (const auto& p : points) out.push_back(p.ToVector2());
    return out;
}

// Runs draw() for bands of rows, each under a CpuRasterizer::RowBand, on a few threads
// (the caller's included): the result is the pixels of one pass. There are several bands
// a thread, taken in turn, so a thread the system holds back delays only its own band.
// An error on any band is raised here.
template <typename Draw>
void DrawInBands(const platform::RgbaImage& image, Draw draw) {
    // draw() runs once per band and several runs overlap in time, so it must paint the whole
    // picture each time, background included, and may share just data that it reads or rows of its
    // own band.
    constexpr int kRowsPerBand = 64;
    const int height = static_cast<int>(image.height);
    // Rounds up so that a short last band is counted: 2250 rows give 36 bands, the last one
    // covering rows 2240 to 2249.
    const int bands = std::max(1, (height + kRowsPerBand - 1) / kRowsPerBand);
    // hardware_concurrency() may return 0, which the clamp lifts to 1. There are at most 8 threads
    // and never more than bands.
    const int threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, std::min(8, bands));
    // One slot per band: an index is handed out once, so no two threads write the same slot and no
    // lock is needed.
    std::vector<std::exception_ptr> failures(static_cast<std::size_t>(bands));
    std::atomic<int> next{0};
    auto work = [&] {
        for (int index; (index = next.fetch_add(1)) < bands;) {
            try {
                CpuRasterizer::RowBand rows(index * kRowsPerBand, std::min(height, (index + 1) * kRowsPerBand));
                draw();
            } catch (...) {
                // An exception leaving a thread's function would end the program, so it is parked
                // here and the thread goes on with the next band.
                failures[static_cast<std::size_t>(index)] = std::current_exception();
            }
        }
    };
    std::vector<std::thread> helpers;
    try {
        // Starts at 1 because the calling thread does its share through work() below.
        for (int i = 1; i < threads; ++i) helpers.emplace_back(work);
    } catch (const std::exception&) {
        // Fewer threads: the ones running (and this one) take every band.
    }
    work();
    // Joining comes before the failures are read and before the locals that work captured by
    // reference go away. If several bands failed, the error of the topmost one is raised.
    for (auto& helper : helpers) helper.join();
    for (const auto& failure : failures)
        if (failure) std::rethrow_exception(failure);
}

}  // namespace

platform::RgbaImage BitmapCreator::NewBitmap(Size size) {
    // The limit is on the pixel count, not on each side: 8192 x 2048 is exactly as large as 4096 x
    // 4096 and passes too.
    if (size.first <= 0 || size.second <= 0 || static_cast<long>(size.first) * size.second > kMaxExportPixels)
        throw std::invalid_argument("bitmap size " + std::to_string(size.first) + "x" + std::to_string(size.second));
    return platform::RgbaImage(size.first, size.second);
}

std::vector<LineInformation> BitmapCreator::OrderedCopy(std::span<const LineInformation> lines) {
    std::vector<LineInformation> copies(lines.begin(), lines.end());
    // The order decides what covers what, since Create paints the records one after another.
    // Within a layer a fill with SortingOrder 9 still comes before a line with 1, because the
    // sorting order is compared last.
    std::stable_sort(copies.begin(), copies.end(), [](const LineInformation& a, const LineInformation& b) {
        if (a.Layer != b.Layer) return a.Layer < b.Layer;
        if (a.IsFill() != b.IsFill()) return a.IsFill();
        return a.SortingOrder < b.SortingOrder;
    });
    return copies;
}

void BitmapCreator::ApplyBG(platform::RgbaImage& b, bool transparent) {
    CpuRasterizer::Fill(b, transparent ? Rgba8{0, 0, 0, 0} : Rgba8{255, 255, 255, 255});
}

void BitmapCreator::DrawLine(platform::RgbaImage& g, const LineInformation& l, float brushFac) {
    if (l.Points.size() < 2) return;
    const auto points = AsVectors(l.Points);
    CpuRasterizer::StrokePolyline(g, points, static_cast<float>(l.BrushSize) * brushFac, false,
                                  CpuRasterizer::FromHex(l.Color));
}

void BitmapCreator::DrawDisc(platform::RgbaImage& g, const LineInformation& l, float discFac) {
    if (l.Points.empty()) return;
    CpuRasterizer::FillDisc(g, l.Points.front().ToVector2(), static_cast<float>(l.BrushSize) * discFac,
                            CpuRasterizer::FromHex(l.Color));
}

// The outline width comes from FILL_STROKE_WIDTH and brushFac; the record's BrushSize plays no
// part here.
void BitmapCreator::DrawShape(platform::RgbaImage& g, const LineInformation& l, float brushFac) {
    const auto points = AsVectors(l.Points);
    const Rgba8 color = CpuRasterizer::FromHex(l.Color);
    CpuRasterizer::FillPolygonNonZero(g, points, color);
    CpuRasterizer::StrokePolyline(g, points, FILL_STROKE_WIDTH * brushFac, true, color);
}

// The point is a grid cell, scaled to the block's top left pixel: cell (3,2) at pixel size 54
// fills 54 x 54 pixels from (162,108). Unlike PreparePointCoordinates this does not flip y.
void BitmapCreator::DrawPixel(platform::RgbaImage& g, const LineInformation& l, int pixelSize) {
    if (l.Points.empty()) return;
    const float left = std::floor(l.Points.front().x * static_cast<float>(pixelSize));
    const float top = std::floor(l.Points.front().y * static_cast<float>(pixelSize));
    // Written as negations so that NaN is dropped as well; what remains fits an int, outside whose
    // range the casts below would be undefined.
    if (!(std::abs(left) < 1e8f) || !(std::abs(top) < 1e8f)) return;
    CpuRasterizer::FillRect(g, static_cast<int>(left), static_cast<int>(top), pixelSize, pixelSize,
                            CpuRasterizer::FromHex(l.Color));
}

platform::RgbaImage BitmapCreator::Create(std::span<const LineInformation> lines, Size targetSize, bool transparent,
                                          float brushFac, float discFac) {
    platform::RgbaImage bitmap = NewBitmap(targetSize);
    DrawInBands(bitmap, [&] {
        ApplyBG(bitmap, transparent);
        // Paints in the order given. Sorting is left to the callers, as CreateCanvas and
        // CreateNormalised do with OrderedCopy.
        for (const auto& line : lines) {
            switch (line.DrawElementType) {
                case DrawElementT::Line: DrawLine(bitmap, line, brushFac); break;
                case DrawElementT::Disc: DrawDisc(bitmap, line, discFac); break;
                case DrawElementT::Shape:
                case DrawElementT::Fill: DrawShape(bitmap, line, brushFac); break;
                default: break;
            }
        }
    });
    return bitmap;
}

// Rewrites the points in place and leaves IsNormalized as it was, so it must run once, on copies.
// scale must be non-zero on both axes.
void BitmapCreator::PreparePointCoordinates(std::vector<LineInformation>& lines, Vector2 corner, Vector2 scale,
                                            Size size) {
    const float w = static_cast<float>(size.first), h = static_cast<float>(size.second);
    for (auto& line : lines) {
        for (auto& p : line.Points) {
            float x = p.x, y = p.y;
            if (!line.IsNormalized) {  // normalised records already hold 0..1 canvas coordinates
                x = (x - corner.x) / scale.x;
                y = (y - corner.y) / scale.y;
            }
            // Flips y, as the drawing's y grows upwards and the image's rows grow downwards: (0.5,
            // 0.25) on a 4096 x 2250 image becomes (2048, 1687.5).
            p = {w * x, (1.0f - y) * h};
        }
    }
}

platform::RgbaImage BitmapCreator::CreateCanvas(std::span<const LineInformation> lines, Size targetSize,
                                                Vector2 downLeft, Vector2 upRight, bool transparent, float brushFac,
                                                float discFac) {
    std::vector<LineInformation> copies = OrderedCopy(lines);
    // The box's size is max - min (|min| + max only equals it for a box round 0).
    PreparePointCoordinates(copies, downLeft, {upRight.x - downLeft.x, upRight.y - downLeft.y}, targetSize);
    return Create(copies, targetSize, transparent, brushFac, discFac);
}

platform::RgbaImage BitmapCreator::CreateNormalised(std::span<const LineInformation> lines, Size targetSize,
                                                    bool transparent, float brushFac, float discFac) {
    std::vector<LineInformation> copies = OrderedCopy(lines);
    const auto box = LineMinMaxHelper::GetMinMax(copies);
    // One divisor for both axes keeps the proportions on a square target: a 4 x 2 box spans 0..1
    // in x and 0..0.5 in y.
    float side = box.LongerSide();
    // A drawing without extent, such as one whose points all coincide, would otherwise be divided
    // by zero. The negated test catches NaN too.
    if (!(side > 0.0f)) side = 1.0f;
    PreparePointCoordinates(copies, {box.MinX, box.MinY}, {side, side}, targetSize);
    return Create(copies, targetSize, transparent, brushFac, discFac);
}

int BitmapCreator::PixelSizeForGrid(Size grid) {
    if (grid.first <= 0 || grid.second <= 0) return 0;
    // The largest whole block size that fits both limits: a 64 x 27 grid allows 54 by width and 55
    // by height, so 54 is taken and the image becomes 3456 x 1458.
    return static_cast<int>(std::min(std::floor(kPixelArtMaxWidthPx / static_cast<float>(grid.first)),
                                     std::floor(kPixelArtMaxHeightPx / static_cast<float>(grid.second))));
}

platform::RgbaImage BitmapCreator::CreatePixelCanvas(std::span<const LineInformation> lines, Size targetCanvasSize,
                                                     bool transparent) {
    // An empty grid, or one with more cells along a side than the limit has pixels, gives 0 here;
    // the bitmap size is then 0 and NewBitmap throws.
    const int s = PixelSizeForGrid(targetCanvasSize);
    std::vector<LineInformation> copies(lines.begin(), lines.end());
    return CreatePixelArt(copies, {targetCanvasSize.first * s, targetCanvasSize.second * s}, s, transparent);
}

platform::RgbaImage BitmapCreator::CreatePixelArt(std::span<const LineInformation> lines, Size canvasSize,
                                                  int sizeOfPixel, bool transparent) {
    platform::RgbaImage bitmap = NewBitmap(canvasSize);
    DrawInBands(bitmap, [&] {
        ApplyBG(bitmap, transparent);
        for (const auto& line : lines) DrawPixel(bitmap, line, sizeOfPixel);
    });
    return bitmap;
}

}  // namespace scrivora
