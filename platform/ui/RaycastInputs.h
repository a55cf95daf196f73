#pragma once
// A key of what a pointer raycast reads, so that an event system whose pointer stands
// still raycasts again only when something under it may have changed. It folds a change
// counter (rect geometry and layout marks, the graphics, canvases, groups and masks an
// object registers, vertex changes, sibling order and parenting, the graphics' raycast
// switches, the canvases' sorting, raycast switch, render mode and camera, the groups'
// raycast blocking) with the cameras of the camera canvases, whose fields are plain. A
// still frame costs the same however many graphics are shown. Main thread.
#include <cstdint>

namespace scrivora::platform {

// Something the raycaster reads changed (the UI classes call it).
void NoteRaycastInputsChange();

// A raycast switch whose changes count in the key; implicit both ways, so it is read and
// assigned as the plain bool it replaces.
class RaycastFlag {
public:
    constexpr RaycastFlag(bool on) noexcept : on_(on) {}
    constexpr RaycastFlag(const RaycastFlag&) noexcept = default;
    RaycastFlag& operator=(bool on) {
        if (on != on_) {
            on_ = on;
            NoteRaycastInputsChange();
        }
        return *this;
    }
    RaycastFlag& operator=(const RaycastFlag& other) { return *this = other.on_; }
    constexpr operator bool() const noexcept { return on_; }

private:
    bool on_;
};

// Equal keys: a raycast at the same point finds what it found before.
std::uint64_t RaycastInputsKey();

}  // namespace scrivora::platform
