// The canvas controller: pointer input into strokes and dots, the click tools and the local
// player's elements, with releases taken where they happened.
#include "drawing/canvas/DrawModule.h"

#include <algorithm>

#include "core/GlobalVars.h"
#include "core/log/LogHelper.h"

#include "drawing/DouglasPeucker.h"
#include "drawing/context/DrawingContext.h"
#include "drawing/elements/DrawableShapes.h"
#include "drawing/elements/DrawableSurface.h"
#include "drawing/elements/LinePressure.h"
#include "drawing/factory/DrawHelpers.h"
#include "drawing/pixel/PixelArtDrawModule.h"
#include "drawing/tools/AbstractLineSelect.h"
#include "drawing/tools/SelectiveFillableLine.h"
#include "drawing/tools/ShapeCreator.h"
#include "drawing/tools/ShapeFillerComponent.h"
#include "platform/render/Transform2D.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {
namespace {

// Compared with a squared distance, so it amounts to a difference of about 0.00001 in one channel.
// A single 8-bit step is 1/255, or 0.0039, whose square of about 0.000015 is far above it and
// counts as a change.
constexpr float kSameColor = 9.99999944e-11f;

float ColorDistanceSq(platform::Color a, platform::Color b) {
    const float r = a.r - b.r, g = a.g - b.g, bl = a.b - b.b, al = a.a - b.a;
    return r * r + g * g + bl * bl + al * al;
}

const char* ToolName(DrawTool tool) {
    switch (tool) {
        case DrawTool::Brush: return "Brush";
        case DrawTool::Eraser: return "Eraser";
        case DrawTool::Dropper: return "Dropper";
        case DrawTool::Fill: return "Fill";
        case DrawTool::Shape: return "Shape";
        case DrawTool::MultiEraser: return "MultiEraser";
        case DrawTool::TipEx: return "TipEx";
    }
    // A value that matches no case above is named like the brush, so callers never get a null
    // name.
    return "Brush";
}

// Takes x and y in world space but z relative to the parent. The parent is set first because the
// local z belongs to it, and z is written last because it replaces whatever the world position
// with z 0 led to.
void PlaceAt(DrawableElement& e, platform::SceneObject* parent, platform::Vector2 world, float z) {
    auto& t = platform::Transform2D::Of(e.Object());
    if (parent != nullptr) e.Object().SetParent(parent);
    t.SetWorldPosition({world.x, world.y, 0});
    t.localPosition.z = z;
}

// Gives null both for an empty companion and for one that is not a line select, so SetSelect can
// be called on any element without checking its kind.
AbstractLineSelect* Select(const platform::Handle<ElementCompanion>& companion) {
    return dynamic_cast<AbstractLineSelect*>(companion.Get());
}

void SetSelect(const platform::Handle<ElementCompanion>& companion, bool active) {
    if (AbstractLineSelect* select = Select(companion)) select->SetLineSelectActive(active);
}

}  // namespace

void DrawModule::Setup(DrawingContext& context, CanvasServices& services, DrawModuleAccoladeTracker& accolades,
                       std::function<double()> nowSeconds, platform::SceneObject& lineParent) {
    context_ = &context;
    BrushSize.Bind(context.Preferences());
    services_ = &services;
    accolades_ = &accolades;
    lineParent_ = &lineParent;
    now_ = nowSeconds;
    // The clock is copied here and into now_, and moved only into the debouncer below. Moving it
    // any earlier would leave the later users an emptied function.
    defaultUndo_.emplace(nowSeconds);
    defaultUndo_->UseLocalFactories();
    debouncer_.emplace(FILL_CLICK_SECONDS, std::move(nowSeconds));
    if (!PointerOverSurface) PointerOverSurface = [this](Vector2& p) { return DefaultPointer(p); };
}

void DrawModule::OnStarted() {
    // The component can start before Setup has run. Counting the own elements and touching the
    // buttons waits until the services are there.
    if (services_ != nullptr) SetEraseButtons(NumberOfOwnLines() > 0);
}

void DrawModule::OnEnabled() {
    // The force is needed: activeDrawTool_ already starts as Brush, so an unforced call would
    // return before setting the cursor and resetting the elements' selects.
    if (services_ != nullptr) ActivateTool(DrawTool::Brush, true, true);
}

// Two positions are in play: the raw screen point is tested against the surface, while the world
// point is what the caller receives. The world point may already be filled in when the result is
// false, so callers must go by the result alone.
bool DrawModule::DefaultPointer(Vector2& world) {
    world = {0, 0};
    DrawableSurface* surface = Surface();
    if (surface == nullptr || !surface->IsInitialised) return false;
    Vector2 screen;
    if (!context_->Input().PointerPositionScreen(screen)) return false;
    bool error = false;
    world = context_->Helpers().PointerPosition(error, true);
    if (error || !surface->ContainsPoint(screen, nullptr)) return false;
    return context_->Helpers().IsDirectlyOverDrawSurface();
}

