#pragma once
// Placement of a world (non-UI) object: local position, rotation about z in degrees and
// scale, relative to the parent object's Transform2D (or RectTransform, when a world
// object hangs below a UI object). Objects without a transform are at the origin.
#include "platform/runtime/Component.h"
#include "platform/ui/UiMath.h"

namespace scrivora::platform {

class SceneObject;

class Transform2D final : public Component {
public:
    // The transform of `object`, added when missing.
    static Transform2D& Of(SceneObject& object);

    Vector3 localPosition{};
    float localRotationDegrees = 0;
    Vector3 localScale{1, 1, 1};

    Affine3 LocalToParent() const;
    // Through every ancestor that carries a Transform2D or a RectTransform.
    Affine3 LocalToWorld() const;
    Vector3 WorldPosition() const { return LocalToWorld().t; }
    // Sets the local position so that the world position becomes `world` (kept when the
    // parent's transform cannot be inverted).
    void SetWorldPosition(Vector3 world);
    bool PlacesObject() const override { return true; }

private:
    // LocalToParent for the fields as they were last read: the renderer asks for every
    // object's transform each frame, and most have not moved since.
    mutable Vector3 cachedPosition_{}, cachedScale_{1, 1, 1};
    mutable float cachedRotation_ = 0;
    mutable Affine3 cachedLocal_{};
    mutable bool cached_ = false;
};

// World transform of any object: its Transform2D's, else its RectTransform's, else the
// nearest ancestor's.
Affine3 ObjectToWorld(const SceneObject& object);

}  // namespace scrivora::platform
