#pragma once
// The lobby canvas in the lobby screen's panel: its three layers, the canvas (from then on
// the client's lobby canvas, its strokes going to the others through the client's
// LobbyCanvasLink) and the host's stroke stream for newcomers, stepped every frame while
// the panel is shown. One per client, living as long as its drawing context; Build is the
// screen's `buildCanvas` hook and runs with each lobby scene.
// Main thread only.
#include <optional>
#include <string>

#include "drawing/canvas/CanvasServices.h"
#include "drawing/lobby/LobbyDrawModule.h"
#include "drawing/lobby/LobbyDrawingStream.h"
#include "lobby/sync/LobbyCanvasLink.h"
#include "lobby/sync/LobbyPartyContext.h"

namespace scrivora {

// What the lobby canvas asks of the application: the local player and plain answers
// elsewhere (no sounds, shortcuts, round timer or prompts; free colours).
class LobbyCanvasServices final : public CanvasServices {
public:
    explicit LobbyCanvasServices(LobbyPartyContext& party) : party_(party) {}
    void PlaySound(CanvasSound) override {}
    void SetCursorForTool(std::optional<DrawTool>) override {}
    bool StartupComplete() const override { return true; }
    void DesignEvent(std::string_view) override {}
    bool ShortcutPressedThisFrame(int) const override { return false; }
    bool ShortcutHeld(int) const override { return false; }
    bool HoldToClearHeld() const override { return false; }
    bool ShortcutsBlocked() const override { return false; }
    std::optional<float> RoundTimerElapsed() const override { return std::nullopt; }
    GameSpecialMode StrokeMode() const override { return GameSpecialMode::Normal; }
    CanvasColorMode ColorMode() const override { return CanvasColorMode::RGB; }
    bool DisconnectPromptShown() const override { return false; }
    bool AnyProgressButtonClicked() const override { return false; }
    std::optional<std::string> LocalPlayerId() const override;

private:
    LobbyPartyContext& party_;
};

class LobbyCanvasPanel {
public:
    LobbyCanvasPanel(DrawingContext& drawing, LobbyCanvasLink& link, LobbyPartyContext& party)
        : drawing_(drawing), link_(link), services_(party) {}
    // The canvas and stream go with the panel that feeds them.
    ~LobbyCanvasPanel();
    LobbyCanvasPanel(const LobbyCanvasPanel&) = delete;
    LobbyCanvasPanel& operator=(const LobbyCanvasPanel&) = delete;

    void Build(platform::SceneObject& panel, ILobbyCanvasView& view);
    // The canvas of the lobby scene now; none outside it.
    LobbyDrawModule* Canvas() const { return canvas_.Get(); }
    LobbyDrawingStream* Stream() const { return stream_.Get(); }

private:
    DrawingContext& drawing_;
    LobbyCanvasLink& link_;
    LobbyCanvasServices services_;
    DrawModuleAccoladeTracker accolades_;
    platform::Handle<LobbyDrawModule> canvas_;
    platform::Handle<LobbyDrawingStream> stream_;
};

}  // namespace scrivora
