#pragma once
// The controller of one drawing canvas: turns the primary pointer into strokes and dots,
// runs the click tools, keeps the elements the local player created, holds the active
// tool and colour, records every change in its undo history and clears the canvas.
// Canvas variants subclass it and run the two per-frame steps themselves:
//   if ((canvas.Prepared = canvas.PrepareUpdateTick()) && allowed) canvas.OnUpdateTick();
// Main thread only.
#include <cstdint>
#include <functional>
#include <locale>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/RequiredHook.h"
#include "drawing/DrawTool.h"
#include "drawing/canvas/BrushSizeSetting.h"
#include "drawing/canvas/CanvasServices.h"
#include "drawing/elements/DrawCanvas.h"
#include "drawing/elements/DrawableShapes.h"
#include "drawing/elements/DrawableSurface.h"
#include "drawing/tools/LineMultiEraser.h"
#include "drawing/undo/UndoGate.h"
#include "drawing/undo/UndoSystem.h"
#include "platform/runtime/Callback.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/UiMath.h"

namespace scrivora {

class DrawableElement;
class DrawableLine;
class DrawingContext;
class PixelArtDrawModule;

enum class DrawingToolTrigger : std::uint8_t { System = 0, Button = 1, Shortcut = 2 };

struct DrawState {
    platform::Color RGBColor;
    DrawTool Tool = DrawTool::Brush;
    bool EraseButtonsActive = false;
    DrawableElement* ShapeInProgress = nullptr;
};

class DrawModule : public platform::Component, public DrawCanvas {
public:
    using Vector2 = platform::Vector2;
    using Color = platform::Color;
    static constexpr float MINIMUM_POINT_DISTANCE = 0.015f;
    static constexpr double FILL_CLICK_SECONDS = 0.2;

    // Wires the canvas to its client, the services above drawing/, a monotonic clock in
    // seconds and the parent of its elements. Must run before the first frame.
    void Setup(DrawingContext& context, CanvasServices& services, DrawModuleAccoladeTracker& accolades,
               std::function<double()> nowSeconds, platform::SceneObject& lineParent);

    // The pointer in world units when over this canvas's surface and no control covers
    // it. Optional: Setup fills an empty one with the canvas's own pointer test; screens
    // without a raycaster (and tests) feed their points here.
    OptionalHook<bool(Vector2&)> PointerOverSurface;

    // DrawCanvas
    GameSpecialMode SpecialMode() const override { return services_->StrokeMode(); }
    DrawableSurface* Surface() const override { return surface_.Get(); }
    float LineRenderSimplify() const override { return lineRenderSimplify_; }
    void SetSurface(DrawableSurface* surface) { surface_ = surface; }
    void SetLineRenderSimplify(float tolerance) { lineRenderSimplify_ = tolerance; }

    virtual CanvasColorMode ColorMode() const { return services_->ColorMode(); }
    virtual bool CanDraw() const { return true; }
    virtual UndoSystem& Undos() { return *defaultUndo_; }

    // Per-frame steps.
    bool PrepareUpdateTick();
    void OnUpdateTick();
    virtual bool PreventNextDrawingTick() { return false; }
    virtual void FinishLine(bool addFinishingPoint);
    // Called when the canvas's shortcut check may run (the tool bar answers it).
    // Optional, like the tool bar's other calls below: only a canvas with a tool bar
    // (DrawingToolHub) has a listener; a canvas shown without one (a replay, the bench's)
    // draws all the same.
    OptionalHook<void(GameSpecialMode)> CheckToolShortcuts;