bool DrawModule::PrepareUpdateTick() {
    DrawInput& input = context_->Input();
    // The secondary button drops a click tool for the brush and ends the step. Returning false
    // keeps the caller from running OnUpdateTick, so a primary press in the same frame does not
    // start a stroke with the brush just selected.
    if (activeDrawTool_ != DrawTool::Brush && input.GetSecondaryDown()) {
        ActivateTool(DrawTool::Brush, false, true);
        return false;
    }
    if (PreventNextDrawingTick()) return false;
    if (services_->ShortcutPressedThisFrame(static_cast<int>(CanvasShortcut::UndoStroke)))
        Undo(DrawingToolTrigger::Shortcut);
    if (services_->ShortcutPressedThisFrame(static_cast<int>(CanvasShortcut::RedoStroke)))
        Redo(DrawingToolTrigger::Shortcut);
    if (services_->HoldToClearHeld()) return false;
    if (!services_->ShortcutsBlocked() && CheckToolShortcuts) CheckToolShortcuts(SpecialMode());
    // A release among the frame's mouse events is the walk's, at the point it happened.
    if ((HasSubmitted && lineInProgress_) || (!WalksMouseEvents() && input.GetPrimaryUp())) FinishLine(true);
    // A stroke whose release went by in a frame the canvas did not draw ends once it is seen.
    else if (lineInProgress_ && !input.GetPrimary() && !input.GetPrimaryUp())
        FinishLine(false);
    // Still true once HasSubmitted is set, after the open stroke was closed above; OnUpdateTick
    // makes its own check and draws nothing more.
    return true;
}

// With touch or pen input, or in a mouse frame without events, the per-frame button state is used
// instead. PrepareUpdateTick and OnUpdateTick both ask this, so a release is handled by one of the
// two paths and not by both.
bool DrawModule::WalksMouseEvents() const {
    const DrawInput& input = context_->Input();
    return input.LastInputMode() == DrawInput::InputMode::Mouse && !input.MouseEvents().empty();
}

// Replays the presses, moves and releases of one frame in order. A release at A followed by a
// press at B within the same frame thus ends one stroke at A and starts another at B, where the
// frame's end state would show only a held button.
void DrawModule::WalkMouseEvents() {
    DrawInput& input = context_->Input();
    // A copy: the platform devices rebuild their state on every question.
    const std::vector<DrawPointerEvent> events = input.MouseEvents();
    for (const DrawPointerEvent& e : events) {
        // Set before the event is handled, because FinishLine takes no position and asks
        // PointerOverSurface itself. Without the override a stroke would end at the current
        // pointer instead of where the button was released.
        input.SetPointerOverride(e.position);
        Vector2 p;
        switch (e.kind) {
            case DrawPointerEventKind::Down:
                // The stroke of a release this canvas did not take (it did not draw then).
                if (lineInProgress_) FinishLine(false);
                if (PointerOverSurface(p)) PressAt(p);
                break;
            case DrawPointerEventKind::Move:
                if (lineInProgress_ && PointerOverSurface(p)) TryAddNewPointToCurrentLine(p, true);
                break;
            case DrawPointerEventKind::Up: FinishLine(true); break;
        }
    }
    // Must follow the loop, otherwise later pointer queries would keep answering with the last
    // event's position.
    input.SetPointerOverride(std::nullopt);
}

void DrawModule::OnUpdateTick() {
    if (HasSubmitted || services_->DisconnectPromptShown()) return;
    DrawInput& input = context_->Input();
    const bool down = input.GetPrimaryDown();
    const bool held = input.GetPrimary();
    // Returns after the walk, so the polling below does not apply the same press or movement a
    // second time.
    if (WalksMouseEvents()) {
        WalkMouseEvents();
        return;
    }
    if (!down && !held) return;
    Vector2 p;
    if (!PointerOverSurface(p)) return;
    // Click tools act on the press alone; holding the button with one of them does nothing further
    // unless a stroke is still open.
    if (down && activeDrawTool_ != DrawTool::Brush && activeDrawTool_ != DrawTool::TipEx) {
        CheckSpecialDrawTools(p);
        return;
    }
    if (held && lineInProgress_) {
        TryAddNewPointToCurrentLine(p, true);
        return;
    }
    // A button that was already held when it came over the surface has no press here and no open
    // stroke, so dragging in from outside draws nothing.
    if (down) PressAt(p);
}

void DrawModule::PressAt(Vector2 p) {
    if (activeDrawTool_ != DrawTool::Brush && activeDrawTool_ != DrawTool::TipEx) {
        CheckSpecialDrawTools(p);
        return;
    }
    // Zero or less means not recorded yet, so the first stroke that finds a running round timer
    // sets the time and later ones leave it alone. Presses of the click tools have returned above
    // and do not count as drawing.
    if (accolades_->ElapsedTimeOnFirstDraw <= 0)
        if (auto elapsed = services_->RoundTimerElapsed()) accolades_->ElapsedTimeOnFirstDraw = *elapsed;
    CreateNewLine(p);
}

