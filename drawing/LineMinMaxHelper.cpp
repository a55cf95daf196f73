// Bounding boxes of stroke records and point lists.
#include "drawing/LineMinMaxHelper.h"

#include <sstream>

namespace scrivora {

// Folds points into a box that starts inverted, so the first point sets all four sides. Input
// without points leaves it inverted, with a negative width and height, which callers must expect
// before they scale by its size.
std::string LineMinMaxHelper::MinMaxValues::ToString() const {
    std::ostringstream out;
    // Keeps the decimal point a dot whatever the global locale.
    out.imbue(std::locale::classic());
    out << "[MinX: " << MinX << " / MinY: " << MinY << " / MaxX: " << MaxX << " / MaxY: " << MaxY << "]";
    return out.str();
}

LineMinMaxHelper::MinMaxValues LineMinMaxHelper::GetMinMax(std::span<const LineInformation> records) {
    MinMaxValues box;
    for (const auto& record : records)
        for (const auto& p : record.Points) box.Widen(p.x, p.y);
    return box;
}

LineMinMaxHelper::MinMaxValues LineMinMaxHelper::GetMinMax(std::span<const SerializableV2> points) {
    MinMaxValues box;
    for (const auto& p : points) box.Widen(p.x, p.y);
    return box;
}

LineMinMaxHelper::MinMaxValues LineMinMaxHelper::GetMinMax(std::span<const Vector2> points) {
    MinMaxValues box;
    for (const auto& p : points) box.Widen(p.x, p.y);
    return box;
}

}  // namespace scrivora