    // Tools and colour.
    void ActivateTool(DrawTool tool, bool force, bool allowColorReset);
    // The dropper's toggle (a press with the dropper ends it through here).
    void ActivateDropper(DrawingToolTrigger trigger) { ToggleTool(DrawTool::Dropper, trigger); }
    // Tints the tool bar's colour buttons only (the dropper's hover preview).
    void AdjustColorOnTools(Color c) {
        if (OnAdjustColorOnTools) OnAdjustColorOnTools(c);
    }
    // Optional: the tool bar's colour buttons (DrawingToolHub).
    OptionalHook<void(Color)> OnAdjustColorOnTools;
    // The tool bar's cut eraser, activated with the tool MultiEraser.
    void SetMultiEraser(LineMultiEraser* eraser);
    // A tool button or shortcut: the tool's sound, then the tool, or the brush when it
    // already was active.
    void ToggleTool(DrawTool tool, DrawingToolTrigger trigger);
    DrawTool ActiveDrawTool() const { return activeDrawTool_; }
    void SetRGBColor(Color c, bool updatePicker, bool forceChange, bool isTemporary, bool withSound,
                     bool ignoreTipExCheck = false);
    void SelectBGColor(DrawingToolTrigger trigger);
    void RestoreColorBeforeBGEraser();
    Color GetActiveColorToUse() const;
    Color RGBColor() const { return rgbColor_; }
    Color BackgroundColor{1, 1, 1, 1};
    // The shared persisted brush size ("brushsize"), over the client's store from Setup on.
    BrushSizeSetting BrushSize;
    // Colour mode Single: only the tool bar's buttons turn black; otherwise the stored
    // previous colour becomes the canvas's (picker updated, forced, no sound).
    void InitColors(Color storedPreviousColor);
    // After a colour change: the tool bar tints its buttons and, when asked, sets its
    // picker without notification. Optional: only a tool bar listens.
    OptionalHook<void(Color, bool updatePicker)> OnColorApplied;
    // The scene's 2D pointer raycaster is needed exactly for the eraser, dropper and fill.
    // Optional: this client's hover goes through the drawing context's ElementHoverDriver;
    // only a scene with its own 2D raycaster would listen.
    OptionalHook<void(bool)> SetPointerRaycasterEnabled;
    // Logs the state dump at debug level while the canvas is active and enabled.
    void DumpToConsole();
    // The state dump of the client's current canvas, if it is a canvas controller.
    static void TryDumpToConsole(DrawingContext& context);

    // Undo, clear, erase.
    void Undo(DrawingToolTrigger trigger);
    void Redo(DrawingToolTrigger trigger);
    virtual void ExecuteClear(DrawingToolTrigger trigger, bool fromLocal, bool sync);
    void DeletedPrecise(DrawableElement& element);
    virtual void OnSendUpdatePrecise(DrawableElement& drawable, Color prevColor, Color newColor);

    // Elements and state.
    virtual std::vector<DrawableElement*> GetMyDrawnElements();
    // The own elements as records, in creation order (open shapes left out); strokes
    // that fell are recorded where they lie.
    virtual std::vector<LineInformation> GetDrawingAsLineInfo(bool finishActiveLines, bool normalizeLinesForExport);
    // The strokes a fill is bounded by, in world units.
    virtual std::vector<LineInformation> GetLinesForFill() { return GetDrawingAsLineInfo(true, false); }
    // The elements the dropper and the fill tool's hover act on (the lobby: every shown
    // element of the selected layer).
    virtual std::vector<DrawableElement*> GetLineSelectTargets() { return GetMyDrawnElements(); }
    virtual bool IsLobbyCanvas() const { return false; }
    DrawableShape* ShapeInProgress() const { return shapeInProgress_.Get(); }
    // Closes an open shape (a tool change, a clear).
    void FinishOpenShape();
    // The shape tool closed a shape of three or more corners: special mode, then finish.
    void FinishShapeElement(DrawableShape& shape);
    int NumberOfOwnLines() { return static_cast<int>(GetMyDrawnElements().size()); }
    const std::vector<platform::Handle<DrawableElement>>& CreatedDrawablesByMe() const { return created_; }
    DrawState GetState();
    void SetState(const DrawState& state);
    DrawableLine* LineInProgress() const { return lineInProgress_.Get(); }
    Vector2 LastPos() const { return lastPos_; }
    bool EraseButtonsActive() const { return eraseButtonsActive_; }
    std::string Dumped();
    std::optional<std::string> LocalPlayerId() const { return services_->LocalPlayerId(); }
    void PlayToolSound(CanvasSound sound) { services_->PlaySound(sound); }
    bool EnterPressedThisFrame() const { return services_->EnterPressedThisFrame(); }
    double NowSeconds() const { return now_ ? now_() : 0.0; }
    DrawingContext* ContextPtr() const { return context_; }
    // The class name the dump starts with.
    virtual std::string DumpClassName() const { return "DrawModule"; }
    float NextLineZPos() const { return static_cast<float>(strokeCount_) * -0.01f; }

    // The pixel-art companion when the canvas has one; in pixel-art mode the canvas draws
    // through its grid.
    PixelArtDrawModule* PixelDrawModule = nullptr;
    bool IsPixelArt() const { return PixelDrawModule != nullptr && SpecialMode() == GameSpecialMode::PixelArt; }
    // For the canvas's companions (the pixel grid, the layer buttons).
    DrawingContext& GetContext() const { return *context_; }
    CanvasServices& GetServices() const { return *services_; }
    // False until Setup gave the canvas its services.
    bool HasServices() const { return services_ != nullptr; }
    DrawModuleAccoladeTracker& GetAccolades() const { return *accolades_; }
    // The pixel grid changed since its last report (match canvases tell the others).
    virtual void OnPixelArtChanged() {}
    // The parent new elements go under (layered canvases move it with the selected layer).
    platform::SceneObject* LineParent() const { return lineParent_; }
    void SetLineParent(platform::SceneObject& parent) { lineParent_ = &parent; }
    // The sorting-order counters of strokes and of fills (the order the next one gets).
    static constexpr int Default_SortOrder = -28671;
    int StrokeCount(bool isFill) const { return isFill ? fillCount_ : strokeCount_; }
    void SetStrokeCount(int value, bool isFill) { (isFill ? fillCount_ : strokeCount_) = value; }
    void ResetStrokeCount(bool isFill) { SetStrokeCount(Default_SortOrder, isFill); }
    // Counts an element put back on the canvas (after a reconnect) as the player's own.
    void AdoptOwnElement(DrawableElement& element) { created_.emplace_back(&element); }