void DrawModule::CheckSpecialDrawTools(Vector2 p) {
    // One gate, built with FILL_CLICK_SECONDS, is shared by the click tools and asked before the
    // tool is looked at. Eraser and dropper presses pass through it too, although only fill and
    // shape create something here.
    if (!debouncer_->CheckAllowed()) return;
    if (activeDrawTool_ == DrawTool::Fill) {
        if (!context_->Fillables().AnyActive()) CreateNewFill(p);
    } else if (activeDrawTool_ == DrawTool::Shape) {
        // A new shape starts only when none is open, or when the open one has no creator or a
        // finished one. While its creator is still at work, a press creates nothing here.
        DrawableShape* open = shapeInProgress_.Get();
        auto* creator = open ? dynamic_cast<ShapeCreator*>(open->ShapeCreator.Get()) : nullptr;
        if (open == nullptr || creator == nullptr || creator->Finished()) CreateNewShape(p);
    }
}

// Builds the shape, has its filler compute the area around the press, and hands the outcome to
// OnShapeFillDone, which either keeps the shape or destroys it.
void DrawModule::CreateNewFill(Vector2 p) {
    auto* shape =
        platform::SceneObject::Instantiate(context_->Helpers().Templates().FilledShape)->GetComponent<DrawableShape>();
    // Comes before Init and OnShapeFillDone because the type decides which counter advances when
    // the element is finished: fills and strokes are ordered separately.
    shape->SetTypeToFill();
    shape->Init(static_cast<std::uint8_t>(BrushSize), GetActiveColorToUse(), fillCount_,
                DrawHelpers::GetSortingLayer(SelectedLayer, true, false), services_->LocalPlayerId(), this);
    shape->SetName();
    PlaceAt(*shape, lineParent_, {0, 0}, 0);
    // The new shape is not in created_ yet, so the default GetLinesForFill does not list it among
    // its own boundaries. That call also finishes a stroke still in progress, which then bounds
    // the fill in its final form.
    const std::vector<LineInformation> lines = GetLinesForFill();
    DrawableSurface* surface = Surface();
    auto* filler = dynamic_cast<ShapeFillerComponent*>(shape->ShapeFiller.Get());
    if (surface == nullptr || filler == nullptr) {
        // Takes the normal failure path, so the shape instantiated above is destroyed and not left
        // in the scene.
        OnShapeFillDone(shape, false, {});
        return;
    }
    // The bounds read on the next line must exist even if the surface has not been set up yet.
    surface->ForceInit();
    auto result = filler->StartFill(p, surface->MinX, surface->MaxX, surface->MinY, surface->MaxY, lines);
    OnShapeFillDone(result.Shape, result.Success, result.ReducedPoints);
}

void DrawModule::OnShapeFillDone(DrawableShape* shape, bool success, const std::vector<Vector2>& reducedPoints) {
    if (shape == nullptr) return;
    // A failed fill leaves no trace: it was not added to created_, has no undo event and has not
    // advanced fillCount_.
    if (!success) {
        platform::SceneObject::Destroy(&shape->Object());
        return;
    }
    shape->SetColliderPoints(reducedPoints);
    DrawableElement* finished = CheckSpecialMode(shape, true);
    services_->PlaySound(CanvasSound::Fill);
    if (auto* outline = shape->OutlinePolyLine.Get()) {
        outline->color = GetActiveColorToUse();
        outline->sortingOrder = fillCount_;
        outline->sortingLayerID = DrawHelpers::GetSortingLayer(SelectedLayer, true, false);
        outline->SetPoints(reducedPoints);
    }
    auto& t = platform::Transform2D::Of(shape->Object());
    // Uses fillCount_ before OnFinishDrawingCurrent advances it. The first fill gets -28671 *
    // -0.01 = 286.71 and the second 286.70, so each later fill lies one step lower in z. Swapping
    // the two lines would put the depth out of step with the sorting order set above.
    t.localPosition.z += static_cast<float>(fillCount_) * -0.01f;
    if (finished != nullptr) OnFinishDrawingCurrent(*finished);
    SetEraseButtons(true);
    created_.emplace_back(shape);
    OnImageChanged();
    // ActivateTool switched on the selects of the elements that existed then, so a fill made
    // afterwards has to be switched on here. The pointer is already over it and will not enter
    // again, hence the explicit enter outside mobile.
    if (auto* fillable = dynamic_cast<SelectiveFillableLine*>(shape->MyFillableLine.Get())) {
        fillable->SetLineSelectActive(true);
        if (!GlobalVars::IsMobile()) fillable->OnPointerEnter();
    }
}

