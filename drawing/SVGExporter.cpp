// Writes a vector drawing as an SVG document with locale-independent shortest numbers, normalised
// records taken back to world units first.
#include "drawing/SVGExporter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/log/LogHelper.h"
#include "drawing/BitmapCreator.h"
#include "drawing/LineMinMaxHelper.h"
#include "platform/runtime/FileHelper.h"

namespace scrivora {
namespace {

// Shortest round-trip decimal text, independent of the locale.
std::string Number(float value) {
    char buffer[32];
    // to_chars writes no terminating zero, so the string is built from the end pointer it returns.
    // The shortest text of a float fits well within 32 characters.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Cuts toward zero: 12.9 gives "12" and -0.7 gives "0". NaN and infinities become "0", and the
// clamp keeps huge values inside the range of long long, where the cast is defined.
std::string Truncated(float value) {
    if (!std::isfinite(value)) return "0";
    const double t = std::trunc(static_cast<double>(value));
    return std::to_string(static_cast<long long>(std::clamp(t, -9.0e15, 9.0e15)));
}

std::string Colour(std::int32_t color) {
    // Exactly '#', six hex digits and the terminating zero. The masks drop bits above the low 24,
    // which would otherwise widen the text.
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X", (color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF);
    return buffer;
}

}  // namespace

std::optional<std::string> SVGExporter::BuildDocument(std::span<const LineInformation> lines) {
    if (lines.empty()) return std::nullopt;
    // The points are rescaled in place below, so this works on copies. Their order is also the
    // paint order, as later SVG elements cover earlier ones.
    std::vector<LineInformation> copies = BitmapCreator::OrderedCopy(lines);
    // Normalised records are first taken from the 0..1 canvas range into world units
    // of the surface they were normalised to (that of the caller's first record).
    const LineInformation& reference = lines.front();
    // One record decides for all copies, and the zero checks protect the divisions. With
    // ScaleFactorWidth 0.5 and AspectRatio 2, sx is 2 and sy is 1, so the point (0.5, 0.5) becomes
    // (1, 0.5).
    if (reference.IsNormalized && reference.ScaleFactorWidth != 0.0f && reference.AspectRatio != 0.0f) {
        const float sx = 1.0f / reference.ScaleFactorWidth;
        const float sy = 1.0f / (reference.ScaleFactorWidth * reference.AspectRatio);
        for (auto& line : copies)
            for (auto& p : line.Points) p = {p.x * sx, p.y * sy};
    }
    // Has to follow the rescaling, because place() subtracts this box from points in world units.
    const auto box = LineMinMaxHelper::GetMinMax(copies);
    // Every point maps into the view box: (100 (x - minX), 100 (maxY - y)).
    const auto place = [&](const SerializableV2& p) {
        // SVG's y axis runs downward, hence the flip. With MinX 1 and MaxY 3, the point (1.5, 2)
        // lands at (50, 100).
        return Vector2{SCALE_FIX * (p.x - box.MinX), SCALE_FIX * (box.MaxY - p.y)};
    };
    const auto path = [&](const LineInformation& line, bool closed) {
        std::string d;
        for (std::size_t i = 0; i < line.Points.size(); ++i) {
            const Vector2 q = place(line.Points[i]);
            // Path corners are cut to whole SVG units, a hundredth of a world unit, which keeps
            // long strokes short in the file.
            d += (i == 0 ? "M " : "L ") + Truncated(q.x) + "," + Truncated(q.y) + " \n";
        }
        if (closed) d += "z";
        return d;
    };

    std::string body;
    for (const auto& line : copies) {
        // Brush size 5 gives a stroke width of 4; a disc of the same size gets radius 2, so a dot
        // is as wide as a line.
        const std::string strokeWidth = Number(static_cast<float>(line.BrushSize) / 1.25f);
        const std::string colour = Colour(line.Color);
        switch (line.DrawElementType) {
            case DrawElementT::Line:
                if (line.Points.size() < 2) break;
                body += "<path stroke-width=\"" + strokeWidth + "\" stroke=\"" + colour +
                        "\" fill-opacity=\"0\" fill=\"#FFFFFF\" d=\"" + path(line, false) + "\" />\n";
                break;
            case DrawElementT::Disc: {
                if (line.Points.empty()) break;
                const Vector2 c = place(line.Points.front());
                body += "<circle r=\"" + Number(static_cast<float>(line.BrushSize) / 2.5f) + "\" fill=\"" + colour +
                        "\" cx=\"" + Number(c.x) + "\" cy=\"" + Number(c.y) + "\" />\n";
                break;
            }
            case DrawElementT::Shape:
            case DrawElementT::Fill:
                // Fewer than three corners enclose no area. The outline is stroked in the fill
                // colour too, so the shape extends half a stroke width beyond its corners.
                if (line.Points.size() < 3) break;
                body += "<path stroke-width=\"" + strokeWidth + "\" stroke=\"" + colour + "\" fill=\"" + colour +
                        "\" fill-opacity=\"1\" d=\"" + path(line, true) + "\" />\n";
                break;
            default: break;
        }
    }
    // Reached when records exist but none produced an element, for example only pixel art or
    // strokes of a single point.
    if (body.empty()) return std::nullopt;
    // A box without a finite extent gives a size of 0, so "inf" or "nan" never gets into the
    // viewBox.
    const float width = std::isfinite(box.Width()) ? SCALE_FIX * box.Width() : 0.0f;
    const float height = std::isfinite(box.Height()) ? SCALE_FIX * box.Height() : 0.0f;
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + Number(width) + " " + Number(height) + "\">\n" +
           body + "</svg>\n";
}

bool SVGExporter::ExportToFile(const std::filesystem::path& path, std::span<const LineInformation> lines) {
    const auto document = BuildDocument(lines);
    if (!document) return false;
    const auto status = platform::FileHelper::WriteAtomic(path, std::string_view(*document));
    if (!status.Ok()) {
        LogHelper::Error("Error saving svg with filename '" + path.string() + "': " + status.message);
        return false;
    }
    return true;
}

}  // namespace scrivora
