// Picks each layout size from the highest-priority element that gives one; ties take the largest
// value.
#include "platform/ui/LayoutUtility.h"

#include <algorithm>

#include "platform/ui/LayoutInterfaces.h"

namespace scrivora::platform {
namespace {

// Highest priority giving a value (>= 0) wins; ties take the largest value.
struct Pick {
    // The starting value is also the result when no element offers one.
    float value;
    int priority = 0;
    bool found = false;
    // With 120 offered at priority 0 and 80 at priority 1, 80 wins, though it is smaller. An offer
    // of -1 at priority 1 is skipped and leaves the 120 in place.
    void Offer(float v, int p) {
        if (v < 0) return;
        if (!found || p > priority) {
            value = v;
            priority = p;
            found = true;
        } else if (p == priority && v > value) {
            value = v;
        }
    }
};

}  // namespace

// Each of the three sizes is picked on its own, so they may come from different elements on the
// object.
AxisSizes LayoutUtility::GetSizes(const RectTransform& rect, int axis) {
    Pick min{0}, preferred{0}, flexible{0};
    for (const LayoutParticipant& p : rect.LayoutParticipants()) {
        const ILayoutElement* e = p.element;
        if (!e) continue;
        const int priority = e->LayoutPriority();
        if (axis == 0) {
            min.Offer(e->MinWidth(), priority);
            preferred.Offer(e->PreferredWidth(), priority);
            flexible.Offer(e->FlexibleWidth(), priority);
        } else {
            min.Offer(e->MinHeight(), priority);
            preferred.Offer(e->PreferredHeight(), priority);
            flexible.Offer(e->FlexibleHeight(), priority);
        }
    }
    // As min and preferred can have different sources, preferred is raised to min: 100 and 80 give
    // 100.
    return {min.value, std::max(min.value, preferred.value), flexible.value};
}

// These getters each work out all three sizes and keep one; call GetSizes when several are needed.
float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) { return GetSizes(rect, axis).min; }
float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) { return GetSizes(rect, axis).preferred; }
float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) { return GetSizes(rect, axis).flexible; }

// One ignorer saying yes is enough; priority plays no part.
bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
    for (const LayoutParticipant& p : rect.LayoutParticipants())
        if (p.ignorer && p.ignorer->IgnoreLayout()) return true;
    return false;
}

}  // namespace scrivora::platform
