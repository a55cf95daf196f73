#pragma once
// Keeps layout up to date. Anything that changes a size marks its RectTransform; the mark
// goes to the topmost enclosing layout group (or fitter) root, and pending roots are
// rebuilt once, in FlushPending() (canvases call it each frame, before drawing, and the
// event system before a raycast). ForceRebuildLayoutImmediate rebuilds a subtree now.
// Writes made by a layout pass itself do not mark anything. Main thread only.
#include <vector>

#include "platform/runtime/Handle.h"

namespace scrivora::platform {

class RectTransform;

class LayoutRebuilder {
public:
    static void MarkLayoutForRebuild(RectTransform& rect);
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
    // Rebuilds every pending root; returns how many were rebuilt.
    static std::size_t FlushPending();
    static std::size_t PendingCount();
    static bool InLayoutPass();
};

}  // namespace scrivora::platform
