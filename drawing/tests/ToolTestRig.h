#pragma once
// A real canvas controller in a test with its stroke tools: recording services and send
// hooks, a surface over a world box, the match hooks, a scripted pointer in world units
// that also drives the element hover, and the primary button through the scripted mouse.
#include <functional>
#include <optional>
#include <vector>

#include "drawing/context/DrawingMatchHooks.h"
#include "drawing/elements/DrawableShapes.h"
#include "drawing/tests/CanvasTestRig.h"
#include "drawing/tools/LineMultiEraser.h"
#include "drawing/tools/SelectiveFillableLine.h"
#include "platform/ui/RectTransform.h"

namespace scrivora::testing {

class RecordingMatchHooks final : public DrawingMatchHooks {
public:
    bool inMatch = false, p2p = false, paused = false;
    std::optional<std::int32_t> drawingId;
    int idRequests = 0;
    std::vector<std::pair<float, float>> impacts;  // volume, pitch
    bool IsInMatchScene() const override { return inMatch; }
    bool IsInP2PGameScene() const override { return p2p; }
    bool Paused() const override { return paused; }
    std::optional<std::int32_t> TryGenDrawingId() override { return ++idRequests, drawingId; }
    void PlayImpactSound(float volume, float pitch) override { impacts.emplace_back(volume, pitch); }
};

// A canvas that records what its send hooks hand out.
class SendingCanvas final : public DrawModule {
public:
    struct ColorUpdate {
        std::int32_t ident;
        Color before, after;
    };
    struct PositionUpdate {
        std::int32_t lineId, drawId;
        LineInformation line;
    };
    std::vector<ColorUpdate> colorUpdates;
    std::vector<std::int32_t> deletes;
    std::vector<PositionUpdate> positions;
    bool lobby = false;

    void OnSendUpdatePrecise(DrawableElement& e, Color before, Color after) override {
        DrawModule::OnSendUpdatePrecise(e, before, after);
        colorUpdates.push_back({e.Ident, before, after});
    }
    void OnSendUpdatePosition(std::int32_t lineId, std::int32_t drawId, const LineInformation& line) override {
        positions.push_back({lineId, drawId, line});
    }
    bool IsLobbyCanvas() const override { return lobby; }
    // The lobby's dropper targets (every shown stroke of the layer); unset: own strokes.
    std::function<std::vector<DrawableElement*>()> SelectTargetsForTest;
    std::vector<DrawableElement*> GetLineSelectTargets() override {
        return SelectTargetsForTest ? SelectTargetsForTest() : DrawModule::GetLineSelectTargets();
    }

protected:
    void OnSendDeletePrecise(std::int32_t ident) override { deletes.push_back(ident); }
    // As the match canvases do in the gravity mode.
    DrawableElement* CheckSpecialMode(DrawableElement* element, bool newlyCreatedByOwner) override {
        if (element != nullptr && SpecialMode() == GameSpecialMode::Weight)
            element->InitGravityEnabled(true, newlyCreatedByOwner);
        return element;
    }
};

// Runs the hover and the canvas's two steps inside the frame, before the elements'
// components (as a canvas does from its own update).
class CanvasDriver final : public platform::Component {
public:
    std::function<void()> tick;

protected:
    void OnUpdate() override { tick(); }
};

struct ToolRig {
    DrawingRig rig;
    RecordingCanvasServices services;
    RecordingMatchHooks match;
    DrawModuleAccoladeTracker accolades;
    SendingCanvas* canvas = nullptr;
    LineMultiEraser* cutEraser = nullptr;
    platform::Vector2 pointer{0, 0};
    bool overSurface = true;

    // The surface spans (-4, -2) .. (4, 2) in world units.
    explicit ToolRig(bool inMatch = false) {
        match.inMatch = inMatch;
        rig.drawing.SetMatchHooks(&match);
        auto* surfaceObject = platform::SceneObject::Create(rig.runtime, "Surface");
        auto& rect = platform::RectTransform::Of(*surfaceObject);
        rect.SetSizeDelta({8, 4});
        auto* surface = surfaceObject->AddComponent<DrawableSurface>();
        surface->ForceInit();
        auto* object = platform::SceneObject::Create(rig.runtime, "Canvas");
        canvas = object->AddComponent<SendingCanvas>();
        canvas->PointerOverSurface = [this](platform::Vector2& p) {
            p = pointer;
            return overSurface;
        };
        canvas->SetSurface(surface);
        canvas->Setup(
            rig.drawing, services, accolades, [this] { return rig.clock->NowSeconds(); },
            *platform::SceneObject::Create(rig.runtime, "Lines"));
        rig.drawing.SetDrawModuleInstance(canvas);
        rig.drawing.Fillables().PointerWorld = [this](platform::Vector2& p) {
            p = pointer;
            return true;
        };
        platform::SceneObject::Create(rig.runtime, "Driver")->AddComponent<CanvasDriver>()->tick = [this] {
            rig.drawing.Hover().Update(&pointer);
            if ((canvas->Prepared = canvas->PrepareUpdateTick())) canvas->OnUpdateTick();
        };
        cutEraser = platform::SceneObject::Create(rig.runtime, "CutEraser")->AddComponent<LineMultiEraser>();
        canvas->SetMultiEraser(cutEraser);
    }

    // One frame of the runtime with the mouse in the given state.
    void Frame(bool down, bool held, bool up) {
        rig.devices.state.mouse = DrawMouse{{400, 300}, down, held, up, false};
        rig.Frame();
        services.shortcuts.clear();
        services.enter = false;
    }
    void Idle(platform::Vector2 p) { pointer = p, Frame(false, false, false); }
    void Press(platform::Vector2 p) { pointer = p, Frame(true, true, false); }
    void Drag(platform::Vector2 p) { pointer = p, Frame(false, true, false); }
    void Release(platform::Vector2 p) { pointer = p, Frame(false, false, true); }
    void Click(platform::Vector2 p) { Press(p), Release(p); }
    void Stroke(std::initializer_list<platform::Vector2> pts) {
        auto it = pts.begin();
        Press(*it);
        for (++it; it != pts.end(); ++it) Drag(*it);
        Release(*(pts.end() - 1));
    }
    // Lets the fill and shape click gate (200 ms) pass.
    void Wait(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60.0) Idle(pointer);
    }
    // A closed square loop of strokes around (cx, cy) with the given half size.
    void Square(float cx, float cy, float h) {
        Stroke({{cx - h, cy - h}, {cx + h, cy - h}, {cx + h, cy + h}, {cx - h, cy + h}, {cx - h, cy - h}});
    }
};

}  // namespace scrivora::testing
