#pragma once
// The transform of a UI object: a rectangle placed relative to its parent's rectangle by
// anchors (fractions of the parent rect), a pivot (fraction of its own rect), an anchored
// position (pivot offset from the anchor reference point) and a size delta (size beyond
// the anchors' span). Also local rotation (Euler degrees) and scale, world corners and
// screen <-> world <-> local conversions. One per UI scene object; the parent is the
// RectTransform of the parent object (none at a canvas root, where the Canvas drives it).
//
// Changing the size or placement marks the layout of the enclosing groups for rebuild.
#include <array>
#include <utility>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiMath.h"

namespace scrivora::platform {

class Canvas;
class CanvasGroup;
class Graphic;
class RectMask;
class ILayoutElement;
class ILayoutController;
class ILayoutIgnorer;

// One enabled component taking part in layout on an object (see LayoutInterfaces.h).
struct LayoutParticipant {
    const Component* component = nullptr;
    ILayoutElement* element = nullptr;
    ILayoutController* controller = nullptr;
    ILayoutIgnorer* ignorer = nullptr;
    bool selfController = false;  // sizes its own object
    bool group = false;           // places the children
};

enum class RectAxis { Horizontal = 0, Vertical = 1 };

class RectTransform final : public Component {
public:
    // The RectTransform of `object`, added when missing.
    static RectTransform& Of(SceneObject& object);
    // The same for a component's object, remembered in `cache`.
    static RectTransform& Of(const Component& component, Handle<RectTransform>& cache);
    bool PlacesObject() const override { return true; }

    RectTransform* Parent() const;

    Vector2 AnchorMin() const { return anchorMin_; }
    Vector2 AnchorMax() const { return anchorMax_; }
    Vector2 Pivot() const { return pivot_; }
    Vector2 AnchoredPosition() const { return anchoredPosition_; }
    Vector3 AnchoredPosition3D() const { return {anchoredPosition_.x, anchoredPosition_.y, localZ_}; }
    Vector2 SizeDelta() const { return sizeDelta_; }
    Vector3 LocalEulerAngles() const { return localEuler_; }
    Vector3 LocalScale() const { return localScale_; }

    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetAnchoredPosition3D(Vector3 v);
    void SetSizeDelta(Vector2 v);
    void SetLocalEulerAngles(Vector3 degrees);
    void SetLocalScale(Vector3 scale);

    // Edges relative to the anchors: lower-left and upper-right corner offsets.
    Vector2 OffsetMin() const { return anchoredPosition_ - sizeDelta_.Scaled(pivot_); }
    Vector2 OffsetMax() const { return anchoredPosition_ + sizeDelta_.Scaled(Vector2{1, 1} - pivot_); }
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Sets the size on one axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);

    // Own rectangle in local coordinates (pivot at the origin).
    Rect GetRect() const;
    // The same for a given parent rect, without walking up (tree walks pass it down).
    Rect RectForParent(const Rect& parentRect) const;
    Vector3 LocalPositionForParent(const Rect& parentRect) const;
    Affine3 LocalToParentForParent(const Rect& parentRect) const;
    Vector2 Size() const { return GetRect().Size(); }
    float Width() const { return Size().x; }
    float Height() const { return Size().y; }

    // Position of the pivot in the parent's local space, and in the world.
    Vector3 LocalPosition() const;
    void SetLocalPosition(Vector3 p);
    Vector3 Position() const;
    void SetPosition(Vector3 world);
    Vector3 LossyScale() const;

    Affine3 LocalToParent() const;
    Affine3 LocalToWorld() const;
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> WorldCorners() const;
    Vector3 TransformPoint(Vector3 local) const { return LocalToWorld().Apply(local); }
    // False when the transform is degenerate (zero scale).
    bool InverseTransformPoint(Vector3 world, Vector3& local) const;

    // A screen point (pixels, y up) to this rect's local plane. `camera` null: the point is
    // already in world units (an overlay canvas). False if the plane is edge-on.
    bool ScreenPointToLocalPoint(Vector2 screen, const UiCamera* camera, Vector2& local) const;
    bool ScreenPointToWorldPoint(Vector2 screen, const UiCamera* camera, Vector3& world) const;
    bool ContainsScreenPoint(Vector2 screen, const UiCamera* camera) const;

    // Raised after the size or placement changed (not during a layout pass's own writes
    // when nothing differs).
    void MarkLayoutDirty();

    // The enabled UI components on this object, kept here by the components themselves
    // so tree walks (raycasts, drawing) need no type lookups. Null when there is none.
    Graphic* LiveGraphic() const { return graphic_; }
    Canvas* LiveCanvas() const { return canvas_; }
    CanvasGroup* LiveCanvasGroup() const { return group_; }
    RectMask* LiveRectMask() const { return mask_; }
    // The RectTransform of child `index` of this object (null if it has none), cached.
    RectTransform* ChildRect(std::size_t index) const;

    // Enabled layout participants on this object, in the order they were enabled.
    const std::vector<LayoutParticipant>& LayoutParticipants() const { return layout_; }
    bool HasLayoutGroup() const { return layoutGroups_ > 0; }
    bool IsLayoutNode() const { return layoutGroups_ > 0 || layoutSelfControllers_ > 0; }
    static void RegisterLayout(SceneObject& object, const LayoutParticipant& participant);
    // Incremental layout bookkeeping (LayoutRebuilder): marked since the last rebuild, and
    // the size this rect had when the last rebuild finished with it.
    bool LayoutMarked() const { return layoutMarked_; }
    void SetLayoutMarked(bool marked) { layoutMarked_ = marked; }
    bool SizeChangedSinceLayout() const { return Size() != sizeAtLayout_; }
    void RememberLayoutSize() { sizeAtLayout_ = Size(); }
    static void UnregisterLayout(SceneObject& object, const Component* component);

    // Used by the UI components' enable and disable hooks.
    static void Register(SceneObject& object, Graphic* g);
    static void Register(SceneObject& object, Canvas* c);
    static void Register(SceneObject& object, CanvasGroup* g);
    static void Register(SceneObject& object, RectMask* m);
    static void Unregister(SceneObject& object, const Component* c);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Changed();

    Graphic* graphic_ = nullptr;
    Canvas* canvas_ = nullptr;
    CanvasGroup* group_ = nullptr;
    RectMask* mask_ = nullptr;
    mutable std::vector<std::pair<SceneObject*, Handle<RectTransform>>> childCache_;
    mutable SceneObject* parentObject_ = nullptr;  // the parent the cache below is for
    mutable Handle<RectTransform> parentRect_;
    std::vector<LayoutParticipant> layout_;
    int layoutGroups_ = 0;
    bool layoutMarked_ = true;
    Vector2 sizeAtLayout_{-1, -1};
    int layoutSelfControllers_ = 0;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_;
    float localZ_ = 0;
    Vector2 sizeDelta_{100, 100};
    Vector3 localEuler_;
    Vector3 localScale_{1, 1, 1};
};

}  // namespace scrivora::platform
