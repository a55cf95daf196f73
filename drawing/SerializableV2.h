#pragma once
// One point of a stroke record: two 32-bit floats (wire fields 1 and 2).
#include <string>

#include "platform/codec/ProtoFields.h"
#include "platform/ui/UiMath.h"

namespace scrivora {

// The drawing code works in the UI model's plain float vectors.
using Vector2 = platform::Vector2;
using Vector3 = platform::Vector3;

class SerializableV2 {
public:
    float x = 0.0f;
    float y = 0.0f;

    SerializableV2() = default;
    SerializableV2(float xValue, float yValue) : x(xValue), y(yValue) {}
    explicit SerializableV2(Vector2 v) : x(v.x), y(v.y) {}
    explicit SerializableV2(Vector3 v) : x(v.x), y(v.y) {}

    Vector2 ToVector2() const { return {x, y}; }
    Vector3 ToVector3() const { return {x, y, 0.0f}; }

    SerializableV2 operator+(const SerializableV2& other) const { return {x + other.x, y + other.y}; }
    bool operator==(const SerializableV2& other) const = default;

    void ShiftY(float by) { y += by; }
    // Maps 0..1 surface coordinates back into the given ranges, in place.
    void DeNormalize(Vector2 xMinMax, Vector2 yMinMax);

    std::string ToString() const;

    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        return Fields(Field(1, "x", &SerializableV2::x), Field(2, "y", &SerializableV2::y));
    }
};

}  // namespace scrivora
