// Opens a mode's own-turn canvas on the phase timer and runs its countdown and synced undo
// history.
#include "match/round/TurnDrawModule.h"

#include <locale>
#include <sstream>

#include "drawing/elements/DrawableElement.h"
#include "match/round/PhaseTurnTimer.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

// Drives the drawing canvas of one player's turn. OpenTurn stores a copy of the phase timer, shows
// the screen and hands a turn timer built on that copy to the base module. StartCountdown counts
// on the same stored copy, so it belongs after OpenTurn. The undo history reads its time through
// NowSeconds.
TurnDrawModule::TurnDrawModule() : undoSystem_([this] { return NowSeconds(); }) {}

void TurnDrawModule::OnUpdate() {
    // Prepared is refreshed on every update, even while drawing is not allowed. In pixel art mode
    // the preparation still runs, but the tick is skipped here.
    Prepared = PrepareUpdateTick();
    if (CanDraw() && Prepared && SpecialMode() != GameSpecialMode::PixelArt) OnUpdateTick();
}

void TurnDrawModule::OnDisabled() {
    IngameDrawModule::OnDisabled();
    if (auto* countdown = timer.Get()) countdown->Deactivate();
}

void TurnDrawModule::OpenTurn(const std::string& word, const SyncedTimerState& phaseTimer, bool showPrepareAnimation,
                              bool clearCanvas, bool resetSubcomponents) {
    phaseTimer_ = phaseTimer;
    if (auto* screen = ScreenObject.Get()) screen->SetActive(true);
    if (BeforeOpen) BeforeOpen();
    if (platform::SceneObject* lines = LineParent()) lines->SetActive(true);
    UpdateInstance();
    // Lives only until this function returns, so the pointer given to SetActive is good for the
    // duration of that call.
    const PhaseTurnTimer turnTimer(phaseTimer_);
    SetActive(word, &turnTimer, showPrepareAnimation, clearCanvas, resetSubcomponents);
}

void TurnDrawModule::StartCountdown() {
    if (auto* countdown = timer.Get())
        countdown->Activate(
            phaseTimer_,
            [handle = platform::Handle<TurnDrawModule>(this)] {
                // The callback holds a handle, not a bare this: if the module is gone when the
                // countdown ends, Get gives null and nothing is submitted.
                if (TurnDrawModule* self = handle.Get()) self->SubmitDrawing();
            },
            false);
}

void TurnDrawModule::SetSubmitButtonsActive(bool active) {
    for (const auto& o : ButtonsToDisableOnSubmit)
        if (platform::SceneObject* button = o.Get()) button->SetActive(active);
}

void TurnDrawModule::InstallUndoSends(std::function<void(std::int32_t)> deleted,
                                      std::function<void(DrawableElement&)> restored,
                                      std::function<void(std::int32_t, platform::Color)> recoloured,
                                      const std::function<PixelSync(bool)>& pixelSync) {
    // Each call builds a new ElementSync and copies the two callbacks out of the captures; moving
    // them out would leave a second call with empty ones.
    auto elementSync = [deleted = std::move(deleted), restored = std::move(restored)] {
        ElementSync sync;
        sync.OnDelete = deleted;
        sync.OnRestore = restored;
        return sync;
    };
    InstallSyncedUndoFactories(undoSystem_, elementSync, pixelSync, std::move(recoloured));
}

std::optional<LineInformation> TurnDrawModule::SentRecord(const DrawableElement& element) const {
    return element.ToLineInformation(SpecialMode() == GameSpecialMode::Weight, true);
}

std::string TurnDrawModule::DumpedWith(const std::string& label, bool value) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << IngameDrawModule::Dumped() << "\tMode specific:\n"
        << "\t\t" << label << ": " << (value ? "True" : "False") << "\n";
    return out.str();
}

}  // namespace scrivora
