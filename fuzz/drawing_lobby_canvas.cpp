// What other players can make the lobby canvas do: each input is a run of operations
// (live and resync strokes, clears, deletions, recolours, host deletions, counts,
// requests, visibility, stream requests and steps) with owners, idents, layers and
// counts taken from the bytes. The canvas's bookkeeping must stay consistent and within
// its limits, and nothing may crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/ColorExt.h"
#include "core/log/LogHandler.h"
#include "drawing/context/DrawingContext.h"
#include "drawing/factory/DrawingSortingLayers.h"
#include "lobby/canvas/LobbyDrawModule.h"
#include "lobby/canvas/LobbyDrawingStream.h"
#include "platform/runtime/ManualClock.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "testsupport/drawing/QuietCanvas.h"

using namespace scrivora;

namespace {

using QuietServices = testsupport::QuietCanvasServices;

// Of the owners an operation can name, "bob" alone counts as hidden, so one input can mix strokes
// of hidden and shown owners.
struct HiddenBob final : ILobbyCanvasView {
    bool IsOwnerHidden(const std::string& owner) const override { return owner == "bob"; }
};

struct LobbyNet final : ILobbyCanvasSender {
    bool HasLobby() const override { return true; }
};

// Cursor over bytes it does not own. Reading past the end gives zeros instead of failing, so an
// operation cut short by the end of the input still runs.
class Bytes {
public:
    explicit Bytes(std::span<const std::uint8_t> data) : data_(data) {}
    bool More() const { return pos_ < data_.size(); }
    std::uint8_t U8() { return More() ? data_[pos_++] : 0; }
    // The first byte is the highest: 00 00 01 02 gives 258, FF FF FF FF gives -1. Shifting an
    // unsigned value keeps the sign bit from overflowing.
    std::int32_t I32() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v = (v << 8) | U8();
        return static_cast<std::int32_t>(v);
    }

private:
    std::span<const std::uint8_t> data_;
    std::size_t pos_ = 0;
};

struct Client {
    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    platform::Runtime runtime{platform::RuntimeConfig{}, clock};
    ScriptedDrawDevices devices;
    testsupport::NoFrameSteps hooks;
    platform::MemoryKeyValueStore drawingPreferences;
    DrawingContext drawing{drawingPreferences, devices, hooks};
    QuietServices services;
    DrawModuleAccoladeTracker accolades;
    HiddenBob view;
    LobbyNet net;
    std::vector<platform::SceneObject*> layers;
    LobbyDrawModule* canvas = nullptr;
    LobbyDrawingStream* stream = nullptr;

    Client() {
        EngineLog::SetHandler(std::make_shared<SilentLogHandler>());
        DrawingSortingLayers::RegisterAll();
        Reset();
    }

    // Rebuilds layers, canvas and stream so that strokes of one input do not reach the next. The
    // first call, from the constructor, finds canvas null and destroys nothing. Clock, services,
    // accolades and drawing context carry over.
    void Reset() {
        if (canvas != nullptr) {
            for (auto* l : layers) platform::SceneObject::DestroyImmediate(l);
            platform::SceneObject::DestroyImmediate(&canvas->Object());
            platform::SceneObject::DestroyImmediate(&stream->Object());
        }
        layers.clear();
        for (int i = 0; i < 3; ++i) layers.push_back(platform::SceneObject::Create(runtime, "Layer"));
        canvas = platform::SceneObject::Create(runtime, "Canvas")->AddComponent<LobbyDrawModule>();
        // The time callback captures this, so the client must keep its address while the canvas
        // lives.
        canvas->Setup(
            drawing, services, accolades, [this] { return clock->NowSeconds(); }, *layers[1]);
        canvas->InitLobby(layers);
        canvas->View = &view;
        canvas->Net = &net;
        canvas->Limits = {40, 100};
        stream = platform::SceneObject::Create(runtime, "Stream")->AddComponent<LobbyDrawingStream>();
        // Nothing here runs frames; the operations call Step themselves, with a time taken from
        // the input.
        stream->SetEnabled(false);
        stream->Bind(drawing);
    }
};

