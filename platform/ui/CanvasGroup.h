#pragma once
// Alpha and input switches for a subtree: alpha multiplies the drawn alpha of everything
// below; `interactable` false makes the controls below non-interactable; `blocksRaycasts`
// false lets pointer hits pass through the graphics below. Nested groups combine unless
// one ignores its parents.
#include "platform/runtime/Component.h"
#include "platform/ui/RaycastInputs.h"

namespace scrivora::platform {

class SceneObject;

class CanvasGroup final : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    RaycastFlag blocksRaycasts = true;
    RaycastFlag ignoreParentGroups = false;

    // Combined over `object` and its ancestors' enabled groups.
    static float EffectiveAlpha(const SceneObject& object);
    static bool AllowsInteraction(const SceneObject& object);
    static bool AllowsRaycasts(const SceneObject& object);

protected:
    void OnEnabled() override;
    void OnDisabled() override;
};

}  // namespace scrivora::platform
