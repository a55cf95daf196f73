// Rectangle setters and timed moves, scales and rotations of UI transforms, all over one shared
// animation loop.
#include "core/scene/TransformExtensions.h"

#include <cmath>
#include <utility>

#include "platform/runtime/Handle.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepAwaitables.h"

namespace scrivora {

using platform::Handle;
using platform::RectTransform;
using platform::TimedStep;
using Vector2 = platform::Vector2;
using Vector3 = platform::Vector3;

namespace {

// An easing function that always exists (an unknown number falls back to Linear).
EasingFunction::Function EaseOf(Ease ease) {
    // The lookup runs once, when a step is built, so the loop calls the pointer each frame with no
    // further check. The steps call it as f(start, end, t).
    auto f = EasingFunction::GetEasingFunction(ease);
    return f != nullptr ? f : &EasingFunction::Linear;
}

// Strict bound for GoToRotationStep: a turn from (0, 0, 0) to (0, 180, 0) changes only y, and x
// and z are left as they are found.
constexpr float kAxisChangeDegrees = 0.01f;  // below this an axis counts as unchanged

}  // namespace

// The rectangle takes both coordinates at once, so this setter and the three below read the pair
// first and write the other half back unchanged.
void TransformExtensions::SetX(Rect& rect, float value) {
    Vector2 p = rect.AnchoredPosition();
    rect.SetAnchoredPosition({value, p.y});
}
void TransformExtensions::SetY(Rect& rect, float value) {
    Vector2 p = rect.AnchoredPosition();
    rect.SetAnchoredPosition({p.x, value});
}
void TransformExtensions::SetWidth(Rect& rect, float value) {
    Vector2 s = rect.SizeDelta();
    rect.SetSizeDelta({value, s.y});
}
void TransformExtensions::SetHeight(Rect& rect, float value) {
    Vector2 s = rect.SizeDelta();
    rect.SetSizeDelta({s.x, value});
}

// The sum is not wrapped to a single turn: an object at 200 degrees under a parent at 200 gives
// 400. SetWorldEulerAngles subtracts the same sum, so the two must stay matched.
Vector3 TransformExtensions::WorldEulerAngles(const Rect& transform) {
    Vector3 sum = transform.LocalEulerAngles();
    for (const RectTransform* p = transform.Parent(); p != nullptr; p = p->Parent()) sum = sum + p->LocalEulerAngles();
    return sum;
}

// The parents' share is taken off the wanted angle: with parents summing to 30 degrees about z, a
// world angle of 90 is stored as a local 60. The parent chain must therefore be final before this
// is called.
void TransformExtensions::SetWorldEulerAngles(Rect& transform, Vector3 degrees) {
    Vector3 parents;
    if (const RectTransform* p = transform.Parent()) parents = WorldEulerAngles(*p);
    transform.SetLocalEulerAngles(degrees - parents);
}

// Replaces all three angles, so an earlier turn about another axis is lost. With localRot false
// the parents' angles are compensated for.
void TransformExtensions::SetRotation(Rect& transform, RotationAxis axis, float degree, bool localRot) {
    const Vector3 euler = axis == RotationAxis::Horizontal ? Vector3{degree, 0, 0} : Vector3{0, degree, 0};
    if (localRot) {
        transform.SetLocalEulerAngles(euler);
    } else {
        SetWorldEulerAngles(transform, euler);
    }
}

void TransformExtensions::CopyPositionFrom(Rect& to, const Rect& from, bool moveToSameParent) {
    // The parent comes first because the sibling index is a place within that parent, and because
    // the world rotation at the end is worked out against the new parent chain.
    if (moveToSameParent) {
        to.Object().SetParent(from.Object().Parent());
        to.Object().SetSiblingIndex(from.Object().SiblingIndex());
    }
    to.SetAnchoredPosition(from.AnchoredPosition());
    to.SetAnchorMin(from.AnchorMin());
    to.SetAnchorMax(from.AnchorMax());
    to.SetPivot(from.Pivot());
    to.SetSizeDelta(from.SizeDelta());
    to.SetLocalScale(from.LocalScale());
    // Set after the anchors, pivot, size and scale, so that this position has the last word over
    // the values written before it.
    to.SetPosition(from.Position());
    // Goes through the world angles rather than the local ones, so the two match on screen even
    // when moveToSameParent is false and the parents are turned differently.
    SetWorldEulerAngles(to, WorldEulerAngles(from));
}

// With the local scale reset to 1, the lossy scale holds just what the parents contribute, and
// dividing by it gives the local scale needed. Parents scaled by 2 and a wanted 3 give 1.5.
// Without the reset the old local scale would be counted in as well.
void TransformExtensions::SetGlobalScale(Rect& transform, Vector3 globalScale) {
    transform.SetLocalScale({1, 1, 1});
    const Vector3 lossy = transform.LossyScale();
    Vector3 local{globalScale.x / lossy.x, globalScale.y / lossy.y, globalScale.z / lossy.z};
    if (std::isnan(local.z)) local.z = 0;  // a flat UI has depth scale 0: 0 / 0
    transform.SetLocalScale(local);
}

// Both the parents and the object itself must be active. The starting forms return without a word
// when this is false, so a caller that needs the end state must set it itself.
bool TransformExtensions::CanStart(const platform::Component& executor, const platform::Component& target) {
    return executor.Object().ActiveInHierarchy() && target.Object().ActiveInHierarchy();
}

// The time comes from the target's runtime, not the executor's. Unscaled time lets an animation go
// on while the scaled clock is slowed or stopped.
float TransformExtensions::FrameDelta(const platform::Component& target, bool useScaledTime) {
    const auto& runtime = target.GetRuntime();
    return static_cast<float>(useScaledTime ? runtime.DeltaTime() : runtime.UnscaledDeltaTime());
}

// --- timed steps -------------------------------------------------------------------------

namespace {

// The loop every animated step shares. When the step first runs, `begin` reads the start
// values from the target (nullptr if it is gone already). Then, each frame while the
// target lives: once `duration` is reached `finish` sets the end state and the step ends;
// otherwise the progress advances by the frame's delta and `frame` applies it.
template <typename Begin, typename Frame, typename Finish>
TimedStep AnimateRect(Handle<RectTransform> target, float duration, bool scaled, Begin begin, Frame frame,
                      Finish finish) {
    // The target may already be destroyed here, so every `begin` must accept nullptr. The value it
    // then returns is never used, as the loop ends at its first check.
    const auto start = begin(target.Get());
    float progress = 0;
    for (;;) {
        // The handle is resolved again after each wait, since the object can be destroyed between
        // two frames. The pointer must not be kept across the co_await.
        RectTransform* r = target.Get();
        if (r == nullptr) co_return;
        // Checked before the progress advances, so a duration of 0 or less goes straight to
        // `finish` and no `frame` divides by it. With a duration of 1 and deltas of 0.4, `frame`
        // sees 0.4, 0.8 and 1.2, and `finish` runs on the fourth frame.
        if (progress >= duration) {
            finish(*r, start);
            co_return;
        }
        // The delta is added before `frame` is called, so the first visible state is already one
        // frame into the animation. The last progress can exceed the duration, and a `frame` that
        // needs a ratio of at most 1 has to clamp it.
        progress += TransformExtensions::FrameDelta(*r, scaled);
        frame(*r, progress, start);
        co_await platform::NextFrame();
    }
}

struct NoStart {};
// For steps whose start values come from the caller and not from the target. The empty struct
// keeps the signatures of `frame` and `finish` uniform.
constexpr auto kNoStart = [](RectTransform*) { return NoStart{}; };

// An ordinary function that returns the loop's coroutine. Its lambdas capture by value because
// they outlive this call; a reference to a parameter would dangle by the next frame.
TimedStep TranslateStep(Handle<RectTransform> target, Vector3 goal, float duration, bool scaled, Ease ease) {
    const auto f = EaseOf(ease);
    return AnimateRect(
        target, duration, scaled, [](RectTransform* r) { return r ? r->AnchoredPosition3D() : Vector3{}; },
        [=](RectTransform& r, float progress, Vector3 start) {
            const float t = progress / duration;
            // The ease runs on each axis separately, always from the stored start and not from the
            // current position, so anything else that moves the target meanwhile is overwritten.
            r.SetAnchoredPosition3D({f(start.x, goal.x, t), f(start.y, goal.y, t), f(start.z, goal.z, t)});
        },
        [](RectTransform&, Vector3) {});  // no end value of its own
}

// Starts from the scale found when the step first runs. Depth scale is written as 0 on each frame
// and at the end, whatever it was before.
TimedStep ScaleToStep(Handle<RectTransform> target, Vector2 goal, float duration, bool scaled, Ease ease) {
    const auto f = EaseOf(ease);
    return AnimateRect(
        target, duration, scaled, [](RectTransform* r) { return r ? r->LocalScale() : Vector3{}; },
        [=](RectTransform& r, float progress, Vector3 start) {
            const float t = progress / duration;
            r.SetLocalScale({f(start.x, goal.x, t), f(start.y, goal.y, t), 0});
        },
        [=](RectTransform& r, Vector3) {
            // Sets the exact goal, because the last eased frame may have landed beside it.
            r.SetLocalScale({goal.x, goal.y, 0});
        });
}

TimedStep ScaleToFactorStep(Handle<RectTransform> target, float factor, float duration, Vector3 origin, bool scaled) {
    // The goal is built from the caller's origin, not the current scale, so repeated calls do not
    // compound. With origin (1, 1, 1) and factor 1.2 the goal is 1.2, even if an earlier run was
    // stopped at 1.1.
    const Vector3 goal = origin * factor;
    return AnimateRect(
        target, duration, scaled, [](RectTransform* r) { return r ? r->LocalScale() : Vector3{}; },
        [=](RectTransform& r, float progress, Vector3 start) {
            // Linear, with no ease. The clamp keeps the last frame from running past the goal, and
            // depth is scaled along with x and y.
            const float t = platform::Clamp01(progress / duration);
            r.SetLocalScale(start + (goal - start) * t);
        },
        [=](RectTransform& r, Vector3) { r.SetLocalScale(goal); });
}

TimedStep ScaleFromXToOneStep(Handle<RectTransform> target, float scaleFactor, float duration, bool scaled, Ease ease) {
    const auto f = EaseOf(ease);
    return AnimateRect(
        target, duration, scaled, kNoStart,
        [=](RectTransform& r, float progress, NoStart) {
            // The eased share is clamped to 0..1, so an ease that swings beyond its ends cannot
            // push the scale outside the range between scaleFactor and 1. A factor of 0.5 at a
            // share of 0.5 gives 0.75.
            const float e = platform::Clamp01(f(0, 1, progress / duration));
            const float s = scaleFactor + (1 - scaleFactor) * e;
            r.SetLocalScale({s, s, 0});
        },
        [](RectTransform& r, NoStart) {
            r.SetLocalScale({1, 1, 0});
        });
}

TimedStep ResizeStep(Handle<RectTransform> target, Vector2 goal, float duration, bool scaled, Ease ease) {
    const auto f = EaseOf(ease);
    return AnimateRect(
        target, duration, scaled, [](RectTransform* r) { return r ? r->SizeDelta() : Vector2{}; },
        [=](RectTransform& r, float progress, Vector2 start) {
            const float t = progress / duration;
            r.SetSizeDelta({f(start.x, goal.x, t), f(start.y, goal.y, t)});
        },
        [=](RectTransform& r, Vector2) { r.SetSizeDelta(goal); });
}

TimedStep GoToRotationStep(Handle<RectTransform> target, float duration, Vector3 from, Vector3 to, bool scaled,
                           Ease ease) {
    const auto f = EaseOf(ease);
    // Decided once from the caller's two rotations, not from the target's current angles.
    const bool changeX = std::fabs(from.x - to.x) > kAxisChangeDegrees;
    const bool changeY = std::fabs(from.y - to.y) > kAxisChangeDegrees;
    const bool changeZ = std::fabs(from.z - to.z) > kAxisChangeDegrees;
    return AnimateRect(
        target, duration, scaled, kNoStart,
        [=](RectTransform& r, float progress, NoStart) {
            const float t = progress / duration;
            // Unchanged axes are read back each frame, so another change to them survives while
            // the step runs. The end state then writes all three angles of `to`.
            const Vector3 current = r.LocalEulerAngles();
            r.SetLocalEulerAngles({changeX ? f(from.x, to.x, t) : current.x, changeY ? f(from.y, to.y, t) : current.y,
                                   changeZ ? f(from.z, to.z, t) : current.z});
        },
        [=](RectTransform& r, NoStart) { r.SetLocalEulerAngles(to); });
}

TimedStep RotateStep(Handle<RectTransform> target, float duration, float startPerFrame, bool scaled, Ease ease) {
    const auto f = EaseOf(ease);
    // The start angles are kept only for the end, where they undo the whole accumulated spin.
    return AnimateRect(
        target, duration, scaled, [](RectTransform* r) { return r ? r->LocalEulerAngles() : Vector3{}; },
        [=](RectTransform& r, float progress, Vector3) {
            // The turn is per frame, not per second of the frame: a fast spin that slows down.
            Vector3 euler = r.LocalEulerAngles();
            // The amount added fades to 0. With a linear ease, 10 degrees, a duration of 1 and
            // deltas of 0.25, the frames add 7.5, 5, 2.5 and 0, so 15 degrees in all. More frames
            // per second mean a larger total turn.
            euler.z += f(startPerFrame, 0, progress / duration);
            r.SetLocalEulerAngles(euler);
        },
        [](RectTransform& r, Vector3 start) { r.SetLocalEulerAngles(start); });
}

}  // namespace

TimedStep TransformExtensions::_TranslateAsync(Rect& rect, Vector3 targetPosition, float moveDuration,
                                               bool useScaledTime, Ease ease) {
    // No activity check here, unlike the starting form. The address becomes a handle, so the step
    // notices when the rectangle is destroyed.
    return TranslateStep(&rect, targetPosition, moveDuration, useScaledTime, ease);
}

void TransformExtensions::TranslateAsync(Rect& rect, platform::Component& executor, Vector3 targetPosition,
                                         float moveDuration, bool useScaledTime, Ease ease) {
    // Tested before the step is built, so a refused start leaves the target untouched.
    if (!CanStart(executor, rect)) return;
    executor.StartStep(TranslateStep(&rect, targetPosition, moveDuration, useScaledTime, ease));
}

void TransformExtensions::ScaleToAsync(Rect& transform, platform::Component& executor, Vector2 targetScale,
                                       float scaleDuration, bool useScaledTime, Ease ease) {
    if (!CanStart(executor, transform)) return;
    executor.StartStep(ScaleToStep(&transform, targetScale, scaleDuration, useScaledTime, ease));
}

void TransformExtensions::ScaleToFactorAsync(Rect& transform, platform::Component& executor, float targetScaleFactor,
                                             float scaleDuration, Vector3 originVector, bool useScaledTime) {
    if (!CanStart(executor, transform)) return;
    executor.StartStep(ScaleToFactorStep(&transform, targetScaleFactor, scaleDuration, originVector, useScaledTime));
}

void TransformExtensions::ScaleFromXToOneAsync(Rect& transform, platform::Component& executor, float scaleFactor,
                                               float scaleDuration, bool useScaledTime, Ease interpolation) {
    if (!CanStart(executor, transform)) return;
    executor.StartStep(ScaleFromXToOneStep(&transform, scaleFactor, scaleDuration, useScaledTime, interpolation));
}

void TransformExtensions::ResizeToAsync(Rect& rect, platform::Component& executor, Vector2 targetSize,
                                        float resizeDuration, bool useScaledTime, Ease ease) {
    if (!CanStart(executor, rect)) return;
    executor.StartStep(ResizeStep(&rect, targetSize, resizeDuration, useScaledTime, ease));
}

TimedStep TransformExtensions::_GoToRotationAsync(Rect& rect, float rotationDuration, Vector3 startRotation,
                                                  Vector3 endRotation, bool useScaledTime, Ease ease) {
    return GoToRotationStep(&rect, rotationDuration, startRotation, endRotation, useScaledTime, ease);
}

void TransformExtensions::GoToRotationAsync(Rect& rect, platform::Component& executor, float rotationDuration,
                                            Vector3 startRotation, Vector3 endRotation, bool useScaledTime, Ease ease) {
    // The start rotation is first applied by the running step, so on a refused start the rectangle
    // shows neither of the two rotations.
    if (!CanStart(executor, rect)) return;
    executor.StartStep(GoToRotationStep(&rect, rotationDuration, startRotation, endRotation, useScaledTime, ease));
}

TimedStep TransformExtensions::_RotateAsync(Rect& rect, float rotationDuration, float startRotationsPerSec,
                                            bool useScaledTime, Ease ease) {
    return RotateStep(&rect, rotationDuration, startRotationsPerSec, useScaledTime, ease);
}

void TransformExtensions::RotateAsync(Rect& rect, platform::Component& executor, float rotationDuration,
                                      float startRotationsPerSec, bool useScaledTime, Ease ease) {
    if (!CanStart(executor, rect)) return;
    executor.StartStep(RotateStep(&rect, rotationDuration, startRotationsPerSec, useScaledTime, ease));
}

// --- hierarchy -----------------------------------------------------------------------------

std::vector<platform::SceneObject*> TransformExtensions::GetHierarchy(const platform::SceneObject& object) {
    std::vector<platform::SceneObject*> chain;
    // Walks upward from the object, so the chain is built backwards and reversed on return. The
    // const_cast is there because callers receive pointers they may modify.
    for (auto* o = const_cast<platform::SceneObject*>(&object); o != nullptr; o = o->Parent()) chain.push_back(o);
    return {chain.rbegin(), chain.rend()};
}

std::vector<std::string> TransformExtensions::GetHierarchyNames(const platform::SceneObject& object) {
    std::vector<std::string> names;
    for (auto* o : GetHierarchy(object)) names.push_back(o->Name());
    return names;
}

std::string TransformExtensions::GetHierarchyAsString(const platform::SceneObject& object, std::string_view separator) {
    std::string out;
    // A flag and not a test for an empty `out`, because a root with an empty name must still be
    // followed by the separator.
    bool first = true;
    for (const auto& name : GetHierarchyNames(object)) {
        if (!first) out.append(separator);
        out += name;
        first = false;
    }
    return out;
}

std::string TransformExtensions::GetObjectHierarchyIdentifier(const platform::SceneObject& object,
                                                              const platform::Component* callingScript) {
    std::string scene;
    // Without an active scene the name stays empty and the identifier begins with "-".
    if (auto* active = object.GetRuntime().Scenes().ActiveScene()) scene = active->Name();
    // A Button at sibling index 2 under Canvas in the scene Main gives "Main-Canvas-Button-2".
    // Renaming or reordering any of these objects changes the key, and settings stored under the
    // old one are no longer found.
    std::string id = scene + "-" + GetHierarchyAsString(object, "-") + "-" + std::to_string(object.SiblingIndex());
    if (callingScript != nullptr) id += "-" + callingScript->Object().Name();
    return id;
}

void TransformExtensions::DestroyAllChildren(platform::SceneObject& object) {
    const auto children = object.Children();  // collected first: destroying edits the list
    for (auto* child : children) platform::SceneObject::DestroyImmediate(child);
}

}  // namespace scrivora