// The shape joins created_ as soon as its first corner is set, but the counter and the undo event
// wait until FinishShapeElement. Code that walks created_ must therefore expect open shapes.
void DrawModule::CreateNewShape(Vector2 p) {
    auto* shape =
        platform::SceneObject::Instantiate(context_->Helpers().Templates().FilledShape)->GetComponent<DrawableShape>();
    shape->Init(static_cast<std::uint8_t>(BrushSize), GetActiveColorToUse(), strokeCount_,
                DrawHelpers::GetSortingLayer(SelectedLayer, false, false), services_->LocalPlayerId(), this);
    PlaceAt(*shape, lineParent_, {0, 0}, NextLineZPos());
    shapeInProgress_ = shape;
    if (auto* creator = dynamic_cast<ShapeCreator*>(shape->ShapeCreator.Get()))
        creator->SetFirstPoint(*this, *shape, p);
    SetEraseButtons(true);
    created_.emplace_back(shape);
    OnImageChanged();
}

void DrawModule::FinishOpenShape() {
    DrawableShape* open = shapeInProgress_.Get();
    if (open == nullptr) return;
    auto* creator = dynamic_cast<ShapeCreator*>(open->ShapeCreator.Get());
    // Finished creators are left alone, so this can be called on each tool change or clear without
    // closing a shape twice.
    if (creator != nullptr && !creator->Finished()) creator->FinishShape();
}

// A null from CheckSpecialMode means there is nothing to count or to record for undo. The open
// shape is released either way, so the next press can start a new one.
void DrawModule::FinishShapeElement(DrawableShape& shape) {
    if (DrawableElement* finished = CheckSpecialMode(&shape, true)) OnFinishDrawingCurrent(*finished);
    shapeInProgress_.Reset();
}

void DrawModule::SetMultiEraser(LineMultiEraser* eraser) {
    multiEraser_ = eraser;
    if (eraser != nullptr) eraser->SetDrawModule(this);
}

// The press point starts the stroke, so a stroke keeps where it began and the distance
// check of the next points measures from there.
void DrawModule::CreateNewLine(Vector2 pressPoint) {
    auto* object = platform::SceneObject::Instantiate(context_->Helpers().Templates().Line);
    auto* line = object->GetComponent<DrawableLine>();
    line->Init(static_cast<std::uint8_t>(BrushSize), GetActiveColorToUse(), strokeCount_,
               DrawHelpers::GetSortingLayer(SelectedLayer, false, false), services_->LocalPlayerId(), this);
    PlaceAt(*line, lineParent_, {0, 0}, NextLineZPos());
    lineInProgress_ = line;
    SetEraseButtons(true);
    created_.emplace_back(line);
    OnImageChanged();
    if (auto* pressure = line->Object().GetComponent<LinePressure>()) pressure->Activate();
    // Skips the distance check because lastPos_ still holds the end of the previous stroke. A
    // press within 0.015 of it would otherwise be dropped and the new stroke would begin without a
    // point.
    TryAddNewPointToCurrentLine(pressPoint, false);
}

void DrawModule::TryAddNewPointToCurrentLine(Vector2 p, bool useDistanceCheck) {
    DrawableLine* line = lineInProgress_.Get();
    if (line == nullptr || line->MyPolyLine.Get() == nullptr) return;
    if (useDistanceCheck) {
        const float dx = p.x - lastPos_.x, dy = p.y - lastPos_.y;
        // Compares squares to save the root: the limit is 0.015 * 0.015 = 0.000225. A step of
        // (0.01, 0.01) gives 0.0002 and is dropped, one of (0.012, 0.01) gives 0.000244 and is
        // kept. lastPos_ stays put on a drop, so slow movement adds up until it passes the limit.
        if (dx * dx + dy * dy < MINIMUM_POINT_DISTANCE * MINIMUM_POINT_DISTANCE) return;
    }
    lastPos_ = p;
    line->MyPolyLine->AddPoint(p);
}

