// PNG export of one drawing (200 strokes, a few discs and fills) at full size
// (4096 x 2250) and as the thumbnail (512 x 282), side by side with the same strokes
// rasterised by Cairo (no anti-aliasing, round caps) and written as PNG by Cairo.
// Times are wall-clock (ours deflates on a few threads); each product's PNG settings
// stand in the benchmark's label beside its figures.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include "drawing/BitmapCreator.h"
#include "drawing/PNGExport.h"
#include "platform/codec/PngStripEncoder.h"

#include <algorithm>
#include <string>
#include <thread>

namespace scrivora::bench {
// Random polylines over the world box (-9, -5.15)..(9, 5.15), seeded (drawing_bench_strokes.cpp).
std::vector<LineInformation> RandomStrokes(int count, int pointsPerStroke, std::uint32_t seed = 7);
}  // namespace scrivora::bench

namespace {

using namespace scrivora;

// Uses the default seed, so each call returns the same picture and the benchmarks can be compared
// with each other.
std::vector<LineInformation> Drawing() {
    auto lines = bench::RandomStrokes(200, 30);
    for (int i = 0; i < 10; ++i) {
        LineInformation disc;
        disc.DrawElementType = DrawElementT::Disc;
        disc.BrushSize = 30;
        disc.Color = 0x3366CC;
        // Ten discs in a row along the top, with centres from x -8 to 6.4.
        disc.Points = {{-8.0f + 1.6f * static_cast<float>(i), 4.0f}};
        lines.push_back(disc);
        LineInformation fill;
        fill.DrawElementType = DrawElementT::Fill;
        fill.Color = 0x22AA44;
        const float x = -8.0f + 1.6f * static_cast<float>(i);
        // A triangle 1.2 wide in a 1.6 pitch: the first spans x -8 to -6.8 and the next starts at
        // -6.4, so the fills do not touch each other.
        fill.Points = {{x, -5.0f}, {x + 1.2f, -5.0f}, {x + 0.6f, -3.5f}};
        lines.push_back(fill);
    }
    return lines;
}

// Times CreateByteArray as a whole, from the line list to the finished PNG; building the drawing
// stays outside the loop.
void ScrivoraPng(benchmark::State& state, const PNGExport::ZoPNGExportConfig& config) {
    const auto lines = Drawing();
    std::size_t bytes = 0;
    for (auto _ : state) bytes = PNGExport::CreateByteArray(lines, config)->size();
    state.counters["png_bytes"] = static_cast<double>(bytes);
    // Used for the label only; it does not limit the encoder. hardware_concurrency may return 0
    // when the count is unknown, which becomes 1, and 16 cores are reported as 8.
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1U, 8U);
    state.SetLabel("RGBA, zlib 9, filter 0 on every row, about six strips a thread on up to " +
                   std::to_string(threads) + " threads");
}

// Takes the same resolution, world box and brush factors from the config as CairoPng does, so the
// raster figures of the two describe the same picture.
void ScrivoraRasterOnly(benchmark::State& state, const PNGExport::ZoPNGExportConfig& config) {
    const auto lines = Drawing();
    for (auto _ : state) {
        auto image = BitmapCreator::CreateCanvas(lines, config.PngResolution, config.WorldCoordsPointMin,
                                                 config.WorldCoordsPointMax, false, config.BrushFac, config.DiscFac);
        benchmark::DoNotOptimize(image.pixels.data());
    }
}

// The encoder alone on the rasterised full-size picture; the argument caps its threads
// (0: the default).
void BM_Full_Scrivora_EncodeOnly(benchmark::State& state) {
    const auto& config = PNGExport::DefaultConfig();
    // Rasterised once before the loop, so the drawing cost stays out of the figure.
    const auto image = BitmapCreator::CreateCanvas(Drawing(), config.PngResolution, config.WorldCoordsPointMin,
                                                   config.WorldCoordsPointMax, false, config.BrushFac, config.DiscFac);
    const auto threads = static_cast<unsigned>(state.range(0));
    for (auto _ : state) {
        // Level 9 matches the label set in ScrivoraPng; keep the two in step.
        auto bytes = platform::EncodeUnfilteredPng(image, {.zlibLevel = 9, .maxThreads = threads});
        benchmark::DoNotOptimize(bytes->data());
    }
}