const char* const kOwners[] = {"me", "ann", "bob", "cid", ""};

LineInformation Line(Bytes& in, const std::string& owner) {
    LineInformation l;
    l.Owner = owner;
    // The remainder keeps its sign, so idents run from -63 to 63. Deletions and recolours reduce
    // theirs the same way, and the narrow range lets them hit strokes received earlier.
    l.Ident = in.I32() % 64;
    // Gives -2 to 5 while the canvas has three layers, so layers below and above the real ones
    // occur too.
    l.Layer = static_cast<std::int8_t>(static_cast<int>(in.U8() % 8) - 2);
    l.SortingOrder = static_cast<std::int16_t>(in.I32());
    l.DrawElementType = static_cast<DrawElementT>(in.U8() % 4);
    l.BrushSize = in.U8();
    l.Color = in.I32();
    // Between 0 and 11 points, so a stroke without points is possible; each coordinate lies
    // between 0 and 1.
    const int points = in.U8() % 12;
    for (int i = 0; i < points; ++i)
        l.Points.push_back({static_cast<float>(in.U8()) / 255.0f, static_cast<float>(in.U8()) / 255.0f});
    return l;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Kept until the process ends: its scene objects would outlive the process-wide
    // render registry if it were destroyed at exit.
    static Client& client = *new Client();
    client.Reset();
    LobbyDrawModule& canvas = *client.canvas;
    Bytes in(std::span<const std::uint8_t>(data, size));
    // At most 64 operations run, each starting with a kind byte and an owner byte, even where the
    // owner goes unused. The single byte 05 is a complete input: the missing owner reads as 0, so
    // the host deletes the lines of "me".
    for (int op = 0; op < 64 && in.More(); ++op) {
        const std::uint8_t kind = in.U8();
        const std::string owner = kOwners[in.U8() % 5];
        switch (kind % 11) {
            case 0: canvas.ReceiveLine(Line(in, owner), false); break;
            case 1: canvas.ReceiveResyncLine(Line(in, owner)); break;
            case 2: canvas.ReceiveClearFromUser(owner, static_cast<int>(in.U8() % 8) - 2); break;
            case 3: canvas.ReceivePreciseDelete(owner, in.I32() % 64); break;
            case 4: canvas.ReceivePreciseUpdateColor(owner, in.I32() % 64, ColorExt::FromHex(in.I32())); break;
            case 5: canvas.HandleHostRequestToDeleteLines(owner); break;
            case 6: {
                // Both lengths, 0 to 5 each, are read before any count, so the lists can differ in
                // length from each other and from the three layers.
                std::vector<std::int32_t> strokes(in.U8() % 6), fills(in.U8() % 6);
                for (auto& v : strokes) v = in.I32();
                for (auto& v : fills) v = in.I32();
                canvas.SetLayerStrokeCount(strokes, fills, in.I32() % 200);
                break;
            }
            case 7: canvas.SendRequestWhenNecessary(in.U8() & 1); break;
            case 8: canvas.SetPlayerLinesVisible(owner, in.U8() & 1); break;
            case 9: client.stream->SendTo(owner); break;
            // Reached by remainder 10, for example kind byte 21; the step lasts 0 to 2.55 seconds.
            default: client.stream->Step(static_cast<double>(in.U8()) / 100.0); break;
        }
        // Counts the strokes afresh after every operation, so a running total that drifts from the
        // lists stops the run at the operation that caused it.
        std::size_t sum = 0;
        for (const auto& [o, lines] : canvas.ExistingLinesInMulti()) {
            sum += lines.size();
            if (lines.size() > canvas.Limits.maxStrokesPerOwner) std::abort();
        }
        if (sum != canvas.StrokeTotal() || sum > canvas.Limits.maxStrokesTotal) std::abort();
    }
    return 0;
}
