#pragma once
// The base of a mode's own-turn canvas (Chain, ML): the screen it shows on, the drawing
// countdown whose end submits as the button does, the undo history whose synced events go
// to the mode's player, and the opening of a turn on a copy of the phase timer. The mode
// keeps what differs: its face, its sends and what a submission does. Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/RequiredHook.h"
#include "match/canvas/IngameDrawModule.h"
#include "drawing/undo/UndoEvents.h"
#include "net/party/SyncedTimerState.h"
#include "platform/runtime/Handle.h"
#include "ui/timer/Timer.h"

namespace scrivora {

class TurnDrawModule : public IngameDrawModule {
public:
    platform::Handle<scrivora::Timer> timer;
    // The screen object shown while the turn is on (holds the canvas area and buttons).
    platform::Handle<platform::SceneObject> ScreenObject;
    // Runs first when a turn opens (the builder fits the surface to the canvas area).
    // Optional: only screens with a drawing surface to fit set it; others have nothing to fit before the turn opens.
    OptionalHook<void()> BeforeOpen;

    TurnDrawModule();

    UndoSystem& Undos() override { return undoSystem_; }

protected:
    void OnUpdate() override;
    void OnDisabled() override;
    // Shows the screen and the strokes, then opens the turn on a copy of phaseTimer.
    void OpenTurn(const std::string& word, const SyncedTimerState& phaseTimer, bool showPrepareAnimation,
                  bool clearCanvas, bool resetSubcomponents);
    // Starts the countdown of the phase timer; its end submits the drawing.
    void StartCountdown();
    void SetSubmitButtonsActive(bool active);
    // The synced undo events: an element deleted or restored by undo, one recoloured, and
    // the pixel blocks (empty: none are sent).
    void InstallUndoSends(std::function<void(std::int32_t ident)> deleted,
                          std::function<void(DrawableElement&)> restored,
                          std::function<void(std::int32_t ident, platform::Color)> recoloured,
                          const std::function<PixelSync(bool withRows)>& pixelSync);
    // The record a stroke is sent as (weighted in the weight mode).
    std::optional<LineInformation> SentRecord(const DrawableElement& element) const;
    // The base dump and one line of the mode's own.
    std::string DumpedWith(const std::string& label, bool value);
    const SyncedTimerState& PhaseTimer() const { return phaseTimer_; }

private:
    UndoSystem undoSystem_;
    SyncedTimerState phaseTimer_;
};

}  // namespace scrivora