    bool HasSubmitted = false;
    bool Prepared = true;
    int SelectedLayer = 1;
    // Raised after every change of the history, so the tool bar can refresh its buttons.
    // Optional, these five: notifications for the tool bar and the palette, which a canvas
    // shown without them does not need.
    OptionalHook<void(bool canUndo, bool canRedo)> OnUndoStateChanged;
    OptionalHook<void(bool active)> OnEraseButtonsChanged;
    OptionalHook<void(DrawTool)> OnActiveDrawToolChanged;
    // Before a colour change takes effect (the tool bar forgets its first pick).
    OptionalHook<void(Color)> OnColorChanged;
    // A lasting (not temporary) colour choice, for the previous-colour store.
    OptionalHook<void(Color)> OnColorStored;

protected:
    // Started: the erase buttons follow the own elements. Enabled: the brush (forced).
    // Subclasses that override these call them.
    void OnStarted() override;
    void OnEnabled() override;
    virtual void OnFinishDrawingCurrent(DrawableElement& element);
    virtual void OnSendSyncClear() {}
    virtual void OnSendDeletePrecise(std::int32_t ident) { (void)ident; }
    virtual void OnClear() {}
    // Every change of the own elements (added, removed, erased, cleared).
    virtual void OnImageChanged() {}
    // The pixel-art companion's state (pixel-art canvases answer it).
    // From the pixel companion's grid, when there is one.
    virtual bool PixelArtModuleInitialised() const;
    virtual bool HasErasableBlocks() const;
    virtual void CreateNewFill(Vector2 p);
    virtual void CreateNewShape(Vector2 p);
    void OnShapeFillDone(DrawableShape* shape, bool success, const std::vector<Vector2>& reducedPoints);
    virtual DrawableElement* CheckSpecialMode(DrawableElement* element, bool newlyCreatedByOwner) {
        (void)newlyCreatedByOwner;
        return element;
    }
    void AddUndo(UndoSystem::Event event);
    // Whether the tool bar's erasers may be pressed (strokes put back by a subclass).
    void SetEraseButtons(bool active);
    CanvasServices& Services() const { return *services_; }
    DrawingContext& Context() const { return *context_; }

private:
    void CreateNewLine(Vector2 pressPoint);
    // A press of the primary input at `p` over the surface: the click tools act, else a
    // stroke starts there.
    void PressAt(Vector2 p);
    // The frame's mouse events are taken one by one (at their own positions) instead of
    // the frame's end state.
    bool WalksMouseEvents() const;
    void WalkMouseEvents();
    void TryAddNewPointToCurrentLine(Vector2 p, bool useDistanceCheck);
    void CheckSpecialDrawTools(Vector2 p);
    void DesignEvent(DrawingToolTrigger trigger, const std::string& name);
    void CountShortcut(DrawingToolTrigger trigger);
    bool DefaultPointer(Vector2& world);
    void DropDestroyed();

    DrawingContext* context_ = nullptr;
    CanvasServices* services_ = nullptr;
    DrawModuleAccoladeTracker* accolades_ = nullptr;
    platform::SceneObject* lineParent_ = nullptr;
    platform::Handle<DrawableSurface> surface_;
    std::optional<UndoSystem> defaultUndo_;
    std::optional<UndoGate> debouncer_;
    std::vector<platform::Handle<DrawableElement>> created_;
    platform::Handle<DrawableLine> lineInProgress_;
    platform::Handle<DrawableShape> shapeInProgress_;
    platform::Handle<LineMultiEraser> multiEraser_;
    Callback<double()> now_;
    Color rgbColor_{0, 0, 0, 1};
    std::optional<Color> colorBeforeBGColor_;
    DrawTool activeDrawTool_ = DrawTool::Brush;
    Vector2 lastPos_{0, 0};
    float lineRenderSimplify_ = 0.01f;
    int strokeCount_ = -28671;
    int fillCount_ = -28671;
    bool eraseButtonsActive_ = false;
};

}  // namespace scrivora
