#pragma once
// Helpers on the transforms of UI scene objects: one-line setters of the layout
// rectangle, copying one rectangle onto another, world scale and rotation, timed moves,
// scales, resizes and rotations run as timed steps on an executor component, the names of
// an object's parent chain and the stable text identifier built from them.
//
// The starting forms (TranslateAsync, ScaleToAsync, ...) check that the executor's object
// and then the target's object are active in the hierarchy; if either is not, they do
// nothing. Otherwise the step runs on the executor and stops when the executor is
// disabled, deactivated or destroyed, leaving the property at its last value. The forms
// with a leading underscore return the step so that a caller can run and stop it itself.
// A target destroyed while its step runs ends the step. Main thread only.
#include <string>
#include <string_view>
#include <vector>

#include "core/EasingFunction.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/TimedStep.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiMath.h"

namespace scrivora {

enum class RotationAxis { Horizontal = 0, Vertical = 1 };

class TransformExtensions {
public:
    using Rect = platform::RectTransform;
    using Vector2 = platform::Vector2;
    using Vector3 = platform::Vector3;

    static void SetX(Rect& rect, float value);
    static void SetY(Rect& rect, float value);
    static void SetWidth(Rect& rect, float value);
    static void SetHeight(Rect& rect, float value);
    // Rotation of `degree` about x (horizontal) or y (vertical), the other angles 0.
    static void SetRotation(Rect& transform, RotationAxis axis, float degree, bool localRot = true);
    static void CopyPositionFrom(Rect& to, const Rect& from, bool moveToSameParent = true);
    static void SetGlobalScale(Rect& transform, Vector3 globalScale);
    // World rotation as Euler degrees summed up the parent chain (the UI rotates about
    // one axis at a time, where this is exact).
    static Vector3 WorldEulerAngles(const Rect& transform);
    static void SetWorldEulerAngles(Rect& transform, Vector3 degrees);

    static void TranslateAsync(Rect& rect, platform::Component& executor, Vector3 targetPosition, float moveDuration,
                               bool useScaledTime = true, Ease ease = Ease::Linear);
    static platform::TimedStep _TranslateAsync(Rect& rect, Vector3 targetPosition, float moveDuration,
                                               bool useScaledTime = true, Ease ease = Ease::Linear);
    static void ScaleToAsync(Rect& transform, platform::Component& executor, Vector2 targetScale, float scaleDuration,
                             bool useScaledTime = true, Ease ease = Ease::Linear);
    static void ScaleToFactorAsync(Rect& transform, platform::Component& executor, float targetScaleFactor,
                                   float scaleDuration, Vector3 originVector, bool useScaledTime = true);
    static void ScaleFromXToOneAsync(Rect& transform, platform::Component& executor, float scaleFactor,
                                     float scaleDuration, bool useScaledTime = true, Ease interpolation = Ease::Linear);
    static void ResizeToAsync(Rect& rect, platform::Component& executor, Vector2 targetSize, float resizeDuration,
                              bool useScaledTime = true, Ease ease = Ease::Linear);
    static void GoToRotationAsync(Rect& rect, platform::Component& executor, float rotationDuration,
                                  Vector3 startRotation, Vector3 endRotation, bool useScaledTime = true,
                                  Ease ease = Ease::Linear);
    static platform::TimedStep _GoToRotationAsync(Rect& rect, float rotationDuration, Vector3 startRotation,
                                                  Vector3 endRotation, bool useScaledTime = true,
                                                  Ease ease = Ease::Linear);
    // A spin about z that slows down and snaps back to the start rotation at the end.
    static void RotateAsync(Rect& rect, platform::Component& executor, float rotationDuration,
                            float startRotationsPerSec, bool useScaledTime = true, Ease ease = Ease::Linear);
    static platform::TimedStep _RotateAsync(Rect& rect, float rotationDuration, float startRotationsPerSec,
                                            bool useScaledTime = true, Ease ease = Ease::Linear);

    // The object and its parents, root first, the object last.
    static std::vector<platform::SceneObject*> GetHierarchy(const platform::SceneObject& object);
    static std::vector<std::string> GetHierarchyNames(const platform::SceneObject& object);
    static std::string GetHierarchyAsString(const platform::SceneObject& object, std::string_view separator);
    // "{scene}-{names root..object joined by -}-{sibling index}" and, with a calling
    // script, "-{its object's name}". Persisted settings use it as their key: keep the form.
    static std::string GetObjectHierarchyIdentifier(const platform::SceneObject& object,
                                                    const platform::Component* callingScript = nullptr);
    // Destroys every direct child at once (not at the end of the frame).
    static void DestroyAllChildren(platform::SceneObject& object);

    // True when both the executor's and the target's objects are active in the hierarchy.
    static bool CanStart(const platform::Component& executor, const platform::Component& target);
    // The frame's delta time, scaled or real.
    static float FrameDelta(const platform::Component& target, bool useScaledTime);
};

}  // namespace scrivora