// Ends the open stroke in one of three ways: without points it is removed, with a very small
// extent it is replaced by a disc, and otherwise it keeps its simplified points. Without an open
// stroke it does nothing, so callers need not check first.
void DrawModule::FinishLine(bool addFinishingPoint) {
    DrawableLine* line = lineInProgress_.Get();
    if (line == nullptr) return;
    if (addFinishingPoint) {
        Vector2 p;
        if (PointerOverSurface(p)) TryAddNewPointToCurrentLine(p, true);
    }
    if (auto* pressure = line->Object().GetComponent<LinePressure>()) pressure->Finish();
    const std::vector<Vector2>& raw = line->MyPolyLine->Points();
    // A single point has nothing to simplify and is taken as it is. The result is a separate copy,
    // which the disc branch still reads after the line and its points are destroyed.
    std::vector<Vector2> pts = raw.size() == 1 ? raw : RamerDouglasPeucker(raw, lineRenderSimplify_);
    // Drops the element together with handles that are already dead, and reports the change. It
    // runs before the element is destroyed, while its handle still compares equal to the pointer.
    auto forget = [this](DrawableElement* e) {
        std::erase_if(created_, [e](const auto& h) { return h.Get() == e || !h; });
        OnImageChanged();
    };
    if (pts.empty()) {
        forget(line);
        lineInProgress_.Reset();
        platform::SceneObject::Destroy(&line->Object());
        return;
    }
    float minX = pts[0].x, maxX = minX, minY = pts[0].y, maxY = minY;
    for (Vector2 q : pts) {
        minX = std::min(minX, q.x), maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y), maxY = std::max(maxY, q.y);
    }
    DrawableElement* finished = line;
    // Width plus height of the bounding box decides. With a threshold of 0.05, a box of 0.02 by
    // 0.01 sums to 0.03 and becomes a disc, while 0.04 by 0.03 sums to 0.07 and stays a line. A
    // plain click has extent 0 and so becomes a disc under any positive threshold.
    if (line->HullSizeThreshold() > (maxX - minX) + (maxY - minY)) {
        forget(line);
        lineInProgress_.Reset();
        // Read before the line is destroyed, so the dot keeps the size the stroke was started with
        // even if the setting has changed since.
        const std::uint8_t brush = line->BrushSize;
        platform::SceneObject::Destroy(&line->Object());
        auto* disc =
            platform::SceneObject::Instantiate(context_->Helpers().Templates().Disc)->GetComponent<DrawableDisc>();
        disc->Init(brush, GetActiveColorToUse(), strokeCount_,
                   DrawHelpers::GetSortingLayer(SelectedLayer, false, false), services_->LocalPlayerId(), this);
        // strokeCount_ has not advanced since the press, so the disc takes over the sorting order
        // and depth of the line it replaces.
        PlaceAt(*disc, lineParent_, pts[0], NextLineZPos());
        created_.emplace_back(disc);
        OnImageChanged();
        finished = CheckSpecialMode(disc, true);
    } else {
        line->MyPolyLine->SetPoints(pts);
        line->SetColliderPoints(pts);
        // The collider extends half the thickness to each side of the points: a stroke 0.2 thick
        // gets a radius of 0.1.
        line->SetColliderRadius(line->MyPolyLine->Thickness() * 0.5f);
        finished = CheckSpecialMode(line, true);
    }
    if (finished != nullptr) OnFinishDrawingCurrent(*finished);
}

// The common end of strokes, dots, shapes and fills. Advancing the counter only here means that a
// discarded stroke or a failed fill uses up no sorting order.
void DrawModule::OnFinishDrawingCurrent(DrawableElement& element) {
    if (element.MyDrawType == DrawElementT::Fill) ++fillCount_;
    else
        ++strokeCount_;
    lineInProgress_.Reset();
    shapeInProgress_.Reset();
    AddUndo(Undos().CreateUndoDrawElement(&element));
}

// For new events only. Undo and Redo move through the history without coming through here and
// notify the listeners themselves.
void DrawModule::AddUndo(UndoSystem::Event event) {
    Undos().AddEvent(std::move(event));
    if (OnUndoStateChanged) OnUndoStateChanged(Undos().CanUndo(), Undos().CanRedo());
}

void DrawModule::SetEraseButtons(bool active) {
    eraseButtonsActive_ = active;
    if (OnEraseButtonsChanged) OnEraseButtonsChanged(active);
}

void DrawModule::DesignEvent(DrawingToolTrigger trigger, const std::string& name) {
    // Actions by the system and those before startup is complete are not reported. The prefix is
    // shared by all callers, so an undo arrives as "DrawModule:ActivateTool:Undo".
    if (trigger != DrawingToolTrigger::System && services_->StartupComplete())
        services_->DesignEvent("DrawModule:ActivateTool:" + name);
}

void DrawModule::CountShortcut(DrawingToolTrigger trigger) {
    if (trigger == DrawingToolTrigger::Shortcut) ++accolades_->NrOfShortcutUses;
}

