#pragma once
// Keeps a rectangle on a grid of accepted sizes: steps of WidthRepeat / HeightRepeat
// (from 0, or from a start value with SnapToSizeOffset) on the flagged axes. A repeat of
// 0 has no steps: that axis keeps its size.
#include "platform/runtime/Component.h"
#include "platform/ui/UiMath.h"

namespace scrivora {

struct SnapAxes {
    bool x = true;  // width
    bool y = true;  // height
};

class SnapToSize : public platform::Component {
public:
    float WidthRepeat = 0;
    float HeightRepeat = 0;
    SnapAxes Axis;

    void SnapToClosestSize();
    void GrowToNext() { Step(+1); }
    void ShrinkToNext() { Step(-1); }
    // The step of `step` closest to `value`; exactly halfway goes up (away from 0).
    static float GetClosestNumber(float value, float step);

protected:
    // Where the steps start on each axis.
    virtual platform::Vector2 StartValue() const { return {0, 0}; }

private:
    void Step(int direction);
};

class SnapToSizeOffset : public SnapToSize {
public:
    float WidthStartVal = 0;
    float HeightStartVal = 0;

protected:
    platform::Vector2 StartValue() const override { return {WidthStartVal, HeightStartVal}; }
};

}  // namespace scrivora
