// The pointer-selection companions on elements: the common base and the precise eraser; fading
// strokes stay invisible.
#include "drawing/tools/AbstractLineSelect.h"

#include "drawing/canvas/DrawModule.h"
#include "drawing/context/DrawingContext.h"
#include "drawing/elements/DrawableElement.h"
#include "drawing/factory/DrawHelpers.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

void AbstractLineSelect::Init(DrawCanvas* canvas, DrawableElement& element, bool invisibleMode) {
    // Null when there is no canvas or it is not a DrawModule, so code that uses canvas_ has to
    // check it. Hovering still works then, but a press has no effect.
    canvas_ = dynamic_cast<DrawModule*>(canvas);
    element_ = &element;
    renderer_ = element.GetGenericRenderer();
    // Fading strokes must not become visible again when the pointer leaves them.
    SkipColorRestoreOnMouseExit = invisibleMode && !(canvas_ != nullptr && canvas_->IsLobbyCanvas());
}

// A call that changes nothing returns early, so it neither drops a running hover nor repaints the
// stroke.
void AbstractLineSelect::SetLineSelectActive(bool active) {
    if (active == Enabled()) return;
    mouseIsOverLine_ = false;
    if (DrawableElement* e = Element()) e->SetHoverActive(active);
    SetEnabled(active);
    // Called directly because OnHoverExit ignores a disabled component. Without it, a stroke
    // hovered while the tool is switched off would stay at alpha 0.2.
    if (!active) PointerExited();
}

DrawingContext* AbstractLineSelect::Context() const {
    const DrawableElement* e = Element();
    return e != nullptr ? e->Context() : nullptr;
}

bool AbstractLineSelect::Paused() const {
    DrawingContext* context = Context();
    return context != nullptr && context->Match().Paused();
}

// A missing context counts as ignored here, while Paused reports false for it.
bool AbstractLineSelect::HoverIgnored() const {
    DrawingContext* context = Context();
    return Paused() || context == nullptr || context->Helpers().IsLineBlocked();
}

bool AbstractLineSelect::PressedThisFrame() const {
    DrawingContext* context = Context();
    return context != nullptr && context->Input().GetPrimaryDown();
}

void AbstractLineSelect::ShowAlpha(float alpha) {
    DrawableElement* e = Element();
    platform::Renderer2D* r = Renderer();
    if (e == nullptr || r == nullptr) return;
    // The base is the element's own colour, not the renderer's current one, so repeated calls do
    // not build on an already faded colour.
    platform::Color c = e->RGBColor;
    c.a = alpha;
    r->color = c;
}

void SelectiveLineErase::PointerEntered() {
    if (HoverIgnored() || Element() == nullptr) return;
    mouseIsOverLine_ = true;
    ShowAlpha(0.2f);
}

// Does not ask for the pause, so a stroke hovered before the match paused still gets its alpha
// back when the pointer leaves.
void SelectiveLineErase::PointerExited() {
    if (Element() == nullptr) return;
    mouseIsOverLine_ = false;
    if (!SkipColorRestoreOnMouseExit) ShowAlpha(1.0f);
}

void SelectiveLineErase::OnUpdate() {
    if (Paused() || !mouseIsOverLine_ || !PressedThisFrame()) return;
    // Comes before the delete: the stroke is handed over without its hover fade, unless the
    // restore is skipped, and the cleared flag keeps a further press from erasing it again.
    PointerExited();
    if (DrawModule* canvas = Canvas())
        if (DrawableElement* e = Element()) canvas->DeletedPrecise(*e);
}

void SelectiveDropperableLine::PointerEntered() {
    DrawableElement* e = Element();
    if (HoverIgnored() || e == nullptr) return;
    mouseIsOverLine_ = true;
    ShowAlpha(0.2f);
    if (DrawModule* canvas = Canvas()) canvas->AdjustColorOnTools(e->RGBColor);
}

void SelectiveDropperableLine::PointerExited() {
    if (Element() == nullptr) return;
    mouseIsOverLine_ = false;
    if (SkipColorRestoreOnMouseExit) return;
    ShowAlpha(1.0f);
    // Takes back the preview that PointerEntered put on the tool bar by showing the canvas's
    // active colour again.
    if (DrawModule* canvas = Canvas()) canvas->AdjustColorOnTools(canvas->GetActiveColorToUse());
}

void SelectiveDropperableLine::OnUpdate() {
    DrawModule* canvas = Canvas();
    DrawableElement* e = Element();
    if (Paused() || !mouseIsOverLine_ || canvas == nullptr || e == nullptr || !PressedThisFrame()) return;
    canvas->SetRGBColor(e->RGBColor, true, false, false, true);
    canvas->ActivateDropper(DrawingToolTrigger::System);
}

// Keeps the first renderer of the object. With none the handle stays empty, and both highlight
// calls do nothing.
void ShapeHighlight::OnCreated() {
    for (platform::Renderer2D* r : Object().GetComponents<platform::Renderer2D>()) {
        shape_ = r;
        break;
    }
}

void ShapeHighlight::Highlight() {
    platform::Renderer2D* r = shape_.Get();
    // A second call must not get past this check: it would save the faded colour as the original,
    // and Unhighlight would then leave the shape at alpha 0.2.
    if (highlighted_ || r == nullptr) return;
    highlighted_ = true;
    originalColor_ = r->color;
    platform::Color c = originalColor_;
    c.a = 0.2f;
    r->color = c;
}

void ShapeHighlight::Unhighlight() {
    platform::Renderer2D* r = shape_.Get();
    // Without an earlier Highlight there is no saved colour to write back.
    if (!highlighted_ || r == nullptr) return;
    highlighted_ = false;
    r->color = originalColor_;
}

}  // namespace scrivora
