#pragma once
// The base of every match mode's canvas: ties the canvas to the match settings (stroke
// and colour mode from the brush options), the prompt word, the opening of a drawing
// turn, the submission and putting the player's own drawing back after a reconnect.
// Match modes subclass it (OnSetActive, OnOwnLineRestore, the pixel callbacks).
// Main thread only.
#include <string>
#include <vector>

#include "drawing/VectorDrawingContainer.h"
#include "drawing/canvas/DrawModule.h"
#include "match/canvas/MatchCanvasHooks.h"
#include "drawing/pixel/PixelArtHost.h"
#include "canvas/tools/PreviousColorStorage.h"
#include "platform/runtime/Handle.h"

namespace scrivora {

class IngameDrawModule : public DrawModule {
public:
    MatchCanvasHooks* Hooks = &outsideMatch_;
    PreviousColorStorage* Colors = nullptr;  // the previous-colour store, when there is one
    std::vector<platform::Handle<platform::SceneObject>> ButtonsToDisableOnSubmit;
    std::string LastWord;
    bool IsActive = false;
    double TimeOfLastSubmission = 0;

    // Makes this canvas the current one and initialises its surface.
    void UpdateInstance();
    void SetActive(const std::string& word, const TurnTimer* timer, bool showPrepareAnimation, bool clearCanvas,
                   bool resetSubcomponents);
    virtual void SetWord(const std::string& word, bool clearDrawingOnWordChange);
    virtual void SubmitDrawing();
    void RestoreOwnDrawing(const VectorDrawingContainer* drawing, bool newlyCreatedByOwner);

    GameSpecialMode SpecialMode() const override { return Hooks->BrushOptions().StrokeMode; }
    CanvasColorMode ColorMode() const override { return Hooks->BrushOptions().ColorMode; }
    bool PreventNextDrawingTick() override { return Hooks->SubmitButtonHeld(); }
    virtual void ConfigureTools();
    // Destroys every element under the line parent; no undo event.
    virtual void ClearCanvas();
    std::string DumpClassName() const override { return "IngameDrawModule"; }
    std::string Dumped();

protected:
    DrawableElement* CheckSpecialMode(DrawableElement* element, bool newlyCreatedByOwner) override;
    void OnClear() override;
    // The mode's own start of a turn.
    virtual void OnSetActive(const TurnTimer* timer, bool showPrepareAnimation) {
        (void)timer;
        (void)showPrepareAnimation;
    }
    virtual void OnOwnLineRestore() {}
    // What the mode does with each painted or erased block (none: only mark it changed).
    virtual PixelArtHost::EraseCallback PixelEraseCallback() { return {}; }
    virtual PixelArtHost::ColorCallback PixelColorCallback() { return {}; }

private:
    NullMatchCanvasHooks outsideMatch_;
    int configuredGranularity_ = -1;
};

}  // namespace scrivora
