#pragma once
// The fill tool's obstacle grid: one signed byte per cell over a world box, row 0 at
// the top of the box. Strokes are rasterised into it as blocked cells.
//
// Cell values: 0 free, -1 blocked (a stroke, or a dead end of a hull walk), -2 on a
// connected hull, -9 start cell of a hull walk.
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "drawing/LineInformation.h"
#include "drawing/SerializableV2.h"

namespace scrivora {

using GridCell = std::pair<int, int>;

class CollisionMatrix {
public:
    enum class Obstacle { Free = 0, OutOfBounds = 1, Obstacle = 2, Self = 3 };

    static constexpr std::int8_t kFree = 0;
    static constexpr std::int8_t kBlocked = -1;
    static constexpr std::int8_t kConnected = -2;
    static constexpr std::int8_t kWalkStart = -9;

    // Throws std::bad_alloc when the grid does not fit (the fill tool reports it) and
    // std::length_error for a box that gives no sensible grid.
    CollisionMatrix(float minX, float maxX, float minY, float maxY, float density);

    // Grid dimensions for a box, computed in float32 exactly as the grid does.
    static GridCell Dimensions(float minX, float maxX, float minY, float maxY, float density);
    bool WouldBeSameSize(float minX, float maxX, float minY, float maxY, float density) const;

    float MinX, MaxX, MinY, MaxY;
    float SourceWidth, SourceHeight;
    GridCell MatrixBounds() const { return {columns_, rows_}; }

    GridCell RealPosVecToCollMatrix(Vector2 pos) const;
    Vector2 CollMatrixPosToRealVec(int x, int y) const;
    Vector2 CollMatrixPosToRealVec(GridCell cell) const { return CollMatrixPosToRealVec(cell.first, cell.second); }

    // Unchecked cell access: only for coordinates inside the grid.
    std::int8_t& operator()(int x, int y) { return cells_[Index(x, y)]; }
    std::int8_t operator()(int x, int y) const { return cells_[Index(x, y)]; }
    std::int8_t& operator[](GridCell c) { return (*this)(c.first, c.second); }

    Obstacle CheckFree(int x, int y) const;
    Obstacle CheckFree(GridCell c) const { return CheckFree(c.first, c.second); }
    bool OutOfBounds(int x, int y) const { return x < 0 || y < 0 || x >= columns_ || y >= rows_; }
    bool OutOfBounds(GridCell c) const { return OutOfBounds(c.first, c.second); }
    // Free means inside the grid and 0.
    bool IsFree(int x, int y) const { return !OutOfBounds(x, y) && (*this)(x, y) == kFree; }

    void PlotToMatrix(int x, int y);
    void BlockLine(Vector2 a, Vector2 b);
    void BlockLine(Vector2 a, Vector2 b, float width);
    void LoadBlockedLines(std::span<const LineInformation> records);
    void Clear();

    // The grid as text, rows top to bottom, cells separated by " ".
    std::string MatrixString() const;

private:
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(x) * rows_ + y; }
    void WalkCells(GridCell from, GridCell to);

    int columns_ = 0;
    int rows_ = 0;
    std::vector<std::int8_t> cells_;  // indexed [x][y], contiguous
};

}  // namespace scrivora
