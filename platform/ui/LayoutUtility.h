#pragma once
// Effective layout sizes of an object, from the layout elements on it: per property the
// highest-priority element that gives a value (>= 0) wins, ties take the largest value.
// Preferred is never below min. An object without elements has min/preferred/flexible 0.
#include "platform/ui/LayoutMath.h"
#include "platform/ui/RectTransform.h"

namespace scrivora::platform {

class LayoutUtility {
public:
    // Min, preferred and flexible on one axis, in one pass over the elements.
    static AxisSizes GetSizes(const RectTransform& rect, int axis);
    static float GetMinSize(const RectTransform& rect, int axis);
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
    static float GetMinWidth(const RectTransform& rect) { return GetMinSize(rect, 0); }
    static float GetPreferredWidth(const RectTransform& rect) { return GetPreferredSize(rect, 0); }
    static float GetMinHeight(const RectTransform& rect) { return GetMinSize(rect, 1); }
    static float GetPreferredHeight(const RectTransform& rect) { return GetPreferredSize(rect, 1); }
    // True when an enabled ILayoutIgnorer on the object asks to be left out.
    static bool IgnoresLayout(const RectTransform& rect);
};

}  // namespace scrivora::platform