void DrawModule::ActivateTool(DrawTool tool, bool force, bool allowColorReset) {
    if (tool != DrawTool::TipEx && allowColorReset) RestoreColorBeforeBGEraser();
    // Sits before the early return, so the raycaster is brought in line even when the tool does
    // not change.
    if (SetPointerRaycasterEnabled)
        SetPointerRaycasterEnabled(tool == DrawTool::Eraser || tool == DrawTool::Dropper || tool == DrawTool::Fill);
    // Compared after the colour restore above, which can itself activate the brush on leaving
    // TipEx. An unforced change to the brush then ends here, as the nested call has done the work.
    if (tool == activeDrawTool_ && !force) return;
    const DrawTool before = activeDrawTool_;
    activeDrawTool_ = tool;
    services_->SetCursorForTool(tool);
    // Must precede the two lists below, because closing a shape can change which elements are on
    // the canvas.
    FinishOpenShape();
    const std::vector<DrawableElement*> own = GetMyDrawnElements();
    const std::vector<DrawableElement*> targets = GetLineSelectTargets();
    // Walks created_ and not the own list, which leaves out elements marked as deleted; those lose
    // their selects as well. Everything is switched off first, so that only the selects of the new
    // tool are on afterwards.
    for (const auto& h : created_)
        if (DrawableElement* e = h.Get()) SetSelect(e->MyLineErase, false), SetSelect(e->MyFillableLine, false);
    for (DrawableElement* e : targets) {
        SetSelect(e->MyDropperableLine, false);
        e->SetHoverActive(false);
    }
    if (tool == DrawTool::Dropper)
        for (DrawableElement* e : targets) SetSelect(e->MyDropperableLine, true);
    if (tool == DrawTool::Eraser)
        for (DrawableElement* e : own) SetSelect(e->MyLineErase, true);
    if (tool == DrawTool::Fill) {
        for (DrawableElement* e : own) SetSelect(e->MyFillableLine, true);
        for (DrawableElement* e : targets) e->SetHoverActive(true);
        context_->Fillables().TryReenterShape();
    }
    if (LineMultiEraser* eraser = multiEraser_.Get()) {
        if (tool == DrawTool::MultiEraser) eraser->Activate();
        else if (eraser->Enabled())
            eraser->Deactivate();
    }
    if (OnActiveDrawToolChanged) OnActiveDrawToolChanged(tool);
    // A forced activation of the tool that was already active is not reported as a change.
    if (tool != before && services_->StartupComplete())
        services_->DesignEvent(std::string("DrawModule:ActivateTool:") + ToolName(tool));
}

void DrawModule::ToggleTool(DrawTool tool, DrawingToolTrigger trigger) {
    switch (tool) {
        case DrawTool::Eraser:
        case DrawTool::MultiEraser: services_->PlaySound(CanvasSound::Eraser); break;
        case DrawTool::Dropper: services_->PlaySound(CanvasSound::Dropper); break;
        case DrawTool::Fill: services_->PlaySound(CanvasSound::Fill); break;
        case DrawTool::Shape: services_->PlaySound(CanvasSound::ShapePoint); break;
        default: break;
    }
    // Pressing the active tool again returns to the brush: Eraser while Eraser is active gives
    // Brush, while Dropper is active it gives Eraser. The sound above plays in both directions.
    ActivateTool(activeDrawTool_ == tool ? DrawTool::Brush : tool, false, true);
    CountShortcut(trigger);
}

void DrawModule::SetRGBColor(Color c, bool updatePicker, bool forceChange, bool isTemporary, bool withSound,
                             bool ignoreTipExCheck) {
    if (!forceChange && ColorDistanceSq(rgbColor_, c) < kSameColor) return;
    if (OnColorChanged) OnColorChanged(c);
    rgbColor_ = c;
    // A colour picked while TipEx is active becomes the one to return to. If the picker is updated
    // too, the canvas goes back to the brush, with the colour reset disallowed so that this
    // activation does not start a restore of its own.
    if (activeDrawTool_ == DrawTool::TipEx && !ignoreTipExCheck) colorBeforeBGColor_ = c;
    if (activeDrawTool_ == DrawTool::TipEx && updatePicker) ActivateTool(DrawTool::Brush, true, false);
    if (!isTemporary && OnColorStored) OnColorStored(c);
    if (OnColorApplied) OnColorApplied(c, updatePicker);
    if (withSound) services_->PlaySound(CanvasSound::ColorChange);
    context_->Fillables().TryReenterShape();
}

void DrawModule::SelectBGColor(DrawingToolTrigger trigger) {
    colorBeforeBGColor_ = rgbColor_;
    // The colour is temporary, so it is not reported to the previous-colour store. Ignoring the
    // TipEx check keeps the colour saved above from being overwritten with the background colour.
    SetRGBColor(BackgroundColor, false, false, true, true, true);
    CountShortcut(trigger);
    DesignEvent(trigger, "BGColourChanged");
}

void DrawModule::RestoreColorBeforeBGEraser() {
    if (!colorBeforeBGColor_) return;
    const Color c = *colorBeforeBGColor_;
    // Cleared before the call because SetRGBColor may set this field itself while TipEx is active;
    // the value was copied out first for that reason.
    colorBeforeBGColor_.reset();
    SetRGBColor(c, true, false, false, true);
}

// Outside RGB mode strokes are opaque black whatever rgbColor_ holds. A remembered colour is the
// exception: it lets the background colour be drawn with in those modes too.
DrawModule::Color DrawModule::GetActiveColorToUse() const {
    if (colorBeforeBGColor_ || ColorMode() == CanvasColorMode::RGB) return rgbColor_;
    return Color{0, 0, 0, 1};
}

