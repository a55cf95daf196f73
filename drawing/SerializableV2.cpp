// Denormalises a stroke point into a range and prints it.
#include "drawing/SerializableV2.h"

#include <sstream>

namespace scrivora {

void SerializableV2::DeNormalize(Vector2 xMinMax, Vector2 yMinMax) {
    x = (xMinMax.y - xMinMax.x) * x + xMinMax.x;
    y = (yMinMax.y - yMinMax.x) * y + yMinMax.x;
}

std::string SerializableV2::ToString() const {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << "[X:" << x << ", Y:" << y << "]";
    return out.str();
}

}  // namespace scrivora
