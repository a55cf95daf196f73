#pragma once
// A key of what a pointer raycast reads, so that an event system whose pointer stands
// still raycasts again only when something under it may have changed. It folds a change
// counter (rect geometry and layout marks, the graphics, canvases, groups and masks an
// object registers, vertex changes, sibling order and parenting) with the flags that are
// plain fields: each active graphic's raycast switch, each canvas's sorting, raycast
// switch, camera and placement, and each active group's raycast blocking. Main thread.
#include <cstdint>
#include <vector>

namespace scrivora::platform {

class CanvasGroup;

// Something the raycaster reads changed (the UI classes call it).
void NoteRaycastInputsChange();
// Equal keys: a raycast at the same point finds what it found before.
std::uint64_t RaycastInputsKey();
// The enabled canvas groups, in the order they were enabled.
const std::vector<CanvasGroup*>& ActiveCanvasGroups();

}  // namespace scrivora::platform