void DrawModule::Undo(DrawingToolTrigger trigger) {
    if (!Undos().CanUndo() || !CanDraw()) return;
    ActivateTool(DrawTool::Brush, false, true);
    services_->PlaySound(CanvasSound::Eraser);
    // Read after the tool change, so that the comparison below reflects only what Undo() did. With
    // an unchanged index nothing is counted, reported or refreshed.
    const auto before = Undos().UndoIndex();
    Undos().Undo();
    if (Undos().UndoIndex() == before) return;  // refused by the gate
    SetEraseButtons(NumberOfOwnLines() > 0);
    if (OnUndoStateChanged) OnUndoStateChanged(Undos().CanUndo(), Undos().CanRedo());
    ++accolades_->NrOfUndos;
    CountShortcut(trigger);
    DesignEvent(trigger, "Undo");
}

void DrawModule::Redo(DrawingToolTrigger trigger) {
    if (!Undos().CanRedo() || !CanDraw()) return;
    ActivateTool(DrawTool::Brush, false, true);
    services_->PlaySound(CanvasSound::Eraser);
    const auto before = Undos().UndoIndex();
    Undos().Redo();
    if (Undos().UndoIndex() == before) return;
    SetEraseButtons(NumberOfOwnLines() > 0);
    if (OnUndoStateChanged) OnUndoStateChanged(Undos().CanUndo(), Undos().CanRedo());
    CountShortcut(trigger);
    DesignEvent(trigger, "Redo");
}

void DrawModule::ExecuteClear(DrawingToolTrigger trigger, bool fromLocal, bool sync) {
    (void)fromLocal;
    // A clear by the system goes through even when the player may not draw, and adds nothing to
    // the player's statistics.
    if (trigger != DrawingToolTrigger::System && !CanDraw()) return;
    DesignEvent(trigger, "Clear");
    FinishOpenShape();
    context_->Fillables().Clear();
    std::vector<DrawableElement*> own = GetMyDrawnElements();
    if (!own.empty()) {
        // The event is built from the elements before they are marked as deleted. They are only
        // marked, not destroyed, so the history still refers to existing objects.
        AddUndo(Undos().CreateUndoClearElement(own));
        for (DrawableElement* e : own) e->MarkAsDeleted(true);
        OnImageChanged();
        if (trigger != DrawingToolTrigger::System) {
            ++accolades_->NrOfClears;
            CountShortcut(trigger);
        }
    }
    SetEraseButtons(false);
    // Runs even when there was nothing of the player's own to clear, as does OnClear.
    if (sync) OnSendSyncClear();
    OnClear();
}

void DrawModule::DeletedPrecise(DrawableElement& element) {
    ++accolades_->NrOfErases;
    services_->PlaySound(CanvasSound::Eraser);
    AddUndo(Undos().CreateUndoEraseElement(&element));
    element.MarkAsDeleted(true);
    OnImageChanged();
    // The count leaves out marked elements, so it already reflects the deletion made above;
    // erasing the last element turns the buttons off.
    if (NumberOfOwnLines() < 1) SetEraseButtons(false);
    OnSendDeletePrecise(element.Ident);
}

void DrawModule::OnSendUpdatePrecise(DrawableElement& drawable, Color prevColor, Color newColor) {
    if (ColorDistanceSq(prevColor, newColor) < kSameColor) return;
    AddUndo(Undos().CreateUndoColorElement(&drawable, prevColor, newColor));
}

void DrawModule::DropDestroyed() {
    // Handles are erased before the change is reported. An OnImageChanged override that asks for
    // the own elements again then finds nothing left to drop, and the calls do not repeat.
    if (std::erase_if(created_, [](const auto& h) { return !h; }) > 0) OnImageChanged();
}

// Erased elements stay in created_ and are merely filtered out here, so this list can be shorter
// than CreatedDrawablesByMe.
std::vector<DrawableElement*> DrawModule::GetMyDrawnElements() {
    DropDestroyed();
    std::vector<DrawableElement*> out;
    for (const auto& h : created_)
        if (DrawableElement* e = h.Get(); e != nullptr && !e->IsMarkedAsDeleted && !e->IsBeingDestroyed())
            out.push_back(e);
    return out;
}

