// Computes the pixel grid's size from the granularity, narrowing to float first so rounding
// matches.
#include "drawing/pixel/PixelGridSize.h"

#include <cmath>

namespace scrivora {
namespace {

// Narrowing to float first matters: 1.75 x 22 = 38.5 rounds to 38, 0.7 x 22 to 15.
int ScaledCount(double factor, int count) {
    const float product = static_cast<float>(factor * count);
    return static_cast<int>(std::nearbyint(product));
}

}  // namespace

double PixelGranularity::GetScaleFactorThroughGranularity(int granularity) {
    switch (granularity) {
        case 0: return 0.7;
        case 1: return 1.0;
        case 2: return 1.41;
        case 3: return 1.75;
        default: return 1.0;
    }
}

PixelGridSize PixelGranularity::GridFor(int granularity, int configColumns, int configRows) {
    const double f = GetScaleFactorThroughGranularity(granularity);
    return {ScaledCount(f, configColumns), ScaledCount(f, configRows)};
}

}  // namespace scrivora
