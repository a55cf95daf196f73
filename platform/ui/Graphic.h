#pragma once
// Base of everything a canvas draws: colour, the tint a control applies on top of it, a
// greyscale switch (the engine's greyscale material), whether it receives pointer hits
// and whether masks clip it. Enabled graphics are listed for raycasts in creation order.
#include <cstdint>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/RaycastInputs.h"
#include "platform/ui/UiMath.h"

namespace scrivora::platform {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::White();
    // Colour multiplier set by a control's transition (normal, highlighted, pressed...).
    Color tint = Color::White();
    RaycastFlag raycastTarget = true;
    bool maskable = true;
    bool greyscale = false;

    RectTransform& GetRectTransform() const;
    Canvas* GetCanvas() const;
    // What the renderer draws: colour x tint, alpha x canvas groups.
    Color DrawColor() const;
    // Whether a local point hits this graphic's own shape within its rect (the whole rect
    // by default); masks, groups and raycast targets are the raycaster's business.
    virtual bool HitTest(Vector2 localPoint, const Rect& rect) const;

    // Changes take a new version, so the renderer can tell what to redraw. Versions are
    // unique among all graphics: one made where another was freed does not pass for it.
    std::uint64_t Version() const { return version_; }
    void SetVerticesDirty() { version_ = NewVersion(); }

    static const std::vector<Graphic*>& ActiveGraphics();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    static std::uint64_t NewVersion();

    std::uint64_t version_ = NewVersion();
    mutable Handle<RectTransform> rect_;
};

}  // namespace scrivora::platform
