// The fill tool on existing shapes: previews the colour on hover, recolours on press, taps on
// phones.
#include "drawing/tools/SelectiveFillableLine.h"

#include <algorithm>

#include "core/GlobalVars.h"
#include "drawing/canvas/DrawModule.h"
#include "drawing/context/DrawingContext.h"
#include "drawing/elements/DrawableShapes.h"
#include "drawing/factory/DrawHelpers.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

using platform::Vector2;

// Keeps raw pointers to the fillable shapes and answers pointer questions against that list, while
// each shape component runs its own preview and recolour. A component joins when it is enabled or
// through InitialiseDisabled. Hovering saves the element's colour in originalColor_ and tints only
// the renderer; leaving writes the saved colour back, and a fill replaces the saved colour so that
// leaving keeps it. On desktop OnUpdate acts on the press, on phones AnyActive does.
FillableRegistry::~FillableRegistry() {
    for (SelectiveFillableLine* line : lines_) line->registry_ = nullptr;
}

// Registering twice leaves one entry, so InitialiseDisabled and a later OnEnabled can both call
// it.
void FillableRegistry::Register(SelectiveFillableLine& line) {
    if (std::find(lines_.begin(), lines_.end(), &line) == lines_.end()) lines_.push_back(&line);
}

void FillableRegistry::Unregister(SelectiveFillableLine& line) { std::erase(lines_, &line); }

void FillableRegistry::Clear() { lines_.clear(); }

// The context comes from the first listed shape that has one, and it is handed back even when the
// hook supplies the point. With neither hook nor context there is no pointer, and world must not
// be used.
bool FillableRegistry::Pointer(Vector2& world, DrawingContext*& context) {
    context = nullptr;
    for (SelectiveFillableLine* line : lines_)
        if ((context = line->Context()) != nullptr) break;
    if (PointerWorld) return PointerWorld(world);
    if (context == nullptr) return false;
    bool error = false;
    world = context->Helpers().PointerPosition(error, true);
    return !error;
}

bool FillableRegistry::AnyShapeUnderPointer(SelectiveFillableLine*& shape) {
    shape = nullptr;
    if (lines_.empty()) return false;
    Vector2 world;
    DrawingContext* context = nullptr;
    if (!Pointer(world, context)) return false;
    for (SelectiveFillableLine* line : lines_) {
        if (!line->Object().ActiveInHierarchy() || !line->Overlaps(world)) continue;
        // The comparison is strict, so among equal orders the shape registered first wins: orders
        // 3, 5, 5 pick the second one.
        if (shape == nullptr || line->SortingOrder() > shape->SortingOrder()) shape = line;
    }
    return shape != nullptr;
}

void FillableRegistry::TryReenterShape() {
    if (GlobalVars::IsMobile()) return;
    SelectiveFillableLine* shape = nullptr;
    if (!AnyShapeUnderPointer(shape)) return;
    // PointerEntered skips its blocked-line test while this flag is up. It is raised for this one
    // call only, so ordinary hovers still respect the block.
    OnSwitchOnIgnoreUI = true;
    shape->OnPointerEnter();
    OnSwitchOnIgnoreUI = false;
}

bool FillableRegistry::AnyActive() {
    if (lines_.empty()) return false;
    Vector2 world;
    DrawingContext* context = nullptr;
    // An unreadable pointer claims the press, so no new fill starts from an unknown position.
    if (!Pointer(world, context)) return true;
    for (SelectiveFillableLine* line : lines_) {
        if (!line->Object().ActiveInHierarchy() || !line->Overlaps(world)) continue;
        if (!GlobalVars::IsMobile()) return true;  // its own frame step recolours it
        DrawModule* canvas = line->Canvas();
        // Phones: another player's fill on the lobby canvas is claimed, not recoloured.
        if (canvas != nullptr && canvas->IsLobbyCanvas() && !line->IsOwnedBy(canvas->LocalPlayerId())) return true;
        // Hover is refused on phones, so mouseIsOverLine_ stays false there and OnUpdate does not
        // recolour; the tap has to do it here.
        line->FillThisWithDMColor();
        return true;
    }
    return false;
}

void FillableRegistry::PointerEnteredControl() {
    // Walks a copy, so a shape that registers or unregisters during an exit call cannot invalidate
    // the loop.
    const std::vector<SelectiveFillableLine*> lines = lines_;
    for (SelectiveFillableLine* line : lines) line->OnPointerExit();
}

void FillableRegistry::PointerLeftControl() {
    SelectiveFillableLine* shape = nullptr;
    if (AnyShapeUnderPointer(shape)) shape->OnPointerEnter();
}

SelectiveFillableLine::~SelectiveFillableLine() {
    if (registry_) registry_->Unregister(*this);
}

void SelectiveFillableLine::OnCreated() {
    AbstractLineSelect::OnCreated();
    // If several children carry a polyline, the last one is kept. The handle may stay empty, which
    // is why PointerEntered tests it.
    for (platform::SceneObject* child : Object().Children())
        if (auto* outline = child->GetComponent<platform::PolylineShape>()) myOutlineRenderer_ = outline;
}

