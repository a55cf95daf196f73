// Stroke points (any floats, NaN and infinities included) through the shape tessellator
// and the software rasteriser. The first byte picks polyline, polygon or disc; the rest
// are float pairs. Meshes must reference only their own vertices and hold finite numbers.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/render/ShapeTessellator.h"
#include "platform/render/SoftwareRasterizer.h"
#include "platform/runtime/RuntimeLog.h"

using namespace scrivora::platform;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Refusals are logged as warnings; keep the fuzzer's output readable and fast.
    static const bool quiet = (RuntimeLog::SetSink([](RuntimeLogLevel, std::string_view) {}), true);
    (void)quiet;
    if (size < 1) return 0;
    std::vector<Vector2> points;
    std::vector<float> widths;
    for (std::size_t at = 1; at + 12 <= size && points.size() < 512; at += 12) {
        float v[3];
        std::memcpy(v, data + at, sizeof v);
        points.push_back({v[0], v[1]});
        widths.push_back(v[2]);
    }
    ShapeTessellationConfig config;
    config.maxPolygonPoints = 256;
    const ShapeTessellator tessellator(config);
    Mesh mesh;
    const Color color{1, 0, 0, 0.5f};
    switch (data[0] % 3) {
        case 0:
            tessellator.AppendPolyline(points, widths, data[0] & 4 ? LineJoin::Simple : LineJoin::Round,
                                       data[0] & 8 ? LineCap::Flat : LineCap::Round, color, mesh);
            break;
        case 1: tessellator.AppendPolygon(points, color, mesh); break;
        default:
            if (!points.empty() && !widths.empty()) tessellator.AppendDisc(points[0], widths[0], color, mesh);
            break;
    }
    for (std::uint32_t i : mesh.indices)
        if (i >= mesh.vertices.size()) std::abort();
    for (const Vertex& v : mesh.vertices)
        if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y)) std::abort();
    SoftwareRasterizer raster(64, 64);
    raster.BeginFrame({0, 0, 0, 0});
    raster.DrawMesh(mesh, nullptr, FilterMode::Point);
    return 0;
}
