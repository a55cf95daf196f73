// Measures a stroke record's length along its points.
#include "drawing/LineInformation.h"

#include <cmath>

namespace scrivora {

float LineInformation::GetLength() const {
    float length = 0.0f;
    for (std::size_t i = 1; i < Points.size(); ++i) {
        const float dx = Points[i].x - Points[i - 1].x;
        const float dy = Points[i].y - Points[i - 1].y;
        length += std::sqrt(dx * dx + dy * dy);
    }
    return length;
}

}  // namespace scrivora
