#pragma once
// One client's drawing state: the stroke id counter, the current canvas, the aspect-area
// cache, the drawing input, the pointer hover over elements, the shared settings drawing
// reads (over the client's preference store, which its canvases' settings use too), and
// the element factory. The composition root makes one per client and passes it by
// reference; nothing of it is process-wide, so several clients share a process.
//
//   ScriptedDrawDevices devices;  // or PlatformInputDevices over the window's input
//   TimedStepFrameHooks frameHooks(timedSteps);  // the application's (app/services)
//   DrawingContext drawing(client.Preferences(), devices, frameHooks);
//   drawing.Helpers().SpawnDrawElements(nullptr, lines, container, 0, false, false, true);
//
// Main thread only.
#include <memory>

#include "drawing/layers/LayerButtonSounds.h"
#include "drawing/pixel/PixelArtHooks.h"
#include "core/persistence/PersistentSettings.h"
#include "platform/runtime/KeyValueStore.h"
#include "drawing/context/DrawingFrameHooks.h"
#include "drawing/context/DrawingMatchHooks.h"
#include "drawing/context/StrokeIdCounter.h"
#include "drawing/elements/HoverCollider.h"
#include "drawing/factory/AspectArea.h"
#include "drawing/input/DrawInput.h"
#include "drawing/lobby/LobbyDrawingCacheHandler.h"
#include "drawing/pixel/PixelGridSize.h"

namespace scrivora {

class DrawCanvas;
class DrawHelpers;
class FillableRegistry;
class LobbyDrawModule;
class LobbyDrawingStream;
class PhysicsWorld2D;

class DrawingContext {
public:
    DrawingContext(platform::KeyValueStore& preferences, const DrawInputDevices& devices,
                   DrawingFrameHooks& frameHooks);
    ~DrawingContext();
    DrawingContext(const DrawingContext&) = delete;
    DrawingContext& operator=(const DrawingContext&) = delete;

    // The client's preference store: the canvases' brush size and the archive's consent.
    platform::KeyValueStore& Preferences() const { return *preferences_; }
    StrokeIdCounter& StrokeIds() { return strokeIds_; }
    // The canvas the local player draws on now (set by a canvas when it becomes active);
    // none once that canvas was destroyed (the lobby's goes with the lobby scene).
    DrawCanvas* DrawModuleInstance() const {
        return instanceTracked_ && instanceLife_.expired() ? nullptr : drawModuleInstance_;
    }
    void SetDrawModuleInstance(DrawCanvas* canvas);
    AspectAreaCache& AspectCache() { return aspectCache_; }
    DrawInput& Input() { return input_; }
    const DrawInputDevices& Devices() const { return *devices_; }
    ElementHover& Hover() { return hover_; }
    DrawHelpers& Helpers() { return *helpers_; }
    // The pixel grid configured last by any pixel canvas of this client.
    LastPixelGrid& PixelGrid() { return pixelGrid_; }
    // The fill tool's recolourable shapes and the falling strokes' physics world.
    FillableRegistry& Fillables() { return *fillables_; }
    PhysicsWorld2D& Physics();
    // The match framework's answers, set by the composition root; a context without them
    // (tools, tests) is never in a match: no match scene, not paused, no drawing id, silent.
    DrawingMatchHooks& Match() { return *match_; }
    void SetMatchHooks(DrawingMatchHooks* hooks) { match_ = hooks != nullptr ? hooks : &outsideMatch_; }

    // The pixel grid's answers (match pause, line-tool cursor) and the layer buttons'
    // sounds, set by the composition root; without it never paused and silent.
    PixelArtHooks& PixelArt() { return *pixelArt_; }
    void SetPixelArtHooks(PixelArtHooks* hooks) { pixelArt_ = hooks != nullptr ? hooks : &PixelArtHooks::None(); }
    LayerButtonSounds& LayerSounds() { return *layerSounds_; }
    void SetLayerButtonSounds(LayerButtonSounds* sounds) {
        layerSounds_ = sounds != nullptr ? sounds : &LayerButtonSounds::None();
    }

    // The lobby strokes kept during a match, and this client's live lobby canvas and
    // canvas stream (none while no lobby screen exists).
    LobbyDrawingCacheHandler& LobbyCache() { return lobbyCache_; }
    LobbyDrawModule* LobbyCanvas() const { return lobbyCanvas_; }
    void SetLobbyCanvas(LobbyDrawModule* canvas) { lobbyCanvas_ = canvas; }
    LobbyDrawingStream* LobbyStream() const { return lobbyStream_; }
    void SetLobbyStream(LobbyDrawingStream* stream) { lobbyStream_ = stream; }

    // The scroll wheel's brush-size control of the tool bars: each panel that scrolls over
    // the canvases switches it off while it is open (false) and on again as it closes
    // (true); it stays off while any of them is open.
    void SetBrushScrollActive(bool active) {
        if (!active) ++brushScrollPauses_;
        else if (brushScrollPauses_ > 0)
            --brushScrollPauses_;
    }
    bool BrushScrollPaused() const { return brushScrollPauses_ > 0; }

    bool UsePenPressure() const { return usePenPressure_.Value(); }
    bool HighLineQuality() const { return highLineQuality_.Value(); }

    // Program-wide reset (leaving to the menu): the stroke id counter starts again at 0.
    void Reset();

private:
    platform::KeyValueStore* preferences_;
    const DrawInputDevices* devices_;
    StrokeIdCounter strokeIds_;
    DrawCanvas* drawModuleInstance_ = nullptr;
    std::weak_ptr<const void> instanceLife_;  // of a canvas that is a scene component
    bool instanceTracked_ = false;
    AspectAreaCache aspectCache_;
    DrawInput input_;
    ElementHover hover_;
    PersistentBool usePenPressure_;
    PersistentBool highLineQuality_;
    std::unique_ptr<DrawHelpers> helpers_;
    LastPixelGrid pixelGrid_;
    LobbyDrawingCacheHandler lobbyCache_;
    LobbyDrawModule* lobbyCanvas_ = nullptr;
    LobbyDrawingStream* lobbyStream_ = nullptr;
    int brushScrollPauses_ = 0;
    std::unique_ptr<FillableRegistry> fillables_;
    std::unique_ptr<PhysicsWorld2D> physics_;
    class OutsideMatch final : public DrawingMatchHooks {
    public:
        bool IsInMatchScene() const override { return false; }
        bool IsInP2PGameScene() const override { return false; }
        bool Paused() const override { return false; }
        std::optional<std::int32_t> TryGenDrawingId() override { return std::nullopt; }
        void PlayImpactSound(float, float) override {}
    };
    OutsideMatch outsideMatch_;
    DrawingMatchHooks* match_ = &outsideMatch_;
    PixelArtHooks* pixelArt_ = &PixelArtHooks::None();
    LayerButtonSounds* layerSounds_ = &LayerButtonSounds::None();
};

}  // namespace scrivora
