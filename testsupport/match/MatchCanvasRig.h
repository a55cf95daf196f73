#pragma once
// A mode's match canvas in a test, on a stepped runtime without a camera: recording canvas
// services, the default match hooks, a pointer in world units the canvas reads, and
// strokes of one frame a step. A mode's rig derives from it, sets its canvas's own
// fields, then calls Start.
//
//   struct SyncCanvasRig : testsupport::MatchCanvasRig<SyncDrawModule> {
//       SyncCanvasRig() : MatchCanvasRig("SyncCanvas") { canvas->player = &sender; Start(); }
//   };
//
// Header only: the canvas type is the mode's, which this layer does not link.
#include "match/canvas/IngameDrawModule.h"
#include "drawing/tests/CanvasTestRig.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora::testsupport {

template <class TCanvas>
struct MatchCanvasRig {
    scrivora::testing::DrawingRig rig;
    scrivora::testing::RecordingCanvasServices services;
    DrawModuleAccoladeTracker accolades;
    NullMatchCanvasHooks hooks;
    TCanvas* canvas = nullptr;
    // The parent the canvas spawns its strokes under.
    platform::SceneObject* lines = nullptr;
    platform::Vector2 pointer{0, 0};

    explicit MatchCanvasRig(const char* name) {
        canvas = platform::SceneObject::Create(rig.runtime, name)->template AddComponent<TCanvas>();
        lines = platform::SceneObject::Create(rig.runtime, "Lines");
        canvas->Hooks = &hooks;
        canvas->PointerOverSurface = [this](platform::Vector2& p) {
            p = pointer;
            return true;
        };
    }

    // Sets the canvas up and runs its first frame.
    void Start() {
        canvas->Setup(
            rig.drawing, services, accolades, [this] { return rig.clock->NowSeconds(); }, *lines);
        canvas->UpdateInstance();
        rig.Frame();
    }
    void Frame(bool down, bool held, bool up) {
        rig.devices.state.mouse = DrawMouse{{400, 300}, down, held, up, false};
        rig.Frame();
    }
    // A press at from, a move to to, a release, and a frame with the button up.
    void Stroke(platform::Vector2 from, platform::Vector2 to) {
        pointer = from, Frame(true, true, false);
        pointer = to, Frame(false, true, false);
        Frame(false, false, true);
        Frame(false, false, false);
    }
};

}  // namespace scrivora::testsupport
