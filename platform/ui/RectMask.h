#pragma once
// Clips the maskable graphics below it to its rectangle, shrunk by `padding` (left,
// bottom, right, top in local units): they are drawn clipped and receive no pointer hits
// outside it.
#include "platform/runtime/Component.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiMath.h"

namespace scrivora::platform {

class SceneObject;

struct MaskPadding {
    float left = 0, bottom = 0, right = 0, top = 0;
};

class RectMask final : public Component {
public:
    MaskPadding padding;

    // The clipping rectangle in the mask's local space.
    Rect ClipRect() const;
    bool ContainsScreenPoint(Vector2 screen, const UiCamera* camera) const;
    // False when an enabled mask on an ancestor of `object` clips `screen` away.
    static bool PassesMasks(const SceneObject& object, Vector2 screen, const UiCamera* camera);

protected:
    void OnEnabled() override;
    void OnDisabled() override;
};

}  // namespace scrivora::platform
