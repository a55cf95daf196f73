/*
 * Runs a real LobbyDrawModule against recorders instead of a network and a view. Own strokes go in
 * through Frame, which sets the mouse state and ticks the canvas, while other players' strokes are
 * made by Remote and passed to the canvas by the test. What the canvas sends or shows is then read
 * from the fields of net and view.
 */
#pragma once
// A three-layer lobby canvas in a test, as player "me": recording sends and view, a
// scripted pointer for own strokes, and records of other players' strokes.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "drawing/elements/DrawableElement.h"
#include "lobby/canvas/LobbyDrawModule.h"
#include "drawing/tests/CanvasTestRig.h"

namespace scrivora::testing {

// Nothing recorded here is carried out: a "delete-all" entry shows the request was made, while the
// canvas keeps its strokes until the test plays the host's reply.
struct RecordingLobbySender final : ILobbyCanvasSender {
    bool lobby = true, host = false;
    std::vector<LineInformation> lines;
    std::vector<std::string> calls;  // "clear me 1", "delete me 3", "colour me 3 ff0000", "count", "state"
    struct Resync {
        std::vector<std::string> to;
        LineInformation line;
    };
    std::vector<Resync> resyncs;
    std::vector<std::string> countsTo;
    // Stays at -1 until a line count is sent, so a sent total of 0 can be told apart.
    std::int32_t lastTotal = -1;

    bool HasLobby() const override { return lobby; }
    bool LocalIsHost() const override { return host; }
    void SendLine(const LineInformation& l) override { lines.push_back(l); }
    void SendClear(const std::string& o, std::int32_t layer) override {
        calls.push_back("clear " + o + " " + std::to_string(layer));
    }
    void SendDeletePrecise(const std::string& o, std::int32_t id) override {
        calls.push_back("delete " + o + " " + std::to_string(id));
    }
    void SendUpdatePrecise(const std::string& o, std::int32_t id, std::int32_t rgb) override {
        // Six digits and the terminator need seven bytes. Small values are padded, so 255 is
        // recorded as "0000ff".
        char hex[8];
        std::snprintf(hex, sizeof hex, "%06x", static_cast<unsigned>(rgb));
        calls.push_back("colour " + o + " " + std::to_string(id) + " " + hex);
    }
    void DeleteAllPlayerLines(const std::string& id) override { calls.push_back("delete-all " + id); }
    void RequestLineCount() override { calls.emplace_back("count"); }
    void RequestDrawingState() override { calls.emplace_back("state"); }
    void SendResync(const std::vector<std::string>& to, const LineInformation& l) override {
        resyncs.push_back({to, l});
    }
    void SendLineCount(const std::string& to, const std::vector<std::int32_t>&, const std::vector<std::int32_t>&,
                       std::int32_t total) override {
        countsTo.push_back(to);
        lastTotal = total;
    }
};

// Tests fill hidden to decide whose strokes count as hidden; contributors holds just the latest
// set, as each update replaces it.
struct RecordingLobbyView final : ILobbyCanvasView {
    std::set<std::string> hidden;
    std::set<std::string> contributors;
    int cues = 0;
    std::optional<std::string> loading;
    bool IsOwnerHidden(const std::string& o) const override { return hidden.contains(o); }
    void UpdateContributorList(const std::set<std::string>& owners) override { contributors = owners; }
    void NotifyCues() override { ++cues; }
    void SetLoadingText(const std::optional<std::string>& t) override { loading = t; }
};

// The canvas keeps a lambda that captures this, and pointers to net and view, so a rig must stay
// where it was built and not be copied or moved.
struct LobbyCanvasRig {
    DrawingRig rig;
    RecordingCanvasServices services;
    DrawModuleAccoladeTracker accolades;
    RecordingLobbySender net;
    RecordingLobbyView view;
    LobbyDrawModule* canvas = nullptr;
    std::vector<platform::SceneObject*> layers;
    platform::Vector2 pointer{0, 0};

    LobbyCanvasRig() {
        auto* object = platform::SceneObject::Create(rig.runtime, "LobbyCanvas");
        for (int i = 0; i < 3; ++i)
            layers.push_back(platform::SceneObject::Create(rig.runtime, "Layer " + std::to_string(i)));
        canvas = object->AddComponent<LobbyDrawModule>();
        // The drawing position comes from pointer and always counts as over the surface, so the
        // fixed mouse position in Frame does not steer strokes.
        canvas->PointerOverSurface = [this](platform::Vector2& p) {
            p = pointer;
            return true;
        };
        canvas->Setup(
            rig.drawing, services, accolades, [this] { return rig.clock->NowSeconds(); }, *layers[1]);
        canvas->InitLobby(layers);
        canvas->Net = &net;
        canvas->View = &view;
        rig.Frame();
    }
    ~LobbyCanvasRig() {
        // The layers are separate objects, not created under the canvas object, so they are
        // destroyed here while the runtime in rig still exists.
        for (platform::SceneObject* layer : layers) platform::SceneObject::DestroyImmediate(layer);
    }
    void Frame(bool down, bool held, bool up) {
        rig.devices.state.mouse = DrawMouse{{400, 300}, down, held, up, false};
        // The assignment is intended: the result is stored in Prepared, and the tick runs only
        // when preparation succeeded.
        if ((canvas->Prepared = canvas->PrepareUpdateTick())) canvas->OnUpdateTick();
        rig.Frame();
    }
    // An own stroke on the selected layer.
    void Stroke(platform::Vector2 from, platform::Vector2 to) {
        // A stroke takes three frames: press at from, drag to to, then release without moving.
        // Tests can therefore check its result as soon as this returns.
        pointer = from, Frame(true, true, false);
        pointer = to, Frame(false, true, false);
        Frame(false, false, true);
    }
    void Wait(double seconds) {
        // Steps in sixtieths of a second, so Wait(1) runs about 60 frames; zero or less runs none.
        for (double t = 0; t < seconds; t += 1.0 / 60.0) rig.Frame();
    }
};

// Another player's stroke record.
inline LineInformation Remote(const std::string& owner, std::int32_t ident, std::int8_t layer = 1,
                              std::int16_t order = 0, std::size_t points = 2) {
    LineInformation l;
    l.Owner = owner;
    l.Ident = ident;
    l.Layer = layer;
    l.SortingOrder = order;
    l.BrushSize = 8;
    l.Color = 0x102030;
    // The points follow a fixed pattern, so equal arguments give equal records: point 1 is (0.1,
    // 0.1), point 5 is (0.5, 0) and point 7 is (0, 0.2). The pattern repeats after 35 points, and
    // a count of 0 leaves the record without points.
    for (std::size_t i = 0; i < points; ++i)
        l.Points.push_back(SerializableV2{static_cast<float>(i % 7) * 0.1f, static_cast<float>(i % 5) * 0.1f});
    return l;
}

}  // namespace scrivora::testing
