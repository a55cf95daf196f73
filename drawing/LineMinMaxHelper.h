#pragma once
// Bounding boxes of strokes and point lists.
#include <algorithm>
#include <span>
#include <string>

#include "drawing/LineInformation.h"
#include "drawing/SerializableV2.h"

namespace scrivora {

class DrawableElement;

class LineMinMaxHelper {
public:
    struct MinMaxValues {
        // An empty input keeps these start values.
        float MinX = 3.4028235e38f;
        float MinY = 3.4028235e38f;
        float MaxX = -3.4028235e38f;
        float MaxY = -3.4028235e38f;

        float Width() const { return MaxX - MinX; }
        float Height() const { return MaxY - MinY; }
        float LongerSide() const { return std::max(Width(), Height()); }
        void ScaleBy(float xFactor, float yFactor) {
            MinX *= xFactor;
            MaxX *= xFactor;
            MinY *= yFactor;
            MaxY *= yFactor;
        }
        void ScaleBy(float factor) { ScaleBy(factor, factor); }
        void Widen(float x, float y) {
            MinX = std::min(MinX, x);
            MaxX = std::max(MaxX, x);
            MinY = std::min(MinY, y);
            MaxY = std::max(MaxY, y);
        }
        std::string ToString() const;
    };

    static MinMaxValues GetMinMax(std::span<const LineInformation> records);
    static MinMaxValues GetMinMax(std::span<const SerializableV2> points);
    static MinMaxValues GetMinMax(std::span<const Vector2> points);
    // Lines and shapes by their local points, discs by their world position; absent
    // (null) elements are skipped (drawing/elements/ElementRecords.cpp).
    static MinMaxValues GetMinMax(std::span<DrawableElement* const> elements);
};

}  // namespace scrivora
