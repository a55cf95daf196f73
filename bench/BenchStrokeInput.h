#pragma once
// The pointer side of the drawing benchmarks: the scripted mouse of one frame of a stroke
// (pressed on its first frame, held until its last, released on the last) and one canvas
// tick as the match loop runs it, so every benchmark draws its strokes the same way.
#include <vector>

#include "drawing/canvas/DrawModule.h"
#include "drawing/input/DrawInputDevices.h"
#include "drawing/SerializableV2.h"

namespace scrivora::bench {

inline DrawMouse StrokeMouse(platform::Vector2 screen, long frame, long length) {
    return DrawMouse{screen, frame == 0, frame < length - 1, frame == length - 1, false};
}

// Prepares the canvas's frame and runs it when it is ready.
inline void TickCanvas(DrawModule& canvas) {
    if ((canvas.Prepared = canvas.PrepareUpdateTick())) canvas.OnUpdateTick();
}

// One stroke along `points`, a canvas frame per point: `pointAt(p)` puts the canvas
// pointer on p, `mouse(state)` hands the scripted mouse to the devices.
template <typename PointAt, typename SetMouse>
void DrawStrokeAlong(DrawModule& canvas, const std::vector<SerializableV2>& points, platform::Vector2 screen,
                     PointAt&& pointAt, SetMouse&& mouse) {
    const long length = long(points.size());
    for (long i = 0; i < length; ++i) {
        pointAt(platform::Vector2{points[std::size_t(i)].x, points[std::size_t(i)].y});
        mouse(StrokeMouse(screen, i, length));
        TickCanvas(canvas);
    }
}

}  // namespace scrivora::bench