// Without a context nothing is registered and registry_ stays null, so the next enabling looks it
// up again.
void SelectiveFillableLine::Register() {
    if (registry_ == nullptr)
        if (DrawingContext* context = Context()) registry_ = &context->Fillables();
    if (registry_) registry_->Register(*this);
}

void SelectiveFillableLine::OnEnabled() { Register(); }

void SelectiveFillableLine::OnDestroyed() {
    if (registry_) registry_->Unregister(*this);
    // Cleared so that the destructor, which runs later, does not unregister a second time.
    registry_ = nullptr;
}

void SelectiveFillableLine::InitialiseDisabled() { Register(); }

void SelectiveFillableLine::Init(DrawCanvas* canvas, DrawableElement& element, bool invisibleMode) {
    AbstractLineSelect::Init(canvas, element, invisibleMode);
    mouseIsOverLine_ = false;
}

void SelectiveFillableLine::SetLineSelectActive(bool active) {
    if (active == Enabled()) return;
    mouseIsOverLine_ = false;
    if (DrawableElement* e = Element()) e->SetHoverActive(active);
    SetEnabled(active);
    // PointerExited does not ask whether the component is enabled, so a preview still showing is
    // taken back even though the component was just switched off.
    if (!active) OnPointerExit();
}

bool SelectiveFillableLine::Overlaps(Vector2 world) const {
    const DrawableElement* e = Element();
    return e != nullptr && e->OverlapsPoint(world);
}

int SelectiveFillableLine::SortingOrder() const {
    const platform::Renderer2D* r = Renderer();
    return r != nullptr ? r->sortingOrder : 0;
}

bool SelectiveFillableLine::IsOwnedBy(const std::optional<std::string>& owner) const {
    const DrawableElement* e = Element();
    return e != nullptr && e->Owner == owner;
}

void SelectiveFillableLine::PointerEntered() {
    DrawableElement* e = Element();
    DrawingContext* context = Context();
    // Phones have no hover: a tap recolours through AnyActive instead.
    if (GlobalVars::IsMobile() || Paused() || !Enabled() || e == nullptr || context == nullptr) return;
    if (!context->Fillables().OnSwitchOnIgnoreUI && context->Helpers().IsLineBlocked()) return;
    mouseIsOverLine_ = true;
    // The preview below changes the renderer and not RGBColor, so entering again during a preview
    // still saves the real colour, not the half-transparent one.
    originalColor_ = e->RGBColor;
    assignedColor_ = true;
    if (platform::Renderer2D* r = Renderer()) {
        platform::Color preview = Canvas() != nullptr ? Canvas()->GetActiveColorToUse() : e->RGBColor;
        preview.a = 0.5f;
        r->color = preview;
    }
    if (auto* outline = myOutlineRenderer_.Get()) outline->color = {0, 0, 0, 0};
}

void SelectiveFillableLine::PointerExited() {
    mouseIsOverLine_ = false;
    DrawableElement* e = Element();
    // PointerEnteredControl sends an exit to all registered shapes, hovered or not. Without the
    // assignedColor_ test, a shape that had saved nothing would be painted with an unset colour.
    if (e == nullptr || SkipColorRestoreOnMouseExit || !assignedColor_) return;
    e->SetColor(originalColor_);
    assignedColor_ = false;
}

void SelectiveFillableLine::OnUpdate() {
    DrawModule* canvas = Canvas();
    if (Paused() || canvas == nullptr || !mouseIsOverLine_ || !PressedThisFrame()) return;
    Vector2 p;
    // A canvas without this hook, or a pointer off its surface, means no fill.
    if (!canvas->PointerOverSurface || !canvas->PointerOverSurface(p)) return;
    FillThisWithDMColor();
}

void SelectiveFillableLine::FillThisWithDMColor() {
    DrawModule* canvas = Canvas();
    DrawableElement* e = Element();
    if (canvas == nullptr || e == nullptr) return;
    const platform::Color now = canvas->GetActiveColorToUse();
    // A phone tap arrives without a hover, so the old colour is saved here, before SetColor
    // replaces it.
    if (!assignedColor_) {
        originalColor_ = e->RGBColor;
        assignedColor_ = true;
    }
    e->SetColor(now);
    canvas->PlayToolSound(CanvasSound::Fill);
    // Must run before originalColor_ is overwritten, as it needs the old colour. A red shape
    // pressed with blue sends red to blue; pressing again with green, without leaving, sends blue
    // to green.
    canvas->OnSendUpdatePrecise(*e, originalColor_, now);
    originalColor_ = now;  // leaving the shape keeps the new colour
}

// ShapeFillerComponent calls this after a successful fill, so a later pointer exit puts back the
// canvas colour. The element itself is not recoloured here.
void SelectiveFillableLine::AssignOriginalColor() {
    if (DrawModule* canvas = Canvas()) originalColor_ = canvas->GetActiveColorToUse();
    assignedColor_ = true;
}

}  // namespace scrivora
