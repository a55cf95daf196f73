#pragma once
// A runtime with a manual clock and helpers to build UI objects, for the UI tests.
#include <memory>
#include <ostream>
#include <string>

#include "platform/render/Camera2D.h"
#include "platform/runtime/ManualClock.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Input.h"
#include "platform/ui/InputSource.h"
#include "platform/ui/RectTransform.h"

namespace scrivora::platform {
inline void PrintTo(const Rect& r, std::ostream* os) {
    *os << "Rect{" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << "}";
}
inline void PrintTo(const Vector2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
}  // namespace scrivora::platform

namespace scrivora::platform::testing {

struct UiTestScene {
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    Runtime runtime{RuntimeConfig{}, clock};

    // An object with a RectTransform of `size`, anchored at the parent's centre.
    RectTransform& Make(const std::string& name, SceneObject* parent, Vector2 size) {
        SceneObject* object = SceneObject::Create(runtime, name, parent);
        RectTransform& rt = RectTransform::Of(*object);
        rt.SetSizeDelta(size);
        return rt;
    }
    RectTransform& Make(const std::string& name, RectTransform& parent, Vector2 size) {
        return Make(name, &parent.Object(), size);
    }

    void Frame(double seconds = 1.0 / 60.0) {
        clock->Advance(seconds);
        runtime.RunFrame();
    }
};

// A rect in the coordinates of `root`'s local space, from the world corners of `rt`.
inline Rect RectIn(const RectTransform& rt, const RectTransform& root) {
    const auto corners = rt.WorldCorners();
    Vector3 bl, tr;
    root.InverseTransformPoint(corners[0], bl);
    root.InverseTransformPoint(corners[2], tr);
    return {bl.x, bl.y, tr.x - bl.x, tr.y - bl.y};
}

}  // namespace scrivora::platform::testing
