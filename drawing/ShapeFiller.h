#pragma once
// The fill tool's region search: strokes are rasterised into the obstacle grid, the
// border of the region around the pressed cell is walked, islands inside it are joined
// to the border through slits, and the cells become the corners of one polygon.
//
// Headless: the canvas creates the fill element, calls StartFill and applies the
// corners. Main thread only (the grid is shared between fills and reused).
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "drawing/CollisionMatrix.h"
#include "drawing/LineInformation.h"
#include "drawing/ShapeFillHullWalker.h"
#include "platform/runtime/ConfigCheck.h"

namespace scrivora {

struct ShapeFillerConfig {
    // Of the border cells that can lead to an island, every TraceUpSkips-th is searched
    // upwards. Values below 1 count as 1.
    int TraceUpSkips = 4;
    // Cell size: 0.03 world units on phones, 0.02 elsewhere.
    bool isMobile = false;
    // Corner simplification tolerance.
    float reduceToleranceWorldUnits = 0.04f;
    // Bound on all hull entries of one fill (outer hull plus islands); a region that
    // needs more fails instead of growing without end.
    std::size_t maxHullEntries = 1'000'000;

    float DensityWorldUnits() const { return isMobile ? 0.03f : 0.02f; }
    // Empty when usable, else what is wrong (platform/runtime/ConfigCheck.h).
    std::string Validate() const {
        if (!(reduceToleranceWorldUnits >= 0)) return "reduceToleranceWorldUnits must not be negative";
        if (maxHullEntries == 0) return "maxHullEntries must be above 0";
        return {};
    }
};

class ShapeFiller {
public:
    struct FillResult {
        bool Success = false;
        std::vector<Vector2> ReducedPoints;  // the polygon's corners in world units
    };

    explicit ShapeFiller(ShapeFillerConfig config = {})
        : config_(platform::RequireValid(config, "ShapeFillerConfig")) {}

    // origin: the pressed point; the box: the drawing surface; existingLines: the
    // canvas's strokes in world coordinates.
    FillResult StartFill(Vector2 origin, float minX, float maxX, float minY, float maxY,
                         std::span<const LineInformation> existingLines);

    GridCell StartPoint{0, 0};
    const ShapeFillerConfig& Config() const { return config_; }
    // The shared grid of the last fill (for diagnostics and tests); may be null.
    static const CollisionMatrix* Grid() { return collisionMatrix_.get(); }

private:
    bool PrepareGrid(float minX, float maxX, float minY, float maxY);
    void FindStartPoint(GridCell from);
    std::optional<std::vector<HullEntry>> CreateOuterHull(CollisionMatrix& grid);
    static bool DetermineEnclosingHull(const CollisionMatrix& grid, const std::vector<HullEntry>& hull,
                                       GridCell& leftest);
    bool ConnectInnerHulls(CollisionMatrix& grid, std::vector<HullEntry>& outer) const;
    static void MarkAsConnected(CollisionMatrix& grid, const std::vector<HullEntry>& hull);

    ShapeFillerConfig config_;
    // Reused by the next fill of the same size; one per thread, so clients filling on
    // their own threads never share it.
    static inline thread_local std::unique_ptr<CollisionMatrix> collisionMatrix_;
};

}  // namespace scrivora