std::vector<LineInformation> DrawModule::GetDrawingAsLineInfo(bool finishActiveLines, bool normalizeLinesForExport) {
    const bool shift = SpecialMode() == GameSpecialMode::Weight;
    // The stroke is already in created_ since its press, but finishing can simplify it, replace it
    // with a disc or remove it, so this must happen before the walk.
    if (finishActiveLines && lineInProgress_) FinishLine(true);
    DropDestroyed();
    std::vector<LineInformation> out;
    for (const auto& h : created_) {
        DrawableElement* e = h.Get();
        if (e == nullptr || !e->Object().ActiveInHierarchy() || e->IsBeingDestroyed()) continue;
        if (auto* shape = dynamic_cast<DrawableShape*>(e); shape && shape->MyDrawType == DrawElementT::Shape) {
            auto* creator = dynamic_cast<ShapeCreator*>(shape->ShapeCreator.Get());
            // An open shape is already in created_, but without its final outline it yields no
            // record.
            if (creator != nullptr && !creator->Finished() && !shape->IsFinished) continue;
        }
        if (auto record = e->ToLineInformation(shift, normalizeLinesForExport)) out.push_back(std::move(*record));
    }
    return out;
}

DrawState DrawModule::GetState() {
    // In pixel-art mode the drawing lives in the grid, so the element count would say nothing
    // about whether there is something to erase.
    const bool erasable = SpecialMode() == GameSpecialMode::PixelArt ? HasErasableBlocks() : NumberOfOwnLines() > 0;
    return DrawState{rgbColor_, activeDrawTool_, erasable, shapeInProgress_.Get()};
}

void DrawModule::InitColors(Color storedPreviousColor) {
    if (ColorMode() == CanvasColorMode::Single) {
        // rgbColor_ is left as it is; GetActiveColorToUse yields black in this mode unless a
        // colour is being remembered.
        if (OnAdjustColorOnTools) OnAdjustColorOnTools({0, 0, 0, 1});
        return;
    }
    SetRGBColor(storedPreviousColor, true, true, false, false);
}

void DrawModule::DumpToConsole() {
    if (Object().ActiveInHierarchy() && Enabled()) LogHelper::Debug(Dumped());
}

void DrawModule::TryDumpToConsole(DrawingContext& context) {
    if (auto* canvas = dynamic_cast<DrawModule*>(context.DrawModuleInstance())) canvas->DumpToConsole();
}

void DrawModule::SetState(const DrawState& state) {
    ActivateTool(state.Tool, false, true);
    SetEraseButtons(state.EraseButtonsActive);
    SetRGBColor(state.RGBColor, true, false, false, ColorMode() != CanvasColorMode::Single);
    // ActivateTool sets no cursor when the tool is unchanged, and setting the colour can turn
    // TipEx into the brush. The cursor is therefore set last and from the tool that is active now,
    // not from the one in the state.
    services_->SetCursorForTool(activeDrawTool_);
}

// Not a pure read: counting the own elements drops destroyed handles and can raise OnImageChanged.
std::string DrawModule::Dumped() {
    auto yes = [](bool b) { return b ? "True" : "False"; };
    auto name = [](const DrawableElement* e) { return e != nullptr ? e->Object().Name() : std::string("null"); };
    std::ostringstream out;
    // The classic locale keeps the numbers alike on all machines: -28671 without digit grouping
    // and 286.71 with a point.
    out.imbue(std::locale::classic());
    out << DumpClassName() << " state:\n"
        << "\tCreatedDrawablesByMe: " << created_.size() << "\n"
        << "\tVisibleDrawablesByMe: " << NumberOfOwnLines() << "\n"
        << "\tNext calculated LayerID: " << strokeCount_ << "\n"
        << "\tNext Drawable ID: " << context_->StrokeIds().LastIdentifier() + 1 << "\n"
        << "\tNext line z-value: " << NextLineZPos() << "\n"
        << "\tHas Submitted already: " << yes(HasSubmitted) << "\n"
        << "\tLineInProgress: " << name(lineInProgress_.Get()) << "\n"
        << "\tShapeInProgress: " << name(shapeInProgress_.Get()) << "\n"
        << "\tActiveDrawTool: " << ToolName(activeDrawTool_) << "\n"
        << "\tDisconnectPromptDisplayed: " << yes(services_->DisconnectPromptShown()) << "\n"
        << "\tAnyProgressButtonClicked: " << yes(services_->AnyProgressButtonClicked()) << "\n";
    if (SpecialMode() == GameSpecialMode::PixelArt)
        out << "\tPixelArt specific:\n"
            << "\t\tIsPixelArt: True\n"
            << "\t\tIsPixelArtModuleInitialised: " << yes(PixelArtModuleInitialised()) << "\n"
            << "\t\tHasErasableBlocks: " << yes(HasErasableBlocks()) << "\n";
    return out.str();
}

// A missing companion or a missing host counts as not initialised, so this can be asked on any
// canvas.
bool DrawModule::PixelArtModuleInitialised() const {
    const PixelArtHost* host = PixelDrawModule != nullptr ? PixelDrawModule->PixelHost.Get() : nullptr;
    return host != nullptr && host->Initialised;
}

bool DrawModule::HasErasableBlocks() const {
    const PixelArtHost* host = PixelDrawModule != nullptr ? PixelDrawModule->PixelHost.Get() : nullptr;
    return host != nullptr && host->HasErasableBlocks();
}

}  // namespace scrivora
