#pragma once
// The size of a pixel-art grid. The match settings' granularity picks a factor f that
// scales the grid's configured columns and rows: 0 -> 0.7, 1 -> 1.0, 2 -> 1.41,
// 3 -> 1.75, anything else 1.0. Each product is taken in double, narrowed to float and
// rounded half to even, so 44 x 22 gives 31 x 15, 44 x 22, 62 x 31 and 77 x 38.
#include <cstdint>

namespace scrivora {

struct PixelGridSize {
    int columns = 0;
    int rows = 0;
    int BlockCount() const { return columns * rows; }
    bool operator==(const PixelGridSize&) const = default;
};

class PixelGranularity {
public:
    // The grid size the program assumes at factor 1 wherever no canvas is at hand.
    static constexpr int kDefaultColumns = 44;
    static constexpr int kDefaultRows = 22;

    static double GetScaleFactorThroughGranularity(int granularity);
    static PixelGridSize GridFor(int granularity, int configColumns, int configRows);
    static PixelGridSize GetCanvasPixelWidthAndHeightWithGranularity(int granularity) {
        return GridFor(granularity, kDefaultColumns, kDefaultRows);
    }
};

// The grid configured last by any pixel canvas of a client; (0, 0) until one is. Pixel
// drawings shown without a grid at hand are drawn at this size.
struct LastPixelGrid {
    PixelGridSize LastGridSize;
    int LastCanvasWidth = 0;
    int LastCanvasHeight = 0;
    void Remember(PixelGridSize size) {
        LastGridSize = size;
        LastCanvasWidth = size.columns;
        LastCanvasHeight = size.rows;
    }
};

}  // namespace scrivora