// Cairo hands over the PNG in consecutive pieces, so each call must append and not replace. The
// closure is the vector given to cairo_surface_write_to_png_stream; a status other than success
// would end the write.
cairo_status_t CollectBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::vector<unsigned char>*>(closure)->insert(static_cast<std::vector<unsigned char>*>(closure)->end(),
                                                              data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

// With encode false the loop stops after rasterising and sets neither counter nor label. Creating
// and freeing the surface is part of the time in both cases.
void CairoPng(benchmark::State& state, const PNGExport::ZoPNGExportConfig& config, bool encode) {
    // Cairo paints later shapes over earlier ones, so the lines must already be in drawing order.
    // Ordering them here keeps that work out of the timing.
    const auto lines = BitmapCreator::OrderedCopy(Drawing());
    const int w = config.PngResolution.first, h = config.PngResolution.second;
    // These are the extents of the world box, not scale factors; px divides by them, so neither
    // may be zero.
    const float sx = config.WorldCoordsPointMax.x - config.WorldCoordsPointMin.x;
    const float sy = config.WorldCoordsPointMax.y - config.WorldCoordsPointMin.y;
    // Maps world to pixel coordinates and flips y, since Cairo's rows run downwards: the box's top
    // left corner becomes (0, 0), its centre (w/2, h/2) and its bottom right corner (w, h).
    const auto px = [&](SerializableV2 p) {
        return std::pair<double, double>{w * (p.x - config.WorldCoordsPointMin.x) / sx,
                                         (1.0 - (p.y - config.WorldCoordsPointMin.y) / sy) * h};
    };
    std::size_t bytes = 0;
    for (auto _ : state) {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* cr = cairo_create(surface);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        // A new ARGB32 surface starts transparent; painting it white gives an opaque background.
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        for (const auto& l : lines) {
            // Colours are packed as 0xRRGGBB and Cairo wants 0 to 1, so the discs' 0x3366CC
            // becomes 0.2, 0.4, 0.8.
            cairo_set_source_rgb(cr, ((l.Color >> 16) & 0xFF) / 255.0, ((l.Color >> 8) & 0xFF) / 255.0,
                                 (l.Color & 0xFF) / 255.0);
            if (l.DrawElementType == DrawElementT::Line && l.Points.size() >= 2) {
                cairo_set_line_width(cr, l.BrushSize * config.BrushFac);
                for (std::size_t i = 1; i < l.Points.size(); ++i) {
                    const auto [ax, ay] = px(l.Points[i - 1]);
                    const auto [bx, by] = px(l.Points[i]);
                    cairo_move_to(cr, ax, ay);
                    cairo_line_to(cr, bx, by);
                    // Each segment is stroked by itself, so a 30-point line takes 29 strokes and
                    // the round caps form the joints. The stroke also clears the path for the next
                    // segment.
                    cairo_stroke(cr);
                }
            } else if (l.DrawElementType == DrawElementT::Disc && !l.Points.empty()) {
                const auto [cx, cy] = px(l.Points[0]);
                // The brush size times DiscFac is the radius in pixels. The path is empty here, as
                // every earlier shape ended in a call that clears it; a leftover point would be
                // joined to the arc by a line.
                cairo_arc(cr, cx, cy, l.BrushSize * config.DiscFac, 0, 6.283185307);
                cairo_fill(cr);
            } else if (l.Points.size() >= 3) {
                // Reached by fills of three points or more; shorter ones draw nothing.
                for (std::size_t i = 0; i < l.Points.size(); ++i) {
                    const auto [x, y] = px(l.Points[i]);
                    if (i == 0) cairo_move_to(cr, x, y);
                    else
                        cairo_line_to(cr, x, y);
                }
                // Closing the path gives the outline its last edge, with a round join where it
                // meets the first.
                cairo_close_path(cr);
                cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
                // Keeps the path for the outline stroke below; a plain cairo_fill would clear it
                // and leave nothing to stroke.
                cairo_fill_preserve(cr);
                cairo_set_line_width(cr, BitmapCreator::FILL_STROKE_WIDTH * config.BrushFac);
                cairo_stroke(cr);
            }
        }
        // Completes any pending drawing, so the raster-only runs include it in their time too.
        cairo_surface_flush(surface);
        if (encode) {
            // A new vector per iteration, so the size reported is that of one picture.
            std::vector<unsigned char> png;
            cairo_surface_write_to_png_stream(surface, CollectBytes, &png);
            bytes = png.size();
        }
        // The context holds its own reference to the surface, so the pixels are freed only once
        // both are released.
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    if (encode) {
        state.counters["png_bytes"] = static_cast<double>(bytes);
        // Cairo writes an opaque ARGB32 surface as RGB through libpng's defaults.
        state.SetLabel("RGB, zlib 6, adaptive row filters, one thread");
    }
}

void BM_Full_Scrivora_Png(benchmark::State& s) { ScrivoraPng(s, PNGExport::DefaultConfig()); }
void BM_Full_Cairo_Png(benchmark::State& s) { CairoPng(s, PNGExport::DefaultConfig(), true); }
void BM_Full_Scrivora_RasterOnly(benchmark::State& s) { ScrivoraRasterOnly(s, PNGExport::DefaultConfig()); }
void BM_Full_Cairo_RasterOnly(benchmark::State& s) { CairoPng(s, PNGExport::DefaultConfig(), false); }
void BM_Thumb_Scrivora_Png(benchmark::State& s) { ScrivoraPng(s, PNGExport::ThumbnailConfig()); }
void BM_Thumb_Cairo_Png(benchmark::State& s) { CairoPng(s, PNGExport::ThumbnailConfig(), true); }
void BM_Thumb_Scrivora_RasterOnly(benchmark::State& s) { ScrivoraRasterOnly(s, PNGExport::ThumbnailConfig()); }

// Real time is needed because the default CPU time covers the main thread alone and would miss
// work done on the encoder's other threads.
BENCHMARK(BM_Full_Scrivora_Png)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Full_Cairo_Png)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Full_Scrivora_RasterOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Full_Cairo_RasterOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
// Argument 1 gives the single-threaded figure, the one to set beside Cairo's one-thread encoder.
BENCHMARK(BM_Full_Scrivora_EncodeOnly)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Thumb_Scrivora_Png)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Thumb_Cairo_Png)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Thumb_Scrivora_RasterOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
