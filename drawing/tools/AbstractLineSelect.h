#pragma once
// The pointer-selection companions on every element: the common base, the precise
// eraser's (hovered strokes show at alpha 0.2, a press erases the stroke through its
// canvas) and the colour dropper's (a hovered stroke previews its colour on the tool
// bar, a press takes it). The canvas switches them on per tool (SetLineSelectActive);
// like the UI event system, a disabled component hears no pointer events. Also the
// highlight companion the cut eraser and the lobby use. Main thread only.
#include "drawing/elements/ElementCompanions.h"
#include "platform/render/Renderer2D.h"
#include "platform/runtime/Handle.h"

namespace scrivora {

class DrawModule;
class DrawableElement;
class DrawingContext;

class AbstractLineSelect : public ElementCompanion {
public:
    // Set up with the element's canvas (none outside a canvas).
    void Init(DrawCanvas* canvas, DrawableElement& element, bool invisibleMode) override;
    virtual void SetLineSelectActive(bool active);
    bool SkipColorRestoreOnMouseExit = false;
    bool MouseIsOverLine() const { return mouseIsOverLine_; }

    void OnHoverEnter() final {
        if (Enabled()) PointerEntered();
    }
    void OnHoverExit() final {
        if (Enabled()) PointerExited();
    }

protected:
    void OnCreated() override { SetEnabled(false); }
    virtual void PointerEntered() = 0;
    virtual void PointerExited() = 0;
    // Paused match, or the pointer over a tool-bar control.
    bool HoverIgnored() const;
    bool Paused() const;
    bool PressedThisFrame() const;
    DrawableElement* Element() const { return element_.Get(); }
    DrawModule* Canvas() const { return canvas_; }
    platform::Renderer2D* Renderer() const { return renderer_.Get(); }
    DrawingContext* Context() const;
    void ShowAlpha(float alpha);

    bool mouseIsOverLine_ = false;

private:
    DrawModule* canvas_ = nullptr;
    platform::Handle<DrawableElement> element_;
    platform::Handle<platform::Renderer2D> renderer_;
};

class SelectiveLineErase final : public AbstractLineSelect {
protected:
    void PointerEntered() override;
    void PointerExited() override;
    void OnUpdate() override;
};

class SelectiveDropperableLine final : public AbstractLineSelect {
protected:
    void PointerEntered() override;
    void PointerExited() override;
    void OnUpdate() override;
};

class ShapeHighlight final : public platform::Component {
public:
    void Highlight();
    void Unhighlight();
    void SetHighlight(bool active) { active ? Highlight() : Unhighlight(); }
    bool Highlighted() const { return highlighted_; }

protected:
    void OnCreated() override;

private:
    platform::Handle<platform::Renderer2D> shape_;
    platform::Color originalColor_;
    bool highlighted_ = false;
};

}  // namespace scrivora
