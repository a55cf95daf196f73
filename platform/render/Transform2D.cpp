// World placement of non-UI objects; the local matrix is cached and rebuilt when any value changes
// bit for bit.
#include "platform/render/Transform2D.h"

#include <cstring>

#include "platform/runtime/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace scrivora::platform {

Transform2D& Transform2D::Of(SceneObject& object) {
    if (auto* t = object.GetComponent<Transform2D>()) return *t;
    return *object.AddComponent<Transform2D>();
}

Affine3 Transform2D::LocalToParent() const {
    // Compared bit for bit, so any change (a sign of zero, a NaN) builds the matrix again.
    if (!cached_ || std::memcmp(&cachedPosition_, &localPosition, sizeof(Vector3)) != 0 ||
        std::memcmp(&cachedScale_, &localScale, sizeof(Vector3)) != 0 ||
        std::memcmp(&cachedRotation_, &localRotationDegrees, sizeof(float)) != 0) {
        cachedLocal_ = Affine3::FromTrs(localPosition, {0, 0, localRotationDegrees}, localScale);
        cachedPosition_ = localPosition;
        cachedScale_ = localScale;
        cachedRotation_ = localRotationDegrees;
        cached_ = true;
    }
    return cachedLocal_;
}

Affine3 Transform2D::LocalToWorld() const {
    const SceneObject* parent = Object().Parent();
    return parent ? ObjectToWorld(*parent) * LocalToParent() : LocalToParent();
}

void Transform2D::SetWorldPosition(Vector3 world) {
    const SceneObject* parent = Object().Parent();
    if (!parent) {
        localPosition = world;
        return;
    }
    Affine3 inverse;
    if (ObjectToWorld(*parent).Inverse(inverse)) localPosition = inverse.Apply(world);
}

Affine3 ObjectToWorld(const SceneObject& object) {
    if (const auto* t = object.GetComponent<Transform2D>()) return t->LocalToWorld();
    if (const auto* r = object.GetComponent<RectTransform>()) return r->LocalToWorld();
    const SceneObject* parent = object.Parent();
    return parent ? ObjectToWorld(*parent) : Affine3::Identity();
}

}  // namespace scrivora::platform
