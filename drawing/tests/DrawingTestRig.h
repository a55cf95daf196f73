#pragma once
// One client's drawing in a test: a runtime on a manual clock, a memory preference store,
// scripted devices, the end-of-frame test double on a runner object, the drawing context,
// and helpers for containers, canvases and records.
#include <memory>
#include <string>

#include "drawing/context/DrawingContext.h"
#include "drawing/elements/DrawCanvas.h"
#include "drawing/elements/DrawableSurface.h"
#include "drawing/factory/DrawHelpers.h"
#include "drawing/factory/DrawingSortingLayers.h"
#include "drawing/tests/EndOfFrameTestHooks.h"
#include "platform/runtime/ManualClock.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace scrivora::testing {

class StepRunner final : public platform::Component {};

// A canvas with a surface over the given world box.
class TestCanvas final : public DrawCanvas {
public:
    TestCanvas(platform::Runtime& runtime, float minX, float maxX, float minY, float maxY) {
        surface_ = platform::SceneObject::Create(runtime, "Surface")->AddComponent<DrawableSurface>();
        surface_->SetBounds(minX, maxX, minY, maxY);
    }
    GameSpecialMode mode = GameSpecialMode::Normal;
    float simplify = 0.01f;
    GameSpecialMode SpecialMode() const override { return mode; }
    DrawableSurface* Surface() const override { return surface_; }
    float LineRenderSimplify() const override { return simplify; }

private:
    DrawableSurface* surface_;
};

struct DrawingRig {
    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    platform::Runtime runtime{platform::RuntimeConfig{}, clock};
    ScriptedDrawDevices devices;
    EndOfFrameTestHooks frameHooks{platform::SceneObject::Create(runtime, "Runner")->AddComponent<StepRunner>()};
    platform::MemoryKeyValueStore preferences;  // this client's own
    DrawingContext drawing{preferences, devices, frameHooks};

    DrawingRig() { DrawingSortingLayers::RegisterAll(); }

    void Frame() {
        clock->Advance(1.0 / 60.0);
        runtime.RunFrame();
    }

    // A container whose world box is centred on `centre` with the given size.
    platform::SceneObject& Container(platform::Vector2 size, platform::Vector2 centre = {0, 0}) {
        platform::SceneObject* o = platform::SceneObject::Create(runtime, "Container");
        auto& rect = platform::RectTransform::Of(*o);
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(centre);
        return *o;
    }
};

inline LineInformation Record(DrawElementT type, std::vector<SerializableV2> points, std::uint8_t brush = 10) {
    LineInformation line;
    line.DrawElementType = type;
    line.Points = std::move(points);
    line.BrushSize = brush;
    line.Color = 0x3366CC;
    line.Ident = 5;
    line.Owner = "owner-1";
    line.SortingOrder = 12;
    line.Layer = 0;
    return line;
}

}  // namespace scrivora::testing
