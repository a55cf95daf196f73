// Pixel edits from peers: the first byte picks the message (row deletion, row colour,
// pixel deletion, pixel colour), the rest is its body. Whatever decodes is applied to a
// 31 x 15 grid; indices outside it must be dropped, never read or written.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>

#include "core/ColorExt.h"
#include "core/log/LogHandler.h"
#include "drawing/canvas/DrawModule.h"
#include "drawing/context/DrawingContext.h"
#include "drawing/factory/DrawingSortingLayers.h"
#include "drawing/pixel/PixelArtBlock.h"
#include "drawing/pixel/PixelArtDrawModule.h"
#include "net/party/DrawingMessages.h"
#include "platform/runtime/ManualClock.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "testsupport/drawing/QuietCanvas.h"

using namespace scrivora;

namespace {

// The mode is set while the services are constructed, so it is in place before the body of the
// Client constructor sets up the draw module.
struct QuietServices final : testsupport::QuietCanvasServices {
    QuietServices() { mode = GameSpecialMode::PixelArt; }
};

// Built once and not reset between inputs, so pixels deleted or recoloured by one input stay that
// way for the next. The members that drawing refers to must be declared before it.
struct Client {
    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    platform::Runtime runtime{platform::RuntimeConfig{}, clock};
    ScriptedDrawDevices devices;
    testsupport::NoFrameSteps hooks;
    platform::MemoryKeyValueStore drawingPreferences;
    DrawingContext drawing{drawingPreferences, devices, hooks};
    QuietServices services;
    DrawModuleAccoladeTracker accolades;
    PixelArtDrawModule* padm = nullptr;

    Client() {
        EngineLog::SetHandler(std::make_shared<SilentLogHandler>());
        DrawingSortingLayers::RegisterAll();
        auto* ui = platform::SceneObject::Create(runtime, "UI");
        platform::RectTransform::Of(*ui);
        ui->AddComponent<platform::Canvas>();
        auto* canvas = platform::SceneObject::Create(runtime, "Canvas")->AddComponent<DrawModule>();
        canvas->Setup(
            drawing, services, accolades, [this] { return clock->NowSeconds(); },
            *platform::SceneObject::Create(runtime, "Lines"));
        // The pixel module sits on the canvas's scene object and takes that canvas in its own
        // Setup, so the canvas is set up first. The pointer stays usable because nothing here
        // destroys that object.
        padm = &BuildPixelArtDrawModule(canvas->Object(), *ui, {20, 20});
        padm->Setup(*canvas, 0, true);
    }
};

// False means the body did not parse; the callers then end the run, so a partly filled message is
// not applied.
template <class Message>
bool Decode(std::span<const std::uint8_t> body, Message& message) {
    return message.DecodeBody(body).Ok();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Client client;
    // Must come before the kind byte is read and before size - 1, which would wrap round to a huge
    // length for an empty input.
    if (size < 1) return 0;
    namespace gm = CommonGameModeMessages;
    const std::span<const std::uint8_t> body(data + 1, size - 1);
    PixelArtDrawModule& padm = *client.padm;
    // Taken before the edit, both as the bound for indices and to show afterwards that deleting
    // pixels does not shrink the grid. A 31 x 15 grid has 465 blocks, so the last index is 464.
    const int blocks = padm.PixelHost->BlockCount();
    bool applied = false;
    std::int64_t from = 0, to = 0;
    switch (data[0] % 4) {
        case 0: {
            gm::CallDeleteRow m;
            if (!Decode(body, m)) return 0;
            // The assignment binds tighter than the comma, so applied takes the call's result, and
            // the range is then noted for the check below.
            applied = padm.ReceiveDeleteRow(m.From, m.To), from = m.From, to = m.To;
            break;
        }
        case 1: {
            gm::CallUpdateColorRow m;
            if (!Decode(body, m)) return 0;
            applied = padm.ReceiveUpdateRow(m.From, m.To, ColorExt::FromHex(m.Color)), from = m.From, to = m.To;
            break;
        }
        case 2: {
            gm::CallDeletePrecise m;
            if (!Decode(body, m)) return 0;
            // A single pixel is checked as a range of length one, with both ends the same.
            applied = padm.ReceiveDeletePixel(m.LineInfoId), from = to = m.LineInfoId;
            break;
        }
        default: {
            gm::CallUpdateColorPrecise m;
            if (!Decode(body, m)) return 0;
            applied = padm.ReceiveUpdatePixel(m.LineId, m.Color), from = to = m.LineId;
            break;
        }
    }
    // Applied exactly when the range lies inside the grid.
    const bool inside = from >= 0 && from <= to && to < blocks;
    // With 465 blocks, 464 to 464 must be applied, while 460 to 465 and 10 to 5 must be refused
    // whole, not clipped. A valid range must report success even if an earlier input already
    // deleted those pixels.
    if (applied != inside) std::abort();
    if (padm.PixelHost->BlockCount() != blocks) std::abort();
    return 0;
}
